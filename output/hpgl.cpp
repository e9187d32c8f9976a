#include "output/hpgl.h"

namespace vel {

// The HP-GL and printer-language records are not written yet.
void hpglStart() {}
void hpglPoint(int, int, int) {}
void printerStart(bool) {}
void printerPoint(int, int, int) {}
void printerBlockFill(int, int, const int*, int, int) {}
void KDARC(int, int, int, int, real, real, int) {}

}  // namespace vel
