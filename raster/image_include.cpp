#include "raster/file_include.h"

namespace vel {

// Placeholder until the image readers land: nothing is drawn.
void QQINCFIL(std::string_view, int, int, int, int, int, int, int, int& ierr) { ierr = 0; }

}  // namespace vel
