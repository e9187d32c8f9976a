// Bitmap-font characters per second into a raster: the characters of the
// shipped fonts drawn straight by the BDF driver, upright and turned.
#include <cstdio>
#include <cstdlib>

#include "bench/common.h"
#include "raster/device_fonts.h"
#include "raster/raster_services.h"

namespace {

// Loads the font with QQBDF1, then times four million QQBDF2 calls at the given angle; a font that
// fails to load is reported and skipped.
void characters(int family, int height, int angle) {
  constexpr int kCharacters = 4000000;
  int16_t widths[vel::kDeviceFontWidths];
  int error = 0;
  vel::QQBDF1(family, height, widths, 0, error);
  if (error != 0) {
    std::printf("%s: cannot be read (%d)\n", vel::bdfFileName(family, height), error);
    return;
  }
  long pixels = 0;
  // Set pixels of the capitals are counted per hex digit of their bitmaps ('C', which is 12, adds
  // two); the sum divided by 26 is the printed mean.
  for (const vel::BdfCharacter& c : vel::currentBdfFont()->characters)
    if (c.encoding >= 'A' && c.encoding <= 'Z')
      for (char t : c.bitmap) pixels += t >= '0' && t <= '9' ? __builtin_popcount(t - '0') : (t >= 'A' && t <= 'F' ? __builtin_popcount(t - 'A' + 10) : 0);
  const double t0 = bench::seconds();
  for (int i = 0; i < kCharacters; ++i)
    vel::QQBDF2('A' + i % 26, 20 + (i * 7) % 1900, 30 + (i / 271) % 1400, angle, 601);
  const double t = bench::seconds() - t0;
  std::printf("%-8s at %3d degrees: %d characters (%.1f pixels each) in %.3f s: %.2f million per second\n",
              vel::bdfFileName(family, height), angle, kCharacters, pixels / 26.0, t, kCharacters / t / 1e6);
}

}  // namespace

int main() {
  setenv("VELUMO", VELUMO_SOURCE_DIR, 1);
  int w = 2000, h = 1500, result = 0;
  vel::QQVINI(0, 0, w, h, 1, 0, 0, result);
  vel::QQVCLR(1);
  characters(3, 10, 0);
  characters(3, 10, 30);
  characters(1, 18, 0);
  vel::QQVFIN();
  // Only the seventh argument differs from the first raster.
  vel::QQVINI(0, 0, w, h, 1, 0, 1, result);  // an RGB raster
  vel::QQVCLR(1);
  characters(3, 10, 0);
  vel::QQVFIN();
  return 0;
}
