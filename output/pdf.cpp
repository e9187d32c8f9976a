#include "output/pdf.h"

namespace vel {

void QQPDF2(real, real, int) {}
void QQPDF3(int, int, int, int) {}
void QQPDF4(real, real, real, real) {}

}  // namespace vel
