#include "draw/stroke.h"

namespace vel {

// Nothing is collected yet: the polyline buffer comes with the line pipeline.
void QQSTRK() {}

}  // namespace vel
