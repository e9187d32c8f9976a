// The virtual raster, its raw bitmap file, the image writers and the octree
// quantisation. The written files are checked with their real readers
// (tiffinfo, netpbm) where a reader exists.
#include <sys/wait.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "control/device.h"
#include "control/level.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "control/colour.h"
#include "draw/triangle.h"
#include "raster/image_files.h"
#include "raster/image_writers.h"
#include "raster/octree.h"
#include "raster/pixel_edges.h"
#include "raster/raster_fields.h"
#include "raster/raster_services.h"
#include "support.h"

using vel::VELGLB;

namespace {

using Pixels = std::set<std::pair<int, int>>;

// A raster of w x h pixels (3 bytes a pixel when rgb) with the grey table
// entry i = (i, i, i) and drawing colour 7.
void raster(int w, int h, bool rgb = false, int screenMode = 0) {
  int table[256];
  for (int i = 0; i < 256; ++i) table[i] = i * 0x010101;
  vel::QQVVLT(3, table);
  int result = -1;
  vel::QQVINI(0, 0, w, h, 1, screenMode, rgb ? 1 : 0, result);
  ASSERT_EQ(result, 0);
  vel::QQVCLR(7);
}

// The pixels that are not 0.
Pixels lit() {
  const vel::RasterView v = vel::rasterView();
  Pixels out;
  for (int y = 0; y < v.height; ++y)
    for (int x = 0; x < v.width; ++x) {
      int value = 0;
      vel::QQVRPX(x, y, value, 0);
      if (value != 0) out.insert({x, y});
    }
  return out;
}

// The raster line of the drawing routines, each pixel kept when it lies in
// a w x h raster: the reference for clipped lines.
Pixels referenceLine(long long x1, long long y1, long long x2, long long y2, int w, int h) {
  Pixels out;
  const long long dx = std::llabs(x2 - x1), dy = std::llabs(y2 - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  long long x = x1, y = y1;
  auto plot = [&] {
    if (x >= 0 && y >= 0 && x < w && y < h) out.insert({static_cast<int>(x), static_cast<int>(y)});
  };
  plot();
  if (dx > dy) {
    long long e = -(dx / 2);
    for (long long i = 0; i < dx; ++i) {
      e += dy;
      x += sx;
      if (e > 0) e -= dx, y += sy;
      plot();
    }
  } else {
    long long e = -(dy / 2);
    for (long long i = 0; i < dy; ++i) {
      e += dx;
      y += sy;
      if (e > 0) e -= dy, x += sx;
      plot();
    }
  }
  return out;
}

// Output and exit status of a command.
std::pair<std::string, int> run(const std::string& command) {
  std::string out;
  FILE* p = popen(("(" + command + ") 2>&1").c_str(), "r");
  char buf[4096];
  for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) out.append(buf, n);
  int status = pclose(p);
  return {out, WIFEXITED(status) ? WEXITSTATUS(status) : -1};
}

vel::ImageRequest requestOf(int format = 0) {
  const vel::RasterView v = vel::rasterView();
  static int table[256];
  for (int i = 0; i < 256; ++i) table[i] = i * 0x010101;
  return {601, v.width, v.height, table, 256, format, v.holdsRgb ? 24 : 8, 0};
}

}  // namespace

TEST(VirtualRaster, SizeFollowsThePageUnlessGiven) {
  struct Case {
    int pageW, pageH, given, w, h, expectW, expectH;
  } cases[] = {{2969, 2099, 0, 1, 1, 853, 603}, {2099, 2969, 0, 1, 1, 603, 853}, {2000, 2000, 0, 1, 1, 603, 853},
               {2969, 2099, 2, 40, 30, 40, 30}};
  for (const Case& c : cases) {
    int w = c.w, h = c.h, result = -1;
    vel::QQVINI(c.pageW, c.pageH, w, h, c.given, 0, 0, result);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.expectW, c.expectH));
    vel::QQVFIN();
  }
}

TEST(VirtualRaster, StartsBlackOrWhiteOnAReversedRgbRaster) {
  raster(4, 3, true, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(vel::QQVPTR()), 36), std::string(36, '\xff'));
  vel::QQVFLL(0, 0, 3, 2, 9);
  vel::QQVERS();
  EXPECT_EQ(static_cast<unsigned char>(vel::QQVPTR()[35]), 255);
  raster(4, 3, false, 2);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(vel::QQVPTR()), 12), std::string(12, '\0'));
}

TEST(VirtualRaster, ARasterTooLargeIsRefusedNotWrapped) {
  int w = INT_MAX, h = INT_MAX, result = 0;
  vel::QQVINI(0, 0, w, h, 1, 0, 1, result);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(vel::QQVPTR(), nullptr);
  w = 65536, h = 65536;  // 2^32 pixels: a 32-bit product would be 0
  vel::QQVINI(0, 0, w, h, 1, 0, 1, result);
  if (result == 0) {  // where memory is promised lazily: the last pixel is there
    vel::QQVWPX(65535, 65535, 0x01050505);
    int value = 0;
    vel::QQVRPX(65535, 65535, value, 1);
    EXPECT_EQ(value, 0x01050505);
  }
  vel::QQVFIN();
}

TEST(VirtualRaster, TheDeviceStartStopsWhenTheRasterCannotBeHad) {
  vt::ScratchDir dir;
  EXPECT_EXIT(
      {
        vel::METAFL("PNG");
        VELGLB.windowGeometryMode = 2;
        VELGLB.requestedWindow[2] = INT_MAX;
        VELGLB.requestedWindow[3] = INT_MAX;
        vel::IMGFMT("RGB");
        vel::VELINI();
      },
      ::testing::ExitedWithCode(1), "");
}

TEST(VirtualRaster, LinesPlotTheirBresenhamPixels) {
  struct Case {
    int x1, y1, x2, y2;
    Pixels expected;
  } cases[] = {
      {0, 0, 4, 1, {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 1}}},
      {4, 1, 0, 0, {{4, 1}, {3, 1}, {2, 1}, {1, 0}, {0, 0}}},
      {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
      {5, 7, 5, 7, {{5, 7}}},
      {2, 2, 5, 5, {{2, 2}, {3, 3}, {4, 4}, {5, 5}}},
      {1, 6, 1, 3, {{1, 6}, {1, 5}, {1, 4}, {1, 3}}},
  };
  for (const Case& c : cases) {
    raster(10, 10);
    vel::QQVLIN(c.x1, c.y1, c.x2, c.y2);
    EXPECT_EQ(lit(), c.expected) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
  }
}

TEST(VirtualRaster, LinesOffTheRasterDrawOnlyTheirInsidePixels) {
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> coord(-60, 160);
  for (int i = 0; i < 400; ++i) {
    const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    raster(100, 80, i % 2 == 1);
    vel::QQVLIN(x1, y1, x2, y2);
    ASSERT_EQ(lit(), referenceLine(x1, y1, x2, y2, 100, 80)) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
  // The int limits: a few steps of arithmetic, not billions of pixels.
  raster(100, 80);
  vel::QQVLIN(INT_MIN, 40, INT_MAX, 40);
  vel::QQVLIN(50, INT_MAX, 50, INT_MIN);
  vel::QQVLIN(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  vel::QQVLIN(INT_MAX, INT_MIN, INT_MIN, INT_MAX);
  Pixels all = lit();
  for (int x = 0; x < 100; ++x) EXPECT_TRUE(all.count({x, 40}));
  for (int y = 0; y < 80; ++y) EXPECT_TRUE(all.count({50, y}));
  const Pixels diagonal = referenceLine(-2000000, -2000000, 2000000, 2000000, 100, 80);
  raster(100, 80);
  vel::QQVLIN(-2000000, -2000000, 2000000, 2000000);
  EXPECT_EQ(lit(), diagonal);
}

// Inside an axis system the pixel clipping rectangle stops one pixel short
// of the frame: lines, boxes and triangles keep to it, the pixels they draw
// inside it the same as without it.
TEST(VirtualRaster, LinesBoxesAndTrianglesKeepToThePixelClipping) {
  const int L = 10, T = 5, R = 60, B = 40;
  auto inRect = [&](const Pixels& all) {
    Pixels out;
    for (const auto& p : all)
      if (p.first >= L && p.first <= R && p.second >= T && p.second <= B) out.insert(p);
    return out;
  };
  std::mt19937 rng(11);
  std::uniform_int_distribution<int> coord(-30, 130);
  for (int i = 0; i < 300; ++i) {
    const int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    raster(100, 80, i % 2 == 1);
    vel::pixelClipRect = {L, T, R, B};
    vel::QQVLIN(x1, y1, x2, y2);
    ASSERT_EQ(lit(), inRect(referenceLine(x1, y1, x2, y2, 100, 80))) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
  raster(100, 80);
  vel::QQVFLL(0, 0, 99, 79, 9);
  const Pixels whole = lit();
  raster(100, 80);
  vel::pixelClipRect = {L, T, R, B};
  vel::QQVFLL(-5, -5, 120, 90, 9);
  EXPECT_EQ(lit(), inRect(whole));
  const int xs[] = {-20, 120, 50}, ys[] = {-10, 20, 90};
  raster(100, 80);
  vel::QQVFTR(xs, ys, 9);
  const Pixels triangle = lit();
  raster(100, 80);
  vel::pixelClipRect = {L, T, R, B};
  vel::QQVFTR(xs, ys, 9);
  EXPECT_EQ(lit(), inRect(triangle));
  // An empty rectangle draws nothing.
  raster(100, 80);
  vel::pixelClipRect = {R, T, L, B};
  vel::QQVLIN(0, 20, 99, 20);
  vel::QQVFLL(0, 0, 99, 79, 9);
  vel::QQVFTR(xs, ys, 9);
  EXPECT_TRUE(lit().empty());
}

// On a 3-D plane the driver keeps fills off the pixels of the lines along
// the frame's slanted image: lines (their walks long and short, cut by the
// edges anywhere), spans, boxes and triangles draw the pixels they draw
// without the edges that lie inside them, and nothing else.
TEST(VirtualRaster, LinesBoxesAndTrianglesKeepToTheEdgesOfAFrameOnAPlane) {
  // 2 (x - 10) 23 - 2 (y - 70) 90 > 90 and its like: beyond the pixels of
  // the lines from (10, 70) to (100, 93) (inside above it), from (85, -5) to
  // (12, 60) and from (30, 0) to (31, 79).
  const vel::PixelClipEdges edges{3, 7, 0,
                                  {{46, -180, 90 + 2 * (10 * 23 - 70 * 90), 0},
                                   {130, 146, 73 + 2 * (85 * 65 - 5 * 73), 0},
                                   {158, -2, 79 + 2 * (30 * 79), 0}}};
  auto kept = [&](const Pixels& all) {
    Pixels out;
    for (const auto& [x, y] : all) {
      bool in = true;
      for (int i = 0; i < edges.n; ++i) in = in && edges.edge[i].a * x + edges.edge[i].b * y > edges.edge[i].c;
      if (in) out.insert({x, y});
    }
    return out;
  };
  std::mt19937 rng(5);
  std::uniform_int_distribution<int> coord(-60, 160);
  for (int i = 0; i < 400; ++i) {
    int x1 = coord(rng), y1 = coord(rng), x2 = coord(rng), y2 = coord(rng);
    if (i % 5 == 0) y2 = y1;  // rows
    if (i % 7 == 0) x2 = x1;  // columns
    raster(100, 80, i % 2 == 1);
    vel::pixelClipEdges = edges;
    vel::QQVLIN(x1, y1, x2, y2);
    const Pixels drawn = lit();
    vel::pixelClipEdges = {};
    ASSERT_EQ(drawn, kept(referenceLine(x1, y1, x2, y2, 100, 80))) << x1 << "," << y1 << " " << x2 << "," << y2;
  }
  raster(100, 80);
  vel::QQVFLL(0, 0, 99, 79, 9);
  const Pixels whole = lit();
  const int xs[] = {-20, 120, 50}, ys[] = {-10, 20, 90};
  raster(100, 80);
  vel::QQVFTR(xs, ys, 9);
  const Pixels triangle = lit();
  raster(100, 80);
  vel::pixelClipEdges = edges;
  vel::QQVFLL(-5, -5, 120, 90, 9);
  EXPECT_EQ(lit(), kept(whole));
  raster(100, 80);
  vel::pixelClipEdges = edges;
  vel::QQVFTR(xs, ys, 9);
  EXPECT_EQ(lit(), kept(triangle));
  raster(100, 80);
  vel::pixelClipEdges = edges;
  for (int y = 0; y < 80; ++y) vel::QQVSPN(y, -10, 110);
  EXPECT_EQ(lit(), kept(whole));
  vel::pixelClipEdges = {};
}

// Where two planes meet the later takes the pixels the earlier kept off: a
// run that ends on those pixels, or next to them, is drawn on across them
// to the edge; one that ends farther off is not.
TEST(VirtualRaster, RunsReachAcrossThePixelsAnEdgeTakes) {
  // The pixels of the line from (40, 0) to (60, 79), taken from the left:
  // -2 (79 (x - 40) - 20 y) >= -79.
  const long long a = -2 * 79, b = 2 * 20, c = -79 - 1 - 2 * 79 * 40;
  auto limit = [&](int y) {  // the last column the edge lets a row reach
    int x = 99;
    while (a * x + b * y <= c) --x;
    return x;
  };
  auto band = [&](int y) {  // the first column of the line's pixels
    int x = limit(y);
    while (a * x + b * y <= c + 2 * 79 + 1) --x;
    return x + 1;
  };
  for (int y : {0, 13, 40, 79}) {
    for (int end : {band(y) - 3, band(y) - 2, band(y) - 1, band(y), limit(y) - 1, limit(y) + 4}) {
      raster(100, 80);
      vel::pixelClipEdges = {1, 8, 0, {{a, b, c, 2 * 79 + 1}}};
      vel::QQVSPN(y, 5, end);
      vel::QQVLIN(5, y, end, y);
      vel::pixelClipEdges = {};
      Pixels expected;
      const int last = end >= band(y) - 1 ? limit(y) : end;
      for (int x = 5; x <= last; ++x) expected.insert({x, y});
      EXPECT_EQ(lit(), expected) << "row " << y << " to " << end;
    }
  }
}

TEST(VirtualRaster, BoxesIncludeBothCornersAndStayInside) {
  raster(10, 8);
  vel::QQVFLL(2, 3, 4, 5, 9);
  Pixels expected;
  for (int y = 3; y <= 5; ++y)
    for (int x = 2; x <= 4; ++x) expected.insert({x, y});
  EXPECT_EQ(lit(), expected);
  int value = 0;
  vel::QQVRPX(2, 3, value, 0);
  EXPECT_EQ(value, 9);
  EXPECT_EQ(vel::rasterView().currentIndex, 7);  // the current colour stays
  vel::QQVFLL(5, 0, 4, 7, 9);                    // x1 > x2: nothing
  EXPECT_EQ(lit(), expected);
  raster(10, 8, true);
  vel::QQVFLL(-100, -5, 100, 2, 0x01030201);
  EXPECT_EQ(lit().size(), 30u);
  vel::QQVRPX(9, 2, value, 1);
  EXPECT_EQ(value, 0x01030201);
}

TEST(VirtualRaster, TrianglesFillBetweenTheirEdges) {
  // One row: from the smallest to the largest x.
  raster(10, 10);
  const int xs[3] = {6, 1, 3}, ys[3] = {4, 4, 4};
  vel::QQVFTR(xs, ys, 5);
  Pixels row;
  for (int x = 1; x <= 6; ++x) row.insert({x, 4});
  EXPECT_EQ(lit(), row);
  EXPECT_EQ(vel::rasterView().currentIndex, 5);

  // A right triangle: row y holds x = 0..y.
  raster(10, 10);
  const int rx[3] = {0, 0, 6}, ry[3] = {0, 6, 6};
  vel::QQVFTR(rx, ry, 5);
  Pixels right;
  for (int y = 0; y <= 6; ++y)
    for (int x = 0; x <= y; ++x) right.insert({x, y});
  EXPECT_EQ(lit(), right);

  // Partly outside: the same pixels as the part of a raster that holds it all.
  const int tx[3] = {-30, 40, 5}, ty[3] = {-20, 3, 50};
  raster(20, 15);
  vel::QQVFTR(tx, ty, 5);
  Pixels clipped = lit();
  EXPECT_FALSE(clipped.empty());
  for (const auto& p : clipped) EXPECT_TRUE(p.first < 20 && p.second < 15);
  // Every row of the raster that the triangle crosses is one run of pixels.
  for (int y = 0; y < 15; ++y) {
    int first = -1, last = -1, count = 0;
    for (int x = 0; x < 20; ++x)
      if (clipped.count({x, y})) {
        if (first < 0) first = x;
        last = x;
        ++count;
      }
    if (count) {
      EXPECT_EQ(count, last - first + 1) << y;
    }
  }
  // Corners at the int limits end quickly and stay inside.
  const int fx[3] = {INT_MIN, INT_MAX, 0}, fy[3] = {INT_MIN, 0, INT_MAX};
  raster(20, 15);
  vel::QQVFTR(fx, fy, 5);
  EXPECT_FALSE(lit().empty());
}

TEST(VirtualRaster, TriangleCornerOrder) {
  struct Case {
    int v[3];
    int order[3];
  } cases[] = {{{1, 2, 3}, {0, 1, 2}}, {{1, 3, 2}, {0, 2, 1}}, {{2, 3, 1}, {2, 0, 1}},
               {{2, 1, 3}, {1, 0, 2}}, {{3, 1, 2}, {1, 2, 0}}, {{3, 2, 1}, {2, 1, 0}},
               {{2, 1, 2}, {1, 0, 2}}, {{5, 5, 5}, {2, 1, 0}}};
  for (const Case& c : cases) {
    int order[3];
    vel::qqtri1(c.v, order);
    EXPECT_EQ(std::vector<int>(order, order + 3), std::vector<int>(c.order, c.order + 3));
  }
}

TEST(VirtualRaster, ColoursOfIndexAndRgbRasters) {
  raster(4, 4, true);
  vel::QQVCLR(20);
  vel::QQVCLR(0x01102030);  // explicit on RGB: the index stays
  vel::RasterView v = vel::rasterView();
  EXPECT_EQ(v.currentIndex, 20);
  EXPECT_EQ(v.currentBlue, 0x10);
  vel::QQVLIN(0, 0, 0, 0);
  int value = 0;
  vel::QQVRPX(0, 0, value, 1);
  EXPECT_EQ(value, 0x01102030);
  vel::QQVRPX(0, 0, value, 0);  // the nearest grey
  EXPECT_EQ(value, 32);
  vel::QQVRPX(4, 0, value, 1);
  EXPECT_EQ(value, 0);

  raster(4, 4);
  vel::QQVCLR(0x01404040);
  v = vel::rasterView();
  EXPECT_EQ(v.currentIndex, 64);
  EXPECT_EQ(v.currentRed, 64);
  vel::QQVWPX(1, 1, 300);  // an index counts modulo 256
  vel::QQVRPX(1, 1, value, 0);
  EXPECT_EQ(value, 44);
  vel::QQVRPX(1, 1, value, 1);
  EXPECT_EQ(value, 0x012C2C2C);
}

TEST(VirtualRaster, TableKindsLoadTheirColours) {
  int table[256];
  for (int i = 0; i < 256; ++i) table[i] = 0x00FF00;
  table[0] = 0x808080;
  vel::QQVVLT(3, table);
  for (int i = 0; i < 256; ++i) table[i] = 0x0000FF;
  vel::QQVVLT(0, table);  // the small table: nine entries, searched alone
  EXPECT_EQ(vel::rasterColourTable.blue[8], 0xFF);
  EXPECT_EQ(vel::rasterColourTable.green[9], 0xFF);
  EXPECT_EQ(vel::qqgind(0, 255, 0), 8);
  vel::QQVVLT(7, table);  // VGA: sixteen
  EXPECT_EQ(vel::rasterColourTable.blue[15], 0xFF);
  EXPECT_EQ(vel::rasterColourTable.green[16], 0xFF);
  raster(2, 1);  // the raster draws an index through the table it was given
  vel::QQVVLT(7, table);
  vel::QQVWPX(0, 0, 3);
  int value = 0;
  vel::QQVRPX(0, 0, value, 1);
  EXPECT_EQ(value, 0x01FF0000);
}

TEST(VirtualRaster, RowsAndRectanglesConvertAndClip) {
  raster(6, 3);
  const unsigned char rgb[9] = {10, 10, 10, 20, 20, 20, 30, 30, 30};
  vel::QQVROW(rgb, -1, 1, 3, 1);  // the first pixel lies left of the raster
  vel::QQVROW(rgb, 5, 2, 3, 1);   // only one fits
  unsigned char out[3 * 6 * 3];
  vel::QQVRDR(out, 0, 1, 6, 1, 0);
  EXPECT_EQ(std::vector<int>(out, out + 6), (std::vector<int>{20, 30, 0, 0, 0, 0}));
  vel::QQVRDR(out, 4, 1, 3, 2, 1);  // the column beyond the raster reads 0
  EXPECT_EQ(std::vector<int>(out, out + 18), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 0,  //
                                                                 0, 0, 0, 10, 10, 10, 0, 0, 0}));
  vel::QQVROW(rgb, 0, 3, 3, 1);  // below the raster
  vel::QQVROW(rgb, 0, -1, 3, 1);
  EXPECT_EQ(lit().size(), 3u);
}

TEST(RawBitmapFile, RoundTripAndOtherSizes) {
  vt::ScratchDir dir;
  raster(5, 4, true);
  vel::QQVFLL(1, 1, 3, 2, 0x01C08040);
  int error = -1;
  vel::QQVFIL("a.bmp", 0, error);
  EXPECT_EQ(error, 0);
  const std::string file = dir.read("a.bmp");
  ASSERT_EQ(file.size(), 80u + 60u);
  EXPECT_EQ(file.substr(0, 80), "!Bitmap VELUMO VIRT     5     4     8    15    24    32     0     1     0" +
                                    std::string(7, ' '));
  const std::string pixels(reinterpret_cast<char*>(vel::QQVPTR()), 60);
  raster(5, 4, true);
  vel::QQVFIL("a.bmp", 1, error);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(vel::QQVPTR()), 60), pixels);

  // Into a smaller index raster: min(heights) rows, colours to nearest indices.
  raster(3, 2);
  vel::QQVFIL("a.bmp", 1, error);
  EXPECT_EQ(error, 0);
  int value = 0;
  vel::QQVRPX(1, 1, value, 0);
  EXPECT_EQ(value, 128);  // the grey nearest to (192, 128, 64)
  EXPECT_EQ(lit().size(), 2u);
}

TEST(RawBitmapFile, WindowDumpsAreRemappedAndWidePixelsConverted) {
  vt::ScratchDir dir;
  auto write = [](const std::string& header, const std::string& rows) {
    std::string h = header;
    h.resize(80, ' ');
    std::ofstream("w.bmp", std::ios::binary) << h << rows;
  };
  write("!Bitmap VELUMO X11      4     1     8     4     8    32     0     0     5", std::string("\x05\x07\x06\x00", 4));
  raster(4, 1);
  int error = -1;
  vel::QQVFIL("w.bmp", 1, error);
  EXPECT_EQ(error, 0);
  unsigned char out[4];
  vel::QQVRDR(out, 0, 0, 4, 1, 0);
  EXPECT_EQ(std::vector<int>(out, out + 4), (std::vector<int>{0, 3, 1, 245}));

  write("!Bitmap VELUMO X11      2     1    24     8    32    32     0     2     0",
        std::string("\x30\x20\x10\x00\x01\x02\x03\x00", 8));
  raster(2, 1, true);
  vel::QQVFIL("w.bmp", 1, error);
  EXPECT_EQ(error, 0);
  unsigned char rgb[6];
  vel::QQVRDR(rgb, 0, 0, 2, 1, 1);
  EXPECT_EQ(std::vector<int>(rgb, rgb + 6), (std::vector<int>{0x10, 0x20, 0x30, 3, 2, 1}));
}

TEST(RawBitmapFile, DamagedHeadersAreRefused) {
  vt::ScratchDir dir;
  const std::string rows(400, '\x09');
  const char* headers[] = {
      "!Bitmop VELUMO VIRT     4     4     8     4     8    32     0     1     0",  // the tag
      "!Bitmap VELUMO VIRT     4     4    16     8    16    32     0     1     0",  // 16 bits, rows complete
      "!Bitmap VELUMO VIRT     4     4     8     3     8    32     0     1     0",  // row too short
      "!Bitmap VELUMO VIRT     4     4    24     8    24    32     0     1     0",  // row too short
      "!Bitmap VELUMO VIRT     0     4     8     4     8    32     0     1     0",  // no width
      "!Bitmap VELUMO VIRT     4    -4     8     4     8    32     0     1     0",  // negative height
      "!Bitmap VELUMO VIRT     4     4     8    -4     8    32     0     1     0",
      "!Bitmap VELUMO VIRT     4     4     8     4     8",                         // numbers missing
      "!Bitmap VELUMO VIRT     4     x     8     4     8    32     0     1     0",
      "!Bitmap VELUMO VIRT 99999999999     4     8     4     8    32     0     1     0",
  };
  for (const char* header : headers) {
    std::string h = header;
    h.resize(80, ' ');
    std::ofstream("d.bmp", std::ios::binary) << h << rows;
    raster(4, 4);
    vel::QQVFLL(0, 0, 3, 3, 3);
    int error = -1;
    vel::QQVFIL("d.bmp", 1, error);
    EXPECT_EQ(error, 3) << header;
    EXPECT_EQ(std::string(reinterpret_cast<char*>(vel::QQVPTR()), 16), std::string(16, '\x03')) << header;
  }
  std::ofstream("short.bmp", std::ios::binary) << "!Bitmap VELUMO VIRT     4";
  int error = -1;
  vel::QQVFIL("short.bmp", 1, error);
  EXPECT_EQ(error, 3);
  vel::QQVFIL("missing.bmp", 1, error);
  EXPECT_EQ(error, 1);
  vel::QQVFIL("no/such/dir/x.bmp", 0, error);
  EXPECT_EQ(error, 1);
}

TEST(Octree, FewColoursAreKeptExactlyInTreeOrder) {
  // Pure red, pure blue and a dark grey: grey (child 0 at the top) comes
  // first, then blue (child 1), then red (child 4).
  const unsigned char px[] = {255, 0, 0, 0, 0, 255, 90, 90, 90, 255, 0, 0};
  unsigned char idx[4], r[256] = {}, g[256] = {}, b[256] = {};
  EXPECT_EQ(vel::qqquant(px, 4, 1, idx, r, g, b), 3);
  EXPECT_EQ(std::vector<int>(idx, idx + 4), (std::vector<int>{2, 1, 0, 2}));
  EXPECT_EQ((std::vector<int>{r[0], g[0], b[0], r[1], b[1], r[2]}), (std::vector<int>{90, 90, 90, 0, 255, 255}));

  std::vector<unsigned char> many;
  for (int i = 0; i < 256; ++i) many.insert(many.end(), {static_cast<unsigned char>(i), static_cast<unsigned char>(255 - i), 7});
  std::vector<unsigned char> out(256);
  EXPECT_EQ(vel::qqquant(many.data(), 16, 16, out.data(), r, g, b), 256);
  for (int i = 0; i < 256; ++i) {
    const int k = out[static_cast<size_t>(i)];
    EXPECT_EQ((std::vector<int>{r[k], g[k], b[k]}), (std::vector<int>{i, 255 - i, 7}));
  }
  const unsigned char one[] = {1, 2, 3, 1, 2, 3};
  EXPECT_EQ(vel::qqquant(one, 1, 2, idx, r, g, b), 1);
  EXPECT_EQ((std::vector<int>{idx[0], idx[1], r[0], g[0], b[0]}), (std::vector<int>{0, 0, 1, 2, 3}));
}

TEST(Octree, The257thColourMergesTheNewestDeepNode) {
  // 256 colours that differ in the low bit of red only in pairs under 128
  // level-7 nodes, then one more: the level-7 node made last is merged.
  std::vector<unsigned char> px;
  for (int i = 0; i < 128; ++i)
    for (int bit = 0; bit < 2; ++bit) px.insert(px.end(), {static_cast<unsigned char>(bit), 0, static_cast<unsigned char>(2 * i)});
  px.insert(px.end(), {1, 0, 254});  // a second pixel of the last pair
  px.insert(px.end(), {0, 0, 1});    // the 257th colour
  std::vector<unsigned char> idx(px.size() / 3);
  unsigned char r[256], g[256], b[256];
  EXPECT_EQ(vel::qqquant(px.data(), idx.size(), 1, idx.data(), r, g, b), 256);
  // The pair (0,0,254), (1,0,254) x2 became one entry: red (0 + 1 + 1) / 3 = 0.
  const int k = idx[255];
  EXPECT_EQ(idx[254], k);
  EXPECT_EQ((std::vector<int>{r[k], g[k], b[k]}), (std::vector<int>{0, 0, 254}));
  const int last = idx[idx.size() - 1];
  EXPECT_EQ((std::vector<int>{r[last], g[last], b[last]}), (std::vector<int>{0, 0, 1}));
}

TEST(Octree, SumsOfLargeImagesDoNotOverflow) {
  // 17 million white pixels: 255 x 17e6 does not fit in 32 bits.
  const size_t n = 17000000;
  std::vector<unsigned char> px(3 * n, 255), idx(n);
  px[0] = 254;  // and one other colour, merged with white only if it must
  unsigned char r[256], g[256], b[256];
  vel::qqquant(px.data(), n, 1, idx.data(), r, g, b);
  EXPECT_EQ(r[idx[1]], 255);
  EXPECT_EQ(b[idx[1]], 255);
}

namespace {

// The codes of a GIF image's LZW data, read as a decoder reads them, and the
// indices they decode to.
struct GifCodes {
  std::vector<int> codes;
  std::vector<int> sizes;
  std::vector<int> indices;
};

GifCodes decodeGif(const std::string& gif) {
  GifCodes out;
  size_t p = 13 + 768;
  if (gif[p] == '\x21') p += 8;
  EXPECT_EQ(gif[p], '\x2C');
  p += 10;
  EXPECT_EQ(gif[p], 8);
  ++p;
  std::string data;
  while (gif[p] != 0) {
    const size_t n = static_cast<unsigned char>(gif[p]);
    data += gif.substr(p + 1, n);
    p += n + 1;
  }
  EXPECT_EQ(gif.substr(p), std::string("\x00\x3B", 2));
  std::vector<std::vector<int>> table;
  auto reset = [&] {
    table.assign(258, {});
    for (int i = 0; i < 256; ++i) table[static_cast<size_t>(i)] = {i};
  };
  reset();
  int bits = 9, previous = -1;
  size_t bit = 0;
  for (;;) {
    int code = 0;
    for (int i = 0; i < bits; ++i, ++bit)
      if (bit / 8 < data.size() && (static_cast<unsigned char>(data[bit / 8]) >> (bit % 8) & 1)) code |= 1 << i;
    out.codes.push_back(code);
    out.sizes.push_back(bits);
    if (code == 257 || bit > 8 * data.size() + 16) break;
    if (code == 256) {
      reset();
      bits = 9;
      previous = -1;
      continue;
    }
    std::vector<int> entry;
    if (code < static_cast<int>(table.size()))
      entry = table[static_cast<size_t>(code)];
    else {
      entry = table[static_cast<size_t>(previous)];
      entry.push_back(entry[0]);
    }
    if (previous >= 0) {
      std::vector<int> added = table[static_cast<size_t>(previous)];
      added.push_back(entry[0]);
      table.push_back(added);
      if (table.size() == (1u << bits) && bits < 12) ++bits;
    }
    out.indices.insert(out.indices.end(), entry.begin(), entry.end());
    previous = code;
  }
  return out;
}

}  // namespace

TEST(GifWriter, CodeTableFillsAndClearsAndDecodesLosslessly) {
  vt::ScratchDir dir;
  raster(200, 150);
  std::mt19937 rng(3);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) vel::QQVWPX(x, y, static_cast<int>(rng() % 256));
  std::vector<int> expected(200 * 150);
  for (int y = 0; y < 150; ++y)
    for (int x = 0; x < 200; ++x) vel::QQVRPX(x, y, expected[static_cast<size_t>(y * 200 + x)], 0);
  ASSERT_EQ(vel::QQPGIF("n.gif", requestOf(), 0, 0), 0);
  const GifCodes c = decodeGif(dir.read("n.gif"));
  EXPECT_EQ(c.indices, expected);
  // Code 4094 is given with the 3837th new string: the clear code follows
  // the code written then, in 12 bits, and the codes start again at 9 bits.
  ASSERT_GT(c.codes.size(), 3840u);
  EXPECT_EQ(c.codes[0], 256);
  EXPECT_EQ(c.codes[3838], 256);
  EXPECT_EQ(c.sizes[3838], 12);
  EXPECT_EQ(c.sizes[3839], 9);
  EXPECT_EQ(c.codes.back(), 257);
  const auto [text, status] = run("giftopnm n.gif > n.ppm");
  EXPECT_EQ(status, 0) << text;
  EXPECT_EQ(text, "");
}

TEST(GifWriter, OnePixel) {
  vt::ScratchDir dir;
  raster(1, 1);
  vel::QQVWPX(0, 0, 5);
  ASSERT_EQ(vel::QQPGIF("p.gif", requestOf(), 0, 1), 0);
  const std::string gif = dir.read("p.gif");
  EXPECT_EQ(gif.substr(0, 6), "GIF89a");
  // Clear 256, index 5, end 257, nine bits each, least significant bit first.
  const unsigned long long bits = 256ULL | 5ULL << 9 | 257ULL << 18;
  const std::string data{4, static_cast<char>(bits & 0xFF), static_cast<char>(bits >> 8 & 0xFF),
                         static_cast<char>(bits >> 16 & 0xFF), static_cast<char>(bits >> 24 & 0xFF), 0, 0x3B};
  EXPECT_EQ(gif.substr(gif.size() - data.size()), data);
  EXPECT_EQ(gif.substr(13 + 768, 8), std::string("\x21\xF9\x04\x01\x00\x00\x00\x00", 8));
}

TEST(TiffWriter, TallAndTinyImagesPassTheReaders) {
  vt::ScratchDir dir;
  struct Case {
    int w, h;
    bool rgb;
  } cases[] = {{5, 12000, false}, {3, 12000, true}, {7, 1, false}, {7, 2, true}, {9, 1, true}, {4, 2, false}};
  for (const Case& c : cases) {
    raster(c.w, c.h, c.rgb);
    vel::QQVLIN(0, 0, c.w - 1, c.h - 1);
    vel::QQVWPX(c.w - 1, 0, 200);
    std::string name = "t";
    name.append(std::to_string(c.w)).append("x").append(std::to_string(c.h)).append(".tif");
    ASSERT_EQ(vel::QQPTIF(name.c_str(), requestOf(c.rgb ? 1 : 0), 100, 2, 0), 0);
    const auto [info, status] = run("tiffinfo " + name);
    EXPECT_EQ(status, 0) << info;
    EXPECT_EQ(info.find("arning"), std::string::npos) << info;
    EXPECT_NE(info.find("Image Length: " + std::to_string(c.h)), std::string::npos) << info;
    const auto [text, decoded] = run("tifftopnm " + name + " > t.ppm");
    EXPECT_EQ(decoded, 0) << text;
    const std::string ppm = dir.read("t.ppm");
    const std::string header = "P6\n" + std::to_string(c.w) + " " + std::to_string(c.h) + "\n255\n";
    ASSERT_EQ(ppm.substr(0, header.size()), header) << name;
    std::vector<unsigned char> expected(3 * static_cast<size_t>(c.w) * static_cast<size_t>(c.h));
    vel::QQVRDR(expected.data(), 0, 0, c.w, c.h, 1);
    EXPECT_EQ(ppm.substr(header.size()), std::string(expected.begin(), expected.end())) << name;
  }
}

TEST(TiffWriter, BilevelBitsFollowTheBackground) {
  vt::ScratchDir dir;
  for (int screenMode : {0, 2}) {
    raster(10, 2, true, screenMode);
    vel::QQVWPX(1, 0, 0x01000000);  // black
    vel::QQVWPX(2, 0, 0x01FFFFFF);  // white
    vel::QQVWPX(9, 1, 0x01808080);
    ASSERT_EQ(vel::QQPTIF("b.tif", requestOf(2), 100, 2, screenMode), 0);
    const std::string t = dir.read("b.tif");
    const std::string rows = t.substr(t.size() - 4);
    // Normal: black background is 0, the rest 1. Reversed: white is 1.
    const std::string expected = screenMode == 2 ? std::string("\xBF\xC0\xFF\x80", 4) : std::string("\x20\x00\x00\x40", 4);
    EXPECT_EQ(rows, expected) << screenMode;
    EXPECT_EQ(run("tiffinfo b.tif").second, 0);
  }
}

TEST(BmpWriter, RowsArePaddedAndTheRasterKeepsItsBytes) {
  vt::ScratchDir dir;
  raster(1, 2);
  vel::QQVWPX(0, 1, 9);
  ASSERT_EQ(vel::QQPBMP("i.bmp", requestOf()), 0);
  std::string bmp = dir.read("i.bmp");
  ASSERT_EQ(bmp.size(), 54u + 1024u + 8u);
  EXPECT_EQ(bmp.substr(1078), std::string("\x09\0\0\0\0\0\0\0", 8));  // bottom row first

  raster(2, 1, true);
  vel::QQVWPX(0, 0, 0x01030201);
  ASSERT_EQ(vel::QQPBMP("r.bmp", requestOf(1)), 0);
  bmp = dir.read("r.bmp");
  ASSERT_EQ(bmp.size(), 54u + 8u);
  EXPECT_EQ(bmp.substr(54), std::string("\x03\x02\x01\0\0\0\0\0", 8));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(vel::QQVPTR()), 3), "\x01\x02\x03");
  EXPECT_EQ(run("bmptopnm r.bmp > r.ppm").second, 0);
}

TEST(PngWriter, BufferModeCountsAndRefusesASmallBuffer) {
  vt::ScratchDir dir;
  raster(30, 20);
  vel::QQVLIN(0, 0, 29, 19);
  ASSERT_EQ(vel::QQPPNG("f.png", requestOf(), 0, 0, nullptr, 0), 0);
  const std::string file = dir.read("f.png");
  const int size = vel::QQPPNG(nullptr, requestOf(), 0, 1, nullptr, 0);
  EXPECT_EQ(size, static_cast<int>(file.size()));
  std::vector<unsigned char> buffer(file.size());
  EXPECT_EQ(vel::QQPPNG(nullptr, requestOf(), 0, 1, buffer.data(), size - 1), 0);
  EXPECT_EQ(vel::QQPPNG(nullptr, requestOf(), 0, 1, buffer.data(), size), size);
  EXPECT_EQ(std::string(buffer.begin(), buffer.end()), file);
  EXPECT_EQ(vel::qqpcrc(reinterpret_cast<const unsigned char*>("IEND"), 4), 0xAE426082u);
  EXPECT_EQ(vel::qqpcrc(nullptr, 0), 0u);
  const auto [text, status] = run("pngcheck f.png");
  EXPECT_EQ(status, 0) << text;
}

TEST(ImageFiles, AFullDiskIsAFileError) {
  vt::ScratchDir dir;
  for (int format : {1, 2, 4, 5, 6, 7}) {
    vel::METAFL("PNG");
    vel::VELINI();
    vt::takeLines();
    EXPECT_FALSE(vel::QQRFIL("/dev/full", format)) << format;
    EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning  36: File error in VELINI!"}) << format;
    vel::QQVFIN();
    VELGLB.level = 0;
  }
}

TEST(ImageFiles, TheClipRectangleLimitsTheWrittenPicture) {
  vt::ScratchDir dir;
  raster(40, 30);
  vel::QQVFLL(10, 5, 19, 14, 60);
  vel::QQPCLP(10, 5, 10, 10, 1);
  ASSERT_EQ(vel::QQPPPM("c.ppm", requestOf()), 0);
  vel::QQPCLP(0, 0, 0, 0, 0);
  const std::string ppm = dir.read("c.ppm");
  EXPECT_EQ(ppm, "P6\n10 10\n255\n" + std::string(300, '\x3C'));
}

TEST(VirtualRaster, AFilledTriangleLeavesTheCurrentColourForLaterLines) {
  raster(100, 100);
  VELGLB.level = 1;
  VELGLB.deviceCode = 601;
  VELGLB.deviceScale = 1;
  VELGLB.pageExtentX = 99;
  VELGLB.pageExtentY = 99;
  VELGLB.pageRotationMode = 0;
  VELGLB.originX = VELGLB.originY = 0;
  VELGLB.clipXMin = VELGLB.clipYMin = 0;
  VELGLB.clipXMax = VELGLB.clipYMax = 99;
  vel::QQSCLR(5);
  const vel::real x[] = {10, 30, 10}, y[] = {10, 10, 30};
  vel::QQFTRI(x, y, 9);
  vel::QQVLIN(50, 80, 90, 80);
  int inside = 0, line = 0;
  vel::QQVRPX(12, 12, inside, 0);
  vel::QQVRPX(70, 80, line, 0);
  EXPECT_EQ(inside, 9);
  EXPECT_EQ(line, 5);
  VELGLB.level = 0;
  vel::QQVFIN();
}
