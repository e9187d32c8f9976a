#include "raster/raster_services.h"

namespace vel {

// The image devices come with the virtual raster; until then nothing is drawn.
void QQVCLR(int) {}
void QQVVLT(int, const int*) {}

}  // namespace vel
