// A 2000 x 1500 PNG of one million short segments: the drawing time (through
// LINE, through the dispatcher, and straight into the raster), and the time
// the PNG writer takes to encode and write the file, beside zlib's own
// deflate time for the same filtered image at the default level.
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "common.h"
#include "control/colour.h"
#include "control/warnings.h"
#include "control/device.h"
#include "control/level.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "raster/image_files.h"
#include "raster/raster_services.h"

namespace {

constexpr int kSegments = 1000000;
constexpr int kWidth = 2000, kHeight = 1500;

struct Segment {
  int x1, y1, x2, y2, colour;
};

// Short segments: up to 30 plot units (about 20 pixels) in any direction.
std::vector<Segment> segments() {
  std::mt19937 rng(2024);
  std::uniform_int_distribution<int> px(30, 2939), py(30, 2069), d(-30, 30), c(1, 254);
  std::vector<Segment> s(kSegments);
  for (auto& g : s) {
    g.x1 = px(rng);
    g.y1 = py(rng);
    g.x2 = g.x1 + d(rng);
    g.y2 = g.y1 + d(rng);
    g.colour = c(rng);
  }
  return s;
}

void startPlot(const char* format) {
  using vel::VELGLB;
  vel::METAFL("PNG");
  vel::IMGFMT(format);
  VELGLB.windowGeometryMode = 2;  // the raster size WINSIZ would set
  VELGLB.requestedWindow[2] = kWidth;
  VELGLB.requestedWindow[3] = kHeight;
  vel::VELINI();
  vel::ERRMOD("PROT", "OFF");
}

double drawThroughLine(const std::vector<Segment>& s) {
  const double t0 = bench::seconds();
  int colour = -1;
  for (const auto& g : s) {
    if (g.colour / 16 != colour) {  // a colour change every few segments
      colour = g.colour / 16;
      vel::SETCLR(g.colour);
    }
    vel::LINE(g.x1, g.y1, g.x2, g.y2);
  }
  vel::QQSTRK();
  return bench::seconds() - t0;
}

double drawThroughDispatcher(const std::vector<Segment>& s) {
  const double t0 = bench::seconds();
  for (const auto& g : s) {
    vel::XJDRAW(static_cast<vel::real>(g.x1), static_cast<vel::real>(g.y1), 3);
    vel::XJDRAW(static_cast<vel::real>(g.x2), static_cast<vel::real>(g.y2), 2);
  }
  return bench::seconds() - t0;
}

double drawIntoRaster(const std::vector<Segment>& s) {
  const double d = vel::VELGLB.deviceScale;
  std::vector<Segment> pixels(s.size());
  for (size_t i = 0; i < s.size(); ++i)
    pixels[i] = {static_cast<int>(s[i].x1 * d + 0.5), static_cast<int>(s[i].y1 * d + 0.5),
                 static_cast<int>(s[i].x2 * d + 0.5), static_cast<int>(s[i].y2 * d + 0.5), s[i].colour};
  const double t0 = bench::seconds();
  for (const auto& g : pixels) vel::QQVLIN(g.x1, g.y1, g.x2, g.y2);
  return bench::seconds() - t0;
}

// zlib alone on the filtered image the PNG writer builds from the raster.
double zlibAlone(bool rgb, size_t& packed) {
  const size_t row = rgb ? 3 * kWidth : kWidth;
  std::vector<unsigned char> filtered(kHeight * (row + 1));
  const unsigned char* p = vel::QQVPTR();
  for (int y = 0; y < kHeight; ++y) {
    filtered[y * (row + 1)] = 0;
    std::memcpy(&filtered[y * (row + 1) + 1], p + y * row, row);
  }
  uLongf size = compressBound(filtered.size());
  std::vector<unsigned char> out(size);
  const double t0 = bench::seconds();
  compress2(out.data(), &size, filtered.data(), filtered.size(), Z_DEFAULT_COMPRESSION);
  packed = size;
  return bench::seconds() - t0;
}

}  // namespace

int main() {
  bench::Scratch scratch;
  const std::vector<Segment> s = segments();
  std::printf("%d segments of up to 30 plot units into a %d x %d raster\n", kSegments, kWidth, kHeight);
  for (const char* format : {"INDE", "RGB"}) {
    const bool rgb = std::strcmp(format, "RGB") == 0;
    startPlot(format);
    const double line = drawThroughLine(s);
    vel::QQVERS();
    const double dispatcher = drawThroughDispatcher(s);
    vel::QQVERS();
    const double raster = drawIntoRaster(s);
    vel::QQVERS();
    drawThroughLine(s);  // the picture that is written
    // The best of three runs of each, against the noise of a shared machine.
    size_t packed = 0;
    double zlib = 1e30, encode = 1e30;
    for (int i = 0; i < 3; ++i) {
      zlib = std::min(zlib, zlibAlone(rgb, packed));
      const double t0 = bench::seconds();
      vel::QQRFIL("written.png", 4);
      encode = std::min(encode, bench::seconds() - t0);
    }
    vel::VELFIN();
    const char* name = "written.png";
    std::printf("%s raster:\n", rgb ? "RGB" : "index");
    std::printf("  drawn through LINE:        %8.2f million segments/s\n", kSegments / line / 1e6);
    std::printf("  drawn through XJDRAW:      %8.2f million segments/s\n", kSegments / dispatcher / 1e6);
    std::printf("  drawn by QQVLIN alone:     %8.2f million segments/s\n", kSegments / raster / 1e6);
    std::printf("  PNG encoded and written:   %8.3f s (%ju bytes)\n", encode, scratch.size(name));
    std::printf("  zlib deflate alone:        %8.3f s (%zu bytes), writer/zlib %.2f\n", zlib, packed, encode / zlib);
  }
  return 0;
}
