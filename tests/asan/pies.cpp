// Pie charts under AddressSanitizer and UBSan: the pie and value-label
// routines are compiled here with the sanitizers, the rest of the library
// comes from the core. Label boxes of extreme sizes (a line spacing of
// -1e30 makes them as high as an int goes) and frames at the int limits are
// placed without overflow, on flat and 3-D pies, inside and outside.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_settings.h"
#include "axes/graf.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "plots/pie.h"
#include "text/text_settings.h"

namespace vel {
extern const bool kFortran77 = false;
}

int main() {
  char dir[] = "/tmp/velumo-pies-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
  vel::METAFL("PS");
  vel::VELINI();
  vel::real values[4] = {1, -2, 3, 4};
  char cbuf[1] = {' '};
  int pies = 0;
  for (const char* type : {"2D", "3D"}) {
    for (const char* where : {"INTERNAL", "EXTERNAL", "ALIGNED"}) {
      for (vel::real spacing : {vel::real(-1e30), vel::real(1e30), vel::real(1.5)}) {
        for (int frame : {INT_MIN, -2, 1, INT_MAX}) {
          vel::PIETYP(type);
          vel::LABELS("DATA", "PIE");
          vel::LABPOS(where, "PIE");
          vel::LINESP(spacing);
          vel::FRAME(frame);
          vel::PIEGRF(vel::FStr(cbuf, 1), 0, values, 4);
          vel::ENDGRF();
          ++pies;
        }
      }
    }
  }
  vel::VELFIN();
  std::printf("%d pies\n", pies);
  std::filesystem::remove_all(dir);
  return 0;
}
