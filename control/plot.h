// The start and the end of a plot.
#pragma once

namespace vel {

struct PlotFields {
  int plotFinishedOn;  // 1 after VELFIN; the printer helpers act only then
  int byteSwapOn;      // 1: binary big-endian output is byte-swapped (little-endian host)
};

void VELINI();
void VELFIN();
// Starts the window output (device codes below 101).
void VELI01();
// Names and opens the plot file (device codes 101 and above).
void VELI02();

}  // namespace vel
