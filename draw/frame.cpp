#include "draw/frame.h"

namespace vel {

// Placeholder until the figures land.
void DFRAME(int, int, int, int, int, real) {}

}  // namespace vel
