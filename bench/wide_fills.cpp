// Solid areas drawn with a wide pen against the same areas with the thin
// pen: the bytes of the file and the processor time, in every format that
// writes a file. A wide pen's area is filled as with the thin pen and
// stroked round with the pen, so the file and the time should stay of the
// order of the thin pen's. The figures:
//   bars60     60 bars standing on an axis from 0 to 10, LINWID(8)
//   bars2000   2000 bars, LINWID(20)
//   conshd400  CONSHD of 20 bands over a grid of 400 x 400 nodes, LINWID(20)
//   pies12     12 pies of 12 sectors each with white edges (PIEBOR), LINWID(20)
// each with the areas' outlines (the default) and without them (NOARLN), and
//   rings400   400 whole rings (SECTOR) of radii 10 and 24 plot units, LINWID(20)
//   rings2000  2000 of them
// which have no outlines of their own. The formats are those that stroke a
// wide line themselves (PDF, PostScript, EPS, SVG), those that draw it in
// passes (CGM, WMF, HP-GL, the own metafile) and the raster (PNG).
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "axes/axis_labels.h"
#include "axes/axis_system_settings.h"
#include "axes/graf.h"
#include "bench/common.h"
#include "contour/filled_grid.h"
#include "control/colour.h"
#include "control/page.h"
#include "draw/area.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/sector.h"
#include "plots/bars.h"
#include "plots/pie.h"

namespace {

struct Run {
  double cpu;
  std::uintmax_t bytes;
};

void bars(int n, int pen) {
  std::vector<vel::real> x(static_cast<size_t>(n)), low(static_cast<size_t>(n), 0), high(static_cast<size_t>(n));
  for (int i = 0; i < n; ++i) {
    x[static_cast<size_t>(i)] = static_cast<vel::real>(i + 1);
    high[static_cast<size_t>(i)] = static_cast<vel::real>(2 + 6 * (0.5 + 0.5 * std::sin(i * 0.37)));
  }
  vel::grafOfValues(0, static_cast<vel::real>(n + 1), 0, static_cast<vel::real>((n + 1) / 10.0), 0, 10, 0, 2);
  vel::SHDPAT(16);
  vel::SETRGB(0.1f, 0.3f, 0.8f);
  vel::LINWID(pen);
  vel::BARS(x.data(), low.data(), high.data(), n);
  vel::LINWID(1);
  vel::ENDGRF();
}

void bands(int pen) {
  constexpr int kNodes = 400, kLevels = 21;
  std::vector<vel::real> x(kNodes), y(kNodes), z(static_cast<size_t>(kNodes) * kNodes), lev(kLevels);
  for (int i = 0; i < kNodes; ++i) x[static_cast<size_t>(i)] = y[static_cast<size_t>(i)] = static_cast<vel::real>(i);
  for (int i = 0; i < kNodes; ++i)
    for (int j = 0; j < kNodes; ++j)
      z[static_cast<size_t>(i) * kNodes + static_cast<size_t>(j)] =
          static_cast<vel::real>(std::sin(i * 0.03) * std::cos(j * 0.02));
  for (int k = 0; k < kLevels; ++k) lev[static_cast<size_t>(k)] = static_cast<vel::real>(-1 + 0.1 * k);
  vel::grafOfValues(0, kNodes - 1, 0, 100, 0, kNodes - 1, 0, 100);
  vel::LINWID(pen);
  vel::CONSHD(x.data(), kNodes, y.data(), kNodes, z.data(), lev.data(), kLevels);
  vel::LINWID(1);
  vel::ENDGRF();
}

void pies(int pen) {
  std::vector<vel::real> v(12);
  for (size_t i = 0; i < v.size(); ++i) v[i] = static_cast<vel::real>(1 + i % 5);
  vel::LINWID(pen);
  vel::PIEBOR(vel::INTRGB(1, 1, 1));
  vel::LABELS("NONE", "PIE");
  for (int k = 0; k < 12; ++k) {
    vel::AXSPOS(250 + (k % 4) * 650, 650 + (k / 4) * 650);
    vel::AXSLEN(550, 550);
    vel::PIEGRF(" ", 0, v.data(), static_cast<int>(v.size()));
    vel::ENDGRF();
  }
  vel::LINWID(1);
}

void rings(int n, int pen) {
  vel::SHDPAT(16);
  vel::SETRGB(0.8f, 0.1f, 0.1f);
  int colour = 0;
  vel::GETCLR(colour);
  vel::LINWID(pen);
  const int rows = (n + 49) / 50;
  for (int i = 0; i < n; ++i)
    vel::SECTOR(60 + (i % 50) * 57, 60 + (i / 50) * (1980 / rows), 10, 24, 0, 360, colour);
  vel::LINWID(1);
}

Run picture(const std::string& figure, const char* format, const char* file, bool wide, bool outlines) {
  bench::Scratch scratch;
  vel::METAFL(format);
  vel::SETFIL(file);
  const bench::Timer t;
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  if (!outlines) vel::NOARLN();
  if (figure == "bars60")
    bars(60, wide ? 8 : 1);
  else if (figure == "bars2000")
    bars(2000, wide ? 20 : 1);
  else if (figure == "pies12")
    pies(wide ? 20 : 1);
  else if (figure == "rings400")
    rings(400, wide ? 20 : 1);
  else if (figure == "rings2000")
    rings(2000, wide ? 20 : 1);
  else
    bands(wide ? 20 : 1);
  vel::VELFIN();
  return {t.cpu(), scratch.size(file)};
}

}  // namespace

extern "C" void velbench_run(int fortran) {
  struct Format {
    const char* name;
    const char* file;
  };
  const Format formats[] = {{"PDF", "fill.pdf"},   {"PS", "fill.ps"},     {"EPS", "fill.eps"},
                            {"SVG", "fill.svg"},   {"CGM", "fill.cgm"},   {"WMF", "fill.wmf"},
                            {"HPGL", "fill.hpgl"}, {"GKSM", "fill.met"}, {"PNG", "fill.png"}};
  for (const std::string figure : {"bars60", "bars2000", "pies12", "conshd400", "rings400", "rings2000"}) {
    const bool hasOutlines = figure.rfind("rings", 0) != 0;
    for (const bool outlines : {true, false}) {
      if (!outlines && !hasOutlines) continue;
      for (const Format& f : formats) {
        const Run thin = picture(figure, f.name, f.file, false, outlines);
        const Run wide = picture(figure, f.name, f.file, true, outlines);
        const char* kind = !hasOutlines ? "" : outlines ? "outlines" : "NOARLN";
        std::printf("%-9s %-8s %-4s (%s): thin %10ju bytes %7.3f s, wide %10ju bytes %7.3f s, %5.2f times the bytes\n",
                    figure.c_str(), kind, f.name, bench::processName(fortran), thin.bytes, thin.cpu, wide.bytes,
                    wide.cpu, static_cast<double>(wide.bytes) / static_cast<double>(thin.bytes));
      }
    }
  }
}
