// PDF documents: the option routine PDFMOD and the operations of the PDF
// writer that the dispatcher, the colour path, the box fill, the text and
// image routines and the end of a plot call.
//
// Coordinates reach the writer in points, origin at the lower left corner of
// the MediaBox, already turned for a landscape page; colours as 0..255.
#pragma once

#include "control/types.h"

namespace vel {

// PDFMOD(cval, copt): "ON"/"OFF" for "COMP" (compression) or "BUFF" (memory
// buffer instead of the plot file). Level 0.
void PDFMOD(FStr cval, FStr copt);

// Opens a document: path NUL-terminated, MediaBox in points, the option word
// (bit 0 compress, bit 1 memory buffer), rot 1 for turned pages.
// ierr 0, -1 the file cannot be opened, -2 no memory.
void QQPDF1(const char* path, int width, int height, int options, int rot, int& ierr);
// Drawing, page, attribute and image operations: 1 end the document, 2 draw,
// 3 move, 4 new page, 5 fill the open path, 6 line width, 7 join, 8 cap,
// 9 miter limit, 10 begin an image of x by y pixels, 11 end its samples,
// 12 translate, 13 turn by 90 degrees, 14 scale and draw the image.
void QQPDF2(real x, real y, int op);
// Colour: mode 1 the fill colour, otherwise the stroke colour.
void QQPDF3(int r, int g, int b, int mode);
// Solid fills that stay scan lines (under shields or the circle of a round
// map): from pdfSpansBegin to pdfSpansEnd every segment drawn becomes a band
// `width` device units across, centred on it and reaching `reach` beyond its
// ends, and the bands of the fill make up one path filled in the fill
// colour. Stroked lines, each smoothed along both edges by a renderer that
// smooths edges, let the paper between them show as stripes.
void pdfSpansBegin(real width, real reach);
void pdfSpansEnd();
// The width of the pen in device units, as the last width record set it.
double pdfPenWidth();
// Filled rectangle.
void QQPDF4(real x, real y, real w, real h);
// Filled rectangle between the corners (x1, y1) and (x2, y2), written as a
// path of the corners so that boxes side by side share their edges exactly.
void pdfFillBox(real x1, real y1, real x2, real y2);
// Boxes that overlap their neighbours (the rectangles of a colour matrix)
// need no corners in common with them and are written in the shorter form
// of a corner and a size while this is on.
void pdfCompactBoxes(bool on);
// One filled area of several rings (nonzero rule, or even-odd): ring k holds
// the points ringStart[k] .. ringStart[k + 1] - 1, in the fill colour set
// before. `stroked` strokes the rings too, with the pen and in the stroke
// colour in force, in the same path and in the area strokes are cut to.
void pdfFillRings(const real* x, const real* y, const int* ringStart, int rings, bool evenOdd = false,
                  bool stroked = false);
// One character c (an internal character code) with the text matrix m (six
// reals), the angle in degrees, a standard font 0..34 and the size in tenths
// of a point.
void QQPDF5(int c, const real* m, int angle, int font, int size);
// Copies the finished memory document: n = 0 asks for its size; otherwise
// ires = its size after copying, -1 it was lost for want of memory, -2 there
// is none, -3 buf is too small.
void QQPDF6(char* buf, int n, int& ires);
// Appends n raw bytes (image samples).
void QQPDF7(const char* data, int n);
// Embeds a content stream of n bytes with its box (x0, y0, w, h) as a form
// and draws it into the box (xp, yp, wp, hp); comp 1 compresses it, rot 1
// turns it by 90 degrees. ierr is 0.
void QQPDF8(const char* data, int n, real x0, real y0, real w, real h, real xp, real yp, real wp, real hp, int comp,
            int rot, int& ierr);

// True when the last document written to a file could not be written
// completely (a full disk, a failed close): its end must not pass as success.
bool pdfWriteFailed();

// The ISO-8859-1 code of an internal character code 127..186 (the PDF and SVG
// text writers); other codes are returned as they are.
int latin1CodeOf(int c);

}  // namespace vel
