// Contours of triangulations and of grids as point lists and lines: the
// cutting of triangles, the chaining against a plain quadratic reference,
// CONPTS on the grid tracer, CONTRI and CONCRV through the draw recorder,
// and CONFLL rendered by Ghostscript.
#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "contour/delaunay.h"
#include "contour/filled_triangles.h"
#include "contour/grid_tracer.h"
#include "contour/triangle_contours.h"
#include "control/colour.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/line_style.h"
#include "graf3d/colour_scaling.h"
#include "draw_support.h"
#include "pdf_support.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

struct Mesh {
  std::vector<real> x, y, z;
  std::vector<int> i1, i2, i3;
  int ntri = 0;
  int n() const { return static_cast<int>(x.size()); }
};

// The triangulated nx x ny grid over [a, b]^2 with the values f(x, y).
template <class F>
Mesh gridMesh(int nx, int ny, double a, double b, F f) {
  Mesh m;
  for (int j = 0; j < ny; ++j)
    for (int i = 0; i < nx; ++i) {
      const double x = a + (b - a) * i / (nx - 1), y = a + (b - a) * j / (ny - 1);
      m.x.push_back(static_cast<real>(x));
      m.y.push_back(static_cast<real>(y));
      m.z.push_back(static_cast<real>(f(x, y, i, j)));
    }
  const int n = m.n();
  m.x.resize(n + 3);
  m.y.resize(n + 3);
  m.i1.resize(2 * n + 1);
  m.i2.resize(2 * n + 1);
  m.i3.resize(2 * n + 1);
  vel::TRIANG(m.x.data(), m.y.data(), n, m.i1.data(), m.i2.data(), m.i3.data(), 2 * n + 1, m.ntri);
  m.x.resize(n);
  m.y.resize(n);
  return m;
}

struct Lines {
  std::vector<std::vector<std::pair<real, real>>> lines;
};

// The chaining as a plain quadratic search: each extension scans the store
// from its start, duplicates are found pairwise.
Lines referenceChains(const vel::WorkArray<vel::LevelSegment>& s) {
  const size_t n = s.size();
  std::vector<char> used(n, 0);
  auto match = [](const int* a, const int* b) {
    return (a[0] == b[0] && a[1] == b[1]) || (a[0] == b[1] && a[1] == b[0]);
  };
  for (size_t i = 0; i < n; ++i) {
    if (used[i] || !s[i].bothAtVertices) continue;
    for (size_t j = 0; j < n; ++j)
      if (j != i && !used[j] && s[j].bothAtVertices &&
          ((s[j].key[0][0] == s[i].key[0][0] && s[j].key[1][0] == s[i].key[1][0]) ||
           (s[j].key[0][0] == s[i].key[1][0] && s[j].key[1][0] == s[i].key[0][0])))
        used[j] = 1;
  }
  Lines out;
  for (;;) {
    size_t seed = 0;
    while (seed < n && used[seed]) ++seed;
    if (seed == n) break;
    used[seed] = 1;
    std::vector<std::pair<real, real>> line{{s[seed].x[1], s[seed].y[1]}};
    const int* key = s[seed].key[1];
    for (int dir = 0; dir < 2; ++dir) {
      for (bool found = true; found;) {
        found = false;
        for (size_t j = 0; j < n && !found; ++j) {
          if (used[j]) continue;
          for (int e = 0; e < 2 && !found; ++e)
            if (match(s[j].key[e], key)) {
              used[j] = 1;
              line.push_back({s[j].x[1 - e], s[j].y[1 - e]});
              key = s[j].key[1 - e];
              found = true;
            }
        }
      }
      if (dir == 0) {
        std::reverse(line.begin(), line.end());
        line.push_back({s[seed].x[0], s[seed].y[0]});
        key = s[seed].key[0];
      }
    }
    if (line.size() >= 2) out.lines.push_back(line);
  }
  return out;
}

struct PointList {
  std::vector<real> x, y;
  std::vector<int> iray;
  int nlines = -1;
  explicit PointList(int maxpts, int maxray) : x(std::max(maxpts, 1), -7), y(std::max(maxpts, 1), -7), iray(std::max(maxray, 1), -7) {}
};

PointList tripts(Mesh& m, real level, int maxpts, int maxray) {
  PointList p(maxpts, maxray);
  vel::TRIPTS(m.x.data(), m.y.data(), m.z.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri, level,
              p.x.data(), p.y.data(), maxpts, p.iray.data(), maxray, p.nlines);
  return p;
}

Lines asLines(const PointList& p) {
  Lines out;
  size_t k = 0;
  for (int l = 0; l < p.nlines; ++l) {
    std::vector<std::pair<real, real>> line;
    for (int i = 0; i < p.iray[l]; ++i, ++k) line.push_back({p.x[k], p.y[k]});
    out.lines.push_back(line);
  }
  return out;
}

class TriangleContours : public ::testing::Test {
 protected:
  void SetUp() override {
    vel::JQQLEV(0, 0, "TEST");
    vt::takeLines();
  }
};

}  // namespace

TEST_F(TriangleContours, CircleOnTheTriangulatedGrid) {
  Mesh m = gridMesh(41, 41, -2, 2, [](double x, double y, int, int) { return x * x + y * y; });
  ASSERT_EQ(m.ntri, 3200);
  const PointList p = tripts(m, static_cast<real>(1.3037), 10000, 100);
  ASSERT_EQ(p.nlines, 1);
  const int count = p.iray[0];
  ASSERT_GT(count, 20);
  for (int k = 0; k < count; ++k) EXPECT_NEAR(std::hypot(p.x[k], p.y[k]), 1.1418, 0.01);
  // Closed: the last point lies on the edge of the first, computed from the
  // neighbouring triangle.
  EXPECT_NEAR(p.x[0], p.x[count - 1], 1e-5);
  EXPECT_NEAR(p.y[0], p.y[count - 1], 1e-5);
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(TriangleContours, ChainsAsTheQuadraticSearchDoes) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> noise(-0.3, 0.3);
  struct Case {
    const char* name;
    Mesh mesh;
    std::vector<real> levels;
  };
  std::vector<Case> cases;
  cases.push_back({"saddle", gridMesh(21, 21, -2, 2, [](double x, double y, int, int) { return x * y; }), {0, 0.5f, -1}});
  // Integer values: many vertices and edges exactly at the level.
  cases.push_back({"steps", gridMesh(15, 12, 0, 1, [](double, double, int i, int j) { return (i * 7 + j * 3) % 4; }),
                   {1, 2, 0, 3}});
  cases.push_back({"noise", gridMesh(30, 30, 0, 1, [&](double x, double y, int, int) { return std::sin(9 * x) * std::cos(7 * y) + noise(rng); }),
                   {0, 0.4f}});
  for (Case& c : cases) {
    for (real level : c.levels) {
      Mesh& m = c.mesh;
      vel::TriangleCut cut;
      vel::cutTriangles(m.x.data(), m.y.data(), m.z.data(), m.n(), m.i1.data(), m.i2.data(), m.i3.data(), m.ntri,
                        level, cut);
      const Lines want = referenceChains(cut.segments);
      const Lines got = asLines(tripts(m, level, 100000, 10000));
      EXPECT_EQ(got.lines, want.lines) << c.name << " at " << level;
      EXPECT_FALSE(want.lines.empty()) << c.name << " at " << level;
    }
  }
}

TEST_F(TriangleContours, CutsEachCaseOfATriangle) {
  // One triangle (1, 2, 3) with the values below; the level is 1.
  struct Case {
    real z[3];
    int segments;
    int key0[2], key1[2];
  };
  const Case cases[] = {
      {{0, 0, 0}, 0, {}, {}},         {{1, 1, 1}, 0, {}, {}},         {{0, 0, 1}, 0, {}, {}},
      {{2, 1, 2}, 0, {}, {}},         {{1, 1, 0}, 1, {1, 1}, {2, 2}}, {{0, 2, 2}, 1, {1, 2}, {1, 3}},
      {{2, 0, 0}, 1, {1, 2}, {1, 3}}, {{1, 2, 0}, 1, {1, 1}, {2, 3}},
  };
  real x[3] = {0, 1, 0}, y[3] = {0, 0, 1};
  int i1 = 1, i2 = 2, i3 = 3;
  for (const Case& c : cases) {
    real z[3] = {c.z[0], c.z[1], c.z[2]};
    vel::TriangleCut cut;
    vel::cutTriangles(x, y, z, 3, &i1, &i2, &i3, 1, 1, cut);
    ASSERT_EQ(static_cast<int>(cut.segments.size()), c.segments) << c.z[0] << c.z[1] << c.z[2];
    if (c.segments == 0) continue;
    const auto& s = cut.segments[0];
    EXPECT_EQ(s.key[0][0], c.key0[0]);
    EXPECT_EQ(s.key[0][1], c.key0[1]);
    EXPECT_EQ(s.key[1][0], c.key1[0]);
    EXPECT_EQ(s.key[1][1], c.key1[1]);
  }
}

TEST_F(TriangleContours, NeighboursMeetAtTheSamePointOnTheirEdge) {
  // Triangles (1, 2, 3) and (1, 2, 4) share the edge 1-2 that the level
  // crosses; the third corners lie on either side of the level, so the two
  // cuts are of different kinds. Both must put the crossing on the shared
  // edge at the very same point, or the line has a step there and the
  // filled bands beside it a slit.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> u(-3, 3);
  int i1[2] = {1, 1}, i2[2] = {2, 2}, i3[2] = {3, 4};
  int differ = 0;
  for (int k = 0; k < 2000; ++k) {
    real x[4], y[4];
    for (int c = 0; c < 4; ++c) {
      x[c] = static_cast<real>(u(rng));
      y[c] = static_cast<real>(u(rng));
    }
    real z[4] = {static_cast<real>(u(rng) - 4), static_cast<real>(u(rng) + 4), static_cast<real>(u(rng) - 4),
                 static_cast<real>(u(rng) + 4)};
    vel::TriangleCut cut;
    vel::cutTriangles(x, y, z, 4, i1, i2, i3, 2, static_cast<real>(u(rng) / 4), cut);
    ASSERT_EQ(cut.segments.size(), 2u);
    auto onShared = [](const vel::LevelSegment& s, real& px, real& py) {
      for (int e = 0; e < 2; ++e)
        if (std::min(s.key[e][0], s.key[e][1]) == 1 && std::max(s.key[e][0], s.key[e][1]) == 2) {
          px = s.x[e];
          py = s.y[e];
          return true;
        }
      return false;
    };
    real ax, ay, bx, by;
    ASSERT_TRUE(onShared(cut.segments[0], ax, ay));
    ASSERT_TRUE(onShared(cut.segments[1], bx, by));
    if (ax != bx || ay != by) ++differ;
  }
  EXPECT_EQ(differ, 0);
}

TEST_F(TriangleContours, PointListsOverflowAndBadInput) {
  // Two separate closed lines round two peaks on a small triangulated grid.
  auto peaks = [](double, double, int i, int j) { return ((i == 2 || i == 6) && j == 2) ? 1.0 : 0.0; };
  Mesh m = gridMesh(9, 5, 0, 8, peaks);
  const PointList full = tripts(m, 0.5, 1000, 10);
  ASSERT_EQ(full.nlines, 2);
  ASSERT_GT(full.iray[0], 5);

  const PointList five = tripts(m, 0.5, 5, 10);
  EXPECT_EQ(five.iray[0], 5);
  EXPECT_EQ(five.iray[1], 0);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning 101: Overflow - Too many contour points in TRIPTS!"});

  const PointList one = tripts(m, 0.5, 1000, 1);
  EXPECT_EQ(one.nlines, 1);
  EXPECT_EQ(one.iray[0], full.iray[0]);
  EXPECT_EQ(one.x[full.iray[0]], full.x[full.iray[0]]);  // the second line's points follow
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning 101: Overflow - Too many contour lines in TRIPTS!"});

  // Vertex numbers 0 and N + 1 skip their triangles with one warning; NaN
  // values and points cut nothing.
  const int n = m.n();
  m.i1[0] = 0;
  m.i2[1] = n + 1;
  m.z[0] = std::numeric_limits<real>::quiet_NaN();
  m.x[1] = std::numeric_limits<real>::quiet_NaN();
  tripts(m, 0.5, 1000, 10);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in TRIPTS!   (   0)"});
  const PointList none = tripts(m, 5, 1000, 0);
  EXPECT_EQ(none.nlines, 0);
  EXPECT_EQ(none.x[0], -7);  // nothing written
}

TEST_F(TriangleContours, GridPointListsFollowTheTracer) {
  // A 5 x 5 grid of zeros with Z(3, 3) = 1: one closed line of 9 points,
  // walked round the node clockwise.
  real x[5] = {1, 2, 3, 4, 5}, y[5] = {1, 2, 3, 4, 5}, z[25] = {};
  z[12] = 1;
  std::vector<real> xp(50, -7), yp(50, -7);
  std::vector<int> iray(5, -7);
  int nlines = -1;
  vel::CONPTS(x, 5, y, 5, z, 0.5, xp.data(), yp.data(), 50, iray.data(), 5, nlines);
  ASSERT_EQ(nlines, 1);
  ASSERT_EQ(iray[0], 9);
  const double want[9][2] = {{2.5, 3},       {2.6667, 3.3333}, {3, 3.5}, {3.3333, 3.3333}, {3.5, 3},
                             {3.3333, 2.6667}, {3, 2.5},         {2.6667, 2.6667}, {2.5, 3}};
  for (int k = 0; k < 9; ++k) {
    EXPECT_NEAR(xp[k], want[k][0], 1e-4) << k;
    EXPECT_NEAR(yp[k], want[k][1], 1e-4) << k;
  }
  // At level 0 the cell centres lie above the level: the line passes round
  // them, and still closes on its first point.
  vel::CONPTS(x, 5, y, 5, z, 0, xp.data(), yp.data(), 50, iray.data(), 5, nlines);
  ASSERT_EQ(nlines, 1);
  EXPECT_GT(iray[0], 9);
  EXPECT_EQ(xp[0], xp[iray[0] - 1]);
  EXPECT_EQ(yp[0], yp[iray[0] - 1]);
  EXPECT_TRUE(vt::takeWarnings().empty());

  vel::CONPTS(x, 5, y, 5, z, 0.5, xp.data(), yp.data(), 5, iray.data(), 5, nlines);
  EXPECT_EQ(nlines, 1);
  EXPECT_EQ(iray[0], 5);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning 101: Overflow - Too many contour points in CONPTS!"});

  // Two lines, room for one count: all stored points in IRAY(1), one warning.
  z[12] = 0;
  z[6] = z[18] = 1;
  vel::CONPTS(x, 5, y, 5, z, 0.5, xp.data(), yp.data(), 50, iray.data(), 1, nlines);
  EXPECT_EQ(nlines, 1);
  EXPECT_EQ(iray[0], 18);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning 101: Overflow - Too many contour lines in CONPTS!"});
  vel::CONPTS(x, 5, y, 5, z, 0.5, xp.data(), yp.data(), 50, iray.data(), 0, nlines);
  EXPECT_EQ(nlines, 0);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning 101: Overflow - Too many contour lines in CONPTS!"});

  // A line that ends on the border: Z(i, j) = X(i) at level 2.4, walked
  // upwards at x = 2.4.
  real zx[15];
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 5; ++i) zx[i + 5 * j] = x[i];
  vel::CONPTS(x, 5, y, 3, zx, static_cast<real>(2.4), xp.data(), yp.data(), 50, iray.data(), 5, nlines);
  ASSERT_EQ(nlines, 1);
  ASSERT_EQ(iray[0], 7);
  const double ys[7] = {1, 1.4, 1.6, 2, 2.4, 2.6, 3};
  for (int k = 0; k < 7; ++k) {
    EXPECT_NEAR(xp[k], 2.4, 1e-5);
    EXPECT_NEAR(yp[k], ys[k], 1e-5);
  }
}

class TriangleContourDraws : public dt::DrawTest {};

TEST_F(TriangleContourDraws, SharedLevelEdgeTwiceUnlessChained) {
  // The unit square as two triangles whose common diagonal 1-3 lies at the level.
  real x[4] = {0, 1, 1, 0}, y[4] = {0, 0, 1, 1}, z[4] = {1, 0, 1, 2};
  int i1[2] = {1, 1}, i2[2] = {2, 3}, i3[2] = {3, 4};
  dt::linearAxes(100, 100, 500, 1500);
  VELGLB.legendExplicitOn = 0;
  VELGLB.legendEntryCount = 0;
  auto pendown = [](const std::vector<dt::Draw>& d) {
    double len = 0;
    for (size_t k = 1; k < d.size(); ++k)
      if (d[k].pen == 2) len += std::hypot(d[k].x - d[k - 1].x, d[k].y - d[k - 1].y);
    return len;
  };
  vel::CONTRI(x, y, z, 4, i1, i2, i3, 2, 1);
  auto d = dt::takeDraws();
  EXPECT_EQ(dt::moveCount(d), 2) << dt::show(d);
  EXPECT_NEAR(pendown(d), 2 * 100 * std::sqrt(2.0), 0.1);
  EXPECT_EQ(VELGLB.contourLineCount, 1);

  VELGLB.contourLabelMode = 1;
  vel::CONTRI(x, y, z, 4, i1, i2, i3, 2, 1);
  d = dt::takeDraws();
  EXPECT_EQ(dt::moveCount(d), 1) << dt::show(d);
  EXPECT_NEAR(pendown(d), 100 * std::sqrt(2.0), 0.1);
  EXPECT_EQ(VELGLB.contourLabelMode, 1);
  VELGLB.contourLabelMode = 0;

  vel::LINTYP(2);  // dashed: chained, so the dashes run along the one line
  vel::CONTRI(x, y, z, 4, i1, i2, i3, 2, 1);
  d = dt::takeDraws();
  EXPECT_LT(pendown(d), 100 * std::sqrt(2.0) + 0.1);
  EXPECT_GT(pendown(d), 10);
  vel::LINTYP(0);

  // A level crossing nothing still registers its legend entry, a line in
  // the current colour.
  vel::SETCLR(4);
  vel::CONTRI(x, y, z, 4, i1, i2, i3, 2, 7);
  EXPECT_TRUE(dt::takeDraws().empty());
  EXPECT_EQ(VELGLB.contourLineCount, 4);
  EXPECT_EQ(VELGLB.legendEntryCount, 4);
  EXPECT_EQ(VELGLB.legendColours[3], 4);
  EXPECT_EQ(VELGLB.legendSymbols[3], -1);

  // Thick lines: three passes, shifted sideways, offset reset afterwards.
  VELGLB.curveThickness = 3;
  vel::CONCRV(x, y, 2, 5);
  d = dt::takeDraws();
  EXPECT_EQ(dt::moveCount(d), 3);
  EXPECT_EQ(VELGLB.parallelOffset, 0);
  EXPECT_EQ(VELGLB.contourLineCount, 5);
  VELGLB.curveThickness = 1;

  // A zero on a logarithmic axis: warning 27, nothing drawn, no entry.
  vt::takeLines();
  VELGLB.scalingModes[0] = 1;
  vel::CONCRV(x, y, 4, 5);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning  27: Non positive values for log scaling in CONCRV!"});
  EXPECT_EQ(VELGLB.contourLineCount, 5);
  EXPECT_EQ(VELGLB.legendEntryCount, 5);
  VELGLB.scalingModes[0] = 0;

  // Vertex numbers outside 1..N: one warning with the first.
  int b1[3] = {5, 1, 0}, b2[3] = {2, 3, 3}, b3[3] = {3, 4, 4};
  vel::CONTRI(x, y, z, 4, b1, b2, b3, 3, static_cast<real>(1.5));
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CONTRI!   (   5)"});
  VELGLB.level = 1;
  vel::CONTRI(x, y, z, 4, i1, i2, i3, 2, 1);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in CONTRI!   (   1)"});
}

TEST(FilledTriangles, OneTriangleCutAtEveryLevelOnPostScript) {
  vel::JQQLEV(0, 0, "TEST");
  vt::ScratchDir dir;
  vel::METAFL("PS");
  vel::SETPAG("DA4P");
  vel::VELINI();
  dt::linearAxes(100, 100, 300, 1500);
  VELGLB.contourShadingMode = 1;  // SHDMOD "POLY" "CONT": triangles are filled all the same
  vel::SETCLR(5);
  real x[3] = {0, 10, 0}, y[3] = {0, 0, 10}, z[3] = {0, 5, 10}, lev[4] = {8, 2, 6, 4};
  int i1 = 1, i2 = 2, i3 = 3;
  vel::CONFLL(x, y, z, 3, &i1, &i2, &i3, 1, lev, 4);
  EXPECT_EQ(VELGLB.contourShadingMode, 1);
  EXPECT_EQ(VELGLB.currentColour, 5);
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);
  // The band colours, taken while the scaling of this call holds: band 0
  // below the range, band k in the colour of its lower level.
  vel::SETZPA(2, 8);
  std::vector<std::vector<int>> band;
  for (int k = 0; k <= 4; ++k) {
    const auto c = vel::deviceColourOf(k == 0 ? VELGLB.belowRangeColour : vel::NZPOSN(static_cast<real>(2 * k)));
    band.push_back({c.r, c.g, c.b});
  }
  for (int k = 1; k <= 4; ++k) ASSERT_NE(band[k], band[k - 1]);
  // No triangles: nothing filled, modes restored.
  int none = 0;
  vel::CONFLL(x, y, z, 3, &i1, &i2, &i3, none, lev, 4);
  vel::CONFLL(x, y, z, 3, &i1, &i2, &i3, 1, lev, 0);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in CONFLL!   (   0)"});
  const double d = VELGLB.deviceScale, f = VELGLB.scaleFactor;
  const int height = VELGLB.pageExtentY;
  vel::VELFIN();

  const auto r = vt::runTool({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r72",
                              "-sPAPERSIZE=a4", "-sOutputFile=" + dir.path() + "/page.ppm", dir.path() + "/velumo.ps"});
  ASSERT_EQ(r.status, 0) << r.output;
  const vt::Image img = vt::readPpm(dir.path() + "/page.ppm");
  auto at = [&](double ux, double uy) {
    const double c = 0.1417322835, px = 300 + 100 * ux, py = 1500 - 100 * uy;
    return img.pixel(std::lround((150 + f * d * px) * c), std::lround(842 - (200 + f * d * (height - py)) * c));
  };
  // z = x / 2 + y: the corners lie in bands 0, 2 and 4, and every band
  // between shows inside the triangle.
  const struct {
    double x, y;
    int band;
  } probes[] = {{0.5, 0.5, 0}, {6, 0.5, 1}, {2, 1.5, 1}, {7, 1.5, 2}, {1, 4, 2},
                {2, 5.5, 3}, {6, 3.5, 3}, {1, 8, 4}, {1.5, 7.8, 4}};
  for (const auto& p : probes) EXPECT_EQ(at(p.x, p.y), band[p.band]) << p.x << " " << p.y;
  EXPECT_EQ(at(8, 8), (std::vector<int>{255, 255, 255}));  // outside
}
