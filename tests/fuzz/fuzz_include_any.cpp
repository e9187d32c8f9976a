// Fuzz target: any file included into a page, the format told by its bytes.
#include <cstddef>
#include <cstdint>

#include "include_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::includeBytes("", data, size);
  return 0;
}
