#include "raster/raster_services.h"

namespace vel {

// The image devices come with the virtual raster; until then nothing is
// drawn and no image file is written.
void QQVCLR(int) {}
void QQVVLT(int, const int*) {}
void QQVINI(int pageWidth, int pageHeight, int& width, int& height, int geometryMode, int, int, int& result) {
  if (geometryMode == 0) {
    width = pageHeight < pageWidth ? 853 : 603;
    height = pageHeight < pageWidth ? 603 : 853;
  }
  result = 0;
}
void QQVLIN(int, int, int, int) {}
void QQRFIL(const char*, int) {}
void QQVFIN() {}
void QQVFLL(int, int, int, int, int) {}
void QQVERS() {}
void QQVFTR(const int*, const int*, int) {}

}  // namespace vel
