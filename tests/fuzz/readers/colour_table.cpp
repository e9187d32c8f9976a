// Fuzz target of the colour-table reader: every input is a colour-table file
// that VLTFIL loads into the open plot's table, which is then read back.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "readers/reader_target.h"
#include "velumo.h"

namespace {

bool startPlot() {
  fuzzreader::enterScratchDirectory();
  METAFL("GKSM", 4);
  FILMOD("DELE", 4);
  VELINI();
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = startPlot();
  (void)started;
  std::FILE* f = std::fopen("colours.txt", "wb");
  if (!f) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  VLTFIL("colours.txt", "LOAD", 11, 4);
  vel_real sum = 0;
  for (int i = 0; i < 256; ++i) {
    vel_real r = 0, g = 0, b = 0;
    GETIND(&i, &r, &g, &b);
    sum += r + g + b;
  }
  static volatile vel_real sink;
  sink = sum;
  return 0;
}
