// Device-font text per second through the text routines: PostScript-font
// characters into a PostScript file (one 26-byte record each) and
// bitmap-font characters into a PNG raster.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "text/device_text.h"
#include "text/messages.h"
#include "text/text_settings.h"

namespace {

constexpr int kStrings = 100000;
constexpr std::string_view kText = "Characters per second 0123456789 abcdefgh";  // 41 characters

void run(const char* format, const char* file, void (*select)()) {
  bench::Scratch scratch;
  vel::METAFL(format);
  vel::VELINI();
  vel::HEIGHT(20);
  select();
  const double t0 = bench::seconds();
  for (int i = 0; i < kStrings; ++i) vel::MESSAG(kText, 100 + (i * 13) % 1500, 100 + (i * 7) % 1800);
  const double t = bench::seconds() - t0;
  vel::VELGLB.protocolOn = 0;
  vel::VELFIN();
  const double n = static_cast<double>(kStrings) * static_cast<double>(kText.size());
  std::printf("%-4s %-10s %.0f characters in %.3f s: %.2f million per second, file %.1f MB\n", format, file, n, t,
              n / t / 1e6, static_cast<double>(scratch.size(file)) / 1e6);
}

}  // namespace

int main() {
  setenv("VELUMO", VELUMO_SOURCE_DIR, 1);
  run("PS", "velumo.ps", [] { vel::PSFONT("Times-Roman"); });
  run("PDF", "velumo.pdf", [] { vel::PSFONT("Times-Roman"); });
  run("PNG", "velumo.png", [] { vel::BMPFNT("HELV"); });
  return 0;
}
