// The defaults of all settings, restored at every plot start.
#pragma once

namespace vel {

struct DefaultFields {
  int defaultAxisPosition[2];  // default lower-left corner of the axis system
  int defaultAxisLengths[3];   // default lengths of the X, Y and Z axes
};

// Derives the page extents and the default axis geometry from the page.
void DEFVAR();
// Restores the defaults of every setting.
void RESALL();
// The warning unit of a plot: the error file or standard output.
int plotWarningUnit();

}  // namespace vel
