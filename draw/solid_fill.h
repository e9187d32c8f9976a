// Solid fills of one colour that the library otherwise draws as scan lines
// (sectors, arrow heads, filled symbols, the emblem, filled outline
// characters, and solid areas that reach beyond the clipping window).
//
// Scan lines a fraction of a pixel apart look solid where every line is a row
// of whole pixels, as on the raster and the window. A renderer that smooths
// edges blends each line's edges with the paper between the lines and shows
// the fill pale, or in stripes. Where the device fills polygons itself (SVG,
// PostScript, EPS, PDF) and nothing but the clipping window stands between
// the polygon and the page, the polygon is cut to the window here and handed
// to the device instead: on a 3-D plane to the window where the clipping
// rectangle or circle lies on the plane.
#pragma once

#include <optional>

#include "control/types.h"
#include "draw/line_style.h"

namespace vel {

// How the device's area is edged. The scan lines of a thin pen reach half
// its width beyond the polygon, as its outline in that width does; a polygon
// whose caller draws the outline itself, and which may join its parts by
// bridges there and back that an outline would show, is filled alone. With
// a wide pen (scanLinesReachBeyondEdges) an area reaches as far beyond its
// edges as the stroke of its outline with the pen: `Reaching` asks for the
// area and that stroke (strokeFillReach) together.
enum class SolidEdge { Outlined, Bare, Reaching };

// Hands the closed polygon of n points to the device as one solid area in the
// current colour, by the even-odd rule, after the page offset (ox, oy) is
// added and the point is placed as QQMOVE places it (user transformation),
// and after the area is cut to the clipping window. SVG outlines it with
// the pen as `edge` says; PostScript and PDF fill it alone, as the polygons
// they fill inside the window. With `Reaching` the area gets the stroke of
// its whole outline with the pen, cut at the window: in the same path where
// the window leaves the area whole and the outline has no bridge, else
// after it. False when the device or the state of the
// line pipeline (corners still to be placed on a 3-D plane, shields, the
// clip circle of a round map, the collection of a merged contour band in
// PostScript and PDF) asks for scan lines; nothing is drawn then. The
// hidden-line filter asks for none: solid scan lines pass it by
// (SolidSpans).
bool fillSolidOnDevice(const real* x, const real* y, int n, real ox, real oy, SolidEdge edge);

// The same for an area of several rings (ring k from corner start[k] to
// start[k + 1]), filled together by the even-odd rule in one path, `Bare`:
// a face with holes where nearer things hide it.
bool fillRingsOnDevice(const real* x, const real* y, const int* start, int rings, real ox, real oy);

// Whether every corner of the polygon, the page offset (ox, oy) added, lies
// within the clip circle, or no clip circle is in force.
bool insideClipCircle(const real* x, const real* y, int n, real ox, real oy);

// Whether an edge of the polygon, the page offset (ox, oy) added, runs
// along the rim of the clipping window (a side of the rectangle, or of its
// image on a 3-D plane): a figure cut to the window by its caller.
bool alongWindowRim(const real* x, const real* y, int n, real ox, real oy);

// A polygon that the device fills itself, given in plot units with the page
// offset (ox, oy) still to be added, cut to the clip circle while one is in
// force (the device knows only the clipping rectangle), on a 3-D plane to
// the window where the circle lies on the plane: the cut area as
// `rings` closed rings in the same units, ring k from corner start[k] to
// start[k + 1] of (cx, cy), to be filled by the even-odd rule (kept until the
// next fill; no ring when nothing of it is inside). False when the memory for
// the cut is not there.
bool cutToClipCircle(const real* x, const real* y, int n, real ox, real oy, const real*& cx, const real*& cy,
                     const int*& start, int& rings);

// A polygon of plot points as XLINE takes them, filled solid in the current
// colour: by the device where it can, else by scan lines `spacing` apart
// drawn plainly (closer on a fine raster, as solidSpacing says); an
// `Outlined` one with a wide pen also gets the stroke of its outline.
void fillSolid(int n, const real* x, const real* y, real spacing, SolidEdge edge);

// The reach of a wide pen round a solid area: the outline of the polygon
// (plot units, the page offset (ox, oy) to be added, placed already) stroked
// solid with the pen, so that the area reaches half the pen beyond its edges
// on every side, with the pen's joins at its corners, in every format alike.
// An edge that the outline runs along an even number of times (the bridge
// to a hole, there and back) bounds nothing and is left out. The strokes go
// through the window in force: the caller's window of fills.
void strokeFillReach(const real* x, const real* y, int n, real ox, real oy);

// While it lives, the solid areas drawn are the insides of outlines that
// their caller strokes over them next, with the same pen, in a colour of
// its own (the border of a bar or a pie slice, the edges of a 3-D face):
// each is filled as far as its edges, the middle of that stroke, without
// the reach of a wide pen, an outline in its own colour or the thin pen's
// stroke round it. Paint of the area that ended where the outline's stroke
// ends was covered exactly, and a renderer that smooths edges left a share
// of it in the edge pixels of that stroke: a rim of the area's colour round
// a light outline. Only a solid pen (the style in force when it is made)
// covers the edges so. Between the dashes of a broken one the edges show
// in PostScript, EPS, PDF and SVG as renderers smooth them (elsewhere the
// areas are filled alone, as under a solid pen): there solid areas are
// drawn as without the outline, but solid and with a pen half as wide as
// the border's and at most half the thin pen (their own outline, the reach
// of the pen beyond their edges, which covers the seam where two areas
// meet and ends inside a dash of any width), and the pen and style come
// back at its end. Paint that reached as far as a dash's stroke left a rim
// of the area's colour round a light one. A hatch (the pattern in force
// when it is made) is drawn as under a solid border: its lines with the
// pen in force and no outline of its own, which would run along the gaps
// between the dashes.
class UnderOutline {
 public:
  UnderOutline();
  ~UnderOutline();
  UnderOutline(const UnderOutline&) = delete;
  UnderOutline& operator=(const UnderOutline&) = delete;

  // The dashes restart where it ends, as a fill inside it restarted them.
  void restarted();

 private:
  UnderOutline* outer_ = nullptr;
  bool was_;
  bool broken_ = false;
  int dashCount_ = 1, dashIndex_ = 1, dashPenUp_ = 0;
  real dashRemaining_ = 0;
  real parallelOffset_ = 0;
  std::optional<ThinPen> thin_;
};

// Whether an UnderOutline is alive.
bool underOutline();

// How far, in plot units, a solid area under a dashed or dotted border
// drawn next reaches beyond its edges with the outline of its own colour
// that an UnderOutline gives it: half its pen, a quarter of the border's
// and at most a quarter of the thin pen's width.
real ownOutlineHalfWidth();

// The dashes of the line style start again (INITYP), as after a fill: at
// the end of an UnderOutline alive under a broken border too, which keeps
// the pattern where it was against the outlines of the areas' own.
void restartDashes();

// While it lives, the scan lines of a solid fill, `spacing` plot units
// apart, are drawn as the area they fill:
// - they pass the hidden-line filter of mesh surfaces neither as lines to
//   hide nor as horizons that hide the next line: the devices that fill the
//   area themselves draw it whole, and the lines raised the horizons row by
//   row until the area's own outline hid the rest of it;
// - they reach an SVG, PostScript, EPS or PDF file as bands that meet: lines as
//   wide as the pen show the paper between them when rendered. Other
//   devices, and a 3-D plane whose points are placed one by one, where the
//   lines are not parallel on the page, keep the lines; a figure placed on
//   the plane first is filled in parallel lines where it lands.
class SolidSpans {
 public:
  explicit SolidSpans(real spacing);
  ~SolidSpans();
  SolidSpans(const SolidSpans&) = delete;
  SolidSpans& operator=(const SolidSpans&) = delete;

 private:
  bool on_ = false;
  int device_ = 0;  // the device whose bands are open
  double outerHalf_ = 0, outerReach_ = 0;  // the bands of a SolidSpans this one stands in
  bool hiddenLines_ = false;
  int width_ = 0;   // the wide pen of lines drawn in software, while the thin pen draws
};

// Whether a SolidSpans writes the scan lines as bands, with half the width
// of a band and how far it reaches beyond a line's ends, in plot units of
// the page.
bool spanBandsInForce(double& half, double& reach);

// Whether a solid area reaches visibly beyond its edges: with a pen wider
// than half a millimetre it reaches as far as the stroke of its outline
// with the pen (strokeFillReach).
bool scanLinesReachBeyondEdges();

// The distance of the scan lines of a solid fill: the given one, but less
// than a pixel on windows and raster files, whose lines are rows of whole
// pixels: two plot units are more than a pixel on a large raster or a small
// page, and rows of paper showed between the lines. On the other devices
// as far apart on the output as on the default page where a plot unit is
// less than half as large there.
real solidSpacing(real spacing);

}  // namespace vel
