// Axis systems at their limits under AddressSanitizer and UndefinedBehavior-
// Sanitizer: the axis sources are compiled here with the sanitizers, the rest
// of the library comes from the core. Scalings with zeros and NaN, label
// steps far below the axis range, 100 decimals, a time axis over 2e9 seconds
// and the end mode ENDS with a single label draw without a fault.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "axes/axis_labels.h"
#include "axes/axis_system_settings.h"
#include "axes/calendar.h"
#include "axes/graf.h"
#include "axes/axis_drawing.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/line_routines.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

using vel::real;

void graf(double xa, double xe, double xo, double xs) {
  vel::grafOfValues(static_cast<real>(xa), static_cast<real>(xe), static_cast<real>(xo), static_cast<real>(xs), 0, 1,
                    0, static_cast<real>(0.5));
}

void endgrf() {
  if (vel::VELGLB.level == 2) vel::ENDGRF();
}

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-asan-axes-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 2;
  vel::METAFL("PS");
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;

  real none[1] = {0};
  const real before = vel::VELGLB.autoScaleMaxima[0];
  vel::SETSCL(none, 0, "X");
  check(vel::VELGLB.autoScalingFlags[0] == 0 && vel::VELGLB.autoScaleMaxima[0] == before, "SETSCL with no data changes nothing");

  vel::AXENDS("ENDS", "XY");
  graf(0, 1, 0, 2);  // one label interval short of the step: one label
  endgrf();
  vel::AXENDS("NONE", "XY");

  vel::LABDIG(100, "XY");
  graf(0, 1e30, 0, 2.5e29);
  endgrf();
  vel::LABDIG(1, "XY");

  for (const char* type : {"TIME", "HOUR", "SECO"}) {
    vel::LABELS(type, "X");
    graf(-1e9, 1e9, -1e9, 5e8);
    endgrf();
    graf(-1e9, 1e9, -1e9, 1);  // a step of one second over 2e9 seconds
    endgrf();
  }
  vel::LABELS("FLOA", "X");

  vel::BASDAT(1, 1, 2000);
  vel::LABELS("DATE", "X");
  for (const char* step : {"DAYS", "MONT", "YEAR"}) {
    vel::LABMOD("STEP", step, "X");
    vel::TICMOD("MONT", "X");
    graf(-1e8, 1e8, -1e8, 1e7);
    endgrf();
  }
  vel::LABELS("FLOA", "X");
  vel::LABMOD("STEP", "DAYS", "X");

  vel::SCALE("LOG", "XY");
  real data[4] = {0, std::numeric_limits<real>::quiet_NaN(), 10, 1000};
  vel::SETSCL(data, 4, "XY");
  vel::grafOfValues(0, 3, 0, 1, 0, 3, 0, 1);
  endgrf();
  real infinite[2] = {1, std::numeric_limits<real>::infinity()};
  vel::SETSCL(infinite, 2, "X");
  graf(0, 3, 0, 1);
  endgrf();
  vel::SCALE("LIN", "XY");
  vel::VELGLB.autoScalingFlags[0] = vel::VELGLB.autoScalingFlags[1] = 0;

  graf(0, 1, 0, 1e-4);
  check(vel::VELGLB.level == 2, "a step of 1e-4 draws");
  endgrf();
  graf(0, 1, 0, 1e-30);
  endgrf();
  vel::LABPOS("SHIF", "XY");
  vel::LABJUS("INWA", "XY");
  vel::LABTYP("VERT", "XY");
  vel::LABDIS(std::numeric_limits<int>::min(), "XY");
  vel::NAMDIS(std::numeric_limits<int>::max(), "XY");
  vel::NAME("A name", "XY");
  graf(0, 10, 0, 1);
  endgrf();
  vel::CENTER();
  graf(0, 10, 0, 1);
  endgrf();

  // Axes placed at the edges of the int range: their ticks end inside it.
  for (int at : {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}) {
    for (int axis : {1, 2}) {
      vel::TICPOS("CENT", "XY");
      vel::DAXIS(0, 10, 0, 1, 1000, "", 0, at, at, 0, axis);
      vel::TICPOS("LABE", "XY");
      vel::DAXIS(0, 10, 0, 1, 1000, "", 1, at, at, 0, axis);
    }
  }

  vel::VELFIN();
  std::remove("velumo.ps");
  rmdir(dir);
  std::printf("%s\n", failures == 0 ? "axis limits: ok" : "axis limits: FAILED");
  return failures == 0 ? 0 : 1;
}
