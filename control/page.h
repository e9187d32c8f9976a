// Page format, units and origin.
#pragma once

#include "control/types.h"

namespace vel {

struct PageFields {
  real pageWidth;             // page width in 0.1 mm
  real pageHeight;            // page height in 0.1 mm
  char pageName[4];           // "DA4L", or "PAGE" after PAGE
  real unitFactor;            // size of one plot unit in 0.1 mm
  int pageExtentX;            // page extents in plot units (DEFVAR)
  int pageExtentY;
  int pageRotationMode;       // 0 LAND, 1 PORT, 2 NONE
  int pageOriginMode;         // 0 TOP, 1 BOTT
  int originX;                // shift added to every plotted point
  int originY;
  int scalingMode;            // 0 DOWN, 1 FULL, 2 NONE
  real scaleFactor;           // factor applied to the whole plot
  int screenMode;             // 0 ERAS, 1 NOER, 2 REVE, 3 NORE, 4 AUTO
  int activeScreenMode;       // the screen mode in force for the current plot
  int internalCoordinatesOn;  // 1 while a routine converts y itself (JQQYVL leaves y alone)
};

}  // namespace vel

namespace vel {

void SETPAG(FStr cpag);
void PAGE(int nx, int ny);
void GETPAG(int& nx, int& ny);
void UNITS(FStr copt);
void PAGMOD(FStr copt);
void PAGORG(FStr copt);
void ORIGIN(int nx, int ny);
void GETOR(int& nx, int& ny);
void SCLFAC(real factor);
void SCLMOD(FStr copt);
void SCRMOD(FStr copt);

// A length in 0.1 mm converted to plot units.
int JQQUNI(int length);
// An absolute y position of the application converted for the page origin,
// clamped to the int range.
int JQQYVL(int y);
// The same without the int range, for callers that refuse what does not fit.
long long wideYValue(int y);
// The same conversion for real coordinates.
real realYValue(real y);

}  // namespace vel
