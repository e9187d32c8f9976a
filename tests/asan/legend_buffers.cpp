// Legend buffers under AddressSanitizer and UBSan: the legend routines are
// compiled here with the sanitizers, the rest of the library comes from the
// core. LEGEND, NXLEGN and NYLEGN handed a buffer shorter than the legend
// given to LEGINI read only what the buffer holds and count the missing
// characters as blanks.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <cstring>
#include <memory>

#include "axes/axis_services.h"
#include "axes/axis_system.h"
#include "axes/legend.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {
extern const bool kFortran77 = false;
}

int main() {
  using vel::VELGLB;
  char dir[] = "/tmp/velumo-legend-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
  vel::METAFL("PS");
  vel::VELINI();
  VELGLB.axisLengthX = 2000;
  VELGLB.axisLengthY = 1400;
  VELGLB.axisPositionX = 500;
  VELGLB.axisPositionY = 1800;
  vel::SXYSCL(0, 10, 0, 2, 0, 10, 0, 2);
  vel::SETCLP();
  VELGLB.level = 2;
  char full[90];
  vel::LEGINI(vel::FBuf(full, 90), 3, 30);
  vel::MIXLEG();
  vel::LEGLIN(vel::FBuf(full, 90), "First/line", 1);
  vel::LEGLIN(vel::FBuf(full, 90), "Second", 2);
  vel::LEGLIN(vel::FBuf(full, 90), "Third/part/s", 3);
  const int width = vel::NXLEGN(vel::FStr(full, 90));
  // Heap buffers holding the first line, part of it, and nothing.
  int failures = 0;
  for (int n : {30, 7, 0}) {
    std::unique_ptr<char[]> part(new char[n > 0 ? n : 1]);
    std::memcpy(part.get(), full, static_cast<size_t>(n));
    const vel::FStr buffer(part.get(), n);
    const int w = vel::NXLEGN(buffer);
    const int h = vel::NYLEGN(buffer);
    vel::LEGEND(buffer, 7);
    if (w <= 0 || w > width || h <= 0) {
      std::printf("FAILED: buffer of %d characters: %d x %d\n", n, w, h);
      ++failures;
    }
  }
  VELGLB.level = 1;
  vel::VELFIN();
  std::filesystem::remove_all(dir);
  std::printf("%s\n", failures == 0 ? "legend buffers: ok" : "legend buffers: FAILED");
  return failures == 0 ? 0 : 1;
}
