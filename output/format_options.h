// Options of the vector file formats that are chosen before a plot starts.
#pragma once

#include "control/types.h"

namespace vel {

struct FormatOptionFields {
  int hardwarePageOn;        // 1 after HWPAGE
  int hardwarePageSize[2];   // PostScript hardware page, 0.1 mm
  real metafileOffsetX;      // added to the horizontal value of metafile and CGM points (always 0)
  int cgmBackgroundOn;
  int cgmPictureNameOn;
  int cgmVersion;
  char cgmPictureName[256];  // CGMPIC, or "Picture n" of the current picture
  int cgmBackgroundRgb[3];   // CGMBGD, 0..255
  int cgmPictureCount;       // pictures of the current CGM file
  int pdfOptionBits;         // bit 0 compress, bit 1 memory buffer
  int wmfFormatMode;         // 0 STAN
};

}  // namespace vel
