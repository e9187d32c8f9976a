// Stroking the polyline buffer: every segment clipped and handed to the
// device, then, for lines wider than the device draws, the outlines of the
// software thick line with its caps and joins, or on windows and raster
// files its body filled.
#pragma once

#include "control/types.h"

namespace vel {

// Strokes and empties the pending polyline.
void QQSTRK();
// The same; continues = true when the polyline goes on in the next piece (a
// full buffer), so that its last point gets no cap.
void strokePolyline(bool continues);

// How far from its polyline anything the stroker draws for the current line
// attributes can lie, in plot units, rounding included: the outline of a
// line drawn wide in software and its caps, and with withJoins its miters.
real strokeReach(bool withJoins);
// Half the width of the pen that the device draws lines with, plot units:
// the width that PostScript, PDF and SVG stroke with, or the outermost
// outline of a line drawn wide in software; 0 for thin lines drawn by the
// stroker, which the devices draw a pixel or a device unit wide.
real penHalfWidth();
// How far the stroke of a line that lies `beyond` plot units outside the
// window of a fill reaches into that window: the rest of the pen's half
// width where PostScript, EPS, PDF and SVG stroke a wide pen's lines cut at
// the window (their centre lines are kept up to half the pen beyond it),
// else 0: lines drawn in software, and on windows and raster files, stop at
// the window.
real fillStrokeReachInto(real beyond);
// The same for the device's thin pen, the one it draws with before a width
// is set.
real thinPenHalfWidth();
// The clipping window as a rectangle (the bounding box of a clip circle).
void clipBounds(real& xmin, real& ymin, real& xmax, real& ymax);

// The inner points of a round cap: a half circle of radius r about (xc, yc)
// from the left side of the direction angle to its right side, each piece
// clipped from (xp, yp); (xp, yp) is left at the last point drawn.
void QQLCAP(real xc, real yc, real r, real angle, real& xp, real& yp);

}  // namespace vel
