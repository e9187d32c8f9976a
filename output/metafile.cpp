#include "output/metafile.h"

#include <algorithm>

#include "control/fortran_io.h"
#include "control/velglb.h"
#include "output/record_buffer.h"

namespace vel {

void metafileHeader() {
  const VelGlobal& g = VELGLB;
  const real f = g.unitFactor * g.scaleFactor;
  int p1 = g.pageExtentX, p2 = g.pageExtentY;
  if (g.pageRotationMode == 1) std::swap(p1, p2);
  fio::writeRecord(g.plotUnit, fio::Rec()
                                   .F(static_cast<real>(p1) * f / static_cast<real>(100), 10, 1)
                                   .F(static_cast<real>(p2) * f / static_cast<real>(100), 10, 1));
}

namespace {

// A coordinate field holds a fraction 0..1 of the longer page side: a reader
// takes a value above 1 for a code (a pen, a colour, the end), and F10.7 has
// no room for -10 or less. A point beyond the page, such as one of a circle
// cut by the page's edge that rounds a hair past it, is held at the edge;
// not a number is held at 0.
real pageFraction(real v) { return v > 0 ? std::min(v, static_cast<real>(1)) : 0; }

}  // namespace

void metafilePoint(real x, real y, int pen) {
  char point[20];
  fio::writeF(point, pageFraction(x), 10, 7);
  fio::writeF(point + 10, pageFraction(y), 10, 7);
  QQSBUF(std::string_view(point, 20));
  if (pen != VELGLB.metafileLastPen && (pen == 2 || pen == 3)) {
    QQSBUF(pen == 2 ? " 2.0000000" : " 3.0000000");
    VELGLB.metafileLastPen = pen;
  }
}

void metafileEnd() {
  QQSBUF(" 9.0000000");
  VELGLB.metafileLastPen = 0;
}

}  // namespace vel
