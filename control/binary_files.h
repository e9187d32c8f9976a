// The application's own byte-stream files: up to 100 at a time, addressed by
// a slot 0..99, independent of the plot output and of the Fortran units.
#pragma once

#include "control/types.h"

namespace vel {

// Opens cfil on slot nu: irw 0 reading, 1 writing (created or truncated),
// 2 appending. iret 0, 1 the file cannot be opened, 2 the slot is in use,
// -1 a bad argument.
void OPENFL(FStr cfil, int nu, int irw, int& iret);
void CLOSFL(int nu);
// Transfers up to n bytes; nret is the count moved, or -1.
void READFL(int nu, char* buf, int n, int& nret);
void WRITFL(int nu, const char* buf, int n, int& nret);
// Moves by an offset or to a position; iret 0, or -1.
void SKIPFL(int nu, int offset, int& iret);
void POSIFL(int nu, int position, int& iret);
// The current byte position, or -1.
void TELLFL(int nu, int& position);

// Whether a slot open for writing or appending holds the file that fd refers to.
bool binaryFileWrites(int fd);

}  // namespace vel
