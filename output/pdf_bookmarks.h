// PDF bookmarks (the outline a viewer shows beside the pages) and the
// hand-over of a document written into memory.
#pragma once

#include <string_view>

#include "control/types.h"

namespace vel {

// Records a bookmark with the title cstr for the current page at the level
// copt: "CHAP", "SECT", "SUBS", "PARA" or "SUBP". Levels 1..3; only while
// the output is PDF.
void PDFMRK(FStr cstr, FStr copt);
// Appends a bookmark of level 0..4. ierr 0; 1 a bad level; 2 a level whose
// parent levels have no bookmark yet; 3 or 4 no memory.
void QQPDF9(std::string_view title, int level, int& ierr);
// Forgets every recorded bookmark (at VELINI).
void clearPdfBookmarks();

// After VELFIN of a PDF plot in buffer mode: n = 0 gives the document's size
// in iret; otherwise the document is copied into iarray (n bytes) and iret is
// its size, -3 when n is too small, or 0 after a warning.
void PDFBUF(char* iarray, int n, int& iret);

}  // namespace vel
