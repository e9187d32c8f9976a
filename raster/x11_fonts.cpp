// X11 server fonts for text in windows: loaded by an XLFD name whose pixel
// size field is a matrix that scales and turns the font, set in the driver's
// GC and drawn one character at a time.
#include <X11/Xlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "control/process_state.h"
#include "control/types.h"
#include "raster/device_fonts.h"
#include "raster/window_state.h"
#include "raster/x11_loader.h"

namespace vel {

namespace {

struct X11FontState {
  XFontStruct* font = nullptr;  // the font set in the GC
  int angle = 0;                // the angle it was loaded with
  // Whether the server's metrics of turned fonts can be trusted, decided once
  // from the first font: 0 not yet, 1 yes, 2 no (the widths and ascents of
  // the upright font are kept for placing the characters of a turned one).
  int metricCheck = 0;
  int16_t width[256] = {};
  int16_t ascent[256] = {};
};
X11FontState x11;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  if (x11.font && windowDriver.display) XFreeFont(windowDriver.display, x11.font);
  x11 = X11FontState{};
});

constexpr double kPi = 3.1415927;
// The angle of 180 degrees is not taken exactly: some servers refuse a
// matrix whose off-diagonal terms are exactly 0 with a negative diagonal.
constexpr double kHalfTurn = 3.139847370722222;
constexpr size_t kMaxNamePart = 255;

int16_t clampWidth(long v) { return static_cast<int16_t>(std::clamp<long>(v, -32768, 32767)); }

// A name part holds exactly six '-'; the start begins and ends with one, the
// end begins with one.
bool validPart(const char* s, bool isStart) {
  if (!s) return false;
  const size_t n = strnlen(s, kMaxNamePart + 1);
  if (n == 0 || n > kMaxNamePart) return false;
  if (std::count(s, s + n, '-') != 6 || s[0] != '-') return false;
  return !isStart || s[n - 1] == '-';
}

void matrixTerms(int size, int angle, double& d, double& c) {
  if (angle == 0) {
    d = size * 1.25;
    c = 0.0;
    return;
  }
  const double a = (angle == 180 || angle == -180) ? kHalfTurn : angle * kPi / 180.0;
  d = size * std::cos(a) * 1.25;
  c = size * std::sin(a) * 1.25;
}

// "%f" of a value, never a negative zero.
void appendFixed(std::string& s, double v) {
  if (std::fabs(v) < 0.0000005) v = 0.0;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", v);
  s += buf;
}

// The metrics of a character of the font's first row, nullptr outside it.
const XCharStruct* charOf(const XFontStruct* f, int code) {
  if (f->min_byte1 != 0 || code < static_cast<int>(f->min_char_or_byte2) ||
      code > static_cast<int>(f->max_char_or_byte2))
    return nullptr;
  if (!f->per_char) return &f->min_bounds;
  return &f->per_char[code - static_cast<int>(f->min_char_or_byte2)];
}

// Decides from 'X' whether the server scales the advance the way the width
// says: a mismatch means turned fonts report metrics that cannot be used.
int metricCheckOf(const XFontStruct* f, double d) {
  const XCharStruct* cs = charOf(f, 88);
  if (!cs || !f->per_char) cs = &f->min_bounds;
  const double w = cs->width;
  const int q = truncInt(cs->attributes / 1000.0 * d);
  if (q == 0) return 1;
  const double lo = std::min(std::fabs(w), std::fabs(static_cast<double>(q)));
  const double hi = std::max(std::fabs(w), std::fabs(static_cast<double>(q)));
  if (lo == 0.0) return 2;
  return hi / lo > 1.5 ? 2 : 1;
}

}  // namespace

std::string x11FontMatrix(int size, int angle) {
  double d, c;
  matrixTerms(size, angle, d, c);
  std::string s = "[";
  appendFixed(s, d);
  s += ' ';
  appendFixed(s, c);
  s += ' ';
  appendFixed(s, -c);
  s += ' ';
  appendFixed(s, d);
  s += ']';
  std::replace(s.begin(), s.end(), '-', '~');
  return s;
}

void QQWFNT(const char* start, const char* end, int size, int angle, int16_t* widths, int coding, int& error) {
  error = 0;
  if (!validPart(start, true) || !validPart(end, false)) {
    error = 2;
    return;
  }
  WindowDriverState& dr = windowDriver;
  if (!dr.display || !dr.graphicsContext) {
    error = 1;
    return;
  }
  auto nameFor = [&](int a) { return std::string(start) + "-" + x11FontMatrix(size, a) + "-0" + end; };

  // The upright font gives the widths; a turned one is loaded after it. The
  // font in force changes only when every load succeeded.
  XFontStruct* upright = XLoadQueryFont(dr.display, nameFor(0).c_str());
  if (!upright) {
    error = 1;
    return;
  }
  double d, c;
  matrixTerms(size, 0, d, c);
  if (x11.metricCheck == 0) x11.metricCheck = metricCheckOf(upright, d);

  int16_t found[kDeviceFontWidths];
  int16_t width[256] = {}, ascent[256] = {};
  for (int code = 32; code <= 240; ++code) {
    const int f = fontCodeOf(coding, code);
    const XCharStruct* cs = charOf(upright, f);
    found[code - 32] = cs ? clampWidth(10L * cs->width) : 0;
    if (cs && f >= 0 && f < 256) {
      width[f] = cs->width;
      ascent[f] = cs->ascent;
    }
  }

  XFontStruct* chosen = upright;
  if (angle != 0) {
    chosen = XLoadQueryFont(dr.display, nameFor(angle).c_str());
    XFreeFont(dr.display, upright);
    if (!chosen) {
      error = 1;
      return;
    }
  }
  XSetFont(dr.display, dr.graphicsContext, chosen->fid);
  if (x11.font) XFreeFont(dr.display, x11.font);
  x11.font = chosen;
  x11.angle = angle;
  dr.fontLoaded = 1;
  if (x11.metricCheck == 2) {
    std::memcpy(x11.width, width, sizeof width);
    std::memcpy(x11.ascent, ascent, sizeof ascent);
  }
  setDeviceFontCoding(coding);
  if (widths) std::memcpy(widths, found, sizeof found);
}

void QQWCHA(int code, int x, int y) {
  const WindowDriverState& dr = windowDriver;
  if (!dr.display || !dr.drawable) return;
  const int f = qqgiso(code);
  const char ch = static_cast<char>(f < 256 ? f : 32);
  // Servers of release 4030 place the characters of a font turned by 90
  // degrees by the upright metrics.
  if (x11.metricCheck == 2 && x11.angle == 90 && dr.vendorRelease == 4030 && f < 256) {
    x -= x11.ascent[f];
    y -= x11.width[f];
  }
  XDrawString(dr.display, dr.drawable, dr.graphicsContext, toXCoordinate(x), toXCoordinate(y), &ch, 1);
}

void releaseWindowFont() {
  if (x11.font && windowDriver.display) XFreeFont(windowDriver.display, x11.font);
  x11.font = nullptr;
  windowDriver.fontLoaded = 0;
}

}  // namespace vel
