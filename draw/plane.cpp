#include "draw/plane.h"

#include "control/velglb.h"

namespace vel {

void PROJ3D(real& x, real& y) {
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX);
  const real oy = static_cast<real>(g.originY);
  // Position in the axis frame: u left to right, v bottom to top, 0..1.
  const real u = (x - static_cast<real>(g.axisPositionX) - ox) / static_cast<real>(g.axisLengthX - 1);
  const real v = (oy + static_cast<real>(g.axisPositionY) - y) / static_cast<real>(g.axisLengthY - 1);
  real q[4];
  for (int k = 0; k < 3; ++k) q[k] = g.planeOrigin[k] + u * g.planeEdges[0][k] + v * g.planeEdges[1][k];
  q[3] = 1;
  auto row = [&](int r) {
    real s = 0;
    for (int k = 0; k < 4; ++k) s += g.viewMatrix[r][k] * q[k];
    return s;
  };
  const real w = row(3);
  x = ox + g.projectionCentreX + g.projectionRadius * row(0) / w;
  y = oy + g.projectionCentreY - g.projectionRadius * row(1) / w;
}

}  // namespace vel
