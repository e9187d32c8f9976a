// PostScript and EPS files: the header, the polyline writer and the text of
// every record any routine writes into a PostScript file.
#pragma once

#include <string>

#include "control/types.h"

namespace vel {

// Writes the header, the prolog and the page set-up of a new plot file, whose
// pen is the thin pen of `thinPen` device units (before the set-up's scale).
void INIPSC(int unit, real thinPen);
// Collects device points into polylines; pen 999 writes the open polyline.
void DRWPSC(real x, real y, int pen);
// Ends the area that strokes are cut to, if one is in force: every record
// other than the points of strokes is written outside it.
void psEndPenArea();
// Solid fills that stay scan lines (under shields or the circle of a round
// map): from psSpansBegin to psSpansEnd every segment drawn becomes a band
// `width` device units across, centred on it and reaching `reach` beyond
// its ends, and the bands of the fill make up one filled path in the current
// colour. Lines, each smoothed along both edges by a renderer that smooths
// edges, let the paper between them show as stripes; one path is smoothed
// along its outline only.
void psSpansBegin(real width, real reach);
void psSpansEnd();
// The width of the pen in device units, as the last width record set it.
double psPenWidth();
// The hardware page (plot units) that the page fit of later plots uses.
void HWPAGE(int nw, int nh);

// Records written by other routines, through the token writer. Integer fields
// that do not fit their width are written in full, so the tokens stay valid.
void psColourRecord(int r, int g, int b);                                   // "r g b f"
void psLineWidthRecord(int w);                                              // "w cm setlinewidth"
void psLineWidthRecord(real w);                                             // the same with two decimals
void psLineCapRecord(int mode);                                             // "c setlinecap"
void psLineJoinRecord(int mode);                                            // "j setlinejoin"
void psMiterLimitRecord(int m);                                             // "m cm setmiterlimit"
void psBoxRecord(int x1, int y1, int x2, int y2, int r, int g, int b);      // "x1 y1 x2 y2 r g b e"
// "... sec", or with `stroked` "... secp": filled and stroked with the pen.
void psSectorRecord(int x, int y, int r1, int r2, real a1, real a2, int r, int g, int b, bool stroked = false);
void psTriangleRecord(int x1, int y1, int x2, int y2, int x3, int y3);      // "... tri"
void psNewPageRecords(int page);                                            // "copypage", "%%Page: 1 n"
void psShowPage();                                                          // "showpage"
// A filled path: its points ("x y u" for the first, "x y d" for the others),
// then "eofill".
void psPathPoint(int x, int y, bool first);
void psEvenOddFill();
// One filled area of several rings (nonzero rule, or even-odd) in device
// units: ring k holds the points ringStart[k] .. ringStart[k + 1] - 1.
// `stroked` strokes the rings too, with the pen, in the same path and in the
// area strokes are cut to.
void psFillRings(const int* x, const int* y, const int* ringStart, int rings, bool evenOdd = false,
                 bool stroked = false);

// Appends v as the field Fw.d of a PostScript record. A number that fills its
// field, or does not fit it, is written in full after a blank, so that it
// stays a number token of its own.
void psRealField(std::string& s, double v, int w, int d);

// The 79 lines of the procedure prolog.
extern const char* const kPostScriptProlog[79];

}  // namespace vel
