// Throughput of CURVE: one curve of 10^6 and one of 10^7 points through the
// axis scaling, clipping and the line pipeline into PostScript and PDF. The
// curve is a sine over the whole axis system, one point per step in X.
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
#include "plots/attributes.h"
#include "plots/curve.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

// One plot with one curve of n points; returns the seconds of VELINI..VELFIN
// and the size of the file.
double plot(const char* format, const char* file, const std::vector<double>& x, const std::vector<double>& y,
            double& megabytes) {
  using vel::VELGLB;
  vel::METAFL(format);
  const auto start = std::chrono::steady_clock::now();
  vel::VELINI();
  // The axis system as GRAF sets it up: 2000 x 1400 plot units at (500, 1800).
  VELGLB.axisLengthX = 2000;
  VELGLB.axisLengthY = 1400;
  VELGLB.axisPositionX = 500;
  VELGLB.axisPositionY = 1800;
  vel::SXYSCL(0, x.back(), 0, x.back() / 4, -1.2, 1.2, -1.2, 0.4);
  vel::SETCLP();
  VELGLB.level = 2;
  vel::CURVE(const_cast<double*>(x.data()), const_cast<double*>(y.data()), static_cast<int>(x.size()));
  VELGLB.level = 1;
  vel::RESATT();
  vel::VELFIN();
  const auto end = std::chrono::steady_clock::now();
  megabytes = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
  std::filesystem::remove(file);
  return std::chrono::duration<double>(end - start).count();
}

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-bench-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
  for (int n : {1000000, 10000000}) {
    std::vector<double> x(static_cast<size_t>(n)), y(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      x[i] = i;
      y[i] = std::sin(i * 40.0 / n * 3.14159265358979);
    }
    for (const char* format : {"PS", "PDF"}) {
      double mb = 0;
      const bool ps = format[1] == 'S';
      const double s = plot(format, ps ? "velumo.ps" : "velumo.pdf", x, y, mb);
      std::printf("%8d points into %-4s %10.0f points/s  %8.1f MB\n", n, ps ? "PS" : "PDF", n / s, mb);
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
