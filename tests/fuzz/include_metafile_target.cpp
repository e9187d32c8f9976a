// Fuzz target of the own metafile replay (INCFIL): the input follows a
// valid page header.
#include <cstdint>
#include <string>
#include <vector>

#include "include_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::includeBytes(fuzz::kMetafileHeader, data, size);
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  const std::string& body = fuzz::kMetafileBody;
  return {body, body.substr(0, 100), body.substr(0, body.size() - 11)};
}
