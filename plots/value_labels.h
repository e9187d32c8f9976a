// Value labels of bars and pie segments: the number box of a bar, placed by
// a two-digit position code, and the framed boxes of text and value lines of
// pie segments.
#pragma once

#include "control/types.h"

namespace vel {

// The label box of one bar in plot units, and the number it shows.
struct BarLabel {
  real value = 0;
  int left = 0, top = 0, width = 0, height = 0;
  int code = 0;  // position code used: 10 * along + across
};

// The value a bar label shows under the current label mode.
real barLabelValue(real position, real first, real second);

// Places the label of a bar. Vertical bars: the rectangle xa..xb across, ya
// (first value) and yb (second value) along. Horizontal bars: ya..yb across
// (ya the upper edge), xs (first value) and xe (second value) along. For 3-D
// bars depth and angle (radians) move labels outside the front face.
BarLabel placeVerticalBarLabel(real value, int xa, int xb, int ya, int yb, bool threeD, real depth, real angle);
BarLabel placeHorizontalBarLabel(real value, int ya, int yb, int xs, int xe, bool threeD, real depth, real angle);
// True when the label sits inside the bar, centred across it: it shields the
// front fill.
inline bool barLabelShields(const BarLabel& label) { return label.code == 22 || label.code == 32; }
// Draws the number of the label in the label colour.
void drawBarLabel(const BarLabel& label);

// One value line of a pie label: the left text, the number with ndig
// decimals, " % " when iperc is not 0 (else a blank), the right text. The
// line is cut to the caller's buffer.
void BLDSTR(FBuf cstr, FStr cleft, FStr cright, real x, int ndig, int iperc);
// Size of the label box of pie segment iseg (0 by 0 without lines).
void BOXSIZ(FStr cbuf, int nlin, int iseg, real xdat, real xperc, int& nw, int& nh);
// Draws the lines of that box, upper left corner (nx, ny), width nw;
// ialign 0 centred, 1 left, 2 right.
void BOXDRW(FStr cbuf, int nlin, int iseg, real xdat, real xperc, int nx, int ny, int nw, int ialign);

}  // namespace vel
