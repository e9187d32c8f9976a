#include "output/device_box.h"

#include <algorithm>
#include <cmath>

#include "control/colour.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "output/hpgl.h"
#include "output/java.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/record_buffer.h"
#include "output/svg.h"
#include "output/tektronix.h"
#include "output/wmf.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"

namespace vel {

const int kDitherPatterns[9][8] = {
    {128, 0, 0, 0, 0, 0, 0, 0},         {128, 0, 0, 0, 8, 0, 0, 0},     {128, 0, 0, 32, 0, 0, 4, 0},
    {128, 8, 0, 0, 64, 4, 0, 0},        {128, 16, 2, 0, 32, 0, 8, 1},   {128, 16, 2, 64, 8, 1, 32, 4},
    {170, 0, 85, 0, 170, 0, 85, 0},     {170, 85, 170, 85, 170, 85, 170, 85},
    {255, 255, 255, 255, 255, 255, 255, 255},
};

namespace {

constexpr char kFileSeparator = 28;
constexpr char kUnitSeparator = 31;
constexpr char kGroupSeparator = 29;

struct Box {
  real x1, y1, x2, y2;  // plot units, origin added, clipped
};

// The width or height of a pixel rectangle, both corners included. A corner
// may be saturated at the int limits (a huge scale factor, or a window size
// as large as an int goes): the count is taken in 64 bits and clamped.
int cornerSpan(int from, int to) { return clampInt(static_cast<long long>(to) - from + 1); }

// Points of the Tektronix dither, anchored at the lower left corner.
void ditherBox(int left, int lower, int right, int upper, int pattern) {
  VelGlobal& g = VELGLB;
  g.tektronixPrefix[0] = kFileSeparator;
  QQSBUF(std::string_view(&kFileSeparator, 1));
  const int* rows = kDitherPatterns[pattern - 1];
  // Only points inside the address range can be shown: the loops stay inside
  // it, the pattern stays anchored at the box's own corner.
  const bool ln03 = g.deviceCode == 161;
  const int firstY = std::max(lower, 0), lastY = std::min(upper, ln03 ? 3071 : 791);
  const int firstX = std::max(left, 0), lastX = std::min(right, ln03 ? 4095 : 1023);
  for (int iy = firstY; iy <= lastY; ++iy) {
    int row = rows[(static_cast<long long>(iy) - lower) % 8];
    for (int ix = firstX; ix <= lastX; ++ix) {
      if (!(row & (128 >> ((static_cast<long long>(ix) - left) % 8)))) continue;
      ++g.vectorCount;
      if (ln03)
        DTDR12(ix, iy, 2);
      else
        DTDRAW(ix + 1, iy + 1, 2);
    }
  }
  QQSBUF(std::string_view(&kUnitSeparator, 1));
  g.tektronixPrefix[0] = kGroupSeparator;
}

// Horizontal lines 0.14 mm apart, for the formats without a fill of their own;
// a box higher than kMaxHatchLines such lines (2.3 m) gets that many, spread
// over its height: a colour bar on a page 2^31 units high wrote 16 GB.
constexpr double kMaxHatchLines = 1 << 14;

// The lines run over the units x1 and x2 whole, half a unit beyond their
// middles, as the box of every other device covers them: the lines of boxes
// side by side meet. Across the lines the pen's width covers the units.
// The lines stop at the page's edges: the own metafile, CGM and HP-GL hold
// their coordinates within the page, and the own metafile's reader takes a
// value beyond 1 for a code.
void hatchBox(const Box& b, int colour) {
  const VelGlobal& g = VELGLB;
  changeColour(colour);
  real h = static_cast<real>(1.4) / g.unitFactor;
  const double span = static_cast<double>(b.y2) - b.y1;
  if (span / h > kMaxHatchLines) h = static_cast<real>(span / kMaxHatchLines);
  const int n = truncInt((b.y2 - b.y1 + h) / h);
  const real half = static_cast<real>(0.5);
  const real left = std::max(b.x1 - half, static_cast<real>(0));
  const real right = std::min(b.x2 + half, static_cast<real>(g.pageExtentX));
  real y = b.y1;
  for (int i = 0; i < n; ++i) {
    // The sum of the steps may round past the last line.
    const real at = std::min(y, b.y2);
    XJDRAW(left, at, kPenMove);
    XJDRAW(right, at, kPenDraw);
    y += h;
  }
  XJDRAW(left, b.y2, kPenMove);
  XJDRAW(right, b.y2, kPenDraw);
}

// Whether nothing of a box placed on a 3-D plane or through the user
// transformation can reach the page: its corners land (origin added) wholly
// beside the clipping window, or one lands nowhere (not a number), so that
// the area filler would draw nothing of it either. A flat box beside the
// window is left out before any work; a placed one is left out as early, or
// a grid of many boxes far off the window costs the transformation a fill
// and two colour records each. A corner at or behind the viewer of a plane
// leaves the box to the filler.
bool placedBoxMisses(real x1, real y1, real x2, real y2) {
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  const real xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
  real xmin = 0, xmax = 0, ymin = 0, ymax = 0;
  for (int i = 0; i < 4; ++i) {
    real px = xs[i] + ox, py = ys[i] + oy;
    if (g.planeOn == 1 && std::isfinite(px) && std::isfinite(py) && !landsBeforeViewer(px, py)) return false;
    placePoint(px, py);
    if (!std::isfinite(px) || !std::isfinite(py)) return true;
    xmin = i == 0 ? px : std::min(xmin, px);
    xmax = i == 0 ? px : std::max(xmax, px);
    ymin = i == 0 ? py : std::min(ymin, py);
    ymax = i == 0 ? py : std::max(ymax, py);
  }
  real left, top, right, bottom;
  clipBounds(left, top, right, bottom);
  return xmax < left || xmin > right || ymax < top || ymin > bottom;
}

// On a 3-D plane or through the user transformation the box is a polygon
// filled solid where its corners land (the area filler places them). It
// covers the plot units x1..x2 and y1..y2 whole, as a flat box does: boxes
// that meet flat meet on the plane.
void placedBox(real x1, real y1, real x2, real y2, int colour) {
  const real half = static_cast<real>(0.5);
  const real l = x1 - half, t = y1 - half, r = x2 + half, b = y2 + half;
  if (placedBoxMisses(l, t, r, b)) return;
  VelGlobal& g = VELGLB;
  real x[4] = {l, r, r, l}, y[4] = {t, t, b, b};
  const int savedColour = g.currentColour;
  const PatternFields savedPattern = g;
  changeColour(colour);
  if (g.currentPattern != kSolidPattern) selectShadingPattern(kSolidPattern);
  DAREAF(x, y, 4);
  static_cast<PatternFields&>(g) = savedPattern;
  changeColour(savedColour);
}

}  // namespace

void DBOX(real x1, real y1, real x2, real y2, int colour) {
  VelGlobal& g = VELGLB;
  if (colour < 0) return;  // no colour value: nothing to fill with
  if (pointsArePlaced()) {
    if (x2 < x1 || y1 > y2) return;  // corners the other way round: no box, as flat
    placedBox(x1, y1, x2, y2, colour);
    return;
  }
  Box b{x1 + static_cast<real>(g.originX), y1 + static_cast<real>(g.originY), x2 + static_cast<real>(g.originX),
        y2 + static_cast<real>(g.originY)};
  // The sides that the window cuts that SVG extends.
  const bool cutLeft = b.x1 < static_cast<real>(g.clipXMin);
  const bool cutRight = b.x2 > static_cast<real>(g.clipXMax), cutBottom = b.y2 > static_cast<real>(g.clipYMax);
  b.x1 = std::max(b.x1, static_cast<real>(g.clipXMin));
  b.y1 = std::max(b.y1, static_cast<real>(g.clipYMin));
  b.x2 = std::min(b.x2, static_cast<real>(g.clipXMax));
  b.y2 = std::min(b.y2, static_cast<real>(g.clipYMax));
  if (b.x2 < b.x1 || b.y1 > b.y2) return;
  // Lines requested before the box are written before it on every device, so
  // the box covers them and they keep their colour.
  QQSTRK();

  const int code = g.deviceCode;
  const real d = g.deviceScale;
  const real px = static_cast<real>(g.pageExtentX), py = static_cast<real>(g.pageExtentY);
  auto rnd = [d](real v) { return truncInt(v * d + static_cast<real>(0.5)); };
  const DeviceColour c = deviceColourOf(colour);

  // A box covers the plot units x1..x2 and y1..y2 whole. Where a pixel is
  // wider than a unit, the pixels of the outer units do; where units are
  // wider, the box reaches from the first unit's pixel on to the pixel
  // before the next unit's beyond the last, so that boxes that meet in plot
  // units meet on the device too. `last` is that pixel for the last unit,
  // at device coordinate v / d.
  auto last = [&rnd](real v) {
    return static_cast<int>(std::max<long long>(rnd(v), static_cast<long long>(rnd(v + 1)) - 1));
  };

  // The pixel rectangle of windows, rasters, Java and WMF, y downwards. WMF
  // and the printer language hold their coordinates within the page: their
  // boxes end at the device unit of the page's edge, where a line along the
  // edge is drawn.
  int wx1 = rnd(b.x1), wy1 = rnd(b.y1), wx2 = last(b.x2), wy2 = last(b.y2);
  if (g.pageRotationMode == 1) {
    wx1 = rnd(b.y1);
    wx2 = last(b.y2);
    wy1 = rnd(px - b.x2);
    wy2 = last(px - b.x1);
  }

  if (code <= 100) {
    QQWFLL(wx1, wy1, cornerSpan(wx1, wx2), cornerSpan(wy1, wy2), colour);
  } else if (code >= 601 && code <= 700) {
    QQVFLL(wx1, wy1, wx2, wy2, colour);
  } else if (code == 701) {
    QQSCLR(colour);
    javaFillRect(wx1, wy1, cornerSpan(wx1, wx2), cornerSpan(wy1, wy2));
  } else if (code >= 101 && code <= 200) {
    int p = c.index % 10;
    if (p == 0) return;  // 0, 10, 20 ... are the background
    int left = rnd(b.x1), right = rnd(b.x2), lower = rnd(py - b.y2), upper = rnd(py - b.y1);
    if (code == 161 && g.pageExtentX < g.pageExtentY) {
      left = rnd(b.y1);
      right = rnd(b.y2);
      lower = rnd(b.x1);
      upper = rnd(b.x2);
    }
    ditherBox(left, lower, right, upper, p);
  } else if (code == 221) {
    const bool portrait = g.pageRotationMode == 1;
    const int right = std::min(wx2, rnd(portrait ? py : px)), bottom = std::min(wy2, rnd(portrait ? px : py));
    QQWMF5(wx1, wy1, cornerSpan(wx1, right), cornerSpan(wy1, bottom), c.r, c.g, c.b);
  } else if (code >= 301 && code <= 400) {
    int p = c.index % 10;
    if (p == 0) return;
    int x = rnd(b.x1), y = rnd(b.y1);
    const int right = std::min(last(b.x2), rnd(px)), bottom = std::min(last(b.y2), rnd(py));
    printerBlockFill(x, y, kDitherPatterns[p - 1], cornerSpan(x, right), cornerSpan(y, bottom));
  } else if (code >= 501 && code <= 600) {
    const bool turned = pageTurnedOnPaper();
    // A plot point is the middle of its unit, where a line through it runs:
    // the box reaches half a unit beyond the middles of its outer units, as
    // the raster's pixels reach half a pixel beyond their lines.
    const real half = static_cast<real>(0.5);
    const real x1 = b.x1 - half, y1 = b.y1 - half, x2 = b.x2 + half, y2 = b.y2 + half;
    // Left x, lower y, right x, upper y in device units.
    real lx = turned ? y1 * d : x1 * d, ly = turned ? x1 * d : (py - y2) * d;
    real rx = turned ? y2 * d : x2 * d, uy = turned ? x2 * d : (py - y1) * d;
    if (code == 511) {
      QQPDF3(c.r, c.g, c.b, 1);
      pdfFillBox(lx, ly, rx, uy);
    } else {
      DRWPSC(0, 0, kPenFlush);
      psBoxRecord(roundHalfUp(lx), roundHalfUp(ly), roundHalfUp(rx), roundHalfUp(uy), c.r, c.g, c.b);
    }
  } else if (code == 801) {
    // A unit beyond the far corners, as the pixels of a raster: a pixel more,
    // or the unit after x2 where units are wider than pixels. A side that
    // the window cut ends half a unit beyond the window's last unit, as the
    // PostScript and PDF boxes do: a pixel more reached over the frame just
    // outside, which the raster leaves as it was drawn.
    auto span = [d](real from, real to, bool cut) {
      return cut ? (to + static_cast<real>(0.5)) * d - from * d
                 : std::max((to * d - from * d) + 1, (to + 1) * d - from * d);
    };
    real sx1 = b.x1 * d, sy1 = b.y1 * d, w = span(b.x1, b.x2, cutRight), h = span(b.y1, b.y2, cutBottom);
    if (g.pageRotationMode == 1) {
      sx1 = b.y1 * d;
      w = span(b.y1, b.y2, cutBottom);
      sy1 = (px - b.x2) * d;
      h = span(px - b.x2, px - b.x1, cutLeft);
    }
    QQSVG4(sx1, sy1, w, h, c.r, c.g, c.b);
  } else if ((code >= 201 && code <= 300) || (code >= 401 && code <= 500)) {
    hatchBox(b, colour);
  }
}

}  // namespace vel
