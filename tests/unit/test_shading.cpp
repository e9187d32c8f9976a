// Lighting, the z-buffer, shaded surfaces, bars, spheres and isosurfaces,
// checked on the raster they draw into and on the polygons they send.
#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "axes/axis_services.h"
#include "axes/axis_settings.h"
#include "axes/graf.h"
#include "control/colour.h"
#include "control/colour_table.h"
#include "control/device.h"
#include "control/level.h"
#include "control/plot.h"
#include "control/process_state.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/bars3d.h"
#include "graf3d/depth_sort.h"
#include "graf3d/colour_scaling.h"
#include "graf3d/isosurface.h"
#include "graf3d/lighting.h"
#include "graf3d/shaded_surfaces.h"
#include "graf3d/zbuffer.h"
#include "graf3d/shading_options.h"
#include "raster/raster_services.h"
#include "raster/window_image.h"
#include "raster/window_settings.h"
#include "xvfb_support.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

std::vector<int> warnings() {
  std::vector<int> numbers;
  for (const std::string& l : vt::takeLines()) {
    const size_t at = l.find("Warning");
    if (at != std::string::npos) numbers.push_back(std::stoi(l.substr(at + 7, 4)));
  }
  return numbers;
}

// The polygons sent to the device: closed paths among the draws.
int polygons(const std::vector<dt::Draw>& d) { return dt::moveCount(d); }

// The filled polygons and triangles of a PostScript file.
int psFills(const std::string& ps) {
  std::istringstream in(ps);
  int n = 0;
  for (std::string token; in >> token;) n += token == "eofill" || token == "tri";
  return n;
}

// A 3-D axis system on a device, every dispatcher call recorded.
class Shading : public dt::DrawTest {
 protected:
  vt::ScratchDir dir;
  void open(const char* device, real za = -1, real ze = 1, real xy = 1) {
    VELGLB.level = 0;
    vel::METAFL(device);
    vel::FILMOD("DELETE");  // each plot replaces the file of the one before
    vel::VELINI();
    vt::takeLines();
    real v[12] = {-xy, xy, -xy, xy / 2, -xy, xy, -xy, xy / 2, za, ze, za, (ze - za) / 4};
    vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
    vel::QQSTRK();  // the axes are drawn, not left in the polyline buffer
    vt::takeLines();
    dt::takeDraws();
  }
  void TearDown() override {
    if (VELGLB.level != 0) vel::VELFIN();
    dt::DrawTest::TearDown();
  }
  // The raster pixel (as an explicit colour) of a user point.
  int pixelAt(real x, real y, real z) {
    real a[3], px, py;
    vel::POS3PT(x, y, z, a[0], a[1], a[2]);
    VELGLB.internalCoordinatesOn = 1;
    vel::ABS3PT(a[0], a[1], a[2], px, py);
    VELGLB.internalCoordinatesOn = 0;
    int value = 0;
    vel::QQVRPX(vel::roundHalfUp(px * VELGLB.deviceScale), vel::roundHalfUp(py * VELGLB.deviceScale), value, 1);
    return value;
  }
};

constexpr int kRed = 0x010000FF, kBlue = 0x01FF0000;

TEST_F(Shading, LightingModelAndSettings) {
  open("PNG");
  vel::LIGHT("ON");
  const real s = static_cast<real>(std::sqrt(57.0));
  int iclr = 0;
  vel::GETLIT(0, 0, 0, 4 / s, -5 / s, 4 / s, iclr);
  EXPECT_EQ(iclr, 30856918);  // diffuse 0.8 plus the global ambient 0.04
  // Lit on the side the eye sees: the normal turned away gives the same.
  vel::GETLIT(0, 0, 0, -4 / s, 5 / s, -4 / s, iclr);
  EXPECT_EQ(iclr, 30856918);
  vel::LITOPT(1, 0.0, "CONS");
  vel::GETLIT(0, 0, 0, 4 / s, -5 / s, 4 / s, iclr);
  EXPECT_EQ(iclr, 33554431);
  EXPECT_TRUE(warnings().empty());

  // Bad arguments warn and change nothing.
  vel::LITMOD(9, "ON");
  vel::MATOP3(static_cast<real>(1.002), 0, 0, "AMBI");
  vel::LITOPT(2, -1, "DIFF");
  vel::LITOP3(1, 0, 0, 0, "EXPO");
  EXPECT_EQ(warnings(), (std::vector<int>{2, 1, 1, 2}));
  EXPECT_FLOAT_EQ(VELGLB.materialAmbient[0], 0.2f);
  vel::MATOP3(static_cast<real>(1.0005), 0, 0, "AMBI");
  EXPECT_TRUE(warnings().empty());
  vel::LITOP3(2, 1.0, 0.5, 0.0, "DIFF");
  EXPECT_FLOAT_EQ(VELGLB.lightSources[1].diffuse[1], 0.5f);

  // A point at the light or at the eye takes the ambient part only.
  vel::LITOPT(1, 1.0, "CONS");
  vel::LITOPT(1, 0.5, "AMBI");
  real r, g, b;
  vel::QQGLIT(4, -5, 4, 0, 0, 1, r, g, b);
  EXPECT_NEAR(r, (0.2 + 0.5) * 1.0005, 1e-5);  // material ambient red is 1.0005 now
  vel::QQGLIT(VELGLB.viewpoint[0], VELGLB.viewpoint[1], VELGLB.viewpoint[2], 0, 0, 1, r, g, b);
  EXPECT_TRUE(std::isfinite(r));

  // ANGL inside the axis system acts in absolute coordinates at once.
  vel::LITPOS(1, 90, 0, 10, "ANGL");
  EXPECT_NEAR(VELGLB.lightSources[0].position[0], 10, 1e-4);
  EXPECT_EQ(VELGLB.lightSources[0].positionMode, 1);

  vel::LIGHT("OFF");
  vel::SETCLR(77);
  vel::GETLIT(1, 2, 3, 0, 0, 1, iclr);
  EXPECT_EQ(iclr, 77);
}

TEST_F(Shading, NormalsTurnToTheSideTheEyeSees) {
  open("PNG");  // the eye at (4, -5, 4)
  const real p[3] = {0, 0, 0};
  struct Case {
    real face[3], n[3];
    bool turned;
  } cases[] = {
      {{0, 0, 1}, {0, 0, 1}, false},         // seen from above
      {{0, 0, -1}, {0, 0, -1}, true},        // the same face, given the other way round
      {{0, 0, -1}, {0.3f, 0.5f, 0.8f}, false},  // a vertex normal agrees with the seen side of its face
      {{0, 0, 1}, {0.6f, 0.8f, 0.1f}, false},   // at a rim, leaning away from the eye: the face decides
      {{0, 0, 1}, {0, 0.2f, -1}, true},       // against the seen side of its face
      {{0, 0, 0}, {0.6f, 0.8f, -0.1f}, true},  // no face: the vertex normal itself
      {{5, 4, 0}, {0, 0, -1}, true},          // a face seen edge-on: likewise
  };
  for (const Case& c : cases) {
    real n[3] = {c.n[0], c.n[1], c.n[2]};
    EXPECT_EQ(vel::turnToViewer(p, c.face, n), c.turned) << c.n[0] << ' ' << c.n[1] << ' ' << c.n[2];
    EXPECT_EQ(n[2], c.turned ? -c.n[2] : c.n[2]);
  }
  // A point at the eye has no side.
  real n[3] = {0, 0, -1};
  EXPECT_FALSE(vel::turnToViewer(VELGLB.viewpoint, n, n));
}

TEST_F(Shading, ZBufferDevicesAndWarnings) {
  open("PNG");
  int iray = -1;
  vel::ZBFLIN(0, 0, 0, 1, 1, 1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: No initialization of Z-Buffer in ZBFLIN!"});
  vel::ZBFINI(iray);
  EXPECT_EQ(iray, 0);
  vel::ZBFINI(iray);
  EXPECT_EQ(iray, 2);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: Z-buffer is already in use in ZBFINI!"});
  vel::ZBFFIN();
  vel::ZBFFIN();
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: No initialization of Z-buffer in ZBFFIN!"});
  vel::ZBFINI(iray);  // left open: VELFIN releases it
  vel::VELFIN();
  EXPECT_EQ(vel::zBufferOn(), 0);

  for (const char* device : {"PDF", "SVG", "PS"}) {
    open(device);
    vel::ZBFINI(iray);
    EXPECT_EQ(iray, 1) << device;
    EXPECT_EQ(warnings(), std::vector<int>{40}) << device;
    vel::VELFIN();
  }
}

TEST_F(Shading, ZBufferKeepsTheNearerTriangle) {
  // Two triangles over one footprint, red above (nearer the eye) and blue
  // below, in either order; at equal depths the later one wins.
  struct Case {
    real zFirst, zSecond;
    int cFirst, cSecond, expected;
  };
  const Case cases[] = {{0.5, -0.5, kRed, kBlue, kRed},
                        {-0.5, 0.5, kBlue, kRed, kRed},
                        {0.2, 0.2, kBlue, kRed, kRed},
                        {0.2, 0.2, kRed, kBlue, kBlue}};
  for (const Case& c : cases) {
    open("PNG");
    int iray = 0;
    vel::ZBFINI(iray);
    real x[3] = {-0.8f, 0.8f, 0.0f}, y[3] = {-0.8f, -0.8f, 0.8f};
    real z1[3] = {c.zFirst, c.zFirst, c.zFirst}, z2[3] = {c.zSecond, c.zSecond, c.zSecond};
    int k1[3] = {c.cFirst, c.cFirst, c.cFirst}, k2[3] = {c.cSecond, c.cSecond, c.cSecond};
    vel::ZBFTRI(x, y, z1, k1);
    vel::ZBFTRI(x, y, z2, k2);
    // Probed where the upper triangle is seen: inside the lower one's image too.
    EXPECT_EQ(pixelAt(0, 0, std::max(c.zFirst, c.zSecond)), c.expected) << c.zFirst << " " << c.zSecond;
    vel::ZBFFIN();
    EXPECT_TRUE(warnings().empty());
    vel::VELFIN();
  }
}

TEST_F(Shading, RasteriserStaysInsideTheRaster) {
  open("PNG");
  int iray = 0;
  vel::ZBFINI(iray);
  const double nan = std::nan("");
  const int k[3] = {kRed, kRed, kRed};
  struct Tri {
    double x[3], y[3], z[3];
  };
  const Tri tris[] = {
      {{-1e9, 1e9, 0}, {-1e9, -1e9, 1e9}, {0.5, 0.5, 0.5}},   // covers everything
      {{1e12, 2e12, 3e12}, {5, 1e12, 7}, {0.1, 0.1, 0.1}},     // far off to the right
      {{10, 20, nan}, {10, 20, 30}, {0.1, 0.1, 0.1}},          // not finite
      {{5, 6, 7}, {3, 3.05, 3.02}, {0.1, 0.1, 0.1}},           // one row
      {{5, 600, 30}, {-1e15, 1e15, 40}, {0.1, 0.1, 0.1}},      // rows far above and below
  };
  for (const Tri& t : tris) vel::QQZTRI(t.x, t.y, k, t.z, VELGLB.deviceCode);
  int v = 0;
  vel::QQVRPX(100, 100, v, 1);
  EXPECT_EQ(v, kRed);
  const int ix[2] = {-2000000000, 2000000000}, iy[2] = {5, 9};
  const double zl[2] = {0.0, 0.0};
  vel::QQZLIN(ix, iy, kBlue, zl, VELGLB.deviceCode);
  vel::QQVRPX(100, 7, v, 1);
  EXPECT_EQ(v, kBlue);
  vel::ZBFFIN();
}

TEST_F(Shading, SurfaceCellsFlatAndSmooth) {
  real x[2] = {-1, 1}, y[2] = {-1, 1}, z[4] = {0, 0, 0, 4};
  // Flat on PostScript: one quadrilateral in the colour of z = 1.
  open("PS", 0, 4);
  vel::SURSHD(x, 2, y, 2, z);
  EXPECT_TRUE(warnings().empty());
  EXPECT_EQ(vel::NZPOSN(1), 64);
  real r64, g64, b64;
  vel::QQGRGB(64, r64, g64, b64);
  // Smooth on PostScript: warning 40 and nothing drawn.
  vel::SHDMOD("SMOOTH", "SURF");
  vel::SURSHD(x, 2, y, 2, z);
  EXPECT_EQ(warnings(), std::vector<int>{40});
  vel::VELFIN();
  const std::string ps = dir.read("velumo.ps");
  EXPECT_EQ(psFills(ps), 1);
  const std::string colour64 = std::to_string(std::lround(r64 * 255)) + " " + std::to_string(std::lround(g64 * 255)) +
                               " " + std::to_string(std::lround(b64 * 255)) + " f ";
  EXPECT_NE(ps.find(colour64 + "2650 1837 u"), std::string::npos) << colour64;

  // Smooth on PNG: the two triangles cover the cell; colours by z.
  open("PNG", 0, 4);
  vel::SHDMOD("SMOOTH", "SURF");
  vel::SURSHD(x, 2, y, 2, z);
  EXPECT_TRUE(warnings().empty());
  real rr, gg, bb;
  vel::QQGRGB(vel::NZPOSN(0), rr, gg, bb);
  EXPECT_EQ(pixelAt(0.9f, -0.9f, 0), vel::INTRGB(rr, gg, bb));
  EXPECT_NE(pixelAt(0.3f, 0.3f, 0.6f), 0);
  vel::VELFIN();

  // Lit and flat: the polygons are explicit colours. Mesh ONLY fills with
  // the background.
  open("PNG", 0, 4);
  vel::LIGHT("ON");
  vel::SURSHD(x, 2, y, 2, z);
  const int lit = pixelAt(0, 0, 1);
  EXPECT_NE(lit, 0);
  vel::SURMSH("ONLY");  // not taken for ON
  EXPECT_EQ(VELGLB.surfaceMeshMode, 2);
  vel::SURSHD(x, 2, y, 2, z);
  real br, bg, bbl;
  vel::QQGRGB(VELGLB.backgroundColour, br, bg, bbl);
  EXPECT_EQ(pixelAt(0, 0, 1), vel::INTRGB(br, bg, bbl));
  vel::SURMSH("OFF");
}

TEST_F(Shading, PlaneTrianglesColouredByZ) {
  // A colour axis system stands in as a 2-D system at level 3.
  for (const char* mode : {"FLAT", "SMOOTH"}) {
    VELGLB.level = 0;
    vel::METAFL("PNG");
    vel::VELINI();
    vel::grafOfValues(0, 10, 0, 2, 0, 10, 0, 2);
    VELGLB.level = 3;
    vel::SETZPA(0, 10);
    vt::takeLines();
    vel::SHDMOD(mode, "SURF");
    real x[3] = {1, 9, 5}, y[3] = {1, 1, 9}, z[3] = {5, 5, 5};
    int i1[1] = {1}, i2[1] = {2}, i3[1] = {3};
    vel::CRVTRI(x, y, z, 3, i1, i2, i3, 1);
    EXPECT_TRUE(warnings().empty()) << mode;
    real px, py, r, g, b;
    VELGLB.internalCoordinatesOn = 1;
    vel::QQPOS2(5, 4, px, py);
    VELGLB.internalCoordinatesOn = 0;
    int v = 0;
    vel::QQVRPX(vel::roundHalfUp(px * VELGLB.deviceScale), vel::roundHalfUp(py * VELGLB.deviceScale), v, 1);
    vel::QQGRGB(vel::NZPOSN(5), r, g, b);
    EXPECT_EQ(v, vel::INTRGB(r, g, b)) << mode;
    vel::VELFIN();
  }
}

real sphere(real* u, real* v, int* k) {
  switch (*k) {
    case 1: return std::cos(*u) * std::cos(*v);
    case 2: return std::sin(*u) * std::cos(*v);
    default: return std::sin(*v);
  }
}

TEST_F(Shading, ParametricAndTriangleSurfaces) {
  open("PDF");
  const real pi = static_cast<real>(3.14159265358979);
  const auto fn = reinterpret_cast<vel::Routine>(&sphere);
  vel::SURFCP(fn, 0, 2 * pi, pi / 8, -pi / 2, pi / 2, pi / 8);
  // Setting the colour and asking for it leave the faces waiting.
  vel::SETRGB(1, 0, 0);
  real r = 0, g = 0, b = 0;
  vel::GETRGB(r, g, b);
  EXPECT_EQ(polygons(dt::takeDraws()), 0);
  vel::drawWaitingFaces();  // drawn when the next routine runs
  EXPECT_EQ(polygons(dt::takeDraws()), 128);
  // Reversed ends with a negative step: the same cells.
  vel::SURFCP(fn, 2 * pi, 0, -pi / 8, pi / 2, -pi / 2, -pi / 8);
  vel::drawWaitingFaces();
  EXPECT_EQ(polygons(dt::takeDraws()), 128);
  EXPECT_TRUE(warnings().empty());
  vel::SURFCP(fn, 0, 2 * pi, 0, -pi / 2, pi / 2, pi / 8);
  vel::SURFCP(fn, 0, 2 * pi, -pi / 8, -pi / 2, pi / 2, pi / 8);
  EXPECT_EQ(warnings(), (std::vector<int>{2, 2}));
  EXPECT_EQ(polygons(dt::takeDraws()), 0);

  vel::VELFIN();

  open("PS");
  real x[4] = {-1, 1, 1, -1}, y[4] = {-1, -1, 1, 1}, z[4] = {0, 0, 0.5, 0.5};
  int i1[3] = {1, 1, 9}, i2[3] = {2, 3, 2}, i3[3] = {3, 4, 3};
  vel::SURTRI(x, y, z, 4, i1, i2, i3, 0);
  EXPECT_TRUE(warnings().empty());
  vel::SURTRI(x, y, z, 4, i1, i2, i3, 3);  // the third names vertex 9
  EXPECT_EQ(warnings(), std::vector<int>{2});
  vel::CRVTRI(x, y, z, 4, i1, i2, i3, 2);
  EXPECT_EQ(warnings(), std::vector<int>{35});
  vel::VELFIN();
  EXPECT_EQ(psFills(dir.read("velumo.ps")), 2);
}

TEST_F(Shading, BarsAndSpheres) {
  open("PDF");
  real x[3] = {-0.5, 0, 0.5}, y[3] = {0, 0, 0}, z1[3] = {-1, -1, -1}, z2[3] = {0, 0.5, 5};
  real w[3] = {0.2f, -0.2f, 0.2f};
  int c[3] = {2, 5, 2};
  vel::BARS3D(x, y, z1, z2, w, w, c, 3);
  EXPECT_TRUE(warnings().empty());
  EXPECT_EQ(VELGLB.legendEntryCount, 2);
  EXPECT_EQ(polygons(dt::takeDraws()), 0);  // the faces wait for the other surfaces
  vel::drawWaitingFaces();
  EXPECT_EQ(polygons(dt::takeDraws()), 2 * 9);  // each face filled, then outlined
  EXPECT_EQ(VELGLB.surfaceMeshMode, 0);

  vel::SPHE3D(0, 0, 0, 1, 4, 2);
  vel::drawWaitingFaces();
  EXPECT_EQ(polygons(dt::takeDraws()), 8);
  vel::SPHE3D(0, 0, 0, 1, 0, 2);
  vel::SPHE3D(0, 0, 0, 1, 2147483647, 2147483647);  // would never end
  EXPECT_EQ(warnings(), (std::vector<int>{2, 2}));
  vel::VELFIN();

  open("PNG");
  vel::SHDMOD("SMOOTH", "SURF");
  vel::SPHE3D(0, 0, 0, 1, 4, 2);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: No initialization of z-buffer in SPHE3D!"});
  int iray = 0;
  vel::ZBFINI(iray);
  vel::SETCLR(kRed);
  vel::SPHE3D(0, 0, 0, 0.5, 16, 8);
  EXPECT_EQ(pixelAt(0, 0, 0), kRed);
  vel::ZBFFIN();
}

// W = x^2 + y^2 + z^2 on 21^3 points over [-1.5, 1.5]^3.
struct Volume {
  std::vector<real> a, w;
  Volume() : a(21), w(21 * 21 * 21) {
    for (int i = 0; i < 21; ++i) a[i] = static_cast<real>(-1.5 + 0.15 * i);
    for (int k = 0; k < 21; ++k)
      for (int j = 0; j < 21; ++j)
        for (int i = 0; i < 21; ++i) w[i + 21 * (j + 21 * k)] = a[i] * a[i] + a[j] * a[j] + a[k] * a[k];
  }
};

TEST(IsoSurface, SphereCellsLieOnTheSphere) {
  Volume v;
  long long count = 0;
  for (int k = 0; k < 20; ++k)
    for (int j = 0; j < 20; ++j)
      for (int i = 0; i < 20; ++i) {
        real x8[8], y8[8], z8[8], w8[8];
        const int off[8][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
        for (int c = 0; c < 8; ++c) {
          x8[c] = v.a[i + off[c][0]];
          y8[c] = v.a[j + off[c][1]];
          z8[c] = v.a[k + off[c][2]];
          w8[c] = v.w[(i + off[c][0]) + 21 * ((j + off[c][1]) + 21 * (k + off[c][2]))];
        }
        real xt[12], yt[12], zt[12], rt[12], gt[12], bt[12];
        int ntri = 0;
        vel::QQCUB1(x8, y8, z8, w8, 1, false, nullptr, false, xt, yt, zt, rt, gt, bt, ntri);
        count += ntri;
        for (int q = 0; q < 3 * ntri; ++q)
          ASSERT_NEAR(std::sqrt(xt[q] * xt[q] + yt[q] * yt[q] + zt[q] * zt[q]), 1.0, 0.02);
      }
  EXPECT_EQ(count, vel::JQQCU0(v.a.data(), 21, v.a.data(), 21, v.a.data(), 21, v.w.data(), 1));
  EXPECT_GT(count, 500);
}

TEST_F(Shading, IsoSurfaceOnPostScript) {
  Volume v;
  const long long n = vel::JQQCU0(v.a.data(), 21, v.a.data(), 21, v.a.data(), 21, v.w.data(), 1);
  for (bool reversed : {false, true}) {
    if (reversed)
      open("PS", 2, -2, 2);
    else
      open("PS", -2, 2, 2);
    vel::SURISO(v.a.data(), 21, v.a.data(), 21, v.a.data(), 21, v.w.data(), 1);
    EXPECT_TRUE(warnings().empty());
    vel::VELFIN();
    EXPECT_EQ(psFills(dir.read("velumo.ps")), n) << reversed;
  }
  open("PS", 0, 2, 2);
  // Cut to a box of the upper half: about half the triangles.
  vel::LIGHT("ON");
  vel::SURISO(v.a.data(), 21, v.a.data(), 21, v.a.data(), 21, v.w.data(), 1);
  EXPECT_EQ(VELGLB.clipMode3D, 0);
  std::vector<real> bad = v.a;
  bad[5] = bad[4];
  vel::SURISO(bad.data(), 21, v.a.data(), 21, v.a.data(), 21, v.w.data(), 1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning 101: Arrays must be monoton in SURISO!"});
  vel::VELFIN();
  const int lit = psFills(dir.read("velumo.ps"));
  EXPECT_GT(lit, n / 3);
  EXPECT_LT(lit, 2 * n / 3);
}

TEST(ZBufferWindow, LinesOnASixteenBitWindow) {
  vt::watchdog(60);
  vt::Xvfb server("800x600x16");
  ASSERT_TRUE(server.ok());
  VELGLB.level = 0;
  vel::METAFL("XWIN");
  vel::VELINI();
  vel::WINMOD("NONE");  // VELFIN does not wait for a click
  real v[12] = {-1, 1, -1, 0.5, -1, 1, -1, 0.5, -1, 1, -1, 0.5};
  vel::GRAF3D(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], v[9], v[10], v[11]);
  int iray = -1;
  vel::ZBFINI(iray);
  ASSERT_EQ(iray, 0);
  vel::SETCLR(0x014080FF);  // (255, 128, 64)
  vel::ZBFLIN(-1, 0, 0, 1, 0, 0);
  const XImage* im = vel::windowImage.image;
  ASSERT_NE(im, nullptr);
  int hits = 0;
  for (int y = 0; y < im->height; ++y)
    for (int x = 0; x < im->width; ++x) hits += vel::imagePixel(im, x, y) == 64520;
  EXPECT_GT(hits, 20);
  vel::ZBFFIN();
  EXPECT_EQ(vel::windowImage.image, nullptr);
  vel::VELFIN();
  vt::takeLines();
  vel::testing::resetProcessState();
  vt::watchdog(0);
}

}  // namespace
