// Plot positions at the int limits under AddressSanitizer and UBSan, built in
// both precisions. The routines that offset a position taken from a value the
// caller may set anywhere (symbols, wind barbs, arrows, logos and lines of
// strings beside a page origin, error bars and labelled bars of values far
// off the axes, legend boxes of a huge line spacing or frame, map-axis
// labels far off a tiny range), the device characters of a turned page at
// any text angle, the polar angle labels and the cutting of triangles into
// contour pieces are compiled here with the sanitizers; the rest of the
// library comes from the core. Any overflow or stray write stops the
// program.
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_services.h"
#include "axes/axis_settings.h"
#include "axes/graf.h"
#include "axes/legend.h"
#include "axes/polar.h"
#include "contour/triangle_contours.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/arrows.h"
#include "draw/logo.h"
#include "draw/shield_regions.h"
#include "maps/map_axes.h"
#include "draw/pattern.h"
#include "plots/bars.h"
#include "plots/curve_extras.h"
#include "plots/value_labels.h"
#include "text/alphabets.h"
#include "text/device_text.h"
#include "text/messages.h"
#include "text/symbols.h"
#include "text/text_settings.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

using vel::real;
int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

void axisSystem() { vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2); }

// One triangle (0,0), (1,0), (0,1) with the values z, cut at the level.
int triangleLines(real z0, real z1, real z2, real level, real* xp, real* yp) {
  real x[3] = {0, 1, 0}, y[3] = {0, 0, 1}, z[3] = {z0, z1, z2};
  int i1[1] = {1}, i2[1] = {2}, i3[1] = {3};
  int iray[4] = {}, nlines = -1;
  vel::TRIPTS(x, y, z, 3, i1, i2, i3, 1, level, xp, yp, 8, iray, 4, nlines);
  vel::CONTRI(x, y, z, 3, i1, i2, i3, 1, level);
  return nlines;
}

void triangles() {
  const real nan = std::numeric_limits<real>::quiet_NaN(), inf = std::numeric_limits<real>::infinity();
  real xp[8], yp[8];
  // A value that is no number next to one at the level (the marker of the
  // old cut overran its arrays), and the other orders and non-finite values:
  // such a triangle has no line.
  const real odd[] = {nan, inf, -inf};
  for (real bad : odd) {
    check(triangleLines(bad, 1, 1, 1, xp, yp) == 0, "bad value first, level at the next two");
    check(triangleLines(1, bad, 1, 1, xp, yp) == 0, "bad value in the middle");
    check(triangleLines(1, 1, bad, 1, xp, yp) == 0, "bad value last");
    check(triangleLines(bad, 0, 2, 1, xp, yp) == 0, "bad value beside a crossing");
  }
  check(triangleLines(0, 2, 1, nan, xp, yp) == 0, "level that is no number");
  check(triangleLines(1, 1, 1, 1, xp, yp) == 0, "flat triangle at the level");
  // A crossing between the largest values of either sign stays between them.
  const real big = std::numeric_limits<real>::max();
  check(triangleLines(-big, big, 0, 0, xp, yp) == 1 && std::isfinite(xp[0]) && std::isfinite(xp[1]) &&
            xp[0] >= 0 && xp[0] <= 1 && xp[1] >= 0 && xp[1] <= 1,
        "crossing of the largest values");
}

void errorBars() {
  const real big = static_cast<real>(1e30);
  real x[4] = {big, -big, 5, 5}, y[4] = {1, 1, big, -big}, e1[4] = {1, big, 1, big}, e2[4] = {big, 1, big, 1};
  for (const char* type : {"VERT", "HORI"}) {
    vel::BARTYP(type);
    vel::ERRBAR(x, y, e1, e2, 4);
  }
  vel::BARTYP("VERT");
}

// Bars between values of either sign far off the axes, labelled, and bars of
// a huge width: label boxes and shields measure bars from one int limit to
// the other; 3-D bars of such sets are put in order and drawn again.
void labelledBars() {
  const real big = static_cast<real>(1e30);
  real x[3] = {2, 5, big}, y1[3] = {-big, 0, 1}, y2[3] = {big, big, -big};
  vel::LABELS("SECOND", "BARS");
  for (const char* type : {"VERT", "HORI"}) {
    vel::BARTYP(type);
    vel::BARS(x, y1, y2, 3);
  }
  // Bars as wide as an int goes, shielded where they stand.
  vel::SHIELD("BARS", "ON");
  vel::BARWTH(big);
  vel::BARS(x, y1, y2, 3);
  vel::SHIELD("BARS", "OFF");
  vel::SHIELD("BARS", "DELETE");
  vel::BARWTH(static_cast<real>(0.75));
  // 3-D bars of either sign and any depth, in sets that reach over each
  // other and in groups: their order keys and boxes come from int limits.
  // Solid, but for one hatched set whose faces cover the page many times
  // over (its hatch lines are cut to the page); without labels, which would
  // have bars that cover the page filled in lines around them.
  // (With the origin at an int limit the page lies beyond the clip
  // rectangle's reach and every face is filled in lines: those are left out.)
  vel::LABELS("NONE", "BARS");
  const bool nearOrigin = std::llabs(vel::VELGLB.originX) <= 1000;
  for (const char* type : {"3DVERT", "3DHORI"}) {
    if (!nearOrigin) break;
    vel::BARTYP(type);
    vel::BARGRP(3, -big);
    for (real depth : {static_cast<real>(-1), big, static_cast<real>(200)}) {
      vel::BAROPT(depth, static_cast<real>(135));
      vel::SHDPAT(depth == big && type[2] == 'V' ? 1 : 16);
      vel::BARS(x, y1, y2, 3);
      vel::SHDPAT(16);
      vel::BARS(x, y2, y1, 3);
    }
    vel::BARGRP(1, 0);
  }
  vel::BARTYP("VERT");
  vel::LABELS("NONE", "BARS");
  char box[8] = "12 %";
  vel::BOXDRW(vel::FStr(box, 8), 1, 1, 5, 50, INT_MAX, INT_MAX, INT_MAX, 2);
}

void legends() {
  char buffer[60];
  // A line spacing of 1e30 and a frame: the box is as wide as an int goes,
  // never negative.
  vel::LINESP(static_cast<real>(1e30));
  vel::FRAME(2);
  vel::LEGINI(vel::FBuf(buffer, 60), 3, 20);
  check(vel::NXLEGN(vel::FStr(buffer, 60)) == INT_MAX, "legend width at the int limit");
  check(vel::NYLEGN(vel::FStr(buffer, 60)) == INT_MAX, "legend height at the int limit");
  for (real spacing : {static_cast<real>(1e30), static_cast<real>(-1e30), static_cast<real>(1.5)}) {
    for (int frame : {INT_MIN, -3, 3, INT_MAX / 2 + 7}) {
      vel::LINESP(spacing);
      vel::FRAME(frame);
      vel::LEGINI(vel::FBuf(buffer, 60), 3, 20);
      vel::LEGLIN(vel::FBuf(buffer, 60), "A", 1);
      vel::LEGLIN(vel::FBuf(buffer, 60), "B", 3);
      const int width = vel::NXLEGN(vel::FStr(buffer, 60));
      check(spacing < 0 || width > 0, "legend width of a positive spacing");
      for (int corner = 1; corner <= 8; corner += 3) vel::LEGEND(vel::FStr(buffer, 60), corner);
      vel::LEGPOS(INT_MAX, INT_MIN);
      vel::LEGEND(vel::FStr(buffer, 60), 1);
    }
  }
  vel::LINESP(static_cast<real>(1.5));
  vel::FRAME(1);
}

// Figures at the int limits; the page origin set before moves them further.
void figures() {
  for (int p : {INT_MAX, INT_MIN, INT_MAX - 5}) {
    vel::SYMBOL(3, p, p);
    vel::SYMBOL(21, p, p / -2);
    vel::WINDBR(0, p, p, 100, 0);   // calm: two circles
    vel::WINDBR(65, p, p, 100, 30);  // pennant, barb, half barb
    vel::VECTOR(p, p, 0, 0, 1301);
    vel::VECTOR(0, 0, p, p, 1303);
    vel::KZLPOS(p, p);
    vel::ZOBRPL(0);
    // An underline and a symbol inside a string.
    vel::SMXALF("INST", "<", ">", 2);
    vel::MESSAG("ab<P1>cd<L1><S3>", p, p);
  }
}

// Map-axis labels of a range of 1e-30 with the first label outside it stand
// at the int limit and are centred there; map axes at either int limit get
// centred ticks.
void mapAxisLabels() {
  const real tiny = static_cast<real>(1e-30);
  for (const char* direction : {"HORI", "VERT"}) {
    vel::LABTYP(direction, "XY");
    for (const char* position : {"TICKS", "CENTER", "SHIFT"}) {
      vel::LABPOS(position, "XY");
      vel::TICPOS(position[0] == 'C' ? "CENTER" : "LABELS", "XY");
      for (real first : {real(1), real(-1)}) {
        for (real step : {real(1), real(-1)}) {
          for (int side : {0, 1}) {
            vel::XAXMAP(0, tiny, first, step, "", side, 500);
            vel::YAXMAP(0, tiny, first, step, "", side, 500);
          }
        }
      }
    }
  }
  vel::TICPOS("CENTER", "XY");
  vel::TICLEN(1000, 500);
  for (int at : {INT_MAX, INT_MIN}) {
    vel::XAXMAP(0, 10, 0, 2, "", 0, at);
    vel::YAXMAP(0, 10, 0, 2, "", 0, at);
  }
  vel::TICLEN(24, 16);
  vel::TICPOS("LABELS", "XY");
  vel::LABPOS("TICKS", "XY");
  vel::LABTYP("HORI", "XY");
}

// The angle written with each character of a device font in a PostScript
// file (the number before "c" in its records).
std::vector<long long> characterAngles(const char* file) {
  std::vector<long long> angles;
  std::ifstream in(file);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  auto integer = [](const std::string& w) {
    return !w.empty() && w.find_first_not_of("-0123456789") == std::string::npos;
  };
  for (size_t k = 4; k < words.size(); ++k) {
    if (words[k] == "c" && integer(words[k - 4]) && integer(words[k - 3]) && integer(words[k - 2]) &&
        integer(words[k - 1]))
      angles.push_back(std::stoll(words[k - 1]));
  }
  return angles;
}

// A device font on a turned page at any text angle, on PostScript, EPS and
// PDF, and the angle labels of a polar axis system from 1e30 downwards: the
// page turns the angle a quarter more, after taking it within one turn.
void turnedPageText() {
  for (const char* device : {"PS", "EPS", "PDF"}) {
    vel::METAFL(device);
    vel::SETFIL("turned.out");
    vel::FILMOD("DELETE");
    vel::VELINI();
    vel::HWFONT();
    for (const char* labels : {"HORI", "VERT"}) {
      vel::LABTYP(labels, "Y");
      real xe = 10, xor_ = 0, xstep = 2, yor = static_cast<real>(1e30), ystep = static_cast<real>(-1e30);
      vel::POLAR(xe, xor_, xstep, yor, ystep);
      vel::ENDGRF();
    }
    vel::LABTYP("HORI", "Y");
    for (int angle : {INT_MAX, INT_MIN, INT_MAX - 90, -90, 0}) {
      vel::ANGLE(angle);
      vel::MESSAG("A", 500, 500);
    }
    vel::VELFIN();
    if (device[1] != 'D') {
      // The page turns each angle a quarter more: 2147483647 is 127 beyond a
      // whole number of turns, -2147483648 128 short of one.
      const std::vector<long long> angles = characterAngles("turned.out");
      const long long expected[] = {217, -38, 127, 0, 90};
      check(angles.size() > 5, "characters of the turned page");
      for (size_t k = 0; k < 5 && k < angles.size(); ++k)
        check(angles[angles.size() - 5 + k] == expected[k], "angle on the turned page");
      for (long long a : angles) check(a >= -270 && a < 450, "angle of a polar label on the turned page");
    }
  }
}

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-positions-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
  triangles();  // TRIPTS needs no plot; CONTRI refuses at level 0
  for (int origin : {0, 1000, INT_MAX, INT_MIN}) {
    for (const char* pageOrigin : {"TOP", "BOTTOM"}) {
      vel::METAFL("PS");
      vel::VELINI();
      vel::PAGORG(pageOrigin);
      vel::ORIGIN(origin, origin / -3);
      figures();
      axisSystem();
      triangles();
      mapAxisLabels();
      errorBars();
      labelledBars();
      // Far above the axis, with the page origin at the bottom, the plot
      // position is taken from the page height in 64 bits.
      const int far = vel::NYPOSN(static_cast<real>(1e30));
      check(vel::VELGLB.pageOriginMode == 1 ? far == INT_MAX : far == INT_MIN, "NYPOSN far above");
      figures();
      legends();
      vel::ENDGRF();
      vel::VELFIN();
    }
  }
  turnedPageText();
  std::filesystem::remove_all(dir);
  std::printf("%s\n", failures == 0 ? "plot positions: all clean" : "plot positions: FAILED");
  return failures == 0 ? 0 : 1;
}
