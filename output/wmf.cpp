#include "output/wmf.h"

namespace vel {

// The WMF writer is not written yet.
void QQWMF1(const char*, int, int, int, int) {}
void QQWMF2() {}
void QQWMF4(int, int, int) {}
void QQWMF5(int, int, int, int, int, int, int) {}
void QQWMF6(int, int, int) {}

}  // namespace vel
