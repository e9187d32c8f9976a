// Formulas at their limits under AddressSanitizer and UndefinedBehaviorSanitizer:
// the text sources are compiled here with both, the rest of the library comes
// from the core. Many operators with limits, every nesting limit reached and
// passed, long command names, strings ending inside constructs, and a
// formula after a syntax error, which draws as it does alone.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "control/plot.h"
#include "control/velglb.h"
#include "text/formula.h"
#include "text/messages.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace {

int failures = 0;

void check(bool ok, const char* what) {
  if (!ok) {
    std::printf("FAILED: %s\n", what);
    ++failures;
  }
}

vel::FStr text(const std::string& s) { return vel::FStr(std::string_view(s)); }

std::string repeated(const std::string& s, int n) {
  std::string r;
  for (int i = 0; i < n; ++i) r += s;
  return r;
}

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-asan-formula-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 2;
  vel::METAFL("PS");
  vel::VELINI();
  vel::TEXMOD("ON");
  vel::VELGLB.warningsOn = 0;
  const int alone = vel::NLMESS("$x^2$");
  const std::string formulas[] = {
      "$" + repeated("\\sum_{i=1}^n", 25) + "$",
      "$" + repeated("\\int_a^b", 40) + "$",
      "$" + repeated("\\frac{1}{2}", 21) + "$",
      "$" + repeated("\\frac{", 9) + "1" + repeated("}{2}", 9) + "$",
      "$" + repeated("\\sqrt{", 9) + "x" + repeated("}", 9) + "$",
      "$" + repeated("\\sqrt[", 9) + "x" + repeated("]{y}", 9) + "$",
      "$" + repeated("x^{", 8) + "x^y" + repeated("}", 8) + "$",
      "$" + repeated("{", 300) + "$",
      "$" + repeated("\\overline{\\underline{\\vec{", 3) + "x" + repeated("}}}", 3) + "$",
      "\\" + std::string(300, 'a'),
      "$x^{y^{\\frac 12}}$",
      "$\\frac{a^{\\scriptstyle b_c_d}}{e}$",
      "$\\sqrt[{x_{\\tiny y}$",
      "$\\frac{\\sum_a^b}{",
      "$x^",
      "\\",
      "$\\Huge\\Huge{\\Huge x^{\\Huge y}}$",
  };
  for (const std::string& f : formulas) {
    vel::MESSAG(text(f), 100, 1000);
    vel::NLMESS(text(f));
    int nh = 0, nd = 0, nl = 0;
    vel::QQGMSG(text(f), nh, nd, nl);
    check(vel::NLMESS("$x^2$") == alone, f.c_str());
  }
  vel::VELGLB.protocolOn = 0;
  vel::VELFIN();
  std::remove("velumo.ps");
  rmdir(dir);
  std::printf("%s\n", failures == 0 ? "formula limits: ok" : "formula limits: FAILED");
  return failures == 0 ? 0 : 1;
}
