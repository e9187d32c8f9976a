#include "text/text_services.h"

namespace vel {

// Placeholders until the text routines and the plot symbols land.
int NLMESS(FStr) { return 0; }
void QQMESS(FStr, int, int) {}
void DSYMBL(int, int, int) {}

}  // namespace vel
