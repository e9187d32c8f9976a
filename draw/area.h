// Filled polygons: the public polygon routines, the outline, and DAREAF, the
// fill worker that every filled figure of the library goes through.
#pragma once

#include "control/types.h"
#include "draw/pattern.h"

namespace vel {

struct AreaFields {
  int hatchAngle;    // angle in degrees of the hatch pass being drawn; 0: not rotated
  real fillLineCos;  // cosine and sine of the angle the spans are turned back by
  real fillLineSin;
};

// Polygon of n integer plot points, outlined and filled as the area settings say.
void AREAF(int* nx, int* ny, int n);
// The same in user coordinates of the current axis system.
void RLAREA(real* x, real* y, int n);
// No outlines around filled areas until the next plot.
void NOARLN();

// The closed outline of a polygon through the line pipeline (current style).
void AREALX(const real* x, const real* y, int n);
// Fills the polygon (plot units, origin not added) with the current pattern:
// the device's own fill where it can, otherwise hatched. x and y are scratch:
// a hatched fill leaves them turned by the angle of its last pass.
void DAREAF(real* x, real* y, int n);
// The same after the caller stroked, solid and with the pen in force, the
// outline of an area that holds this one where the window shows it (a bar
// before its cut at the window): a wide pen's reach round the area is drawn.
void fillAfterOutline(real* x, real* y, int n);

// The device fills solid polygons itself while no shield and no map
// projection is set, whatever the pattern.
bool deviceFillsAreas();
// Every point, shifted by the origin, inside the clip rectangle (edges included).
bool insideClipRectangle(const real* x, const real* y, int n);
// A plot point (origin added) in PostScript and PDF device units, unrounded.
void plotToPostScript(real x, real y, real& X, real& Y);

// Faces of 3-D charts are painted back to front, and each must hide what
// lies behind it; a hatched or empty pattern hides nothing. While an
// UnderlayFill lives, the area routines fill solid in the background colour
// and draw no outlines; the pattern, the colour and the outline switch are
// given back at its end.
class UnderlayFill {
 public:
  UnderlayFill();
  ~UnderlayFill();
  UnderlayFill(const UnderlayFill&) = delete;
  UnderlayFill& operator=(const UnderlayFill&) = delete;

 private:
  PatternFields pattern_;
  int colour_;
  int outline_;
};

// True when the current pattern is the solid fill (SHDPAT 16).
bool solidPatternSelected();

// Covers the place of a face of a 3-D chart before the face is drawn: when
// the current pattern is not the solid fill, draw() runs under an
// UnderlayFill, so that the face hides what was drawn before it. draw() must
// take its colour from the current one.
template <class Draw>
void coverWithBackground(Draw draw) {
  if (solidPatternSelected()) return;
  UnderlayFill under;
  draw();
}

}  // namespace vel
