// Stand-ins for what the dialog widgets provide to the window routines,
// until the dialogs are there: no dialog widget exists, so no X window
// belongs to one and cursor input always goes to the window driver.
#include "raster/window_routines.h"

namespace vel {

void GWGXID(int, int& xid) { xid = -1; }

void QQDCU1(int*, int*, int& count, int&, int& operation) {
  if (operation == 0) {
    operation = 1;
    return;
  }
  count = 0;
}

}  // namespace vel
