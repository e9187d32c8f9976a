// Outlines from map files on an open map: which files MAP reads, how the
// pen dialect, the coastline files and MAPG files are drawn, the copies of
// wide maps, and the shaded country polygons. Every file is a tiny one of
// the test's own in a temporary installation directory.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>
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
#include "maps/projection_settings.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

int32_t lonv(double lon) { return static_cast<int32_t>(std::lround((lon + 180) * 1000)); }
int32_t latv(double lat) { return static_cast<int32_t>(std::lround((lat + 90) * 1000)); }

std::string bytesOf(const std::vector<int32_t>& v) {
  return std::string(reinterpret_cast<const char*>(v.data()), v.size() * 4);
}

// Big-endian words of a coastline file.
std::string bigEndian(const std::vector<int32_t>& v) {
  std::string s;
  for (int32_t w : v) {
    const auto u = static_cast<uint32_t>(w);
    s += {static_cast<char>(u >> 24), static_cast<char>(u >> 16), static_cast<char>(u >> 8), static_cast<char>(u)};
  }
  return s;
}

// A coastline polygon: header, the skipped word, points in millionths.
std::vector<int32_t> coastPolygon(int level, const std::vector<std::pair<double, double>>& points) {
  std::vector<int32_t> v = {1, static_cast<int32_t>(points.size()), level, 0, 0, 0, 0, 0, 0};
  for (const auto& [lon, lat] : points) {
    v.push_back(static_cast<int32_t>(std::lround((lon < 0 ? lon + 360 : lon) * 1e6)));
    v.push_back(static_cast<int32_t>(std::lround(lat * 1e6)));
  }
  return v;
}

class MapData : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    VELGLB.deviceScale = 1;
    vel::AXSPOS(300, 1800);
    vel::AXSLEN(2000, 1000);
    setenv("VELUMO", dir.path().c_str(), 1);
    std::filesystem::create_directories(dir.path() + "/map");
    vt::takeLines();
  }
  void TearDown() override {
    unsetenv("VELUMO");
    if (VELGLB.level == 2) vel::ENDGRF();
    dt::DrawTest::TearDown();
  }
  void write(const std::string& name, const std::string& bytes) {
    std::ofstream(dir.path() + "/map/" + name, std::ios::binary) << bytes;
  }
  // A plain cylindrical map without axes; the draws so far are dropped.
  static void cylindrical(real xa, real xe, real ya = -90, real ye = 90) {
    vel::NOGRAF();
    VELGLB.projectionCode = 0;
    vel::grafmpOfValues(xa, xe, xa, 30, ya, ye, ya, 30);
    vel::QQSTRK();
    dt::takeDraws();
    vt::takeLines();
  }
  static std::vector<dt::Draw> drawn() {
    vel::QQSTRK();
    return dt::takeDraws();
  }
  // The numbers of the map files whose open failed.
  std::vector<int> openErrors() {
    std::vector<int> n;
    for (const std::string& l : vt::takeLines()) {
      const auto p = l.find("/map/map");
      if (l.find("Open error") != std::string::npos && p != std::string::npos) n.push_back(std::stoi(l.substr(p + 8)));
    }
    return n;
  }
  static std::pair<double, double> at(real lon, real lat) {
    real x, y;
    vel::QQPOS2(lon, lat, x, y);
    return {x, y};
  }
  vt::ScratchDir dir;
};

TEST_F(MapData, FilesEachRegionReads) {
  cylindrical(-180, 180);
  struct Case {
    const char *region, *type;
    std::vector<int> files;
  };
  const std::vector<Case> cases = {
      {"ALL", "POLI", {10, 11, 12, 13, 14, 15}},
      {"ALL", "COAS", {3, 4, 5, 6, 7, 8, 9}},
      {"ASIA", "ALL", {3}},
      {"ASIA", "POLI", {2}},
      {"ANTA", "ALL", {9, 9}},
      {"AUST", "ALL", {4, 10}},
  };
  for (const Case& c : cases) {
    vel::MAP(c.region, c.type);
    EXPECT_EQ(openErrors(), c.files) << c.region << " " << c.type;
  }
  vel::MAP("MOON", "ALL");
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in MAP!   (MOON)"});
}

TEST_F(MapData, PenDialectAndTheCopiesOfWideMaps) {
  write("map5.dat", bytesOf({lonv(10), latv(20), -3000, lonv(30), latv(40), -2000, lonv(50), latv(-10), -9000,
                             lonv(0), latv(0), -2000}));
  cylindrical(-180, 180);
  vel::MAP("EURO", "COAS");
  std::vector<dt::Draw> d = drawn();
  ASSERT_EQ(d.size(), 3u);
  const std::pair<double, double> expected[] = {at(10, 20), at(30, 40), at(50, -10)};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(d[i].pen, i == 0 ? 3 : 2);
    EXPECT_NEAR(d[i].x, expected[i].first, 1e-3);
    EXPECT_NEAR(d[i].y, expected[i].second, 1e-3);
  }
  vel::ENDGRF();
  cylindrical(-540, 540);
  vel::MAP("EURO", "COAS");
  d = drawn();
  EXPECT_EQ(dt::moveCount(d), 3);
  EXPECT_EQ(d.size(), 9u);
}

TEST_F(MapData, CoastlineFiles) {
  std::vector<int32_t> v = coastPolygon(1, {{170, 10}, {179, 10}, {-179, 10}, {-170, 10}});
  const std::vector<int32_t> lake = coastPolygon(2, {{20, 20}, {21, 20}, {21, 21}});
  v.insert(v.end(), lake.begin(), lake.end());
  write("gshhs_l.b", bigEndian(v));
  cylindrical(-180, 180);
  VELGLB.byteSwapOn = 1;  // as VELINI sets it on this little-endian host
  vel::MAPBAS("GSHL");
  vel::WORLD();
  std::vector<dt::Draw> d = drawn();
  EXPECT_EQ(dt::moveCount(d), 3);  // across the date line, then the lake
  EXPECT_EQ(d.size(), 7u);
  vel::MAPLEV("LAKE");
  vel::WORLD();
  d = drawn();
  ASSERT_EQ(d.size(), 3u);
  EXPECT_NEAR(d[0].x, at(20, 20).first, 1e-3);

  // Cut in the middle of a polygon, and a count beyond the file: what is
  // whole is drawn, the rest ends the file.
  vel::MAPLEV("ALL");
  std::string cut = bigEndian(v);
  write("gshhs_l.b", cut.substr(0, cut.size() - 6));
  vel::WORLD();
  EXPECT_EQ(dt::moveCount(drawn()), 2);
  std::vector<int32_t> huge = coastPolygon(1, {{1, 1}, {2, 2}});
  huge[1] = 2147483647;
  write("gshhs_l.b", bigEndian(huge));
  vel::WORLD();
  EXPECT_TRUE(drawn().empty());
  EXPECT_TRUE(vt::takeWarnings().empty());
}

// A coastline that crosses the date line in one polygon goes on as one line
// on maps cut open there, reaching the edge on both sides (an azimuthal map
// steps across); on a plain cylindrical map, and in MAPG text where a new
// line is always meant, it starts again.
TEST_F(MapData, CoastlinesAcrossTheDateLine) {
  const std::vector<std::pair<double, double>> points = {{170, 40}, {179, 40}, {-179, 40}, {-170, 40}};
  write("gshhs_l.b", bigEndian(coastPolygon(1, points)));
  const std::string mapg = dir.path() + "/coast.txt";
  std::ofstream(mapg) << "170 40\n179 40\n#\n-179 40\n-170 40\n";
  struct Case {
    const char* keyword;
    bool text;  // the MAPG file instead of the coastline file
    std::vector<std::tuple<double, double, int>> expected;  // longitude, latitude, pen
  };
  const std::vector<Case> cases = {
      {"HAMM", false, {{170, 40, 3}, {179, 40, 2}, {180, 40, 2}, {-180, 40, 3}, {-179, 40, 2}, {-170, 40, 2}}},
      {"ORTH", false, {{170, 40, 3}, {179, 40, 2}, {-179, 40, 2}, {-170, 40, 2}}},
      {"CYLI", false, {{170, 40, 3}, {179, 40, 2}, {-179, 40, 3}, {-170, 40, 2}}},
      {"HAMM", true, {{170, 40, 3}, {179, 40, 2}, {-179, 40, 3}, {-170, 40, 2}}},
  };
  VELGLB.byteSwapOn = 1;  // as VELINI sets it on this little-endian host
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.keyword) + (c.text ? " MAPG" : ""));
    vel::NOGRAF();
    vel::PROJCT(c.keyword);
    vel::MAPPOL(180, 0);
    vel::grafmpOfValues(-180, 180, -180, 30, -90, 90, -90, 30);
    drawn();
    if (c.text) {
      vel::MAPFIL(vel::FStr(mapg.c_str()), "MAPG");
      vel::MAPBAS("MAPF");
    } else {
      vel::MAPBAS("GSHL");
    }
    vel::WORLD();
    std::vector<dt::Draw> expected;
    for (const auto& [lon, lat, pen] : c.expected) {
      const auto [x, y] = at(static_cast<real>(lon), static_cast<real>(lat));
      expected.push_back({x, y, pen});
    }
    EXPECT_DRAWS(drawn(), expected);
    vel::ENDGRF();
  }
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(MapData, UserFiles) {
  cylindrical(-180, 180);
  vel::MAPBAS("MAPF");
  vel::WORLD();
  EXPECT_EQ(vt::takeWarnings(),
            std::vector<std::string>{" <<<< Warning 101: No call to MAPFIL before in WORLD!"});
  // A MAPG file without a leading "#": all its points are one line.
  const std::string path = dir.path() + "/coast.txt";
  std::ofstream(path) << "10 10\n20 10\nnot a point\n30 20\n# next\n40 40\n41 41\n";
  vel::MAPFIL(vel::FStr(path.c_str()), "MAPG");
  vel::WORLD();
  const std::vector<dt::Draw> d = drawn();
  EXPECT_EQ(d.size(), 5u);
  EXPECT_EQ(dt::moveCount(d), 2);
  EXPECT_NEAR(d[0].x, at(10, 10).first, 1e-3);

  // A name longer than the field is refused and the previous file kept.
  const std::string longName(300, 'x');
  vel::MAPFIL(vel::FStr(longName.c_str()), "GSHH");
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in MAPFIL!"});
  EXPECT_EQ(VELGLB.mapFileFormat, 2);
  vel::WORLD();
  EXPECT_EQ(drawn().size(), 5u);
}

// Country polygons: code * 1000, a marker, the points.
std::vector<int32_t> country(int code, const std::vector<std::pair<double, double>>& points) {
  std::vector<int32_t> v = {code * 1000, -5000};
  for (const auto& [lon, lat] : points) {
    v.push_back(lonv(lon));
    v.push_back(latv(lat));
  }
  return v;
}

std::vector<std::pair<double, double>> square(double lon, double lat) {
  return {{lon, lat}, {lon + 1, lat}, {lon + 1, lat + 1}, {lon, lat + 1}};
}

TEST_F(MapData, ShadedRegions) {
  std::vector<int32_t> v;
  std::vector<std::pair<double, double>> ring;
  for (int i = 0; i < 600; ++i) ring.emplace_back(-170 + 0.5 * i, -70 + (i % 2));
  for (auto [code, points] : std::vector<std::pair<int, std::vector<std::pair<double, double>>>>{
           {1, ring}, {3, square(30, 30)}, {4, square(40, 40)}, {5, square(50, 50)}, {6, square(60, 60)},
           {5, square(70, 70)}}) {
    const std::vector<int32_t> p = country(code, points);
    v.insert(v.end(), p.begin(), p.end());
  }
  v.push_back(-9000);
  write("map1.dat", bytesOf(v));
  cylindrical(-180, 180);
  vel::SHDPAT(0);
  vel::SHDMAP("EURO");  // regions 3 and 5, up to the first 6
  std::vector<dt::Draw> d = drawn();
  ASSERT_EQ(d.size(), 10u);
  EXPECT_NEAR(d[0].x, at(30, 30).first, 1e-3);
  EXPECT_NEAR(d[5].x, at(50, 50).first, 1e-3);
  EXPECT_NEAR(d[9].x, d[5].x, 1e-3);  // closed
  vel::SHDMAP("ANTA");  // outlined without its last two points, open
  d = drawn();
  ASSERT_GE(d.size(), 598u);  // the line is stroked in pieces: their joins repeat points
  for (const dt::Draw& p : d) EXPECT_LT(p.x, at(-170 + 0.5 * 597, -69).first + 1e-3);
  EXPECT_NEAR(d.back().x, at(-170 + 0.5 * 597, -69).first, 1e-3);

  // The 20000-point polygon fills; a missing file ends the call cleanly.
  std::vector<std::pair<double, double>> big;
  for (int i = 0; i < 20000; ++i) {
    const double a = 2 * M_PI * i / 20000;
    big.emplace_back(20 * std::cos(a), 20 * std::sin(a));
  }
  write("map1.dat", bytesOf(country(2, big)));
  vel::SHDPAT(16);
  vel::NOARLN();
  vel::SHDMAP("AFRI");
  EXPECT_FALSE(drawn().empty());
  std::filesystem::remove(dir.path() + "/map/map1.dat");
  vel::SHDMAP("ALL");
  EXPECT_EQ(VELGLB.patternType != 0, true);
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);
  EXPECT_EQ(VELGLB.circleClipOn, 0);
}

// A lake inside a country is a hole of the country's ring, joined to its
// coast by a bridge that the ring runs along both ways; the lake itself
// follows as a polygon of region 8. ALL outlines coast and shore but not the
// bridge, fills the country round the hole and leaves the lake open; LAKE
// fills the lake.
TEST_F(MapData, LakesAreHolesOfTheCountries) {
  const std::vector<std::pair<double, double>> lake = {{6, 5}, {6, 4}, {4, 4}, {4, 6}, {6, 6}};
  std::vector<std::pair<double, double>> land = {{0, 0}, {10, 0}, {10, 5}};
  land.insert(land.end(), lake.begin(), lake.end());
  land.insert(land.end(), {{6, 5}, {10, 5}, {10, 10}, {0, 10}});
  std::vector<int32_t> v = country(6, land);
  const std::vector<int32_t> water = country(8, lake);
  v.insert(v.end(), water.begin(), water.end());
  v.push_back(-9000);
  write("map1.dat", bytesOf(v));
  cylindrical(-20, 20, -20, 20);
  const auto inLake = [](const dt::Draw& d) {
    const double x0 = at(4, 4).first, x1 = at(6, 6).first, y0 = at(4, 6).second, y1 = at(4, 4).second;
    return d.x > x0 + 1 && d.x < x1 - 1 && d.y > y0 + 1 && d.y < y1 - 1;
  };

  vel::SHDPAT(0);
  vel::SHDMAP("ALL");
  std::vector<dt::Draw> d = drawn();
  // The coast in two pieces either side of the bridge, the shore twice
  // (the country's and the lake's own).
  EXPECT_EQ(dt::moveCount(d), 4);
  const double bridgeY = at(0, 5).second, coastX = at(10, 5).first, shoreX = at(6, 5).first;
  for (size_t i = 1; i < d.size(); ++i) {
    const bool along = std::fabs(d[i].y - bridgeY) < 1e-3 && std::fabs(d[i - 1].y - bridgeY) < 1e-3;
    const double mid = (d[i].x + d[i - 1].x) / 2;
    EXPECT_FALSE(d[i].pen == 2 && along && mid > shoreX + 1 && mid < coastX - 1) << i;
  }

  vel::SHDPAT(16);
  vel::NOARLN();
  vel::SHDMAP("ALL");
  d = drawn();
  ASSERT_FALSE(d.empty());
  int lakeInk = 0, landInk = 0;
  for (size_t i = 1; i < d.size(); ++i) {
    if (d[i].pen != 2) continue;
    for (double t : {0.25, 0.5, 0.75}) {
      const dt::Draw m{d[i - 1].x + t * (d[i].x - d[i - 1].x), d[i - 1].y + t * (d[i].y - d[i - 1].y), 2};
      (inLake(m) ? lakeInk : landInk) += 1;
    }
  }
  EXPECT_EQ(lakeInk, 0);
  EXPECT_GT(landInk, 0);
  vel::SHDMAP("LAKE");
  d = drawn();
  ASSERT_FALSE(d.empty());
  for (const dt::Draw& p : d) EXPECT_GE(p.x, at(4, 4).first - 1e-3);
}

TEST_F(MapData, ChosenCountries) {
  // Europe: country 15 with the parts 34, 35, 40, 43, 45 of its group.
  std::vector<int32_t> v;
  for (int code : {3, 15, 20, 34, 35, 40, 43, 45, 46}) {
    const std::vector<int32_t> p = country(code, square(code - 20, 40));
    v.insert(v.end(), p.begin(), p.end());
  }
  v.push_back(-9000);
  write("map16.dat", bytesOf(v));
  cylindrical(-180, 180);
  vel::SHDPAT(0);
  const int colour = VELGLB.currentColour;
  int codes[] = {15, 3, 3}, patterns[] = {0, 0, 0}, colours[] = {50, 60, 70};
  vel::SHDEUR(codes, patterns, colours, 1);
  std::vector<double> starts;
  for (const dt::Draw& d : drawn()) {
    if (d.pen == 3) starts.push_back(d.x);
  }
  std::vector<double> expected;
  for (int code : {15, 34, 35, 40, 43, 45}) expected.push_back(at(static_cast<real>(code - 20), 40).first);
  ASSERT_EQ(starts.size(), expected.size());
  for (size_t i = 0; i < starts.size(); ++i) EXPECT_NEAR(starts[i], expected[i], 1e-3);
  EXPECT_EQ(VELGLB.legendPatternOn, 1);

  // A code twice: both legend entries, the later pattern and colour.
  vel::SHDEUR(codes, patterns, colours, 3);
  drawn();
  EXPECT_EQ(VELGLB.legendColours[1], 60);
  EXPECT_EQ(VELGLB.legendColours[2], 70);
  EXPECT_EQ(VELGLB.currentColour, colour);

  // No outlines and no fill: nothing drawn, the entries registered; a code
  // outside the range warns and the call goes on.
  vel::NOARLN();
  int other[] = {99};
  colours[0] = 80;
  vel::SHDEUR(other, patterns, colours, 1);
  EXPECT_TRUE(drawn().empty());
  EXPECT_EQ(VELGLB.legendColours[0], 80);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in SHDEUR!   (  99)"});

  // A missing file: colour, pattern, clipping and the switch restored.
  vel::SHDPAT(5);
  patterns[0] = 16;
  vel::SHDUSA(codes, patterns, colours, 1);
  EXPECT_EQ(openErrors(), std::vector<int>{17});
  EXPECT_EQ(VELGLB.currentPattern, 5);
  EXPECT_EQ(VELGLB.currentColour, colour);
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);
}

}  // namespace
