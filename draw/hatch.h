// The scan-line filler behind every software fill: it cuts a polygon into
// horizontal spans a fixed distance apart and hands each span to a callback.
// Hatching rotates the polygon first, so the spans become hatch lines.
#pragma once

#include "control/types.h"

namespace vel {

struct HatchFields {
  int hatchSkipping;      // 1 while DLINEF leaves out the lines of a gap
  int hatchLinesDrawn;    // lines drawn in the current group
  int hatchLinesSkipped;  // lines left out in the current gap
};

// One span of a scan line, x = (start, end), y = (start, end), in the
// filler's frame.
using SpanCallback = void (*)(const real* x, const real* y);

// Fills the closed polygon of n points with spans `spacing` apart, handed to
// span; the points are not changed. A polygon with a point that is not a
// number is not filled.
void GKWFA(int n, const real* x, const real* y, real spacing, SpanCallback span);

// GKWFA for a solid fill: a polygon not as high as the distance of the
// scan lines but at least as long, which one line or none would cross,
// gets one span from its left to its right end on the line through the
// middle of its height. A fill thinner than the distance of the lines
// shows as one line of its whole length wherever it lies, on every device,
// as the devices that fill polygons themselves show it.
void fillInRows(int n, const real* x, const real* y, real spacing, SpanCallback span);

// The boxes in which anything can be seen, each as x0, x1, y0, y1 with
// x0 <= x1 and y0 <= y1, in plot units with the origin added: the page, the
// clipping rectangle and, while the clip circle is on, its square. Returns
// how many there are (2 or 3).
int visibleBoxes(double boxes[3][4]);

// Sorts values[0..n-1] ascending into a linked list of 1-based indices:
// links[n] (entry n + 1) is the index of the smallest value, links[i - 1] the
// index after i, 0 ends the list. links holds n + 30 entries; those after
// entry n + 1 are scratch.
void GKSORT(const real* values, int n, int* links);

// The span callback of hatching: draws the span turned back by the hatch
// angle, in groups and gaps for the grouped patterns.
void DLINEF(const real* x, const real* y);
// The span callback of filled outline characters: the span turned back by the
// fill angle and drawn plainly.
void FFLLIN(const real* x, const real* y);

}  // namespace vel
