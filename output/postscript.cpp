#include "output/postscript.h"

namespace vel {

void INIPSC(int) {}
void DRWPSC(real, real, int) {}
void HWPAGE(int, int) {}
void psColourRecord(int, int, int) {}
void psLineWidthRecord(int) {}
void psLineWidthRecord(real) {}
void psLineCapRecord(int) {}
void psLineJoinRecord(int) {}
void psMiterLimitRecord(int) {}

}  // namespace vel
