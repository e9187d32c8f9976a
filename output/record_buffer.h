// The output record buffer: the one line in which the text-based vector
// drivers and the CGM writer collect their output before it is written.
#pragma once

#include <string_view>

#include "control/types.h"

namespace vel {

struct RecordBufferFields {
  char recordBuffer[80];    // the record being assembled
  int recordLength;         // characters held
  int recordCapacity;       // 80, or 79 on the consoles
  int plotUnit;             // 15, or 6 for the consoles
  int cgmRecordNumber;      // last 80-byte CGM record written
  char tektronixPrefix[6];  // GS and the address bytes of the last point
};

}  // namespace vel

namespace vel {

// Whether the record is the one a plot start set up: a capacity of a record
// (80, or 79 on the consoles) and a length within it. Before the first plot
// file of the process there is no record, whatever a program calls: the
// writers then drop their pieces, as there is no file they could go to.
bool recordSetUp();
// Appends a piece of text (or bytes, for CGM) to the record buffer, writing
// the record first when the piece does not fit (cut by device family).
void QQSBUF(std::string_view piece);
// PostScript tokens: appends the blank-separated tokens of the first n
// characters; n = -1 writes the pending line.
void QPSBUF(std::string_view text, int n);
inline void QPSBUF(std::string_view text) { QPSBUF(text, static_cast<int>(text.size())); }
// One PostScript token with its trailing blank ("123 "), packed as QPSBUF
// packs each token; the road of the point records.
void psToken(const char* token, int length);
// The tokens of one point record, "x y op" with op "u " or "d ", packed as
// psToken packs them one by one.
void psPoint(int x, int y, const char* op);
// Forces pending graphics out to the screen or terminal.
void SENDBF();
// On a console: writes the record held for standard output, so that lines the
// application writes next follow the graphics sent so far.
void flushConsoleRecord();

}  // namespace vel
