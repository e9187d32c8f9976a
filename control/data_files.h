// The installation directory and the data files below it.
#pragma once

#include <string>

#include "control/types.h"

namespace vel {

// Opens data file number `number` (map files 1..17 and 20, the usage log 18,
// device.dat 19, GSHHS files 21..24, the user map file 25) and returns its
// unit and the open status (0 on success).
void SOPNFL(int number, int& unit, int& status);
// The value of an environment variable, blank-padded; all blank when unset.
void QQGETENV(FStr name, FBuf value);
// Copies the value of the variable into buffer (NUL-terminated, at most
// size - 1 characters); an empty string when unset.
void QGENVC(const char* name, char* buffer, int size);
void QQDISK(FBuf name, int& number);

// The installation directory as SOPNFL uses it (fixed at its first call).
const std::string& installationDirectory();

}  // namespace vel
