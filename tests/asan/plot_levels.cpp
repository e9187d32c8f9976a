// Routines called at a level without a plot, and the output record before any
// plot file, under AddressSanitizer and UBSan: the level check, the record
// writer and the routines that change the level or open and finish a plot
// themselves are compiled here with the sanitizers (the global record with
// them, so that a write beside its record buffer is seen), the rest of the
// library comes from the core.
//
// A fresh process has no record: the writers drop what they are given,
// however many points, tokens and pieces. ENDGRF, GRAF and a bar chart of
// 2,000 bars before VELINI warn and change nothing; the quick plot after
// them opens and finishes a plot of its own, on every text writer.
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "axes/graf.h"
#include "control/device.h"
#include "control/level.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "output/record_buffer.h"
#include "plots/bars.h"
#include "plots/quick_plots.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

int failures = 0;

void expect(bool ok, const char* what) {
  if (ok) return;
  std::printf("FAILED: %s\n", what);
  ++failures;
}

// Every writer of the record, many times over.
void writeAll() {
  for (int i = 0; i < 100000; ++i) vel::psPoint(i, -i, "d ");
  for (int i = 0; i < 1000; ++i) vel::psToken("123 ", 4);
  vel::QPSBUF("1 2 3 moveto ");
  vel::QPSBUF("", -1);
  vel::QQSBUF("PU0,0;");
  vel::flushConsoleRecord();
}

// The writers before any plot start, with the record as the process has it,
// and with lengths and capacities that no plot start sets.
void writersWithoutARecord() {
  vel::VelGlobal& g = vel::VELGLB;
  expect(g.recordCapacity == 0, "a fresh process has no record capacity");
  const int cases[][2] = {{0, 0}, {-70, 0}, {-70, 80}, {5000, 80}, {0, 200}};
  for (const auto& c : cases) {
    g.recordLength = c[0];
    g.recordCapacity = c[1];
    writeAll();
    expect(g.recordLength == c[0], "a record that was not set up stays as it is");
  }
  g.recordLength = 0;
  g.recordCapacity = 0;
}

// METAFL, then ENDGRF at level 0, GRAF, 2,000 bars and QPLCLR.
void routinesBeforeAPlot(const char* device) {
  std::vector<vel::real> x(2000), y1(2000), y2(2000);
  for (size_t i = 0; i < x.size(); ++i) {
    x[i] = static_cast<vel::real>(i % 10);
    y2[i] = static_cast<vel::real>(1 + i % 7);
  }
  vel::real zmat[12];
  for (int i = 0; i < 12; ++i) zmat[i] = static_cast<vel::real>((i * 5) % 12);
  vel::METAFL(device);
  vel::ENDGRF();
  int level = -1;
  vel::GETLEV(level);
  expect(level == 0, "ENDGRF without a plot keeps level 0");
  vel::real xa = 0, xe = 10, xo = 0, xs = 2;
  vel::GRAF(xa, xe, xo, xs, xa, xe, xo, xs);
  vel::GETLEV(level);
  expect(level == 0, "GRAF without a plot keeps level 0");
  vel::BARS(x.data(), y1.data(), y2.data(), static_cast<int>(x.size()));
  vel::QPLCLR(zmat, 4, 3);
  vel::GETLEV(level);
  expect(level == 0, "the quick plot finishes its plot");
}

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-levels-XXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) return 1;
  writersWithoutARecord();
  for (const char* device : {"PSCL", "POST", "EPS", "HPGL", "CGM", "GKSM", "TEKT"}) routinesBeforeAPlot(device);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(dir);
  std::printf("%d failures\n", failures);
  return failures == 0 ? 0 : 1;
}
