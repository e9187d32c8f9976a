// Contour lines of one level over a triangulation: every triangle is cut on
// its own, and the pieces are chained into polylines where a line has to be
// continuous (labels, thick or dashed lines, point lists). CONTRI draws them,
// TRIPTS returns them, CONCRV draws a line the caller computed.
#pragma once

#include <cstdint>
#include <functional>

#include "contour/work_storage.h"
#include "control/types.h"

namespace vel {

// One piece of a level line inside one triangle. Each end lies on a
// triangle edge, named by the pair of its vertex numbers (a, b), or is a
// vertex v with the key (v, v); the same edge of two neighbouring triangles
// gives the same key.
struct LevelSegment {
  real x[2], y[2];
  int key[2][2];
  bool bothAtVertices;
};

// The point at level zlev on the edge from (xa, ya) with value za to (xb, yb)
// with value zb, the level lying between the two values: interpolated
// linearly from the lower end, so that it does not depend on the order in
// which the ends are given. The contour lines and the filled bands over a
// triangulation both take their points on edges from here, so that lines
// lie exactly on the borders of the bands.
void levelCrossing(real xa, real ya, real za, real xb, real yb, real zb, real zlev, real& px, real& py);

// The result of cutting the triangles: the segments in triangle order, and
// the first vertex number outside 1..n met.
struct TriangleCut {
  WorkArray<LevelSegment> segments;
  bool badVertex = false;
  int firstBadVertex = 0;
};

// Cuts the triangles (i1[k], i2[k], i3[k]), k < ntri, of the points 1..n at
// level zlev. With `visit` set every segment goes to it at once and nothing
// is stored. Triangles with a vertex number outside 1..n are skipped.
void cutTriangles(const real* x, const real* y, const real* z, int n, const int* i1, const int* i2, const int* i3,
                  int ntri, real zlev, TriangleCut& cut,
                  const std::function<void(const LevelSegment&)>& visit = nullptr);

// Chains the segments into polylines (segments joining the same two vertices
// count once) and hands each, with at least 2 points, to `line`. A polyline
// starts at the first unused segment in store order, grows from its second
// end by always taking the lowest unused segment that continues it, and then
// grows the same way from the first end, the points reversed.
void chainSegments(const WorkArray<LevelSegment>& segments,
                   const std::function<void(const real* x, const real* y, int count)>& line);

// Draws the polyline (user coordinates) as one contour line of level zlev
// through the contour pen, labels and gaps included.
void drawContourPolyline(const real* x, const real* y, int n, real zlev);

// Registers legend entry n for what a contour routine is about to draw.
void registerContourLegendEntry(int n);

void CONCRV(real* x, real* y, int n, real zlev);
void CONTRI(real* x, real* y, real* z, int n, int* i1, int* i2, int* i3, int ntri,
            real zlev);
void TRIPTS(real* x, real* y, real* z, int n, int* i1, int* i2, int* i3, int ntri,
            real zlev, real* xpts, real* ypts, int maxpts, int* iray, int maxray, int& nlines);

}  // namespace vel
