// Title lines: up to four lines set beforehand and drawn above or below the
// current axis system, each in a fixed slot so that a blank line keeps the
// distances of the others.
#pragma once

#include "control/types.h"

namespace vel {

// Stores cstr as title line |n| (1..4); n < 0 marks the line for underlining.
void TITLIN(FStr cstr, int n);
// Draws the title lines in the current axis system.
void TITLE();
// Character height of titles, 1..10000.
void HTITLE(int nh);
// Justification of the title lines: "CENT", "LEFT", "RIGH".
void TITJUS(FStr ckey);
// Same as TITJUS("LEFT").
void LFTTIT();
// Position of the title lines: "ABOV" or "BELO" the axis system.
void TITPOS(FStr ckey);
// Vertical shift of all title lines; positive moves them up.
void VKYTIT(int n);

}  // namespace vel
