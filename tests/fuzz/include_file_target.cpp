// Fuzz target of INCFIL on any file: the format is told by the bytes (own
// metafile, CGM, BMP, GIF, or a refused plot format).
#include <cstdint>
#include <string>
#include <vector>

#include "include_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::includeBytes("", data, size);
  return 0;
}

std::vector<std::string> fuzzSeeds() {
  return {fuzz::kMetafileHeader + fuzz::kMetafileBody,
          " 2.969+311 2.099+311\n" + fuzz::kMetafileBody,  // a page in the exponent form
          " 1.4845000 1.0495000\n" + fuzz::kMetafileBody,  // exactly, at SCLFAC(0.05)
          "       1.5       1.0\n" + fuzz::kMetafileBody,  // the same, as earlier versions wrote it
          fuzz::kCgmBegin + fuzz::cgmBody(true),
          "BM" + std::string(60, '\0'),
          std::string("GIF89a\x0a\x00\x0a\x00", 10) + std::string(10, '\0'),
          "%!PS-Adobe-3.0\n",
          " SP1;PU0,0;\n",
          "!R! RES;\n"};
}
