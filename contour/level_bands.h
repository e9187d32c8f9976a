// The bands between sorted contour levels and the colour each band is
// filled in: shared by the filled contours on grids and on triangulations.
#pragma once

#include "contour/work_storage.h"
#include "control/types.h"

namespace vel {

// The caller's levels sorted ascending, with the caller's 1-based position
// of each beside it.
struct SortedLevels {
  WorkArray<real> level;
  WorkArray<int> position;
  int count() const { return static_cast<int>(level.size()); }
};

// Copies and sorts the levels (throws std::bad_alloc when there is no room).
void sortLevels(const real* zlev, int nlev, SortedLevels& sorted);

// Sets the z colour scaling for filling between the levels: the ZSCALE range
// when one is set, else the levels' own range, in exponents on a logarithmic
// z axis so that the bands take the colours the colour bar shows.
void setLevelColourRange(const SortedLevels& sorted);

// The band of z: 0 up to and including the first level, k above level k up
// to and including level k + 1, NLEV above the last level.
int levelBand(const SortedLevels& sorted, real z);

// The colour of band 0..NLEV in cell filling, -1 for a band left empty:
// from the explicit band colours where they are given, else from the z
// colour scaling, after the outer bands switched off by SHDMOD "CELL".
int QQCNT4(const SortedLevels& sorted, int band);

// The colour of the area above the caller's level i (1..NLEV) in polygon
// filling: its explicit colour where one is given, else the z colour
// scaling of the level; -1 leaves it unfilled.
int levelColour(const real* zlev, int nlev, int i);

}  // namespace vel
