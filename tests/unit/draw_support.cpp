/*
 * Records every call that reaches the device dispatcher XJDRAW and puts the library into known
 * states for the drawing tests. The linker's --wrap sends each library call of XJDRAW to
 * wrappedXJDRAW, which appends (x, y, pen) to a file-local vector only while recording is on and
 * always passes the call on to the real dispatcher. DrawTest turns recording on and off around
 * each test. Tests then read the record with draws or takeDraws, split it at moves, and compare it
 * within a tolerance. atLevel and linearAxes write fields of the global VELGLB directly.
 */
#include "draw_support.h"

#include <cmath>
#include <cstdio>

#include "control/level.h"
#include "control/velglb.h"
#include "draw/draw_defaults.h"

// The tests see every call of the dispatcher without a test hook on its
// per-vertex path: the unit-test binary is linked with --wrap for XJDRAW, so
// every call from the library reaches wrappedXJDRAW, which records it and
// passes it on to the real dispatcher.
#if VEL_DOUBLE
#define VEL_XJDRAW_SYMBOL "_ZN3vel6XJDRAWEddi"
#else
#define VEL_XJDRAW_SYMBOL "_ZN3vel6XJDRAWEffi"
#endif
// The suffix chosen above must match the mangled name of XJDRAW for the build's real type, so that
// __real_ names the library's dispatcher and __wrap_ names the function at the end of this file.
void realXJDRAW(vel::real x, vel::real y, int pen) __asm__("__real_" VEL_XJDRAW_SYMBOL);
void wrappedXJDRAW(vel::real x, vel::real y, int pen) __asm__("__wrap_" VEL_XJDRAW_SYMBOL);

namespace dt {

namespace {
std::vector<Draw> recorded;
bool recording = false;
}  // namespace

std::vector<Draw>& draws() { return recorded; }

// Swapping with an empty vector hands back the record and leaves it empty, so the next call sees
// only later draws.
std::vector<Draw> takeDraws() {
  std::vector<Draw> d;
  d.swap(recorded);
  return d;
}

int moveCount(const std::vector<Draw>& d) {
  int n = 0;
  for (const auto& e : d) n += e.pen == 3 ? 1 : 0;
  return n;
}

// A draw that comes before any move still opens the first piece: pens 2, 3, 2, 3 give the pieces
// [2], [3, 2] and [3].
std::vector<std::vector<Draw>> pieces(const std::vector<Draw>& d) {
  std::vector<std::vector<Draw>> p;
  for (const auto& e : d) {
    if (e.pen == 3 || p.empty()) p.emplace_back();
    p.back().push_back(e);
  }
  return p;
}

void atLevel(int level) {
  using vel::VELGLB;
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.level = level;
  VELGLB.pageExtentX = 2969;
  VELGLB.pageExtentY = 2099;
  VELGLB.deviceCode = 201;
  VELGLB.deviceScale = 1;
  VELGLB.checkingOn = 1;
  vel::resetDrawDefaults();
  VELGLB.curveThickness = 1;
}

void linearAxes(double scaleX, double scaleY, double originX, double originY) {
  using vel::VELGLB;
  VELGLB.level = 2;
  VELGLB.axisScaleX = static_cast<vel::real>(scaleX);
  VELGLB.axisScaleY = static_cast<vel::real>(scaleY);
  VELGLB.mappingOriginX = static_cast<vel::real>(originX);
  VELGLB.mappingOriginY = static_cast<vel::real>(originY);
  VELGLB.axisClipXMin = 0;
  VELGLB.axisClipYMin = 0;
  // The clip box is the whole page as atLevel or the test last set it, so the page extents must be
  // set before this call.
  VELGLB.axisClipXMax = VELGLB.pageExtentX;
  VELGLB.axisClipYMax = VELGLB.pageExtentY;
  VELGLB.checkingOn = 0;
}

void DrawTest::SetUp() {
  recorded.clear();
  atLevel(1);
  // Switched on only after atLevel, so nothing drawn during the setup itself enters the record.
  recording = true;
}

void DrawTest::TearDown() { recording = false; }

std::string show(const std::vector<Draw>& d) {
  std::string s;
  char buf[64];
  for (const auto& e : d) {
    std::snprintf(buf, sizeof buf, "(%.2f %.2f %d) ", e.x, e.y, e.pen);
    s += buf;
  }
  return s;
}

// Pens must match exactly, and each coordinate only to within tol, and the two records must have
// the same length.
bool sameDraws(const std::vector<Draw>& a, const std::vector<Draw>& b, double tol) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i].pen != b[i].pen || std::fabs(a[i].x - b[i].x) > tol || std::fabs(a[i].y - b[i].y) > tol) return false;
  }
  return true;
}

}  // namespace dt

void wrappedXJDRAW(vel::real x, vel::real y, int pen) {
  // Recorded as double whatever vel::real is. The real call follows whether or not recording is
  // on.
  if (dt::recording) dt::recorded.push_back({static_cast<double>(x), static_cast<double>(y), pen});
  realXJDRAW(x, y, pen);
}
