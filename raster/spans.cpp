/*
 * Fills horizontal spans and triangles with colours interpolated linearly between their ends,
 * writing into either the X11 window image or the virtual raster. The spans and triangles are
 * templates over a pixel writer: RasterPut stores r, g, b triples or the nearest table index, and
 * WindowPut converts to a window pixel. gouraudTriangle orders the corners by row, walks two Edges
 * down the rows and hands each row to gouraudSpan. depthSpan also tests and updates a float depth
 * buffer. Device codes up to 100 select the window, larger ones the raster, and every write stays
 * inside pixelClipRect cut to the target's size.
 */
#include "raster/spans.h"

#include <algorithm>
#include <type_traits>

#include "raster/raster_fields.h"
#include "raster/raster_services.h"
#include "raster/window_image.h"
#include "raster/window_state.h"

namespace vel {

namespace {

// A colour component as written: rounded, the low 8 bits kept. Span colours
// lie between those of their ends; the bounds only keep the conversion
// defined whatever a caller passes (NaN included), at no cost per pixel.
inline unsigned char component(double v) {
  // NaN fails both comparisons and becomes -1e9, so the int conversion is always defined; the mask
  // then wraps, e.g. -1.7 rounds to -1 and is stored as 255.
  v = v > -1e9 ? (v < 1e9 ? v : 1e9) : -1e9;
  return static_cast<unsigned char>(static_cast<int>(v + 0.5) & 0xFF);
}

// The r, g, b of a colour value: an explicit colour's bytes or the table's entry.
void triple(int colour, double* c) {
  // A top byte of 1 marks an explicit 0x01BBGGRR colour, e.g. 0x010000FF gives r 255, g 0, b 0;
  // any other value is a table index.
  if ((static_cast<unsigned>(colour) >> 24) == 1) {
    c[0] = colour & 0xFF;
    c[1] = (colour >> 8) & 0xFF;
    c[2] = (colour >> 16) & 0xFF;
    return;
  }
  // Only the low byte is used, so the index stays within 0..255.
  const int k = colour & 0xFF;
  c[0] = rasterColourTable.red[k];
  c[1] = rasterColourTable.green[k];
  c[2] = rasterColourTable.blue[k];
}

// The rectangle the spans write into: the pixel clipping inside the target.
struct Target {
  int left, top, right, bottom;
};

Target clippedTo(int width, int height) {
  const PixelClipRect& c = pixelClipRect;
  // The result can be empty (left > right), which gouraudTriangle checks and gouraudSpan's bounds
  // tests handle.
  return {std::max(c.left, 0), std::max(c.top, 0), std::min(c.right, width - 1), std::min(c.bottom, height - 1)};
}

// The pixel writers of the two targets.
struct RasterPut {
  RasterView v;
  void operator()(int x, int y, unsigned char r, unsigned char g, unsigned char b) const {
    unsigned char* p = v.pixels + static_cast<size_t>(y) * v.rowBytes;
    if (v.holdsRgb) {
      p += 3 * static_cast<size_t>(x);
      p[0] = r;
      p[1] = g;
      p[2] = b;
    } else {
      // An index raster keeps no true colour, so each interpolated colour is mapped to its nearest
      // table entry.
      p[x] = static_cast<unsigned char>(qqgind(r, g, b));
    }
  }
};

struct WindowPut {
  XImage* image;
  void operator()(int x, int y, unsigned char r, unsigned char g, unsigned char b) const {
    setImagePixel(image, x, y, windowPixelOfRgb(r, g, b));
  }
};

template <class Put>
void gouraudSpan(int x1, int x2, int y, const double* c1, const double* c2, const Target& t, const Put& put) {
  // Rows outside the target and spans lying wholly left or right of it are dropped before any
  // work.
  if (y < t.top || y > t.bottom || x1 > t.right || x2 < t.left) return;
  double s[3] = {0, 0, 0};
  // The slope is per pixel from x1: with c1 0, c2 100, x1 10, x2 20, s is -100 / -10 = 10 and
  // pixel 15 gets 50; a one-pixel span keeps c1.
  if (x1 != x2) {
    const double dx = static_cast<double>(x1) - static_cast<double>(x2);
    for (int k = 0; k < 3; ++k) s[k] = (c1[k] - c2[k]) / dx;
  }
  // Clipping moves only the loop bounds; colours are still measured from x1, so a clipped span
  // shades like the unclipped one.
  const int a = std::max(x1, t.left), b = std::min(x2, t.right);
  if constexpr (std::is_same_v<Put, RasterPut>) {
    // Writes the triples directly, avoiding a writer call per pixel.
    if (put.v.holdsRgb) {  // the common case, written straight into the row
      unsigned char* p = put.v.pixels + static_cast<size_t>(y) * put.v.rowBytes + 3 * static_cast<size_t>(a);
      for (int x = a; x <= b; ++x, p += 3) {
        const double d = static_cast<double>(x) - static_cast<double>(x1);
        p[0] = component(c1[0] + d * s[0]);
        p[1] = component(c1[1] + d * s[1]);
        p[2] = component(c1[2] + d * s[2]);
      }
      return;
    }
  }
  for (int x = a; x <= b; ++x) {
    const double d = static_cast<double>(x) - static_cast<double>(x1);
    put(x, y, component(c1[0] + d * s[0]), component(c1[1] + d * s[1]), component(c1[2] + d * s[2]));
  }
}

template <class Put>
void depthSpan(real x1, real x2, int y, const double* c1, const double* c2, real z1, real z2, float* depth, int width,
               int height, bool reverse, const Put& put) {
  if (!depth || width <= 0) return;
  // The real ends are rounded to pixels for the range, while the slopes below use the unrounded
  // ends.
  const int ix1 = roundHalfUp(x1), ix2 = roundHalfUp(x2);
  if (y < 0 || y >= height || ix1 >= width || ix2 < 0) return;
  const double X1 = x1, X2 = x2;
  double cs[3] = {0, 0, 0}, zs = 0;
  if (ix1 != ix2) {
    const double dx = X1 - X2;
    for (int k = 0; k < 3; ++k) cs[k] = (c1[k] - c2[k]) / dx;
    zs = (static_cast<double>(z1) - static_cast<double>(z2)) / dx;
  }
  float* row = depth + static_cast<size_t>(y) * static_cast<size_t>(width);
  const int last = std::min(ix2, width - 1);
  for (int i = std::max(ix1, 0); i <= last; ++i) {
    const double d = i - X1;
    // Pixels that rounding adds beyond the real ends take the end's depth and colour instead of
    // extrapolating, e.g. X1 3.4 rounds to 3, and pixel 3 uses z1 and c1.
    const double z = X1 > i ? static_cast<double>(z1) : i > X2 ? static_cast<double>(z2) : z1 + d * zs;
    // Smaller depth is nearer: a pixel is drawn only when its z is at most the stored value plus
    // 1e-6, and the stored value then becomes z.
    if (z - 1e-6 > row[i]) continue;
    unsigned char rgb[3];
    for (int k = 0; k < 3; ++k) rgb[k] = component(i < X1 ? c1[k] : i > X2 ? c2[k] : c1[k] + d * cs[k]);
    // Reversal only swaps pure white and pure black.
    if (reverse) qqgrev(rgb[0], rgb[1], rgb[2]);
    put(i, y, rgb[0], rgb[1], rgb[2]);
    row[i] = static_cast<float>(z);
  }
}

// The edges of a Gouraud triangle: x and colour of each, advancing by row.
struct Edge {
  double x, c[3];
  double dx, dc[3];
  // rows is the number of row steps, giving per-row increments of x and colour.
  void start(double x0, const double* c0, double x1, const double* c1, double rows) {
    x = x0;
    dx = (x1 - x0) / rows;
    for (int k = 0; k < 3; ++k) {
      c[k] = c0[k];
      dc[k] = (c1[k] - c0[k]) / rows;
    }
  }
  void advance(double n = 1) {
    x += n * dx;
    for (int k = 0; k < 3; ++k) c[k] += n * dc[k];
  }
};

template <class Put>
void gouraudTriangle(const int* xs, const int* ys, const int* colours, const Target& t, const Put& put) {
  if (t.left > t.right || t.top > t.bottom) return;
  int o[3];
  // o lists the corners from the smallest y to the largest: A, B, C.
  qqtri1(ys, o);
  double c[3][3];
  for (int i = 0; i < 3; ++i) triple(colours[o[i]], c[i]);
  const long long xA = xs[o[0]], yA = ys[o[0]], xB = xs[o[1]], yB = ys[o[1]], xC = xs[o[2]], yC = ys[o[2]];

  // All corners share a row, so the triangle is two spans through the corners ordered by x.
  if (yA == yC) {  // one row: two spans through the middle corner
    int p[3];
    qqtri1(xs, p);
    double cx[3][3];
    for (int i = 0; i < 3; ++i) triple(colours[p[i]], cx[i]);
    const int y = ys[0];
    gouraudSpan(xs[p[0]], xs[p[1]], y, cx[0], cx[1], t, put);
    gouraudSpan(xs[p[1]], xs[p[2]], y, cx[1], cx[2], t, put);
    return;
  }
  // Rows first..last with both edges; rows above the target only move the
  // edges on, and the rows below it end the triangle.
  auto rows = [&](long long first, long long last, Edge& e1, Edge& e2) {
    long long y = first;
    // Rows above the target are skipped in a single advance, limited to the rows this part
    // actually has.
    if (y < t.top) {
      const double skip = static_cast<double>(std::min(t.top - y, last - y + 1));
      e1.advance(skip);
      e2.advance(skip);
      y += static_cast<long long>(skip);
    }
    last = std::min<long long>(last, t.bottom);
    for (; y <= last; ++y) {
      const int x1 = roundHalfUp(e1.x), x2 = roundHalfUp(e2.x);
      // The edges may lie in either order; swapping keeps x1 <= x2 with each end's colour.
      if (x1 <= x2)
        gouraudSpan(x1, x2, static_cast<int>(y), e1.c, e2.c, t, put);
      else
        gouraudSpan(x2, x1, static_cast<int>(y), e2.c, e1.c, t, put);
      e1.advance();
      e2.advance();
    }
  };
  Edge e1, e2;
  const double dAC = static_cast<double>(yC - yA);
  // With A and B on the top row, both edges run to C over the same number of rows.
  if (yA == yB) {  // flat top
    e1.start(static_cast<double>(xB), c[1], static_cast<double>(xC), c[2], dAC);
    e2.start(static_cast<double>(xA), c[0], static_cast<double>(xC), c[2], dAC);
    rows(yA, yC, e1, e2);
    return;
  }
  // The upper part draws rows yA..yB inclusive, with e1 from A to B and e2 from A to C.
  e1.start(static_cast<double>(xA), c[0], static_cast<double>(xB), c[1], static_cast<double>(yB - yA));
  e2.start(static_cast<double>(xA), c[0], static_cast<double>(xC), c[2], dAC);
  rows(yA, yB, e1, e2);
  // Nothing remains when B is the bottom corner or lies at or below the target's last row.
  if (yC == yB || yB >= t.bottom) return;
  // The edge from B to C starts one row below B; the edge from A to C runs on.
  e1.start(static_cast<double>(xB), c[1], static_cast<double>(xC), c[2], static_cast<double>(yC - yB));
  // Row yB was drawn already, so the new B-to-C edge starts one step down, level with e2, which
  // rows left at yB + 1.
  e1.advance();
  rows(yB + 1, yC, e1, e2);
}

}  // namespace

void qqgrev(unsigned char& r, unsigned char& g, unsigned char& b) {
  if (r == 255 && g == 255 && b == 255) {
    r = g = b = 0;
  } else if (r == 0 && g == 0 && b == 0) {
    r = g = b = 255;
  }
}

void qqwhln2(int x1, int x2, int y, const double* c1, const double* c2) {
  XImage* im = windowImage.image;
  if (!im) return;
  gouraudSpan(x1, x2, y, c1, c2, clippedTo(im->width, im->height), WindowPut{im});
}

void qqvhln2(int x1, int x2, int y, const double* c1, const double* c2) {
  const RasterView v = rasterView();
  if (!v.pixels) return;
  gouraudSpan(x1, x2, y, c1, c2, clippedTo(v.width, v.height), RasterPut{v});
}

// Codes up to 100 draw into the window image, others into the raster; nothing happens when the
// target does not exist.
void QQDTRI(const int* x, const int* y, const int* colour, int deviceCode) {
  if (deviceCode <= 100) {
    XImage* im = windowImage.image;
    if (im) gouraudTriangle(x, y, colour, clippedTo(im->width, im->height), WindowPut{im});
    return;
  }
  const RasterView v = rasterView();
  if (v.pixels) gouraudTriangle(x, y, colour, clippedTo(v.width, v.height), RasterPut{v});
}

// Writes one pixel without clipping to pixelClipRect; negative or too large coordinates are
// ignored.
void qqzpix(int x, int y, const unsigned char* rgb, int deviceCode) {
  if (x < 0 || y < 0) return;
  if (deviceCode <= 100) {
    XImage* im = windowImage.image;
    if (im && x < im->width && y < im->height) WindowPut{im}(x, y, rgb[0], rgb[1], rgb[2]);
    return;
  }
  const RasterView v = rasterView();
  if (v.pixels && x < v.width && y < v.height) RasterPut{v}(x, y, rgb[0], rgb[1], rgb[2]);
}

// Gives 0 x 0 when no raster exists, so depth buffers of the raster are sized empty.
void depthTargetSize(int deviceCode, int& width, int& height) {
  if (deviceCode <= 100) {
    width = windowDriver.width;
    height = windowDriver.height;
    return;
  }
  const RasterView v = rasterView();
  width = v.pixels ? v.width : 0;
  height = v.pixels ? v.height : 0;
}

void qqwhln(real x1, real x2, int y, const double* c1, const double* c2, real z1, real z2, float* depth) {
  XImage* im = windowImage.image;
  if (!im) return;
  const WindowDriverState& d = windowDriver;
  // The depth buffer has the window's size; the image never holds more.
  const int width = std::min(d.width, im->width), height = std::min(d.height, im->height);
  // Black and white are swapped only when reverseFlag is 2 and lightingFlag is 1.
  depthSpan(x1, x2, y, c1, c2, z1, z2, depth, width, height, d.reverseFlag == 2 && d.lightingFlag == 1,
            WindowPut{im});
}

void qqvhln(real x1, real x2, int y, const double* c1, const double* c2, real z1, real z2, float* depth) {
  const RasterView v = rasterView();
  if (!v.pixels) return;
  // For the raster the swap depends on screenMode 2 with the window driver's lightingFlag 1.
  depthSpan(x1, x2, y, c1, c2, z1, z2, depth, v.width, v.height,
            v.screenMode == 2 && windowDriver.lightingFlag == 1, RasterPut{v});
}

}  // namespace vel
