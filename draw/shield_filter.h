// The shield filter: moves and draws that leave out the shielded regions.
#pragma once

#include <cstdint>

#include "control/types.h"

namespace vel {

// Words of the shield list. The Fortran-77 libraries keep 16-bit words: there
// every stored value must lie in -32768..32767.
constexpr int kShieldListWords = 1000;

struct ShieldFields {
  int shieldCount;      // entries of the shield list; 0 = nothing is filtered
  int shieldWordCount;  // words of the shield list in use
  int autoShieldFlags[5];  // automatic shielding of texts, symbols, bars, pies and legends
  int shieldSource;        // the kind stamped into new shield entries: 0 the application
  // The shield list: entries packed from word 0. Each entry is a header
  // (type * 100 + source * 10 + off), an identifier and the region's values
  // in plot units with the origin added (angles in milliradians).
  int32_t shieldWords[kShieldListWords];
  int shieldUserCount;  // entries of source 0 added since the list was last empty, less SHLRES removals
};

// Kinds of region in the shield list.
enum ShieldType {
  kShieldRectangle = 1,         // x1, y1, x2, y2 (inclusive corners)
  kShieldTurnedRectangle = 2,   // x1, y1, x2, y2, angle about (x1, y1)
  kShieldCircle = 3,            // xm, ym, r
  kShieldEllipse = 4,           // xm, ym, a, b, angle
  kShieldPie = 5,               // xm, ym, r, angle1, angle2
  kShieldPolygon = 6,           // n, x1, y1, .., xn, yn
};

// Words of the entry that begins at word p of a list of count words; 0 when
// no whole entry begins there. Types 1..5 have a fixed size, a polygon of k
// corners 2k + 3 words (at most 498 corners fit).
inline int shieldEntrySize(const int32_t* words, int p, int count) {
  if (p < 0 || p + 2 > count) return 0;
  int size = 0;
  switch (words[p] / 100) {
    case kShieldRectangle: size = 6; break;
    case kShieldTurnedRectangle: size = 7; break;
    case kShieldCircle: size = 5; break;
    case kShieldEllipse: size = 7; break;
    case kShieldPie: size = 7; break;
    case kShieldPolygon:
      if (p + 3 <= count && words[p + 2] >= 3 && words[p + 2] <= (kShieldListWords - 3) / 2) size = 2 * words[p + 2] + 3;
      break;
    default: break;
  }
  return p + size <= count ? size : 0;
}

// Sends the segment from (x1, y1), where the pen stands, to (x2, y2) to the
// dispatcher, leaving out the shielded parts.
void QQBL01(real x1, real y1, real x2, real y2);
// One move (ipen 3) or draw of the hidden-line filter: through the shield
// filter while shields exist, from the point of the previous call.
void QQBLDR(real x, real y, int ipen);

// The cuts of one segment against one entry. The cut list x, y holds the
// segment's ends in slots n and n + 1 (0-based); the cut routines write their
// cut points from slot n on and raise n. pen becomes 3 when the segment lies
// wholly inside the region.
void QQBL02(real* x, real* y, int xa, int ya, int xb, int yb, int& n, int& pen);
void QQBL03(real* x, real* y, int xm, int ym, real a, real b, int& n, int& pen);
void QQBL04(real* x, real* y, int xm, int ym, int r, real s, real e, int& n);
// The polygon of k corners (words x1, y1, .., xk, yk): the crossings of the
// segment with its edges, up to limit points in the cut list.
void QQBL05(const int32_t* corners, int k, real* x, real* y, int& n, int limit);
// Keeps the cut points strictly between the segment's ends, sorted along it.
void QQRMSR(real x1, real y1, real x2, real y2, real* x, real* y, int& n);
// 3 when (x, y) lies inside an active entry, else 2.
int QQBL06(real x, real y);

// Meeting point of the line through (x1[0], y1[0]), (x1[1], y1[1]) and the line
// through (x2[0], y2[0]), (x2[1], y2[1]); flag 1 when found, 0 for parallel lines.
void QQCUT2(const real* x1, const real* y1, const real* x2, const real* y2, real& xs, real& ys, int& flag);

}  // namespace vel
