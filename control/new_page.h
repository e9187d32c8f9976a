// New page and erasing the page.
#pragma once

namespace vel {

// Ends the current page and starts the next one in the same output.
void NEWPAG();
// Clears the page on the devices that can be cleared.
void ERASE();

}  // namespace vel
