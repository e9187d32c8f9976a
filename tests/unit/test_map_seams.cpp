// World maps in every projection and with several central meridians: the
// shipped outlines, coastlines, borders and countries, a map curve across
// the date line and the grid never join two points across the map. Where an
// outline leaves the map at the seam it reaches the edge on both sides.
#include <cmath>
#include <cstdlib>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "axes/axis_services.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes_support.h"
#include "control/velglb.h"
#include "draw/area.h"
#include "draw/pattern.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "maps/map_axes.h"
#include "maps/map_data.h"
#include "maps/map_lines.h"
#include "maps/projection_settings.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

namespace fs = std::filesystem;

constexpr int kLengthX = 2700, kLengthY = 1350;

class MapSeams : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    VELGLB.deviceScale = 1;
    vel::AXSPOS(130, 1950);
    vel::AXSLEN(kLengthX, kLengthY);
    vel::NOGRAF();
    // The shipped outline files and the coastlines every build makes.
    fs::create_directories(dir.path() + "/map");
    for (const auto& e : fs::directory_iterator(fs::path(VELUMO_SOURCE_DIR) / "maps" / "data")) {
      fs::create_symlink(e.path(), dir.path() + "/map/" + e.path().filename().string());
    }
    const fs::path coast = fs::path(VELUMO_BINARY_DIR) / "map" / "gshhs_l.b";
    ASSERT_TRUE(fs::exists(coast)) << coast;
    fs::create_symlink(coast, dir.path() + "/map/gshhs_l.b");
    setenv("VELUMO", dir.path().c_str(), 1);
    vt::takeLines();
    dt::takeDraws();
  }
  void TearDown() override {
    unsetenv("VELUMO");
    if (VELGLB.level == 2) vel::ENDGRF();
    dt::DrawTest::TearDown();
  }
  // Replaces the African countries with one polygon of code 0.
  void africa(const std::vector<std::pair<double, double>>& points) {
    std::vector<int32_t> v = {0, -3000};
    for (const auto& [lon, lat] : points) {
      v.push_back(static_cast<int32_t>(std::lround((lon + 180) * 1000)));
      v.push_back(static_cast<int32_t>(std::lround((lat + 90) * 1000)));
    }
    v.push_back(-9000);
    const std::string path = dir.path() + "/map/map20.dat";
    fs::remove(path);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(v.data()),
                                                 static_cast<std::streamsize>(v.size() * 4));
  }
  // Fills that polygon in solid colour without its outline.
  static std::vector<dt::Draw> filled() {
    int code = 0, solid = 16, colour = 1;
    vel::NOARLN();
    vel::SHDAFR(&code, &solid, &colour, 1);
    return drawn();
  }
  static std::vector<dt::Draw> drawn() {
    vel::QQSTRK();
    return dt::takeDraws();
  }
  vt::ScratchDir dir;
};

// The longest drawn step of a recording.
double longestStep(const std::vector<dt::Draw>& d) {
  double longest = 0;
  for (size_t i = 1; i < d.size(); ++i) {
    if (d[i].pen != 2) continue;
    longest = std::fmax(longest, std::hypot(d[i].x - d[i - 1].x, d[i].y - d[i - 1].y));
  }
  return longest;
}

// Whether a fill line passes through (x, y): a drawn step within the
// spacing of solid fills above or below it that spans it.
bool covers(const std::vector<dt::Draw>& d, double x, double y) {
  for (size_t i = 1; i < d.size(); ++i) {
    if (d[i].pen == 2 && std::fabs(d[i].y - y) < 3 && std::fmin(d[i].x, d[i - 1].x) <= x &&
        std::fmax(d[i].x, d[i - 1].x) >= x) {
      return true;
    }
  }
  return false;
}

// Every map source in every projection, with central meridians 0, 90, -150
// and 20: no drawn step is longer than a fifth of the map's width. The
// longest steps of outlines are a few degrees, well under a tenth of it even
// near the rim of a gnomonic map; a line joined across the map is longer.
TEST_F(MapSeams, NoLineAcrossTheMap) {
  struct Projection {
    const char* keyword;
    real ya, ye;  // latitudes of the map
  };
  const Projection projections[] = {
      {"CYLI", -90, 90}, {"MERC", -80, 80}, {"EQUA", -90, 90},   {"MOLL", -90, 90},   {"AITO", -90, 90},
      {"HAMM", -90, 90}, {"WINK", -90, 90}, {"SANS", -90, 90},   {"ELLI", -90, 90},   {"CONF", 10, 80},
      {"ALBE", 10, 80},  {"POLY", 0, 89},   {"CONI", -80, -10}, {"CONF", -89, -1},   {"GNOM", -90, 90},
      {"ORTH", -90, 90}, {"STER", -90, 90}, {"AZIM", -90, 90},   {"LAMB", -90, 90},
  };
  for (const Projection& p : projections) {
    for (real middle : {0.0, 90.0, -150.0, 20.0}) {
      vel::PROJCT(p.keyword);
      const int code = VELGLB.projectionCode;
      // Cylindrical maps show 360 degrees around the middle; the others
      // take their central meridian from the middle of a range within
      // -180..180; azimuthal discs from MAPPOL.
      real xa = middle - 180, xe = middle + 180;
      if (code >= 10) {
        const real half = static_cast<real>(180 - std::fabs(middle));
        xa = middle - half;
        xe = middle + half;
      }
      if (code >= 30) {
        vel::MAPPOL(middle, 30);
        xa = -180;
        xe = 180;
      }
      vel::grafmpOfValues(xa, xe, xa, 30, p.ya, p.ye, p.ya, 30);
      ASSERT_EQ(VELGLB.level, 2) << p.keyword << " " << middle;
      drawn();
      auto check = [&](const char* what) {
        EXPECT_LT(longestStep(drawn()), kLengthX / 5.0) << p.keyword << " around " << middle << ": " << what;
      };
      vel::WORLD();
      check("WORLD");
      vel::MAP("ALL", "ALL");
      check("MAP");
      vel::MAPBAS("GSHL");
      vel::WORLD();
      vel::MAPBAS("VELU");
      check("coastlines");
      // Russia, Finland, Norway; Alaska, Hawaii, Texas; Algeria, Egypt,
      // South Africa.
      int eur[] = {23, 8, 19}, usa[] = {1, 11, 43}, afr[] = {0, 10, 40}, pat[] = {0, 0, 0}, col[] = {1, 1, 1};
      vel::SHDEUR(eur, pat, col, 3);
      vel::SHDUSA(usa, pat, col, 3);
      vel::SHDAFR(afr, pat, col, 3);
      check("countries");
      real x[] = {150, 175, 185, 200, 185, 170}, y[] = {40, 50, 55, 40, 20, 30};
      vel::CURVMP(x, y, 6);
      check("CURVMP");
      if (code >= 10) {
        // The grid of cylindrical maps is drawn in straight lines across.
        vel::GRIDMP(1, 1);
        check("GRIDMP");
      }
      vel::ENDGRF();
      vt::takeLines();
    }
  }
  EXPECT_TRUE(vt::takeWarnings().empty());
}

// A map line that crosses the seam ends on the map's edge at the latitude
// where it crosses and goes on from the same latitude on the other edge.
TEST_F(MapSeams, LinesReachBothEdges) {
  struct Case {
    const char* keyword;
    real xa, xe, ya, ye;
    real lon0, lat0, lon1, lat1;  // a straight step across the seam
    real crossing;                // the latitude where it crosses
  };
  const Case cases[] = {
      {"HAMM", -180, 180, -90, 90, 170, 10, -170, 20, 15},
      {"HAMM", -180, 180, -90, 90, -175, -20, 175, -30, -25},  // the same going west
      {"MOLL", 0, 180, -90, 90, -100, 10, -80, 20, 15},        // central meridian 90
      {"WINK", -180, -120, -90, 90, 20, 60, 40, 80, 70},        // central meridian -150
      {"SANS", -140, 180, -90, 90, -170, 0, -150, -40, -20},   // central meridian 20
  };
  for (const Case& c : cases) {
    vel::PROJCT(c.keyword);
    vel::grafmpOfValues(c.xa, c.xe, c.xa, 30, c.ya, c.ye, c.ya, 30);
    vel::MAPMOD("STRA");
    drawn();
    real x[] = {c.lon0, c.lon1}, y[] = {c.lat0, c.lat1};
    vel::CURVMP(x, y, 2);
    auto at = [](double lon, double lat) {
      real px, py;
      vel::QQPOS2(static_cast<real>(lon), static_cast<real>(lat), px, py);
      return std::pair<double, double>{px, py};
    };
    // The seam's longitude seen from either side.
    const double middle = (c.xa + c.xe) / 2;
    const bool east = std::remainder(c.lon0 - middle, 360.0) > 0;
    const auto [x0, y0] = at(c.lon0, c.lat0);
    const auto [xa, ya] = at(middle + (east ? 180 : -180), c.crossing);
    const auto [xb, yb] = at(middle + (east ? -180 : 180), c.crossing);
    const auto [x1, y1] = at(c.lon1, c.lat1);
    SCOPED_TRACE(c.keyword);
    EXPECT_DRAWS(drawn(), {{x0, y0, 3}, {xa, ya, 2}, {xb, yb, 3}, {x1, y1, 2}});
    EXPECT_GT(std::fabs(xa - xb), kLengthX / 3.0) << c.keyword << ": the two edges are far apart";
    vel::ENDGRF();
  }
}

// A grid meridian on the seam is drawn on both edges of the map: with the
// central meridian at 90 degrees, the one at -90 on the west edge and the one
// at 270 on the east edge, in 1-degree steps (the axis frame clips the edges
// near the equator).
TEST_F(MapSeams, GridMeridianOnTheSeamOnBothEdges) {
  vel::PROJCT("HAMM");
  vel::grafmpOfValues(0, 180, 0, 30, -90, 90, -90, 30);
  drawn();
  vel::GRIDMP(1, 0);
  const std::vector<dt::Draw> d = drawn();
  auto drawnAt = [&](real lon, real lat) {
    real x, y;
    vel::QQPOS2(lon, lat, x, y);
    for (const dt::Draw& p : d) {
      if (std::fabs(p.x - x) < 0.01 && std::fabs(p.y - y) < 0.01) return true;
    }
    return false;
  };
  for (int lat = -80; lat <= 80; ++lat) {
    if (std::abs(lat) < 10) continue;
    EXPECT_TRUE(drawnAt(270, static_cast<real>(lat))) << "east edge at " << lat;
    EXPECT_TRUE(drawnAt(-90, static_cast<real>(lat))) << "west edge at " << lat;
  }
  real west, east, y;
  vel::QQPOS2(-90, 45, west, y);
  vel::QQPOS2(270, 45, east, y);
  EXPECT_GT(east - west, kLengthX * 0.6) << "the two meridians are the map's edges";
  vel::ENDGRF();
}

// A projection set for maps leaves curves on a plain axis system alone:
// their points are plot points of the axes, straight lines between them.
TEST_F(MapSeams, PlainAxisSystemIsNotProjected) {
  for (const char* keyword : {"HAMM", "CONI", "ORTH"}) {
    SCOPED_TRACE(keyword);
    vel::PROJCT(keyword);
    vel::grafOfValues(0, 100, 0, 20, 0, 100, 0, 20);
    vel::MAPMOD("STRA");
    drawn();
    real x[] = {10, 90, 50}, y[] = {10, 90, 20};
    vel::CURVMP(x, y, 3);
    std::vector<dt::Draw> expected;
    for (int i = 0; i < 3; ++i) {
      real px, py;
      vel::QQPOS2(x[i], y[i], px, py);
      expected.push_back({px, py, i == 0 ? 3 : 2});
    }
    EXPECT_DRAWS(drawn(), expected);
    vel::ENDGRF();
  }
}

// Areas across the seam are filled in a piece on either edge, never across
// the map; a ring round a pole is filled as far as the pole.
TEST_F(MapSeams, AreasSplitAtTheSeam) {
  const double centre = 130 + kLengthX / 2.0;
  struct Case {
    const char* keyword;
    real xa, xe;
    std::vector<std::pair<double, double>> ring;
  };
  const std::vector<Case> cases = {
      {"HAMM", -180, 180, {{170, -10}, {-170, -10}, {-170, 10}, {170, 10}}},
      {"MOLL", 0, 180, {{-100, -10}, {-80, -10}, {-80, 10}, {-100, 10}}},  // seam at -90
      {"SANS", -140, 180, {{-165, 30}, {-155, 30}, {-155, 40}, {-165, 40}}},  // seam at -160
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    africa(c.ring);
    vel::PROJCT(c.keyword);
    vel::grafmpOfValues(c.xa, c.xe, c.xa, 30, -90, 90, -90, 30);
    drawn();
    const std::vector<dt::Draw> d = filled();
    int west = 0, east = 0;
    for (const dt::Draw& p : d) {
      EXPECT_GT(std::fabs(p.x - centre), kLengthX / 4.0) << p.x << " " << p.y;
      (p.x < centre ? west : east) += 1;
    }
    EXPECT_GT(west, 10);
    EXPECT_GT(east, 10);
    vel::ENDGRF();
  }

  // Round the South Pole at 70 degrees south, the ring not closed at the
  // pole, on a map whose seam runs through the ring's first point.
  std::vector<std::pair<double, double>> ring;
  for (int lon = -180; lon < 180; lon += 10) ring.emplace_back(lon, -70);
  africa(ring);
  vel::PROJCT("MOLL");
  vel::grafmpOfValues(0, 180, 0, 30, -90, 90, -90, 30);
  drawn();
  real px, top, bottom;
  vel::QQPOS2(90, -70, px, top);
  vel::QQPOS2(90, -85, px, bottom);
  const std::vector<dt::Draw> d = filled();
  for (const dt::Draw& p : d) EXPECT_GE(p.y, top - 1);
  EXPECT_TRUE(covers(d, px, bottom));
  vel::ENDGRF();
}

// Azimuthal maps fill only what lies within the MAPSPH circle: an area round
// the far side's centre is not seen, an area across the circle is cut along
// it, one that holds the whole circle fills it.
TEST_F(MapSeams, AzimuthalAreasWithinTheCircle) {
  const double cx = 130 + kLengthX / 2.0, cy = 1950 - kLengthY / 2.0, radius = kLengthY / 2.0;
  struct Case {
    const char* keyword;
    real sphere;  // MAPSPH
    std::vector<std::pair<double, double>> ring;
    bool seen;
    real lon, lat;  // a point the fill covers
  };
  const std::vector<Case> cases = {
      {"AZIM", 90, {{170, -10}, {-170, -10}, {-170, 10}, {170, 10}}, false, 0, 0},
      {"STER", 90, {{170, -10}, {-170, -10}, {-170, 10}, {170, 10}}, false, 0, 0},
      {"LAMB", 90, {{80, -10}, {100, -10}, {100, 10}, {80, 10}}, true, 88, 5},
      {"ORTH", 10, {{-30, -30}, {30, -30}, {30, 30}, {-30, 30}}, true, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keyword);
    africa(c.ring);
    vel::PROJCT(c.keyword);
    vel::MAPPOL(0, 0);
    vel::MAPSPH(c.sphere);
    vel::grafmpOfValues(-180, 180, -180, 30, -90, 90, -90, 30);
    drawn();
    const std::vector<dt::Draw> d = filled();
    EXPECT_EQ(d.empty(), !c.seen);
    for (const dt::Draw& p : d) EXPECT_LT(std::hypot(p.x - cx, p.y - cy), radius + 1);
    if (c.seen) {
      real x, y;
      vel::QQPOS2(c.lon, c.lat, x, y);
      EXPECT_TRUE(covers(d, x, y));
    }
    vel::ENDGRF();
  }
}

}  // namespace
