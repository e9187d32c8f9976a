// The shape of a fill's polygon, as far as it decides what a fill may show.
//
// The scan lines of the raster draw nothing for an outline that encloses no
// area: a polygon of height zero (a bar or a stacked bar of no value, a
// rectangle one row high, the area between two equal curves, collinear
// points) has its crossings cancel on every line. The formats that fill
// polygons themselves paint such a polygon as a line of pixels, and SVG,
// which strokes its polygons with the pen, as a line of the pen's width: it
// is left out there as the raster leaves it.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>

#include "control/types.h"

namespace vel {

// Whether all n corners lie within a strip narrower than `width` along the
// line from the first corner to the corner farthest from it; with `rounding`
// the width is that many times the rounding of the corners' coordinates
// across the line: a coordinate along it rounds by as much as its size, but
// moves the corner across the line only by the line's slant times that.
template <class T>
bool withinStrip(const T* x, const T* y, size_t n, double width, double rounding = 0) {
  if (n < 2) return true;
  const double x0 = static_cast<double>(x[0]), y0 = static_cast<double>(y[0]);
  size_t far = 0;
  double most = 0;
  for (size_t i = 1; i < n; ++i) {
    const double dx = static_cast<double>(x[i]) - x0, dy = static_cast<double>(y[i]) - y0;
    const double d = dx * dx + dy * dy;
    if (d > most) most = d, far = i;
  }
  if (!(most > 0) || !std::isfinite(most)) return most == 0;
  most = std::sqrt(most);
  const double ux = (static_cast<double>(x[far]) - x0) / most, uy = (static_cast<double>(y[far]) - y0) / most;
  if (rounding > 0) {
    double sx = 1, sy = 1;
    for (size_t i = 0; i < n; ++i)
      sx = std::max(sx, std::fabs(static_cast<double>(x[i]))), sy = std::max(sy, std::fabs(static_cast<double>(y[i])));
    width = rounding * (sx * std::fabs(uy) + sy * std::fabs(ux));
  }
  double lo = 0, hi = 0;
  for (size_t i = 0; i < n; ++i) {
    const double d = (static_cast<double>(x[i]) - x0) * uy - (static_cast<double>(y[i]) - y0) * ux;
    lo = std::min(lo, d), hi = std::max(hi, d);
    if (!(hi - lo < width)) return false;
  }
  return true;
}

// Whether the closed polygon is a path out and back along itself (the area
// between two equal curves, an arc and the same arc back): read from a turn
// of the path, its corners are the same forwards and backwards.
template <class T>
bool retracesItself(const T* x, const T* y, size_t n) {
  if (n < 3) return true;
  auto same = [&](size_t i, size_t j) { return x[i % n] == x[j % n] && y[i % n] == y[j % n]; };
  // Such a path turns at a corner whose neighbours are one point, or at an
  // edge of length zero, and is mirrored there. A few turns are tried: a
  // polygon that is no such path fails at its first mismatch.
  int tried = 0;
  for (size_t j = 0; j < n && tried < 4; ++j) {
    if (same(j + n - 1, j + 1)) {  // about corner j
      ++tried;
      size_t k = 1;
      while (k <= n / 2 && same(j + k, j + n - k)) ++k;
      if (k > n / 2) return true;
    }
    if (same(j, j + 1)) {  // about the edge from corner j to j + 1
      ++tried;
      size_t k = 1;
      while (k <= n / 2 && same(j + n - k, j + 1 + k)) ++k;
      if (k > n / 2) return true;
    }
  }
  return false;
}

// Whether a fill of the polygon shows nothing by the even-odd rule: its
// corners lie on one line, up to the rounding of their coordinates, or it
// runs back along itself.
template <class T>
bool enclosesNoArea(const T* x, const T* y, size_t n) {
  if (n < 3) return true;
  const double rounding = 16 * static_cast<double>(std::numeric_limits<real>::epsilon());
  return withinStrip(x, y, n, 0, rounding) || retracesItself(x, y, n);
}

}  // namespace vel
