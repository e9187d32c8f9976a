// The font store: the one stroke or outline font of the process, made of up to
// six alphabets copied from the glyph tables of text/fonts. The font routines
// empty it and load a whole font; the character engine reads it.
#pragma once

#include <cstdint>

#include "text/fonts/font_tables.h"

namespace vel {

constexpr int kFontStorePoints = 8500;
constexpr int kFontStoreRecordWords = 6000;
constexpr int kAlphabetSlots = 6;

// FontKind: which font the store holds (VELGLB.strokeFontKind).
enum FontKind : int {
  kDefaultFontKind = 1,       // VELALF
  kSmallComplexFontKind = 2,  // SCMPLX of the lower-case libraries
  kComplexFontKind = 3,       // COMPLX
  kSimplexFontKind = 4,       // SIMPLX
  kDuplexFontKind = 5,        // DUPLX
  kTriplexFontKind = 6,       // TRIPLX
  kGothicFontKind = 7,        // GOTHIC and COMGOT
  kHelveFontKind = 11,        // the outline fonts
  kHelvesFontKind = 12,
  kHelvetFontKind = 13,
  kSerifFontKind = 14,
};

// Point i (1-based) is (x[i - 1], y[i - 1]) in grid units: x to the right of
// the pen, y up from the baseline. The records of all loaded alphabets follow
// each other in `records`.
struct FontStore {
  int16_t x[kFontStorePoints];
  int16_t y[kFontStorePoints];
  int16_t records[kFontStoreRecordWords];
};

// The store of the process. It exists from the start, so that a font routine
// called before the first VELINI loads its font like any other call.
FontStore& fontStore();

// Empties the store for a font of the given kind: grids and spacings of the
// six slots, the blank width and the fixed-spacing cell.
void LCINIT(int kind);
// Unpacks n packed points (x low byte, y high byte) behind the used ones.
void LCSETS(const int16_t* table, int n);

// Alphabet loaders: each appends one alphabet in the next free slot.
void LCOMRO();  // complex roman, codes 32-240
void LCOMGR();  // complex Greek
void LCMATH();  // mathematical signs
void LCOMIT();  // complex italic: lower case and three umlauts
void LCOMSC();  // script
void LCOMCY();  // Cyrillic
void LGROMA();  // gothic roman, codes 32-126
void LGITAL();  // gothic italic
void LGSCRI();  // gothic script
void LCITAL();  // the slot-1 alphabet again, drawn sheared; no data

// The public font routines: level check, then the whole font.
void VELALF();
void COMPLX();
void SIMPLX();
void DUPLX();
void TRIPLX();
void GOTHIC();
void COMGOT();
void HELVE();
void HELVES();
void HELVET();
void SERIF();

// The fonts without the level check: the default font for the resets, the
// small complex font for SCMPLX of the lower-case libraries.
void loadDefaultFont();
void loadSmallComplexFont();

}  // namespace vel
