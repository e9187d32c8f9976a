// What the file inclusion uses of the image subsystem: the include box and
// colour setting, the reading of the included file, and the placing of images.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "control/types.h"

namespace vel {

// The box into which INCFIL places a file: upper left corner and size in
// plot units. Levels 1..3.
void FILBOX(int nx, int ny, int nw, int nh);
// "ALL": an included file sets its own colours; "NONE": the current colour stays.
void FILCLR(FStr copt);

// Opens the existing file on one of the library's input units: mode 1 for
// text records, mode 2 for 16-bit words. status 0 on success.
void QQOPEN(int unit, std::string_view name, int mode, int& status);
// The next 16-bit word (most significant byte first) of a file opened with
// mode 2. first = 1 starts again at the beginning and is set to 0. False at
// the end of the file, when no whole word is left.
bool GBYTE2(int unit, int16_t& word, int& first);
// The next text record (without its line end) of a file opened with mode 1;
// false at the end of the file. Records longer than maxLength are cut there.
bool readTextRecord(int unit, std::string& record, size_t maxLength);
void closeIncludeUnit(int unit);

// Places the BMP (format 3) or GIF (format 4) image file into the page box
// with upper left corner (nx, ny) and size nw x nh in plot units; the image
// has iw x ih pixels. ierr 0, -1 the file cannot be opened, -2 no memory,
// -3 a syntax error in the file.
void QQINCFIL(std::string_view name, int format, int nx, int ny, int nw, int nh, int iw, int ih, int& ierr);

}  // namespace vel
