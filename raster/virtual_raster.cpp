// The virtual raster: the in-memory image of the raster devices, with its
// lines, boxes, triangles, pixel access and the raw bitmap file.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "control/types.h"
#include "raster/image_decoders.h"
#include "raster/pixel_edges.h"
#include "raster/raster_fields.h"
#include "raster/raster_services.h"

namespace vel {

namespace {

struct VirtualRaster {
  unsigned char* pixels = nullptr;
  int width = 0, height = 0;
  int holdsRgb = 0;
  size_t rowBytes = 0;
  int screenMode = 0;
  // The colour of lines and triangles: the index for an index raster, the
  // bytes for an RGB raster. It outlives the pixel buffer.
  unsigned char currentIndex = 0, currentRed = 0, currentGreen = 0, currentBlue = 0;
};

VirtualRaster raster;

// No machine the library runs on holds a raster of more than 512 GiB: such a
// size is refused as memory that cannot be had, without asking for it.
constexpr unsigned long long kMaxRasterBytes = 1ULL << 39;

void freePixels() {
  std::free(raster.pixels);
  raster.pixels = nullptr;
  raster.width = raster.height = 0;
  raster.rowBytes = 0;
}

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  freePixels();
  raster = VirtualRaster{};
});

bool isExplicit(int colour) { return (static_cast<unsigned>(colour) >> 24) == 1; }

// What a colour value writes: the index (index raster) or the bytes (RGB raster).
struct PixelValue {
  unsigned char index, r, g, b;
};

PixelValue decode(int colour) {
  const RasterColourTable& t = rasterColourTable;
  PixelValue v{};
  if (isExplicit(colour)) {
    v.r = static_cast<unsigned char>(colour & 0xFF);
    v.g = static_cast<unsigned char>((colour >> 8) & 0xFF);
    v.b = static_cast<unsigned char>((colour >> 16) & 0xFF);
    if (!raster.holdsRgb) v.index = static_cast<unsigned char>(qqgind(v.r, v.g, v.b));
  } else {
    v.index = static_cast<unsigned char>(colour & 0xFF);
    v.r = t.red[v.index];
    v.g = t.green[v.index];
    v.b = t.blue[v.index];
  }
  return v;
}

PixelValue current() { return {raster.currentIndex, raster.currentRed, raster.currentGreen, raster.currentBlue}; }

unsigned char* at(int x, int y) {
  return raster.pixels + static_cast<size_t>(y) * raster.rowBytes + static_cast<size_t>(x) * (raster.holdsRgb ? 3 : 1);
}

bool inside(int x, int y) { return x >= 0 && y >= 0 && x < raster.width && y < raster.height; }

// The pixels that lines, boxes and triangles may write: the raster cut to the
// pixel clipping rectangle, which inside an axis system stops one pixel short
// of the frame (SCLPAX), so that fills reach the frame without covering it.
struct Bounds {
  int left, top, right, bottom;  // inclusive; empty when left > right or top > bottom
};

Bounds drawBounds() {
  const PixelClipRect& c = pixelClipRect;
  return {std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, raster.width - 1),
          std::min(c.bottom, raster.height - 1)};
}

bool inside(const Bounds& r, int x, int y) { return x >= r.left && y >= r.top && x <= r.right && y <= r.bottom; }

long long floorDivide(long long a, long long b) {  // b != 0
  const long long q = a / b;
  return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Cuts the run lo..hi of pixels along a row (column false: x runs, y is
// `at`) or a column to the edges; lo > hi when none is left. A run that
// comes within a pixel of the pixels an edge with a reach takes is drawn
// on across them. The run lies in the raster `r` and the edges'
// coefficients are small: no product leaves 64 bits.
void keepInEdges(bool column, long long at, int& lo, int& hi, const Bounds& r) {
  const PixelClipEdges& k = pixelClipEdges;
  const long long first = column ? r.top : r.left, last = column ? r.bottom : r.right;
  for (int i = 0; i < k.n && lo <= hi; ++i) {
    const PixelClipEdge& e = k.edge[i];
    const long long run = column ? e.b : e.a, fixed = column ? e.a : e.b;
    const long long rest = e.c - fixed * at;  // run * v > rest
    // Most runs end well inside: no division needed.
    const long long end = run > 0 ? lo : hi, near = e.reach > 0 ? e.reach + std::llabs(run) : 0;
    if (run != 0 && run * end > rest + near) continue;
    if (run > 0) {
      const long long limit = floorDivide(rest, run) + 1;
      if (e.reach > 0 && lo <= floorDivide(rest + e.reach, run) + 1) lo = clampInt(std::max(limit, first));
      lo = clampInt(std::max<long long>(lo, limit));
    } else if (run < 0) {
      const long long limit = -floorDivide(-rest, run) - 1;
      if (e.reach > 0 && hi >= -floorDivide(-(rest + e.reach), run) - 1) hi = clampInt(std::min(limit, last));
      hi = clampInt(std::min<long long>(hi, limit));
    } else if (!(0 > rest)) {
      hi = lo - 1;
    }
  }
}

// Pixels x1..x2 of row y (inside the raster) in the value.
void fillSpan(int y, int x1, int x2, PixelValue v) {
  unsigned char* p = at(x1, y);
  const size_t n = static_cast<size_t>(x2 - x1 + 1);
  if (!raster.holdsRgb) {
    std::memset(p, v.index, n);
  } else if (v.r == v.g && v.g == v.b) {
    std::memset(p, v.r, 3 * n);
  } else {
    for (size_t i = 0; i < n; ++i, p += 3) {
      p[0] = v.r;
      p[1] = v.g;
      p[2] = v.b;
    }
  }
}

// The Bresenham walk from the pixel at p: count pixels, the error term
// starting at e, a step along the major axis every pixel and along the minor
// axis whenever the error becomes positive.
template <int B>
void walk(unsigned char* p, ptrdiff_t majorStep, ptrdiff_t minorStep, long long e, long long major, long long minor,
          long long count, PixelValue v) {
  auto plot = [&v](unsigned char* q) {
    if constexpr (B == 1) {
      *q = v.index;
    } else {
      q[0] = v.r;
      q[1] = v.g;
      q[2] = v.b;
    }
  };
  plot(p);
  for (long long i = 1; i < count; ++i) {
    e += minor;
    p += majorStep;
    if (e > 0) {
      e -= major;
      p += minorStep;
    }
    plot(p);
  }
}

using wide = __int128;

wide floorDiv(wide a, wide b) {  // b > 0
  wide q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

void drawLineInRectangle(int x1, int y1, int x2, int y2, PixelValue v);

// A line that the edges of a frame's image on a plane cut: a row or a
// column keeps the run of pixels inside them, any other line each pixel
// of its walk that lies inside them.
void drawLineInEdges(int x1, int y1, int x2, int y2, PixelValue v) {
  if (y1 == y2 || x1 == x2) {
    const bool column = x1 == x2;
    int lo = column ? std::min(y1, y2) : std::min(x1, x2), hi = column ? std::max(y1, y2) : std::max(x1, x2);
    const Bounds r = drawBounds();
    lo = std::max(lo, column ? r.top : r.left);
    hi = std::min(hi, column ? r.bottom : r.right);
    if (lo > hi) return;
    keepInEdges(column, column ? x1 : y1, lo, hi, r);
    if (lo > hi) return;
    if (column)
      drawLineInRectangle(x1, lo, x1, hi, v);
    else
      drawLineInRectangle(lo, y1, hi, y1, v);
    return;
  }
  const long long dx = std::llabs(static_cast<long long>(x2) - x1), dy = std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const bool xMajor = dx > dy;
  const long long M = xMajor ? dx : dy, m = xMajor ? dy : dx, h = M / 2;
  const Bounds r = drawBounds();
  if (r.left > r.right || r.top > r.bottom) return;
  // The steps whose major coordinate lies in the raster.
  const long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1, sa = xMajor ? sx : sy, sb = xMajor ? sy : sx;
  const long long aMin = xMajor ? r.left : r.top, aMax = xMajor ? r.right : r.bottom;
  const long long bMin = xMajor ? r.top : r.left, bMax = xMajor ? r.bottom : r.right;
  const long long k0 = std::max(0LL, sa > 0 ? aMin - a1 : a1 - aMax), k1 = std::min(M, sa > 0 ? aMax - a1 : a1 - aMin);
  if (k0 > k1) return;
  // The walk of the whole line at step k: its error term and its steps
  // along the minor axis.
  auto minorSteps = [&](long long k) {
    return k == 0 ? 0 : static_cast<long long>(floorDiv(static_cast<wide>(k) * m - h + M - 1, M));
  };
  auto error = [&](long long k, long long n) {
    return static_cast<long long>(static_cast<wide>(k) * m - h - static_cast<wide>(n) * M);
  };
  const PixelClipEdges& edges = pixelClipEdges;
  // The steps surely inside every edge and the raster: after k steps the
  // minor axis has taken k m / M steps, give or take one, so each test is a
  // line in k. A step or two more at each end go the slow way, for the
  // rounding.
  const long long n0 = minorSteps(k0), bFirst = b1 + sb * n0;
  double lo = static_cast<double>(k0), hi = static_cast<double>(k1);
  auto sure = [&](double f0, double fMajor, double fMinor) {  // f(k0) = f0, f > 0 wanted
    const double slope = fMajor + fMinor * static_cast<double>(m) / static_cast<double>(M);
    const double base = f0 - std::fabs(fMinor);
    if (slope > 0)
      lo = std::max(lo, static_cast<double>(k0) + (-base) / slope + 2);
    else if (slope < 0)
      hi = std::min(hi, static_cast<double>(k0) + base / -slope - 2);
    else if (!(base > 0))
      hi = lo - 1;
  };
  sure(static_cast<double>(bFirst - bMin) + 1, 0, static_cast<double>(sb));
  sure(static_cast<double>(bMax - bFirst) + 1, 0, static_cast<double>(-sb));
  const long long xFirst = xMajor ? a1 + sa * k0 : bFirst, yFirst = xMajor ? bFirst : a1 + sa * k0;
  for (int i = 0; i < edges.n; ++i) {
    const PixelClipEdge& g = edges.edge[i];
    sure(static_cast<double>(g.a * xFirst + g.b * yFirst - g.c), static_cast<double>(xMajor ? g.a * sx : g.b * sy),
         static_cast<double>(xMajor ? g.b * sy : g.a * sx));
  }
  const long long s0 = lo <= hi ? static_cast<long long>(std::ceil(lo)) : k1 + 1;
  const long long s1 = lo <= hi ? static_cast<long long>(std::floor(hi)) : k1;
  // The steps from .. to, each pixel tested: the edges' a x + b y - c kept
  // up step by step.
  auto slow = [&](long long from, long long to) {
    if (from > to) return;
    const long long n = minorSteps(from);
    long long e = error(from, n), a = a1 + sa * from, b = b1 + sb * n, f[4], fMajor[4], fMinor[4];
    for (int i = 0; i < edges.n; ++i) {
      const PixelClipEdge& g = edges.edge[i];
      f[i] = g.a * (xMajor ? a : b) + g.b * (xMajor ? b : a) - g.c;
      fMajor[i] = (xMajor ? g.a : g.b) * sa;
      fMinor[i] = (xMajor ? g.b : g.a) * sb;
    }
    for (long long k = from;; ++k) {
      bool in = b >= bMin && b <= bMax;
      for (int i = 0; i < edges.n && in; ++i) in = f[i] > 0;
      const int x = static_cast<int>(xMajor ? a : b), y = static_cast<int>(xMajor ? b : a);
      if (in) fillSpan(y, x, x, v);
      if (k == to) return;
      e += m;
      a += sa;
      for (int i = 0; i < edges.n; ++i) f[i] += fMajor[i];
      if (e > 0) {
        e -= M;
        b += sb;
        for (int i = 0; i < edges.n; ++i) f[i] += fMinor[i];
      }
    }
  };
  slow(k0, std::min(k1, s0 - 1));
  if (s0 <= s1) {
    const long long n = minorSteps(s0), a = a1 + sa * s0, b = b1 + sb * n;
    const int bpp = raster.holdsRgb ? 3 : 1;
    const ptrdiff_t row = static_cast<ptrdiff_t>(raster.rowBytes);
    const ptrdiff_t majorStep = xMajor ? sx * bpp : sy * row, minorStep = xMajor ? sy * row : sx * bpp;
    unsigned char* p = at(static_cast<int>(xMajor ? a : b), static_cast<int>(xMajor ? b : a));
    if (bpp == 1)
      walk<1>(p, majorStep, minorStep, error(s0, n), M, m, s1 - s0 + 1, v);
    else
      walk<3>(p, majorStep, minorStep, error(s0, n), M, m, s1 - s0 + 1, v);
  }
  slow(std::max(k0, s1 + 1), k1);
}

void drawLine(int x1, int y1, int x2, int y2, PixelValue v) {
  if (pixelClipEdges.n > 0) {
    if (raster.pixels) drawLineInEdges(x1, y1, x2, y2, v);
    return;
  }
  drawLineInRectangle(x1, y1, x2, y2, v);
}

void drawLineInRectangle(int x1, int y1, int x2, int y2, PixelValue v) {
  if (!raster.pixels) return;
  const long long dx = std::llabs(static_cast<long long>(x2) - x1), dy = std::llabs(static_cast<long long>(y2) - y1);
  const int sx = x2 >= x1 ? 1 : -1, sy = y2 >= y1 ? 1 : -1;
  const int bpp = raster.holdsRgb ? 3 : 1;
  const ptrdiff_t row = static_cast<ptrdiff_t>(raster.rowBytes);
  // Exact diagonals and vertical lines walk along y.
  const bool xMajor = dx > dy;
  const long long M = xMajor ? dx : dy, m = xMajor ? dy : dx;
  const long long a1 = xMajor ? x1 : y1, b1 = xMajor ? y1 : x1;
  const int sa = xMajor ? sx : sy, sb = xMajor ? sy : sx;
  const Bounds r = drawBounds();
  if (r.left > r.right || r.top > r.bottom) return;
  const long long aMin = xMajor ? r.left : r.top, aMax = xMajor ? r.right : r.bottom;
  const long long bMin = xMajor ? r.top : r.left, bMax = xMajor ? r.bottom : r.right;
  const long long h = M / 2;
  const ptrdiff_t majorStep = xMajor ? sx * bpp : sy * row;
  const ptrdiff_t minorStep = xMajor ? sy * row : sx * bpp;

  long long k0 = 0, k1 = M, e = -h;
  int startX = x1, startY = y1;
  if (!inside(r, x1, y1) || !inside(r, x2, y2)) {
    // Only the steps whose pixel lies inside: the major coordinate bounds the
    // step directly, and the minor one, which has grown by
    // ceil((k m - h) / M) after step k, bounds it through that count.
    long long lo = sa > 0 ? aMin - a1 : a1 - aMax, hi = sa > 0 ? aMax - a1 : a1 - aMin;
    k0 = std::max(0LL, lo);
    k1 = std::min(M, hi);
    if (m == 0) {
      if (b1 < bMin || b1 > bMax) return;
    } else {
      const long long nlo = sb > 0 ? bMin - b1 : b1 - bMax, nhi = sb > 0 ? bMax - b1 : b1 - bMin;
      wide first = floorDiv(static_cast<wide>(nlo - 1) * M + h, m) + 1;
      wide last = floorDiv(static_cast<wide>(nhi) * M + h, m);
      if (first > k0) k0 = first > M ? M + 1 : static_cast<long long>(first);
      if (last < k1) k1 = last < 0 ? -1 : static_cast<long long>(last);
    }
    if (k0 > k1) return;
    const long long n0 = M == 0 ? 0 : static_cast<long long>(floorDiv(static_cast<wide>(k0) * m - h + M - 1, M));
    e = static_cast<long long>(static_cast<wide>(k0) * m - h - static_cast<wide>(n0) * M);
    const long long a = a1 + sa * k0, b = b1 + sb * n0;
    startX = static_cast<int>(xMajor ? a : b);
    startY = static_cast<int>(xMajor ? b : a);
  }
  unsigned char* p = at(startX, startY);
  if (bpp == 1)
    walk<1>(p, majorStep, minorStep, e, M, m, k1 - k0 + 1, v);
  else
    walk<3>(p, majorStep, minorStep, e, M, m, k1 - k0 + 1, v);
}

// The nearest table index of r, g, b, or the table colour of an index: the
// conversions between the two pixel forms.
void indexToRgb(unsigned char index, unsigned char* rgb) {
  rgb[0] = rasterColourTable.red[index];
  rgb[1] = rasterColourTable.green[index];
  rgb[2] = rasterColourTable.blue[index];
}
unsigned char rgbToIndex(const unsigned char* rgb) { return static_cast<unsigned char>(qqgind(rgb[0], rgb[1], rgb[2])); }

// Converts n pixels between the forms (copies when they agree).
void convertPixels(const unsigned char* from, bool fromRgb, unsigned char* to, bool toRgb, size_t n) {
  if (fromRgb == toRgb) {
    std::memcpy(to, from, n * (fromRgb ? 3 : 1));
  } else if (toRgb) {
    for (size_t i = 0; i < n; ++i) indexToRgb(from[i], to + 3 * i);
  } else {
    for (size_t i = 0; i < n; ++i) to[i] = rgbToIndex(from + 3 * i);
  }
}

// ---------------------------------------------------------------------------
// The raw bitmap file

constexpr int kRawHeaderSize = 80;
constexpr int kRawTagSize = 20;

int writeRawFile(const char* name) {
  if (!raster.pixels) return 1;
  fio::OutFile f;
  if (!f.open(name, fio::OutFile::Mode::Create)) return 1;
  std::string header = "!Bitmap VELUMO VIRT ";
  const long long fields[9] = {raster.width, raster.height, 8, static_cast<long long>(raster.rowBytes),
                               raster.holdsRgb ? 24 : 8, 32, 0, 1, 0};
  for (int i = 0; i < 9; ++i) {
    if (i > 0) header += ' ';
    fio::appendIFull(header, fields[i], 5);
  }
  // Sizes of six digits still fit the 60 places, each number apart from the next.
  if (header.size() > kRawHeaderSize) {
    f.close();
    return 1;
  }
  header.resize(kRawHeaderSize, ' ');
  f.write(header.data(), header.size());
  f.write(raster.pixels, raster.rowBytes * static_cast<size_t>(raster.height));
  return f.close() ? 0 : 1;
}

// Window dumps of 8-bit colormap screens hold cell pixels: the background
// cell becomes index 0 and the others the table entries they showed.
void remapCells(unsigned char* p, size_t n, long long background) {
  for (size_t i = 0; i < n; ++i)
    p[i] = p[i] == background ? 0 : static_cast<unsigned char>((2 * (p[i] - background) - 1) & 0xFF);
}

int readRawFile(const char* name) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(name, "rb"), std::fclose);
  if (!f) return 1;
  char header[kRawHeaderSize];
  if (std::fread(header, 1, kRawHeaderSize, f.get()) != kRawHeaderSize) return 3;
  if (std::memcmp(header, "!Bitmap", 7) != 0) return 3;
  long long v[9];
  if (!parseRawBitmapHeader(header + kRawTagSize, kRawHeaderSize - kRawTagSize, v)) return 3;
  const long long fileWidth = v[0], fileHeight = v[1], bytesPerLine = v[3], bits = v[4];
  const long long colourMode = v[7], background = v[8];
  if (bits != 8 && bits != 24 && bits != 32) return 3;
  const long long bytesPerPixel = bits / 8;
  if (fileWidth <= 0 || fileHeight <= 0 || bytesPerLine < fileWidth * bytesPerPixel) return 3;
  if (!raster.pixels) return 2;

  const long long own = raster.holdsRgb ? 24 : 8;
  const bool remap = colourMode == 0 && bits == 8;
  const long long rows = std::min<long long>(fileHeight, raster.height);
  const size_t line = static_cast<size_t>(bytesPerLine);
  if (line == raster.rowBytes && fileHeight == raster.height && bits == own) {
    const size_t wanted = raster.rowBytes * static_cast<size_t>(raster.height);
    size_t got = std::fread(raster.pixels, 1, wanted, f.get());
    if (remap) remapCells(raster.pixels, got, background);
    return got == wanted ? 0 : 3;  // a truncated file keeps the rows it had
  }
  if (bits == own && line <= raster.rowBytes) {
    for (long long i = 0; i < rows; ++i) {
      unsigned char* p = raster.pixels + static_cast<size_t>(i) * raster.rowBytes;
      size_t got = std::fread(p, 1, line, f.get());
      if (remap) remapCells(p, got, background);
      if (got != line) return 3;
    }
    return 0;
  }

  // Rows of another pixel form: only the pixels that land in the raster are
  // read, the rest of each file row is skipped.
  const long long cols = std::min<long long>(fileWidth, raster.width);
  const size_t wanted = static_cast<size_t>(cols * bytesPerPixel);
  std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[wanted]);
  const bool unpack = bits == 32;
  std::unique_ptr<unsigned char[]> rgb(unpack ? new (std::nothrow) unsigned char[3 * static_cast<size_t>(cols)] : nullptr);
  if (!buffer || (unpack && !rgb)) return 2;
  for (long long i = 0; i < rows; ++i) {
    if (std::fread(buffer.get(), 1, wanted, f.get()) != wanted) return 3;
    if (line > wanted && std::fseek(f.get(), static_cast<long>(line - wanted), SEEK_CUR) != 0) return 3;
    const unsigned char* source = buffer.get();
    if (bits == 32) {
      for (long long c = 0; c < cols; ++c) {
        const unsigned char* q = buffer.get() + 4 * c;
        rgb[3 * c] = q[2];
        rgb[3 * c + 1] = q[1];
        rgb[3 * c + 2] = q[0];
      }
      source = rgb.get();
    } else if (remap) {
      remapCells(buffer.get(), wanted, background);
    }
    QQVROW(source, 0, static_cast<int>(i), static_cast<int>(cols), bits == 8 ? 0 : 1);
  }
  return 0;
}

}  // namespace

void QQVINI(int pageWidth, int pageHeight, int& width, int& height, int geometryMode, int screenMode, int colourMode,
            int& result, int storedSide) {
  result = 0;
  if (geometryMode == 0) {
    width = pageHeight < pageWidth ? 853 : 603;
    height = pageHeight < pageWidth ? 603 : 853;
  }
  freePixels();
  const int rgb = colourMode == 1 ? 1 : 0;
  if (width <= 0 || height <= 0) {
    result = 1;
    return;
  }
  const int w = std::min(width, std::max(storedSide, 1)), h = std::min(height, std::max(storedSide, 1));
  // Sizes in 64 bits: a raster too large for memory fails, it never wraps.
  const unsigned long long rowBytes = static_cast<unsigned long long>(w) * (rgb ? 3 : 1);
  const unsigned long long rows = static_cast<unsigned long long>(h);
  if (rowBytes > kMaxRasterBytes / rows) {
    result = 1;
    return;
  }
  const size_t bytes = static_cast<size_t>(rowBytes * rows);
  const bool white = screenMode == 2 && rgb;
  unsigned char* p = static_cast<unsigned char*>(white ? std::malloc(bytes) : std::calloc(bytes, 1));
  if (!p) {
    result = 1;
    return;
  }
  if (white) std::memset(p, 255, bytes);
  raster.pixels = p;
  raster.width = w;
  raster.height = h;
  raster.holdsRgb = rgb;
  raster.rowBytes = static_cast<size_t>(rowBytes);
  raster.screenMode = screenMode;
  pixelClipRect = {0, 0, w - 1, h - 1};
  pixelClipEdges = {};
}

void QQVFIN() { freePixels(); }

unsigned char* QQVPTR() { return raster.pixels; }

RasterView rasterView() {
  return {raster.pixels,     raster.width,        raster.height,      raster.holdsRgb,     raster.rowBytes,
          raster.screenMode, raster.currentIndex, raster.currentRed, raster.currentGreen, raster.currentBlue};
}

void QQVERS() {
  if (!raster.pixels) return;
  std::memset(raster.pixels, raster.screenMode == 2 && raster.holdsRgb ? 255 : 0,
              raster.rowBytes * static_cast<size_t>(raster.height));
}

void QQVCLR(int colour) {
  if (isExplicit(colour)) {
    raster.currentRed = static_cast<unsigned char>(colour & 0xFF);
    raster.currentGreen = static_cast<unsigned char>((colour >> 8) & 0xFF);
    raster.currentBlue = static_cast<unsigned char>((colour >> 16) & 0xFF);
    if (raster.holdsRgb) return;
    raster.currentIndex = static_cast<unsigned char>(qqgind(raster.currentRed, raster.currentGreen, raster.currentBlue));
  } else {
    raster.currentIndex = static_cast<unsigned char>(colour & 0xFF);
  }
  unsigned char rgb[3];
  indexToRgb(raster.currentIndex, rgb);
  raster.currentRed = rgb[0];
  raster.currentGreen = rgb[1];
  raster.currentBlue = rgb[2];
}

void QQVVLT(int tableMode, const int* table) {
  // The small table and the VGA table hold 9 and 16 colours.
  const int n = tableMode == 0 ? 9 : tableMode == 7 ? 16 : 256;
  RasterColourTable& t = rasterColourTable;
  for (int i = 0; i < n; ++i) {
    t.red[i] = static_cast<unsigned char>((table[i] >> 16) & 0xFF);
    t.green[i] = static_cast<unsigned char>((table[i] >> 8) & 0xFF);
    t.blue[i] = static_cast<unsigned char>(table[i] & 0xFF);
  }
  t.kind = tableMode;
}

void QQVLIN(int x1, int y1, int x2, int y2) { drawLine(x1, y1, x2, y2, current()); }

void QQVSPN(int y, int x1, int x2) {
  if (!raster.pixels) return;
  const Bounds r = drawBounds();
  if (y < r.top || y > r.bottom) return;
  x1 = std::max(x1, r.left);
  x2 = std::min(x2, r.right);
  keepInEdges(false, y, x1, x2, r);
  if (x1 <= x2) fillSpan(y, x1, x2, current());
}

void QQVFLL(int x1, int y1, int x2, int y2, int colour) {
  if (!raster.pixels || x1 > x2 || y1 > y2) return;
  const Bounds r = drawBounds();
  x1 = std::max(x1, r.left);
  y1 = std::max(y1, r.top);
  x2 = std::min(x2, r.right);
  y2 = std::min(y2, r.bottom);
  if (x1 > x2 || y1 > y2) return;
  const PixelValue v = decode(colour);
  if (pixelClipEdges.n > 0) {
    for (int y = y1; y <= y2; ++y) {
      int a = x1, b = x2;
      keepInEdges(false, y, a, b, r);
      if (a <= b) fillSpan(y, a, b, v);
    }
    return;
  }
  fillSpan(y1, x1, x2, v);
  const size_t n = static_cast<size_t>(x2 - x1 + 1) * (raster.holdsRgb ? 3 : 1);
  for (int y = y1 + 1; y <= y2; ++y) std::memcpy(at(x1, y), at(x1, y1), n);
}

void QQVFTR(const int* xs, const int* ys, int colour) {
  QQVCLR(colour);
  if (!raster.pixels) return;
  const PixelValue v = current();
  drawLine(xs[0], ys[0], xs[1], ys[1], v);
  drawLine(xs[0], ys[0], xs[2], ys[2], v);
  drawLine(xs[2], ys[2], xs[1], ys[1], v);

  // Corners by y: A top, B middle, C bottom.
  int order[3];
  qqtri1(ys, order);
  const int H = raster.height;
  const Bounds r = drawBounds();
  if (r.left > r.right || r.top > r.bottom) return;
  const long long xA = xs[order[0]], yA = ys[order[0]], xB = xs[order[1]], yB = ys[order[1]];
  const long long xC = xs[order[2]], yC = ys[order[2]];

  auto span = [&](long long y, double e1, double e2) {
    if (y < r.top || y > r.bottom) return;
    int a = roundHalfUp(e1), b = roundHalfUp(e2);
    if (a > b) std::swap(a, b);
    if (a > r.right || b < r.left) return;
    a = std::max(a, r.left);
    b = std::min(b, r.right);
    keepInEdges(false, y, a, b, r);
    if (a <= b) fillSpan(static_cast<int>(y), a, b, v);
  };

  if (yA == yC) {  // one row
    const long long xMin = std::min({xA, xB, xC}), xMax = std::max({xA, xB, xC});
    if (yA >= r.top && yA <= r.bottom && xMin <= r.right && xMax >= r.left) {
      int a = static_cast<int>(std::max<long long>(xMin, r.left));
      int b = static_cast<int>(std::min<long long>(xMax, r.right));
      keepInEdges(false, yA, a, b, r);
      if (a <= b) fillSpan(static_cast<int>(yA), a, b, v);
    }
    return;
  }

  // Rows from first to last with both edges advancing by their slopes; the
  // rows above the raster only advance the edges, the rows below end it.
  auto rows = [&](long long first, long long last, double& e1, double s1, double& e2, double s2) {
    last = std::min<long long>(last, H);
    long long y = first;
    if (y < 0) {
      const long long skip = std::min(-y, last - y + 1);
      constexpr long long kAddedOneByOne = 1000000;
      if (skip <= kAddedOneByOne) {
        for (long long i = 0; i < skip; ++i) {
          e1 += s1;
          e2 += s2;
        }
      } else {  // far above: the same sum, taken at once
        e1 += s1 * static_cast<double>(skip);
        e2 += s2 * static_cast<double>(skip);
      }
      y += skip;
    }
    for (; y <= last; ++y) {
      span(y, e1, e2);
      e1 += s1;
      e2 += s2;
    }
  };

  const double sAC = static_cast<double>(xC - xA) / static_cast<double>(yC - yA);
  if (yA == yB) {  // flat top
    const double sBC = static_cast<double>(xC - xB) / static_cast<double>(yC - yB);
    double e1 = static_cast<double>(xB), e2 = static_cast<double>(xA);
    rows(yA, yC, e1, sBC, e2, sAC);
    return;
  }
  const double sAB = static_cast<double>(xB - xA) / static_cast<double>(yB - yA);
  double e1 = static_cast<double>(xA), e2 = static_cast<double>(xA);
  rows(yA, yB, e1, sAB, e2, sAC);
  if (yB < yC && yB < H) {  // the rows of B to C; the edge along AC runs on
    const double sBC = static_cast<double>(xC - xB) / static_cast<double>(yC - yB);
    double f1 = static_cast<double>(xB) + sBC;
    rows(yB + 1, yC, f1, sBC, e2, sAC);
  }
}

void qqtri1(const int* v, int* order) {
  const int a = v[0], b = v[1], c = v[2];
  if (a < b) {
    if (a < c) {
      order[0] = 0, order[1] = c >= b ? 1 : 2, order[2] = c >= b ? 2 : 1;
    } else {
      order[0] = 2, order[1] = 0, order[2] = 1;
    }
  } else if (b < c) {
    order[0] = 1, order[1] = c >= a ? 0 : 2, order[2] = c >= a ? 2 : 0;
  } else {
    order[0] = 2, order[1] = 1, order[2] = 0;
  }
}

void QQVWPX(int x, int y, int colour) {
  if (!raster.pixels || !inside(x, y)) return;
  const PixelValue v = decode(colour);
  unsigned char* p = at(x, y);
  if (raster.holdsRgb) {
    p[0] = v.r;
    p[1] = v.g;
    p[2] = v.b;
  } else {
    *p = v.index;
  }
}

void QQVROW(const unsigned char* source, int x, int y, int n, int sourceIsRgb) {
  if (!raster.pixels || y < 0 || y >= raster.height || n <= 0 || x >= raster.width) return;
  const size_t size = sourceIsRgb ? 3 : 1;
  long long first = x, count = n;
  if (first < 0) {
    count += first;
    source += static_cast<size_t>(-first) * size;
    first = 0;
  }
  count = std::min<long long>(count, raster.width - first);
  if (count <= 0) return;
  convertPixels(source, sourceIsRgb != 0, at(static_cast<int>(first), y), raster.holdsRgb != 0,
                static_cast<size_t>(count));
}

void QQVRPX(int x, int y, int& value, int wantRgb) {
  value = 0;
  if (!raster.pixels || !inside(x, y)) return;
  const unsigned char* p = at(x, y);
  unsigned char rgb[3];
  if (raster.holdsRgb) {
    if (!wantRgb) {
      value = rgbToIndex(p);
      return;
    }
    std::memcpy(rgb, p, 3);
  } else {
    if (!wantRgb) {
      value = *p;
      return;
    }
    indexToRgb(*p, rgb);
  }
  value = 0x01000000 | (rgb[2] << 16) | (rgb[1] << 8) | rgb[0];
}

void QQVRDR(unsigned char* destination, int x, int y, int w, int h, int wantRgb) {
  if (w <= 0 || h <= 0) return;
  const size_t size = wantRgb ? 3 : 1;
  const size_t line = static_cast<size_t>(w) * size;
  // The part of each row that lies in the raster; everything else reads as 0.
  const long long left = std::max<long long>(x, 0);
  const long long right = std::min<long long>(static_cast<long long>(x) + w, raster.width);
  for (int r = 0; r < h; ++r) {
    unsigned char* d = destination + static_cast<size_t>(r) * line;
    const long long yy = static_cast<long long>(y) + r;
    if (!raster.pixels || yy < 0 || yy >= raster.height || left >= right) {
      std::memset(d, 0, line);
      continue;
    }
    const size_t before = static_cast<size_t>(left - x) * size;
    const size_t inner = static_cast<size_t>(right - left);
    std::memset(d, 0, before);
    convertPixels(at(static_cast<int>(left), static_cast<int>(yy)), raster.holdsRgb != 0, d + before, wantRgb != 0,
                  inner);
    std::memset(d + before + inner * size, 0, line - before - inner * size);
  }
}

void QQVFIL(const char* name, int mode, int& error) {
  error = mode == 0 ? writeRawFile(name) : readRawFile(name);
}

}  // namespace vel
