// The routines that only the lower-case libraries offer: the small complex
// stroke font and the switches between the alphanumeric and the graphics
// mode of a text terminal that shows the plot.
#include "f77/extras.h"

#include <string>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/velglb.h"
#include "draw/stroke.h"
#include "output/record_buffer.h"
#include "text/font_store.h"

namespace vel {

namespace {

constexpr int kConsole = 101;  // CONS
constexpr int kVt34 = 103;     // VT34

// One line on standard output: a blank and the sequence of the terminal
// that shows the plot; nothing on other devices. What the plot has sent so
// far goes out first, so the line lands between its escape sequences.
void switchTerminal(const char* console, const char* vt34) {
  const VelGlobal& g = VELGLB;
  const char* sequence = g.deviceCode == kConsole ? console : g.deviceCode == kVt34 ? vt34 : nullptr;
  if (!sequence) return;
  if (g.level >= 1) {
    QQSTRK();
    flushConsoleRecord();
  }
  std::string line(" \x1b");
  line += sequence;
  fio::writeRecord(6, line);
}

}  // namespace

void SCMPLX() {
  CHKINI("SCMPLX");  // at level 0 a warning, and the font is loaded all the same
  loadSmallComplexFont();
}

void SETAMD() { switchTerminal("2", "[?38l"); }

void SETGMD() { switchTerminal("1", "[?38h"); }

}  // namespace vel
