// Fuzz target: a colour-table file as VLTFIL loads it (all of it, or
// nothing when a line is bad), then the table read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "control/colour_table.h"
#include "control/level.h"
#include "control/velglb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = [] {
    vel::JQQLEV(0, 0, "FUZZ");
    vel::VELGLB.level = 1;          // a plot is open ...
    vel::VELGLB.deviceCode = 750;   // ... on no device
    vel::VELGLB.warningUnit = 0;    // and the warnings about bad files are not written
    return true;
  }();
  (void)ready;
  static const std::string path = "/tmp/velumo-fuzz-vlt-" + std::to_string(getpid()) + ".txt";
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return 0;
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  vel::VLTFIL(path.c_str(), "LOAD");
  volatile double sum = 0;
  for (int i = 0; i < 256; ++i) {
    vel::real r = 0, g = 0, b = 0;
    vel::GETIND(i, r, g, b);
    sum = sum + static_cast<double>(r + g + b);
  }
  std::remove(path.c_str());
  return 0;
}

// Seeds: a whole grey table, a short one, the number forms a formatted read
// takes (exponents, implied decimals, blank lines, CR LF), and a bad line.
std::vector<std::string> fuzzSeeds() {
  auto line = [](double r, double g, double b) {
    char text[40];
    std::snprintf(text, sizeof text, "%10.6f%10.6f%10.6f\n", r, g, b);
    return std::string(text);
  };
  std::string grey, shortTable = line(1, 0, 0) + line(0, 1, 0) + line(0, 0, 1);
  for (int i = 0; i < 256; ++i) grey += line(i / 255.0, i / 255.0, i / 255.0);
  return {grey, shortTable, "   1.0E+00  5.0D-01      .25\n    500000         0    1000000\n\n 0.5 0.5 0.5\r\n",
          line(0.5, 0.5, 0.5) + "  0.1 x  0.2 0.3\n"};
}
