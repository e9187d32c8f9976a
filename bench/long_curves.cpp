// A long curve plotted as an application plots it (GRAF, CURVE), at 10^6 and
// 10^7 points, in PostScript and in PDF without compression, compressed on
// one thread and compressed on worker threads: the time of each phase, the
// speed of the content writers (the bytes of path operators they format per
// second of CURVE and VELFIN, the uncompressed size for PDF), and PDF against
// PostScript. The files are checked against the bytes the library has always
// written for this curve (but the date), and the compressed files of one and
// of several threads against each other.
#include <zlib.h>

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
  double writing() const { return curve + finish; }
};

std::string fileBytes(const char* name) {
  std::ifstream in(name, std::ios::binary);
  std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The creation dates differ from run to run.
  size_t at = s.find("/CreationDate (D:");
  if (at != std::string::npos) s.replace(at, 31, 31, '-');
  at = s.find("%%CreationDate: ");
  if (at != std::string::npos) {
    const size_t end = s.find('\n', at);
    s.replace(at, end - at, end - at, '-');
  }
  return s;
}

unsigned long crcOf(const std::string& s) {
  return crc32(0L, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()));
}

Phases plot(const char* device, bool compress, const std::vector<vel::real>& xs, const std::vector<vel::real>& ys) {
  bench::Scratch scratch;
  Phases p;
  vel::METAFL(device);
  vel::PDFMOD(compress ? "ON" : "OFF", "COMP");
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

// The content writer's speed: the bytes it formats per second of writing.
double rate(double contentBytes, const Phases& p) { return contentBytes / 1e6 / p.writing(); }

void print(const char* what, long n, const Phases& p, double contentBytes) {
  std::printf("  %-22s %9ld points: start %.3f s, curve %.3f s, finish %.3f s, whole %.3f s (%.3f s of CPU), "
              "file %.1f MB, writer %.0f MB/s\n",
              what, n, p.start, p.curve, p.finish, p.whole, p.cpu, static_cast<double>(p.bytes.size()) / 1e6,
              rate(contentBytes, p));
}

// The sizes and checksums (dates blanked) of the files of this curve, as the
// library has written them since it compresses on worker threads: the double
// precision build; PostScript, PDF not compressed, PDF compressed.
struct Known {
  long n;
  size_t size[3];
  unsigned long crc[3];
};
constexpr Known kKnown[] = {
    {1000000, {12570272, 16191662, 1808566}, {0x519ab193UL, 0x12a1b48aUL, 0xc6068470UL}},
    {10000000, {125610810, 161828044, 4585606}, {0xcb5e0972UL, 0xa634db01UL, 0x54dcfb49UL}},
};

const char* asBefore(long n, int kind, const std::string& bytes) {
  if (sizeof(vel::real) != sizeof(double)) return "not known for this precision";
  for (const Known& k : kKnown)
    if (k.n == n) return k.size[kind] == bytes.size() && k.crc[kind] == crcOf(bytes) ? "as before" : "CHANGED";
  return "not known";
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
    const Phases ps = plot("PS", false, xs, ys);
    const Phases plain = plot("PDF", false, xs, ys);
    vel::deflate::Pool::setWorkers(0);
    const Phases one = plot("PDF", true, xs, ys);
    vel::deflate::Pool::setWorkers(workers);
    const Phases many = plot("PDF", true, xs, ys);
    const double content = static_cast<double>(plain.bytes.size());  // the operators, as good as all of the file
    print("PostScript", n, ps, static_cast<double>(ps.bytes.size()));
    print("PDF, not compressed", n, plain, content);
    print("PDF, one thread", n, one, content);
    print("PDF, worker threads", n, many, content);
    std::printf("  PDF against PostScript, curve and finish: %.2f not compressed, %.2f compressed on worker threads\n",
                plain.writing() / ps.writing(), many.writing() / ps.writing());
    std::printf("  PDF speed-up of the worker threads: whole %.2f, curve and finish %.2f; files %s\n",
                one.whole / many.whole, one.writing() / many.writing(),
                one.bytes == many.bytes ? "identical" : "DIFFER");
    std::printf("  bytes: PostScript %s, PDF not compressed %s, PDF compressed %s\n", asBefore(n, 0, ps.bytes),
                asBefore(n, 1, plain.bytes), asBefore(n, 2, many.bytes));
  }
}
