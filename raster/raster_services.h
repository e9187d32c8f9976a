// What the rest of the library uses of the virtual raster of the image devices.
#pragma once

namespace vel {

// Sets the drawing colour of the raster.
void QQVCLR(int colour);
// Copies the colour table into the raster's colour tables.
void QQVVLT(int tableMode, const int* table);

}  // namespace vel
