#include "text/text_services.h"

namespace vel {

// Placeholder until the plot symbols land.
void DSYMBL(int, int, int) {}

}  // namespace vel
