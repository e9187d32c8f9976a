// Sorts 200,000 equal values and 200,000 random ones with SORTR1 and SORTR2
// and prints the times.
#include <vector>

#include "bench/common.h"
#include "control/utilities.h"

namespace {

// Each run sorts two fresh fills of the same kind; filling again before SORTR2 gives it unsorted
// input, and with random values the second fill draws new numbers from the same generator.
void run(const char* what, bool equal) {
  constexpr int n = 200000;
  bench::Random rnd;
  std::vector<vel::real> x(n), y(n);
  auto fill = [&] {
    for (int i = 0; i < n; ++i) {
      x[i] = equal ? vel::real(1) : static_cast<vel::real>(rnd.next());
      // y holds each entry's starting index, the companion array that SORTR2 sorts along with x.
      y[i] = static_cast<vel::real>(i);
    }
  };
  fill();
  double t0 = bench::seconds();
  vel::SORTR1(x.data(), n, "A");
  const double t1 = bench::seconds() - t0;
  fill();
  t0 = bench::seconds();
  vel::SORTR2(x.data(), y.data(), n, "A");
  const double t2 = bench::seconds() - t0;
  std::printf("sort, %d %s values: SORTR1 %.1f ms, SORTR2 %.1f ms\n", n, what, t1 * 1e3, t2 * 1e3);
}

}  // namespace

// The fortran flag only selects the process name printed in the heading.
extern "C" void velbench_run(int fortran) {
  std::printf("sort (%s)\n", bench::processName(fortran));
  run("equal", true);
  run("random", false);
}
