// The texts of axis labels for every label type, and the label settings.
#pragma once

#include "control/types.h"

namespace vel {

// Label texts are built in this many characters.
constexpr int kLabelLength = 32;

// The text of label number ilab (from 0) with value x of axis iaxis (1 X,
// 2 Y, 3 Z); ilog 1 on a logarithmic axis. No level check.
void GLABXY(real x, int ilab, int ilog, int iaxis, FBuf cstr);
// Mantissa and power of ten of x: mode 1 "m*10" with the exponent raised,
// mode 2 "mEe". nout receives the length of the text.
void GEXPNO(real x, int ndig, int& nout, FBuf cstr, int mode);
// The date text of a day, month and year with the date settings of an axis.
void QQLBDT(int day, int month, int year, int iaxis, FBuf cstr);
// Joins the non-empty parts with one separator between neighbours.
void QQLBD2(FStr s1, int n1, FStr s2, int n2, FStr s3, int n3, char sep, FBuf cstr);

void LABELS(FStr clab, FStr cax);
void LABDIG(int ndig, FStr cax);
void DIGITS(int ndig, FStr cax);
void INTAX();
void LABTYP(FStr ctyp, FStr cax);
void LABMOD(FStr ckey, FStr cmode, FStr cax);
void MYLAB(FStr cstr, int itick, FStr cax);
void RGTLAB();
void TIMOPT();
void SETBAS(real xf);
void SETEXP(real xf);

}  // namespace vel
