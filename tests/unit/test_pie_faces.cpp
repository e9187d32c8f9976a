// The angles of 3-D pie slices at the left end of the ellipse, where half of
// its area is taken: in single precision they came out as -180 degrees.
#include <vector>

#include "control/velglb.h"
#include "draw_support.h"
#include "plots/pie.h"

using vel::real;
using vel::VELGLB;

namespace {

TEST(PieSlices, HalfOfTheAreaEndsAt180Degrees) {
  dt::atLevel(1);
  VELGLB.axisLengthX = VELGLB.axisLengthY = 1400;
  VELGLB.pieViewAngle = 45;
  // One value, one value beside a zero, five equal values: a boundary falls
  // on half of the area (segment 1 is centred on 0 degrees).
  struct Case {
    std::vector<real> values;
    size_t slice;  // whose end lies there, and the start of the next
  };
  for (const Case& c : {Case{{100}, 0}, Case{{5, 0}, 0}, Case{{20, 20, 20, 20, 20}, 2}}) {
    const int n = static_cast<int>(c.values.size());
    std::vector<real> start(c.values.size()), end(start), key(start), order(start);
    double total = 0;
    for (real v : c.values) total += v;
    vel::QQPIE3(c.values.data(), start.data(), end.data(), key.data(), order.data(), n, total);
    EXPECT_NEAR(end[c.slice], 180, 0.001) << n;
    // Segment 1 starts as far from 360 as it ends from 0, the next segment
    // where the one before ends.
    EXPECT_NEAR(c.slice == 0 ? start[0] : start[c.slice + 1], 180, 0.001) << n;
  }
}

}  // namespace
