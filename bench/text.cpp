// Draws strings of the default font with MESSAG into a PostScript file and
// prints the characters per second, with the string lengths measured by
// NLMESS, strings with instruction codes, and a complex-font line for
// comparison.
#include <cstdio>
#include <cstring>

#include "bench/common.h"
#include "control/device.h"
#include "control/plot.h"
#include "control/reset.h"
#include "control/velglb.h"
#include "text/alphabets.h"
#include "text/font_store.h"
#include "text/messages.h"
#include "text/text_settings.h"

namespace {

constexpr const char* kLine = "Temperature 23.5 K, pressure 1013 hPa (run 42/7)";
// The same kind of line with instruction codes between < and >: a tab, an
// exponent and its reset, a colour, a plot symbol and an underline. Counted
// are the characters drawn, not the codes.
constexpr const char* kCodedLine = "<P1>Temperature 23.5 K<E>2<R>, <N3>pressure<NX> 1013 hPa <S3><L1> (run 42/7)";
constexpr int kCodedCharacters = 50;

// Strings in rows down the page; a turned string starts lower, so that it
// stays on the page.
double drawRate(int strings) {
  const int n = static_cast<int>(std::strlen(kLine));
  const int top = vel::VELGLB.textAngle == 0 ? 100 : 1000;
  const double t0 = bench::seconds();
  for (int i = 0; i < strings; ++i) vel::MESSAG(kLine, 100 + (i % 7) * 10, top + (i % 25) * 38);
  return static_cast<double>(strings) * n / (bench::seconds() - t0);
}

double codedRate(int strings) {
  const double t0 = bench::seconds();
  for (int i = 0; i < strings; ++i) vel::MESSAG(kCodedLine, 100 + (i % 7) * 10, 100 + (i % 25) * 38);
  return static_cast<double>(strings) * kCodedCharacters / (bench::seconds() - t0);
}

double measureRate(int strings) {
  const int n = static_cast<int>(std::strlen(kLine));
  long long sum = 0;
  const double t0 = bench::seconds();
  for (int i = 0; i < strings; ++i) sum += vel::NLMESS(kLine);
  const double rate = static_cast<double>(strings) * n / (bench::seconds() - t0);
  if (sum == 0) std::printf("(no length)\n");
  return rate;
}

}  // namespace

int main() {
  bench::Scratch scratch;
  vel::METAFL("PS");
  vel::VELINI();
  constexpr int kStrings = 8000;
  std::printf("text: default font, MESSAG to PostScript: %10.0f characters per second\n", drawRate(kStrings));
  std::printf("text: default font, NLMESS:               %10.0f characters per second\n", measureRate(kStrings));
  vel::SMXALF("INST", "<", ">", 2);
  std::printf("text: instruction codes, MESSAG to PS:   %10.0f characters per second\n", codedRate(kStrings));
  vel::RESET("SMXALF");
  vel::ANGLE(30);
  std::printf("text: default font at 30 degrees:         %10.0f characters per second\n", drawRate(kStrings));
  vel::ANGLE(0);
  vel::COMPLX();
  std::printf("text: complex font, MESSAG to PostScript: %10.0f characters per second\n", drawRate(kStrings / 4));
  vel::HELVE();
  vel::SHDCHA();
  std::printf("text: filled outline font (HELVE):        %10.0f characters per second\n", drawRate(kStrings / 20));
  const auto bytes = scratch.size("velumo.ps");
  vel::VELGLB.protocolOn = 0;
  vel::VELFIN();
  std::printf("text: %llu bytes of PostScript before the trailer\n", static_cast<unsigned long long>(bytes));
  return 0;
}
