// The public routines that write the picture into image files, and the
// level-0 settings of the image files.
#pragma once

#include "control/types.h"

namespace vel {

// Write the current window or raster into the file CFIL.
void RTIFF(FStr cfil);
void RPNG(FStr cfil);
void RPPM(FStr cfil);
void RBMP(FStr cfil);
void RGIF(FStr cfil);

// Image format of the files: "INDE" palette, "RGB" true colour, "BILE" bilevel
// (TIFF; the other palette formats write it as a palette image).
void IMGFMT(FStr cfmt);
// Transparency ("TRAN") of GIF and PNG files: "OFF" or "ON".
void GIFMOD(FStr cmod, FStr ckey);
void PNGMOD(FStr cmod, FStr ckey);
// Resolution ("RESO") of TIFF files: n per "INCH" or "CM".
void TIFMOD(int n, FStr cunit, FStr ckey);

}  // namespace vel
