#include "output/metafile.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "control/fortran_io.h"
#include "control/velglb.h"
#include "output/record_buffer.h"

namespace vel {

namespace {

// The product x * y in the ten columns of ES10.3: " 2.969E-02", and
// " 2.969+311" when the exponent takes three digits (the Fortran form, which
// a reader of F10.1 takes as well). x, a page side in centimetres, and y are
// finite and not negative; a product beyond the range of a double is formed
// 10^100 nearer to 1 and its exponent put right.
void appendScientific(std::string& s, double x, double y) {
  double v = x * y;
  int shift = 0;
  if (!std::isfinite(v)) {
    v = x * 1e-100 * y;
    shift = 100;
  } else if (x > 0 && y > 0 && v < DBL_MIN) {
    v = x * 1e100 * y;
    shift = -100;
  }
  char digits[32];
  std::snprintf(digits, sizeof digits, "%.3e", v);  // "2.969e-02"
  const char* e = std::strchr(digits, 'e');
  const int exponent = (e ? std::atoi(e + 1) : 0) + (v > 0 ? shift : 0);
  const char sign = exponent < 0 ? '-' : '+';
  const int magnitude = std::min(std::abs(exponent), 999);
  char field[32];
  if (magnitude <= 99)
    std::snprintf(field, sizeof field, " %.5sE%c%02d", digits, sign, magnitude);
  else
    std::snprintf(field, sizeof field, " %.5s%c%03d", digits, sign, magnitude);
  s.append(field, 10);
}

// A coordinate field holds a fraction 0..1 of the longer page side: a reader
// takes a value above 1 for a code (a pen, a colour, the end), and F10.7 has
// no room for -10 or less. A point beyond the page, such as one of a circle
// cut by the page's edge that rounds a hair past it, is held at the edge;
// not a number is held at 0.
real pageFraction(real v) { return v > 0 ? std::min(v, static_cast<real>(1)) : 0; }

}  // namespace

void metafileHeader() {
  const VelGlobal& g = VELGLB;
  const real f = g.unitFactor * g.scaleFactor;
  int p1 = g.pageExtentX, p2 = g.pageExtentY;
  if (g.pageRotationMode == 1) std::swap(p1, p2);
  std::string record = fio::Rec()
                           .F(static_cast<real>(p1) * f / static_cast<real>(100), 10, 1)
                           .F(static_cast<real>(p2) * f / static_cast<real>(100), 10, 1)
                           .str();
  // F10.1, as this record has always been written, where both sides read
  // back as at least 1.0 cm. Below that F10.1 keeps a single digit or none,
  // from 1e8 cm on (a scale factor of some millions) it has no room: then
  // both sides are written to four digits in the exponent form.
  double a = 0, b = 0;
  const std::string_view r(record);
  if (!fio::readF(r.substr(0, 10), 1, a) || !fio::readF(r.substr(10, 10), 1, b) || a < 1 || b < 1) {
    record.clear();
    for (int p : {p1, p2})
      appendScientific(record, static_cast<double>(p) * g.unitFactor / 100, static_cast<double>(g.scaleFactor));
  }
  fio::writeRecord(g.plotUnit, record);
}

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
