#include "draw/area.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <vector>

#include "axes/axis_services.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/fill_shape.h"
#include "draw/fill_window.h"
#include "draw/hatch.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/solid_fill.h"
#include "draw/stroke.h"
#include "draw/transform.h"
#include "maps/map_paths.h"
#include "output/dispatcher.h"
#include "output/wmf.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/svg.h"

namespace vel {

namespace {

constexpr int kFixedPoints = 50;

int maxPolygonPoints() { return kFortran77 ? 25000 : 1000000; }

// The points of a polygon routine: small polygons on the stack, larger ones
// on the heap; ok() is false when the memory is not there.
class PolygonPoints {
 public:
  explicit PolygonPoints(int n) {
    if (n <= kFixedPoints) {
      x = fixedX_;
      y = fixedY_;
      return;
    }
    try {
      heapX_.resize(static_cast<size_t>(n));
      heapY_.resize(static_cast<size_t>(n));
      x = heapX_.data();
      y = heapY_.data();
    } catch (const std::bad_alloc&) {
    }
  }
  bool ok() const { return x != nullptr; }
  real* x = nullptr;
  real* y = nullptr;

 private:
  real fixedX_[kFixedPoints];
  real fixedY_[kFixedPoints];
  std::vector<real> heapX_, heapY_;
};

bool allFinite(const real* x, const real* y, int n) {
  for (int i = 0; i < n; ++i) {
    if (!std::isfinite(x[i]) || !std::isfinite(y[i])) return false;
  }
  return true;
}

// Windows, WMF, SVG, PostScript, EPS and PDF fill polygons themselves.
bool fillsPolygons(int code) { return (code >= 71 && code <= 99) || code == 221 || code == 801 || (code >= 501 && code <= 600); }

}  // namespace

bool deviceFillsAreas() {
  const VelGlobal& g = VELGLB;
  return fillsPolygons(g.deviceCode) && g.shieldCount == 0 && g.projectionCode < 30;
}

void plotToPostScript(real x, real y, real& X, real& Y) {
  const VelGlobal& g = VELGLB;
  const real s = g.deviceScale;
  const bool turned = pageTurnedOnPaper();
  X = turned ? s * y : s * x;
  Y = turned ? s * x : s * (static_cast<real>(g.pageExtentY) - y);
}

bool insideClipRectangle(const real* x, const real* y, int n) {
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  if (const PlaneWindow* w = currentPlaneWindow()) {
    for (int i = 0; i < n; ++i)
      if (!insidePlaneWindow(*w, x[i] + ox, y[i] + oy)) return false;
    return true;
  }
  for (int i = 0; i < n; ++i) {
    const real px = x[i] + ox, py = y[i] + oy;
    if (!(px >= static_cast<real>(g.clipXMin) && px <= static_cast<real>(g.clipXMax) &&
          py >= static_cast<real>(g.clipYMin) && py <= static_cast<real>(g.clipYMax)))
      return false;
  }
  return true;
}

namespace {

bool deviceFillChosen(const real* x, const real* y, int n) {
  const VelGlobal& g = VELGLB;
  // A WMF polygon record counts its points in 16 bits: larger areas are hatched.
  if (g.deviceCode == 221 && n > kWmfMaxPolygonPoints) return false;
  return deviceFillsAreas() && g.currentPattern == kSolidPattern && insideClipRectangle(x, y, n);
}

// The path with "u", "d" and "eofill", closed on its first point.
void postScriptFill(const real* x, const real* y, int n) {
  const VelGlobal& g = VELGLB;
  DRWPSC(0, 0, kPenFlush);
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  for (int i = 0; i <= n; ++i) {
    const int k = i == n ? 0 : i;
    real X, Y;
    plotToPostScript(x[k] + ox, y[k] + oy, X, Y);
    psPathPoint(roundHalfUp(X), roundHalfUp(Y), i == 0);
  }
  psEvenOddFill();
}

// The path through the dispatcher, closed and filled by pen 5 in the current
// colour, which the PDF writer gets as fill colour first (a triangle or a box
// may have left another fill colour behind).
void pdfFill(const real* x, const real* y, int n) {
  const VelGlobal& g = VELGLB;
  const DeviceColour c = deviceColourOf(g.currentColour);
  QQPDF3(c.r, c.g, c.b, 1);
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  for (int i = 0; i < n; ++i) XJDRAW(x[i] + ox, y[i] + oy, i == 0 ? kPenMove : kPenDraw);
  XJDRAW(0, 0, kPenFill);
}

// The polygon element of the SVG writer, corners in device units.
std::vector<real> svgX, svgY;

void svgFill(const real* x, const real* y, int n, bool outlined) {
  const VelGlobal& g = VELGLB;
  try {
    if (svgX.size() < static_cast<size_t>(n)) {
      svgX.resize(static_cast<size_t>(n));
      svgY.resize(static_cast<size_t>(n));
    }
  } catch (const std::bad_alloc&) {
    WARNIN(53);
    return;
  }
  const real s = g.deviceScale;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  const real px = static_cast<real>(g.pageExtentX);
  const bool portrait = g.pageRotationMode == 1;
  for (int i = 0; i < n; ++i) {
    const real X = x[i] + ox, Y = y[i] + oy;
    svgX[static_cast<size_t>(i)] = portrait ? s * Y : s * X;
    svgY[static_cast<size_t>(i)] = portrait ? s * (px - X) : s * Y;
  }
  svgPolygon(svgX.data(), svgY.data(), n, outlined);
}

// SVG strokes the polygon with the pen where `outlined`.
void deviceFill(const real* x, const real* y, int n, bool outlined = true) {
  const int code = VELGLB.deviceCode;
  QQSTRK();
  if (code <= 100 || code == 221)
    XJPOLY(x, y, n);
  else if (code == 511)
    pdfFill(x, y, n);
  else if (code == 801)
    svgFill(x, y, n, outlined);
  else
    postScriptFill(x, y, n);
}

// The corners of a solid polygon placed on a plane or through the user
// transformation; kept between fills.
std::vector<real> placedX, placedY;

// The rings of an area cut to the clip circle in PostScript and PDF units;
// kept between fills.
std::vector<real> ringX, ringY;
std::vector<int> ringIX, ringIY;

[[maybe_unused]] const bool ringsResetRegistered = registerResetHook([] {
  std::vector<real>().swap(placedX);
  std::vector<real>().swap(placedY);
  std::vector<real>().swap(ringX);
  std::vector<real>().swap(ringY);
  std::vector<int>().swap(ringIX);
  std::vector<int>().swap(ringIY);
});

// A solid fill that the device would fill but that reaches beyond the clip
// circle, which the device does not know: the area cut to the circle, of as
// many rings as the circle cuts it into. PostScript and PDF fill the rings
// as one path, windows and WMF one by one. False when there is no room for
// the cut or the device cannot take it.
bool fillCutToCircle(const real* x, const real* y, int n) {
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  const real* cx = nullptr;
  const real* cy = nullptr;
  const int* start = nullptr;
  int rings = 0;
  if (!cutToClipCircle(x, y, n, ox, oy, cx, cy, start, rings)) return false;
  if (rings < 1) return true;  // nothing of it inside
  const int code = g.deviceCode;
  if (code < 501 || code > 600) {
    // One polygon a ring: the pieces of a polygon whose outline does not
    // cross itself lie apart, none in another; bridges between them showed
    // as lines on renderers that fill a polygon's edges too.
    for (int r = 0; r < rings; ++r)
      if (code == 221 && start[r + 1] - start[r] > kWmfMaxPolygonPoints) return false;
    for (int r = 0; r < rings; ++r) {
      const int m = start[r + 1] - start[r];
      if (m >= 3) deviceFill(cx + start[r], cy + start[r], m);
    }
    return true;
  }
  const size_t corners = static_cast<size_t>(start[rings]);
  try {
    ringX.resize(corners);
    ringY.resize(corners);
    if (code != 511) {
      ringIX.resize(corners);
      ringIY.resize(corners);
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  for (size_t i = 0; i < corners; ++i) plotToPostScript(cx[i] + ox, cy[i] + oy, ringX[i], ringY[i]);
  QQSTRK();
  if (code == 511) {
    const DeviceColour c = deviceColourOf(g.currentColour);
    QQPDF3(c.r, c.g, c.b, 1);
    pdfFillRings(ringX.data(), ringY.data(), start, rings, true);
  } else {
    for (size_t i = 0; i < corners; ++i) {
      ringIX[i] = roundHalfUp(ringX[i]);
      ringIY[i] = roundHalfUp(ringY[i]);
    }
    DRWPSC(0, 0, kPenFlush);
    psFillRings(ringIX.data(), ringIY.data(), start, rings, true);
  }
  return true;
}

// Hatch lines of the current pattern, in one pass or two crossed ones; the
// style of the pattern type is used for the lines and the caller's style
// restored afterwards, an own pattern of MYLINE too (taking the table style
// of its number back lost it), its dashes restarted as every fill leaves
// them (fillPolygon).
void hatchFill(real* x, real* y, int n) {
  VelGlobal& g = VELGLB;
  const int savedStyle = g.lineStyle, savedCount = g.dashCount;
  int savedLengths[kMaxDashEntries];
  std::copy(g.dashLengths, g.dashLengths + kMaxDashEntries, savedLengths);
  int style = 0;
  switch (g.patternType) {
    case 5: style = 6; break;  // DOTL
    case 6: style = 5; break;  // DASHM
    case 7: style = 4; break;  // CHNDOT
    default: break;
  }
  selectLineStyle(style);
  const int first = g.patternAngle;
  int angle = first;
  for (int pass = 1;; ++pass) {
    g.hatchSkipping = 0;
    g.hatchLinesDrawn = 0;
    g.hatchLinesSkipped = 0;
    g.hatchAngle = angle;
    real s = 0, c = 1;
    if (angle != 0) {
      const real t = static_cast<real>(angle) * kPi / static_cast<real>(180);
      s = std::sin(t);
      c = std::cos(t);
      g.fillLineSin = s;
      g.fillLineCos = c;
      TRFRO2(x, y, n, s, c);
    }
    // The lines of the solid pattern stay within a pixel of each other.
    if (solidPatternSelected()) {
      const real spacing = solidSpacing(g.hatchDistance);
      SolidSpans spans(spacing);
      fillInRows(n, x, y, spacing, DLINEF);
    } else {
      GKWFA(n, x, y, g.hatchDistance, DLINEF);
    }
    if (pass == 2 || g.patternCrossOn != 1) break;
    if (angle != 0) TRFRO2(x, y, n, -s, c);
    // 180 - a, not a - 90: a pattern at 100 degrees crosses at 80, one at 90
    // repeats its lines.
    angle = first < 90 ? first + 90 : 180 - first;
  }
  QQSTRK();
  g.lineStyle = savedStyle;
  g.dashCount = savedCount;
  std::copy(savedLengths, savedLengths + kMaxDashEntries, g.dashLengths);
  INITYP();
}

// The device's fill where it can take the polygon (cut to the clip circle
// where one is in force and the polygon reaches beyond it), else the fill in
// scan lines.
void fillThin(real* x, real* y, int n, SolidEdge edge) {
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  const bool device = deviceFillChosen(x, y, n);
  if (device && insideClipCircle(x, y, n, ox, oy)) {
    // SVG strokes the polygon in its colour with the pen: the thin pen's
    // reach, or the stroke of the outline or the reach of a wide pen that
    // goes with the area. Not under an outline drawn over it next, nor with
    // the thin pen along the window's rim, which its stroke passes by less
    // than a pixel (fillSolidOnDevice strokes the other edges).
    const bool rim = g.deviceCode == 801 && !scanLinesReachBeyondEdges() && alongWindowRim(x, y, n, ox, oy);
    if (!(rim && edge == SolidEdge::Outlined && fillSolidOnDevice(x, y, n, ox, oy, edge)))
      deviceFill(x, y, n, !rim && !underOutline());
  } else if (!(solidPatternSelected() &&
               (fillSolidOnDevice(x, y, n, ox, oy, edge) || (device && fillCutToCircle(x, y, n))))) {
    hatchFill(x, y, n);
  }
}

// The corners of an area whose edges along the window's rim are moved
// inside; kept between fills.
std::vector<real> insetX, insetY;

[[maybe_unused]] const bool insetResetRegistered = registerResetHook([] {
  std::vector<real>().swap(insetX);
  std::vector<real>().swap(insetY);
});

// The polygon with the edges that run along the window's rim moved inside
// by half the pen (insetX, insetY), so that SVG's stroke of it ends at the
// rim: beyond it by less than a pixel, renderers leave the clip out there,
// and the stroke painted over the axis line a bar stands on. False where no
// edge runs along the rim, where the polygon is too narrow for the move (a
// corner would pass the far end of its edge), or without the memory.
bool insetFromRim(const real* x, const real* y, int n, real ox, real oy) {
  const double h = static_cast<double>(penHalfWidth());
  if (n < 3 || !(h > 0) || !std::isfinite(h)) return false;
  double area = 0;
  for (int i = 0; i < n; ++i) {
    const int j = i + 1 < n ? i + 1 : 0;
    area += static_cast<double>(x[i]) * y[j] - static_cast<double>(x[j]) * y[i];
  }
  if (!(std::fabs(area) > 0)) return false;
  try {
    insetX.resize(static_cast<size_t>(n));
    insetY.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return false;
  }
  // Edge i runs from corner i to corner i + 1; its line moves by `by` along
  // the normal towards the inside.
  auto edge = [&](int i, double& px, double& py, double& dx, double& dy, bool& rim) {
    const int j = i + 1 < n ? i + 1 : 0;
    const real ex[2] = {x[i], x[j]}, ey[2] = {y[i], y[j]};
    dx = static_cast<double>(x[j]) - x[i], dy = static_cast<double>(y[j]) - y[i];
    const double len = std::hypot(dx, dy);
    rim = len > 0 && alongWindowRim(ex, ey, 2, ox, oy);
    const double by = rim ? (area > 0 ? h : -h) / len : 0;
    px = x[i] - by * dy, py = y[i] + by * dx;
  };
  bool any = false;
  for (int i = 0; i < n; ++i) {
    double ax, ay, adx, ady, bx, by, bdx, bdy;
    bool arim, brim;
    edge(i > 0 ? i - 1 : n - 1, ax, ay, adx, ady, arim);
    edge(i, bx, by, bdx, bdy, brim);
    any = any || brim;
    if (!arim && !brim) {
      insetX[static_cast<size_t>(i)] = x[i], insetY[static_cast<size_t>(i)] = y[i];
      continue;
    }
    // The corner where the two lines meet.
    const double cross = adx * bdy - ady * bdx;
    if (!(std::fabs(cross) > 1e-9 * std::hypot(adx, ady) * std::hypot(bdx, bdy))) return false;
    const double t = ((bx - ax) * bdy - (by - ay) * bdx) / cross;
    insetX[static_cast<size_t>(i)] = static_cast<real>(ax + t * adx);
    insetY[static_cast<size_t>(i)] = static_cast<real>(ay + t * ady);
  }
  if (!any) return false;
  // Every edge keeps its way and the polygon its turn.
  double moved = 0;
  for (int i = 0; i < n; ++i) {
    const int j = i + 1 < n ? i + 1 : 0;
    const size_t a = static_cast<size_t>(i), b = static_cast<size_t>(j);
    const double dx = static_cast<double>(insetX[b]) - insetX[a], dy = static_cast<double>(insetY[b]) - insetY[a];
    if (!(dx * (static_cast<double>(x[j]) - x[i]) + dy * (static_cast<double>(y[j]) - y[i]) > 0)) return false;
    moved += static_cast<double>(insetX[a]) * insetY[b] - static_cast<double>(insetX[b]) * insetY[a];
  }
  return moved * area > 0;
}

// A solid area with a wide pen reaches as far beyond its edges as the
// stroke of its outline with the pen, in every format: SVG, PostScript, EPS
// and PDF fill and stroke it in one path where they can; every other device
// fills it as with a thin pen and goes round it with the pen. An outline
// that the caller strokes over the area next (underOutline) is its edge:
// the area is filled alone, whatever the pen. So is a wide pen's area whose
// outline the caller stroked just before (outlined). A thin pen's such area
// along the window's rim keeps SVG's stroke of its polygon, which covers its
// edges once more where the outline's stroke left a share of what lies
// under it, but not along the rim, where the stroke would reach beyond it
// (insetFromRim, fillSolidOnDevice).
void fillPolygonAsChosen(real* x, real* y, int n, bool outlined) {
  const VelGlobal& g = VELGLB;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  if (underOutline()) {
    fillThin(x, y, n, SolidEdge::Bare);
    return;
  }
  if (!(solidPatternSelected() && scanLinesReachBeyondEdges())) {
    const bool bare = outlined && g.deviceCode == 801 && alongWindowRim(x, y, n, ox, oy);
    if (bare && deviceFillChosen(x, y, n) && insideClipCircle(x, y, n, ox, oy) && insetFromRim(x, y, n, ox, oy)) {
      deviceFill(insetX.data(), insetY.data(), n);
      return;
    }
    fillThin(x, y, n, bare ? SolidEdge::Bare : SolidEdge::Outlined);
    return;
  }
  if (outlined) {
    fillThin(x, y, n, SolidEdge::Bare);
    return;
  }
  if (fillSolidOnDevice(x, y, n, ox, oy, SolidEdge::Reaching)) return;
  fillThin(x, y, n, SolidEdge::Bare);
  strokeFillReach(x, y, n, ox, oy);
}

// The area filled as chosen; the dashes of the line style start again after
// it in every format, as after the hatch lines that the raster fills it
// with: an outline drawn next, such as a bar's border, begins its pattern
// at the same corner in each of them.
void fillPolygon(real* x, real* y, int n, bool outlined = false) {
  fillPolygonAsChosen(x, y, n, outlined);
  restartDashes();
}

// Whether the polyline pending is the outline of the polygon (plot units,
// the origin not added), solid and where its points lie: the caller drew it
// just before the fill, in the area's colour and with its pen, as AREALX
// draws it. A wide pen's stroke round the area would draw it again.
bool outlinePending(const real* x, const real* y, int n) {
  const VelGlobal& g = VELGLB;
  if (pointsArePlaced() || g.dashCount != 1 || g.parallelOffset != 0 || g.polylineContinuedOn == 1 ||
      g.polylineCount != n + 1)
    return false;
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  for (int i = 0; i <= n; ++i) {
    const int k = i == n ? 0 : i;
    if (g.polylineX[i] != x[k] + ox || g.polylineY[i] != y[k] + oy) return false;
  }
  return true;
}

// Outline and fill of a polygon routine, as the area settings say. An
// outline without a fill is stroked in the window of fills, as the outline
// of a filled area is: an area standing on an axis line leaves it visible.
void outlineAndFill(real* x, real* y, int n) {
  const VelGlobal& g = VELGLB;
  // Under the caller's outline a filled area has none of its own.
  if (g.areaOutlineOn == 1 && !(g.patternType != 0 && underOutline())) AREALX(x, y, n);
  if (g.patternType != 0)
    DAREAF(x, y, n);
  else if (g.areaOutlineOn == 1)
    strokeOutlineInFillWindow(x, y, n);
}

void fillArea(real* x, real* y, int n, bool outlined);

}  // namespace

void AREALX(const real* x, const real* y, int n) {
  if (n < 1) return;
  STRTQQ(x[0], y[0]);
  for (int i = 1; i < n; ++i) CONNQQ(x[i], y[i]);
  CONNQQ(x[0], y[0]);
}

void DAREAF(real* x, real* y, int n) { fillArea(x, y, n, outlinePending(x, y, n)); }

void fillAfterOutline(real* x, real* y, int n) {
  const VelGlobal& g = VELGLB;
  fillArea(x, y, n, g.dashCount == 1 && g.parallelOffset == 0);
}

namespace {

void fillArea(real* x, real* y, int n, bool outlined) {
  if (n < 1 || !allFinite(x, y, n)) return;
  FillWindow window(x, y, n);  // the outline drawn before is stroked in the window of fills
  if (enclosesNoArea(x, y, static_cast<size_t>(n))) return;
  if (solidPatternSelected() && pointsArePlaced()) {
    // Hatch lines are placed one by one and keep their distance on the
    // plane; a solid polygon is filled where its corners land (the image of
    // a straight edge is straight), cut to the part of a plane it can reach.
    const VelGlobal& g = VELGLB;
    const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
    const int m = placePolygon(x, y, n, ox, oy, placedX, placedY);
    if (m < 1) return;
    PlacementPause pause;
    fillPolygon(placedX.data(), placedY.data(), m);
    return;
  }
  fillPolygon(x, y, n, outlined);
}

}  // namespace

void AREAF(int* nx, int* ny, int n) {
  if (JQQLEV(1, 3, "AREAF") != 0) return;
  if (JQQVAL(n, 2, maxPolygonPoints()) != 0) return;
  PolygonPoints p(n);
  if (!p.ok()) {
    WARNIN(53);
    return;
  }
  for (int i = 0; i < n; ++i) {
    p.x[i] = static_cast<real>(nx[i]);
    p.y[i] = static_cast<real>(JQQYVL(ny[i]));
  }
  outlineAndFill(p.x, p.y, n);
}

void RLAREA(real* x, real* y, int n) {
  if (JQQLEV(2, 3, "RLAREA") != 0) return;
  if (JQQVAL(n, 2, maxPolygonPoints()) != 0) return;
  if (JQQLOG(x, y, n) != 0) return;
  CHKSCL(x, y, n);
  PolygonPoints p(n);
  if (!p.ok()) {
    WARNIN(53);
    return;
  }
  SCLPAX(0);
  if (family() != Family::kPlain) {
    // On a map cut open at its seam or shown round a centre, the area is cut
    // where the map is: at the seam, and at the edge of what it shows.
    if (!drawUserMapArea(x, y, n)) WARNIN(53);
  } else {
    // A corner that has no place on the page is left out (CHKSCL has
    // reported it): the area runs from the corner before it to the one after.
    int m = 0;
    for (int i = 0; i < n; ++i) m += userPointPlaced(x[i], y[i], p.x[m], p.y[m]) ? 1 : 0;
    if (m >= 2) outlineAndFill(p.x, p.y, m);
  }
  SCLPAX(1);
}

UnderlayFill::UnderlayFill()
    : pattern_(VELGLB), colour_(VELGLB.currentColour), outline_(VELGLB.areaOutlineOn) {
  VelGlobal& g = VELGLB;
  selectShadingPattern(kSolidPattern);
  g.areaOutlineOn = 0;
  changeColour(g.backgroundColour);
}

UnderlayFill::~UnderlayFill() {
  VelGlobal& g = VELGLB;
  changeColour(colour_);
  g.areaOutlineOn = outline_;
  static_cast<PatternFields&>(g) = pattern_;
}

bool solidPatternSelected() { return VELGLB.currentPattern == kSolidPattern; }

void NOARLN() {
  CHKINI("NOARLN");  // acts at every level after the level warning
  VELGLB.areaOutlineOn = 0;
}

}  // namespace vel
