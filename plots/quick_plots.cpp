/*
 * Each public quick plot opens the plot when needed (the screen as device if none was chosen, then
 * VELINI only at level 0), sets the page border and hardware font, scales its axes from the data
 * through SETSCL, draws, and ends with the title and VELFIN. QPLPIE draws its pie twice, first
 * filled with patterns and unlabelled, then again with data labels outside. QPLBAR and QPLCON
 * check their input and warn before initialising, and continue with corrected values.
 */
#include "plots/quick_plots.h"

#include <algorithm>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "axes/titles.h"
#include "control/colour.h"
#include "control/device.h"
#include "control/new_page.h"
#include "control/plot.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "contour/grid_contours.h"
#include "draw/pattern.h"
#include "graf3d/axis_system3d.h"
#include "graf3d/colour_bar.h"
#include "graf3d/colour_plots.h"
#include "graf3d/surfaces.h"
#include "plots/bars.h"
#include "plots/curve.h"
#include "plots/pie.h"
#include "text/device_text.h"
#include "text/text_settings.h"

namespace vel {

namespace {

// The title lines of TITLIN above the axis system.
void drawTitle() { TITLE(); }

// The colour axis system, the colour rectangles of a matrix and the contour
// line of a matrix at one level. The scaling values are not used: SETSCL
// has the axis systems take their ranges from the data.
void colourAxisSystem() { graf3OfValues(0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1); }
void colourMatrix(real* zmat, int n, int m) { CRVMAT(zmat, n, m, 1, 1); }
void matrixContour(real* zmat, int n, int m, real level) { CONMAT(zmat, n, m, level); }

// The screen when no device was chosen yet.
void chooseDevice() {
  if (VELGLB.level == 0 && VELGLB.deviceCode == 0) METAFL("CONS");
}

// VELINI runs only at level 0, so a plot the application has already opened is continued on its
// current page.
void open() {
  chooseDevice();
  if (VELGLB.level == 0) VELINI();
}

void frame() {
  PAGERA();
  HWFONT();
}

// The title goes on after the plot's axis system is drawn, and VELFIN comes last.
void finish() {
  drawTitle();
  VELFIN();
}

// SETSCL receives two values, so the axis runs from the smaller to the larger. For example, (0.5,
// 10.5) covers ten bars.
void scaleFromRange(real lo, real hi, const char* axis) {
  real range[2] = {lo, hi};
  SETSCL(range, 2, axis);
}

void curvePlot(real* xray, real* yray, int n, bool symbolsOnly) {
  open();
  frame();
  // For the scatter plot, INCMRK(-1) is set before the axis system and curve are drawn, so CURVE
  // uses that marker mode.
  if (symbolsOnly) INCMRK(-1);
  SETSCL(xray, n, "X");
  SETSCL(yray, n, "Y");
  // The ranges come from the SETSCL calls above, so these values are not used.
  grafOfValues(0, 1, 0, 1, 0, 1, 0, 1);
  CURVE(xray, yray, n);
  finish();
}

// An empty matrix gives lo = hi = 0. The element count is computed in long long so that a large n
// * m does not overflow int. For example, n = 2 and m = 3 gives 6 elements.
void matrixRange(const real* zmat, int n, int m, real& lo, real& hi) {
  lo = hi = 0;
  if (n < 1 || m < 1) return;
  lo = hi = zmat[0];
  const long long count = static_cast<long long>(n) * m;
  for (long long i = 1; i < count; ++i) {
    lo = std::min(lo, zmat[i]);
    hi = std::max(hi, zmat[i]);
  }
}

// The opening of the matrix plots: X and Y scaled from the grid, Z from the
// smallest to the largest element.
void openMatrixPlot(const real* zmat, int n, int m) {
  open();
  frame();
  // X and Y run over the grid indices 1..n and 1..m, not over coordinates.
  scaleFromRange(1, static_cast<real>(n), "X");
  scaleFromRange(1, static_cast<real>(m), "Y");
  real lo = 0, hi = 0;
  matrixRange(zmat, n, m, lo, hi);
  scaleFromRange(lo, hi, "Z");
}

}  // namespace

void QPLOT(real* xray, real* yray, int n) { curvePlot(xray, yray, n, false); }

void QPLSCA(real* xray, real* yray, int n) { curvePlot(xray, yray, n, true); }

void QPLPIE(real* xray, int n) {
  open();
  frame();
  // The label buffer is 80 blanks, and nlin = 0 is passed with it.
  char blanks[80];
  std::fill(std::begin(blanks), std::end(blanks), ' ');
  const FStr cbuf(blanks, 80);
  // The first pass sets the first 30 cycle entries to pattern 16, gives no labels, and closes its
  // axis system with ENDGRF. The second pass draws the same pie again without shading, in the
  // foreground colour, with data labels placed outside.
  CHNPIE("BOTH");
  for (int i = 1; i <= 30; ++i) PATCYC(i, 16);
  LABELS("NONE", "PIE");
  PIEGRF(cbuf, 0, xray, n);
  ENDGRF();
  SHDPAT(0);
  COLOR("FORE");
  CHNPIE("NONE");
  LABELS("DATA", "PIE");
  LABPOS("EXTERNAL", "PIE");
  PIEGRF(cbuf, 0, xray, n);
  finish();
}

void QPLBAR(real* xray, int n) {
  constexpr int kMaxQuickBars = 100;
  chooseDevice();
  int count = n;
  // More than 100 values raise warning 101, and only the first 100 are drawn because the local
  // arrays hold 100.
  if (n > kMaxQuickBars) {
    setField(VELGLB.routineName, "QPLBAR");
    QQSERR("Too many points in QPLBAR");
    WARNIN(101);
    count = kMaxQuickBars;
  }
  real positions[kMaxQuickBars], lower[kMaxQuickBars];
  real top = 0;
  for (int i = 0; i < count; ++i) {
    positions[i] = static_cast<real>(i + 1);
    lower[i] = 0;
    // top starts at 0, so if all values are negative it stays 0.
    top = std::max(top, xray[i]);
  }
  if (VELGLB.level == 0) VELINI();
  frame();
  // Bar i is centred at i with half a unit free at each end. For example, 5 bars give X from 0.5
  // to 5.5.
  scaleFromRange(static_cast<real>(0.5), static_cast<real>(count) + static_cast<real>(0.5), "X");
  // The Y axis reaches 1.5 times the largest value. For example, a top of 8 gives 0..12, which
  // leaves room above the tallest bar for its label.
  scaleFromRange(0, static_cast<real>(1.5) * top, "Y");
  grafOfValues(0, 1, 0, 1, 0, 1, 0, 1);
  SHDPAT(16);
  LABPOS("OUTSIDE", "BARS");
  LABELS("SECOND", "BARS");
  BARS(positions, lower, xray, count);
  // The foreground colour is reset only when kFortran77 is set.
  if (kFortran77) COLOR("FORE");
  finish();
}

void QPLCLR(real* zmat, int n, int m) {
  openMatrixPlot(zmat, n, m);
  AUTRES(n, m);
  colourAxisSystem();
  colourMatrix(zmat, n, m);
  finish();
}

void QPLSUR(real* zmat, int n, int m) {
  openMatrixPlot(zmat, n, m);
  // GRAF3D takes its arguments by reference, so they are passed as local variables.
  real xa = 0, xe = 1, xo = 0, xs = 1, ya = 0, ye = 1, yo = 0, ys = 1, za = 0, ze = 1, zo = 0, zs = 1;
  GRAF3D(xa, xe, xo, xs, ya, ye, yo, ys, za, ze, zo, zs);
  SURMAT(zmat, n, m, 1, 1);
  finish();
}

void QPLCON(real* zmat, int n, int m, int nlev) {
  chooseDevice();
  int levels = nlev;
  // A level count below 1 raises warning 101, and 8 levels are used instead.
  if (nlev < 1) {
    setField(VELGLB.routineName, "QPLCON");
    QQSERR("Bad number of levels in QPLCON");
    WARNIN(101);
    levels = 8;
  }
  real lo = 0, hi = 0;
  matrixRange(zmat, n, m, lo, hi);
  // The levels run evenly from the smallest to the largest element. For example, lo = 0, hi = 14
  // and 8 levels give a step of 2, so the levels are 0, 2, ..., 14. A single level gets step 0,
  // which is lo.
  const real step = levels > 1 ? (hi - lo) / static_cast<real>(levels - 1) : 0;
  if (VELGLB.level == 0) VELINI();
  frame();
  scaleFromRange(1, static_cast<real>(n), "X");
  scaleFromRange(1, static_cast<real>(m), "Y");
  LABELS("FLOAT", "CONTOUR");
  grafOfValues(0, 1, 0, 1, 0, 1, 0, 1);
  // The height is 25 while the contours are drawn and 36 afterwards, whatever it was before.
  HEIGHT(25);
  for (int k = 0; k < levels; ++k) matrixContour(zmat, n, m, lo + static_cast<real>(k) * step);
  HEIGHT(36);
  finish();
}

}  // namespace vel
