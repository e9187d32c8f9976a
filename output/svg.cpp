#include "output/svg.h"

namespace vel {

void QQSVG2(real, real, int) {}

}  // namespace vel
