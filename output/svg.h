// SVG files: SVG 1.0 elements written record by record to the plot unit.
// Every element sits in a group that carries its style: a line group (stroke
// colour and width) or a text group (font, size and fill colour).
#pragma once

#include "control/types.h"

namespace vel {

struct SvgFields {
  int svgGroupKind;    // group now open: 0 none, 1 line group, 2 text group
  int svgGroupFont;    // PostScript font number of the open text group
  int svgColour[3];    // red, green, blue of the next group
  real svgLineWidth;   // stroke width of the next line group
};

// Points and operations of the SVG writer, in device units (x to the right,
// y downwards): 1 opens the document (x, y the canvas size), 2 draws, 3 (and
// any code not named here) moves, 6 sets the line width x (device units as
// well), 9 writes the open polyline and keeps the pen position, 999 ends the
// document.
void QQSVG2(real x, real y, int op);
// Groups: 0 closes the open group, 1 makes sure a line group is open, 2 a
// text group for the given PostScript font number.
void QQSVG1(int kind, int font = 0);
// Colour of the next group.
void QQSVG3(int r, int g, int b);
// A filled rectangle in device units with its colour.
void QQSVG4(real x, real y, real w, real h, int r, int g, int b);
// One character (an internal character code) at the plot point (x, y) on its
// baseline, in the PostScript font `font`; `baseline` is the distance the
// text routines move the point against the text's up direction (the
// baseline offset plus the baseline shift, plot units).
void QQSVG5(int c, real x, real y, int font, real baseline);
// The six lower-case hexadecimal digits rrggbb of a colour.
void QQSVG6(int r, int g, int b, char hex[6]);
// The polygon element of a device-filled area: n corners in device units, in
// the current SVG colour, filled by the even-odd rule as in every other
// format, and outlined by the line group's stroke unless `outlined` is false
// (a polygon whose parts are joined by bridges there and back, which the
// stroke would show).
void svgPolygon(const real* x, const real* y, int n, bool outlined = true);
// The same for an area of several rings, ring k from corner start[k] to
// start[k + 1]: a path element of one closed subpath per ring.
void svgRings(const real* x, const real* y, const int* start, int rings, bool outlined = true);

// Solid fills that stay scan lines (under shields, hidden lines or the
// circle of a round map): from svgSpansBegin to svgSpansEnd every segment
// drawn becomes a band `width` device units across, centred on it and
// reaching `reach` beyond its ends, and the bands of the fill make up one
// path element in the current colour. Bands of lines `width` apart meet, and
// one element is smoothed along its outline only: lines, each smoothed along
// both edges, let the paper between them show through.
void svgSpansBegin(real width, real reach);
void svgSpansEnd();

// A number as the SVG writer puts it into an attribute: fixed-point with the
// given decimals, without blanks, and in full however large. Writes at most
// kSvgNumberMax characters to out and returns their count.
constexpr int kSvgNumberMax = 400;
int svgNumber(char* out, double v, int decimals);

}  // namespace vel
