// CGM files: binary Computer Graphics Metafiles with 16-bit integer VDC and
// direct colour, written through the 80-byte records of the record buffer.
#pragma once

#include <string_view>

#include "control/types.h"

namespace vel {

// Format options (public).
void CGMVER(int n);                // 1 or 4 (WebCGM)
void CGMPIC(FStr name);            // the name of every later picture
void CGMBGD(real r, real g, real b);  // the background colour, fractions 0..1

// Collects points (VDC units) into polylines; pen 2 draws, 999 writes the
// open polyline, any other pen moves.
void DRWCGM(real x, real y, int pen);
// 1 begins the metafile and its first picture, 2 ends a picture and begins
// the next, any other mode writes a picture header only.
void INICGM(int mode);
// The parameters of a long-form element with one string parameter.
void QQCGM1(std::string_view text);
// The LINE COLOUR element, after the open polyline.
void cgmLineColour(int r, int g, int b);

// The device scale (VDC units per plot unit) of a page of W by H plot units
// at unit and scale factor f: 2 f, or less where that would not fit 16 bits.
real cgmDeviceScale(real f, real w, real h);

}  // namespace vel
