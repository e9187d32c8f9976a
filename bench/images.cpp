// Pixels per second of the image routines: Gouraud triangles of 100 pixels
// into an RGB raster (beside a plain loop that writes the same spans in one
// colour), 24-bit BMP and GIF files decoded into a raster, and a picture
// embedded into a PostScript page.
#include <cstdio>
#include <string>
#include <vector>

#include "common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "raster/image_decoders.h"
#include "raster/image_files.h"
#include "raster/image_readers.h"
#include "raster/image_settings.h"
#include "raster/pixel_routines.h"
#include "raster/raster_services.h"
#include "raster/spans.h"

namespace {

constexpr int kWidth = 2000, kHeight = 1500;

void rgbRaster(const char* device) {
  vel::METAFL(device);
  vel::VELGLB.windowGeometryMode = 2;
  vel::VELGLB.requestedWindow[2] = kWidth;
  vel::VELGLB.requestedWindow[3] = kHeight;
  vel::VELINI();
}

void report(const char* what, double pixels, double seconds, double aim) {
  std::printf("%-44s %8.1f million pixels/s  (aim %.0f)\n", what, pixels / seconds / 1e6, aim);
}

// Right triangles with legs of 14 pixels: about 100 pixels each.
void triangles() {
  rgbRaster("PPM");
  const int n = 400000;
  bench::Random r;
  std::vector<int> corners(2 * static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    corners[2 * i] = static_cast<int>(r.next() * (kWidth - 20));
    corners[2 * i + 1] = static_cast<int>(r.next() * (kHeight - 20));
  }
  const int colours[3] = {0x010000FF, 0x0100FF00, 0x01FF0000};
  double t = bench::seconds();
  for (int i = 0; i < n; ++i) {
    const int x = corners[2 * i], y = corners[2 * i + 1];
    const int xs[3] = {x, x + 13, x}, ys[3] = {y, y, y + 13};
    vel::QQDTRI(xs, ys, colours, 605);
  }
  t = bench::seconds() - t;
  // The pixels the triangles cover: rows of 14 down to 1.
  const double pixels = static_cast<double>(n) * (14 * 15 / 2);
  report("Gouraud triangles of 105 pixels, RGB raster", pixels, t, 100);
  // The same rows in one colour, by a plain loop.
  const vel::RasterView v = vel::rasterView();
  t = bench::seconds();
  for (int i = 0; i < n; ++i) {
    const int x = corners[2 * i], y = corners[2 * i + 1];
    for (int row = 0; row < 14; ++row) {
      unsigned char* p = v.pixels + static_cast<size_t>(y + row) * v.rowBytes + 3 * static_cast<size_t>(x);
      for (int k = 0; k < 14 - row; ++k, p += 3) {
        p[0] = static_cast<unsigned char>(i);
        p[1] = static_cast<unsigned char>(row);
        p[2] = static_cast<unsigned char>(k);
      }
    }
  }
  t = bench::seconds() - t;
  report("the same spans by a plain loop", pixels, t, 300);
  vel::VELFIN();
}

// Decodes the file into the raster `rounds` times.
double decode(const char* name, int type, int rounds) {
  const vel::RasterView v = vel::rasterView();
  double t = bench::seconds();
  for (int i = 0; i < rounds; ++i) {
    int result = 0;
    if (type == 3)
      vel::QQPIBMP(name, 605, 1, v.width, v.height, 0, 0, result);
    else
      vel::QQPIGIF(name, 605, 1, v.width, v.height, 0, 0, result);
    if (result != 0) std::printf("decoding %s failed: %d\n", name, result);
  }
  return bench::seconds() - t;
}

void readers() {
  // A picture of smooth colours with detail, written by the library.
  rgbRaster("PPM");
  const int colours[3] = {0x010000FF, 0x0100FF00, 0x01FF0000};
  bench::Random r;
  for (int i = 0; i < 3000; ++i) {
    const int x = static_cast<int>(r.next() * kWidth), y = static_cast<int>(r.next() * kHeight);
    const int xs[3] = {x, x + 300, x - 100}, ys[3] = {y, y + 50, y + 200};
    vel::QQDTRI(xs, ys, colours, 605);
  }
  vel::VELGLB.imageFormatMode = 1;
  vel::QQRFIL("bench.bmp", 6);
  vel::QQRFIL("bench.gif", 7);
  const double pixels = static_cast<double>(kWidth) * kHeight;
  report("24-bit BMP decoded into an RGB raster", 20 * pixels, decode("bench.bmp", 3, 20), 200);
  report("GIF decoded into an RGB raster", 5 * pixels, decode("bench.gif", 4, 5), 50);
  vel::VELFIN();
}

void postscript() {
  vel::METAFL("PS");
  vel::SETFIL("bench.ps");
  vel::VELINI();
  vel::IMGSIZ(kWidth, kHeight);
  vel::IMGINI();
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) vel::WPIXEL(x, y, 0x01000000 | (x & 255) | (y & 255) << 8);
  double t = bench::seconds();
  vel::IMGFIN();
  vel::VELFIN();
  t = bench::seconds() - t;
  report("picture embedded into a PostScript page", static_cast<double>(kWidth) * kHeight, t, 5);
}

}  // namespace

int main() {
  bench::Scratch scratch;
  vel::ERRMOD("ALL", "OFF");
  triangles();
  readers();
  postscript();
  return 0;
}
