// The same picture on pages of 1, 4 and 1000 times the plot units of the
// default page, brought to the same paper by PAGE and SCLFAC: a polygon and
// a pie cut by a CLPWIN window, filled solid with a pen of 2 mm, without
// outlines, which leaves their cut areas to scan lines, and with outlines.
// The scan lines lie as far apart on paper on every page, so the file and
// the time should stay about those of the default page in every vector
// format.
#include <cstdio>
#include <string>

#include "bench/common.h"
#include "control/colour.h"
#include "control/page.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "plots/pie.h"
#include "draw/line_routines.h"
#include "draw/line_style.h"
#include "draw/pattern.h"

namespace {

struct Run {
  double wall;
  std::uintmax_t bytes;
};

Run picture(const char* format, const char* file, int k, bool outlines) {
  bench::Scratch scratch;
  vel::METAFL(format);
  vel::SETFIL(file);
  // The page and the scale stay from one plot to the next: set for each.
  vel::PAGE(2970 * k, 2100 * k);
  vel::SCLFAC(static_cast<vel::real>(1.0 / k));
  const bench::Timer t;
  vel::VELINI();
  vel::ERRMOD("PROTOCOL", "OFF");
  if (!outlines) vel::NOARLN();
  vel::CLPWIN(600 * k, 400 * k, 1000 * k, 700 * k);
  vel::SETRGB(0.1f, 0.3f, 0.8f);
  vel::SHDPAT(16);
  // A pen of 2 mm on the paper: LINWID sets it in plot units but in PDF.
  vel::LINWID(20);
  if (k > 1 && std::string(format) != "PDF") vel::PENWID(static_cast<vel::real>(20 * k));
  int x[5] = {500 * k, 1200 * k, 1300 * k, 800 * k, 450 * k}, y[5] = {300 * k, 350 * k, 900 * k, 1000 * k, 700 * k};
  vel::AREAF(x, y, 5);
  vel::PIE(1500 * k, 1050 * k, 250 * k, 20, 160);
  vel::VELFIN();
  return {t.wall(), scratch.size(file)};
}

}  // namespace

extern "C" void velbench_run(int fortran) {
  struct Format {
    const char* name;
    const char* file;
  };
  const Format formats[] = {{"PDF", "page.pdf"}, {"PS", "page.ps"},   {"SVG", "page.svg"},   {"CGM", "page.cgm"},
                            {"WMF", "page.wmf"}, {"HPGL", "page.hpgl"}, {"PNG", "page.png"}};
  for (const bool outlines : {false, true}) {
    for (const Format& f : formats) {
      for (const int k : {1, 4, 1000}) {
        const Run r = picture(f.name, f.file, k, outlines);
        std::printf("%s, %s, page of %4d times the units (%s): %9ju bytes in %.3f s\n", f.name,
                    outlines ? "outlines" : "NOARLN  ", k, bench::processName(fortran), r.bytes, r.wall);
      }
    }
  }
}
