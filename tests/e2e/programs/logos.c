/* The emblems on a page: "ps" the bitmap emblem with the name and the vector
 * emblem in the lower right corner on PostScript, "cgm" the bitmap emblem
 * refused by a CGM file. */
#include <string.h>

#include "velumo.h"

int main(int argc, char** argv) {
  const char* mode = argc > 1 ? argv[1] : "ps";
  int nx = 0, ny = 0, size = 150, corner = 2;
  METAFL(strcmp(mode, "cgm") == 0 ? "CGM" : "PS", strcmp(mode, "cgm") == 0 ? 3 : 2);
  VELINI();
  KZTLOGO(&nx, &ny, &size, "TEXT", 4);
  ZOBRPL(&corner);
  VELFIN();
  return 0;
}
