// Fuzz target of the two-pass CGM replay (INCFIL): the input follows the
// BEGIN METAFILE word.
#include <cstdint>
#include <string>
#include <vector>

#include "include_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::includeBytes(fuzz::kCgmBegin, data, size);
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  const std::string direct = fuzz::cgmBody(true);
  return {direct, fuzz::cgmBody(false), direct.substr(0, 30)};
}
