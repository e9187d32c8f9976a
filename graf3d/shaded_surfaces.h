// Surfaces drawn as coloured polygons: flat (one colour per polygon, through
// the depth-sort buffer, on every device) or smooth (colours interpolated,
// through the z-buffer, on windows and rasters), coloured by z or lit.
#pragma once

#include "control/types.h"

namespace vel {

// A parametric surface: ZFUN(u, v, k) is coordinate k (1 x, 2 y, 3 z).
using ParametricFunction = real (*)(real* u, real* v, int* k);

// Public routines.
void SURSHD(real* x, int n, real* y, int m, real* zmat);
void SURFCP(Routine zfun, real xa, real xe, real xstp, real ya, real ye, real ystp);
void SURTRI(real* xray, real* yray, real* zray, int n, int* i1ray, int* i2ray,
            int* i3ray, int ntri);
void CRVTRI(real* xray, real* yray, real* zray, int n, int* i1ray, int* i2ray,
            int* i3ray, int ntri);
void SURMSH(FStr cmode);
void MSHCLR(int nclr);
void SHLSUR();

// The unit normal of the triangle p1, p2, p3: (p2 - p1) x (p3 - p2), the
// opposite one when iflag is not 0; left as it is when shorter than 1e-35.
void QQGNVC(real x1, real y1, real z1, real x2, real y2, real z2, real x3, real y3, real z3, real& nx, real& ny,
            real& nz, int iflag);

// The state a shaded routine changes for its duration, and the drawing it
// shares with the bars, spheres and isosurfaces.
struct ShadeFrame {
  bool smooth = false;       // the z-buffer, else the depth-sort buffer
  bool ownsZBuffer = false;  // opened here or by the smooth surfaces before, held by finish()
  bool depthSorted = false;  // the depth-sort buffer was opened
  int nvert = 4;
  int meshMode = 0;          // 0 OFF, 1 ON, 2 ONLY
  int meshColour = 0;
  int savedColour = 0;
  int savedPattern = 16;
  real savedDiffuse[3] = {0, 0, 0};

  // Saves the colour, pattern and material, selects the solid pattern.
  void save();
  // Clip to the axis system and open the buffer (flat: nmax polygons of
  // nvert corners); false after the buffer's warning, with the pattern and
  // clipping put back.
  bool open(int nvert, long long nmax);
  // The fill colour of mesh mode ONLY.
  int backgroundFill() const;
  // A grid cell c1..c4 (absolute points) in one colour (flat) or with its
  // corners' colours (smooth, as the triangles c1 c2 c3 and c1 c4 c3).
  void cell(const real (*c)[3], int flatColour, const int* cornerColours) const;
  // A triangle of absolute points.
  void triangle(const real (*p)[3], int flatColour, const int* cornerColours) const;
  // Leaves the faces waiting for the depth order of the axis system (flat)
  // or the z-buffer held for the smooth surfaces after it, puts the state
  // back.
  void finish();
};

// The checks before a shaded 3-D routine: level 3, a GRAF3D system, and for
// smooth shading a device with pixels. False after the warning.
bool shadeAllowed(const char* name);
// The z colour scaling of the surface routines: the ZSCALE range or the z axis.
void setSurfaceColourRange();
// The hatch distance of solid fills on the current device.
void setSolidHatchDistance();
// A vector in user units along the axes as one in absolute units: each
// component times box length over axis range (on a logarithmic axis at the
// user point p). inverse divides instead (gradients).
void userVectorToAbsolute(const real* p, real* v, bool inverse);
// A normal of the quadrilateral c[0..3] (absolute points), unnormalised: the
// cross product of its diagonals, which stays sound when two corners meet.
void quadNormal(const real (*c)[3], real* n);
// Normalises v when its length exceeds tiny.
void normalise(real* v, double tiny);

}  // namespace vel
