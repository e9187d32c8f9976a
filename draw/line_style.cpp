#include "draw/line_style.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/line_routines.h"
#include "draw/polyline.h"
#include "draw/solid_fill.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "output/driver_start.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/svg.h"

namespace vel {

namespace {

// The eight predefined styles: their entry counts, then four rows holding
// entry k of every style, lengths in 0.1 mm (0 beyond a style's count).
constexpr std::uint8_t kDashTable[40] = {
    1, 2, 2, 4, 4, 2, 2, 2,          // counts
    1, 1, 10, 30, 1, 20, 1, 30,      // entry 1: drawn
    0, 10, 10, 15, 15, 15, 20, 20,   // entry 2: gap
    0, 0, 0, 10, 15, 0, 0, 0,        // entry 3: drawn
    0, 0, 0, 15, 15, 0, 0, 0,        // entry 4: gap
};

constexpr int kPdfDevice = 511;
constexpr int kSvgDevice = 801;

bool drawsWidthsItself(int code) { return code >= 501 && code <= 600; }
bool isPostScript(int code) { return drawsWidthsItself(code) && code != kPdfDevice; }

// PDF receives attribute values through the dispatcher, which scales them by
// the device scale; they are sent divided by it.
void pdfAttribute(real value, int pen) {
  const real v = value / VELGLB.deviceScale;
  XJDRAW(v, v, pen);
}

// Device width in 0.05 mm as PDF points.
real pdfPoints(real deviceWidth) { return deviceWidth * static_cast<real>(0.5) * 72 / 254; }

// The lengths are fixed on the page: converted to plot units once, here.
void selectStyle(int n) {
  VelGlobal& g = VELGLB;
  g.lineStyle = n;
  g.dashCount = kDashTable[n];
  for (int i = 0; i < g.dashCount; ++i) {
    int len = roundHalfUp(static_cast<real>(kDashTable[8 + 8 * i + n]) / g.unitFactor);
    g.dashLengths[i] = len == 0 ? 1 : len;
  }
  INITYP();
}

void namedStyle(int n, std::string_view name) {
  if (CHKINI(name) != 0) return;
  selectStyle(n);
}

// SVG carries cap, join and miter limit in its line group: the lines so far
// are written and the group closed, so that the next one has the new mode.
void endSvgLineGroup() {
  QQSVG2(0, 0, 9);
  QQSVG1(0);
}

// Stroke what is pending with the old limit, then send and store the new one.
// The value the formats get is the limit times the pen's width, which
// follows the width on the paper as the width record does.
void applyMiterLimit(real x) {
  VelGlobal& g = VELGLB;
  QQSTRK();
  const int code = g.deviceCode;
  if (code == kSvgDevice) endSvgLineGroup();
  if (drawsWidthsItself(code)) {
    const real h = x * penUnits(2 * static_cast<real>(std::abs(g.lineWidth)), kThinPenUnits);
    if (code == kPdfDevice) {
      pdfAttribute(pdfPoints(h), kPenMiterLimit);
    } else {
      DRWPSC(0, 0, kPenFlush);
      psMiterLimitRecord(nint(h));
    }
  }
  g.miterLimit = x;
}

// The device width in 0.05 mm as SVG user units: the document's coordinates
// are plot units times the device scale, and the stroke width must be in
// the same units, or a line would be as many pixels wide as it is plot units.
real svgWidth(real deviceWidth) {
  const VelGlobal& g = VELGLB;
  return deviceWidth / (2 * g.unitFactor) * g.deviceScale;
}

// The device side of a new width of `nominal` units, never below `least`
// (penUnits): PostScript, EPS and PDF get the device width (and the miter
// limit again, which depends on it), SVG the same width in its own units, so
// that a line is equally wide in every format. PostScript writes a whole
// number of units as an integer where `integral` asks for one.
// Returns false for devices that draw widths in software.
bool sendWidth(real nominal, real least, bool integral) {
  VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (!strokesWidths(code)) return false;
  const real w = penUnits(nominal, least);
  if (code == kPdfDevice) {
    pdfAttribute(pdfPoints(w), kPenWidth);
  } else if (code == kSvgDevice) {
    QQSVG2(svgWidth(w), 0, 6);
    return true;
  } else if (integral && w == std::trunc(w) && std::fabs(w) < 1e9) {
    psLineWidthRecord(truncInt(w));
  } else {
    psLineWidthRecord(w);
  }
  if (g.lineJoinMode == 0) applyMiterLimit(g.miterLimit);
  return true;
}

// Cap or join: stroke what is pending with the old mode, store, send.
void setLineMode(int& field, int position, int pdfPen, void (*psRecord)(int)) {
  VelGlobal& g = VELGLB;
  QQSTRK();
  const int code = g.deviceCode;
  if (code == kSvgDevice) endSvgLineGroup();
  if (position != 0) field = position - 1;
  if (!drawsWidthsItself(code)) return;
  if (code == kPdfDevice) {
    pdfAttribute(static_cast<real>(field), pdfPen);
  } else {
    DRWPSC(0, 0, kPenFlush);
    psRecord(field);
  }
}

}  // namespace

bool strokesWidths(int code) { return drawsWidthsItself(code) || code == kSvgDevice; }

real penUnits(real nominal, real least) {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const real p = plotUnitSize();
  if (code == kPdfDevice) return std::max(least, nominal * p);
  if (code == kSvgDevice) return std::max(least, nominal * p) / p;
  // The page set-up of PostScript scales the records as the plot unit is
  // scaled (down to the smallest scale it writes); on a hardware page the
  // coordinates carry the scale and the records are the paper's.
  const real r = g.hardwarePageOn == 1 ? 1 : std::max(p, static_cast<real>(1e-6));
  return std::max(least / r, nominal * (p / r));
}

real penHalfWidthOnPaper(real nominal, real least) {
  const VelGlobal& g = VELGLB;
  // The width the device strokes with, over its scale: a plot unit of the
  // default page is not 0.1 mm on the paper, which the page fit brings it to.
  const real w = penUnits(nominal, least);
  const double device = g.deviceCode == kPdfDevice ? static_cast<double>(pdfPoints(w)) : static_cast<double>(w);
  const double d = g.deviceScale;
  double half = device / 2 / d;
  if (!(d > 0) || !std::isfinite(half)) {
    const real uf = g.unitFactor > 0 ? g.unitFactor : 1;
    const real p = plotUnitSize();
    half = static_cast<double>(std::max(least, nominal * p)) / (4 * static_cast<double>(uf)) / p;
  }
  return static_cast<real>(std::fmin(half, static_cast<double>(std::numeric_limits<real>::max())));
}

void LINTYP(int n) {
  if (CHKINI("LINTYP") != 0) return;
  if (JQQVAL(n, 0, 7) != 0) return;
  selectStyle(n);
}

void selectLineStyle(int n) { selectStyle(n < 0 || n > 7 ? 0 : n); }

void SOLID() { namedStyle(0, "SOLID"); }
void DOT() { namedStyle(1, "DOT"); }
void DASH() { namedStyle(2, "DASH"); }
void CHNDSH() { namedStyle(3, "CHNDSH"); }
void CHNDOT() { namedStyle(4, "CHNDOT"); }
void DASHM() { namedStyle(5, "DASHM"); }
void DOTL() { namedStyle(6, "DOTL"); }
void DASHL() { namedStyle(7, "DASHL"); }

void MYLINE(int* nray, int n) {
  if (CHKINI("MYLINE") != 0) return;
  if (JQQVAL(n, 1, kMaxDashEntries) != 0) return;
  for (int i = 0; i < n; ++i) {
    if (nray[i] <= 0) {
      WARNI1(2, nray[i]);
      return;
    }
  }
  VelGlobal& g = VELGLB;
  std::copy(nray, nray + n, g.dashLengths);
  g.dashCount = n;
  INITYP();
}

void INITYP() {
  VelGlobal& g = VELGLB;
  g.dashIndex = 1;
  g.dashPenUp = 0;
  g.dashRemaining = static_cast<real>(g.dashLengths[0]);
}

void GETTYP(int& n) {
  if (CHKINI("GETTYP") != 0) return;
  n = VELGLB.lineStyle;
}

void LINCYC(int index, int style) {
  if (CHKINI("LINCYC") != 0) return;
  if (JQQVAL(index, 1, kStyleCycleLength) != 0 || JQQVAL(style, 0, 7) != 0) return;
  VELGLB.lineStyleCycle[index - 1] = style;
}

void LINWID(int n) {
  if (CHKINI("LINWID") != 0) return;
  if (JQQVAL(n, 1, 32000) != 0) return;
  VelGlobal& g = VELGLB;
  QQSTRK();
  if (isPostScript(g.deviceCode)) DRWPSC(0, 0, kPenFlush);
  // In 0.05 mm, truncated, never below the thin pen.
  const real w = static_cast<real>(truncInt(2 * static_cast<real>(n) * g.unitFactor));
  g.lineWidth = strokesWidths(g.deviceCode) ? -n : n;
  sendWidth(w, kThinPenUnits, true);
}

void PENWID(real x) {
  if (CHKINI("PENWID") != 0) return;
  if (!(x > 0 && x <= 32000)) {
    WARNIN(2);
    return;
  }
  VelGlobal& g = VELGLB;
  QQSTRK();
  if (isPostScript(g.deviceCode)) DRWPSC(0, 0, kPenFlush);
  int k = nint(x);
  if (k == 0) k = 1;
  // Widths below one plot unit may be thinner than the thin pen of LINWID:
  // a part of it, as thin on the paper whatever the plot unit's size.
  const real uf = g.unitFactor;
  const real least = x > 1 ? kThinPenUnits : uf <= 2 ? 5 * x * uf : 2 * x * uf;
  g.lineWidth = strokesWidths(g.deviceCode) ? -k : k;
  sendWidth(2 * x * uf, least, false);
}

namespace {
double widthInForce(int code) {
  return code == kPdfDevice ? pdfPenWidth() : code == kSvgDevice ? VELGLB.svgLineWidth : psPenWidth();
}
}  // namespace

ThinPen::ThinPen(real least) {
  VelGlobal& g = VELGLB;
  const bool finer = least < kThinPenUnits;
  if (!(finer ? strokesWidths(g.deviceCode) : scanLinesReachBeyondEdges())) return;
  take(finer ? least : kThinPenUnits);
}

real penInForceUnits() {
  const int code = VELGLB.deviceCode;
  if (!strokesWidths(code)) return kThinPenUnits;
  const real thin = penUnits(0, kThinPenUnits);
  const double want = code == kPdfDevice ? pdfPoints(thin) : code == kSvgDevice ? svgWidth(thin) : thin;
  const double units = kThinPenUnits * widthInForce(code) / want;
  return std::isfinite(units) && units > 0 && units < 1e9 ? static_cast<real>(units) : kThinPenUnits;
}

ThinPen::ThinPen(Replay) {
  // The other devices replay a file's lines as they draw thin lines; the
  // pen in force may be the thin pen already, to the digits the files
  // write: nothing to write.
  const int code = VELGLB.deviceCode;
  if (!strokesWidths(code)) return;
  const real thin = penUnits(0, kThinPenUnits);
  const double want = code == kPdfDevice ? pdfPoints(thin) : code == kSvgDevice ? svgWidth(thin) : thin;
  if (std::fabs(widthInForce(code) - want) < 5e-4 * std::fmax(1.0, std::fabs(want))) return;
  take(kThinPenUnits);
}

void ThinPen::take(real units) {
  VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  QQSTRK();
  if (isPostScript(code)) DRWPSC(0, 0, kPenFlush);
  on_ = true;
  lineWidth_ = g.lineWidth;
  deviceWidth_ = widthInForce(code);
  g.lineWidth = strokesWidths(code) ? -1 : 1;
  sendWidth(0, units, true);
}

ThinPen::~ThinPen() {
  if (!on_) return;
  VelGlobal& g = VELGLB;
  QQSTRK();
  const int code = g.deviceCode;
  g.lineWidth = lineWidth_;
  if (code == kPdfDevice) {
    pdfAttribute(static_cast<real>(deviceWidth_), kPenWidth);
  } else if (isPostScript(code)) {
    DRWPSC(0, 0, kPenFlush);
    if (deviceWidth_ == std::trunc(deviceWidth_))
      psLineWidthRecord(static_cast<int>(deviceWidth_));
    else
      psLineWidthRecord(static_cast<real>(deviceWidth_));
  } else if (code == kSvgDevice) {
    QQSVG2(static_cast<real>(deviceWidth_), 0, 6);
  }
  if (drawsWidthsItself(code) && g.lineJoinMode == 0) applyMiterLimit(g.miterLimit);
}

void GETLIN(int& n) {
  if (CHKINI("GETLIN") != 0) return;
  n = std::abs(VELGLB.lineWidth);
}

void LNCAP(FStr copt) {
  if (CHKINI("LNCAP") != 0) return;
  const int i = lookupKeyword("CUT +ROUN+LONG", copt);
  setLineMode(VELGLB.lineCapMode, i, kPenCap, psLineCapRecord);
}

void LNJOIN(FStr copt) {
  if (CHKINI("LNJOIN") != 0) return;
  const int i = lookupKeyword("SHAR+ROUN+TRUN", copt);
  setLineMode(VELGLB.lineJoinMode, i, kPenJoin, psLineJoinRecord);
  if (drawsWidthsItself(VELGLB.deviceCode) && VELGLB.lineJoinMode == 0) applyMiterLimit(VELGLB.miterLimit);
}

void LNMLT(real x) {
  if (CHKINI("LNMLT") != 0) return;
  if (!(x >= 1)) {
    WARNIN(2);
    return;
  }
  applyMiterLimit(x);
}

namespace {

// Draws a line once per parallel stroke of a thick curve, at the offsets
// 0, 1, -1, 2, -2, .. plot units, whatever the unit.
template <class Draw>
void parallelStrokes(Draw draw) {
  VelGlobal& g = VELGLB;
  for (int i = 1; i <= g.curveThickness; ++i) {
    g.parallelOffset = static_cast<real>((i % 2 == 1 ? -i : i) / 2);
    draw();
  }
  g.parallelOffset = 0;
}

}  // namespace

void THKLIN(int nx1, int ny1, int nx2, int ny2) {
  parallelStrokes([&] { LINEQQ(nx1, ny1, nx2, ny2); });
}

void THKLNX(real x1, real y1, real x2, real y2) {
  parallelStrokes([&] { RLINE(x1, y1, x2, y2); });
}

}  // namespace vel
