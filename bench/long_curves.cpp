// A long curve plotted as an application plots it (GRAF, CURVE), at 10^6 and
// 10^7 points, in PostScript and compressed PDF: the time of each phase, and
// for PDF the speed-up of compressing the content streams on worker threads
// against one thread. The files of the two roads are the same byte for byte
// but the date; the benchmark says so.
#include <fstream>
#include <iterator>

#include "axes/graf.h"
#include "bench/common.h"
#include "output/deflate_pool.h"
#include "plots/curve.h"

namespace {

struct Phases {
  double start = 0;   // VELINI and the axis system
  double curve = 0;   // CURVE: the points to the file's buffers
  double finish = 0;  // VELFIN: the rest of the file written and closed
  double whole = 0, cpu = 0;
  std::string bytes;
};

std::string fileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The creation dates differ from run to run.
  for (const char* key : {"/CreationDate (D:", "%%CreationDate: "}) {
    const size_t at = s.find(key);
    if (at != std::string::npos) s.replace(at, std::string(key).size() + 14, std::string(key).size() + 14, '-');
  }
  return s;
}

Phases plot(const char* device, const std::vector<vel::real>& xs, const std::vector<vel::real>& ys) {
  bench::Scratch scratch;
  Phases p;
  vel::METAFL(device);
  const bench::Timer whole;
  bench::Timer phase;
  vel::VELINI();
  vel::VELGLB.protocolOn = 0;
  vel::real xa = 0, xe = 1, xor_ = 0, xstp = 0.1, ya = -1.5, ye = 1.5, yor = -1.5, ystp = 0.5;
  vel::GRAF(xa, xe, xor_, xstp, ya, ye, yor, ystp);
  p.start = phase.wall();
  phase = bench::Timer();
  vel::CURVE(const_cast<vel::real*>(xs.data()), const_cast<vel::real*>(ys.data()), static_cast<int>(xs.size()));
  p.curve = phase.wall();
  phase = bench::Timer();
  vel::VELFIN();
  p.finish = phase.wall();
  p.whole = whole.wall();
  p.cpu = whole.cpu();
  p.bytes = fileBytes(device[1] == 'D' ? "velumo.pdf" : "velumo.ps");
  return p;
}

void print(const char* what, long n, const Phases& p) {
  std::printf("  %-28s %9ld points: start %.3f s, curve %.3f s, finish %.3f s, whole %.3f s (%.3f s of CPU), "
              "file %.1f MB\n",
              what, n, p.start, p.curve, p.finish, p.whole, p.cpu, static_cast<double>(p.bytes.size()) / 1e6);
}

}  // namespace

extern "C" void velbench_run(int fortran) {
  std::printf("long curves (%s), %d worker threads for PDF streams\n", bench::processName(fortran),
              vel::deflate::Pool::workers());
  const int workers = vel::deflate::Pool::workers();
  for (long n : {1000000L, 10000000L}) {
    // A damped wave: smooth data, as a simulation writes it.
    std::vector<vel::real> xs(static_cast<size_t>(n)), ys(static_cast<size_t>(n));
    for (long i = 0; i < n; ++i) {
      const double t = static_cast<double>(i) / static_cast<double>(n - 1);
      xs[static_cast<size_t>(i)] = static_cast<vel::real>(t);
      ys[static_cast<size_t>(i)] = static_cast<vel::real>(std::exp(-t) * std::sin(400 * t));
    }
    print("PostScript", n, plot("PS", xs, ys));
    vel::deflate::Pool::setWorkers(0);
    const Phases one = plot("PDF", xs, ys);
    vel::deflate::Pool::setWorkers(workers);
    const Phases many = plot("PDF", xs, ys);
    print("PDF, one thread", n, one);
    print("PDF, worker threads", n, many);
    std::printf("  PDF speed-up: whole %.2f, finish and curve %.2f; files %s\n", one.whole / many.whole,
                (one.curve + one.finish) / (many.curve + many.finish),
                one.bytes == many.bytes ? "identical" : "DIFFER");
  }
}
