// String, sort and bit utilities for the library and the application.
#pragma once

#include <cstdint>

#include "control/types.h"

namespace vel {

real TRMLEN(FStr s);  // last non-blank position + 0.5
void UPSTR(FBuf s);
void DSBLNK(FBuf s, int n, int& m);
void SORTR1(real* x, int n, FStr copt);
void SORTR2(real* x, real* y, int n, FStr copt);
void SWAPI2(int16_t* a, int n);
void SWAPI4(int32_t* a, int n);
void BITSI2(int nbits, int16_t source, int sourcePos, int16_t& target, int targetPos, int keep);
void BITSI4(int nbits, int32_t source, int sourcePos, int32_t& target, int targetPos, int keep);
void GBYT01(int16_t word, int16_t& low, int16_t& high);

// The sort of SORTR1 and SORTR2 for the library's own use (no level check, so
// the name in warnings stays the caller's): x ascending (dir 1) or descending
// (dir -1), y (may be null) alongside.
void sortReals(real* x, real* y, int n, int dir);

}  // namespace vel
