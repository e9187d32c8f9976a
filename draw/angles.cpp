#include "draw/angles.h"

#include <cmath>

#include "control/velglb.h"

namespace vel {

void QQANG1(real& a) { a = a * VELGLB.degreesToRadians; }

void QQANG2(real& a) {
  const real turn = static_cast<real>(6.2831854);
  if (!std::isfinite(a)) return;
  // Within a few turns the repeated steps give exactly the classic results;
  // beyond that (in single precision a step may be below one ulp) a remainder
  // brings the angle within one turn first.
  if (std::fabs(a) > 4 * turn) a = std::fmod(a, turn);
  while (a < 0) a += turn;
  while (a > turn) a -= turn;
}

}  // namespace vel
