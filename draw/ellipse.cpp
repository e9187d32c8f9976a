#include "draw/ellipse.h"

namespace vel {

// Placeholder until the figures land.
void ELPSLN(int, int, int, int, real, real, real, int, int) {}

}  // namespace vel
