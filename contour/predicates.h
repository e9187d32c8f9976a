// Exact geometric predicates on doubles: the sign of the orientation and of
// the in-circle determinant, computed with floating-point expansions that
// grow only as far as the sign needs (a fast filter first, exact sums of
// products when the filter cannot decide). The result's sign is always
// right, as long as no intermediate value overflows or underflows.
#pragma once

namespace vel::geom {

// Positive when a, b, c run counter-clockwise, negative when clockwise, zero
// when they are collinear. The magnitude approximates twice the area.
double orient2d(const double* a, const double* b, const double* c);

// Positive when d lies strictly inside the circle through a, b, c (given
// counter-clockwise), negative when outside, zero on it.
double incircle(const double* a, const double* b, const double* c, const double* d);

}  // namespace vel::geom
