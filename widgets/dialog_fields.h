// The fields of the global record that belong to the dialog widgets. They
// start at zero with the process; no start, reset or default routine of the
// library touches them, so a dialog mode or separator chosen once holds for
// every later plot.
#pragma once

namespace vel {

struct DialogFields {
  int dialogState;       // 0 before the first WGINI, 1 from WGINI to the end of WGFIN, 2 afterwards
  int dialogMode;        // 0 AUTO, 1 XWIN, 2 ASCI (SWGMOD)
  int itemSeparatorOn;   // 1 after SWGMIX: itemSeparator divides item strings
  char itemSeparator;    // the separator chosen by SWGMIX
  int scaleOrientation;  // 1 VERT, 0 HORI: orientation of the scales made by WGSCL
};

}  // namespace vel
