// The boxes of the texts a program draws, as the library itself measures them.
//
// This file is linked into a test build of the lower-case double-precision
// library, whose core is linked with --wrap for RESALL and QQSHLD. When the
// environment names a file in VELUMO_TEXT_BOXES, every plot starts with the
// automatic text shield switched on, so that each string the library draws
// reports its box (height above and depth below the baseline, length, line
// gap, angle) to QQSHLD; the box is appended to the file instead of becoming
// a shield, so that the picture stays what the program draws. Nothing else
// of the library changes. Each plot (and each RESET of all settings) starts
// with the line "plot", then follows one line per string:
//
//   x y width height gap angle plane text
//
// x, y: the upper left corner of the box in plot units (origin included),
// before the box is turned by angle (degrees, counter-clockwise on the page)
// about that corner; the box holds a margin of gap plot units around the
// glyphs on every side; plane 1 means the text lies in a 3-D plane and its
// box is in the plane's own coordinates.
#include <cstdio>
#include <cstdlib>

#include "control/velglb.h"
#include "draw/shield_regions.h"

void realRESALL() __asm__("__real__ZN3vel6RESALLEv");
void wrappedRESALL() __asm__("__wrap__ZN3vel6RESALLEv");
void realQQSHLD(int, const vel::ShieldRegion&) __asm__("__real__ZN3vel6QQSHLDEiRKNS_12ShieldRegionE");
void wrappedQQSHLD(int, const vel::ShieldRegion&) __asm__("__wrap__ZN3vel6QQSHLDEiRKNS_12ShieldRegionE");

namespace {

std::FILE* boxFile() {
  static std::FILE* file = [] {
    const char* name = std::getenv("VELUMO_TEXT_BOXES");
    return name != nullptr && *name != '\0' ? std::fopen(name, "a") : nullptr;
  }();
  return file;
}

}  // namespace

void wrappedRESALL() {
  realRESALL();
  std::FILE* f = boxFile();
  if (f == nullptr) return;
  vel::VELGLB.autoShieldFlags[vel::kShieldByText - 1] = 1;
  std::fputs("plot\n", f);
}

void wrappedQQSHLD(int source, const vel::ShieldRegion& region) {
  std::FILE* f = boxFile();
  if (f == nullptr || source != vel::kShieldByText) {
    realQQSHLD(source, region);
    return;
  }
  const vel::VelGlobal& g = vel::VELGLB;
  const double gap = (static_cast<double>(g.lineSpacingFactor) - 1) * g.characterHeight;
  int n = static_cast<int>(sizeof g.stringBuffer);
  while (n > 0 && (g.stringBuffer[n - 1] == ' ' || g.stringBuffer[n - 1] == '\0')) --n;
  std::fprintf(f, "%d %d %d %d %.3f %.3f %d ", region.nx + g.originX, region.ny + g.originY, region.nw, region.nh,
               gap, static_cast<double>(region.angle), g.planeOn != 0 ? 1 : 0);
  for (int i = 0; i < n; ++i) {
    const unsigned char c = static_cast<unsigned char>(g.stringBuffer[i]);
    std::fputc(c >= 32 && c < 127 ? c : '?', f);
  }
  std::fputc('\n', f);
  std::fflush(f);
}
