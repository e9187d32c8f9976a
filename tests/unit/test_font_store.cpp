// The font store and its glyph tables: every alphabet against the sizes the
// store is built for, the fill levels after each font routine, and a sheet of
// every character drawn into PostScript and rendered by Ghostscript.
#include "text/font_store.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "control/device.h"
#include "control/level.h"
#include "control/new_page.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/utilities.h"
#include "control/velglb.h"
#include "draw/line_routines.h"
#include "pdf_support.h"
#include "support.h"

using vel::real;
using vel::VELGLB;
namespace fonts = vel::fonts;

namespace {

// ---------------------------------------------------------------------------
// Reading tables and the store

struct Entry {
  // Both fields hold the absolute count, so an entry read from a negative word still has a
  // positive n here.
  int n, p;    // points, first point (1-based, of the alphabet)
  int dx, dy;  // packed shift, in shift units
};
using Record = std::vector<Entry>;

// The records of `words`, or an empty list with a message when they do not
// parse into exactly `words.size()` words.
std::vector<Record> parseRecords(const int16_t* words, int count, std::string& error) {
  // Layout of one record: its first word is the record's own length in words, then entries of two
  // words (n > 0: count, first point) or three (n < 0: count -n, first point, packed shift).
  // Trace: {7, -5, 1, 5, -2, 6, 1542} has length 7; the entry at word 1 takes words 1 to 3 and the
  // one at word 4 takes 4 to 6, so k ends at 7.
  std::vector<Record> out;
  int i = 0;
  while (i < count) {
    const int len = words[i];
    // A length below 1 would never advance i and would loop for ever; a length past `count` would
    // read beyond the table.
    if (len < 1 || i + len > count) {
      error = "record at word " + std::to_string(i + 1) + " has length " + std::to_string(len);
      // On failure the list is empty and `error` is set; a count of 0 also gives an empty list but
      // leaves `error` untouched, so callers test `error`, not the size.
      return {};
    }
    Record r;
    int k = 1;
    while (k < len) {
      const int n = words[i + k];
      // A zero count would be an entry with no points, and the size check keeps a shifted entry's
      // third word inside this record.
      if (n == 0 || k + (n > 0 ? 2 : 3) > len) {
        error = "entry at word " + std::to_string(i + k + 1) + " does not fit its record";
        return {};
      }
      // The sign of n only says whether a shift word follows; the entry keeps its magnitude, and
      // the shift stays 0 unless read below.
      Entry e{n > 0 ? n : -n, words[i + k + 1], 0, 0};
      if (n < 0) {
        int16_t lo, hi;
        // The packed shift word is split by GBYT01 into the two values stored as dx and dy.
        vel::GBYT01(words[i + k + 2], lo, hi);
        e.dx = lo;
        e.dy = hi;
      }
      r.push_back(e);
      k += n > 0 ? 2 : 3;
    }
    out.push_back(r);
    i += len;
  }
  return out;
}

// Parallel coordinate lists, indexed by point number minus one.
struct Points {
  std::vector<int> x, y;
};

// A stroke table packs each point into one word, split by GBYT01 into x and y; a table with
// pointCount 0, as the Greek ones have, yields empty lists.
Points unpack(const fonts::StrokeTable& t) {
  Points p;
  for (int i = 0; i < t.pointCount; ++i) {
    int16_t x, y;
    vel::GBYT01(t.points[i], x, y);
    p.x.push_back(x);
    p.y.push_back(y);
  }
  return p;
}

// Outline tables keep x and y in separate arrays, so they are copied as they are.
Points copy(const fonts::OutlineTable& t) { return {{t.x, t.x + t.pointCount}, {t.y, t.y + t.pointCount}}; }

// ---------------------------------------------------------------------------
// Every alphabet against its sizes

struct AlphabetCase {
  const char* name;
  const fonts::StrokeTable* stroke;
  const fonts::OutlineTable* outline;
  // Null unless the alphabet has no points of its own and indexes the roman's.
  const fonts::StrokeTable* pointsOf;  // the roman whose points a Greek alphabet uses
  // Expected record count, own point count and total record words.
  int records, points, words;
  int xmin, xmax, ymin, ymax;  // of the points; a Greek alphabet on a roman's points has none
  int capital, lowerA;         // record index of "A" and "a" when the alphabet has letters, else -1
  int capitalHeight;           // in grid units
};

// Fields in declaration order, e.g. the default roman: 101 records, 458 points, 665 words, x from
// 0 to 5, y from -3 to 7, "A" at record 32, "a" at 64, capitals 7 high. A -1 turns off the letter
// checks, as for "mathematical".
const AlphabetCase kAlphabets[] = {
    {"default roman", &fonts::kDefaultRoman, nullptr, nullptr, 101, 458, 665, 0, 5, -3, 7, 32, 64, 7},
    {"default Greek", &fonts::kDefaultGreek, nullptr, &fonts::kDefaultRoman, 52, 0, 390, 0, 0, 0, 0, 0, 26, 7},
    {"simplex roman", &fonts::kSimplexRoman, nullptr, nullptr, 101, 1113, 493, 0, 21, -7, 25, 32, 64, 21},
    {"simplex Greek", &fonts::kSimplexGreek, nullptr, &fonts::kSimplexRoman, 52, 0, 243, 0, 0, 0, 0, 0, 26, 21},
    {"duplex roman", &fonts::kDuplexRoman, nullptr, nullptr, 101, 1369, 696, 0, 22, -7, 25, 32, 64, 21},
    {"triplex roman", &fonts::kTriplexRoman, nullptr, nullptr, 101, 1778, 1114, 0, 21, -7, 25, 32, 64, 21},
    {"complex roman", &fonts::kComplexRoman, nullptr, nullptr, 208, 1510, 2155, 0, 21, -7, 25, 32, 64, 21},
    {"complex Greek", &fonts::kComplexGreek, nullptr, nullptr, 52, 877, 457, 0, 20, -7, 22, 0, 26, 21},
    {"mathematical", &fonts::kMathematical, nullptr, nullptr, 52, 380, 341, 0, 22, -5, 25, -1, -1, 21},
    {"complex italic", &fonts::kComplexItalic, nullptr, nullptr, 29, 411, 277, -1, 25, -7, 21, -1, 0, 21},
    {"script", &fonts::kScript, nullptr, nullptr, 59, 1119, 510, -7, 28, -12, 21, 0, 26, 21},
    {"Cyrillic", &fonts::kCyrillic, nullptr, nullptr, 66, 784, 786, -7, 29, -7, 28, 6, 36, 21},
    {"gothic roman", &fonts::kGothicRoman, nullptr, nullptr, 94, 2355, 1251, -1, 22, -7, 25, 32, 64, 21},
    {"gothic italic", &fonts::kGothicItalic, nullptr, nullptr, 52, 1365, 756, -3, 20, -7, 21, 0, 26, 21},
    {"gothic script", &fonts::kGothicScript, nullptr, nullptr, 59, 1922, 960, -2, 26, -5, 21, 0, 26, 21},
    {"small complex roman", &fonts::kSmallComplexRoman, nullptr, nullptr, 101, 1499, 1038, 0, 16, -4, 15, 32, 64, 13},
    {"small complex Greek", &fonts::kSmallComplexGreek, nullptr, &fonts::kSmallComplexRoman, 52, 0, 537, 0, 0, 0,
     0, 0, 26, 13},
    {"HELVE outline", nullptr, &fonts::kHelveOutline, nullptr, 101, 3112, 498, -2, 252, -58, 262, 32, 64, 200},
    {"HELVES outline", nullptr, &fonts::kHelvesOutline, nullptr, 101, 3324, 496, -2, 274, -58, 246, 32, 64, 200},
    {"HELVET outline", nullptr, &fonts::kHelvetOutline, nullptr, 101, 3361, 472, -2, 280, -62, 264, 32, 64, 200},
    {"SERIF outline", nullptr, &fonts::kSerifOutline, nullptr, 101, 4748, 455, -2, 317, -51, 287, 32, 64, 200},
};

// Highest and lowest y that a record draws, in grid units.
std::pair<double, double> heightOf(const Record& r, const Points& pts, double shiftScale) {
  // Sentinels, so an empty record would come back as (1e9, -1e9).
  double lo = 1e9, hi = -1e9;
  for (const Entry& e : r)
    for (int i = e.p - 1; i < e.p - 1 + e.n; ++i) {
      // Entries give 1-based points, and a shift counts shiftScale grid units per shift unit.
      const double y = pts.y[static_cast<size_t>(i)] + shiftScale * e.dy;
      lo = std::min(lo, y);
      hi = std::max(hi, y);
    }
  return {lo, hi};
}

TEST(FontTables, EveryAlphabetHasItsSizesAndParses) {
  for (const AlphabetCase& c : kAlphabets) {
    SCOPED_TRACE(c.name);
    // An alphabet is an outline one exactly when its case names an outline table; stroke cases
    // leave it null.
    const bool outline = c.outline != nullptr;
    const int16_t* words = outline ? c.outline->records : c.stroke->records;
    const int count = outline ? c.outline->recordWords : c.stroke->recordWords;
    EXPECT_EQ(count, c.words);
    std::string error;
    const std::vector<Record> recs = parseRecords(words, count, error);
    ASSERT_TRUE(error.empty()) << error;
    EXPECT_EQ(static_cast<int>(recs.size()), c.records);

    // Point source: the outline's own arrays, else the roman's points for a Greek alphabet that
    // borrows them, else the stroke table's own.
    const Points pts = outline ? copy(*c.outline) : c.pointsOf ? unpack(*c.pointsOf) : unpack(*c.stroke);
    // A borrowing Greek alphabet owns 0 points, which skips the range checks on its empty list.
    const int own = outline ? c.outline->pointCount : c.stroke->pointCount;
    EXPECT_EQ(own, c.points);
    if (own > 0) {
      EXPECT_EQ(*std::min_element(pts.x.begin(), pts.x.end()), c.xmin);
      EXPECT_EQ(*std::max_element(pts.x.begin(), pts.x.end()), c.xmax);
      EXPECT_EQ(*std::min_element(pts.y.begin(), pts.y.end()), c.ymin);
      EXPECT_EQ(*std::max_element(pts.y.begin(), pts.y.end()), c.ymax);
    }

    // References are checked against the points actually indexed, the roman's for a borrowing
    // Greek alphabet.
    const int available = static_cast<int>(pts.x.size());  // a Greek alphabet: the roman's points only
    for (size_t k = 0; k < recs.size(); ++k) {
      SCOPED_TRACE("record " + std::to_string(k + 1));
      const Record& r = recs[k];
      EXPECT_FALSE(r.empty()) << "every character draws something";
      int contourPoints = 0;
      for (const Entry& e : r) {
        EXPECT_GE(e.p, 1);
        EXPECT_LE(e.p + e.n - 1, available);
        // A closed outline contour needs at least 4 points, its last repeating its first; a stroke
        // needs 2.
        EXPECT_GE(e.n, outline ? 4 : 2);
        // EXPECT does not stop the test, so the indexing below repeats the range checks to stay
        // inside `pts`.
        if (outline && e.p >= 1 && e.p + e.n - 1 <= available) {
          const size_t a = static_cast<size_t>(e.p - 1), b = static_cast<size_t>(e.p + e.n - 2);
          EXPECT_TRUE(pts.x[a] == pts.x[b] && pts.y[a] == pts.y[b]) << "contour from point " << e.p << " is closed";
        }
        contourPoints += e.n;
      }
      if (outline) {
        // Every contour's points plus one more for each contour after the first must stay within
        // 157.
        EXPECT_LE(contourPoints + static_cast<int>(r.size()) - 1, 157);
      }
    }

    // The reduced orders: capitals first, then the lower case.
    const double shiftScale = outline ? 2.0 : 0.5;
    const double cap = c.capitalHeight;
    // Letters follow their alphabet in order, so "D" in the default roman is record 32 + 3 = 35.
    if (c.capital >= 0) {
      for (char ch : std::string("ABDEHKMNOPTXZ")) {
        auto [lo, hi] = heightOf(recs[static_cast<size_t>(c.capital + ch - 'A')], pts, shiftScale);
        // With capitals 7 high, each listed capital must reach at least 5.6.
        EXPECT_GE(hi, 0.8 * cap) << "capital " << ch;
      }
    }
    if (c.lowerA >= 0) {
      for (char ch : std::string("amnorw")) {
        auto [lo, hi] = heightOf(recs[static_cast<size_t>(c.lowerA + ch - 'a')], pts, shiftScale);
        // Letters without ascenders must stay at or below 0.85 of the capital height, 5.95 for a
        // height of 7.
        EXPECT_LE(hi, 0.85 * cap) << "lower case " << ch;
      }
    }
  }
}

TEST(FontTables, TellingEntries) {
  std::string error;
  auto roman = parseRecords(fonts::kDefaultRoman.records, fonts::kDefaultRoman.recordWords, error);
  // Guards the raw slices below, which read the first two records directly.
  ASSERT_GE(roman.size(), 2u);
  // "!": the unit square moved by (5, 0) half units, the stem (0,0)-(0,4) by (6, 6).
  EXPECT_EQ(std::vector<int16_t>(fonts::kDefaultRoman.records, fonts::kDefaultRoman.records + 7),
            (std::vector<int16_t>{7, -5, 1, 5, -2, 6, 1542}));
  // '"': one two-point stroke placed twice.
  EXPECT_EQ(std::vector<int16_t>(fonts::kDefaultRoman.records + 7, fonts::kDefaultRoman.records + 14),
            (std::vector<int16_t>{7, -2, 8, 2565, -2, 8, 2567}));
  // The first nine points: the unit square closed back at (0,0), then the points the stem and the
  // quote mark start from.
  const Points p = unpack(fonts::kDefaultRoman);
  EXPECT_EQ(std::vector<int>(p.x.begin(), p.x.begin() + 9), (std::vector<int>{0, 1, 1, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::vector<int>(p.y.begin(), p.y.begin() + 9), (std::vector<int>{0, 0, 1, 1, 0, 0, 4, 0, 2}));
  // The A of HELVE: a contour of 9 points from point 1314 and one of 4 from 1323.
  auto helve = parseRecords(fonts::kHelveOutline.records, fonts::kHelveOutline.recordWords, error);
  ASSERT_GE(helve.size(), 33u);
  // Walks 32 records by their length words to the word where record 33, index 32, begins.
  int word = 0;
  for (int k = 0; k < 32; ++k) word += fonts::kHelveOutline.records[word];
  // Length 5 holding two unshifted entries, each two words.
  EXPECT_EQ(std::vector<int16_t>(fonts::kHelveOutline.records + word, fonts::kHelveOutline.records + word + 5),
            (std::vector<int16_t>{5, 9, 1314, 4, 1323}));
}

// ---------------------------------------------------------------------------
// The store after each font routine

struct FontCase {
  const char* name;
  std::function<void()> load;
  // Expected strokeFontKind and the counters at indices 0 and 2; COMGOT reports the same kind as
  // GOTHIC.
  int kind, points, words;
};

const FontCase kFonts[] = {
    {"VELALF", vel::VELALF, 1, 2741, 2692},
    {"COMPLX", vel::COMPLX, 3, 5081, 4526},
    {"SIMPLX", vel::SIMPLX, 4, 3396, 2373},
    {"DUPLX", vel::DUPLX, 5, 4529, 2790},
    {"TRIPLX", vel::TRIPLX, 6, 4938, 3208},
    {"GOTHIC", vel::GOTHIC, 7, 7683, 4551},
    {"COMGOT", vel::COMGOT, 7, 8409, 5920},
    {"HELVE", vel::HELVE, 11, 6272, 2592},
    {"HELVES", vel::HELVES, 12, 6484, 2590},
    {"HELVET", vel::HELVET, 13, 6521, 2566},
    {"SERIF", vel::SERIF, 14, 7908, 2549},
    {"small complex", vel::loadSmallComplexFont, 2, 3782, 3212},
};

// Output goes to the "CONS" metafile; takeLines drops the lines VELINI wrote, so a test's later
// checks on output start from nothing.
void atLevel1() {
  vel::METAFL("CONS");
  vel::VELINI();
  vt::takeLines();
}

TEST(FontStore, FillLevelsAfterEveryFontRoutine) {
  atLevel1();
  for (const FontCase& f : kFonts) {
    SCOPED_TRACE(f.name);
    // Raised before each load so the check below shows that every routine sets it back to 0.
    VELGLB.fontMode = 1;
    f.load();
    EXPECT_EQ(VELGLB.strokeFontKind, f.kind);
    EXPECT_EQ(VELGLB.fontStoreCounters[0], f.points);
    // Every routine fills 6 alphabet slots.
    EXPECT_EQ(VELGLB.fontStoreCounters[1], 6);
    EXPECT_EQ(VELGLB.fontStoreCounters[2], f.words);
    EXPECT_EQ(VELGLB.fontMode, 0);
    // The slots follow each other: each alphabet starts where the one before ended.
    const vel::AlphabetSlot* s = VELGLB.alphabetSlots;
    for (int k = 1; k < 6; ++k) {
      // A slot starting at record 1 shares the first alphabet's records, so it breaks the rising
      // order.
      if (s[k].firstRecord == 1) continue;  // the sheared italic
      EXPECT_GT(s[k].firstRecord, s[k - 1].firstRecord);
      EXPECT_LE(s[k].firstRecord, f.words);
    }
  }
  // None of the routines writes a message.
  EXPECT_TRUE(vt::takeLines().empty());
}

TEST(FontStore, SlotsOfTheFonts) {
  atLevel1();
  // A reference, so each check below sees the store as the last routine left it.
  const vel::VelGlobal& g = VELGLB;
  const vel::AlphabetSlot* s = g.alphabetSlots;
  // After VELINI: the default font, its italic the roman drawn sheared.
  EXPECT_EQ(g.strokeFontKind, 1);
  EXPECT_EQ(g.fontStoreCounters[0], 2741);
  EXPECT_EQ(g.fontStoreCounters[1], 6);
  EXPECT_EQ(g.fontStoreCounters[2], 2692);
  EXPECT_EQ(s[0].characterCount, 102);
  // One past the default roman's 665 record words.
  EXPECT_EQ(s[1].firstRecord, 666);
  EXPECT_EQ(s[1].firstPoint, 1);
  EXPECT_EQ(s[1].characterCount, 95);
  // Starting at record 1 and point 1 again, slot 4 reuses the roman's records and points.
  EXPECT_EQ(s[3].firstRecord, 1);
  EXPECT_EQ(s[3].firstPoint, 1);
  EXPECT_EQ(s[3].characterCount, 102);
  EXPECT_EQ(s[0].gridWidth, 6);
  EXPECT_EQ(s[0].gridHeight, 7);
  EXPECT_EQ(s[2].gridWidth, 20);
  EXPECT_EQ(s[2].gridHeight, 21);
  EXPECT_EQ(g.blankWidth, 6);
  EXPECT_FLOAT_EQ(g.fixedCellFactor, 1.4f);

  vel::SIMPLX();
  // SIMPLX's roman has 493 words, so its second alphabet starts at 494.
  EXPECT_EQ(s[1].firstRecord, 494);
  EXPECT_EQ(g.blankWidth, 9);

  vel::COMPLX();
  EXPECT_EQ(s[0].characterCount, 209);
  EXPECT_EQ(s[3].characterCount, 102);  // the complex italic
  EXPECT_EQ(s[3].fullCharacterSet, 0);
  EXPECT_EQ(s[5].characterCount, 95);

  vel::GOTHIC();
  EXPECT_EQ(s[0].characterCount, 95);
  EXPECT_FLOAT_EQ(s[4].defaultSpacing, 0.25f);

  vel::COMGOT();
  EXPECT_EQ(s[5].characterCount, 95);
  EXPECT_EQ(s[5].fullCharacterSet, 1);
  EXPECT_EQ(s[0].characterCount, 209);

  vel::HELVE();
  // Only slots 1 and 4 take the outline grid of 200; the others keep the 20 by 21 stroke grid.
  for (int k : {0, 3}) {
    EXPECT_EQ(s[k].gridWidth, 200);
    EXPECT_EQ(s[k].gridHeight, 200);
    EXPECT_FLOAT_EQ(s[k].defaultSpacing, 0.2f);
  }
  for (int k : {1, 2, 4, 5}) {
    EXPECT_EQ(s[k].gridWidth, 20);
    EXPECT_EQ(s[k].gridHeight, 21);
  }
  EXPECT_FLOAT_EQ(s[4].defaultSpacing, 0);
  EXPECT_FLOAT_EQ(s[1].defaultSpacing, 0.25f);
  EXPECT_EQ(g.blankWidth, 60);

  vel::loadSmallComplexFont();
  // After the small complex roman's 1038 words.
  EXPECT_EQ(s[1].firstRecord, 1039);
  EXPECT_EQ(s[1].firstPoint, 1);
  EXPECT_EQ(s[0].gridWidth, 12);
  EXPECT_EQ(s[0].gridHeight, 13);
  EXPECT_FLOAT_EQ(s[0].defaultSpacing, 1.0f / 6);
  EXPECT_EQ(s[2].gridWidth, 20);
  EXPECT_EQ(g.blankWidth, 5);

  // RESET of everything returns to the default font.
  vel::RESALL();
  // RESALL reloads the font that VELINI loads.
  EXPECT_EQ(g.strokeFontKind, 1);
  EXPECT_EQ(g.fontStoreCounters[0], 2741);
}

TEST(FontStore, TheStoreHoldsTheTablesUnpacked) {
  atLevel1();
  vel::COMGOT();
  const vel::FontStore& st = vel::fontStore();
  const Points roman = unpack(fonts::kComplexRoman);
  // COMGOT puts the complex roman at the head of the store.
  for (size_t i = 0; i < roman.x.size(); ++i) {
    ASSERT_EQ(st.x[i], roman.x[i]);
    ASSERT_EQ(st.y[i], roman.y[i]);
  }
  // Slot 6 holds the gothic roman behind all other alphabets.
  const vel::AlphabetSlot& s6 = VELGLB.alphabetSlots[5];
  const Points gothic = unpack(fonts::kGothicRoman);
  // 8409 - 2355 + 1 = 6055, so gothic's 2355 points end exactly at COMGOT's total of 8409.
  EXPECT_EQ(s6.firstPoint, 8409 - 2355 + 1);
  EXPECT_EQ(st.x[s6.firstPoint - 1], gothic.x[0]);
  // Index 8408 is the store's last point, gothic's last.
  EXPECT_EQ(st.y[8408], gothic.y.back());
  EXPECT_EQ(st.records[s6.firstRecord - 1], fonts::kGothicRoman.records[0]);
  // Word 5919 is the last of COMGOT's 5920, matching gothic's last of 1251 words.
  EXPECT_EQ(st.records[5919], fonts::kGothicRoman.records[1250]);

  vel::HELVE();
  for (int i = 0; i < fonts::kHelveOutline.pointCount; ++i) {
    ASSERT_EQ(st.x[i], fonts::kHelveOutline.x[i]);
    ASSERT_EQ(st.y[i], fonts::kHelveOutline.y[i]);
  }
}

TEST(FontStore, LoadsAtLevelZeroAfterItsWarning) {
  // The very first call of the library, before any VELINI.
  vel::COMPLX();
  // The level warning is written word for word, but the font still loads, as the counters below
  // show.
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in COMPLX!   (   0)"});
  EXPECT_EQ(VELGLB.fontStoreCounters[0], 5081);
  EXPECT_EQ(VELGLB.fontStoreCounters[2], 4526);
  EXPECT_EQ(VELGLB.strokeFontKind, 3);
  // The next VELINI brings back the default font.
  atLevel1();
  EXPECT_EQ(VELGLB.strokeFontKind, 1);
  EXPECT_EQ(VELGLB.fontStoreCounters[0], 2741);
}

// ---------------------------------------------------------------------------
// A sheet of every character of every alphabet, drawn by a small drawer over
// the store through the line routines into PostScript

struct Box {
  real x0, y0, x1, y1;  // plot coordinates, y downwards
};

// Draws record `k` (0-based) of slot `slot` (0-based) with its pen position
// at plot (x, y) on the baseline, the capital height `h` plot units; returns
// the box of what it drew.
Box drawRecord(int slot, int k, real x, real y, real h) {
  // Records are walked by their length words from the slot's first record, 0-based in `rec`.
  const vel::VelGlobal& g = VELGLB;
  const vel::AlphabetSlot& s = g.alphabetSlots[slot];
  const vel::FontStore& st = vel::fontStore();
  int rec = s.firstRecord - 1;
  for (int i = 0; i < k; ++i) rec += st.records[rec];
  const int len = st.records[rec];
  // Outline units apply only to an outline font's slots that start at record 1; the other slots
  // hold stroke alphabets.
  const bool outline = g.strokeFontKind > 10 && s.firstRecord == 1;
  const real unit = outline ? 2 : static_cast<real>(0.5);
  // With h 36 on a grid 21 high, one grid unit is about 1.71 plot units.
  const real scale = h / static_cast<real>(s.gridHeight);
  Box b{1e9, 1e9, -1e9, -1e9};
  for (int w = 1; w < len;) {
    const int n = st.records[rec + w];
    const int p = st.records[rec + w + 1];
    int16_t dx = 0, dy = 0;
    if (n < 0) vel::GBYT01(st.records[rec + w + 2], dx, dy);
    w += n < 0 ? 3 : 2;
    for (int i = 0; i < (n < 0 ? -n : n); ++i) {
      // Entry points count from the slot's own first point, so both 1-based offsets are shifted
      // down.
      const int at = s.firstPoint - 1 + p - 1 + i;
      const real px = x + scale * (st.x[at] + unit * dx);
      // Plot y grows downwards, so glyph heights are subtracted from the baseline.
      const real py = y - scale * (st.y[at] + unit * dy);
      // Each entry is its own polyline: a move to its first point, then draws to the rest.
      if (i == 0) {
        vel::XMOVE(px, py);
      } else {
        vel::XDRAW(px, py);
      }
      // The box covers every point of every entry.
      b = {std::min(b.x0, px), std::min(b.y0, py), std::max(b.x1, px), std::max(b.y1, py)};
    }
  }
  return b;
}

// The number of records of a slot: up to the next alphabet's records.
int recordCount(int slot) {
  const vel::AlphabetSlot& s = VELGLB.alphabetSlots[slot];
  // Starts one past the last record word and is lowered to the nearest slot that begins after this
  // one.
  int end = VELGLB.fontStoreCounters[2] + 1;
  for (int k = 0; k < VELGLB.fontStoreCounters[1]; ++k) {
    const int first = VELGLB.alphabetSlots[k].firstRecord;
    if (first > s.firstRecord) end = std::min(end, first);
  }
  int n = 0;
  // After VELINI slot 1 spans the default roman's 665 words, which this walk counts as 101
  // records.
  for (int rec = s.firstRecord - 1; rec < end - 1; rec += vel::fontStore().records[rec]) ++n;
  return n;
}

// The pixel of a plot point of the default (turned) page in Ghostscript's
// rendering of the PostScript file at `dpi`.
std::pair<int, int> pixelOf(real x, real y, int dpi) {
  // The turned page swaps the axes: plot y gives the pixel column and plot x the row, counted down
  // from the top of the 842-point A4 page.
  const double c = 0.1417322835 * 3900.0 / 2100.0 * 1.000476;
  // Points to pixels at 72 points per inch.
  const double s = dpi / 72.0;
  return {static_cast<int>((21.2598 + c * y) * s), static_cast<int>((842 - (28.3465 + c * x)) * s)};
}

bool inkIn(const vt::Image& img, const Box& b, int dpi) {
  // Swapping the axes can reverse corner order, hence the min and max below.
  auto [xa, ya] = pixelOf(b.x0, b.y0, dpi);
  auto [xb, yb] = pixelOf(b.x1, b.y1, dpi);
  // The box is widened by one pixel on each side and clipped to the image; any pixel darker than
  // 128 counts as ink.
  for (int py = std::min(ya, yb) - 1; py <= std::max(ya, yb) + 1; ++py)
    for (int px = std::min(xa, xb) - 1; px <= std::max(xa, xb) + 1; ++px)
      if (px >= 0 && py >= 0 && px < img.width && py < img.height && img.grey(px, py) < 128) return true;
  return false;
}

TEST(FontSheet, EveryCharacterOfEveryAlphabetRendersInItsCell) {
  vt::ScratchDir dir;
  vel::METAFL("PS");
  vel::VELINI();
  std::vector<std::vector<Box>> pages;
  for (const FontCase& f : kFonts) {
    // One page per font, so page k of the rendering belongs to kFonts[k].
    if (!pages.empty()) vel::NEWPAG();
    f.load();
    std::vector<Box> boxes;
    // Cells are 74 wide and rows 80 high; a row wraps once x passes 2900.
    real x = 40, y = 70;
    for (int slot = 0; slot < 6; ++slot) {
      if (slot > 0 && VELGLB.alphabetSlots[slot].firstRecord == 1) continue;  // the roman again, sheared
      const int n = recordCount(slot);
      for (int k = 0; k < n; ++k) {
        if (x > 2900) {
          x = 40;
          y += 80;
        }
        // The pen sits 14 into the cell, capitals 36 plot units high.
        const Box b = drawRecord(slot, k, x + 14, y, 36);
        // Each glyph keeps to its cell.
        EXPECT_GE(b.x0, x - 10) << f.name << " slot " << slot + 1 << " record " << k + 1;
        EXPECT_LE(b.x1, x + 72) << f.name << " slot " << slot + 1 << " record " << k + 1;
        EXPECT_GE(b.y0, y - 70) << f.name << " slot " << slot + 1 << " record " << k + 1;
        EXPECT_LE(b.y1, y + 26) << f.name << " slot " << slot + 1 << " record " << k + 1;
        boxes.push_back(b);
        x += 74;
      }
      // Each slot begins a new row.
      x = 40;
      y += 80;
    }
    // The last row must still fit within the page.
    EXPECT_LE(y, 2100) << f.name;
    pages.push_back(boxes);
  }
  vel::VELFIN();
  vt::takeLines();
  // When the variable is set, the PostScript file is kept under that name.
  if (const char* keep = std::getenv("VELUMO_FONT_SHEET")) {
    std::filesystem::copy_file("velumo.ps", keep, std::filesystem::copy_options::overwrite_existing);
  }

  // Must match the -r100 handed to Ghostscript.
  const int dpi = 100;
  vt::ToolResult r = vt::runTool({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r100",
                                  "-sPAPERSIZE=a4", "-sOutputFile=sheet-%d.ppm", "velumo.ps"});
  ASSERT_EQ(r.status, 0) << r.output;
  // Ghostscript runs quietly, so any output means it reported a problem.
  EXPECT_TRUE(r.output.empty()) << r.output;
  for (size_t page = 0; page < pages.size(); ++page) {
    SCOPED_TRACE(kFonts[page].name);
    const vt::Image img = vt::readPpm("sheet-" + std::to_string(page + 1) + ".ppm");
    ASSERT_GT(img.width, 0);
    int missing = 0;
    for (const Box& b : pages[page]) missing += inkIn(img, b, dpi) ? 0 : 1;
    EXPECT_EQ(missing, 0);
  }
  // One page more than the fonts would mean something spilled onto an extra page.
  EXPECT_FALSE(std::filesystem::exists("sheet-" + std::to_string(pages.size() + 1) + ".ppm"));
}

}  // namespace
