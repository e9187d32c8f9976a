/*
 * Loads one stroke or outline font into the process's font store as up to six alphabet slots.
 * Every public font routine first empties the store with LCINIT, which sets grid, spacing and
 * blank width by font kind, and then calls the alphabet loaders in a fixed order, so the call
 * order decides the slot numbers: roman, Greek, mathematical, italic, script, Cyrillic.
 * VELGLB.fontStoreCounters holds the points used [0], the slots loaded [1] and the record words
 * used [2]. Each loader takes its first point and record from these counters and then advances
 * them. LCITAL adds a slot that reuses slot 1's data.
 */
#include "text/font_store.h"

#include <algorithm>
#include <cstring>

#include "control/level.h"
#include "control/process_state.h"
#include "control/utilities.h"
#include "control/velglb.h"

namespace vel {

namespace {

FontStore store;
// Zeroes every point and record word whenever the process state is reset.
[[maybe_unused]] const bool storeResets = registerResetHook([] { std::memset(&store, 0, sizeof store); });

// Grid and spacing of a slot (1..6) for a font kind.
void setGrid(AlphabetSlot& s, int kind, int slot) {
  // Slots 1, 2 and 4 are the roman, its Greek and the sheared roman, which share the roman's grid
  // in the default and small complex fonts; in an outline font only slots 1 and 4 hold outline
  // data, so the stroke alphabets there keep the 20 by 21 grid.
  const bool own = slot == 1 || slot == 2 || slot == 4;
  if (kind == kDefaultFontKind && own) {
    s.gridWidth = 6;
    s.gridHeight = 7;
    s.defaultSpacing = 0;
  } else if (kind == kSmallComplexFontKind && own) {
    s.gridWidth = 12;
    s.gridHeight = 13;
    s.defaultSpacing = static_cast<real>(1.0 / 6.0);
  } else if (kind > 10 && (slot == 1 || slot == 4)) {
    s.gridWidth = 200;
    s.gridHeight = 200;
    s.defaultSpacing = static_cast<real>(0.2);
  } else {
    s.gridWidth = 20;
    s.gridHeight = 21;
    s.defaultSpacing = static_cast<real>(0.25);
  }
}

int blankWidthOf(int kind) {
  if (kind == kDefaultFontKind) return 6;
  if (kind == kSmallComplexFontKind) return 5;
  // Outline kinds use 60 units for a blank on their 200-unit grid; every other kind not named
  // above uses 9.
  return kind > 10 ? 60 : 9;
}

// Copies record words behind the used ones. The tables fit the store; the
// bound only keeps a mistaken sequence of loads inside it.
void appendRecords(const int16_t* words, int n) {
  int& used = VELGLB.fontStoreCounters[2];
  // Clamps n to the words left, so used never passes kFontStoreRecordWords; when the store is
  // full, the rest of the table is dropped without a warning.
  n = std::min(n, kFontStoreRecordWords - used);
  if (n <= 0) return;
  std::copy(words, words + n, store.records + used);
  used += n;
}

// Appends a stroke alphabet with its own points in the next free slot.
void appendAlphabet(const fonts::StrokeTable& t, int characterCount) {
  VelGlobal& g = VELGLB;
  int* used = g.fontStoreCounters;
  // With all six slots taken, the alphabet is skipped and no counter moves.
  if (used[1] >= kAlphabetSlots) return;
  AlphabetSlot& s = g.alphabetSlots[used[1]];
  // First record and first point are 1-based and lie just behind the stored data: with 1200 points
  // used, the new alphabet starts at point 1201.
  s.firstRecord = used[2] + 1;
  s.firstPoint = used[0] + 1;
  s.characterCount = characterCount;
  ++used[1];
  LCSETS(t.points, t.pointCount);
  appendRecords(t.records, t.recordWords);
}

// A font whose slot-1 roman is a stroke alphabet of its own, and Greek drawn
// on the roman's points when it brings one.
void loadRoman(int kind, const fonts::StrokeTable& roman, const fonts::StrokeTable* greek) {
  VelGlobal& g = VELGLB;
  LCINIT(kind);
  LCSETS(roman.points, roman.pointCount);
  appendRecords(roman.records, roman.recordWords);
  // LCINIT already set slot 0 to start at record and point 1 with 102 characters, which is where
  // the roman was just copied.
  g.fontStoreCounters[1] = 1;
  if (greek) {
    AlphabetSlot& s = g.alphabetSlots[1];
    s.firstRecord = g.fontStoreCounters[2] + 1;
    // The Greek has no points of its own; its records index the roman's points from point 1.
    s.firstPoint = 1;
    s.characterCount = 95;
    appendRecords(greek->records, greek->recordWords);
    g.fontStoreCounters[1] = 2;
  }
}

// A font whose slot-1 roman is an outline alphabet.
void loadOutline(int kind, const fonts::OutlineTable& t) {
  VelGlobal& g = VELGLB;
  LCINIT(kind);
  // Outline points are plain x and y words, not packed like stroke tables. They fill the store
  // from point 1 because LCINIT zeroed the counter.
  const int n = std::min(t.pointCount, kFontStorePoints);
  std::copy(t.x, t.x + n, store.x);
  std::copy(t.y, t.y + n, store.y);
  g.fontStoreCounters[0] = n;
  appendRecords(t.records, t.recordWords);
  g.fontStoreCounters[1] = 1;
  // Greek, mathematical, sheared roman, script and Cyrillic follow in slots 2 to 6, with their
  // points behind the outline's.
  LCOMGR();
  LCMATH();
  LCITAL();
  LCOMSC();
  LCOMCY();
}

}  // namespace

FontStore& fontStore() { return store; }

void LCINIT(int kind) {
  VelGlobal& g = VELGLB;
  g.fontMode = 0;
  // Clears the cached alphabet number, so no cached alphabet is taken for a slot of the new font.
  g.alphabetCache.alphabet = 0;
  for (int& c : g.fontStoreCounters) c = 0;
  g.alphabetSlots[0].firstRecord = 1;
  g.alphabetSlots[0].firstPoint = 1;
  g.strokeFontKind = kind;
  for (int slot = 1; slot <= kAlphabetSlots; ++slot) {
    AlphabetSlot& s = g.alphabetSlots[slot - 1];
    s.fullCharacterSet = 0;
    setGrid(s, kind, slot);
  }
  // Slot 1 starts out as a complete set of 102 characters at record and point 1; LCOMRO in COMPLX
  // overwrites it with its own 209.
  g.alphabetSlots[0].fullCharacterSet = 1;
  g.alphabetSlots[0].characterCount = 102;
  // Script letters join, except the gothic ones.
  if (kind != kGothicFontKind) g.alphabetSlots[4].defaultSpacing = 0;
  g.fixedCellFactor = static_cast<real>(1.4);
  g.blankWidth = blankWidthOf(kind);
}

void LCSETS(const int16_t* table, int n) {
  int& used = VELGLB.fontStoreCounters[0];
  // Clamped like the records; when n comes out at 0 or below, nothing is unpacked and the counter
  // stays.
  n = std::min(n, kFontStorePoints - used);
  for (int i = 0; i < n; ++i) {
    int16_t x, y;
    GBYT01(table[i], x, y);
    store.x[used + i] = x;
    store.y[used + i] = y;
  }
  if (n > 0) used += n;
}

void LCOMRO() { appendAlphabet(fonts::kComplexRoman, 209); }
void LCOMGR() { appendAlphabet(fonts::kComplexGreek, 95); }
void LCMATH() { appendAlphabet(fonts::kMathematical, 95); }
void LCOMIT() { appendAlphabet(fonts::kComplexItalic, 102); }
void LCOMSC() { appendAlphabet(fonts::kScript, 102); }
void LCOMCY() { appendAlphabet(fonts::kCyrillic, 95); }
void LGROMA() { appendAlphabet(fonts::kGothicRoman, 95); }
void LGITAL() { appendAlphabet(fonts::kGothicItalic, 95); }
void LGSCRI() { appendAlphabet(fonts::kGothicScript, 102); }

void LCITAL() {
  VelGlobal& g = VELGLB;
  int& loaded = g.fontStoreCounters[1];
  // The new slot points at record 1 and point 1, which is slot 1's alphabet, with 102 characters;
  // with six slots taken it does nothing.
  if (loaded >= kAlphabetSlots) return;
  AlphabetSlot& s = g.alphabetSlots[loaded];
  s.firstRecord = 1;
  s.firstPoint = 1;
  s.characterCount = 102;
  ++loaded;
}

void loadDefaultFont() {
  loadRoman(kDefaultFontKind, fonts::kDefaultRoman, &fonts::kDefaultGreek);
  LCMATH();
  LCITAL();
  LCOMSC();
  LCOMCY();
}

void loadSmallComplexFont() {
  loadRoman(kSmallComplexFontKind, fonts::kSmallComplexRoman, &fonts::kSmallComplexGreek);
  LCMATH();
  LCITAL();
  LCOMSC();
  LCOMCY();
}

void VELALF() {
  CHKINI("VELALF");
  loadDefaultFont();
}

void COMPLX() {
  CHKINI("COMPLX");
  LCINIT(kComplexFontKind);
  // Roman and italic both bring their own stroke data here, so no slot is a sheared copy of slot
  // 1.
  LCOMRO();
  LCOMGR();
  LCMATH();
  LCOMIT();
  LCOMSC();
  LCOMCY();
}

void SIMPLX() {
  CHKINI("SIMPLX");
  loadRoman(kSimplexFontKind, fonts::kSimplexRoman, &fonts::kSimplexGreek);
  LCMATH();
  LCITAL();
  LCOMSC();
  LCOMCY();
}

void DUPLX() {
  CHKINI("DUPLX");
  // Duplex brings no Greek, so the complex Greek goes into slot 2 with points of its own.
  loadRoman(kDuplexFontKind, fonts::kDuplexRoman, nullptr);
  LCOMGR();
  LCMATH();
  LCITAL();
  LCOMSC();
  LCOMCY();
}

void TRIPLX() {
  CHKINI("TRIPLX");
  loadRoman(kTriplexFontKind, fonts::kTriplexRoman, nullptr);
  LCOMGR();
  LCMATH();
  LCITAL();
  LCOMSC();
  LCOMCY();
}

void GOTHIC() {
  CHKINI("GOTHIC");
  LCINIT(kGothicFontKind);
  LGROMA();
  LCOMGR();
  LCMATH();
  LGITAL();
  LGSCRI();
  LCOMCY();
}

void COMGOT() {
  CHKINI("COMGOT");
  LCINIT(kGothicFontKind);
  LCOMRO();
  LCOMGR();
  LCMATH();
  LGITAL();
  LGSCRI();
  // The gothic roman in the Cyrillic slot, as a complete alphabet.
  LGROMA();
  VELGLB.alphabetSlots[5].fullCharacterSet = 1;
}

void HELVE() {
  CHKINI("HELVE");
  loadOutline(kHelveFontKind, fonts::kHelveOutline);
}

void HELVES() {
  CHKINI("HELVES");
  loadOutline(kHelvesFontKind, fonts::kHelvesOutline);
}

void HELVET() {
  CHKINI("HELVET");
  loadOutline(kHelvetFontKind, fonts::kHelvetOutline);
}

void SERIF() {
  CHKINI("SERIF");
  loadOutline(kSerifFontKind, fonts::kSerifOutline);
}

}  // namespace vel
