// The drawing of one straight axis: its line, major and minor ticks, labels
// and name, on either side of the axis line. Every axis system draws its
// axes through DAXIS.
#pragma once

#include "control/types.h"

namespace vel {

// One axis from start to end (decimal exponents on a logarithmic axis) with
// labels from first every step; length plot units from the plot point
// (nx, ny), its left end for axis 1 (an X axis) and its lower end for any
// other axis (drawn upwards). mirrored 0 puts ticks, labels and name below an
// X axis or right of a Y axis, any other value on the other side. No level check.
void DAXIS(real start, real end, real first, real step, int length, FStr name, int mirrored, int nx, int ny,
           int scalingMode, int axis);
// The parts of DAXIS: ticks (lengths signed as SETTIC left them), labels
// (extent receives their extent across the axis) and the name beyond them.
void MARKX(real start, real end, real first, real step, int length, int minorLength, int majorLength, int tickCount,
           int nx, int ny, int scalingMode, int tickPosition, int axis);
void LABELX(real start, real end, real first, real step, int length, int mirrored, int nx, int ny, int& extent,
            int scalingMode, int axis);
void NAMEX(FStr name, int length, int mirrored, int nx, int ny, int extent, int axis);
// Sets a part colour of an axis (-1: none, the current colour stays) and
// puts the previous colour back at the end of its scope.
class PartColour {
 public:
  explicit PartColour(int colour);
  ~PartColour();
  PartColour(const PartColour&) = delete;
  PartColour& operator=(const PartColour&) = delete;

 private:
  int colour_, saved_;
};
// While an object lives, MARKX draws no tick at the two plot positions along
// the axis given (kNoPosition: none): grid lines drawn as ticks leave out
// those that would lie on a frame or axis line along an edge.
constexpr int kNoPosition = -2147483647 - 1;
class SkippedTicks {
 public:
  SkippedTicks(int first, int second);
  ~SkippedTicks();
  SkippedTicks(const SkippedTicks&) = delete;
  SkippedTicks& operator=(const SkippedTicks&) = delete;

 private:
  int saved_[2];
};
// One tick line; successive calls alternate its direction for the whole process.
void RVLINE(int x1, int y1, int x2, int y2);
// Gives the label and name distances and the tick lengths of all axes the
// sign of the side on which an axis is drawn; SETTIC(0, 0) makes them positive.
void SETTIC(int mirrored, int tickPosition);
// The largest width of the labels of axis 1 (X), 2 (Y) or 3 (Z) from first
// every step up to end; 0 when there is none.
void MAXNUY(real end, real first, real step, int axis, int& width);
// The label indices i1, i1 + istep, ... up to i2 of an axis with n label
// intervals under an axis end mode.
void ENDPAR(int n, int endMode, int& i1, int& i2, int& istep);
// Number of calendar steps (mode 1 months, 2 quarters, 3 half years, 4 years,
// 5 two months) from day day0 towards day1 that fit in their distance.
int JQQNLB(real day0, real day1, int stepMode);
// The day number of calendar step i from day0 towards day1; nominalStep
// receives the nominal length of a step in days (30, 365 for years).
real QQXLAB(real day0, real day1, int i, int stepMode, real& nominalStep);

// The axis settings of ticks, labels, names, colours and background.
void TICKS(int n, FStr cax);
void TICLEN(int nmaj, int nmin);
void TICPOS(FStr copt, FStr cax);
void TICMOD(FStr copt, FStr cax);
void LOGTIC(FStr copt);
void AXENDS(FStr copt, FStr cax);
void LABPOS(FStr copt, FStr cax);
void LABJUS(FStr copt, FStr cax);
void LABDIS(int n, FStr cax);
void LABCLR(int colour, FStr cax);
void NAME(FStr cstr, FStr cax);
void NAMDIS(int n, FStr cax);
void NAMJUS(FStr copt, FStr cax);
void HNAME(int n);
void RVYNAM();
void NOLINE(FStr cax);
void AXCLRS(int colour, FStr copt, FStr cax);
void AXSBGD(int colour);

}  // namespace vel
