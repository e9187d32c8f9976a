// The store of stroke-font alphabets.
#pragma once

namespace vel {

// Loads the default stroke font into the font store. The store does not exist
// yet, so nothing is loaded.
void VELALF();

}  // namespace vel
