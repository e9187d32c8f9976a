// Loads every font many times (the store is refilled by each font routine and
// by every VELINI) and prints the loads per second of each.
#include <cstdio>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "text/font_store.h"

int main() {
  bench::Scratch scratch;
  vel::METAFL("PS");
  vel::VELINI();
  struct Font {
    const char* name;
    void (*load)();
  };
  const Font fonts[] = {{"VELALF", vel::VELALF}, {"COMPLX", vel::COMPLX}, {"SIMPLX", vel::SIMPLX},
                        {"DUPLX", vel::DUPLX},   {"TRIPLX", vel::TRIPLX}, {"GOTHIC", vel::GOTHIC},
                        {"COMGOT", vel::COMGOT}, {"HELVE", vel::HELVE},   {"HELVES", vel::HELVES},
                        {"HELVET", vel::HELVET}, {"SERIF", vel::SERIF}};
  constexpr int kLoads = 20000;
  for (const Font& f : fonts) {
    double t0 = bench::seconds();
    for (int i = 0; i < kLoads; ++i) f.load();
    double t = bench::seconds() - t0;
    std::printf("fonts: %-6s %6d points %5d record words: %8.0f loads per second\n", f.name,
                vel::VELGLB.fontStoreCounters[0], vel::VELGLB.fontStoreCounters[2], kLoads / t);
  }
  vel::VELGLB.protocolOn = 0;
  vel::VELFIN();
  return 0;
}
