#include "graf3d/hidden_lines.h"

namespace vel {

// The floating horizons come with the mesh surfaces; until then nothing that
// is routed here is drawn.
void DHLINE(real, real, int) {}

}  // namespace vel
