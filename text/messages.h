// Strings at a position: drawing them (MESSAG, RLMESS, QQMESS, DTEXT) and
// measuring them (NLMESS, QQGMSG). A position is the upper left corner of the
// text; the pair (999, 999) continues after the last string or number.
#pragma once

#include "control/types.h"

namespace vel {

void MESSAG(FStr cstr, int nx, int ny);
void RLMESS(FStr cstr, real x, real y);
// Draws the string with the current text settings; (x, y) is the upper left
// corner of the text in plot coordinates. Level 1..3, checked as MESSAG.
void QQMESS(FStr cstr, int nx, int ny);
// Length in plot units the string would have if drawn now; draws nothing and
// leaves every position and setting as it found it.
int NLMESS(FStr cstr);
// The box of a string: height above the baseline, depth below it, length.
void QQGMSG(FStr cstr, int& nh, int& nd, int& nl);
// Draws the string with height nh and angle nang, which are restored after.
// (999, 999) is drawn at (1000, 999), not continued.
void DTEXT(FStr cstr, int nx, int ny, int nang, int nh);

// The plot position of a text at the user point (x, y) of the current axis
// system: (999, 999) when both lie within 0.1 of 999 (continue after the last
// string), else the converted point rounded. False for a place that the
// current map cannot show (beyond the circle of an azimuthal map), or for a
// point that has no place on the page (reported as out of the scaling): no
// text is written there.
bool textPositionOfUserPoint(real x, real y, int& nx, int& ny);

}  // namespace vel
