// Number formatting for the records of the file writers: integers and
// fixed-point reals, in full or in the fields of the edit descriptors In and
// Fw.d, without the printf family (which is slow, and slower still in a
// program that loads libquadmath, as every gfortran program does).
//
// Every function writes into the caller's buffer and returns the end of what
// it wrote (or writes exactly w characters); none allocates. Reals are
// rounded as printf and gfortran round them: the exact binary value to the
// nearest decimal, an exact half to the even neighbour.
#pragma once

namespace vel::numfmt {

// The most characters putInt writes ("-9223372036854775808").
constexpr int kIntChars = 20;
// The most decimals the reals take (more are taken as this many).
constexpr int kMaxDecimals = 30;
// The most characters putFixed writes for |v| < 1e18 (and for "nan", "inf");
// a larger v takes up to 311 + d.
constexpr int kFixedChars = 52;

// v in decimal, as "%lld" writes it.
char* putInt(char* out, long long v);
// v right-justified in w columns, as "%*lld" writes it: a number wider than w
// is written in full (the form the token records use, which must stay valid).
char* putIntRight(char* out, long long v, int w);
// The Fortran field In: exactly w characters, all asterisks when the number
// does not fit.
void putIntField(char* out, long long v, int w);

// v with d decimals (0 <= d <= kMaxDecimals), as "%.*f" writes it: a minus
// sign for every negative value including -0, no decimal point when d is 0;
// "nan", "-nan", "inf" and "-inf" for the values that are not finite.
char* putFixed(char* out, double v, int d);
// A single-precision v with two decimals, exactly as putFixed(out, v, 2)
// writes it: the coordinates of the vector writers, written by the million.
// v * 100 is exact in double precision (the 24 bits of a float times the 7
// of 100), so its nearest integer needs none of the general case's checks.
// Its buffer needs room for kFixedChars characters: it may write a few more
// than the ones it returns.
char* putFixed2(char* out, float v);

// The Fortran field Fw.d as the formatted writes of the library give it:
// exactly w characters, right-justified; the zero before the decimal point is
// left out when the number does not fit with it; "NaN", "Infinity" (or
// "Inf") for the values that are not finite; asterisks when nothing fits.
void putFixedField(char* out, double v, int w, int d);
// The same field without its leading blanks (the form that a writer which
// squeezes its fields uses); returns the end.
char* putFixedTrimmed(char* out, double v, int w, int d);

}  // namespace vel::numfmt
