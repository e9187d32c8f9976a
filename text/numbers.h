// Numbers as text: the fixed-point and integer conversions, the number format
// and the NUMODE characters, and the strings that NUMBER draws and NLNUMB
// measures. A number string never exceeds 40 characters.
#pragma once

#include "control/types.h"

namespace vel {

constexpr int kNumberStringLength = 40;

// x with ndig decimals (-1: the rounded integer without a decimal point, 0:
// followed by the point), rounded to nearest with halves away from zero.
void FCHA(real x, int ndig, int& nl, FBuf cstr);
// The length FCHA gives.
void FLEN(real x, int ndig, int& nl);
void INTCHA(int nx, int& nl, FBuf cstr);
void INTLEN(int nx, int& nl);
void NUMFMT(FStr cfmt);
void NUMODE(FStr cdec, FStr cgrp, FStr csgn, FStr cwdt);

// The fixed-point text of every number the library draws (FCHA's, except
// that a number rounding to zero never shows a minus sign: no label or value
// reads "-0.00") into out, kNumberStringLength characters, blank-padded;
// returns the length.
int fixedPointString(real x, int ndig, char* out);
// Applies the decimal, grouping and sign characters of mode (the four NUMODE
// characters) to the number of nl characters in s (kNumberStringLength
// characters, blank-padded).
void GNUSTR(char* s, int nl, const char* mode);

// The string NUMBER draws (measuring false) or NLNUMB measures (true) for x
// with ndig decimals under the number format and the NUMODE characters in
// force. Every format but FLOA holds the EXP and RES control characters, which
// are switched on while the string is drawn.
struct NumberText {
  char text[64];
  int length;
  bool usesControlCharacters;
};
NumberText numberText(real x, int ndig, bool measuring);

}  // namespace vel
