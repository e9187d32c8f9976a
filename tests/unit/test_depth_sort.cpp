// The depth-sort buffer: the sort, the store, the projection of 3-D
// polygons and the far-to-near fill, read back from a rendered PostScript
// page.
#include "graf3d/depth_sort.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <set>
#include "regex_support.h"
#include <string>
#include <vector>

#include "control/colour.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw_support.h"
#include "pdf_support.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

std::vector<int> sortedIndex(const std::vector<real>& keys) {
  std::vector<int> idx(keys.size());
  std::iota(idx.begin(), idx.end(), 0);
  vel::qquick(keys.data(), idx.data(), static_cast<int>(idx.size()));
  return idx;
}

// The keys ascend along idx, and idx is a permutation.
void expectSorted(const std::vector<real>& keys, const std::vector<int>& idx) {
  for (size_t i = 1; i < idx.size(); ++i) ASSERT_LE(keys[idx[i - 1]], keys[idx[i]]) << "at " << i;
  std::vector<int> p = idx;
  std::sort(p.begin(), p.end());
  for (size_t i = 0; i < p.size(); ++i) ASSERT_EQ(p[i], static_cast<int>(i));
}

int stored() {
  int n = 0;
  vel::QQSINI(3, 0, 0, n);
  return n;
}

}  // namespace

TEST(DepthSort, QuickSortOrdersIndices) {
  EXPECT_EQ(sortedIndex({3, 1, 2}), (std::vector<int>{1, 2, 0}));
  vel::qquick(nullptr, nullptr, 0);  // nothing to touch
  vel::qquick(nullptr, nullptr, -4);

  std::mt19937 rng(7);
  std::uniform_real_distribution<float> any(-1000, 1000);
  for (int n : {2, 12, 13, 14, 40, 1000}) {
    std::vector<real> keys(static_cast<size_t>(n));
    for (real& k : keys) k = any(rng);
    const auto idx = sortedIndex(keys);
    expectSorted(keys, idx);
    // Distinct keys: the same as a plain sort.
    std::vector<real> plain = keys;
    std::sort(plain.begin(), plain.end());
    for (int i = 0; i < n; ++i) EXPECT_EQ(keys[idx[i]], plain[i]);
  }

  const int big = 1000000;
  std::vector<real> keys(big), few(big), rising(big);
  std::uniform_int_distribution<int> three(0, 2);
  for (int i = 0; i < big; ++i) {
    keys[i] = any(rng);
    few[i] = static_cast<real>(three(rng));
    rising[i] = static_cast<real>(i % 1000);
  }
  expectSorted(keys, sortedIndex(keys));
  expectSorted(few, sortedIndex(few));
  expectSorted(rising, sortedIndex(rising));

  // Keys that do not compare leave the index a permutation and run no scan
  // off its ends.
  std::vector<real> odd = {5, std::numeric_limits<real>::quiet_NaN(), 1, 4, 2, 9, 3, 8, 7, 6, 0, 11, 12, 10, 13};
  for (int i = 0; i < 40; ++i) odd.push_back(odd[static_cast<size_t>(i)] * 2);
  auto idx = sortedIndex(odd);
  std::sort(idx.begin(), idx.end());
  for (size_t i = 0; i < idx.size(); ++i) EXPECT_EQ(idx[i], static_cast<int>(i));
}

TEST(DepthSort, StoreRoundsGrowsAndDrops) {
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.level = 1;
  int ierr = -1;
  vel::DBFINI(3, 0, ierr);  // no memory yet, no warning
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(stored(), 0);

  const real x[] = {static_cast<real>(10.4), static_cast<real>(10.5), static_cast<real>(-0.7)};
  const real y[] = {40000, static_cast<real>(-40000.7), static_cast<real>(70000.5)};
  vel::QQSPUT(x, y, 1, 5, ierr);
  EXPECT_EQ(ierr, 0);
  // Beyond its first capacity the store grows.
  vel::DBFINI(3, 4, ierr);
  for (int k = 0; k < 5; ++k) {
    vel::QQSPUT(x, y, static_cast<real>(k), k, ierr);
    EXPECT_EQ(ierr, 0);
  }
  EXPECT_EQ(stored(), 5);  // a second DBFINI started afresh
  // A vertex or key that is not finite drops the polygon.
  const real inf = std::numeric_limits<real>::infinity();
  const real bad[] = {1, inf, 2};
  vel::QQSPUT(bad, y, 1, 1, ierr);
  vel::QQSPUT(x, y, std::numeric_limits<real>::quiet_NaN(), 1, ierr);
  EXPECT_EQ(stored(), 5);

  vel::QQSINI(2, 0, 0, ierr);
  real gx[3], gy[3];
  int colour = -1;
  vel::QQSGET(gx, gy, 0, colour, ierr);  // the largest key first
  EXPECT_EQ(ierr, 0);
  EXPECT_EQ(colour, 4);
  EXPECT_EQ(std::vector<real>(gx, gx + 3), (std::vector<real>{10, 11, 0}));
  EXPECT_EQ(std::vector<real>(gy, gy + 3), (std::vector<real>{40000, -40000, 70001}));
  vel::QQSGET(gx, gy, 4, colour, ierr);
  EXPECT_EQ(colour, 0);
  vel::QQSGET(gx, gy, 5, colour, ierr);
  EXPECT_EQ(ierr, 1);
  vel::QQSGET(gx, gy, -1, colour, ierr);
  EXPECT_EQ(ierr, 1);

  vel::QQSINI(1, 0, 0, ierr);
  vel::QQSPUT(x, y, 1, 1, ierr);  // no buffer open
  EXPECT_EQ(ierr, 1);
  vel::DBFINI(5, 10, ierr);
  EXPECT_EQ(ierr, 1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning  53: Not enough memory in TEST!"});
}

TEST(DepthSort, ProjectsAndClipsPolygons) {
  vel::JQQLEV(0, 0, "TEST");
  // A view straight down the z axis with depth z + 1: plot (500 + 100 x, 500 - 100 y).
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) VELGLB.viewMatrix[r][c] = 0;
  VELGLB.viewMatrix[0][0] = 1;
  VELGLB.viewMatrix[1][1] = 1;
  VELGLB.viewMatrix[2][2] = 1;
  VELGLB.viewMatrix[2][3] = 1;
  VELGLB.viewMatrix[3][3] = 2;
  VELGLB.projectionRadius = 200;
  VELGLB.projectionCentreX = 500;
  VELGLB.projectionCentreY = 500;
  for (real& l : VELGLB.boxLengths) l = 2;

  int ierr = 0;
  vel::DBFINI(4, 8, ierr);
  const real x[] = {-1, 1, 1, -1, 0}, y[] = {-1, -1, 1, 1, 0};
  const real z[] = {0, 0, static_cast<real>(0.5), static_cast<real>(0.5), 7};
  vel::QQDS3D(x, y, z, 4, 3);
  const real xo[] = {static_cast<real>(-1.01), 1, 1, -1};
  vel::QQDS3D(xo, y, z, 4, 4);  // a corner outside the box
  vel::QQDS3D(xo, y, z, 5, 5);  // own key, no clip test
  vel::QQDS3D(x, y, z, 3, 6);   // another size than the buffer's
  EXPECT_EQ(stored(), 2);

  VELGLB.clipMode3D = 1;  // the view volume: -w <= x', y' <= w, 0 <= z' <= w
  const real zf[] = {0, 0, 0, 2};
  vel::QQDS3D(xo, y, z, 4, 7);
  vel::QQDS3D(x, y, zf, 4, 8);  // z' = 3 beyond w = 2
  VELGLB.clipMode3D = -1;
  vel::QQDS3D(x, y, zf, 4, 9);
  EXPECT_EQ(stored(), 4);

  vel::QQSINI(2, 0, 0, ierr);
  real gx[4], gy[4];
  int colour = 0;
  std::vector<int> order;
  for (int k = 0; k < 4; ++k) {
    vel::QQSGET(gx, gy, k, colour, ierr);
    order.push_back(colour);
    if (colour == 3) {
      EXPECT_EQ(std::vector<real>(gx, gx + 4), (std::vector<real>{400, 600, 600, 400}));
      EXPECT_EQ(std::vector<real>(gy, gy + 4), (std::vector<real>{600, 600, 400, 400}));
    }
  }
  // Keys: 5 -> 7, 9 -> (0.5 * 3 + 1.5) / 4 = 0.75, 7 -> 0.625, 3 -> 0.625.
  EXPECT_EQ(order[0], 5);
  EXPECT_EQ(order[1], 9);
  EXPECT_EQ(std::set<int>(order.begin() + 2, order.end()), (std::set<int>{3, 7}));
  vel::QQSINI(1, 0, 0, ierr);
}

TEST(DepthSort, FillsFarToNearOnPostScript) {
  vt::ScratchDir dir;
  vel::METAFL("PS");
  vel::SETPAG("DA4P");
  vel::VELINI();
  int ierr = 0;
  vel::DBFINI(4, 1, ierr);
  // Two overlapping squares: the nearer (key 0.3) red, the farther (0.6) blue.
  const real xn[] = {300, 900, 900, 300}, yn[] = {900, 900, 300, 300};
  const real xf[] = {600, 1200, 1200, 600}, yf[] = {1200, 1200, 600, 600};
  vel::QQSPUT(xn, yn, static_cast<real>(0.3), 0x010000FF, ierr);
  vel::QQSPUT(xf, yf, static_cast<real>(0.6), 0x01FF0000, ierr);
  const double d = VELGLB.deviceScale, f = VELGLB.scaleFactor;
  const int height = VELGLB.pageExtentY;
  vel::DBFFIN(4);
  EXPECT_EQ(stored(), 0);
  vel::VELFIN();

  const std::string ps = dir.read("velumo.ps");
  const auto r = vt::runTool({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r72",
                              "-sPAPERSIZE=a4", "-sOutputFile=" + dir.path() + "/page.ppm", dir.path() + "/velumo.ps"});
  ASSERT_EQ(r.status, 0) << r.output;
  const vt::Image img = vt::readPpm(dir.path() + "/page.ppm");
  auto at = [&](double x, double y) {
    const double c = 0.1417322835;
    return img.pixel(std::lround((150 + f * d * x) * c), std::lround(842 - (200 + f * d * (height - y)) * c));
  };
  EXPECT_EQ(at(450, 450), (std::vector<int>{255, 0, 0})) << ps.substr(0, 2000);
  EXPECT_EQ(at(750, 750), (std::vector<int>{255, 0, 0}));  // the overlap: the nearer on top
  EXPECT_EQ(at(1050, 1050), (std::vector<int>{0, 0, 255}));
}

class DepthSortDraws : public dt::DrawTest {};

TEST_F(DepthSortDraws, MeshOutlinesFollowEachFill) {
  int ierr = 0;
  vel::DBFINI(3, 2, ierr);
  const real xa[] = {100, 300, 100}, ya[] = {100, 100, 300};
  const real xb[] = {500, 700, 500}, yb[] = {500, 500, 700};
  vel::QQSPUT(xa, ya, 1, 3, ierr);
  vel::QQSPUT(xb, yb, 2, 4, ierr);
  VELGLB.surfaceMeshMode = 1;
  vel::SETCLR(7);
  vel::DBFFIN(3);
  const auto d = dt::takeDraws();
  // On the metafile a fill is its outline; the mesh outline follows it as a
  // closed stroke of its own. The farther triangle (b) comes first.
  std::vector<size_t> starts;
  for (size_t i = 0; i + 3 < d.size(); ++i) {
    const bool closed = d[i].pen == 3 && d[i + 3].pen == 2 && d[i + 3].x == d[i].x && d[i + 3].y == d[i].y &&
                        d[i + 1].pen == 2 && d[i + 2].pen == 2;
    if (closed && (d[i].x == 100 || d[i].x == 500) && d[i].y == d[i].x) starts.push_back(i);
  }
  ASSERT_EQ(starts.size(), 4u) << dt::show(d);
  EXPECT_EQ(d[starts[1]].x, 500);
  EXPECT_EQ(d[starts[3]].x, 100);
  EXPECT_EQ(VELGLB.currentColour, 7);
}

TEST_F(DepthSortDraws, FacesOfSeveralSurfacesWaitForOneOrder) {
  // A near triangle without mesh, then a far quadrilateral with its mesh in
  // colour 7, stored as two surfaces: they wait through a colour setting and
  // are drawn far to near, each with its own outline, when another routine
  // makes its level check. They are clipped to the axis system: the page.
  dt::linearAxes(1, 1, 0, 0);
  int ierr = 0;
  vel::openSharedDepthSort(3, 1, ierr);
  const real xa[] = {100, 300, 100}, ya[] = {100, 100, 300};
  vel::QQSPUT(xa, ya, 1, 3, ierr);
  vel::keepDepthSorted(-1);
  vel::openSharedDepthSort(4, 1, ierr);
  const real xb[] = {500, 700, 700, 500}, yb[] = {500, 500, 700, 700};
  vel::QQSPUT(xb, yb, 2, 4, ierr);
  vel::keepDepthSorted(7);
  vel::SETCLR(5);
  EXPECT_TRUE(dt::takeDraws().empty());
  vel::JQQLEV(1, 3, "RLINE");
  const auto d = dt::takeDraws();
  // The far quadrilateral (scan lines, then its mesh outline) comes whole
  // before the near triangle (on the metafile a fill is its outline), which
  // has no mesh.
  size_t lastFar = 0, firstNear = d.size();
  std::vector<real> starts;  // where each closed path begins
  for (size_t i = 0; i < d.size(); ++i) {
    if (d[i].x >= 500) lastFar = i;
    if (d[i].x <= 300 && firstNear == d.size()) firstNear = i;
    if (i + 1 < d.size() && d[i].pen == 3 && d[i + 1].pen == 2 && (d[i].x == 100 || d[i].x == 500) &&
        d[i].y == d[i].x)
      starts.push_back(d[i].x);
  }
  EXPECT_LT(lastFar, firstNear) << dt::show(d);
  EXPECT_EQ(starts, (std::vector<real>{500, 100}));
  EXPECT_EQ(VELGLB.currentColour, 5);
  vel::JQQLEV(1, 3, "RLINE");
  EXPECT_TRUE(dt::takeDraws().empty());  // drawn once
}
