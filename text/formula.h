// Formula mode: strings read as TeX-like formulas, parsed twice by the
// string routines, once measuring and once drawing.
#pragma once

#include "control/types.h"

namespace vel {

// The public switches of formula mode.
void TEXMOD(FStr cmode);
void TEXOPT(FStr copt, FStr ctype);

// Parses the string buffer as a formula from VELGLB.texPosition up to
// VELGLB.texStringLength (the caller sets both): mode 1 measures (the string
// routines have switched length mode on), mode 0 draws with the measurements
// of the last measuring pass. err is 0 for a sound formula, 1 after a syntax
// error, which has been reported as warning 101.
void QQPARSE(int mode, int& err);
// The highest point above (top) and the lowest offset below the baseline
// (bottom, 0 or negative) that the last formula pass reached, plot units.
void formulaExtent(real& top, real& bottom);

// The lexer of formulas: the next token of the string buffer, and the next
// non-blank character without moving on (a blank at the end).
int QQLEXAN();
char QQLOOKUP();
// Looks a command name up in command table itab (1..10): ival is the code,
// 0 for the tables without one (xval then holds the width of a space or the
// factor of a size), -1 when the name is not in the table.
void QQCHKTEX(FStr cname, int itab, real& xval, int& ival);

// Axis labels that carry exponents through the control characters are
// measured and drawn as plain strings even in formula mode: while an object
// of this kind lives, formula mode is off and the control characters act.
class PlainLabelText {
 public:
  PlainLabelText();
  ~PlainLabelText();
  PlainLabelText(const PlainLabelText&) = delete;
  PlainLabelText& operator=(const PlainLabelText&) = delete;

 private:
  int texMode_;
  int controlCharacters_;
};

}  // namespace vel
