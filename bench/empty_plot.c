/* An empty plot: the start and end that every program pays. Linked against
 * each of the four libraries by bench/CMakeLists.txt. */
#include "velumo.h"

int main(void) {
#ifndef VELUMO_NO_LIBRARY
  METAFL("PS", 2);
  VELINI();
  ERRMOD("PROTOCOL", "OFF", 8, 3);
  VELFIN();
#endif
  return 0;
}
