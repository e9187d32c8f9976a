#include "control/colour.h"

#include <algorithm>
#include <cmath>

#include "control/colour_table.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/stroke.h"
#include "output/cgm.h"
#include "output/hpgl.h"
#include "output/java.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/record_buffer.h"
#include "output/svg.h"
#include "output/wmf.h"
#include "plots/attributes.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"

namespace vel {

namespace {

// The HSV conversions accept their ranges with a smaller margin.
bool inRange(real v, real lo, real hi) {
  const real margin = static_cast<real>(0.0001);
  return v >= lo - margin && v <= hi + margin;
}

int explicitColourOf(real xr, real xg, real xb) {
  const real s = 255;
  return nint(xr * s) + nint(xg * s) * 256 + nint(xb * s) * 65536 + kExplicitColourBit;
}

// Colour records of the later formats: CGM (211, line colour element after
// flushing the open polyline), WMF (221, a new pen), HPGL (401..500, the pen
// "SPi;"), Java (701, a setColor line) and SVG (801, the next group's colour).
// Where a driver does not exist yet, a colour change is only recorded as the
// current colour, as it is for the terminals and the printer language.
void colourRecordOfLaterFormats(int device, int index, int r, int g, int b) {
  if (device == 211) cgmLineColour(r, g, b);
  if (device == 221) QQWMF3(r, g, b);
  if (device >= 401 && device <= 500) hpglColour(index);  // the index selects the pen
  if (device == 701) javaColour(r, g, b);
  if (device == 801) QQSVG3(r, g, b);
}

}  // namespace

std::vector<std::string> metafileColourFields(int k) {
  // Index 0 is written as 256, which a reader takes back to the same entry.
  int h = tableIndexOf(k);
  if (h == 0) h = 256;
  int q = (h - 1) / 89;
  std::vector<std::string> fields(static_cast<size_t>(q), "99.0000000");
  fields.push_back(fio::formatF(h - 89 * q + 9, 10, 7));
  return fields;
}

DeviceColour deviceColourOf(int colour) {
  DeviceColour c{};
  if (isExplicitColour(colour)) {
    c.r = colour & 0xFF;
    c.g = (colour >> 8) & 0xFF;
    c.b = (colour >> 16) & 0xFF;
    QQGIDX(c.index, c.r, c.g, c.b);
  } else {
    c.index = tableIndexOf(colour);
    int e = VELGLB.colourTable[c.index];
    c.r = (e >> 16) & 0xFF;
    c.g = (e >> 8) & 0xFF;
    c.b = e & 0xFF;
  }
  return c;
}

void QQSCLR(int colour) {
  VelGlobal& g = VELGLB;
  g.currentColour = colour;
  if (g.level == 0) return;  // no output is open: the colour is only recorded
  const int dev = g.deviceCode;
  if (dev <= 100) {
    QQWCLR(colour);
    return;
  }
  if (dev >= 601 && dev <= 700) {
    QQVCLR(colour);
    return;
  }

  // The vector formats want a table index, the RGB bytes, or both.
  const auto [index, r, gr, b] = deviceColourOf(colour);

  if (dev == 201 || dev == 250) {
    for (const std::string& field : metafileColourFields(index)) QQSBUF(field);
  } else if (dev == 511) {
    QQPDF3(r, gr, b, 0);
    QQPDF3(r, gr, b, 1);
  } else if (dev >= 501 && dev <= 600) {
    DRWPSC(0, 0, kPenFlush);
    psColourRecord(r, gr, b);
  } else {
    colourRecordOfLaterFormats(dev, index, r, gr, b);
  }
}

void changeColour(int colour) {
  QQSTRK();
  QQSCLR(colour);
}

void SETCLR(int ncol) {
  if (CHKINI("SETCLR") != 0) return;
  if (ncol < 0) {
    WARNI1(2, ncol);
    return;
  }
  QQSTRK();
  QQSCLR(ncol);
}

void COLOR(FStr ccol) {
  if (CHKINI("COLOR") != 0) return;
  int i = lookupKeyword("WHIT+RED +GREE+YELL+BLUE+ORAN+CYAN+MAGE+BLAC+FORE+BACK", ccol);
  if (i == 0) return;
  int colour = i <= kColourNameCount ? VELGLB.colourNames[i - 1]
               : i == 10             ? VELGLB.foregroundColour
                                     : VELGLB.backgroundColour;
  SETCLR(colour);
}

void SETRGB(real xr, real xg, real xb) {
  if (CHKINI("SETRGB") != 0) return;
  if (!fractionInRange(xr) || !fractionInRange(xg) || !fractionInRange(xb)) {
    WARNIN(2);
    return;
  }
  QQSTRK();
  QQSCLR(explicitColourOf(xr, xg, xb));
}

int INTRGB(real xr, real xg, real xb) {
  if (!fractionInRange(xr) || !fractionInRange(xg) || !fractionInRange(xb)) return -1;
  return explicitColourOf(xr, xg, xb);
}

void GETCLR(int& ncol) {
  CHKINI("GETCLR");  // answers at every level after the level warning
  ncol = VELGLB.currentColour;
}

void GETRGB(real& xr, real& xg, real& xb) {
  if (CHKINI("GETRGB") != 0) return;
  QQGRGB(VELGLB.currentColour, xr, xg, xb);
}

void CLRCYC(int index, int ncol) {
  CHKINI("CLRCYC");  // works at every level after the level warning
  int bad = JQQVAL(index, 1, 30);
  bad += JQQVAL(ncol, 0, -1);
  if (bad != 0) return;
  VELGLB.colourCycle[index - 1] = ncol;
}

void HSVRGB(real xh, real xs, real xv, real& xr, real& xg, real& xb) {
  if (JQQLEV(0, 3, "HSVRGB") != 0) return;
  if (!inRange(xh, 0, 360) || !inRange(xs, 0, 1) || !inRange(xv, 0, 1)) {
    WARNIN(2);
    return;
  }
  real h = xh / 60;
  int i = truncInt(h);
  real f = h - static_cast<real>(i);
  real p = xv * (1 - xs);
  real q = xv * (1 - xs * f);
  real t = xv * (1 - xs * (1 - f));
  switch (i) {
    case 1: xr = q, xg = xv, xb = p; break;
    case 2: xr = p, xg = xv, xb = t; break;
    case 3: xr = p, xg = q, xb = xv; break;
    case 4: xr = t, xg = p, xb = xv; break;
    case 5: xr = xv, xg = p, xb = q; break;
    default: xr = xv, xg = t, xb = p; break;  // 0, and 6 for a hue of 360
  }
}

void RGBHSV(real xr, real xg, real xb, real& xh, real& xs, real& xv) {
  if (JQQLEV(0, 3, "RGBHSV") != 0) return;
  if (!inRange(xr, 0, 1) || !inRange(xg, 0, 1) || !inRange(xb, 0, 1)) {
    WARNIN(2);
    return;
  }
  const real eps = VELGLB.epsilon;
  real mx = std::max(xr, std::max(xg, xb));
  real mn = std::min(xr, std::min(xg, xb));
  xh = 0;
  xv = unsignedZero(mx);
  xs = std::abs(mx) > eps ? (mx - mn) / mx : xv;
  if (std::abs(xs) < eps) return;
  real d = mx - mn;
  real h;
  if (std::abs(xr - mx) < eps) h = std::abs(xg - mn) < eps ? 5 + (mx - xb) / d : 1 - (mx - xg) / d;
  else if (std::abs(xg - mx) < eps) h = std::abs(xb - mn) < eps ? 1 + (mx - xr) / d : 3 - (mx - xb) / d;
  else h = std::abs(xr - mn) < eps ? 3 + (mx - xg) / d : 5 - (mx - xr) / d;
  xh = h * 60;
}

void GBYT03(int packed, int& first, int& second, int& third) {
  unsigned u = static_cast<unsigned>(packed);
  first = static_cast<int>((u >> 16) & 0xFFu);
  second = static_cast<int>((u >> 8) & 0xFFu);
  third = static_cast<int>(u & 0xFFu);
}

void fillColourCycle() {
  for (int k = 0; k < 30; ++k) VELGLB.colourCycle[k] = VELGLB.colourNames[k % 8];
}

void resetColourDefaults() {
  VelGlobal& g = VELGLB;
  g.currentColour = 0;
  loadColourTable(g.deviceCode == 501 ? kTableReversedGrey : kTableRainbow);
  g.colourFileSavedOn = 0;
  RESATT();
  fillColourCycle();
}

}  // namespace vel
