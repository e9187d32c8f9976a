// Maps at their limits under AddressSanitizer and UndefinedBehaviorSanitizer:
// the map sources are compiled here with the sanitizers, the rest of the
// library comes from the core. Curves through NaN and 1e30 on every family,
// areas through such points and along the map's edges, grids with steps that
// lead nowhere, frames of any thickness, and coastline and country files cut
// short or with counts beyond their end, and country polygons with
// coordinates far beyond the globe, winding round it again and again, shaded
// on maps cut open away from the date line.
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "axes/axis_settings.h"
#include "axes/graf.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "maps/map_axes.h"
#include "maps/map_data.h"
#include "maps/map_lines.h"
#include "maps/projection_settings.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

using vel::real;

void bigEndian(std::ofstream& f, const std::vector<int32_t>& v) {
  for (int32_t w : v) {
    const auto u = static_cast<uint32_t>(w);
    const char b[4] = {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8),
                       static_cast<char>(u)};
    f.write(b, 4);
  }
}

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-maps-asan-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 2;
  setenv("VELUMO", dir, 1);
  std::system("mkdir -p map");
  {
    // A polygon cut in the middle, then one whose count is the largest int.
    std::ofstream f("map/gshhs_l.b", std::ios::binary);
    bigEndian(f, {1, 3, 1, 0, 0, 0, 0, 0, 0, 10000000, 10000000, 20000000});
    std::ofstream g("map/gshhs_i.b", std::ios::binary);
    bigEndian(g, {1, 2147483647, 1, 0, 0, 0, 0, 0, 0, 1, 2});
    std::ofstream c("map/map1.dat", std::ios::binary);
    const int32_t v[] = {3000, -5, 190000, 100000, 200000, 100000, 200000};  // no end marker, last pair whole
    c.write(reinterpret_cast<const char*>(v), sizeof(v) - 2);
    // Country 0: a ring stepping 170 degrees east 200 times; country 1:
    // longitudes and latitudes at the largest stored value and on the seam;
    // country 2: every point at the South Pole.
    std::vector<int32_t> w = {0, -3000};
    for (int i = 0; i < 200; ++i) w.insert(w.end(), {(i * 170000) % 360000, 100000 + (i % 3) * 1000});
    w.insert(w.end(), {1000, -3000, 0, 0, 2147483647, 0, 2147483647, 2147483647, 360000, 2147483647, 360000, 0});
    w.insert(w.end(), {2000, -3000, 0, 0, 100000, 0, 200000, 0});
    // Countries 3 to 7 enclose nothing: one point three times, one point
    // once, two points, three in a row, and two points on the seam.
    w.insert(w.end(), {3000, -3000, 190000, 110000, 190000, 110000, 190000, 110000, 4000, -3000, 190000, 110000});
    w.insert(w.end(), {5000, -3000, 190000, 110000, 210000, 130000});
    w.insert(w.end(), {6000, -3000, 170000, 100000, 180000, 110000, 190000, 120000});
    w.insert(w.end(), {7000, -3000, 0, 110000, 360000, 110000, -9000});
    std::ofstream e("map/map16.dat", std::ios::binary);
    e.write(reinterpret_cast<const char*>(w.data()), static_cast<std::streamsize>(w.size() * 4));
  }
  vel::METAFL("PS");
  vel::VELINI();
  const real nan = std::numeric_limits<real>::quiet_NaN();
  real x[] = {0, 10, nan, 20, 1e30f, -1e30f, 30, 40, 1e30f, 5};
  real y[] = {0, 0, 0, nan, 1e30f, 1e30f, -1e30f, 0, 1e30f, 5};
  for (const char* p : {"CYLI", "MERC", "AITO", "MOLL", "CONF", "ALBE", "GNOM", "ORTH", "STER", "AZIM", "LAMB"}) {
    for (int frame : {1, -100000, 2147483647}) {
      vel::PROJCT(p);
      vel::FRAME(frame);
      const bool conic = p[0] == 'C' || (p[0] == 'A' && p[1] == 'L');
      if (conic) {
        vel::grafmpOfValues(-30, 30, -30, 10, 10, 60, 10, 10);
      } else if (p[0] == 'M' && p[1] == 'E') {
        vel::grafmpOfValues(-180, 180, -180, 60, -80, 80, -80, 20);
      } else {
        vel::grafmpOfValues(-180, 180, -180, 60, -90, 90, -90, 30);
      }
      vel::CURVMP(x, y, 10);
      // Areas through the same points, along both edges of the map with a
      // point missing and others repeated, and all at one pole on the seam.
      vel::RLAREA(x, y, 10);
      real ex[] = {-180, -180, -180, nan, 180, 180, 180, -180}, ey[] = {-90, 90, 90, 0, 90, 90, -90, -90};
      vel::RLAREA(ex, ey, 8);
      real sx[] = {180, -180, 180, -180}, sy[] = {90, 90, 90, 90};
      vel::RLAREA(sx, sy, 4);
      // A ring across the seam and the horizon at every step, whose edges
      // are drawn along the map: long ones, and more than the budget of
      // points between them.
      static real zx[4000], zy[4000];
      for (int i = 0; i < 4000; ++i) {
        zx[i] = static_cast<real>(i % 2 == 0 ? 179.5 : -100.0 + i % 7);
        zy[i] = static_cast<real>(i % 3 == 0 ? -89 : 80 - i % 5);
      }
      vel::RLAREA(zx, zy, 4000);
      vel::MAPMOD("STRA");
      vel::CURVMP(x, y, 10);
      vel::MAPMOD("INTE");
      vel::GRIDMP(1, 1);
      vel::MAPBAS("GSHL");
      vel::WORLD();
      vel::MAPBAS("GSHI");
      vel::WORLD();
      vel::MAPBAS("VELU");
      vel::WORLD();
      int codes[] = {0, 1, 2, 3, 4, 5, 6, 7}, patterns[] = {16, 16, 16, 16, 16, 16, 16, 16};
      int colours[] = {1, 2, 3, 4, 5, 6, 7, 8};
      vel::SHDEUR(codes, patterns, colours, 8);
      vel::ENDGRF();
    }
    // Central meridian 175: the seam at -5 degrees runs through the data.
    if (p[0] != 'C' && !(p[0] == 'A' && p[1] == 'L') && p[0] != 'M' && p[0] != 'G') {
      vel::grafmpOfValues(170, 180, 170, 10, -90, 90, -90, 30);
      int codes[] = {0, 1, 2}, patterns[] = {16, 16, 16}, colours[] = {1, 2, 3};
      vel::SHDEUR(codes, patterns, colours, 3);
      vel::CURVMP(x, y, 10);
      vel::ENDGRF();
    }
  }
  // Rings that enclose nothing on every projection, outlined and not, filled
  // and not: one point given once to four times, alone or among points that
  // are not numbers or infinite, on the seam and at a pole; two points, also
  // the two edges of the map at one latitude; three in a row, also along
  // the seam; and the countries among them that enclose nothing.
  vel::SETCBK(reinterpret_cast<vel::Routine>(+[](real* u, real* v) {
                *u = (*u + 180) * 5;
                *v = (*v + 90) * 5;
              }),
              "MYPR");
  for (const char* p : {"CYLI", "MERC", "EXAC", "CORR", "UTM",  "OBLI", "EQUA", "MOLL", "AITO", "HAMM", "WINK", "SANS",
                        "ELLI", "CONF", "ALBE", "POLY", "CONI", "GNOM", "ORTH", "STER", "AZIM", "LAMB", "MYPR"}) {
    vel::PROJCT(p);
    const std::string k = p;
    if (k == "MERC" || k == "CONF" || k == "ALBE" || k == "POLY" || k == "CONI") {
      vel::grafmpOfValues(-180, 180, -180, 90, 0, 80, 0, 20);
    } else {
      vel::grafmpOfValues(-180, 180, -180, 90, -90, 90, -90, 30);
    }
    const real inf = std::numeric_limits<real>::infinity();
    const std::vector<std::vector<real>> rings = {
        {10, 20}, {10, 20, 10, 20}, {10, 20, 10, 20, 10, 20}, {10, 20, 10, 20, 10, 20, 10, 20},
        {nan, 0, 10, 20}, {10, 20, 0, nan, nan, nan}, {inf, 20, 10, 20, -inf, 20}, {10, 20, 10, inf},
        {180, 20, 180, 20, 180, 20}, {-180, 20, 180, 20}, {180, 20, -180, 20, 180, 20}, {0, 90, 90, 90, 0, 90},
        {-180, -90, 180, -90}, {10, 20, 30, 40}, {0, 0, 10, 10, 20, 20}, {180, 0, 180, 10, 180, 20, 180, 10},
        {-180, 0, 180, 10, -180, 20}, {170, 0, -170, 0, 170, 0}};
    for (int outline : {1, 0}) {
      vel::VELGLB.areaOutlineOn = outline;
      for (int pattern : {0, 16}) {
        vel::SHDPAT(pattern);
        for (const std::vector<real>& r : rings) {
          int n = static_cast<int>(r.size() / 2);
          std::vector<real> rx(static_cast<size_t>(n)), ry(static_cast<size_t>(n));
          for (size_t i = 0; i < rx.size(); ++i) rx[i] = r[2 * i], ry[i] = r[2 * i + 1];
          vel::RLAREA(rx.data(), ry.data(), n);
        }
      }
      int codes[] = {3, 4, 5, 6, 7}, patterns[] = {16, 16, 16, 16, 16}, colours[] = {1, 2, 3, 4, 5};
      vel::SHDEUR(codes, patterns, colours, 5);
    }
    vel::ENDGRF();
  }
  // Steps that lead away from the range or give more lines than plot units.
  vel::PROJCT("CYLI");
  for (real step : {real(-10), real(1e-30), real(1e30)}) {
    vel::grafmpOfValues(0, 100, 0, step, 0, 50, 0, step);
    vel::GRIDMP(1, 1);
    vel::GRIDMP(2147483647, 2147483647);
    vel::ENDGRF();
  }
  vel::VELFIN();
  std::system(("rm -rf " + std::string(dir)).c_str());
  std::puts("maps: no fault");
  return 0;
}
