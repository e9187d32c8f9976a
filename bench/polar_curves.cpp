// Throughput of CURVE on polar axes: a spiral of 10^6 points winding in and
// out of the clip circle, through the polar conversion, the circle's
// clipping and the line pipeline into HP-GL, PostScript and PDF; once with
// the circle on the page and once with its lower half below the page.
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

// One plot with one curve; returns the seconds of VELINI..VELFIN and the
// size of the file. The axis system as POLAR sets it up: a circle of radius
// 10 in a square of 1400 plot units whose lower left corner is at (800, y).
double plot(const char* format, const char* file, int y, const std::vector<double>& r,
            const std::vector<double>& a, double& megabytes) {
  using vel::VELGLB;
  vel::METAFL(format);
  const auto start = std::chrono::steady_clock::now();
  vel::VELINI();
  VELGLB.axisLengthX = 1400;
  VELGLB.axisLengthY = 1400;
  VELGLB.axisPositionX = 800;
  VELGLB.axisPositionY = y;
  vel::SXYSCL(-10, 10, 0, 2, 0, 360, 0, 30);
  VELGLB.axisSystemKind = 1;
  VELGLB.userOriginX = 800 + 700;
  VELGLB.userOriginY = y - 700;
  vel::SETCLP();
  VELGLB.level = 2;
  VELGLB.checkingOn = 0;  // the points beyond the circle are meant
  vel::CURVE(const_cast<double*>(r.data()), const_cast<double*>(a.data()), static_cast<int>(r.size()));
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
  const int n = 1000000;
  std::vector<double> r(static_cast<size_t>(n)), a(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    a[i] = i * 200.0 * 3.14159265358979 / n;
    r[i] = 6 + 5 * std::sin(i * 0.001);
  }
  struct Place {
    const char* name;
    int y;
  };
  for (const Place place : {Place{"on the page", 1800}, Place{"half below", 2800}}) {
    for (const char* format : {"HPGL", "PS", "PDF"}) {
      double mb = 0;
      const char* file = format[0] == 'H' ? "velumo.hpg" : format[1] == 'S' ? "velumo.ps" : "velumo.pdf";
      const double s = plot(format, file, place.y, r, a, mb);
      std::printf("%8d points, circle %-11s into %-4s %10.0f points/s  %8.2f MB\n", n, place.name, format, n / s, mb);
    }
  }
  std::filesystem::remove_all(dir);
  return 0;
}
