// Pie charts under AddressSanitizer and UBSan: the pie and value-label
// routines are compiled here with the sanitizers, the rest of the library
// comes from the core. Label boxes of extreme sizes (a line spacing of
// -1e30 makes them as high as an int goes) and frames at the int limits are
// placed without overflow, on flat and 3-D pies, inside and outside; so are
// the explode offset of a radius above 268,435,455 (a page of 1e9 plot
// units), the centre of an axis system at the end of a page as large as an
// int goes, and the cut faces of exploded 3-D slices of any height; 3-D
// pies of many slices, and of shares that are not numbers.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <vector>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_settings.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "control/device.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "plots/pie.h"
#include "text/text_settings.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

// Flat and 3-D pies with an exploded segment, solid and without labels, so
// that the device fills them however large the page is.
int explodedPies() {
  vel::real values[2] = {3, -1};
  char cbuf[1] = {' '};
  int pies = 0;
  vel::CHNPIE("NONE");
  vel::SHDPAT(16);
  vel::LABELS("NONE", "PIE");
  for (const char* type : {"2D", "3D"}) {
    vel::PIETYP(type);
    vel::PIEGRF(vel::FStr(cbuf, 1), 0, values, 2);
    vel::ENDGRF();
    ++pies;
  }
  return pies;
}

// Pies on a page of `size` plot units square, with the axis system at the
// page's lower right corner when `far` is set: its centre lies beyond it.
int pagePies(int size, bool far) {
  vel::PAGE(size, size);
  vel::METAFL("PS");
  vel::VELINI();
  if (far) {
    int w = 0, h = 0;
    vel::GETPAG(w, h);
    vel::AXSPOS(w - 1, h - 1);
    vel::AXSLEN(1000, 1000);
  }
  const int pies = explodedPies();
  vel::VELFIN();
  return pies;
}

// 3-D slices as high as an int goes, exploded: their cut faces reach down
// from the centre by the whole height.
int tallSlices() {
  vel::PAGE(3000, 2000);
  vel::METAFL("PS");
  vel::VELINI();
  vel::PIEOPT(static_cast<vel::real>(1e30), 45);
  vel::PIEEXP();
  const int pies = explodedPies();
  vel::VELFIN();
  return pies;
}

// 3-D pies of many exploded slices, one of them over half of the pie, and a
// pie whose shares are not numbers (an infinite value): the faces are put
// in order and painted without a fault.
int manySlices() {
  vel::PAGE(3000, 2000);
  vel::METAFL("PS");
  vel::VELINI();
  vel::PIETYP("3D");
  vel::CHNPIE("NONE");
  vel::SHDPAT(16);
  vel::LABELS("NONE", "PIE");
  std::vector<vel::real> values(5000);
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<vel::real>(i % 7 == 0 ? -1 : 1 + i % 3);
  values[1] = 20000;
  char cbuf[1] = {' '};
  vel::PIEGRF(vel::FStr(cbuf, 1), 0, values.data(), static_cast<int>(values.size()));
  vel::ENDGRF();
  vel::real odd[3] = {std::numeric_limits<vel::real>::infinity(), -1, 2};
  vel::PIEEXP();
  vel::PIEGRF(vel::FStr(cbuf, 1), 0, odd, 3);
  vel::ENDGRF();
  vel::VELFIN();
  return 2;
}

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-pies-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
  int pies = pagePies(1000000000, false) + pagePies(INT_MAX, true) + tallSlices() + manySlices();
  vel::PAGE(2970, 2100);
  vel::METAFL("PS");
  vel::VELINI();
  vel::real values[4] = {1, -2, 3, 4};
  char cbuf[1] = {' '};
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
