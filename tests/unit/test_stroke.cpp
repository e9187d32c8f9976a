#include "draw/stroke.h"

#include <cmath>

#include "control/velglb.h"
#include "draw/clip.h"
#include "draw/line_routines.h"
#include "draw/line_style.h"
#include "draw/polyline.h"
#include "draw/shield_filter.h"
#include "draw_support.h"
#include "support.h"

using dt::Draw;
using vel::real;
using vel::VELGLB;

namespace {

class Stroke : public dt::DrawTest {};

struct Pt {
  double x, y;
};

void strokePolyline(const std::vector<Pt>& p) {
  vel::QQMOVE(static_cast<real>(p[0].x), static_cast<real>(p[0].y));
  for (size_t i = 1; i < p.size(); ++i) vel::QQDRAW(static_cast<real>(p[i].x), static_cast<real>(p[i].y));
  vel::QQSTRK();
}

// The outlines of a software thick line, one per pass and side: the draws
// after the thin pass, split at every move.
std::vector<std::vector<Draw>> outlines(const std::vector<Draw>& d, size_t thinCount) {
  std::vector<std::vector<Draw>> out;
  for (size_t i = thinCount; i < d.size(); ++i) {
    if (d[i].pen == 3 || out.empty()) out.emplace_back();
    out.back().push_back(d[i]);
  }
  return out;
}

bool contains(const std::vector<Draw>& d, double x, double y, double tol = 0.01) {
  for (const auto& e : d) {
    if (std::fabs(e.x - x) <= tol && std::fabs(e.y - y) <= tol) return true;
  }
  return false;
}

double distance(const Draw& d, Pt p) { return std::hypot(d.x - p.x, d.y - p.y); }

double segmentDistance(const Draw& d, Pt a, Pt b) {
  const double vx = b.x - a.x, vy = b.y - a.y;
  double t = ((d.x - a.x) * vx + (d.y - a.y) * vy) / (vx * vx + vy * vy);
  t = t < 0 ? 0 : (t > 1 ? 1 : t);
  return std::hypot(d.x - (a.x + t * vx), d.y - (a.y + t * vy));
}

// p shifted by hw to the right of the direction from a to b, as the page is seen.
Pt rightOffset(Pt a, Pt b, Pt p, double hw) {
  const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
  return {p.x - hw * dy / len, p.y + hw * dx / len};
}

}  // namespace

TEST_F(Stroke, RectangleClipping) {
  vel::CLPWIN(100, 100, 200, 50);  // x 100..299, y 100..149
  dt::takeDraws();
  struct Case {
    const char* what;
    std::vector<Pt> line;
    std::vector<Draw> expected;
  };
  const std::vector<Case> cases = {
      {"inside to outside", {{150, 120}, {400, 120}}, {{150, 120, 3}, {299, 120, 2}}},
      {"outside to inside", {{0, 120}, {150, 120}}, {{100, 120, 3}, {150, 120, 2}}},
      {"through", {{0, 120}, {400, 120}}, {{100, 120, 3}, {299, 120, 2}}},
      {"both outside on one side", {{0, 0}, {50, 130}}, {}},
      {"across a corner region", {{50, 75}, {150, 175}}, {{100, 125, 3}, {124, 149, 2}}},
      {"within the edge tolerance", {{150, 120}, {299.0005, 120}}, {{150, 120, 3}, {299.0005, 120, 2}}},
      {"leaves and comes back",
       {{150, 120}, {200, 120}, {400, 120}, {250, 130}},
       {{150, 120, 3}, {200, 120, 2}, {299, 120, 2}, {299, 126.7333, 3}, {250, 130, 2}}},
  };
  for (const auto& c : cases) {
    strokePolyline(c.line);
    SCOPED_TRACE(c.what);
    EXPECT_DRAWS(dt::takeDraws(), c.expected);
  }
}

TEST_F(Stroke, VisiblePiecesGoThroughTheActiveFilter) {
  vel::CLPWIN(100, 100, 200, 50);
  VELGLB.hiddenLineOn = 1;  // the hidden-line filter draws, in whole plot units
  strokePolyline({{150, 120}, {200, 120}, {400, 120}, {250, 130}});
  // The stroke moves to each visible piece; the filter, with no horizons
  // raised yet, draws all of it.
  EXPECT_DRAWS(dt::takeDraws(), {{150, 120, 3}, {200, 120, 2}, {299, 120, 2}, {299, 126.7333, 3}, {250, 130, 2}});
  VELGLB.hiddenLineOn = 0;
  VELGLB.shieldCount = 1;
  strokePolyline({{150, 120}, {200, 120}, {400, 120}});
  EXPECT_DRAWS(dt::takeDraws(), {{150, 120, 3}, {200, 120, 2}, {299, 120, 2}});
}

TEST_F(Stroke, CircleClipping) {
  VELGLB.circleClipOn = 1;
  VELGLB.clipCentreX = 500;
  VELGLB.clipCentreY = 500;
  VELGLB.clipRadius = 100;

  strokePolyline({{500, 500}, {700, 500}});  // inside to outside: to the circle
  auto d = dt::takeDraws();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[1].pen, 2);
  EXPECT_NEAR(d[1].x, 600, 0.1);
  EXPECT_NEAR(d[1].y, 500, 1e-6);

  strokePolyline({{500, 700}, {500, 500}});  // outside to inside: a move to the circle first
  d = dt::takeDraws();
  ASSERT_EQ(d.size(), 2u);
  EXPECT_EQ(d[0].pen, 3);
  EXPECT_NEAR(d[0].y, 600, 0.1);
  EXPECT_DRAWS(std::vector<Draw>{d[1]}, {{500, 500, 2}});

  // Chords with both ends outside, also horizontal ones.
  strokePolyline({{300, 500}, {700, 500}});
  EXPECT_DRAWS(dt::takeDraws(), {{600, 500, 3}, {400, 500, 2}});
  strokePolyline({{500, 300}, {500, 700}});
  EXPECT_DRAWS(dt::takeDraws(), {{500, 600, 3}, {500, 400, 2}});
  strokePolyline({{300, 300}, {700, 700}});
  d = dt::takeDraws();
  ASSERT_EQ(d.size(), 2u);
  for (const auto& e : d) EXPECT_NEAR(distance(e, {500, 500}), 100, 1e-3);

  // A step in shorter than 0.1 is not cut, but the pen goes to its end: the
  // segment after it starts there.
  strokePolyline({{600.05, 500.01}, {599.98, 500}, {550, 500}});
  EXPECT_DRAWS(dt::takeDraws(), {{599.98, 500, 3}, {550, 500, 2}});

  // Nothing: missing the circle, a line that meets it only beyond the
  // segment, a chord on a round azimuthal map.
  strokePolyline({{300, 300}, {700, 300}});
  strokePolyline({{300, 500}, {350, 500}});
  VELGLB.projectionCode = 31;
  VELGLB.roundMapOn = 1;
  strokePolyline({{300, 500}, {700, 500}});
  EXPECT_TRUE(dt::takeDraws().empty());
}

TEST_F(Stroke, HelpersAtTheirGuards) {
  EXPECT_EQ(vel::XCUT(5, 1, 9, 1, 3), 5);  // horizontal line: x1
  EXPECT_EQ(vel::YCUT(2, 7, 2, 9, 3), 7);  // vertical line: y1
  EXPECT_EQ(vel::XCUT(0, 0, 10, 20, 10), 5);
  EXPECT_FLOAT_EQ(vel::QQATAN(-1, 0), -1.570796f);
  EXPECT_FLOAT_EQ(vel::QQATAN(0, 0), 1.570796f);

  real xs[2], ys[2];
  int n = -1;
  vel::CUTCRC(2, 1, -5, 0, 5, 0, xs, ys, n);  // the long axis of an ellipse
  EXPECT_EQ(n, 2);
  EXPECT_FLOAT_EQ(xs[0], 2);
  EXPECT_FLOAT_EQ(xs[1], -2);
  vel::CUTCRC(2, 1, 2, -5, 2, 5, xs, ys, n);  // a vertical tangent
  EXPECT_EQ(n, 1);
  vel::CUTCRC(1, 1, -5, 2, 5, 4, xs, ys, n);  // no meeting
  EXPECT_EQ(n, 0);
  vel::CUTCRC(1, 1, -1, -1, 1, 1, xs, ys, n);  // the diagonal
  EXPECT_EQ(n, 2);
  EXPECT_NEAR(xs[0], std::sqrt(0.5), 1e-6);
  EXPECT_NEAR(ys[1], -std::sqrt(0.5), 1e-6);

  real mx, my;
  int flag = -1;
  const real ax[2] = {0, 10}, ay[2] = {0, 10}, bx[2] = {0, 10}, by[2] = {10, 0};
  vel::QQCUT2(ax, ay, bx, by, mx, my, flag);
  EXPECT_EQ(flag, 1);
  EXPECT_FLOAT_EQ(mx, 5);
  EXPECT_FLOAT_EQ(my, 5);
  const real vx[2] = {3, 3}, vy[2] = {0, 1};
  vel::QQCUT2(vx, vy, bx, by, mx, my, flag);  // a vertical line
  EXPECT_EQ(flag, 1);
  EXPECT_FLOAT_EQ(mx, 3);
  EXPECT_FLOAT_EQ(my, 7);
  const real px[2] = {0, 10}, py[2] = {1, 11.005f};
  vel::QQCUT2(ax, ay, px, py, mx, my, flag);  // slopes within 0.001: parallel
  EXPECT_EQ(flag, 0);
  vel::QQCUT2(vx, vy, vx, vy, mx, my, flag);
  EXPECT_EQ(flag, 0);
}

TEST_F(Stroke, WideSegmentsPassesAndCaps) {
  // One horizontal segment from (500, 500) to (700, 500). Per pass the
  // half-width and how far the outline reaches beyond the right end.
  struct Case {
    int width;
    const char* cap;
    std::vector<double> halfWidths;
    std::vector<double> reach;
  };
  const Case cases[] = {
      {3, "CUT", {1.5}, {0}},
      {3, "LONG", {1.5}, {1.5}},
      {3, "ROUND", {1.5}, {0}},  // too small for an arc
      {10, "CUT", {1.5, 3, 5}, {0, 0, 0}},
      {10, "LONG", {1.5, 3, 5}, {1.5, 3, 5}},
      {10, "ROUND", {1.5, 3, 5}, {0, 3, 5 * std::cos(3.1415927 / 14)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.cap) + " width " + std::to_string(c.width));
    vel::LINWID(c.width);
    vel::LNCAP(c.cap);
    dt::takeDraws();
    strokePolyline({{500, 500}, {700, 500}});
    auto d = dt::takeDraws();
    auto passes = outlines(d, 2);
    ASSERT_EQ(passes.size(), c.halfWidths.size());
    for (size_t k = 0; k < passes.size(); ++k) {
      double maxX = 0, minX = 1e9, maxDy = 0;
      for (const auto& e : passes[k]) {
        maxX = std::max(maxX, e.x);
        minX = std::min(minX, e.x);
        maxDy = std::max(maxDy, std::fabs(e.y - 500));
        if (e.x > 700.01 && std::string(c.cap) == "ROUND") {
          EXPECT_NEAR(distance(e, {700, 500}), c.halfWidths[k], 1e-3);  // on the arc
        }
      }
      EXPECT_NEAR(maxDy, c.halfWidths[k], 1e-3);
      EXPECT_NEAR(maxX - 700, c.reach[k], 1e-3);
      EXPECT_NEAR(500 - minX, c.reach[k], 1e-3);
      EXPECT_DRAWS(std::vector<Draw>{passes[k].back()}, {{passes[k].front().x, passes[k].front().y, 2}});
    }
  }
}

TEST_F(Stroke, MetafileOutlinesAreThoseOfEveryScaleFactor) {
  // The own metafile is included at other scale factors than it was
  // written at: its outlines are those of the factor 1 at every factor, the
  // outermost at half the width, so that no width is lost or gained.
  VELGLB.deviceCode = 201;
  vel::LNCAP("CUT");
  for (int width : {2, 10, 40}) {
    std::vector<std::vector<Draw>> atOne;
    for (real factor : {real{1}, real{0.25f}, real{4}, real{0.1f}}) {
      SCOPED_TRACE("width " + std::to_string(width) + " at " + std::to_string(factor));
      VELGLB.scaleFactor = factor;
      vel::LINWID(width);
      dt::takeDraws();
      strokePolyline({{500, 500}, {700, 500}});
      const auto passes = outlines(dt::takeDraws(), 2);
      ASSERT_FALSE(passes.empty());
      double reach = 0;
      for (const auto& e : passes.back()) reach = std::max(reach, std::fabs(e.y - 500));
      EXPECT_NEAR(reach, width / 2.0, 1e-3);
      if (factor == 1) atOne = passes;
      ASSERT_EQ(passes.size(), atOne.size());
      for (size_t k = 0; k < passes.size(); ++k) EXPECT_DRAWS(passes[k], atOne[k]);
    }
  }
}

TEST_F(Stroke, JoinsOfWideLines) {
  const std::vector<Pt> corner = {{500, 500}, {700, 500}, {700, 700}};  // right, then down
  vel::LINWID(10);
  vel::LNJOIN("SHARP");
  strokePolyline(corner);
  auto outer = outlines(dt::takeDraws(), 3).back();
  EXPECT_TRUE(contains(outer, 705, 495));  // outer miter point
  EXPECT_TRUE(contains(outer, 695, 505));  // inner one

  for (const char* join : {"TRUNC", "ROUND"}) {  // both bevelled in software
    vel::LNJOIN(join);
    strokePolyline(corner);
    outer = outlines(dt::takeDraws(), 3).back();
    EXPECT_FALSE(contains(outer, 705, 495)) << join;
    EXPECT_TRUE(contains(outer, 700, 495)) << join;
    EXPECT_TRUE(contains(outer, 705, 500)) << join;
  }

  // A 30 degree corner: the miter would be 1/sin 15 = 3.86 half-widths long.
  const double t = 3.1415927 / 6;
  const std::vector<Pt> sharp = {{500, 500}, {700, 500}, {700 - 200 * std::cos(t), 500 - 200 * std::sin(t)}};
  auto farthest = [&](real limit) {
    vel::LNJOIN("SHARP");
    vel::LNMLT(limit);
    strokePolyline(sharp);
    double far = 0;
    const auto drawn = outlines(dt::takeDraws(), 3);
    for (const auto& e : drawn.back()) {
      const double r = distance(e, {700, 500});
      if (r < 30) far = std::max(far, r);  // near the corner, away from the caps
    }
    return far;
  };
  EXPECT_NEAR(farthest(2), 5, 1e-3);  // bevelled
  EXPECT_NEAR(farthest(4), 5 / std::sin(3.1415927 / 12), 1e-2);
}

TEST_F(Stroke, ClosedPolylinesHaveNoCaps) {
  vel::LINWID(10);  // LONG caps
  vel::LNJOIN("SHARP");
  const std::vector<Pt> square = {{500, 500}, {700, 500}, {700, 700}, {500, 700}, {500.4, 500}};
  strokePolyline(square);
  auto d = dt::takeDraws();
  EXPECT_EQ(dt::moveCount(d), 1 + 2 * 3);  // two outlines per pass
  auto o = outlines(d, 5);
  for (const auto& outline : o) {
    EXPECT_DRAWS(std::vector<Draw>{outline.back()}, {{outline.front().x, outline.front().y, 2}});  // closes on itself
  }
  double minX = 1e9, maxX = 0;
  for (size_t i = 5; i < d.size(); ++i) {
    minX = std::min(minX, d[i].x);
    maxX = std::max(maxX, d[i].x);
  }
  EXPECT_NEAR(minX, 495, 0.5);  // no cap beyond the first point
  EXPECT_NEAR(maxX, 705, 1e-3);
  EXPECT_TRUE(contains(o.back(), 705, 495, 0.5) || contains(o[o.size() - 2], 705, 495, 0.5));

  // A difference of 0.5 opens it: one outline per pass, with caps.
  auto open = square;
  open.back().x = 500.5;
  strokePolyline(open);
  d = dt::takeDraws();
  EXPECT_EQ(dt::moveCount(d), 1 + 3);
  bool capBeyondStart = false;
  for (const auto& e : d) capBeyondStart = capBeyondStart || (e.y < 495.01 && e.x < 495.01);
  EXPECT_TRUE(capBeyondStart);
}

TEST_F(Stroke, LongPolylinesGetCapsOnlyAtTheirRealEnds) {
  // 150 points on an arc: the buffer is stroked at point 100 and again at the end.
  std::vector<Pt> arc;
  for (int i = 0; i < 150; ++i) {
    const double a = i * 3.1415927 / 180;
    arc.push_back({1500 + 900 * std::cos(a), 1100 - 900 * std::sin(a)});
  }
  for (const char* cap : {"LONG", "ROUND", "CUT"}) {
    vel::LINWID(10);
    vel::LNCAP(cap);
    dt::takeDraws();
    strokePolyline(arc);
    auto d = dt::takeDraws();
    int beyond = 0;
    for (const auto& e : d) {
      double nearest = 1e9;
      for (size_t i = 1; i < arc.size(); ++i) nearest = std::min(nearest, segmentDistance(e, arc[i - 1], arc[i]));
      if (nearest <= 5.01) continue;
      ++beyond;
      const bool atAnEnd = distance(e, arc.front()) < 7.1 || distance(e, arc.back()) < 7.1;
      EXPECT_TRUE(atAnEnd) << cap << " outline point " << e.x << " " << e.y << " off the line";
    }
    if (std::string(cap) == "LONG") {
      EXPECT_GT(beyond, 0);
    }
    // No gap on the outer side of the bend at point 100: the outermost
    // outline bevels from the offset of the segment after it to the offset
    // of the segment before it.
    const Pt before = rightOffset(arc[98], arc[99], arc[99], 5);
    const Pt after = rightOffset(arc[99], arc[100], arc[99], 5);
    bool bevel = false;
    for (size_t i = 1; i < d.size(); ++i) {
      bevel = bevel || (d[i].pen == 2 && distance(d[i], before) < 1e-3 && distance(d[i - 1], after) < 1e-3);
    }
    EXPECT_TRUE(bevel) << cap;
  }
}

TEST_F(Stroke, DevicesThatDrawWidthsGetOnlyTheThinPass) {
  VELGLB.deviceCode = 511;  // PDF
  VELGLB.deviceScale = 2;
  vel::QQMOVE(100, 100);
  vel::QQDRAW(200, 100);
  vel::LINWID(5);  // the pending line is stroked first, with the old width
  const double points = 10 * 0.5 * 72 / 254 / 2;
  EXPECT_DRAWS(dt::takeDraws(), {{100, 100, 3}, {200, 100, 2}, {points, points, 6}});
  EXPECT_EQ(VELGLB.lineWidth, -5);
  int n = 0;
  vel::GETLIN(n);
  EXPECT_EQ(n, 5);
  vel::QQMOVE(100, 100);
  vel::QQDRAW(200, 100);
  vel::QQSTRK();
  EXPECT_EQ(dt::takeDraws().size(), 2u);

  vel::LNCAP("ROUND");
  vel::LNJOIN("SHARP");  // sends the miter limit again: 2 x 10 device units
  const double limit = 2 * 10 * 0.5 * 72 / 254 / 2;
  EXPECT_DRAWS(dt::takeDraws(), {{0.5, 0.5, 8}, {0, 0, 7}, {limit, limit, 9}});
  vel::LNCAP("BUTT");  // unknown: warns, still sends the unchanged mode
  EXPECT_DRAWS(dt::takeDraws(), {{0.5, 0.5, 8}});
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in LNCAP!   (BUTT)"});

  VELGLB.deviceCode = 801;  // SVG
  vel::PENWID(2.5);
  EXPECT_EQ(VELGLB.lineWidth, -3);
  VELGLB.deviceCode = 72;  // a window draws thin lines only
  vel::PENWID(0.3f);
  EXPECT_EQ(VELGLB.lineWidth, 1);
  vel::LINWID(0);
  vel::PENWID(-1);
  vel::LNMLT(0.5f);
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in LINWID!   (   0)",
                                                        " <<<< Warning   2: Incorrect parameter in PENWID!",
                                                        " <<<< Warning   2: Incorrect parameter in LNMLT!"}));
  EXPECT_EQ(VELGLB.lineWidth, 1);
  EXPECT_EQ(VELGLB.miterLimit, 2);
}
