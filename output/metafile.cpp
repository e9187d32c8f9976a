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

// A side of the page that the record states exactly, in ten columns with a
// leading blank and as many significant digits as they hold: x * y in the
// fixed form from 0.01 cm up to a million (" 1.4845000", " 0.0148450",
// " 29690.000", six to eight digits), otherwise in the exponent form
// (" 2.9690E-3", " 2.969E-29", and " 2.969+311" with a three-digit exponent,
// the Fortran form without the E; five or four digits). More than one
// decimal or an exponent tells INCFIL that the side is the page itself, not
// the page rounded to the millimetre. x, a page side in centimetres, and y
// are finite and not negative; a product beyond the range of a double is
// formed 10^100 nearer to 1 and its exponent put right.
void appendExactSide(std::string& s, double x, double y) {
  double v = x * y;
  if (std::isfinite(v) && v >= 0.01 && v < 1e6) {
    for (int d = 7; d >= 2; --d) {
      char field[10];
      fio::writeF(field, v, 10, d);
      if (field[0] == ' ') {  // not rounded up into the blank, as 9.99999996
        s.append(field, 10);
        return;
      }
    }
  }
  int shift = 0;
  if (!std::isfinite(v)) {
    v = x * 1e-100 * y;
    shift = 100;
  } else if (x > 0 && y > 0 && v < DBL_MIN) {
    v = x * 1e100 * y;
    shift = -100;
  }
  // Five digits where the exponent takes one column, else four; rounding
  // may carry into the exponent (9.99996E+09 is 1.000E+10).
  for (const int decimals : {4, 3}) {
    char digits[32];
    std::snprintf(digits, sizeof digits, "%.*e", decimals, v);  // "2.9690e-03"
    const char* e = std::strchr(digits, 'e');
    const int exponent = (e ? std::atoi(e + 1) : 0) + (v > 0 ? shift : 0);
    const int magnitude = std::min(std::abs(exponent), 999);
    if (decimals == 4 && magnitude > 9) continue;
    const char sign = exponent < 0 ? '-' : '+';
    char field[32];
    if (magnitude <= 9)
      std::snprintf(field, sizeof field, " %.6sE%c%d", digits, sign, magnitude);
    else if (magnitude <= 99)
      std::snprintf(field, sizeof field, " %.5sE%c%02d", digits, sign, magnitude);
    else
      std::snprintf(field, sizeof field, " %.5s%c%03d", digits, sign, magnitude);
    s.append(field, 10);
    return;
  }
}

// Whether a side written with one decimal is read back as it stands: INCFIL
// takes such a side, in tenths of a millimetre, for the page's extent plus
// one plot unit. That holds at the factor 1 on pages whose extents end in 9
// (every page format, and PAGE of sizes in whole centimetres), where the
// picture is replayed exactly in place, and keeps such files as they always
// were. Anywhere else one decimal loses the page, by up to half a
// millimetre of paper: at SCLFAC(0.05) that is 100 plot units of A4, and
// "1.5 1.0" for 1.4845 x 1.0495 cm drew the picture 139 units off.
bool roundedSideHolds(std::string_view field, int extent) {
  double a = 0;
  return fio::readF(field, 1, a) && std::fabs(100 * a - (static_cast<double>(extent) + 1)) < 1e-3;
}

// A coordinate field holds a fraction 0..1 of the longer page side: a reader
// takes a value above 1 for a code (a pen, a colour, the end), and F10.7 has
// no room for -10 or less. A point beyond the page, such as one of a circle
// cut by the page's edge that rounds a hair past it, is held at the edge;
// not a number is held at 0.
real pageFraction(real v) { return v > 0 ? std::min(v, static_cast<real>(1)) : 0; }

}  // namespace

std::string metafileRoundedPage(int& p1, int& p2) {
  const VelGlobal& g = VELGLB;
  const real f = g.unitFactor * g.scaleFactor;
  p1 = g.pageExtentX;
  p2 = g.pageExtentY;
  if (g.pageRotationMode == 1) std::swap(p1, p2);
  return fio::Rec()
      .F(static_cast<real>(p1) * f / static_cast<real>(100), 10, 1)
      .F(static_cast<real>(p2) * f / static_cast<real>(100), 10, 1)
      .str();
}

void metafileHeader() {
  const VelGlobal& g = VELGLB;
  int p1 = 0, p2 = 0;
  std::string record = metafileRoundedPage(p1, p2);
  // F10.1, as this record has always been written, where INCFIL reads it
  // back as the page; else both sides exactly.
  const std::string_view r(record);
  if (!roundedSideHolds(r.substr(0, 10), p1) || !roundedSideHolds(r.substr(10, 10), p2)) {
    record.clear();
    for (int p : {p1, p2})
      appendExactSide(record, static_cast<double>(p) * g.unitFactor / 100, static_cast<double>(g.scaleFactor));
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
