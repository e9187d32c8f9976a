// The routines of the lower-case libraries: the small complex font loaded
// into the store, and the terminal mode switches.
#include "f77/extras.h"

#include <algorithm>
#include <string>
#include <vector>

#include "control/device.h"
#include "control/plot.h"
#include "control/utilities.h"
#include "control/velglb.h"
#include "text/font_store.h"
#include "support.h"

using vel::VELGLB;
namespace fonts = vel::fonts;

namespace {

// Walks the records of every loaded alphabet: they fill its part of the
// store exactly (up to the next alphabet's first record word), each within
// it, with at most one record per character, and every point run of a record
// lies inside the part of the store that is in use.
void expectRecordsInsideTheStore() {
  const vel::VelGlobal& g = VELGLB;
  const vel::FontStore& st = vel::fontStore();
  const int words = g.fontStoreCounters[2], points = g.fontStoreCounters[0];
  const int loaded = g.fontStoreCounters[1];
  for (int slot = 0; slot < loaded; ++slot) {
    SCOPED_TRACE("slot " + std::to_string(slot + 1));
    const vel::AlphabetSlot& s = g.alphabetSlots[slot];
    if (slot > 0 && s.firstRecord == 1) continue;  // an alphabet drawn from slot 1's records
    int end = words;
    for (int k = 0; k < loaded; ++k)
      if (g.alphabetSlots[k].firstRecord > s.firstRecord) end = std::min(end, g.alphabetSlots[k].firstRecord - 1);
    int rec = s.firstRecord - 1, characters = 0;
    ASSERT_GE(rec, 0);
    while (rec < end) {
      const int len = st.records[rec];
      ASSERT_GE(len, 1);
      ASSERT_LE(rec + len, end) << "character " << characters;
      for (int w = 1; w < len;) {
        const int n = st.records[rec + w];
        ASSERT_NE(n, 0);
        ASSERT_LE(w + (n < 0 ? 3 : 2), len);
        const int first = s.firstPoint - 1 + st.records[rec + w + 1] - 1;
        ASSERT_GE(first, 0);
        ASSERT_LE(first + (n < 0 ? -n : n), points) << "character " << characters;
        w += n < 0 ? 3 : 2;
      }
      rec += len;
      ++characters;
    }
    EXPECT_LE(characters, s.characterCount);
  }
}

TEST(F77Extras, SmallComplexFontBeforeAndAfterVelini) {
  vel::SCMPLX();  // the first call of the process, at level 0
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in SCMPLX!   (   0)"});
  const vel::VelGlobal& g = VELGLB;
  const vel::AlphabetSlot* s = g.alphabetSlots;
  EXPECT_EQ(g.strokeFontKind, 2);
  // The font's own 1499 points and 1038 + 537 record words, then exactly the
  // four shared alphabets (the sheared italic brings no data).
  const fonts::StrokeTable* shared[] = {&fonts::kMathematical, &fonts::kScript, &fonts::kCyrillic};
  int points = 1499, words = 1575;
  for (const fonts::StrokeTable* t : shared) {
    points += t->pointCount;
    words += t->recordWords;
  }
  EXPECT_EQ(g.fontStoreCounters[0], points);
  EXPECT_EQ(g.fontStoreCounters[1], 6);
  EXPECT_EQ(g.fontStoreCounters[2], words);
  EXPECT_EQ(s[0].firstRecord, 1);
  EXPECT_EQ(s[0].firstPoint, 1);
  EXPECT_EQ(s[1].firstRecord, 1039);
  EXPECT_EQ(s[1].firstPoint, 1);
  EXPECT_EQ(s[1].characterCount, 95);
  EXPECT_EQ(s[2].firstRecord, 1576);
  EXPECT_EQ(s[2].firstPoint, 1500);
  EXPECT_EQ(s[3].firstRecord, 1);  // italic: the roman drawn sheared
  for (int k : {0, 1, 3}) {
    EXPECT_EQ(s[k].gridWidth, 12);
    EXPECT_EQ(s[k].gridHeight, 13);
  }
  // The store holds the packed points unpacked and the Greek records behind the roman ones.
  const vel::FontStore& st = vel::fontStore();
  for (int i = 0; i < 1499; ++i) {
    int16_t x, y;
    vel::GBYT01(fonts::kSmallComplexRoman.points[i], x, y);
    ASSERT_EQ(st.x[i], x);
    ASSERT_EQ(st.y[i], y);
  }
  EXPECT_EQ(st.records[0], fonts::kSmallComplexRoman.records[0]);
  EXPECT_EQ(st.records[1037], fonts::kSmallComplexRoman.records[1037]);
  EXPECT_EQ(st.records[1038], fonts::kSmallComplexGreek.records[0]);
  EXPECT_EQ(st.records[1574], fonts::kSmallComplexGreek.records[536]);
  expectRecordsInsideTheStore();

  // The next plot starts with the default font again.
  vel::METAFL("CONS");
  vel::VELINI();
  EXPECT_EQ(g.strokeFontKind, 1);
  expectRecordsInsideTheStore();
  vel::SCMPLX();
  EXPECT_EQ(g.strokeFontKind, 2);
  vel::VELFIN();
  vt::takeLines();
  for (const auto& l : vt::takeWarnings()) ADD_FAILURE() << l;
}

TEST(F77Extras, TerminalModeSwitches) {
  struct Case {
    const char* device;
    std::vector<std::string> lines;  // after SETAMD, SETGMD
  };
  const Case cases[] = {
      {"CONS", {" \x1b" "2", " \x1b" "1"}},
      {"VT34", {" \x1b[?38l", " \x1b[?38h"}},
      {"POST", {}},
      {"TEKT", {}},
      {"XWIN", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.device);
    vel::METAFL(c.device);
    vt::takeLines();
    vel::SETAMD();
    vel::SETGMD();
    EXPECT_EQ(vt::takeLines(), c.lines);
  }
}

}  // namespace
