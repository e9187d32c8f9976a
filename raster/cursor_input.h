// Cursor input: the application asks the user to point into the graphics
// window, in plot coordinates or in pixels of the window.
#pragma once

#include "control/types.h"

namespace vel {

// "PLOT" or "PIXE": the units of the cursor routines.
void CSRUNI(FStr copt);
// "NONE", "CROS", "ARRO" or "VARR": the pointer shape while the user is asked.
void CSRTYP(FStr copt);
// CSRMOD(mode, "POS"): "STAN", "SET", "READ" or "GET", what CSRPOS does.
void CSRMOD(FStr cmode, FStr copt);
// "CROS", "ARRO" or "VARR": the pointer shape of the window from now on.
void SETCSR(FStr copt);
// One point clicked with mouse button 1.
void CSRPT1(int& nx, int& ny);
// Points clicked with button 1 until button 2 or 3; iret 1 when more than
// nmax were clicked.
void CSRPTS(int* nxray, int* nyray, int nmax, int& n, int& iret);
// The path of the pointer from a press of button 1 to its release.
void CSRMOV(int* nxray, int* nyray, int nmax, int& n, int& iret);
// A position and the key or button that confirmed it (the position mode).
void CSRPOS(int& nx, int& ny, int& nkey);

}  // namespace vel
