#include "output/pdf.h"

namespace vel {

void QQPDF2(real, real, int) {}
void QQPDF3(int, int, int, int) {}
void QQPDF4(real, real, real, real) {}
void QQPDF1(const char*, int, int, int, int, int& ierr) { ierr = 0; }

}  // namespace vel
