// The Delaunay triangulation of scattered points, and TRIANG, its public
// routine.
#pragma once

#include "control/types.h"

namespace vel {

enum class DelaunayStatus {
  ok,           // triangles stored (possibly none: fewer than three points off one line)
  tooFewPoints, // fewer than two distinct points with finite coordinates
  noMemory,     // work storage could not be obtained
};

// Triangulates the points (x[k], y[k]), k = 0..n-1, and stores the triangles
// as point numbers 1..n in i1, i2, i3 (room for 2n - 5 triangles is enough),
// their number in ntri. Every triangle runs counter-clockwise and starts at
// its lowest point number; the list is sorted by (i1, i2, i3), so equal input
// gives equal output. Points with a non-finite coordinate are left out, and
// of points that agree in x and y within 1e-35 only the lowest-numbered one
// is used. The triangles cover the convex hull of the points used.
DelaunayStatus delaunayTriangulation(const real* x, const real* y, int n, int* i1, int* i2, int* i3, int& ntri);

// X, Y(N+3) in: points 1..N; out: N+1..N+3 the triangle that encloses them.
// I1, I2, I3(NMAX) out: the triangles; NMAX >= 2N + 1. NTRI out.
void TRIANG(real* x, real* y, int n, int* i1, int* i2, int* i3, int nmax, int& ntri);

}  // namespace vel
