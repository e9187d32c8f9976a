#include "output/tektronix.h"

namespace vel {

// The Tektronix encoders are not written yet: terminal output stays empty.
void DTDRAW(int, int, int) {}
void DTDR12(int, int, int) {}
void tektronixStart() {}

}  // namespace vel
