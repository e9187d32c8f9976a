#include "draw/shield_filter.h"

#include <cmath>

#include "control/velglb.h"
#include "output/dispatcher.h"

namespace vel {

// The shield list and its cutting arrive with the shield regions; until then
// every segment is drawn whole.
void QQBL01(real, real, real x2, real y2) { XJDRAW(x2, y2, kPenDraw); }

void QQCUT2(const real* x1, const real* y1, const real* x2, const real* y2, real& xs, real& ys, int& flag) {
  const real e = VELGLB.epsilon;
  const real parallel = static_cast<real>(0.001);
  flag = 0;
  const bool vertical1 = std::fabs(x1[1] - x1[0]) <= e;
  const bool vertical2 = std::fabs(x2[1] - x2[0]) <= e;
  if (!vertical1) {
    const real u = (y1[1] - y1[0]) / (x1[1] - x1[0]);
    if (vertical2) {
      xs = x2[0];
      ys = y1[0] + u * (xs - x1[0]);
      flag = 1;
      return;
    }
    const real m = (y2[1] - y2[0]) / (x2[1] - x2[0]);
    if (std::fabs(u - m) < parallel) return;
    const real b1 = y1[0] - u * x1[0];
    const real b2 = y2[0] - m * x2[0];
    xs = (b1 - b2) / (m - u);
    ys = (m * b1 - u * b2) / (m - u);
    flag = 1;
    return;
  }
  if (vertical2) return;
  const real m = (y2[1] - y2[0]) / (x2[1] - x2[0]);
  xs = x1[0];
  ys = y2[0] + m * (xs - x2[0]);
  flag = 1;
}

}  // namespace vel
