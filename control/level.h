// The level of the library, the level check that every public routine makes
// first, and the small argument checks.
#pragma once

#include <string_view>

#include "control/types.h"

namespace vel {

struct LevelFields {
  int level;               // 0 no plot, 1 page, 2 2-D axis system, 3 3-D or colour axis system
  char routineName[8];     // public routine that made the last level check
  real epsilon;            // lengths, divisors and offsets below it count as zero
  real degreesToRadians;   // from the eight-digit pi
  real pi;                 // 3.1415927, not the exact pi
};

// Level check: 0 when min <= level <= max, else warning 3 and 1. The first call
// of the process installs the level-0 defaults.
int JQQLEV(int min, int max, std::string_view name);
// JQQLEV with the range 1..3.
int CHKINI(std::string_view name);
// Keyword lookup in a list of four-character entries five characters apart;
// the 1-based position, or 0 after warning 2 with the key.
int JQQIND(std::string_view list, int n, std::string_view key);
// Integer range check; max < min means no upper bound.
int JQQVAL(int value, int min, int max);
// Date check: 0 for a valid date, 1 after warning 2 with the offending value.
int JQQDAT(int day, int month, int year);

void GETLEV(int& level);
void GETVER(real& version);
void GETPLV(int& patch);
void NOCHEK();
void LSECHK(FStr copt);

// Number of entries of a keyword list ("ON  +OFF " has 2).
constexpr int keywordCount(std::string_view list) { return static_cast<int>((list.size() + 1) / 5); }
// JQQIND over a whole list.
inline int lookupKeyword(std::string_view list, std::string_view key) { return JQQIND(list, keywordCount(list), key); }

// The eight-digit pi of the library and its half: directions and angles are
// computed with them, not with the exact pi, as VELGLB.pi holds it.
constexpr real kPi = static_cast<real>(3.1415927);
constexpr real kHalfPi = static_cast<real>(1.57079635);

// The version shown by the end protocol, the usage log and file headers.
constexpr double kVersion = 9.0;
constexpr int kPatchLevel = 0;

}  // namespace vel
