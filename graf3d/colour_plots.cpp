#include "graf3d/colour_plots.h"

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

void AUTRES(int ixdim, int iydim) {
  if (JQQLEV(1, 1, "AUTRES") != 0) return;
  int bad = JQQVAL(ixdim, 2, 100000);
  bad += JQQVAL(iydim, 2, 100000);
  if (bad != 0) return;
  VelGlobal& g = VELGLB;
  g.autoResolutionCounts[0] = ixdim;
  g.autoResolutionCounts[1] = iydim;
  g.autoResolutionOn = 1;
}

void SETRES(int npb, int nph) {
  CHKINI("SETRES");  // stores at every level after the level warning
  VelGlobal& g = VELGLB;
  const int size[2] = {npb, nph};
  for (int k = 0; k < 2; ++k) {
    if (size[k] < 0) {
      WARNI1(1, size[k]);
    } else {
      g.colourRectangleSize[k] = size[k];
    }
  }
  g.autoResolutionOn = 0;
}

void GETRES(int& npb, int& nph) {
  CHKINI("GETRES");
  npb = VELGLB.colourRectangleSize[0];
  nph = VELGLB.colourRectangleSize[1];
}

namespace {

int touchingSize(std::int64_t n, std::int64_t length) {
  const std::int64_t steps = n - 1, span = length - 1;
  std::int64_t w = 0;
  if (steps > 0 && span > 0) w = span / steps + (span % steps != 0 ? 1 : 0);
  if (w < 1) w = 1;
  if (w > 1000000) w = 1000000;  // no rectangle is wider than any page
  return static_cast<int>(w);
}

}  // namespace

void GAUTRS(int& nw, int& nh, std::int64_t nx, std::int64_t ny, std::int64_t nlx, std::int64_t nly) {
  nw = touchingSize(nx, nlx);
  nh = touchingSize(ny, nly);
  if (VELGLB.deviceCode > 100) {
    ++nw;
    ++nh;
  }
}

namespace {

bool insideRange(real v, real lo, real hi) { return v >= lo && v <= hi; }

bool reporting() { return VELGLB.checkingOn == 1 && VELGLB.warningUnit != 0; }

}  // namespace

void CKPKT2(real x, real y, int& iflag) {
  const VelGlobal& g = VELGLB;
  iflag = 0;
  if (!insideRange(x, g.valueMinX, g.valueMaxX)) {
    iflag = 1;
  } else if (!insideRange(y, g.valueMinY, g.valueMaxY)) {
    iflag = 2;
  }
  if (iflag != 0 && reporting()) {
    writeWarningRecord(fio::Rec().A(" <<<< (").E(x, 12, 4).A(" /").E(y, 12, 4).A(")  out of axis scaling!"));
  }
}

void CKPKTX(real x, int& iflag) {
  iflag = insideRange(x, VELGLB.valueMinX, VELGLB.valueMaxX) ? 0 : 1;
  if (iflag != 0 && reporting()) {
    writeWarningRecord(fio::Rec().A(" <<<< X-coordinate (").E(x, 12, 4).A(")  out of axis scaling!"));
  }
}

void CKPKTY(real y, int& iflag) {
  iflag = insideRange(y, VELGLB.valueMinY, VELGLB.valueMaxY) ? 0 : 1;
  if (iflag != 0 && reporting()) {
    writeWarningRecord(fio::Rec().A(" <<<< Y-coordinate (").E(y, 12, 4).A(")  out of axis scaling!"));
  }
}

}  // namespace vel
