#include "draw/frame.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control/colour.h"
#include "control/velglb.h"
#include "draw/polyline.h"

namespace vel {

void DFRAME(int nx, int ny, int nw, int nh, int nthick, real angle) {
  if (!std::isfinite(angle)) return;
  VelGlobal& g = VELGLB;
  const int remembered = g.currentColour;
  const bool ownColour = g.frameColour != -1;
  if (ownColour) changeColour(g.frameColour);

  const real x0 = static_cast<real>(nx) + static_cast<real>(g.originX);
  const real y0 = static_cast<real>(ny) + static_cast<real>(g.originY);
  const bool turned = std::fabs(angle) > static_cast<real>(0.001);
  const real s = turned ? std::sin(angle * g.degreesToRadians) : 0;
  const real c = turned ? std::cos(angle * g.degreesToRadians) : 1;
  const real uf = g.unitFactor;

  // One rectangle per tenth of a millimetre; beyond the distance at which
  // every rectangle lies off the page (outwards or, crossed over, inwards)
  // no more are drawn, so that no thickness keeps the loop going.
  const double thick = std::fabs(static_cast<double>(nthick));
  long long m = static_cast<long long>(thick * uf + 0.5);
  if (nthick != 0 && m == 0) m = 1;
  const double reach = std::fabs(static_cast<double>(x0)) + std::fabs(static_cast<double>(y0)) + std::fabs(1.0 * nw) +
                       std::fabs(1.0 * nh) + g.pageExtentX + g.pageExtentY;
  m = std::min<long long>(m, static_cast<long long>(std::min(reach * uf, 2.0e9)) + 2);

  const real w = static_cast<real>(nw) - 1, h = static_cast<real>(nh) - 1;
  for (long long k = 0; k < m; ++k) {
    real d = static_cast<real>(k) / uf;
    if (g.frameThickness < 0) d = -d;
    real u[5] = {-d, w + d, w + d, -d, -d};
    real v[5] = {-d, -d, h + d, h + d, -d};
    for (int i = 0; i < 5; ++i) {
      const real pu = c * u[i] + s * v[i], pv = -s * u[i] + c * v[i];
      if (i == 0)
        QQMOVE(x0 + pu, y0 + pv);
      else
        QQDRAW(x0 + pu, y0 + pv);
    }
  }
  if (ownColour) changeColour(remembered);
}

}  // namespace vel
