#include <X11/Xlib.h>

#include "control/fortran_io.h"
#include "control/stop.h"
#include "raster/window_services.h"

namespace vel {

// The window driver is not written yet. A window plot needs a display all the
// same, and draws nothing into it.

void QQWINI(int, int, int, int, int&, int&, int&, int&, int& colourBits, int, int, int) {
  int open = 0;
  QQWCHK(open);
  if (!open) {
    fio::writeRecord(6, " <<<< X-Window display cannot be opened!");
    fio::writeRecord(6, "        **** STOP in VELINI ****");
    stopProgram(0);
  }
  colourBits = 8;
}

void QQWDRW(int, int, int) {}
void QQWPOL(int, int, int) {}
void QQWFIN(int) {}
void QQWEXT(int, int) {}
void QQWCLR(int) {}
void QQWVLT(int, const int*) {}
void QQWSBF() {}
void QQWFLL(int, int, int, int, int) {}
void QQWERS() {}
void QQWFTR(const int*, const int*, int) {}
void QQWNPG() {}

}  // namespace vel
