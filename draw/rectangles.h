// Rectangles.
#pragma once

namespace vel {

// A solid box in a colour of its own, corner (nx, ny), width and height in
// plot units; the current colour stays as it was.
void RECFLL(int nx, int ny, int nw, int nh, int colour);

}  // namespace vel
