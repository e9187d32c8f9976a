#include "draw/triangle.h"

#include <cmath>
#include <new>
#include <vector>

#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/solid_fill.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"

namespace vel {

namespace {

// Inside the clip rectangle and, while it is in force, the clip circle.
bool insideClipRectangle(const real* x, const real* y) {
  const VelGlobal& g = VELGLB;
  if (const PlaneWindow* w = currentPlaneWindow()) {
    for (int i = 0; i < 3; ++i)
      if (!insidePlaneWindow(*w, x[i], y[i])) return false;
    return true;
  }
  for (int i = 0; i < 3; ++i) {
    if (!(x[i] >= static_cast<real>(g.clipXMin) && x[i] <= static_cast<real>(g.clipXMax) &&
          y[i] >= static_cast<real>(g.clipYMin) && y[i] <= static_cast<real>(g.clipYMax)))
      return false;
  }
  return insideClipCircle(x, y, 3, 0, 0);
}

// Window and raster pixels of the corners.
void pixelCorners(const real* x, const real* y, int* px, int* py) {
  const VelGlobal& g = VELGLB;
  const real d = g.deviceScale;
  const real w = static_cast<real>(g.pageExtentX);
  for (int i = 0; i < 3; ++i) {
    if (g.pageRotationMode == 1) {
      px[i] = roundHalfUp(y[i] * d);
      py[i] = roundHalfUp((w - x[i]) * d);
    } else {
      px[i] = roundHalfUp(x[i] * d);
      py[i] = roundHalfUp(y[i] * d);
    }
  }
}

// PostScript and PDF corners in device units, the landscape page turned.
void paperCorners(const real* x, const real* y, real* px, real* py) {
  const VelGlobal& g = VELGLB;
  const real d = g.deviceScale;
  const real h = static_cast<real>(g.pageExtentY);
  const bool turned = pageTurnedOnPaper();
  for (int i = 0; i < 3; ++i) {
    px[i] = turned ? y[i] * d : x[i] * d;
    py[i] = turned ? x[i] * d : (h - y[i]) * d;
  }
}

}  // namespace

namespace {

// The corners of a placed triangle, and those of the polygon that outlines
// and fills it; kept between triangles.
std::vector<real> placedX, placedY, cornersX, cornersY;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  for (std::vector<real>* v : {&placedX, &placedY, &cornersX, &cornersY}) std::vector<real>().swap(*v);
});

// A triangle (n 3), or what is left of one cut to the part of a plane it
// can reach.
void fillTriangle(const real* x, const real* y, int n, int colour) {
  VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (n == 3 && insideClipRectangle(x, y)) {
    if (code <= 100 || (code >= 601 && code <= 700)) {
      int px[3], py[3];
      pixelCorners(x, y, px, py);
      QQSTRK();
      // The device fills in the triangle's colour; later lines keep the current one.
      if (code <= 100) {
        QQWFTR(px, py, colour);
        QQWCLR(g.currentColour);
      } else {
        QQVFTR(px, py, colour);
        QQVCLR(g.currentColour);
      }
      return;
    }
    if (code >= 501 && code <= 600) {
      real px[3], py[3];
      paperCorners(x, y, px, py);
      if (code == 511) {
        // A fill colour of its own; the current colour stays.
        const DeviceColour c = deviceColourOf(colour);
        QQSTRK();
        QQPDF3(c.r, c.g, c.b, 1);
        QQPDF2(px[0], py[0], kPenMove);
        QQPDF2(px[1], py[1], kPenDraw);
        QQPDF2(px[2], py[2], kPenDraw);
        QQPDF2(px[2], py[2], kPenFill);
      } else {
        changeColour(colour);  // the pending polyline, then the colour record
        psTriangleRecord(roundHalfUp(px[0]), roundHalfUp(py[0]), roundHalfUp(px[1]), roundHalfUp(py[1]),
                         roundHalfUp(px[2]), roundHalfUp(py[2]));
      }
      return;
    }
  }
  // Outline and pattern fill, clipped. They add the origin themselves, which
  // the corners already hold.
  changeColour(colour);
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  try {
    cornersX.resize(static_cast<size_t>(n));
    cornersY.resize(static_cast<size_t>(n));
  } catch (const std::bad_alloc&) {
    return;
  }
  for (size_t i = 0; i < cornersX.size(); ++i) {
    cornersX[i] = x[i] - ox;
    cornersY[i] = y[i] - oy;
  }
  AREALX(cornersX.data(), cornersY.data(), n);
  DAREAF(cornersX.data(), cornersY.data(), n);
}

}  // namespace

void QQFTRI(const real* x, const real* y, int colour) {
  if (colour < 0) return;
  if (pointsArePlaced()) {
    // The devices fill the triangle where its corners land.
    const int n = placePolygon(x, y, 3, 0, 0, placedX, placedY);
    if (n < 1) return;
    PlacementPause pause;
    fillTriangle(placedX.data(), placedY.data(), n, colour);
    return;
  }
  fillTriangle(x, y, 3, colour);
}

void TRIFLL(real* x, real* y) {
  if (JQQLEV(1, 3, "TRIFLL") != 0) return;
  VelGlobal& g = VELGLB;
  // Solid for the call; the pattern selected before is there again afterwards.
  const PatternFields saved = g;
  const bool changed = g.currentPattern != kSolidPattern;
  if (changed) selectShadingPattern(kSolidPattern);
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  const real xs[3] = {x[0] + ox, x[1] + ox, x[2] + ox};
  const real ys[3] = {realYValue(y[0]) + oy, realYValue(y[1]) + oy, realYValue(y[2]) + oy};
  QQFTRI(xs, ys, g.currentColour);
  if (changed) static_cast<PatternFields&>(g) = saved;
}

}  // namespace vel
