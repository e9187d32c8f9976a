// Draws formulas with a fraction, a root, a sum with limits and scripts into a
// PostScript file in formula mode and prints the formula characters per
// second, both passes (measuring and drawing) included.
#include <cstdio>
#include <cstring>

#include "bench/common.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "text/formula.h"
#include "text/messages.h"

namespace {

constexpr const char* kFormula = "$\\sum_{i=1}^n x_i^2 = \\frac{a+b}{\\sqrt{c}} + \\alpha$";

double drawRate(int formulas) {
  const int n = static_cast<int>(std::strlen(kFormula));
  const double t0 = bench::seconds();
  for (int i = 0; i < formulas; ++i) vel::MESSAG(kFormula, 100 + (i % 7) * 10, 200 + (i % 25) * 70);
  return static_cast<double>(formulas) * n / (bench::seconds() - t0);
}

double measureRate(int formulas) {
  const int n = static_cast<int>(std::strlen(kFormula));
  long long sum = 0;
  const double t0 = bench::seconds();
  for (int i = 0; i < formulas; ++i) sum += vel::NLMESS(kFormula);
  const double rate = static_cast<double>(formulas) * n / (bench::seconds() - t0);
  if (sum == 0) std::printf("(no length)\n");
  return rate;
}

}  // namespace

int main() {
  bench::Scratch scratch;
  vel::METAFL("PS");
  vel::VELINI();
  vel::TEXMOD("ON");
  constexpr int kFormulas = 100000;
  std::printf("formulas: MESSAG to PostScript: %10.0f characters per second\n", drawRate(kFormulas));
  std::printf("formulas: NLMESS:               %10.0f characters per second\n", measureRate(kFormulas));
  const auto bytes = scratch.size("velumo.ps");
  vel::VELGLB.protocolOn = 0;
  vel::VELFIN();
  std::printf("formulas: %llu bytes of PostScript before the trailer\n", static_cast<unsigned long long>(bytes));
  return 0;
}
