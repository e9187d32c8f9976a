#include "output/metafile.h"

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

void metafilePoint(real x, real y, int pen) {
  char point[20];
  fio::writeF(point, x, 10, 7);
  fio::writeF(point + 10, y, 10, 7);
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
