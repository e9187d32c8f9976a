#include "axes/axis_services.h"
#include "draw/polyline.h"
#include "plots/curve.h"

namespace vel {

// Until the spline interpolation is built, the spline modes join the points
// with straight lines, so a curve in these modes is still shown.
void BSPLLX(const real* xray, const real* yray, int n) {
  for (int i = 0; i < n; ++i) {
    real px = 0, py = 0;
    QQREL2(xray[i], yray[i], px, py);
    if (i == 0) {
      STRTQQ(px, py);
    } else {
      CONNQQ(px, py);
    }
  }
}

}  // namespace vel
