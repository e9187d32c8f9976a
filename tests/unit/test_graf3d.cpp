// The 3-D axis system: projection and conversions, 3-D lines and their
// clipping, the box, the hidden-line filter, mesh surfaces and gridding.
#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_services.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes_support.h"
#include "control/colour.h"
#include "control/device.h"
#include "control/level.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "axes/polar.h"
#include "draw/plane.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "graf3d/axes3d.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/grid3d.h"
#include "graf3d/gridding.h"
#include "graf3d/hidden_lines.h"
#include "graf3d/lines3d.h"
#include "graf3d/surfaces.h"
#include "pdf_support.h"
#include "plots/curve.h"
#include "support.h"
#include "text/messages.h"

using vel::real;
using vel::VELGLB;

namespace {

// The numbers of the warnings written since the last call.
std::vector<int> warnings() {
  std::vector<int> numbers;
  for (const std::string& l : vt::takeLines()) {
    const size_t at = l.find("Warning");
    if (at != std::string::npos) numbers.push_back(std::stoi(l.substr(at + 7, 4)));
  }
  return numbers;
}

// Only the moves and draws among the recorded dispatcher calls.
std::vector<dt::Draw> lines(const std::vector<dt::Draw>& d) {
  std::vector<dt::Draw> r;
  for (const dt::Draw& e : d) {
    if (e.pen == 2 || e.pen == 3) r.push_back(e);
  }
  return r;
}

// The point counts of the polylines among the draws.
std::vector<int> polylineSizes(const std::vector<dt::Draw>& d) {
  std::vector<int> sizes;
  for (const dt::Draw& e : lines(d)) {
    if (e.pen == 3) {
      sizes.push_back(1);
    } else if (!sizes.empty()) {
      ++sizes.back();
    }
  }
  return sizes;
}

// A plot on a PDF file in a scratch directory, every dispatcher call recorded.
class Graf3D : public dt::DrawTest {
 protected:
  vt::ScratchDir dir;
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    vel::METAFL("PDF");
    vel::VELINI();
    vt::takeLines();
  }
  void TearDown() override {
    if (VELGLB.level != 0) vel::VELFIN();
    dt::DrawTest::TearDown();
  }
  // GRAF3D from level 1 with the same scaling on all axes.
  void box(real a = -1, real e = 1, real o = -1, real s = 0.5) {
    VELGLB.level = 1;
    real v[12] = {a, e, o, s, a, e, o, s, a, e, o, s};
    vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
    vel::QQSTRK();  // the end of the axes reaches the dispatcher before a test's own lines
  }
};

TEST_F(Graf3D, ViewpointsAndConversions) {
  vel::VIEW3D(30, 20, 10, "ANGL");
  box();
  EXPECT_EQ(VELGLB.level, 3);
  EXPECT_NEAR(VELGLB.viewpoint[0], 4.6985, 1e-3);
  EXPECT_NEAR(VELGLB.viewpoint[1], 8.1380, 1e-3);
  EXPECT_NEAR(VELGLB.viewpoint[2], 3.4202, 1e-3);
  EXPECT_TRUE(warnings().empty());

  // An eye inside the box falls back to the default eye.
  vel::VIEW3D(0, 0, 0, "ABS");
  box();
  EXPECT_EQ(warnings(), std::vector<int>{33});
  EXPECT_FLOAT_EQ(VELGLB.viewpoint[0], 4);
  EXPECT_FLOAT_EQ(VELGLB.viewpoint[1], -5);
  EXPECT_FLOAT_EQ(VELGLB.viewpoint[2], 4);

  // The centre of the box is projected onto the centre of the axis frame.
  EXPECT_NEAR(vel::X3DABS(0, 0, 0), VELGLB.projectionCentreX, 1e-3);
  EXPECT_NEAR(vel::Y3DABS(0, 0, 0), VELGLB.projectionCentreY, 1e-3);

  // A logarithmic X axis from 10^-1 to 10^3: 10 lies in the middle.
  VELGLB.level = 1;
  vel::AXSSCL("LOG", "X");
  VELGLB.level = 1;
  real v[12] = {-1, 3, -1, 1, -1, 1, -1, 0.5, -1, 1, -1, 0.5};
  vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  EXPECT_NEAR(vel::X3DPOS(10, 0, 0), 0, 1e-5);
  EXPECT_FALSE(std::isfinite(vel::X3DPOS(0, 0, 0)));

  // Equal Z ends refuse the axis system.
  VELGLB.level = 1;
  real w[12] = {-1, 3, -1, 1, -1, 1, -1, 0.5, 2, 2, 2, 1};
  vel::GRAF3D(w[0], w[1], w[2], w[3], w[4], w[5], w[6], w[7], w[8], w[9], w[10], w[11]);
  const std::vector<int> n = warnings();
  EXPECT_NE(std::find(n.begin(), n.end(), 10), n.end());
  EXPECT_EQ(VELGLB.level, 1);
}

TEST_F(Graf3D, DepthBetweenTheClippingPlanes) {
  // The point at distance d from the eye on the line of sight to the focus.
  auto depth = [](real d) {
    const real* e = VELGLB.viewpoint;
    const real len = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
    const real f = 1 - d / len;
    real xs, ys, zs, ws;
    vel::QQGSC3(f * e[0], f * e[1], f * e[2], xs, ys, zs, ws);
    EXPECT_NEAR(xs / ws, 0, 1e-5);
    EXPECT_NEAR(ys / ws, 0, 1e-5);
    return zs / ws;
  };
  vel::VCLP3D(1, 5);
  box();
  EXPECT_NEAR(depth(5), 1, 1e-5);
  EXPECT_NEAR(depth(1), 0, 1e-5);
  vel::VCLP3D(1, -1);
  box();
  EXPECT_NEAR(depth(2), 0.5, 1e-5);
  EXPECT_TRUE(warnings().empty());

  // A back plane on or before the front plane would divide by zero.
  vel::VCLP3D(1, 5);
  vel::VCLP3D(2, 2);
  EXPECT_EQ(warnings(), std::vector<int>{2});
  EXPECT_FLOAT_EQ(VELGLB.backClipDistance, 5);
  vel::VCLP3D(-5, 0.5);
  EXPECT_EQ(warnings(), (std::vector<int>{2, 2}));
  EXPECT_FLOAT_EQ(VELGLB.backClipDistance, 5);
  EXPECT_FLOAT_EQ(VELGLB.frontClipDistance, 2);
}

TEST_F(Graf3D, LinesAreClippedToTheBoxOrTheView) {
  box();
  dt::takeDraws();
  real x[2] = {0, 3}, y[2] = {0, 0}, z[2] = {0, 0};
  vel::CURV3D(x, y, z, 2);
  vel::QQSTRK();
  std::vector<dt::Draw> d = lines(dt::takeDraws());
  ASSERT_EQ(d.size(), 2u) << dt::show(d);
  EXPECT_NEAR(d[0].x, vel::X3DABS(0, 0, 0), 0.01);
  EXPECT_NEAR(d[1].x, vel::X3DABS(1, 0, 0), 0.01);
  EXPECT_NEAR(d[1].y, vel::Y3DABS(1, 0, 0), 0.01);
  // The point outside the scaling is listed, but is no warning.
  EXPECT_TRUE(warnings().empty());

  // Under EYE a segment wholly behind the front plane draws nothing, one that
  // leaves the view is cut where it leaves.
  vel::CLIP3D("EYE");
  real bx[2] = {6, 8}, by[2] = {-7.5, -10}, bz[2] = {6, 8};
  vel::CURV3D(bx, by, bz, 2);
  vel::QQSTRK();
  EXPECT_TRUE(lines(dt::takeDraws()).empty());
  real cx[2] = {0, 0}, cy[2] = {0, 0}, cz[2] = {0, 100};
  vel::CURV3D(cx, cy, cz, 2);
  vel::QQSTRK();
  d = lines(dt::takeDraws());
  ASSERT_EQ(d.size(), 2u);
  EXPECT_GT(d[1].y, VELGLB.projectionCentreY - VELGLB.projectionRadius * 1.01);
  vt::takeLines();

  // Points that cannot be placed break the line; they do not stop it.
  vel::CLIP3D("WORL");
  real nx[5] = {-0.5, 0.5, std::nanf(""), 0.5, 0.5}, ny[5] = {0, 0, 0, 0.5, -0.5}, nz[5] = {0, 0, 0, 0, 0};
  vel::CURV3D(nx, ny, nz, 5);
  vel::QQSTRK();
  EXPECT_EQ(polylineSizes(dt::takeDraws()), (std::vector<int>{2, 2}));
  vt::takeLines();
}

TEST_F(Graf3D, BoxAndSystemChecks) {
  box();
  dt::takeDraws();
  vel::BOX3D();
  vel::QQSTRK();
  EXPECT_EQ(polylineSizes(dt::takeDraws()), (std::vector<int>{10, 2, 2, 2}));
  EXPECT_TRUE(warnings().empty());

  // Another kind of 3-D axis system: the GRAF3D routines refuse to draw in it.
  VELGLB.axisSystemKind = 4;
  real v[4] = {0, 1, 0, 1};
  real zm[4] = {0, 0, 0, 0};
  vel::BOX3D();
  vel::CURV3D(v, v, v, 2);
  vel::SURMAT(zm, 2, 2, 1, 1);
  vel::QQSTRK();
  EXPECT_EQ(warnings(), (std::vector<int>{35, 35, 35}));
  EXPECT_TRUE(lines(dt::takeDraws()).empty());
}

TEST_F(Graf3D, HiddenLineFilter) {
  vel::HIDLIN("ON");
  vel::LINE(100, 900, 900, 900);
  vel::LINE(100, 1100, 900, 1100);
  vel::QQSTRK();
  dt::takeDraws();
  vel::LINE(50, 1000, 950, 1000);
  vel::QQSTRK();
  EXPECT_DRAWS(lines(dt::takeDraws()), {{50, 1000, 3}, {99, 1000, 2}, {900, 1000, 3}, {950, 1000, 2}});

  // A column beyond the horizons is refused, the current point kept.
  vel::DHLINE(4100, 500, 3);
  EXPECT_EQ(warnings(), std::vector<int>{52});
  vel::HIDLIN("OFF");
  EXPECT_EQ(VELGLB.hiddenLineOn, 0);

  // On a page wider than the default horizons the far columns still count.
  VELGLB.pageExtentX = 6000;
  vel::HIDLIN("ON");
  dt::takeDraws();
  vel::DHLINE(5000, 500, 3);
  vel::DHLINE(5100, 500, 2);
  vel::DHLINE(5000, 400, 3);
  vel::DHLINE(5100, 600, 2);
  EXPECT_TRUE(warnings().empty());
  // The second line crosses the first at column 5050: only its ends show.
  EXPECT_DRAWS(lines(dt::takeDraws()), {{5100, 500, 2}, {5050, 499, 2}, {5051, 501, 3}, {5100, 600, 2}});
  vel::HIDLIN("OFF");
}

// A flat matrix: lines along Y only, without the filter, from the front.
std::set<long> surmatColumns(int ixdim, int ixpts) {
  std::vector<real> z(static_cast<size_t>(ixdim) * 3, 0);
  dt::takeDraws();
  vel::SURMAT(z.data(), ixdim, 3, ixpts, 0);
  std::set<long> columns;
  for (const dt::Draw& e : lines(dt::takeDraws())) {
    if (e.pen != 3) continue;
    // Which grid x of -1..1 projects onto this start (front y = -1, z = -1).
    for (int i = 0; i < ixdim; ++i) {
      const real x = -1 + 2 * static_cast<real>(i) / static_cast<real>(ixdim - 1);
      if (std::fabs(vel::X3DREL(x, -1, 0) - e.x) < 0.5 && std::fabs(vel::Y3DREL(x, -1, 0) - e.y) < 0.5)
        columns.insert(i + 1);
    }
  }
  return columns;
}

TEST_F(Graf3D, SurmatEveryOtherGridLine) {
  box();
  vel::NOHIDE();
  // The last grid line is drawn too, when the stride does not reach it: the
  // mesh always reaches the edges of its data.
  EXPECT_EQ(surmatColumns(6, -2), (std::set<long>{1, 3, 5, 6}));
  EXPECT_EQ(surmatColumns(12, -5), (std::set<long>{1, 6, 11, 12}));
  EXPECT_EQ(surmatColumns(7, -2), (std::set<long>{1, 3, 5, 7}));
  EXPECT_EQ(surmatColumns(4, 1), (std::set<long>{1, 2, 3, 4}));

  // Counts beyond what can be drawn are refused before anything is drawn.
  std::vector<real> z(4, 0);
  vel::SURMAT(z.data(), 2, 2, 1000000000, 1000000000);
  EXPECT_EQ(warnings(), std::vector<int>{2});
  EXPECT_TRUE(lines(dt::takeDraws()).empty());
}

real waves(real* x, real* y) { return std::sin(*x) * std::cos(*y); }
real notANumber(real*, real*) { return std::nanf(""); }

TEST_F(Graf3D, SurfunWalksAndLimits) {
  box(-3, 3, -3, 1);
  const real xs = VELGLB.axisStartX, xe = VELGLB.axisEndX;
  dt::takeDraws();
  vel::SURFUN(reinterpret_cast<vel::Routine>(&waves), 2, 1, 2, 1);
  EXPECT_FALSE(lines(dt::takeDraws()).empty());
  EXPECT_EQ(VELGLB.axisStartX, xs);  // the 2-D scaling is left alone
  EXPECT_EQ(VELGLB.axisEndX, xe);
  EXPECT_EQ(VELGLB.hiddenLineOn, 0);
  // A function without values draws nothing and does not fail.
  vel::SURFUN(reinterpret_cast<vel::Routine>(&notANumber), 2, 1, 2, 1);
  EXPECT_TRUE(lines(dt::takeDraws()).empty());
  // A step so small that the surface could not be drawn.
  vel::SURFUN(reinterpret_cast<vel::Routine>(&waves), 1, 1e-30f, 1, 1);
  EXPECT_EQ(warnings(), std::vector<int>{2});
}

// z = sin x cos y over [-2 pi, 2 pi]^2 on n x n nodes.
std::vector<real> wavesMatrix(int n) {
  std::vector<real> z(static_cast<size_t>(n) * n);
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const double x = -2 * M_PI + 4 * M_PI * i / (n - 1), y = -2 * M_PI + 4 * M_PI * j / (n - 1);
      z[static_cast<size_t>(i + j * n)] = static_cast<real>(std::sin(x) * std::cos(y));
    }
  }
  return z;
}

// A mesh surface with and without the filter, rendered by pdftoppm.
TEST(Graf3DFile, HiddenLinesLeaveTheHiddenMeshOut) {
  vt::ScratchDir dir;
  auto render = [&](bool hide, const std::string& name) {
    vel::SETFIL(name.c_str());
    vel::METAFL("PDF");
    vel::VELINI();
    vel::SETRGB(1, 0, 0);
    vel::SURCLR(-1, -1);
    if (!hide) vel::NOHIDE();
    real v[12] = {-6.3f, 6.3f, -6, 2, -6.3f, 6.3f, -6, 2, -1.5f, 1.5f, -1, 0.5};
    vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
    std::vector<real> z = wavesMatrix(40);
    vel::SURMAT(z.data(), 40, 40, 1, 1);
    vel::VELFIN();
    const vt::ToolResult r = vt::runTool({"qpdf", "--check", name});
    EXPECT_EQ(r.status, 0) << r.output;
    return vt::renderPdfPage(name);
  };
  const vt::Image hidden = render(true, "hidden.pdf");
  const vt::Image all = render(false, "all.pdf");
  ASSERT_GT(hidden.width, 0);
  ASSERT_EQ(hidden.width, all.width);
  ASSERT_EQ(hidden.height, all.height);
  // Whether the complete mesh has ink at or next to a pixel (lines cut by
  // the filter end in whole plot units, and are smoothed differently).
  auto inkNear = [&](int x, int y) {
    for (int v = std::max(0, y - 1); v <= std::min(all.height - 1, y + 1); ++v) {
      for (int u = std::max(0, x - 1); u <= std::min(all.width - 1, x + 1); ++u) {
        if (all.grey(u, v) < 200) return true;
      }
    }
    return false;
  };
  long inked = 0, inkedAll = 0, onlyHidden = 0;
  for (int y = 0; y < hidden.height; ++y) {
    for (int x = 0; x < hidden.width; ++x) {
      const bool h = hidden.grey(x, y) < 200, a = all.grey(x, y) < 200;
      inked += h;
      inkedAll += a;
      onlyHidden += h && !inkNear(x, y);
      if (h) {
        // Both sides in the colour of entry: red.
        const std::vector<int> p = hidden.pixel(x, y);
        EXPECT_GT(p[0], p[1] + 60) << x << " " << y;
      }
    }
  }
  EXPECT_GT(inked, 1000);
  // The filter removes a good part of the mesh and adds nothing of its own.
  EXPECT_LT(inked, inkedAll * 8 / 10);
  EXPECT_EQ(onlyHidden, 0);
}

TEST_F(Graf3D, GetmatTrfmatMdfmat) {
  VELGLB.level = 2;
  VELGLB.axisSystemKind = 0;
  VELGLB.axisStartX = 0;
  VELGLB.axisEndX = 4;
  VELGLB.axisStartY = 0;
  VELGLB.axisEndY = 4;
  vt::takeLines();
  real x[2] = {2, 2}, y[2] = {3, 0}, z[2] = {10, 20};
  real zmat[25], wmat[25];
  int imat[25];
  vel::GETMAT(x, y, z, 2, zmat, 5, 5, -1, imat, wmat);
  auto at = [](int i, int j) { return (i - 1) + (j - 1) * 5; };
  EXPECT_NEAR(zmat[at(3, 3)], 12, 1e-5);
  EXPECT_NEAR(wmat[at(3, 3)], 1.25, 1e-6);
  EXPECT_EQ(imat[at(3, 3)], 2);
  EXPECT_FLOAT_EQ(zmat[at(3, 4)], 10);
  EXPECT_EQ(imat[at(3, 4)], -1);
  for (int j = 1; j <= 5; ++j) EXPECT_FLOAT_EQ(zmat[at(1, j)], -1);

  // A point far outside the grid reaches no node; one that is not a number neither.
  real fx[2] = {1e30f, std::nanf("")}, fy[2] = {2, 2}, fz[2] = {5, 5};
  vel::GETMAT(fx, fy, fz, 2, zmat, 5, 5, -1, imat, wmat);
  for (int k = 0; k < 25; ++k) EXPECT_FLOAT_EQ(zmat[k], -1);

  real small[4] = {1, 2, 3, 6}, big[9];
  vel::TRFMAT(small, 2, 2, big, 3, 3);
  EXPECT_FLOAT_EQ(big[4], 3);
  EXPECT_FLOAT_EQ(big[0], 1);
  EXPECT_FLOAT_EQ(big[8], 6);
  EXPECT_FLOAT_EQ(big[1], 1.5);
  EXPECT_TRUE(warnings().empty());

  vel::MDFMAT(0, 2, 2.0);
  EXPECT_EQ(warnings(), std::vector<int>{2});
}

}  // namespace

// The angles of the recorded label texts, in drawing order.
std::vector<int> angles(const std::vector<at::DrawnText>& t) {
  std::vector<int> a;
  for (const at::DrawnText& e : t) a.push_back(e.angle);
  return a;
}

TEST_F(Graf3D, AxesOnTheBoxFaces) {
  // Vertical labels on X and Y: the eye right of the box and in front of it
  // turns X to 90 and Y to 270 degrees, one left and in front the other way.
  vel::LABTYP("VERT", "XY");
  at::recordTexts(true);
  box();
  std::vector<at::DrawnText> t = at::recordedTexts();
  // X keeps all five labels, Y and Z leave out their first.
  ASSERT_EQ(t.size(), 13u);
  EXPECT_EQ(angles(t), (std::vector<int>{90, 90, 90, 90, 90, 270, 270, 270, 270, 0, 0, 0, 0}));
  // The labels on the faces are half as large again; the settings come back.
  EXPECT_EQ(t[0].height, 54);
  EXPECT_EQ(VELGLB.characterHeight, 36);
  EXPECT_EQ(VELGLB.labelDirectionModes[0], 1);
  EXPECT_EQ(VELGLB.labelDirectionModes[1], 1);
  EXPECT_EQ(VELGLB.axisEndModes[2], 0);

  vel::VIEW3D(-4, -5, 4, "ABS");
  at::recordTexts(true);
  box();
  t = at::recordedTexts();
  // X leaves out its first label, Y runs backwards from 1 with all of them.
  ASSERT_EQ(t.size(), 13u);
  EXPECT_EQ(angles(t), (std::vector<int>{270, 270, 270, 270, 90, 90, 90, 90, 90, 0, 0, 0, 0}));
  EXPECT_EQ(t[4].text, "1.0");
  EXPECT_EQ(t[8].text, "-1.0");

  // FLAB3D keeps every first label.
  vel::FLAB3D();
  at::recordTexts(true);
  box();
  EXPECT_EQ(at::recordedTexts().size(), 15u);
  at::recordTexts(false);
  EXPECT_TRUE(warnings().empty());
}

TEST_F(Graf3D, AxesAlongProjectedEdges) {
  vel::LABL3D("HORI");
  vel::NAME("Height", "Z");
  at::recordTexts(true);
  box();
  std::vector<at::DrawnText> t = at::recordedTexts();
  at::recordTexts(false);
  // The labels stand upright; the name runs along its axis.
  ASSERT_EQ(t.size(), 16u);
  for (size_t i = 0; i < 15; ++i) EXPECT_EQ(t[i].angle, 0) << t[i].text;
  EXPECT_EQ(t[0].height, 36);
  // X labels stand left of and below their points on the front edge, Y
  // labels right of theirs on the right edge, Z labels left of theirs.
  for (int i = 0; i < 5; ++i) {
    const real v = -1 + 0.5f * static_cast<real>(i);
    const at::DrawnText& x = t[static_cast<size_t>(i)];
    EXPECT_LE(x.x + vel::NLMESS(std::string_view(x.text)), vel::X3DREL(v, -1, -1)) << i;
    EXPECT_GE(x.y, vel::Y3DREL(v, -1, -1)) << i;
    EXPECT_GE(t[static_cast<size_t>(i + 5)].x, vel::X3DREL(1, v, -1)) << i;
    const at::DrawnText& z = t[static_cast<size_t>(i + 10)];
    EXPECT_LE(z.x + vel::NLMESS(std::string_view(z.text)), vel::X3DREL(-1, -1, v)) << i;
  }
  EXPECT_EQ(t[15].text, "Height");
  EXPECT_EQ(VELGLB.internalCoordinatesOn, 0);

  // PARA writes the X labels along the projected X axis.
  vel::LABL3D("PARA");
  at::recordTexts(true);
  box();
  t = at::recordedTexts();
  at::recordTexts(false);
  const double dx = vel::X3DREL(1, -1, -1) - vel::X3DREL(-1, -1, -1);
  const double dy = vel::Y3DREL(1, -1, -1) - vel::Y3DREL(-1, -1, -1);
  EXPECT_EQ(t[0].angle, static_cast<int>(std::atan2(-dy, dx) * 180 / M_PI));

  // An unknown method is refused; FLAB3D at level 0 warns and still acts.
  vel::LABL3D("SIDE");
  EXPECT_EQ(VELGLB.label3DMode, 2);
  const int level = VELGLB.level;
  VELGLB.level = 0;
  vel::FLAB3D();
  VELGLB.level = level;
  EXPECT_EQ(VELGLB.boxAxisEndsOn, 0);
  EXPECT_EQ(warnings(), (std::vector<int>{2, 3}));
}

TEST_F(Graf3D, FaceGrids) {
  vel::NOGRAF();
  box();
  auto grid = [](int nx, int ny, const char* opt) {
    dt::takeDraws();
    vel::GRID3D(nx, ny, opt);
    vel::QQSTRK();
    return polylineSizes(dt::takeDraws());
  };
  // Five labels on each axis: one line through each on every face.
  EXPECT_EQ(grid(1, 1, "BOTT"), std::vector<int>(10, 2));
  EXPECT_EQ(grid(1, 1, "ALL"), std::vector<int>(30, 2));
  EXPECT_EQ(grid(1, 1, "BACK"), std::vector<int>(20, 2));
  EXPECT_TRUE(warnings().empty());
  EXPECT_EQ(VELGLB.level, 3);
  EXPECT_EQ(VELGLB.planeOn, 0);
  // A negative count draws nothing in its direction; an unknown keyword is ALL.
  EXPECT_EQ(grid(-1, 2, "ALL"), std::vector<int>(27, 2));
  EXPECT_EQ(warnings(), std::vector<int>{2});
  EXPECT_EQ(grid(0, 1, "SIDE"), std::vector<int>(15, 2));
  EXPECT_EQ(warnings(), std::vector<int>{2});
  // Not in a GRAF3D axis system.
  VELGLB.axisSystemKind = 4;
  EXPECT_TRUE(grid(1, 1, "ALL").empty());
  EXPECT_EQ(warnings(), std::vector<int>{35});
}

TEST_F(Graf3D, CentringAndOpenPlanes) {
  vel::CENTER();
  box();
  EXPECT_EQ(VELGLB.centringState, 2);
  EXPECT_EQ(VELGLB.originX, (VELGLB.pageExtentX - VELGLB.axisLengthX) / 2 - VELGLB.axisPositionX);
  EXPECT_EQ(VELGLB.originY, (VELGLB.axisLengthY + VELGLB.pageExtentY) / 2 - VELGLB.axisPositionY);

  // ENDGRF inside a plane stops the projection; GRFFIN still returns to 3-D.
  vel::GRFINI(-1, -1, -1, 1, -1, -1, 1, 1, -1);
  vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2);
  vel::ENDGRF();
  EXPECT_NE(VELGLB.planeOn, 1);
  dt::takeDraws();
  vel::LINE(100, 100, 200, 100);
  vel::QQSTRK();
  EXPECT_DRAWS(lines(dt::takeDraws()), {{100.0 + VELGLB.originX, 100.0 + VELGLB.originY, 3},
                                        {200.0 + VELGLB.originX, 100.0 + VELGLB.originY, 2}});
  vel::GRFFIN();
  EXPECT_EQ(VELGLB.level, 3);
  EXPECT_EQ(VELGLB.planeOn, 0);
  EXPECT_TRUE(warnings().empty());
  // VELFIN ends a plane too.
  vel::GRFINI(-1, -1, -1, 1, -1, -1, 1, 1, -1);
  vel::VELFIN();
  EXPECT_EQ(VELGLB.planeOn, 0);
}

// Segments with both ends in the disc that the plane's window keeps are
// taken whole without cutting them at its edges: the disc must lie inside
// the window, whichever way its corners turn, for the rectangle and for the
// many-sided image of a polar system's clip circle.
TEST_F(Graf3D, PlaneWindowDiscLiesInsideTheWindow) {
  struct Case {
    const char* name;
    real p[9];
    bool polar;
  } cases[] = {{"floor", {-1, -1, -1, 1, -1, -1, 1, 1, -1}, false},
               {"wall", {-1, -1, -1, -1, 1, -1, -1, 1, 1}, false},
               {"floor seen from below", {-1, 1, -1, 1, 1, -1, 1, -1, -1}, false},
               {"slanted, polar", {-1, -1, -1, 1, -1, 0, 1, 1, 1}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    box();
    vel::GRFINI(c.p[0], c.p[1], c.p[2], c.p[3], c.p[4], c.p[5], c.p[6], c.p[7], c.p[8]);
    if (c.polar) {
      real r = 1.5, zero = 0, half = 0.5, angle = 90;
      vel::POLAR(r, zero, half, zero, angle);
    } else {
      vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2);
    }
    vel::SCLPAX(0);  // clipped to the axis system, as a curve is
    EXPECT_EQ(VELGLB.circleClipOn, c.polar ? 1 : 0);
    const vel::PlaneWindow* w = vel::currentPlaneWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->turn, 0);
    ASSERT_GT(w->discR2, 100);  // a disc of a real size, in plot units
    // How far inside every edge a point lies (negative: outside).
    const auto depth = [&](double x, double y) {
      double d = INFINITY;
      for (int k = 0; k < w->n; ++k) {
        const int l = (k + 1) % w->n;
        const double ex = w->x[l] - w->x[k], ey = w->y[l] - w->y[k], length = std::hypot(ex, ey);
        if (length > 0) d = std::min(d, w->turn * (ex * (y - w->y[k]) - ey * (x - w->x[k])) / length);
      }
      return d;
    };
    const double r = std::sqrt(w->discR2);
    for (int k = 0; k < 360; ++k) {
      const double a = k * 3.14159265358979 / 180;
      ASSERT_GT(depth(w->discX + r * std::cos(a), w->discY + r * std::sin(a)), 0) << k;
    }
    // The quick answer is "inside" only for points inside, and it is given
    // for every point more than a unit inside the edges; the whole answer
    // follows the edges.
    const auto [x0, x1] = std::minmax_element(w->x, w->x + w->n);
    const auto [y0, y1] = std::minmax_element(w->y, w->y + w->n);
    int missed = 0;
    for (int i = 0; i <= 200; ++i) {
      for (int j = 0; j <= 200; ++j) {
        const real x = static_cast<real>(*x0 - 5 + (*x1 - *x0 + 10) * i / 200);
        const real y = static_cast<real>(*y0 - 5 + (*y1 - *y0 + 10) * j / 200);
        const double d = depth(x, y);
        const bool sure = vel::surelyInsidePlaneWindow(*w, x, y);
        if (sure) {
          ASSERT_GT(d, 0) << x << " " << y;
        }
        if (!sure && d > 1) ++missed;
        if (std::fabs(d) > 0.01) {
          ASSERT_EQ(vel::insidePlaneWindow(*w, x, y), d > 0) << x << " " << y;
        }
      }
    }
    EXPECT_EQ(missed, 0);
    vel::SCLPAX(1);
    vel::GRFFIN();
    vel::ENDGRF();
    VELGLB.level = 1;
  }
  EXPECT_TRUE(warnings().empty());
}

TEST_F(Graf3D, Curv3DLegendAndAttributes) {
  box();
  vel::CHNCRV("COLOR");
  real x[2] = {-1, 1}, y[2] = {0, 0}, z[2] = {0, 0};
  const int first = VELGLB.attributeCycleIndex;
  VELGLB.legendPatternOn = 1;
  vel::CURV3D(x, y, z, 2);
  EXPECT_EQ(VELGLB.legendPatternOn, 0);
  EXPECT_EQ(VELGLB.legendEntryCount, first);
  EXPECT_EQ(VELGLB.legendColours[first - 1], VELGLB.colourCycle[first - 1]);
  // The next curve takes the next attributes and the next entry.
  vel::CURV3D(x, y, z, 2);
  EXPECT_EQ(VELGLB.attributeCycleIndex, first + 2);
  EXPECT_EQ(VELGLB.legendEntryCount, first + 1);
  EXPECT_EQ(VELGLB.legendColours[first], VELGLB.colourCycle[first]);
  EXPECT_TRUE(warnings().empty());
}
