#include "control/utilities.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <new>
#include <vector>

#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

real TRMLEN(FStr s) { return static_cast<real>(trimmedLength(s.sv())) + static_cast<real>(0.5); }

void UPSTR(FBuf s) {
  for (int i = 0; i < s.n; ++i) s.p[i] = upperAscii(s.p[i]);
}

void DSBLNK(FBuf s, int n, int& m) {
  if (n > s.n) n = s.n;
  int k = 0;
  for (int i = 0; i < n; ++i)
    if (s.p[i] != ' ') s.p[k++] = s.p[i];
  m = k;
}

namespace {

// 1 ascending, -1 descending, 0 (after warning 2) for another option.
int sortDirection(FStr copt) {
  char c = copt.at(0);
  if (c == 'A' || c == 'a') return 1;
  if (c == 'D' || c == 'd') return -1;
  if (VELGLB.level == 0) VELGLB.warningUnit = kStandardOutputUnit;
  WARNC1(2, copt);
  return 0;
}

// The in-place shell sort with halving gaps, as the exchange rule defines
// it: equal values are exchanged too. Quadratic on many equal values; kept
// for when the pass-by-pass form below cannot get its scratch memory.
void shellSortInPlace(real* x, real* y, int n, int dir) {
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < n; ++i) {
      for (int j = i; j - gap >= 0; j -= gap) {
        bool outOfOrder = dir > 0 ? x[j] <= x[j - gap] : x[j] >= x[j - gap];
        if (!outOfOrder) break;
        std::swap(x[j], x[j - gap]);
        if (y) std::swap(y[j], y[j - gap]);
      }
    }
  }
}

// The same result in O(n log^2 n). One pass of the shell sort is an
// insertion sort of every chain i, i + gap, i + 2 gap, ...: an element moves
// in front of every earlier one that it is not ordered after and stops at
// the first one it is, and a NaN neither moves nor is passed. So each piece
// of a chain between NaNs ends up sorted with equal keys in the reverse of
// their order before the pass, which is the stable sort of the reversed piece.
void shellSortByPasses(real* x, real* y, int n, int dir) {
  struct Pair {
    real key, companion;
  };
  std::vector<Pair> piece;
  piece.reserve(static_cast<size_t>(n));
  auto before = [dir](const Pair& a, const Pair& b) { return dir > 0 ? a.key < b.key : a.key > b.key; };
  for (int gap = n / 2; gap > 0; gap /= 2) {
    for (long long start = 0; start < gap; ++start) {
      long long first = start;  // first position of the current piece
      for (long long j = start;; j += gap) {
        const bool end = j >= n;
        if (!end && !std::isnan(x[j])) continue;
        if (j - first > gap) {  // two or more elements
          piece.clear();
          for (long long k = j - gap; k >= first; k -= gap) piece.push_back({x[k], y ? y[k] : real(0)});
          std::stable_sort(piece.begin(), piece.end(), before);
          long long k = first;
          for (const Pair& p : piece) {
            x[k] = p.key;
            if (y) y[k] = p.companion;
            k += gap;
          }
        }
        if (end) break;
        first = j + gap;
        if (n - j <= gap) break;
      }
    }
  }
}

void shellSort(real* x, real* y, int n, int dir) {
  try {
    shellSortByPasses(x, y, n, dir);
  } catch (const std::bad_alloc&) {
    shellSortInPlace(x, y, n, dir);
  }
}

// Shifts that stay defined for every amount: anything of 32 or more gives 0.
// The amounts are 64-bit: bit positions anywhere in the int range must not
// overflow on the way.
uint32_t shiftLeft(uint32_t v, long long k) {
  return k <= -32 || k >= 32 ? 0 : (k >= 0 ? v << k : v >> -k);
}

uint32_t copyBits(int width, int nbits, uint32_t source, int sourcePos, uint32_t target, int targetPos, int keep) {
  uint32_t wordMask = width == 32 ? 0xFFFFFFFFu : ((1u << width) - 1u);
  if (nbits >= width) return source & wordMask;
  if (nbits < 0) nbits = 0;
  uint32_t mask = (1u << nbits) - 1u;
  const long long span = static_cast<long long>(width) - nbits;
  uint32_t field = shiftLeft(mask, span - sourcePos) & source;
  uint32_t moved = shiftLeft(field, static_cast<long long>(sourcePos) - targetPos) & wordMask;
  if (keep != 0) {
    uint32_t targetMask = shiftLeft(mask, span - targetPos) & wordMask;
    return ((target & ~targetMask) | moved) & wordMask;
  }
  return moved;
}

}  // namespace

void sortReals(real* x, real* y, int n, int dir) {
  if (n > 1 && (dir == 1 || dir == -1)) shellSort(x, y, n, dir);
}

// Without NaN the sorted values do not depend on how equal values were
// exchanged, and any O(n log n) sort gives them; NaNs stay where the shell
// sort leaves them.
void SORTR1(real* x, int n, FStr copt) {
  JQQLEV(0, 3, "SORTR1");
  int dir = sortDirection(copt);
  if (dir == 0 || n <= 1) return;
  if (std::any_of(x, x + n, [](real v) { return std::isnan(v); })) {
    shellSort(x, nullptr, n, dir);
  } else if (dir > 0) {
    std::sort(x, x + n);
  } else {
    std::sort(x, x + n, std::greater<real>());
  }
}

// The companions of equal keys end in the order that the shell sort's
// exchange rule gives them, which callers may rely on. O(n log^2 n) time and
// n pairs of scratch memory (quadratic in place should that memory be refused).
void SORTR2(real* x, real* y, int n, FStr copt) {
  JQQLEV(0, 3, "SORTR2");
  int dir = sortDirection(copt);
  if (dir != 0 && n > 1) shellSort(x, y, n, dir);
}

void SWAPI2(int16_t* a, int n) {
  for (int i = 0; i < n; ++i) {
    auto u = static_cast<uint16_t>(a[i]);
    a[i] = static_cast<int16_t>(static_cast<uint16_t>((u << 8) | (u >> 8)));
  }
}

void SWAPI4(int32_t* a, int n) {
  for (int i = 0; i < n; ++i) a[i] = static_cast<int32_t>(__builtin_bswap32(static_cast<uint32_t>(a[i])));
}

void BITSI2(int nbits, int16_t source, int sourcePos, int16_t& target, int targetPos, int keep) {
  uint32_t r = copyBits(16, nbits, static_cast<uint16_t>(source), sourcePos, static_cast<uint16_t>(target), targetPos, keep);
  target = static_cast<int16_t>(static_cast<uint16_t>(r));
}

void BITSI4(int nbits, int32_t source, int sourcePos, int32_t& target, int targetPos, int keep) {
  uint32_t r = copyBits(32, nbits, static_cast<uint32_t>(source), sourcePos, static_cast<uint32_t>(target), targetPos, keep);
  target = static_cast<int32_t>(r);
}

void GBYT01(int16_t word, int16_t& low, int16_t& high) {
  auto u = static_cast<uint16_t>(word);
  low = static_cast<int8_t>(u & 0xFF);
  high = static_cast<int8_t>(u >> 8);
}

}  // namespace vel
