// The window that fills stop at, on the formats that draw line widths
// themselves.
//
// A fill is drawn in scan lines or as an area cut to the clipping window
// (the rectangle with its edges, the clip circle, or where either lies on a
// 3-D plane). On windows and raster files its pixels stop there: the lines
// of the axis system and the frame just outside stay as they were drawn.
// PostScript, EPS, PDF and SVG stroke with the pen's width round the centre
// line that the clipping keeps, so that a stroke along the window (an edge
// of the area, a scan line, a hatch line) reached half a pen beyond it, over
// those lines. While a fill is drawn, these formats cut whatever it strokes
// and fills to the window itself.
#pragma once

#include <cmath>
#include <cstddef>

#include "control/types.h"

namespace vel {

// The box x0, y0, x1, y1 of a fill's corners in plot units of the page.
struct FillBox {
  double x0, y0, x1, y1;
};

// The box of the n > 0 points, the offset (ox, oy) added.
template <class T>
FillBox boxOf(const T* x, const T* y, size_t n, double ox, double oy) {
  FillBox b{static_cast<double>(x[0]), static_cast<double>(y[0]), static_cast<double>(x[0]),
            static_cast<double>(y[0])};
  for (size_t i = 1; i < n; ++i) {
    b.x0 = std::fmin(b.x0, static_cast<double>(x[i]));
    b.x1 = std::fmax(b.x1, static_cast<double>(x[i]));
    b.y0 = std::fmin(b.y0, static_cast<double>(y[i]));
    b.y1 = std::fmax(b.y1, static_cast<double>(y[i]));
  }
  return {b.x0 + ox, b.y0 + oy, b.x1 + ox, b.y1 + oy};
}

// The clipping rectangle that fills stop at, plot units of the page: on the
// formats that stroke widths themselves, its sides on the frame of the axis
// system moved by the fill inset in force, to the same place on the paper
// within the frame's lines of the thin pen on any page at any scale;
// elsewhere the clipping rectangle.
void fillRectangle(double& x0, double& y0, double& x1, double& y1);

// The box of the polygon of plot points with the offset (ox, oy) added, in
// `box`; null where its corners land elsewhere on the page (placed on a
// plane, or moved by the user transformation).
const FillBox* polygonBox(const real* x, const real* y, int n, real ox, real oy, FillBox& box);

// While it lives, the strokes of a PostScript, EPS, PDF or SVG file are cut
// to the clipping window, unless what the fill strokes stays inside it: its
// box (null when not known), grown by the pen, lies inside the window.
// Nested ones leave the outermost in force.
class FillPenArea {
 public:
  explicit FillPenArea(const FillBox* box);
  ~FillPenArea();
  FillPenArea(const FillPenArea&) = delete;
  FillPenArea& operator=(const FillPenArea&) = delete;
};

// Whether the writer cuts the strokes in force at the window (a FillPenArea
// handed its area to the writer).
bool fillStrokesCutAtWindow();

// While it lives, a fill is drawn as the raster draws it: lines stop at the
// window of fills, not at the frame that the lines of an axis system reach,
// and the formats that stroke widths themselves cut the strokes there. The
// polyline pending when it begins (the outline that the caller of the fill
// drew just before) is stroked in that window: an area's edge lying on the
// axis line would otherwise be drawn over it in the area's colour.
class FillWindow {
 public:
  // The fill's polygon in plot units, without the origin shift.
  FillWindow(const real* x, const real* y, int n);
  ~FillWindow();
  FillWindow(const FillWindow&) = delete;
  FillWindow& operator=(const FillWindow&) = delete;

 private:
  int lineClip_;
  FillBox box_{};
  FillPenArea area_;
};

// Strokes the outline that the caller drew just before in the window of
// fills, as a FillWindow for the polygon would, where the fill leaves
// nothing to draw: the outline of a bar of height 0 lies on the axis line
// the bar stands on, which the window of fills leaves alone.
void strokeOutlineInFillWindow(const real* x, const real* y, int n);

}  // namespace vel
