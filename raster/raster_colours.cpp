#include "raster/raster_colours.h"

#include <cstdlib>

#include "control/process_state.h"

namespace vel {

RasterColourTable rasterColours{};
PixelClipRect pixelClip{};

namespace {

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  rasterColours = RasterColourTable{};
  pixelClip = PixelClipRect{};
});

// The last index of the table kinds that hold fewer than 256 colours.
int lastIndexOf(int kind) { return kind == 0 ? 8 : kind == 7 ? 15 : 255; }

}  // namespace

void loadRasterColours(int kind, const int* table) {
  const int n = lastIndexOf(kind) + 1;
  for (int i = 0; i < n; ++i) {
    rasterColours.red[i] = static_cast<unsigned char>((table[i] >> 16) & 0xFF);
    rasterColours.green[i] = static_cast<unsigned char>((table[i] >> 8) & 0xFF);
    rasterColours.blue[i] = static_cast<unsigned char>(table[i] & 0xFF);
  }
  rasterColours.kind = kind;
}

int qqgind(int r, int g, int b) {
  const RasterColourTable& t = rasterColours;
  const int last = lastIndexOf(t.kind);
  auto is = [&t](int i, int v) { return t.red[i] == v && t.green[i] == v && t.blue[i] == v; };
  // Black and white prefer the ends of the table, where the library keeps them.
  if ((r == 0 && g == 0 && b == 0) || (r == 255 && g == 255 && b == 255)) {
    if (is(0, r)) return 0;
    if (is(last, r)) return last;
  }
  // Upwards for colours with blue, downwards for those without, so that ties
  // go to the end of the table the colour is closer to.
  int best = 0, bestDistance = 1000;
  const int step = b > 0 ? 1 : -1;
  for (int i = b > 0 ? 0 : last; i >= 0 && i <= last; i += step) {
    int d = std::abs(r - t.red[i]) + std::abs(g - t.green[i]) + std::abs(b - t.blue[i]);
    if (d == 0) return i;
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  return best;
}

}  // namespace vel
