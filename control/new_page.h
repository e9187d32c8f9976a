// New page, erasing the page and page decoration.
#pragma once

#include <string>
#include <string_view>

#include "control/types.h"

namespace vel {

// Ends the current page and starts the next one in the same output.
void NEWPAG();
// Clears the page on the devices that can be cleared.
void ERASE();
// A border along the page edges in the current line style and colour.
void PAGERA();
// Fills the page with a colour; the current colour stays.
void PAGFLL(int colour);
// A one-line header with the two texts, the date, the time and the version,
// at a corner of the page (position 1..4), horizontal (0) or vertical (1).
void PAGHDR(FStr first, FStr second, int position, int direction);

// The header text of PAGHDR (trailing blanks dropped) and where it starts:
// the upper left corner of a text t plot units long and h high.
std::string pageHeaderText(std::string_view first, std::string_view second, std::string_view date,
                           std::string_view time);
void pageHeaderPosition(int position, int direction, int t, int h, int& x, int& y);

}  // namespace vel
