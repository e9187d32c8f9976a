/*
 * Checks and stores the map projection choices in the global state; each routine returns at once
 * when JQQLEV reports the wrong level. Out-of-range values raise warning 2 and leave the stored
 * settings unchanged.
 */
#include "maps/projection_settings.h"

#include <cmath>
#include <string_view>

#include "control/level.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "maps/projection_services.h"

namespace vel {

namespace {

constexpr std::string_view kProjections =
    "CYLI+MERC+EXAC+CORR+UTM +OBLI+EQUA+MOLL+AITO+HAMM+WINK+SANS+ELLI+CONF+ALBE+POLY+CONI+GNOM+ORTH+STER+AZIM+LAMB+MYPR";
constexpr int kProjectionCodes[] = {0,  1,  2,  3,  4,  5,  6,  10, 11, 12, 13, 14,
                                    15, 20, 21, 22, 23, 30, 31, 32, 33, 34, 100};
// The two tables run in parallel: keyword n maps to kProjectionCodes[n-1], and this assertion
// keeps their counts equal.
static_assert(sizeof(kProjectionCodes) / sizeof(int) == keywordCount(kProjections));

bool within(real v, real lo, real hi) { return v >= lo && v <= hi; }

}  // namespace

void PROJCT(FStr cproj) {
  if (JQQLEV(1, 1, "PROJCT") != 0) return;
  const int i = lookupKeyword(kProjections, cproj);
  // Only a positive index changes the code; for example MOLL, the eighth keyword, gives
  // kProjectionCodes[7] = 10.
  if (i > 0) VELGLB.projectionCode = kProjectionCodes[i - 1];
}

void MAPPOL(real xpol, real ypol) {
  if (JQQLEV(1, 1, "MAPPOL") != 0) return;
  if (!within(xpol, static_cast<real>(-180.1), static_cast<real>(180.1)) ||
      !within(ypol, static_cast<real>(-90.1), static_cast<real>(90.1))) {
    WARNIN(2);
    return;
  }
  VELGLB.projectionCentre[0] = xpol;
  VELGLB.projectionCentre[1] = ypol;
}

void MAPREF(real ylower, real yupper) {
  if (JQQLEV(1, 1, "MAPREF") != 0) return;
  // Parallels on both sides of the equator have no cone; a parallel that is
  // not a number would give a cone of none.
  if (!std::isfinite(ylower) || !std::isfinite(yupper) || ylower < static_cast<real>(-90.1) ||
      yupper > static_cast<real>(90.1) || (ylower < static_cast<real>(-0.1) && yupper > static_cast<real>(0.1))) {
    WARNIN(2);
    return;
  }
  VELGLB.standardParallels[0] = ylower;
  VELGLB.standardParallels[1] = yupper;
  // CONPRJ computes the cone constants only at state 0, so -1 leaves them pending until that state
  // is set.
  VELGLB.conicSetupState = -1;
}

void MAPSPH(real radius) {
  if (JQQLEV(1, 1, "MAPSPH") != 0) return;
  if (!(radius > 0 && radius <= 90)) {
    WARNIN(2);
    return;
  }
  // Stored in radians, so 90 degrees gives pi/2, the same as the reset default.
  VELGLB.mapClipRadius = radius * kPi / static_cast<real>(180);
}

void SETCBK(Routine routine, FStr copt) {
  if (JQQLEV(0, 3, "SETCBK") != 0) return;
  const int i = lookupKeyword("MYPR", copt);
  // QQWSETCB registers the routine only for index 1, so any other option has no effect.
  QQWSETCB(routine, i);
}

}  // namespace vel
