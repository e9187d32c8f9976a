/*
 * Builds the window that fills stop at. FillWindow saves and turns off line clipping, builds a
 * FillPenArea from the polygon's box, and strokes the pending polyline; its destructor strokes
 * again and restores the clipping. Only the outermost FillPenArea hands an area to the writer, and
 * only on formats that stroke widths, when the window cuts something and the box is not well
 * inside it. The file-level depth and sent record this nesting.
 */
#include "draw/fill_window.h"

#include <algorithm>
#include <cmath>

#include "control/process_state.h"
#include "control/velglb.h"
#include "draw/line_style.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "output/pen_area.h"

namespace vel {

namespace {

int depth = 0;       // FillPenAreas alive
bool sent = false;   // the outermost handed its area to the writer

// A reset clears the nesting, so no count is left over from a fill that was cut short.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  depth = 0;
  sent = false;
});

// The clipping window as the writer's area, in plot units of the page;
// false where none is needed or it is not a number.
bool windowArea(PenArea& a) {
  const VelGlobal& g = VELGLB;
  if (const PlaneWindow* w = currentPlaneWindow()) {
    // A plane window whose turn is 0 or with fewer than three corners gives no area.
    if (w->turn == 0 || w->n < 3) return false;
    a.circle = false;
    // Corners beyond kPenAreaCorners are dropped.
    a.corners = std::min(w->n, kPenAreaCorners);
    for (int i = 0; i < a.corners; ++i) {
      if (!std::isfinite(w->x[i]) || !std::isfinite(w->y[i])) return false;
      a.px[i] = w->x[i];
      a.py[i] = w->y[i];
    }
    return true;
  }
  if (g.circleClipOn == 1) {
    const real r = std::fabs(g.clipRadius);
    if (!std::isfinite(g.clipCentreX) || !std::isfinite(g.clipCentreY) || !std::isfinite(r)) return false;
    a.circle = true;
    a.x0 = g.clipCentreX;
    a.y0 = g.clipCentreY;
    // For a circle, x1 carries the radius.
    a.x1 = r;
    return true;
  }
  // A window that holds the page cuts nothing.
  if (g.clipXMin <= 0 && g.clipYMin <= 0 && g.clipXMax >= g.pageExtentX && g.clipYMax >= g.pageExtentY) return false;
  double x0, y0, x1, y1;
  fillRectangle(x0, y0, x1, y1);
  a.circle = false;
  a.x0 = static_cast<real>(x0);
  a.y0 = static_cast<real>(y0);
  a.x1 = static_cast<real>(x1);
  a.y1 = static_cast<real>(y1);
  return true;
}

// Whether the box lies inside the window by more than the pen's reach.
bool wellInside(const FillBox& b, const PenArea& a) {
  const double reach = static_cast<double>(penHalfWidth()) + 2;
  // An empty or inverted box, or a polygon window, never counts as well inside.
  if (!(b.x0 <= b.x1 && b.y0 <= b.y1) || !std::isfinite(reach) || a.corners > 0) return false;
  if (a.circle) {
    const double dx = std::max(std::fabs(b.x0 - a.x0), std::fabs(b.x1 - a.x0));
    const double dy = std::max(std::fabs(b.y0 - a.y0), std::fabs(b.y1 - a.y0));
    // Box 10..20 about centre 0 with reach 3 needs a radius above hypot(20, 20) + 3, about 31.3.
    return std::hypot(dx, dy) + reach < a.x1;
  }
  return b.x0 - reach > a.x0 && b.x1 + reach < a.x1 && b.y0 - reach > a.y0 && b.y1 + reach < a.y1;
}

}  // namespace

void fillRectangle(double& x0, double& y0, double& x1, double& y1) {
  const VelGlobal& g = VELGLB;
  x0 = g.clipXMin, y0 = g.clipYMin, x1 = g.clipXMax, y1 = g.clipYMax;
  const double in = g.fillInset;
  // Only sides that coincide with the axis system's clip sides move inwards.
  if (in == 0 || !std::isfinite(in) || !strokesWidths(g.deviceCode)) return;
  if (g.clipXMin == g.axisClipXMin) x0 += in;
  if (g.clipYMin == g.axisClipYMin) y0 += in;
  if (g.clipXMax == g.axisClipXMax) x1 -= in;
  if (g.clipYMax == g.axisClipYMax) y1 -= in;
}

const FillBox* polygonBox(const real* x, const real* y, int n, real ox, real oy, FillBox& box) {
  const VelGlobal& g = VELGLB;
  // Null when the transformation or placement moves the points off their box.
  if (n < 1 || g.userTransformOn == 1 || pointsArePlaced()) return nullptr;
  box = boxOf(x, y, static_cast<size_t>(n), ox, oy);
  return &box;
}

bool fillStrokesCutAtWindow() { return depth > 0 && sent; }

FillPenArea::FillPenArea(const FillBox* box) {
  // Depth rises even on an early return, so the destructor's decrement always balances it.
  if (depth++ > 0) return;
  if (!strokesWidths(VELGLB.deviceCode)) return;
  PenArea a{};
  if (!windowArea(a)) return;
  if (box != nullptr && wellInside(*box, a)) return;
  penArea(&a);
  sent = true;
}

FillPenArea::~FillPenArea() {
  if (depth > 0) --depth;
  // Inner instances, and an outermost that sent nothing, only lower the depth.
  if (depth > 0 || !sent) return;
  QQSTRK();  // the last strokes of the fill are cut as the others
  penArea(nullptr);
  sent = false;
}

// box_ is declared before area_, so it is initialised before polygonBox fills it and area_ reads
// it.
FillWindow::FillWindow(const real* x, const real* y, int n)
    : lineClip_(VELGLB.lineClipOn),
      area_(polygonBox(x, y, n, static_cast<real>(VELGLB.originX), static_cast<real>(VELGLB.originY), box_)) {
  VELGLB.lineClipOn = 0;
  // The pending outline is stroked with line clipping off, inside the fill window.
  QQSTRK();
}

FillWindow::~FillWindow() {
  // The fill's last strokes go out before line clipping is restored.
  QQSTRK();
  VELGLB.lineClipOn = lineClip_;
}

void strokeOutlineInFillWindow(const real* x, const real* y, int n) {
  if (n < 1) return;
  // The window's construction and destruction do all the stroking.
  const FillWindow window(x, y, n);
}

}  // namespace vel
