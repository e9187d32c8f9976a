// Device rectangles at saturated coordinates under AddressSanitizer and
// UBSan: the output drivers and the virtual raster are compiled here with
// both sanitizers, the rest of the library comes from the core. On every
// format, at scale factors that put the page far beyond the int range, a
// colour bar past the top and the right of the page, rectangles, points and
// the page fill are clipped to device rectangles with a corner at the int
// limit; on the Java and SVG devices, whose page is the window size, a
// window as large as an int goes does the same.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "control/device.h"
#include "control/level.h"
#include "control/new_page.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/rectangles.h"
#include "graf3d/colour_bar.h"
#include "plots/curve_extras.h"
#include "raster/window_routines.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

int failures = 0;

void check(bool ok, const std::string& what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what.c_str());
    ++failures;
  }
}

using vel::real;

std::string dir;

// Colour bars, rectangles, points and a page fill that reach past the page.
void boxes() {
  vel::ZAXIS(0, 10, 0, 2, 1500, "Z", 0, 0, 100, 1000);
  vel::ZAXIS(0, 10, 0, 2, 1500, "Z", 0, 1, 2000, 1000);
  vel::ZAXIS(0, 10, 0, 2, INT_MAX, "Z", 0, 0, INT_MAX, INT_MAX);
  vel::RECFLL(-100, -100, 500, 500, 50);
  vel::RECFLL(2500, 1800, INT_MAX, INT_MAX, 100);
  vel::RECFLL(INT_MIN, INT_MIN, INT_MAX, INT_MAX, 9);
  vel::POINT(0, 0, 300, 300, 150);
  vel::POINT(INT_MAX, INT_MAX, INT_MAX, INT_MAX, 8);
  vel::PAGFLL(255);
}

// One plot on the device; returns the plot file's contents.
std::string plot(const char* device, real factor, int windowWidth = 0, const char* rotation = nullptr) {
  vel::VELGLB.level = 0;
  vel::SCLFAC(factor);
  if (windowWidth > 0) vel::WINSIZ(windowWidth, windowWidth);
  if (rotation) vel::PAGMOD(rotation);
  const std::string file = dir + "/plot." + device;
  unlink(file.c_str());
  vel::METAFL(device);
  vel::SETFIL(file.c_str());
  vel::VELINI();
  vel::VELGLB.warningUnit = 0;
  boxes();
  vel::VELFIN();
  vel::SCLFAC(1);
  vel::PAGMOD("LAND");
  vel::VELGLB.windowGeometryMode = 0;
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main() {
  char tmp[] = "/tmp/device-boxes-asan-XXXXXX";
  if (mkdtemp(tmp) == nullptr) return 1;
  dir = tmp;

  // Every family of device rectangles, at scale factors from where WMF
  // saturates on.
  const char* devices[] = {"WMF", "JAVA", "SVG", "PS", "PDF", "CGM", "GKSM", "HPGL", "KYOC", "TEKT", "PNG"};
  for (const char* device : devices)
    for (real factor : {real(1), real(1e12), real(1e30)}) {
      const std::string file = plot(device, factor);
      check(!file.empty() || std::string(device) == "TEKT", std::string(device) + " writes its file");
    }
  // A metafile whose header and records still add up.
  const std::string wmf = plot("WMF", real(1e30), 0, "PORT");
  check(wmf.size() > 18 && static_cast<size_t>(static_cast<unsigned char>(wmf[6]) | static_cast<unsigned char>(wmf[7]) << 8 |
                                               static_cast<unsigned char>(wmf[8]) << 16) * 2 == wmf.size(),
        "the WMF size word");

  // A page as large as an int goes on the devices whose page is the window.
  for (const char* device : {"JAVA", "SVG"})
    for (const char* rotation : {"LAND", "PORT"}) {
      const std::string file = plot(device, 1, INT_MAX, rotation);
      check(file.find(std::string(device) == "JAVA" ? "g.fillRect (0,0," : "<rect") != std::string::npos,
            std::string(device) + " fills the page");
    }

  std::filesystem::remove_all(dir);
  std::printf("%s\n", failures ? "failures" : "clean");
  return failures ? 1 : 0;
}
