// Output device and plot file selection.
#pragma once

#include <string>
#include <string_view>

#include "control/types.h"

namespace vel {

struct DeviceFields {
  int deviceCode;          // the DeviceCode of the output device, 0 before a choice
  char deviceKeyword[4];   // the METAFL keyword, upper case
  int deviceChosenOn;      // 1 once METAFL has chosen a device
  char plotFileName[256];  // the wanted, later the actual, name of the plot file
  int plotFileNameMode;    // 0 no SETFIL name, 1 not yet taken over, 2 taken over
  int fileMode;            // 0 COUN, 1 DELE, 2 BREA
};

}  // namespace vel

namespace vel {

void METAFL(FStr cdev);
void GETMFL(FBuf cdev);
void SETFIL(FStr cfil);
void GETFIL(FBuf cfil);
void FILMOD(FStr cmode);

// Keyword to DeviceCode; 0 (after warning 2) for a keyword in no row.
void QQGDNR(FStr keyword, int& code);
// DeviceCode to the default file extension and its length.
void QQGFXT(int code, FBuf extension, int& length);
// Applies the file mode to the wanted name of a new output file: may replace
// the name by a version name, delete the existing file, or stop the program.
void GFILNN(FBuf name);

// The consoles CONS (101) and VT34 (103): their plot goes to standard output
// in records of 79 characters, and their warnings to the error file.
constexpr bool isConsoleDevice(int code) { return code >= 101 && code <= 150; }

// True when a file of this name (trailing blanks dropped) exists.
bool fileExists(std::string_view name);

}  // namespace vel
