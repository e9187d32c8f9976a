/*
 * Draws one axis of an axis system (its line, ticks, labels and name) and provides the setters
 * that store the axis options in VELGLB. DAXIS sets the order: SETTIC gives distances and tick
 * lengths the sign of the axis side; then the line, drawTicks, drawLabels and drawName each run
 * under a PartColour; SETTIC(0, 0) at the end makes the lengths positive again. drawLabels returns
 * the labels' extent across the axis, and drawName places the name beyond it. Calendar steps come
 * from JQQNLB (how many) and QQXLAB (where), and visitSpaced caps how many positions any loop
 * visits. Two pieces of file state are shared: the tickBackwards switch used by RVLINE, and the
 * pair of skipped tick positions set by SkippedTicks scopes.
 */
#include "axes/axis_drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "axes/axis_labels.h"
#include "axes/axis_system_settings.h"
#include "axes/calendar.h"
#include "control/colour.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/polyline.h"
#include "text/messages.h"
#include "text/text_settings.h"

namespace vel {

namespace {

// Label type codes that this code tests in labelTypes; every type, these included, gets its text
// from GLABXY.
enum { kLabelNone = 0, kLabelExp = 2, kLabelMyLab = 12, kLabelFExp = 13, kLabelDate = 14 };
// Codes in the order of LABJUS's keywords less one, since setKeyword stores index - 1: "RIGH" is
// the third keyword, so it is stored as 2.
enum { kJustAuto = 0, kJustLeft = 1, kJustRight = 2, kJustOutwards = 3, kJustInwards = 4 };
// Codes in the order of TICPOS's keywords LABE+REVE+CENT, stored as 0, 1 and 2.
enum { kTicksLabelSide = 0, kTicksReversed = 1, kTicksCentred = 2 };
// Codes in the order of LABPOS's keywords TICK+CENT+SHIF.
enum { kLabelsAtTicks = 0, kLabelsCentred = 1, kLabelsShifted = 2 };

// The settings index of an axis number: 1 X, 2 Y, 3 Z.
int settingsIndex(int axis) { return axis == 1 ? 0 : axis == 3 ? 2 : 1; }

int clampToInt(double v) { return truncInt(v); }
// Clamps a 64-bit intermediate into the int range: INT_MAX + 5 gives INT_MAX rather than wrapping.
int clampToInt(long long v) {
  return static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}
// std::abs(INT_MIN) overflows, so INT_MIN maps to INT_MAX.
int magnitude(int v) { return v == std::numeric_limits<int>::min() ? std::numeric_limits<int>::max() : std::abs(v); }

// The part of the label line's distance that the ticks add: the whole major
// tick on the label side, half of it for centred ticks, nothing for reversed
// ones. The tick length carries the side sign while an axis is drawn.
int tickShare(int axisIndex) {
  const VelGlobal& g = VELGLB;
  // An axis without ticks adds nothing. For centred ticks, integer division truncates toward zero:
  // a major length of -31 gives -15.
  if (g.tickCounts[axisIndex] == 0) return 0;
  switch (g.tickPositionModes[axisIndex]) {
    case kTicksLabelSide: return g.majorTickLength;
    case kTicksCentred: return g.majorTickLength / 2;
    default: return 0;
  }
}

// Visits the positions n = 0 .. count - 1 of an evenly spaced sequence whose
// neighbours lie spacing plot units apart, but never more of them than one
// per plot unit of an axis of the given length, and never more than
// kMaxAxisPositions (no device tells more apart on one axis, and an axis of
// a page 2^31 units high would otherwise take minutes): with more, the
// first of each such stretch stands for the others. Huge counts cost no
// more than short ones.
constexpr double kMaxAxisPositions = 1 << 20;
// Labels are strings, each with its page checks and warnings: a million of
// them on one axis took half a minute; 65536 are more than any axis shows.
constexpr double kMaxAxisLabels = 1 << 16;

template <class Visit>
void visitSpaced(double count, double spacing, int length, Visit visit, double most = kMaxAxisPositions) {
  // Rejects NaN, infinite counts and counts below 1, so callers may pass raw quotients.
  if (!(count >= 1) || !std::isfinite(count)) return;
  const double units = std::max(length, 1);
  // With two positions to spare, counts up to the cap are visited one by one.
  const double limit = std::min(units, most) + 2;
  if (count <= limit) {
    for (double n = 0; n < count; ++n) visit(n);
    return;
  }
  // Example: length 1000, count 1e6, spacing 0.001. Then limit is 1002, a is 0.001 and perUnit is
  // 1000, so n runs 0, 1000, 2000 … 999000 and stops when u = 1000 reaches n = count: 1000 visits.
  // A zero or non-finite a makes perUnit equal count, which visits only n = 0.
  const double a = std::fabs(spacing) * (units / (limit - 2));  // the plot units one stretch spans
  const double perUnit = a > 0 && std::isfinite(a) ? 1 / a : count;
  double last = -1;
  for (double u = 0; u < limit; ++u) {
    const double n = std::ceil(u * perUnit);
    if (!(n < count)) break;
    // When a stretch is wider than one position, ceil can repeat an n; a repeated n is visited
    // once.
    if (n == last) continue;
    last = n;
    visit(n);
  }
}

// The label range of ENDPAR in doubles: label counts need not fit an int.
struct LabelRange {
  double first, last, step;
  // Example with n = 5: mode 0 gives (5 - 0 + 1) / 1 = 6 labels (0 … 5), mode 3 gives 4, mode 4
  // (step 5) gives 2 (0 and 5), and modes 5 and 6 give 1.
  double count() const { return std::floor((last - first + step) / step); }
};

LabelRange labelRange(double n, int endMode) {
  // The modes follow AXENDS's keywords NONE+NOFI+NOLA+NOEN+ENDS+FIRS+LAST, stored as 0 … 6.
  LabelRange r{0, n, 1};
  switch (endMode) {
    case 1: r.first = 1; break;
    case 2: r.last = n - 1; break;
    case 3:
      r.first = 1;
      r.last = n - 1;
      break;
    case 4: r.step = std::max(n, 1.0); break;  // 0 intervals still give the one label
    case 5: r.last = 0; break;
    case 6: r.first = n; break;
    default: break;
  }
  return r;
}

// Number of label intervals of first .. end every step, in a double.
double intervalCount(double end, double first, double step) {
  // The 1e-4 absorbs rounding, so a quotient of 3.99999 counts as 4 intervals. A zero step yields
  // inf or NaN, which becomes 0.
  const double n = std::trunc(1e-4 + (end - first) / step);
  return std::isfinite(n) ? n : 0;
}

// The day number of the first day of month m (counted on from January of
// year y, any integer) relative to the base date.
double monthStart(long long y, long long m) {
  const long long months = y * 12 + (m - 1);
  // Floor division, so negative month counts fall into the previous year: months = -1 gives year
  // -1 and month 12.
  const long long year = months >= 0 ? months / 12 : -((-months + 11) / 12);
  const int month = static_cast<int>(months - year * 12) + 1;
  return dayNumberOf(1, month, clampToInt(year));
}

// A day number rounded to the nearest day as calendar steps take it.
int roundedDay(double day) { return truncInt(day >= 0 ? day + 0.1 : day - 0.1); }

// Months per calendar step, indexed by step mode 1 … 5. With TICMOD's keyword list (stored
// tickMode - 1), these are months, quarters, half-years, years and two-month steps. Index 0 is
// never read, because both calendar functions reject mode 0.
constexpr int kMonthsPerStep[6] = {1, 1, 3, 6, 12, 2};
// Calendar steps are counted up to this many months: the day numbers of
// dates stay within an int.
constexpr long long kMaxMonths = 50000000;

// Remembers the text modes that labels change and puts them back.
class TextModes {
 public:
  // Snapshots the four text fields that label drawing changes.
  TextModes() {
    const VelGlobal& g = VELGLB;
    tex_ = g.texModeOn;
    control_ = g.controlCharactersOn;
    shiftOn_ = g.shiftCharactersOn;
    shiftGerman_ = g.shiftCharacters[0];
  }
  // Restoring on scope exit limits exponent forms and shift characters to the one MAXNUY or
  // drawLabels call that set them, even on an early return.
  ~TextModes() {
    VelGlobal& g = VELGLB;
    g.texModeOn = tex_;
    g.controlCharactersOn = control_;
    g.shiftCharactersOn = shiftOn_;
    g.shiftCharacters[0] = shiftGerman_;
  }
  TextModes(const TextModes&) = delete;
  TextModes& operator=(const TextModes&) = delete;

  // Turns TeX mode off and control characters on. The destructor of the live TextModes undoes
  // both.
  static void exponentForms() {
    VELGLB.texModeOn = 0;
    VELGLB.controlCharactersOn = 1;
  }

 private:
  int tex_, control_, shiftOn_, shiftGerman_;
};

// Labels written as powers of ten: a logarithmic axis with LOG or CLOG labels.
bool tenPowerLabels(int scalingMode, int axisIndex) {
  return scalingMode == 1 && VELGLB.logLabelForms[axisIndex] == 1;
}

// The text of one label, trimmed.
struct LabelText {
  // GLABXY fills the fixed buffer through FBuf, and view() trims its padding.
  char buffer[kLabelLength];
  std::string_view view() const { return trimmed(std::string_view(buffer, kLabelLength)); }
};

LabelText labelText(double value, int number, int scalingMode, int axis) {
  LabelText t;
  GLABXY(static_cast<real>(value), number, scalingMode, axis, FBuf(t.buffer, kLabelLength));
  return t;
}

// Direction switch of tick lines: successive lines are drawn forwards and
// backwards, which saves pen travel on plotters.
bool tickBackwards = false;

// Registers a reset hook so that tick lines start forwards again after a reset.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] { tickBackwards = false; });

}  // namespace

// Colour -1 leaves the current colour alone. Otherwise the colour in force at construction is
// saved and restored by the destructor.
PartColour::PartColour(int colour) : colour_(colour), saved_(VELGLB.currentColour) {
  if (colour_ != -1) changeColour(colour_);
}

PartColour::~PartColour() {
  if (colour_ != -1) changeColour(saved_);
}

namespace {
// Plot positions along the axis where tick() draws no tick; both default to kNoPosition.
int skippedTicks[2] = {kNoPosition, kNoPosition};
inline bool skippedTick(int p) { return p == skippedTicks[0] || p == skippedTicks[1]; }
}  // namespace

// Keeps the previous pair so that nested scopes restore the outer one.
SkippedTicks::SkippedTicks(int first, int second) : saved_{skippedTicks[0], skippedTicks[1]} {
  skippedTicks[0] = first;
  skippedTicks[1] = second;
}

SkippedTicks::~SkippedTicks() {
  skippedTicks[0] = saved_[0];
  skippedTicks[1] = saved_[1];
}

// Each call reverses the direction of the next, whatever the line's length or place.
void RVLINE(int x1, int y1, int x2, int y2) {
  if (tickBackwards) {
    LINEQQ(x2, y2, x1, y1);
  } else {
    LINEQQ(x1, y1, x2, y2);
  }
  tickBackwards = !tickBackwards;
}

// Mirrored axes get negative label and name distances. Tick lengths take that sign, inverted for
// reversed ticks: not mirrored with REVE gives t = -1, mirrored with REVE gives +1.
void SETTIC(int mirrored, int tickPosition) {
  VelGlobal& g = VELGLB;
  const int s = mirrored != 0 ? -1 : 1;
  for (int k = 0; k < 3; ++k) {
    // magnitude first, so the sign comes only from s and never accumulates over repeated calls.
    g.labelDistances[k] = s * magnitude(g.labelDistances[k]);
    g.nameDistances[k] = s * magnitude(g.nameDistances[k]);
  }
  const int t = tickPosition == kTicksReversed ? -s : s;
  g.majorTickLength = t * magnitude(g.majorTickLength);
  g.minorTickLength = t * magnitude(g.minorTickLength);
}

// The doubles from labelRange are clamped into int for callers using int counters.
void ENDPAR(int n, int endMode, int& i1, int& i2, int& istep) {
  const LabelRange r = labelRange(n, endMode);
  i1 = clampToInt(r.first);
  i2 = clampToInt(r.last);
  istep = clampToInt(r.step);
}

// Counts the whole calendar steps from day0 toward day1. It returns 0 without a base date or for a
// mode outside 1 … 5.
int JQQNLB(real day0, real day1, int stepMode) {
  if (stepMode < 1 || stepMode > 5 || VELGLB.baseDateSetOn != 1) return 0;
  const double d0 = day0;
  // An end before the start is mirrored to the same distance forwards, so the counting always runs
  // forwards.
  const double far = day1 < day0 ? 2.0 * d0 - day1 : static_cast<double>(day1);
  if (!std::isfinite(d0) || !std::isfinite(far)) return 0;
  int day = 1, month = 1, year = 0;
  // The start date is taken as calendar fields, so month lengths can be added from it.
  dateOfDayNumber(roundedDay(d0), day, month, year);
  // Adding the lengths of k months from the start month reaches the first of
  // month + k, shifted by the days into the start month.
  const double first = monthStart(year, month);
  auto fits = [&](long long k) { return d0 + (monthStart(year, month + k) - first) <= far; };
  // Starts from an estimate of about two months too few (30.436875 days is the mean Gregorian
  // month), then the two loops step down and up to the largest k that fits. Example: day0 on 15
  // January and day1 on 20 July in quarter mode; k = 6 reaches 15 July, which fits, and k = 7
  // reaches 15 August, which does not; the result is 6 / 3 = 2.
  long long k = std::clamp<long long>(static_cast<long long>(std::max(0.0, (far - d0) / 30.436875 - 2)), 0, kMaxMonths);
  while (k > 0 && !fits(k)) --k;
  while (k < kMaxMonths && fits(k + 1)) ++k;
  return static_cast<int>(k / kMonthsPerStep[stepMode]);
}

// Gives the day number of calendar step i from day0. It keeps day0's offset into its month and
// goes backwards when day1 < day0. The sign of i is ignored.
real QQXLAB(real day0, real day1, int i, int stepMode, real& nominalStep) {
  // nominalStep is the step length used to centre labels between calendar steps: 365 days for
  // years, 30 for all other modes.
  nominalStep = stepMode == 4 ? 365 : 30;
  // Step 0, a missing base date or an unknown mode leave day0 as it is.
  if (i == 0 || stepMode < 1 || stepMode > 5 || VELGLB.baseDateSetOn != 1) return day0;
  int day = 1, month = 1, year = 0;
  dateOfDayNumber(roundedDay(day0), day, month, year);
  const long long months = std::min<long long>(static_cast<long long>(std::abs(static_cast<long long>(i))) *
                                                   kMonthsPerStep[stepMode],
                                               kMaxMonths);
  const double first = monthStart(year, month);
  // Example: day0 on 15 January, i = 2 in half-year mode is 12 months, which gives 15 January of
  // the next year.
  const double shift = day1 >= day0 ? monthStart(year, month + months) - first : -(first - monthStart(year, month - months));
  return static_cast<real>(static_cast<double>(day0) + shift);
}

namespace {

// Draws the ticks of one axis; lengths carry the side sign.
void drawTicks(double start, double end, double first, double step, int length, int minorLength, int majorLength,
               int tickCount, int nx, int ny, int scalingMode, int tickPosition, int axis) {
  // A length below 1 would make the scale f below meaningless.
  if (tickCount <= 0 || length < 1) return;
  const VelGlobal& g = VELGLB;
  const int a = settingsIndex(axis);
  const bool xAxis = axis == 1;
  double d0 = step;
  int nt = tickCount;
  bool decades = false;
  // On logarithmic axes, a step of exactly one decade (LOGTIC AUTO) or any whole number of decades
  // (FULL), with first on a whole exponent, gives decade ticks only. The decades flag then adds
  // ticks at 2 … 9 times each power of ten.
  if (scalingMode == 1 && nt > 1) {
    const double m = g.logTickMode == 0 ? 1 : nint(step);
    if ((std::fabs(step - m) < 1e-4 || std::fabs(step + m) < 1e-4) && std::fabs(nint(first) - first) < 1e-4) {
      d0 = step < 0 ? -1 : 1;
      nt = 1;
      decades = true;
    }
  }
  // Date labels: step mode 0 makes every tick major, and tick mode 1 (TICMOD DAYS) gives one tick
  // per day.
  const bool dates = g.labelClasses[a] == 3;
  const int stepMode = g.dateLabelStepModes[a];
  const int tickMode = g.dateTickModes[a];
  if (dates) {
    if (stepMode == 0) nt = 1;
    if (tickMode == 1) {
      d0 = step < 0 ? -1 : 1;
      nt = 1;
    }
  }
  // d is the tick spacing in user units, and f is plot units per user unit across length - 1.
  // Example: start 0, end 10, length 1001 gives f = 100; step 2 with nt 2 gives a tick every 100
  // units and a major tick every second one.
  const double d = d0 / nt;
  const double f = static_cast<double>(length - 1) / (end - start);
  if (!std::isfinite(f) || !std::isfinite(d) || d == 0) return;
  // j1 ticks lie between start and first, j2 between first and end. The 1e-4 keeps a tick at the
  // exact end.
  const double j1 = std::trunc(1e-4 + (first - start) / d);
  const double j2 = std::trunc(1e-4 + (end - first) / d);

  // The coordinate across the axis at which ticks start.
  const int base = xAxis ? ny : nx;
  // Tick ends in 64 bits: an axis placed at the edge of the int range must
  // not overflow where its ticks end.
  auto tickStart = [&](int len) { return tickPosition == kTicksCentred ? clampInt(1LL * base - len / 2) : base; };
  auto tickEnd = [](int start, int len) { return clampInt(1LL * start + len); };
  // A tick at plot position p along the axis, no two at the same position in a row.
  bool any = false;
  int lastPos = 0, lastLen = 0;
  // Consecutive ticks of equal position and length collapse into one, as rounding and capped
  // visits can repeat a position.
  auto tick = [&](int p, int len) {
    if (skippedTick(p)) return;
    if (any && p == lastPos && len == lastLen) return;
    any = true;
    lastPos = p;
    lastLen = len;
    const int b = tickStart(len);
    if (xAxis) {
      RVLINE(p, b, p, tickEnd(b, len));
    } else {
      RVLINE(b, p, tickEnd(b, len), p);
    }
  };
  // Positions along a Y axis lie at smaller plot Y than ny, as DAXIS draws the Y line to ny -
  // (length - 1). The 0.5 rounds to the nearest unit.
  auto along = [&](double offset) {
    return clampToInt(xAxis ? nx + 0.5 + offset : ny + 0.5 - offset);
  };

  // Ticks every d, the label ticks major.
  auto ordinary = [&] {
    // i runs from -j1 to j2, so ticks cover the whole axis, not only from first on.
    visitSpaced(j2 + j1 + 1, d * f, length, [&](double n) {
      const double i = n - j1;
      const bool major = std::fmod(i, nt) == 0;
      tick(along((first - start) * f + i * d * f), major ? majorLength : minorLength);
    });
  };

  // Calendar labels get major ticks at each calendar step. 28 days, the shortest month, gives the
  // densest spacing for visitSpaced.
  if (dates && stepMode >= 1 && stepMode <= 5) {
    real nominal = 0;
    const double labels = JQQNLB(static_cast<real>(first), static_cast<real>(end), stepMode);
    visitSpaced(labels + 1, 28 * f, length, [&](double n) {
      const real v = QQXLAB(static_cast<real>(first), static_cast<real>(end), static_cast<int>(n), stepMode, nominal);
      tick(along((v - start) * f), majorLength);
    });
    if (tickMode == 1) {
      // Clears the duplicate check so the day ticks are not compared with the last major tick.
      any = false;
      visitSpaced(j2 + j1 + 1, d * f, length, [&](double n) { tick(along((first - start) * f + (n - j1) * d * f), minorLength); });
    } else if (tickMode >= 2) {
      // Calendar ticks of minor length from the major tick base, both ways from first.
      const int k = tickMode - 1;
      // Minor calendar ticks start at the base of a major tick, so centred minor ticks begin where
      // the centred major ones do.
      auto calendar = [&](double to, int from) {
        any = false;
        const double count = JQQNLB(static_cast<real>(first), static_cast<real>(to), k);
        visitSpaced(count + 1 - from, 28 * f, length, [&](double n) {
          const real v = QQXLAB(static_cast<real>(first), static_cast<real>(to), static_cast<int>(n) + from, k, nominal);
          const int p = along((v - start) * f);
          if (skippedTick(p)) return;
          const int b = tickStart(majorLength);
          if (xAxis) {
            RVLINE(p, b, p, tickEnd(b, minorLength));
          } else {
            RVLINE(b, p, tickEnd(b, minorLength), p);
          }
        });
      };
      calendar(end, 0);
      // Backwards from first toward start, beginning at step 1 because step 0 was drawn above.
      calendar(start, 1);
    }
    // Calendar axes skip the ordinary ticks.
    return;
  }

  ordinary();
  if (!decades) return;
  // Ticks at 2..9 times each power of ten within the axis.
  const double lo = -std::trunc(1e-4 + (first - start) / d0 + 1);
  const double hi = std::trunc((end - first) / d0 + 1e-4 + 1);
  const double vmin = std::min(start, end), vmax = std::max(start, end);
  any = false;
  visitSpaced(hi - lo + 1, f, length, [&](double n) {
    const double e = first + (lo + n) * d0;
    for (int k = 2; k <= 9; ++k) {
      const double v = e + std::log10(static_cast<double>(k));
      if (v < vmin || v > vmax) continue;
      const int p = nint((v - start) * f);
      tick(xAxis ? clampToInt(0.5 + nx + static_cast<double>(p)) : clampToInt(0.5 + ny - static_cast<double>(p)),
           minorLength);
    }
  });
}

}  // namespace

void MARKX(real start, real end, real first, real step, int length, int minorLength, int majorLength, int tickCount,
           int nx, int ny, int scalingMode, int tickPosition, int axis) {
  drawTicks(start, end, first, step, length, minorLength, majorLength, tickCount, nx, ny, scalingMode, tickPosition,
            axis);
}

// Returns the widest label of the axis in plot units, measured by NLMESS. It uses the same labels
// as the non-calendar path of drawLabels.
void MAXNUY(real end, real first, real step, int axis, int& width) {
  width = 0;
  const VelGlobal& g = VELGLB;
  const int a = settingsIndex(axis);
  if (g.labelTypes[a] == kLabelNone) return;
  // Only X and Y have a scaling mode; Z is labelled as linear.
  const int scalingMode = a < 2 ? g.scalingModes[a] : 0;
  TextModes modes;
  if (tenPowerLabels(scalingMode, a) || g.labelClasses[a] == 2) TextModes::exponentForms();
  const double n = intervalCount(end, first, step);
  const LabelRange r = labelRange(n, g.axisEndModes[a]);
  const int length = a == 0 ? g.axisLengthX : a == 1 ? g.axisLengthY : g.axisLengthZ;
  const double count = r.count();
  const double spacing = static_cast<double>(length) / std::max(count, 1.0);
  visitSpaced(count, spacing, length, [&](double k) {
    const double i = r.first + k * r.step;
    const double v = static_cast<double>(first) + i * step;
    // While axisTypeMode is 1, negative values get no label and add no width.
    if (g.axisTypeMode == 1 && v < 0) return;
    const LabelText t = labelText(v, clampToInt(i), scalingMode, axis);
    width = std::max(width, NLMESS(t.view()));
  }, kMaxAxisLabels);
}

namespace {

// Draws the labels of an axis and returns their extent across it.
int drawLabels(double start, double end, double first, double step, int length, int mirrored, int nx, int ny,
               int scalingMode, int axis) {
  VelGlobal& g = VELGLB;
  const int a = settingsIndex(axis);
  const int type = g.labelTypes[a];
  if (type == kLabelNone) return 0;
  const bool xAxis = axis == 1;
  const int s = mirrored != 0 ? -1 : 1;

  TextModes modes;
  const bool tenPower = tenPowerLabels(scalingMode, a);
  int just = g.labelJustModes[a];
  int w10 = 0;
  // Powers of ten align on the width of "10", and they are left-justified when justification is
  // AUTO.
  if (tenPower) {
    TextModes::exponentForms();
    w10 = NLMESS("10");
    if (just == kJustAuto) just = kJustLeft;
  }
  if (type == kLabelMyLab) {
    if (just == kJustAuto) just = kJustLeft;
    // rightJustifiedLabelsOn overrides even an explicit LABJUS for user labels.
    if (g.rightJustifiedLabelsOn == 1) just = kJustRight;
  }
  if (g.labelClasses[a] == 2 || type == kLabelExp) TextModes::exponentForms();
  // These shift-character settings last only for this call, as TextModes restores them.
  if (type == kLabelDate && g.dateLanguages[a] == 1) {
    g.shiftCharactersOn = 1;
    g.shiftCharacters[0] = '!';
  }
  const bool exponentForms = tenPower || type == kLabelExp;

  // Computed in 64 bits: the axis's cross coordinate plus the signed label distance and tick share
  // that SETTIC gave the side's sign.
  const long long labelLine =
      static_cast<long long>(xAxis ? ny : nx) + g.labelDistances[a] + tickShare(a);
  const long long L = labelLine;
  const int stepMode = g.dateLabelStepModes[a];
  const bool calendar = type == kLabelDate && stepMode >= 1 && stepMode <= 5;
  const bool centred = g.labelPositionModes[a] == kLabelsCentred;
  // Calendar axes count calendar steps; others count intervals of step.
  double n = calendar ? JQQNLB(static_cast<real>(first), static_cast<real>(end), stepMode)
                      : intervalCount(end, first, step);
  // Centred labels sit between ticks, so there is one fewer than ticks.
  if (centred) n -= 1;
  const double f = static_cast<double>(length - 1) / (end - start);
  if (!std::isfinite(f)) return 0;
  const LabelRange r = labelRange(n, g.axisEndModes[a]);

  const int H = g.characterHeight;
  const double shift = g.scriptShiftFactor, size = g.scriptSizeFactor;
  // Hx is the height of text with an exponent: H plus the exponent's shift and size, rounded.
  // Example: H = 40 and shift + size = 1.5 gives 60.
  const int Hx = clampToInt((shift + size) * H + 0.5);
  double c = H / 2;
  // c offsets rotated labels across their text so that they centre on the tick. For exponent
  // labels with flag 1 it centres on the part below the exponent.
  if (tenPower && g.exponentLabelFlags[a] == 1) c = H - (shift + size) * H / 2;
  const int direction = g.labelDirectionModes[a];
  int angle = 0, E = 0;
  long long y0 = 0, x0 = 0;
  if (xAxis) {
    // Horizontal X labels: E is their height across the axis and y0 their common position. On the
    // unmirrored side, exponents move y0 by H * (shift + size - 1).
    if (direction == 0) {
      E = exponentForms ? Hx : H;
      if (s > 0) {
        y0 = exponentForms ? clampToInt(L + H * (shift + size - 1)) : L;
      } else {
        y0 = L - H;
      }
    } else {
      angle = direction == 2 ? 270 : 90;
      if (direction == 2) c = -c;
      MAXNUY(static_cast<real>(end), static_cast<real>(first), static_cast<real>(step), axis, E);
    }
  } else if (direction == 0) {
    // Horizontal labels on a Y axis extend across it by their widest text.
    MAXNUY(static_cast<real>(end), static_cast<real>(first), static_cast<real>(step), axis, E);
  } else {
    E = exponentForms ? Hx : H;
    if (s < 0) {
      angle = 90;
      x0 = L - H;
    } else if (g.reversedYNameOn == 1) {
      angle = 90;
      x0 = exponentForms ? clampToInt(L + H * (shift + size - 1)) : L;
    } else {
      angle = 270;
      x0 = L + H;
    }
  }

  const double count = r.count();
  // Calendar steps are taken as 30 days to estimate the spacing.
  const double spacing = std::fabs(r.step * (calendar ? 30 : step) * f);
  visitSpaced(count, spacing, length, [&](double k) {
    const double i = r.first + k * r.step;
    double v = first + i * step;
    real nominal = 0;
    if (calendar) {
      v = QQXLAB(static_cast<real>(first), static_cast<real>(end), clampToInt(i), stepMode, nominal);
    }
    // Near-zero values below half a step, left by rounding, are set to 0, so the label reads as
    // zero.
    if ((type == kLabelExp || type == kLabelFExp) && std::fabs(v) < 1e-7 && std::fabs(step / 2) > std::fabs(v)) v = 0;
    // While axisTypeMode is 1, the value 0 gets no label.
    if (g.axisTypeMode == 1 && std::fabs(v) < g.epsilon) return;
    int number = clampToInt(i);
    // A negative userLabelCounts numbers user labels from the other end, n - i.
    if (type == kLabelMyLab && g.userLabelCounts[a] < 0) number = clampToInt(n - i);
    const LabelText t = labelText(v, number, scalingMode, axis);
    // The text keeps the tick's value; only its position moves by half a step, or half the nominal
    // calendar step.
    if (centred) v += calendar ? nominal / 2 : step / 2;
    const double p = (v - start) * f;
    const std::string_view text = t.view();
    const int measured = NLMESS(text);
    const int wAlong = tenPower && g.exponentLabelFlags[a] == 0 ? w10 : measured;
    long long x = 0, y = 0;
    // The extent of the text box along the axis, relative to the position.
    int boxLow = 0, boxHigh = 0;
    if (xAxis && direction == 0) {
      // Horizontal X labels are centred on their position by half their width along the axis.
      x = clampToInt(nx + 0.5 + p - wAlong / 2.0);
      y = y0;
      boxHigh = wAlong;
    } else if (xAxis) {
      x = clampToInt(nx + 0.5 + p - c);
      const int w = measured;
      if (s > 0) {
        y = (just == kJustLeft || just == kJustOutwards) ? L + E : L + w;
        if (angle == 270) y -= w;
      } else if (angle == 90) {
        y = (just == kJustLeft || just == kJustInwards) ? L : L - E + w;
      } else {
        y = (just == kJustLeft || just == kJustInwards) ? L - E : L - w;
      }
      if (angle == 90) {
        boxHigh = H;
      } else {
        boxLow = -H;
      }
    } else if (direction == 0) {
      y = clampToInt(ny - 0.5 - p - c);
      const int w = measured;
      if (s < 0) {
        x = (just == kJustLeft || just == kJustOutwards) ? L - E : L - w;
      } else {
        x = (just == kJustLeft || just == kJustInwards) ? L : L + E - w;
      }
      boxHigh = H;
    } else {
      y = clampToInt((ny - 0.5 - p) + wAlong / 2);
      if (angle == 270) {
        y -= wAlong;
        boxHigh = wAlong;
      } else {
        boxLow = -wAlong;
      }
      x = x0;
    }
    // Shifted labels are pushed back inside the axis length. Example: nx = 100 and a box 0 … 80
    // wide placed at x = 60 moves to x = 100.
    if (g.labelPositionModes[a] == kLabelsShifted) {
      if (xAxis) {
        if (x + boxLow < nx) x = static_cast<long long>(nx) - boxLow;
        if (x + boxHigh > static_cast<long long>(nx) + length) x = static_cast<long long>(nx) + length - boxHigh;
      } else {
        if (y + boxHigh > ny) y = static_cast<long long>(ny) - boxHigh;
        if (y + boxLow < static_cast<long long>(ny) - length) y = static_cast<long long>(ny) - length - boxLow;
      }
    }
    DTEXT(text, clampToInt(x), clampToInt(y), angle, g.characterHeight);
  }, kMaxAxisLabels);
  // E goes to drawName, so the name clears the labels.
  return E;
}

// Draws the name of an axis beyond its labels of extent E.
void drawName(std::string_view name, int length, int mirrored, int nx, int ny, int E, int axis) {
  name = trimmed(name);
  if (name.empty()) return;
  VelGlobal& g = VELGLB;
  const int a = settingsIndex(axis);
  const bool xAxis = axis == 1;
  // The name sits beyond the ticks, and beyond the label distance too when the axis has labels.
  long long D = g.nameDistances[a] + static_cast<long long>(tickShare(a));
  if (g.labelTypes[a] != kLabelNone) D += g.labelDistances[a];
  const int height = g.characterHeight;
  const int nh = g.nameHeight;
  int h = 0, dp = 0, l = 0;
  // The name is measured at the name height. The character height is put back at once, since
  // labels are measured at it.
  setCharacterHeight(nh);
  QQGMSG(name, h, dp, l);
  setCharacterHeight(height);
  long long offset = 0;
  // NAMJUS codes CENT, LEFT and RIGH are 0, 1 and 2. Centring 300 units of name on a length of
  // 1000 gives an offset of 350.
  switch (g.nameJustModes[a]) {
    case 1: offset = 0; break;
    case 2: offset = static_cast<long long>(length) - l; break;
    default: offset = (static_cast<long long>(length) - l) / 2; break;
  }
  long long x = 0, y = 0;
  int angle = 0;
  if (xAxis) {
    x = nx + offset;
    y = mirrored == 0 ? ny + D + E + (h - nh) : ny + D - nh - E - dp;
  } else if (mirrored != 0) {
    angle = 90;
    x = nx + D - E - h;
    y = ny - offset;
  } else if (g.reversedYNameOn == 1) {
    angle = 90;
    x = nx + D + E + dp;
    y = ny - offset;
  } else {
    angle = 270;
    x = nx + D + E + h;
    // Text turned 270° runs downward on the page, so it starts at the top end of the Y axis.
    y = static_cast<long long>(ny) - length + 1 + offset;
  }
  DTEXT(name, clampToInt(x), clampToInt(y), angle, nh);
}

}  // namespace

void LABELX(real start, real end, real first, real step, int length, int mirrored, int nx, int ny, int& extent,
            int scalingMode, int axis) {
  extent = drawLabels(start, end, first, step, length, mirrored, nx, ny, scalingMode, axis);
}

void NAMEX(FStr name, int length, int mirrored, int nx, int ny, int extent, int axis) {
  drawName(name, length, mirrored, nx, ny, extent, axis);
}

void DAXIS(real start, real end, real first, real step, int length, FStr name, int mirrored, int nx, int ny,
           int scalingMode, int axis) {
  VelGlobal& g = VELGLB;
  const int a = settingsIndex(axis);
  // Index 0 is line, 1 ticks, 2 labels and 3 name, in the order of AXCLRS's keywords.
  const int* colours = axis == 1 ? g.axisColoursX : axis == 3 ? g.axisColoursZ : g.axisColoursY;
  const bool xAxis = axis == 1;
  // Must come first: drawTicks, tickShare and drawLabels read the signed lengths it sets.
  SETTIC(mirrored, g.tickPositionModes[a]);
  // NOLINE stores 0 here to leave out the axis line.
  if (g.axisLineSwitches[a] != 0) {
    PartColour colour(colours[0]);
    const long long last = static_cast<long long>(length) - 1;
    if (xAxis) {
      LINEQQ(nx, ny, clampToInt(nx + last), ny);
    } else {
      LINEQQ(nx, ny, nx, clampToInt(ny - last));
    }
  }
  {
    PartColour colour(colours[1]);
    drawTicks(start, end, first, step, length, g.minorTickLength, g.majorTickLength, g.tickCounts[a], nx, ny,
              scalingMode, g.tickPositionModes[a], axis);
  }
  int extent = 0;
  {
    PartColour colour(colours[2]);
    extent = drawLabels(start, end, first, step, length, mirrored, nx, ny, scalingMode, axis);
  }
  {
    PartColour colour(colours[3]);
    // In these modes, the name is placed along the part of the axis from the user origin on.
    // Example: X length 1000, axisPositionX 100 and userOriginX 400 give 700.
    if (g.axisTypeMode == 1 || g.axisSystemKind == 1) {
      const long long rest = xAxis ? static_cast<long long>(length) - (g.userOriginX - g.axisPositionX)
                                   : static_cast<long long>(length) - (g.axisPositionY - g.userOriginY);
      drawName(name, clampToInt(rest), mirrored, g.userOriginX, g.userOriginY, extent, axis);
    } else {
      drawName(name, length, mirrored, nx, ny, extent, axis);
    }
  }
  // Leaves all distances and tick lengths positive for later callers.
  SETTIC(0, 0);
}

// The setters.

namespace {

// lookupKeyword gives a 1-based index, or 0 for an unknown keyword, which changes nothing. GAXSOP
// stores index - 1 for the axes named in cax.
void setKeyword(std::string_view list, FStr copt, FStr cax, int (&field)[3]) {
  const int i = lookupKeyword(list, copt);
  if (i != 0) GAXSOP(cax, i - 1, field[0], field[1], field[2]);
}

}  // namespace

void TICKS(int n, FStr cax) {
  CHKINI("TICKS");
  // A nonzero JQQVAL result means out of range, and nothing is stored.
  if (JQQVAL(n, 0, 1000) != 0) return;
  VelGlobal& g = VELGLB;
  GAXSOP(cax, n, g.tickCounts[0], g.tickCounts[1], g.tickCounts[2]);
}

void TICLEN(int nmaj, int nmin) {
  CHKINI("TICLEN");
  if (JQQVAL(nmaj, 1, 10000) != 0 || JQQVAL(nmin, 1, 10000) != 0) return;
  VELGLB.majorTickLength = nmaj;
  VELGLB.minorTickLength = nmin;
}

void TICPOS(FStr copt, FStr cax) {
  CHKINI("TICPOS");
  setKeyword("LABE+REVE+CENT", copt, cax, VELGLB.tickPositionModes);
}

void TICMOD(FStr copt, FStr cax) {
  CHKINI("TICMOD");
  setKeyword("NONE+DAYS+MONT+QUAR+HALF+YEAR+DMON", copt, cax, VELGLB.dateTickModes);
}

void LOGTIC(FStr copt) {
  CHKINI("LOGTIC");
  const int i = lookupKeyword("AUTO+FULL", copt);
  if (i != 0) VELGLB.logTickMode = i - 1;
}

void AXENDS(FStr copt, FStr cax) {
  CHKINI("AXENDS");
  setKeyword("NONE+NOFI+NOLA+NOEN+ENDS+FIRS+LAST", copt, cax, VELGLB.axisEndModes);
}

void LABPOS(FStr copt, FStr cax) {
  CHKINI("LABPOS");
  VelGlobal& g = VELGLB;
  const std::string key = key3(cax);
  if (key == "BAR") {
    // Bar label codes in keyword order: LEFT and ABOV both give 21, and RIGH and BELO both give
    // 23.
    constexpr int kCodes[8] = {0, 22, 12, 21, 21, 23, 23, 32};
    const int i = lookupKeyword("AUTO+INSI+OUTS+LEFT+ABOV+RIGH+BELO+CENT", copt);
    if (i != 0) g.barLabelPositionMode = kCodes[i - 1];
  } else if (key == "PIE") {
    const int i = lookupKeyword("INTE+EXTE+ALIG", copt);
    if (i != 0) g.pieLabelPositionMode = i - 1;
  } else {
    setKeyword("TICK+CENT+SHIF", copt, cax, g.labelPositionModes);
  }
}

void LABJUS(FStr copt, FStr cax) {
  CHKINI("LABJUS");
  setKeyword("AUTO+LEFT+RIGH+OUTW+INWA", copt, cax, VELGLB.labelJustModes);
}

void LABDIS(int n, FStr cax) {
  CHKINI("LABDIS");
  VelGlobal& g = VELGLB;
  // "CON" is not an axis: it sets the contour label distance, stored as real.
  if (key3(cax) == "CON") {
    if (JQQVAL(n, 1, 100000) == 0) g.contourLabelDistance = static_cast<real>(n);
    return;
  }
  GAXSOP(cax, n, g.labelDistances[0], g.labelDistances[1], g.labelDistances[2]);
}

void LABCLR(int colour, FStr cax) {
  CHKINI("LABCLR");
  if (JQQVAL(colour, -1, -2) != 0) return;
  VelGlobal& g = VELGLB;
  const std::string key = key3(cax);
  if (key == "BAR") {
    g.barLabelColour = colour;
  } else if (key == "PIE") {
    g.pieLabelColour = colour;
  } else if (key == "CON") {
    g.contourLabelColour = colour;
  } else {
    // Only BAR, PIE and CON are accepted here; any other key warns and stores nothing.
    WARNC1(2, cax);
  }
}

void NAME(FStr cstr, FStr cax) {
  CHKINI("NAME");
  VelGlobal& g = VELGLB;
  const int axes = namedAxes(cax);
  for (int k = 0; k < 3; ++k) {
    // namedAxes returns a mask: bit 0 for X, 1 for Y, 2 for Z.
    if (axes & (1 << k)) setField(g.axisNames[k], cstr);
  }
}

void NAMDIS(int n, FStr cax) {
  CHKINI("NAMDIS");
  VelGlobal& g = VELGLB;
  GAXSOP(cax, n, g.nameDistances[0], g.nameDistances[1], g.nameDistances[2]);
}

void NAMJUS(FStr copt, FStr cax) {
  CHKINI("NAMJUS");
  setKeyword("CENT+LEFT+RIGH", copt, cax, VELGLB.nameJustModes);
}

void HNAME(int n) {
  CHKINI("HNAME");
  if (JQQVAL(n, 1, 10000) == 0) VELGLB.nameHeight = n;
}

void RVYNAM() {
  CHKINI("RVYNAM");
  VELGLB.reversedYNameOn = 1;
}

void NOLINE(FStr cax) {
  CHKINI("NOLINE");
  VelGlobal& g = VELGLB;
  GAXSOP(cax, 0, g.axisLineSwitches[0], g.axisLineSwitches[1], g.axisLineSwitches[2]);
}

void AXCLRS(int colour, FStr copt, FStr cax) {
  CHKINI("AXCLRS");
  if (JQQVAL(colour, -1, -2) != 0) return;
  // Parts 1 … 4 index the colour arrays at part - 1; part 5 (ALL) sets all four.
  const int part = lookupKeyword("LINE+TICK+LABE+NAME+ALL ", copt);
  if (part == 0) return;
  VelGlobal& g = VELGLB;
  int* colours[3] = {g.axisColoursX, g.axisColoursY, g.axisColoursZ};
  const int axes = namedAxes(cax);
  for (int k = 0; k < 3; ++k) {
    if (!(axes & (1 << k))) continue;
    for (int j = 0; j < 4; ++j) {
      if (part == 5 || part == j + 1) colours[k][j] = colour;
    }
  }
}

void AXSBGD(int colour) {
  CHKINI("AXSBGD");
  // The colour is stored as given, with no range check.
  VELGLB.axisBackgroundColour = colour;
}

}  // namespace vel
