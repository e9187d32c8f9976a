// The end protocol, the usage log and the date.
#pragma once

#include "control/types.h"

namespace vel {

// The local calendar time: day 1..31, month 1..12, the full year, hour
// 0..23, minute 0..59, second 0..60.
void qqtime(int& day, int& month, int& year, int& hour, int& minute, int& second);
// The current local date (dd.mm.yyyy) and time (hh:mm:ss).
void DATTIM(FBuf date, FBuf time);
// The user name from LOGNAME, blank-padded, and its length (at least 1).
void GUSRID(FBuf name, int& length);
// Appends the usage record to the log of the installation directory, once per process.
void VELLOG();
// Prints the end protocol; flag 0 no file, 1 a plot file, +10 an error file.
void DPRCOL(int flag);

}  // namespace vel
