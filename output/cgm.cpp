#include "output/cgm.h"

namespace vel {

// The CGM writer is not written yet: the file holds only its records.
void DRWCGM(real, real, int) {}
void INICGM(int) {}

}  // namespace vel
