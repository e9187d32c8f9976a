// Numbers and strings at their limits under AddressSanitizer: the text
// sources are compiled here with the sanitizer, the rest of the library comes
// from the core. Numbers of 1e120 with 100 decimals are drawn and measured in
// every number format with at most 40 characters; strings longer than the
// string buffer are cut; language shifts and mixed alphabets at the ends of
// strings stay inside their buffers.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "text/alphabets.h"
#include "text/messages.h"
#include "text/number_output.h"
#include "text/numbers.h"
#include "text/text_settings.h"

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

}  // namespace

int main() {
  char dir[] = "/tmp/velumo-asan-text-XXXXXX";
  if (!mkdtemp(dir) || chdir(dir) != 0) return 2;
  vel::METAFL("PS");
  vel::VELINI();
  const int width = vel::NLMESS("0");  // every digit of the default font is as wide
  for (const char* format : {"FLOA", "EXP", "FEXP", "LOG"}) {
    vel::NUMFMT(format);
    for (const char* group : {"NONE", "SPAC"}) {
      vel::NUMODE("COMM", group, "PLUS", "EQUA");
      for (double x : {1e120, -1e120, 1e300, -123456.5, 0.0}) {
        vel::NUMBER(static_cast<vel::real>(x), 100, 100, 100);
        vel::NUMBER(static_cast<vel::real>(x), 100, 999, 999);
        const int n = vel::NLNUMB(static_cast<vel::real>(x), 100);
        check(n > 0 && n <= 44 * width, "a number is measured with at most 40 characters and its exponent");
      }
    }
  }
  vel::NUMFMT("FLOA");
  vel::NUMODE("POIN", "NONE", "NONE", "NOEQ");
  check(vel::NLNUMB(static_cast<vel::real>(1e120), 100) == 40 * width, "1e120 measures as 40 characters");
  vel::DNUMQQ(static_cast<vel::real>(1e120), 100, 100, 300);

  const std::string longest(1000, 'W');
  check(vel::NLMESS(text(longest)) == 256 * width, "a long string is cut to 256 characters");
  vel::MESSAG(text(longest), 100, 500);
  vel::EUSHFT("GERM", "!");
  vel::MIXALF();
  vel::SMXALF("GREE", "{", "}", 1);
  vel::SMXALF("INST", "<", ">", 2);
  const std::string shifts = std::string(255, 'a') + "!";
  vel::MESSAG(text(shifts), 100, 600);
  vel::MESSAG(text(std::string(300, '!')), 100, 700);
  vel::MESSAG(text(std::string(300, '[')), 100, 800);
  vel::MESSAG(text(std::string(300, '{')), 100, 900);
  vel::MESSAG(text(std::string(1, '<').append(300, '9')), 100, 1000);
  vel::VELGLB.protocolOn = 0;
  vel::VELFIN();
  std::remove("velumo.ps");
  rmdir(dir);
  std::printf("%s\n", failures == 0 ? "number and string limits: ok" : "number and string limits: FAILED");
  return failures == 0 ? 0 : 1;
}
