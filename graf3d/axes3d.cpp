#include "graf3d/axes3d.h"

namespace vel {

// The box axes are drawn with the single axes and labels of the 2-D axis
// systems; until those exist the box stands without axes.
void drawAxes3D(real, real, real, real, real, real, real, real, real, real, real, real) {}

}  // namespace vel
