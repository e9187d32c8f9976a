// The routines of the lower-case libraries only.
#pragma once

namespace vel {

// Loads the small complex stroke font (font kind 2) into the font store.
void SCMPLX();
// Switch the terminal that shows the plot (CONS, VT34) to its alphanumeric
// or its graphics mode: one line on standard output; nothing on other devices.
void SETAMD();
void SETGMD();

}  // namespace vel
