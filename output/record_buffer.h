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
