// Fuzz target of the TIFF reader: the layout of the file, its colour map and
// every row it names.
#include <cstdint>
#include <string>
#include <vector>

#include "../unit/image_files_support.h"
#include "image_fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::FILE* f = fuzz::memoryFile(data, size);
  if (!f) return 0;
  vel::TiffLayout t;
  if (vel::readTiffLayout(f, t)) {
    uint16_t map[768];
    if (!t.rgb) vel::readTiffColourMap(f, t, map);
    // Rows only as long as the file can hold them, as the reader allocates them.
    if (t.rowBytes <= t.fileSize) {
      std::vector<unsigned char> row(static_cast<size_t>(t.rowBytes));
      for (int i = 0; i < t.height && vel::readTiffRow(f, t, i, row.data()); ++i) {
      }
    }
  }
  std::fclose(f);
  return 0;
}

// Palette and RGB files of one, two and several rows.
std::vector<std::string> fuzzSeeds() {
  return {vt::tiffFile(5, 1, false), vt::tiffFile(7, 2, true), vt::tiffFile(9, 6, false), vt::tiffFile(4, 5, true)};
}
