// The device dispatcher: the one door through which every move and draw of
// the drawing pipeline reaches the output device.
#pragma once

#include "control/types.h"
#include "output/pen_area.h"

namespace vel {

struct DispatcherFields {
  int vectorCount;      // calls of XJDRAW since VELINI
  int metafileLastPen;  // pen of the last pen field of the own metafile
};

// Pen codes (the third argument of XJDRAW).
enum PenCode : int {
  kPenDraw = 2,
  kPenMove = 3,
  kPenNewPage = 4,      // PDF only
  kPenFill = 5,         // PDF only: close and fill the polygon just drawn
  kPenWidth = 6,        // PDF only: the value arrives divided by the device scale
  kPenJoin = 7,
  kPenCap = 8,
  kPenMiterLimit = 9,
  kPenFlush = 999,      // never through XJDRAW: sent to the polyline writers directly
};

// True when PostScript, EPS and PDF draw the page turned by 90 degrees onto
// upright paper: a landscape page, unless the rotation mode is NONE.
bool pageTurnedOnPaper();

// (x, y) in plot units, the page origin already added.
void XJDRAW(real x, real y, int pen);

// Where the pen of the lines that follow may paint, on the devices that draw
// line widths themselves (PostScript, EPS, PDF and SVG), in plot units with
// the origin added: they cut the strokes they draw to it, until
// penArea(nullptr).
void penArea(const PenArea* area);
// A solid polygon on the devices that fill polygons themselves (windows, WMF).
void XJPOLY(const real* x, const real* y, int n);

}  // namespace vel
