#include "output/java.h"

namespace vel {

// The Java applet writer is not written yet.
void javaHeader(int, int) {}
void javaLine(int, int, int, int) {}
void javaFillRect(int, int, int, int) {}
void javaClearRect(int, int) {}

}  // namespace vel
