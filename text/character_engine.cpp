#include "text/character_engine.h"

#include <algorithm>

#include "control/utilities.h"
#include "control/velglb.h"
#include "draw/hatch.h"
#include "draw/polyline.h"
#include "draw/solid_fill.h"
#include "draw/transform.h"
#include "output/svg.h"
#include "text/alphabets.h"
#include "text/device_text.h"
#include "text/font_store.h"

namespace vel {

namespace {

// Shifts of stroke entries count in half grid units in the stroke alphabets
// and in double grid units in the outline alphabets.
constexpr real kStrokeShiftScale = static_cast<real>(0.5);
constexpr real kOutlineShiftScale = static_cast<real>(2.0);
// The default font is monospaced: every glyph of its roman is the full grid wide.
constexpr real kDefaultRomanAdvance = 6;

const AlphabetSlot& slotOf(int alph) {
  const VelGlobal& g = VELGLB;
  return g.alphabetSlots[(alph >= 1 && alph <= kAlphabetSlots ? alph : 1) - 1];
}

// Moves the text position d plot units along the text direction (cos, -sin).
inline void advanceBy(real d) {
  VelGlobal& g = VELGLB;
  g.textPositionX += d * g.textAngleCos;
  g.textPositionY -= d * g.textAngleSin;
}

// The cell of fixed spacing.
inline real fixedCell() {
  const VelGlobal& g = VELGLB;
  return g.stringWidthFactor * g.fixedCellFactor * g.stringFixedFactor * static_cast<real>(g.characterHeight - 1);
}

// One stroke entry of a record: `count` store points from `start` (1-based),
// moved by (dx, dy) grid units.
struct StrokeEntry {
  int start;
  int count;
  real dx, dy;
};

// Reads the stroke entry at word k of the record at rec (1-based; word 0 of
// the record is its length) and advances k past it. False when the entry
// does not lie within the loaded records and points.
bool GCONPA(int rec, int& k, real shiftScale, StrokeEntry& e) {
  const VelGlobal& g = VELGLB;
  const int16_t* words = fontStore().records;
  const int used = g.fontStoreCounters[2];
  if (rec + k + 1 > used) return false;
  int n = words[rec + k - 1];
  const int p = words[rec + k];
  e.start = g.alphabetCache.firstPoint + p - 1;
  if (n >= 0) {
    e.dx = e.dy = 0;
    k += 2;
  } else {
    if (rec + k + 2 > used) return false;
    n = -n;
    int16_t sx, sy;
    GBYT01(words[rec + k + 1], sx, sy);
    e.dx = shiftScale * static_cast<real>(sx);
    e.dy = shiftScale * static_cast<real>(sy);
    k += 3;
  }
  e.count = n;
  return e.start >= 1 && e.start + n - 1 <= g.fontStoreCounters[0];
}

// The advance of the glyph of L words at record word rec in plot units;
// under fixed spacing the text position moves so that the glyph is centred
// in its cell.
real GMXCLN(int length, int rec, real shiftScale) {
  VelGlobal& g = VELGLB;
  real advance = 0;
  if (g.strokeFontKind == kDefaultFontKind && g.alphabetCache.firstRecord == 1) {
    advance = kDefaultRomanAdvance;
  } else {
    const FontStore& store = fontStore();
    bool any = false;
    int k = 1;
    StrokeEntry e;
    while (k < length && GCONPA(rec, k, shiftScale, e)) {
      for (int i = 0; i < e.count; ++i) {
        const real x = static_cast<real>(store.x[e.start - 1 + i]) + e.dx;
        advance = any ? std::max(advance, x) : x;
        any = true;
      }
    }
  }
  advance *= g.alphabetCache.scaleX;
  if (g.stringFixedSpacingOn == 1) {
    const real cell = fixedCell();
    const real m = (cell - advance) / 2;
    advanceBy(m);
    advance = cell - m;
  }
  return advance;
}

// The page point of grid point (x, y) of the current glyph.
inline void pagePoint(real x, real y, real sx, real sy, real& px, real& py) {
  const VelGlobal& g = VELGLB;
  const real lift = g.baselineOffset + g.baselineShift;
  const real s = g.textAngleSin, c = g.textAngleCos;
  const real bx = g.textPositionX - lift * s;
  const real by = g.textPositionY - lift * c;
  const real v = sy * y;
  real u = sx * x + g.stringSlant * v;
  if (g.italicShearOn == 1) u += v / g.italicShear;
  px = bx + u * c - v * s;
  py = by - u * s - v * c;
}

// One stroke polyline.
void ALFCON(const StrokeEntry& e, real sx, real sy, int* count = nullptr);

// One outline contour, drawn as ALFCON draws and collected into the outline
// buffer; contours after the first are joined to the one before by a bridge
// back to its last point, so that all of them form one polygon.
void SHDCON(const StrokeEntry& e, real sx, real sy, int& count) { ALFCON(e, sx, sy, &count); }

void ALFCON(const StrokeEntry& e, real sx, real sy, int* count) {
  VelGlobal& g = VELGLB;
  const FontStore& store = fontStore();
  const int before = count ? *count : 0;
  auto collect = [&](real x, real y) {
    if (*count >= kOutlineBufferPoints) return;
    g.outlineBufferX[*count] = x;
    g.outlineBufferY[*count] = y;
    ++*count;
  };
  for (int i = 0; i < e.count; ++i) {
    real px, py;
    pagePoint(static_cast<real>(store.x[e.start - 1 + i]) + e.dx, static_cast<real>(store.y[e.start - 1 + i]) + e.dy,
              sx, sy, px, py);
    if (i == 0)
      QQMOVE(px, py);
    else
      QQDRAW(px, py);
    if (count) collect(px, py);
  }
  if (count && before > 0) collect(g.outlineBufferX[before - 1], g.outlineBufferY[before - 1]);
}

// Fills the collected outline with vertical lines 2 plot units apart, or
// hands it to the device as one solid area where it can take it.
void SHDFLL(int count) {
  VelGlobal& g = VELGLB;
  if (g.characterFillOn != 1 || count < 3) return;
  if (fillSolidOnDevice(g.outlineBufferX, g.outlineBufferY, count, 0, 0, SolidEdge::Bare)) return;
  g.fillLineCos = 0;
  g.fillLineSin = 1;
  TRFRO2(g.outlineBufferX, g.outlineBufferY, count, 1, 0);
  const real spacing = solidSpacing(2);
  SolidSpans spans(spacing);
  GKWFA(count, g.outlineBufferX, g.outlineBufferY, spacing, FFLLIN);
}

// The record of position index (2 and up) of the cached alphabet: its first
// word and its length; false when the walk leaves the loaded records.
bool findRecord(int index, int& rec, int& length) {
  const VelGlobal& g = VELGLB;
  const int16_t* words = fontStore().records;
  const int used = g.fontStoreCounters[2];
  rec = g.alphabetCache.firstRecord;
  for (int i = 0; i < index - 2; ++i) {
    if (rec < 1 || rec > used || words[rec - 1] < 1) return false;
    rec += words[rec - 1];
  }
  if (rec < 1 || rec > used) return false;
  length = words[rec - 1];
  return length >= 1 && rec + length - 1 <= used;
}

// The device path: the character in a PostScript, X11 or bitmap font.
void deviceCharacter(int code, int index) {
  VelGlobal& g = VELGLB;
  const real w = static_cast<real>(index >= 1 && index <= 256 ? g.widthTable[index - 1] : 0);
  const real h = static_cast<real>(g.characterHeight);
  const real s = g.stringSpacing;
  const real ds = g.deviceScale;
  real advance = 0, gap = 0;
  if (g.fontMode == 2 || g.fontMode == 3) {
    advance = ds > 0 ? w / (10 * ds) : 0;
    const real lead = g.fontMode == 2 ? static_cast<real>(0.1) : ds < static_cast<real>(0.3) ? static_cast<real>(0.18)
                                                                                              : static_cast<real>(0.15);
    gap = (lead + s) * h;
  } else {
    // One rule for PostScript, EPS, PDF and SVG: each draws the font at the
    // size these advances are measured for, so that a text is as large in
    // every format and fills the length NLMESS gives it.
    gap = (static_cast<real>(0.1) + s) * h;
    advance = postScriptAdvance(w);
  }
  if (g.stringFixedSpacingOn == 1) {
    advance = fixedCell();  // device glyphs are not centred in the cell
    gap = s * h;
  }
  g.alphabetCache.gap = gap;
  if (g.lengthModeOn != 1) {
    if (g.fontMode == 1 && g.deviceCode == 801)
      QQSVG5(code, g.textPositionX, g.textPositionY, g.postScriptFontNumber, g.baselineOffset + g.baselineShift);
    else if (g.fontMode == 1)
      PSCHAR(code, g.textPositionX, g.textPositionY, advance);
    else
      QQCHAR(code, g.textPositionX, g.textPositionY, advance);
  }
  advanceBy(advance + gap);
}

bool usesDeviceFont(int alph) {
  const VelGlobal& g = VELGLB;
  if (g.planeOn != 0 || g.userTransformOn != 0) return false;
  switch (g.fontMode) {
    case 1: {
      const int m = g.postScriptMode;
      return alph == 1 || (alph == 2 && (m == 1 || m == 3)) || (alph == 4 && (m == 2 || m == 3));
    }
    case 2:
    case 3: return alph == 1;
    default: return false;
  }
}

}  // namespace

real cachedGap() { return VELGLB.alphabetCache.gap; }

void SALFPA(int alph) {
  VelGlobal& g = VELGLB;
  AlphabetCache& cache = g.alphabetCache;
  if (alph == cache.alphabet) return;
  if (g.fontMode == 1 && g.postScriptMode != 0) {
    if (alph == kGreekAlphabet && g.postScriptMode != 2) {
      g.substituteFontOn = 1;
      selectPostScriptFont("Symbol");
    } else if (alph == kItalicAlphabet && g.postScriptMode != 1) {
      const std::string_view italic = italicVariantName(g.stringFontNumber);
      if (!italic.empty()) selectPostScriptFont(italic);
      g.substituteFontOn = 1;
    } else if (alph == kStandardAlphabet && g.substituteFontOn == 1) {
      selectPostScriptFont(std::string_view(g.baseFontName, sizeof g.baseFontName));
      g.substituteFontOn = 0;
    }
  }
  const AlphabetSlot& slot = slotOf(alph);
  const real h = static_cast<real>(g.characterHeight);
  cache.scaleX = slot.gridWidth > 0 ? g.stringWidthFactor * (h - 1) / static_cast<real>(slot.gridWidth) : 0;
  cache.scaleY = slot.gridHeight > 0 ? (h - 1) / static_cast<real>(slot.gridHeight) : 0;
  cache.gap = g.stringFixedSpacingOn == 1 ? h * g.stringSpacing : h * (g.stringSpacing + slot.defaultSpacing);
  cache.firstRecord = slot.firstRecord;
  cache.firstPoint = slot.firstPoint;
  cache.alphabet = alph;
}

void ALFCHA(int code) {
  VelGlobal& g = VELGLB;
  int alph = g.currentAlphabet;
  const bool handled = SMIXAL(code, alph);
  g.currentAlphabet = alph;
  if (handled) return;

  if (code < 32 || code > 255) code = 32;
  if (g.characterCoding != 0) code = QQGCOD(code);
  if (g.fontMode == 1 && alph == kGreekAlphabet && (g.postScriptMode == 1 || g.postScriptMode == 3))
    code = QQGREEK(code);

  g.italicShearOn = 0;
  int index = code - 31;
  if (index > slotOf(alph).characterCount) index = 1;
  SALFPA(alph);

  if (usesDeviceFont(alph)) {
    deviceCharacter(code, index);
    return;
  }

  // Stroke path: the alphabet the glyph comes from.
  const int kind = g.strokeFontKind;
  if (alph == kItalicAlphabet && kind != kComplexFontKind && kind != kGothicFontKind) {
    g.italicShearOn = 1;  // slot 4 shares the slot-1 glyphs, drawn sheared
  } else if (alph != kStandardAlphabet) {
    int fallback = 0;
    index = GCSPEC(index, fallback);
    if (fallback == 1) {
      SALFPA(kStandardAlphabet);
      if (alph == kScriptAlphabet && kind != kGothicFontKind) {
        g.italicShearOn = 1;
        // After a joined script letter a plain letter gets room in front.
        if (g.lastFallback == 0 && index != 1) advanceBy(g.alphabetCache.gap);
      }
      if (alph == kItalicAlphabet && kind == kComplexFontKind) g.italicShearOn = 1;
    }
    g.lastFallback = fallback;
  }

  // Stroke path: the glyph.
  const AlphabetCache& cache = g.alphabetCache;
  real advance = 0;
  int rec = 0, length = 0;
  if (index <= 1 || !findRecord(index, rec, length)) {
    advance = g.stringFixedSpacingOn == 1 ? fixedCell() : static_cast<real>(g.blankWidth) * cache.scaleX;
  } else {
    const bool outline = kind > 10 && cache.firstRecord == 1;
    const real shiftScale = outline ? kOutlineShiftScale : kStrokeShiftScale;
    advance = GMXCLN(length, rec, shiftScale);
    if (g.lengthModeOn != 1) {
      int k = 1;
      StrokeEntry e;
      if (outline) {
        int count = 0;
        while (k < length && GCONPA(rec, k, shiftScale, e)) SHDCON(e, cache.scaleX, cache.scaleY, count);
        SHDFLL(count);
      } else {
        while (k < length && GCONPA(rec, k, shiftScale, e)) ALFCON(e, cache.scaleX, cache.scaleY);
      }
    }
  }
  advanceBy(advance + cache.gap);
}

}  // namespace vel
