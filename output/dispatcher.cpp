#include "output/dispatcher.h"

#include "control/velglb.h"

namespace vel {

namespace {
testing::DrawObserver drawObserver = nullptr;
}

void XJDRAW(real x, real y, int pen) {
  ++VELGLB.vectorCount;
  if (drawObserver) drawObserver(x, y, pen);
}

void XJPOLY(const real*, const real*, int) {}

namespace testing {
void observeDraws(DrawObserver observer) { drawObserver = observer; }
}  // namespace testing

}  // namespace vel
