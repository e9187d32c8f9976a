// The image readers under AddressSanitizer and UndefinedBehaviorSanitizer:
// the decoders, the readers and the pixel routines are compiled here with
// both, the rest of the library comes from the core. Every cut of a BMP, GIF
// and TIFF file and every file with one header byte changed is read into a
// raster through the routines the library uses: each ends with success or
// the reader's error, and nothing is touched outside the buffers.
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "control/device.h"
#include "control/level.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "raster/image_readers.h"
#include "raster/pixel_routines.h"
#include "../unit/image_files_support.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

int passed = 0, failed = 0;

void check(bool ok, const std::string& what) {
  if (ok) {
    ++passed;
  } else {
    ++failed;
    std::printf("FAILED: %s\n", what.c_str());
  }
}

// Cuts of the file (every one in its headers, then every 37th byte), and the
// file with each of its first bytes changed.
std::vector<std::string> damaged(const std::string& file) {
  std::vector<std::string> out;
  for (size_t n = 0; n < file.size(); n += n < 120 ? 1 : 37) out.push_back(file.substr(0, n));
  for (size_t i = 0; i < std::min<size_t>(file.size(), 60); ++i)
    for (unsigned char v : {0x00, 0x7F, 0xFF}) {
      std::string s = file;
      s[i] = static_cast<char>(v);
      out.push_back(s);
    }
  return out;
}

}  // namespace

int main() {
  // In memory where there is a tmpfs: the file is rewritten for every case.
  const std::string scratch = (access("/dev/shm", W_OK) == 0 ? "/dev/shm/" : "") + std::string("velumo-asan-image-") +
                           std::to_string(getpid());
  const char* path = scratch.c_str();
  vel::METAFL("PPM");
  vel::SETFIL("velumo-asan.ppm");
  vel::VELINI();
  vel::ERRMOD("ALL", "OFF");
  const int w = vel::VELGLB.currentWindowRect[2], h = vel::VELGLB.currentWindowRect[3];

  std::vector<vt::Rgb> grey;
  for (int i = 0; i < 16; ++i) grey.push_back({i * 17, i * 17, i * 17});
  std::vector<int> indices;
  for (int i = 0; i < 12 * 9; ++i) indices.push_back(i % 16);
  const std::pair<int, std::string> files[] = {
      {3, vt::bmpFile(12, 9, 8, 0, grey, std::string(12 * 9, '\x05'))},
      {3, vt::bmpFile(9, -3, 1, 0, {{0, 0, 0}, {9, 9, 9}}, std::string(12, '\xa5'))},
      {3, vt::bmpFile(7, 3, 8, 1, grey, std::string("\x02\x01\x00\x03\x02\x03\x04\x00\x02\x04\x00\x00\x00\x02\x01\x01\x07\x01\x00\x01", 20))},
      {3, vt::bmpFile(8, 2, 4, 2, grey, std::string("\x00\x06\x12\x34\x51\x00\x02\x13\x00\x00\x00\x03\x54\x30\x05\x21\x00\x01", 18))},
      {4, vt::gifFile(12, 9, grey, vt::gifData(vt::literalCodes(indices)), true)},
      {4, vt::gifFile(6, 1, {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}}, vt::gifData({4, 1, 6, 7, 5}, 2))},
      {5, vt::tiffFile(9, 6, false)},
      {5, vt::tiffFile(4, 1, true)},
  };
  for (const auto& [kind, file] : files) {
    for (const std::string& bytes : damaged(file)) {
      vt::writeFile(path, bytes);
      if (kind == 5) {
        vel::TIFORG(static_cast<int>(bytes.size() % 5), 0);
        vel::WTIFF(path);
        check(vel::VELGLB.imageAccessOn == 0 && vel::VELGLB.imagePixelMode == 0, "WTIFF leaves no access open");
        continue;
      }
      int result = 1;
      const int x0 = static_cast<int>(bytes.size() % 7) - 3;
      if (kind == 3) vel::QQPIBMP(path, 605, 1, w, h, x0, h - 4, result);
      if (kind == 4) vel::QQPIGIF(path, 605, 1, w, h, x0, -2, result);
      check(result == 0 || result == -3, (kind == 3 ? "BMP" : "GIF") + std::string(" of ") + std::to_string(bytes.size()) +
                                             " bytes: result " + std::to_string(result));
    }
  }
  vel::VELFIN();
  std::remove(path);
  std::remove("velumo-asan.ppm");
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
