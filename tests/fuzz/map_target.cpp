/*
 * Defines the binding flag the core expects and copies fuzz input into a temporary file for
 * file-based map readers.
 */
#include "map_target.h"

#include <cstdlib>

namespace vel {
extern const bool kFortran77 = false;
}

namespace fuzz {

std::FILE* fileOf(const uint8_t* data, size_t size) {
  std::FILE* f = std::tmpfile();
  if (!f) std::abort();
  if (size > 0 && std::fwrite(data, 1, size, f) != size) std::abort();
  // Without rewinding, the reader would start at end of file and see no bytes.
  std::rewind(f);
  return f;
}

}  // namespace fuzz
