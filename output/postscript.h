// PostScript and EPS files: the header, the polyline writer and the text of
// every record any routine writes into a PostScript file.
#pragma once

#include "control/types.h"

namespace vel {

// Writes the header, the prolog and the page set-up of a new plot file.
void INIPSC(int unit);
// Collects device points into polylines; pen 999 writes the open polyline.
void DRWPSC(real x, real y, int pen);
void HWPAGE(int nw, int nh);

// Records written by other routines (through the token writer).
void psColourRecord(int r, int g, int b);   // "r g b f"
void psLineWidthRecord(int w);              // "w cm setlinewidth"
void psLineWidthRecord(real w);             // the same with two decimals
void psLineCapRecord(int mode);             // "c setlinecap"
void psLineJoinRecord(int mode);            // "j setlinejoin"
void psMiterLimitRecord(int m);             // "m cm setmiterlimit"

}  // namespace vel
