// Fuzz target: a binary CGM file (after its BEGIN METAFILE word) included into a page.
#include <cstddef>
#include <cstdint>
#include <string>

#include "include_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::includeBytes(std::string("\x00\x20", 2), data, size);
  return 0;
}
