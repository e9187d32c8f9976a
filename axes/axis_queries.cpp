/*
 * Read-back routines that copy axis-system settings from the global state VELGLB into the caller's
 * reference arguments. Most first run CHKINI under their own name; GETLAB has no check, and GETGRF
 * uses a level check instead. Per-axis arrays are unpacked by copy3 or copy4, with X first, and
 * GETLAB turns the stored label-type codes into keywords through labelTypeName.
 */
#include "axes/axis_queries.h"

#include "axes/axis_system_settings.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

// Index 0 is X, 1 is Y and 2 is Z, matching the order of the outputs.
void copy3(const int (&field)[3], int& x, int& y, int& z) {
  x = field[0];
  y = field[1];
  z = field[2];
}

// Reads four consecutive values starting at v; GETGRF passes the block of one axis, offset 0, 4 or
// 8 into axisScaling3D.
void copy4(const real* v, real& a, real& e, real& or_, real& step) {
  a = v[0];
  e = v[1];
  or_ = v[2];
  step = v[3];
}

// Codes outside 0..14 give an empty name. Code 1 reads "FLOAT" when kFortran77 is set and "FLOA"
// otherwise; for example, code 13 gives "FEXP".
std::string_view labelTypeName(int type) {
  static constexpr std::string_view kNames[15] = {"NONE", "FLOA", "EXP",  "LOG",   "CLOG", "ELOG", "MAP", "DMAP",
                                                  "LMAP", "TIME", "HOUR", "SECONDS", "MYLAB", "FEXP", "DATE"};
  if (type < 0 || type > 14) return "";
  if (type == 1 && kFortran77) return "FLOAT";
  return kNames[type];
}

}  // namespace

void GETAXC(int& icen) {
  CHKINI("GETAXC");
  icen = VELGLB.centringState;
}

void GETCEN(int& ijus) {
  CHKINI("GETCEN");
  ijus = VELGLB.titleJustifyMode;
}

void GETDIG(int& nx, int& ny, int& nz) {
  CHKINI("GETDIG");
  copy3(VELGLB.labelDigits, nx, ny, nz);
}

void GETGRC(int& ngra) {
  CHKINI("GETGRC");
  ngra = VELGLB.graceMargin;
}

void GETHNM(int& nhname) {
  CHKINI("GETHNM");
  nhname = VELGLB.nameHeight;
}

void GETLEN(int& nx, int& ny, int& nz) {
  CHKINI("GETLEN");
  nx = VELGLB.axisLengthX;
  ny = VELGLB.axisLengthY;
  nz = VELGLB.axisLengthZ;
}

void GETPOS(int& nx, int& ny) {
  CHKINI("GETPOS");
  nx = VELGLB.axisPositionX;
  // Unlike X, the Y position goes through JQQYVL before it is returned.
  ny = JQQYVL(VELGLB.axisPositionY);
}

void GETSCL(int& ix, int& iy, int& iz) {
  CHKINI("GETSCL");
  copy3(VELGLB.scalingModes, ix, iy, iz);
}

void GETSP1(int& nx, int& ny, int& nz) {
  CHKINI("GETSP1");
  copy3(VELGLB.labelDistances, nx, ny, nz);
}

void GETSP2(int& nx, int& ny, int& nz) {
  CHKINI("GETSP2");
  copy3(VELGLB.nameDistances, nx, ny, nz);
}

void GETTCL(int& nmaj, int& nmin) {
  CHKINI("GETTCL");
  nmaj = VELGLB.majorTickLength;
  nmin = VELGLB.minorTickLength;
}

void GETTIC(int& nx, int& ny, int& nz) {
  CHKINI("GETTIC");
  copy3(VELGLB.tickCounts, nx, ny, nz);
}

void GETVK(int& nytit, int& nxbar, int& nybar) {
  CHKINI("GETVK");
  nytit = VELGLB.titleShift;
  nxbar = VELGLB.colourBarShift[0];
  nybar = VELGLB.colourBarShift[1];
}

// With no init or level check, an unknown stored type yields an empty text.
void GETLAB(FBuf cx, FBuf cy, FBuf cz) {
  cx.assign(labelTypeName(VELGLB.labelTypes[0]));
  cy.assign(labelTypeName(VELGLB.labelTypes[1]));
  cz.assign(labelTypeName(VELGLB.labelTypes[2]));
}

void GETGRF(real& a, real& e, real& or_, real& step, FStr cax) {
  // Only the first character of cax counts, in either case. The level check comes before the
  // letter check: Z needs level 3, X and Y need level 2 or 3. A bad letter gets warning 2 and
  // leaves the outputs untouched.
  const char axis = upperAscii(cax.at(0));
  if (JQQLEV(axis == 'Z' ? 3 : 2, 3, "GETGRF") != 0) return;
  if (axis != 'X' && axis != 'Y' && axis != 'Z') {
    WARNC1(2, cax);
    return;
  }
  const VelGlobal& g = VELGLB;
  // At level 3 with axisSystemKind 3, the four values come from axisScaling3D; otherwise they come
  // from the 2-D scaling fields.
  const bool box3D = g.level == 3 && g.axisSystemKind == 3;
  if (axis == 'X') {
    if (box3D) {
      copy4(g.axisScaling3D, a, e, or_, step);
    } else {
      a = g.axisStartX;
      e = g.axisEndX;
      or_ = g.firstLabelX;
      step = g.labelStepX;
    }
  } else if (axis == 'Y') {
    if (box3D) {
      copy4(g.axisScaling3D + 4, a, e, or_, step);
    } else {
      a = g.axisStartY;
      e = g.axisEndY;
      or_ = g.firstLabelY;
      step = g.labelStepY;
    }
  } else if (box3D) {
    copy4(g.axisScaling3D + 8, a, e, or_, step);
  } else {
    // Outside the 3-D box, Z reports the colour-scale range and the Z label start and step.
    a = g.colourScaleMin;
    e = g.colourScaleMax;
    or_ = g.zLabelStart;
    step = g.zLabelStep;
  }
  a = unsignedZero(a);
  e = unsignedZero(e);
  or_ = unsignedZero(or_);
  step = unsignedZero(step);
}

}  // namespace vel
