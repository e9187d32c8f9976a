// Throughput of the chart routines: spline points computed by SPLINE (142
// data points, the most a cubic takes, 10^6 intervals) and drawn by CURVE in
// SPLINE mode, and the points of SHDCRV (two curves of 10^6 points, shaded
// solid) into PostScript.
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "axes/axis_services.h"
#include "axes/axis_system.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/pattern.h"
#include "plots/attributes.h"
#include "plots/curve.h"
#include "plots/curve_extras.h"
#include "plots/spline.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// An axis system as GRAF sets it up: 2000 x 1400 plot units at (500, 1800).
void axes(double xe, double ya, double ye) {
  using vel::VELGLB;
  VELGLB.axisLengthX = 2000;
  VELGLB.axisLengthY = 1400;
  VELGLB.axisPositionX = 500;
  VELGLB.axisPositionY = 1800;
  vel::SXYSCL(0, xe, 0, xe / 4, ya, ye, ya, (ye - ya) / 4);
  vel::SETCLP();
  VELGLB.level = 2;
}

void endAxes() {
  vel::VELGLB.level = 1;
  vel::RESATT();
}

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;

  // Splines: 142 points of a sine, 10^6 intervals, into arrays.
  const int n = 142, steps = 1000000;
  std::vector<double> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    x[i] = i;
    y[i] = std::sin(i * 0.1);
  }
  std::vector<double> xs(steps + 1), ys(steps + 1);
  vel::METAFL("PS");
  vel::VELINI();
  vel::SPLMOD(3, steps);
  int nspl = 0;
  const int rounds = 5;
  auto start = Clock::now();
  for (int r = 0; r < rounds; ++r) vel::SPLINE(x.data(), y.data(), n, xs.data(), ys.data(), nspl);
  const double splineSeconds = since(start);
  std::printf("SPLINE  %7d points, %d intervals   %10.0f points/s\n", n, steps,
              rounds * static_cast<double>(nspl) / splineSeconds);

  // The same spline drawn by CURVE into PostScript.
  axes(n - 1, -1.2, 1.2);
  vel::POLCRV("SPLINE");
  start = Clock::now();
  vel::CURVE(x.data(), y.data(), n);
  endAxes();
  vel::VELFIN();
  const double curveSeconds = since(start);
  std::printf("CURVE   SPLINE mode into PS          %10.0f points/s  %8.1f MB\n", (steps + 1) / curveSeconds,
              static_cast<double>(std::filesystem::file_size("velumo.ps")) / 1e6);
  std::filesystem::remove("velumo.ps");

  // Shaded area between two curves of 10^6 points each, filled solid.
  const int m = 1000000;
  std::vector<double> x1(m), y1(m), y2(m);
  for (int i = 0; i < m; ++i) {
    x1[i] = i;
    y1[i] = 1 + std::sin(i * 40.0 / m * 3.14159265358979);
    y2[i] = -1 + 0.5 * std::sin(i * 30.0 / m * 3.14159265358979);
  }
  vel::METAFL("PS");
  start = Clock::now();
  vel::VELINI();
  axes(m - 1, -2.5, 2.5);
  vel::SHDPAT(16);
  vel::SHDCRV(x1.data(), y1.data(), m, x1.data(), y2.data(), m);
  endAxes();
  vel::VELFIN();
  const double shadeSeconds = since(start);
  std::printf("SHDCRV  2 x %d points into PS    %10.0f points/s  %8.1f MB\n", m, 2.0 * m / shadeSeconds,
              static_cast<double>(std::filesystem::file_size("velumo.ps")) / 1e6);
  std::filesystem::remove_all(dir);
  return 0;
}
