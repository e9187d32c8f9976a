// Stand-in for the X window of a dialog widget until the widget queries are
// there: no widget is known to have one.
#include "raster/window_routines.h"

namespace vel {

void GWGXID(int, int& xid) { xid = -1; }

}  // namespace vel
