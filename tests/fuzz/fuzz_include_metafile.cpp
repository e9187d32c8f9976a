// Fuzz target: an own metafile (after a valid page header) included into a page.
#include <cstddef>
#include <cstdint>

#include "include_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::includeBytes("      29.7      21.0\n", data, size);
  return 0;
}
