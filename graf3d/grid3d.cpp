#include "graf3d/grid3d.h"

#include "axes/axis_drawing.h"
#include "axes/graf.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "graf3d/axis_system3d.h"

namespace vel {

namespace {

// A grid on the face through the box corners p1, p2, p3 (in half box
// lengths): a 2-D axis system of box axes u and v (0 X, 1 Y, 2 Z) on the
// plane, and grid lines through its labelled ticks.
void faceGrid(const int (&p1)[3], const int (&p2)[3], const int (&p3)[3], int u, int v, int nx, int ny) {
  VelGlobal& g = VELGLB;
  // The face's edges: from p1 along u to p2 (its lower one), along v to p3.
  int p4[3];
  for (int d = 0; d < 3; ++d) p4[d] = p1[d] + p3[d] - p2[d];
  const int drawn = g.boxEdgeLines;
  real P[3][3];
  const int* corners[3] = {p1, p2, p3};
  for (int c = 0; c < 3; ++c) {
    for (int d = 0; d < 3; ++d) P[c][d] = static_cast<real>(corners[c][d]) * g.boxLengths[d] / 2;
  }
  GRFINI(P[0][0], P[0][1], P[0][2], P[1][0], P[1][1], P[1][2], P[2][0], P[2][1], P[2][2]);
  // The 2-D system takes the scaling modes of the face's box axes; the data
  // ranges of SETSCL belong to the box axes and must not rescale it.
  const int modes[2] = {g.scalingModes[0], g.scalingModes[1]};
  const int autoFlags[2] = {g.autoScalingFlags[0], g.autoScalingFlags[1]};
  g.scalingModes[0] = g.scalingModes[u];
  g.scalingModes[1] = g.scalingModes[v];
  g.autoScalingFlags[0] = 0;
  g.autoScalingFlags[1] = 0;
  grafOfValues(scale3DStart(u), scale3DEnd(u), label3DOrigin(u), label3DStep(u), scale3DStart(v), scale3DEnd(v),
               label3DOrigin(v), label3DStep(v));
  if (g.level == 2) {
    // Ticks the full width of the frame are the grid lines; those on an edge
    // where the box or an axis line was drawn would paint over it.
    auto at = [&](const int (&a)[3], const int (&b)[3], long long p) {
      return (drawn & boxEdgeBit(a, b)) != 0 ? clampInt(p) : kNoPosition;
    };
    const long long x0 = g.axisPositionX, y0 = g.axisPositionY;
    {
      const SkippedTicks onEdges(at(p1, p4, x0), at(p2, p3, x0 + g.axisLengthX - 1));
      MARKX(g.axisStartX, g.axisEndX, g.firstLabelX, g.labelStepX, g.axisLengthX, 1 - g.axisLengthY,
            1 - g.axisLengthY, nx, g.axisPositionX, g.axisPositionY, g.scalingModes[0], 0, 1);
    }
    const SkippedTicks onEdges(at(p1, p2, y0), at(p4, p3, y0 - g.axisLengthY + 1));
    MARKX(g.axisStartY, g.axisEndY, g.firstLabelY, g.labelStepY, g.axisLengthY, g.axisLengthX - 1,
          g.axisLengthX - 1, ny, g.axisPositionX, g.axisPositionY, g.scalingModes[1], 0, 2);
  }
  g.scalingModes[0] = modes[0];
  g.scalingModes[1] = modes[1];
  g.autoScalingFlags[0] = autoFlags[0];
  g.autoScalingFlags[1] = autoFlags[1];
  GRFFIN();
}

}  // namespace

int boxEdgeBit(const int (&a)[3], const int (&b)[3]) {
  int along = -1;
  for (int d = 0; d < 3; ++d) {
    if (a[d] == b[d]) continue;
    if (along >= 0) return 0;
    along = d;
  }
  if (along < 0) return 0;
  // The signs of the two other axes, in their order.
  const int s = a[(along + 1) % 3] > 0 ? 1 : 0, t = a[(along + 2) % 3] > 0 ? 1 : 0;
  return 1 << (4 * along + 2 * s + t);
}

void GRID3D(int ixgrid, int iygrid, FStr copt) {
  if (JQQLEV(3, 3, "GRID3D") != 0) return;
  VelGlobal& g = VELGLB;
  if (!inGraf3DSystem()) {
    WARNIN(35);
    return;
  }
  int which = lookupKeyword("ALL +BACK+BOTT", copt);
  if (which == 0) which = 1;
  if (ixgrid < 0) {
    WARNI1(2, ixgrid);
    ixgrid = 0;
  }
  if (iygrid < 0) {
    WARNI1(2, iygrid);
    iygrid = 0;
  }
  const int noAxes = g.noAxesOn;
  g.noAxesOn = 1;
  if (which != 2) faceGrid({-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, 0, 1, ixgrid, iygrid);
  const real ex = g.viewpoint[0], ey = g.viewpoint[1];
  if (which != 3 && ex != 0 && ey != 0) {
    // The two vertical faces on the far side from the eye.
    const int sx = ex > 0 ? -1 : 1, sy = ey > 0 ? -1 : 1;
    const bool xFirst = ex > 0 && ey < 0;
    auto xFace = [&] { faceGrid({sx, -1, -1}, {sx, 1, -1}, {sx, 1, 1}, 1, 2, ixgrid, iygrid); };
    auto yFace = [&] { faceGrid({-1, sy, -1}, {1, sy, -1}, {1, sy, 1}, 0, 2, ixgrid, iygrid); };
    if (xFirst) {
      xFace();
      yFace();
    } else {
      yFace();
      xFace();
    }
  }
  g.noAxesOn = noAxes;
}

}  // namespace vel
