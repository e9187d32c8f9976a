/*
 * Works out the numeric labels of bars and the framed text labels of pie segments. labelBox sizes
 * a bar's number box from NLNUMB and the character height, and turns the AUTO mode into an inside
 * or outside position code. The two place functions turn that code into left and top coordinates
 * and shift some codes for 3-D bars. drawBarLabel draws the number, temporarily switching to the
 * label colour. For pie segments, forEachBoxLine yields the segment's legend lines followed by its
 * value lines, and both BOXSIZ and BOXDRW walk that same sequence.
 */
#include "plots/value_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "control/colour.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "text/messages.h"
#include "text/number_output.h"
#include "text/numbers.h"

namespace vel {

namespace {

// Position codes are 10 * along + across, with across 2 meaning centred across the bar.
constexpr int kAuto = 0, kOutsideCentred = 12, kInsideCentred = 22;

real charHeight() { return static_cast<real>(VELGLB.characterHeight); }

// The box around the number and the position code to use. AUTO puts the
// label inside when the box is strictly narrower than the bar across and
// the box, where the inside position puts it, lies wholly within the bar
// along it: that position starts 1.25 h in from the end (vertical bars) or
// ends there (horizontal bars), so a box that is merely shorter than the
// bar would reach past its base or into the bar below. wide x high is the
// bar's extent on the page.
BarLabel labelBox(real value, int wide, int high, bool vertical) {
  const real h = charHeight();
  BarLabel label;
  label.value = value;
  // The box is the number's drawn length plus h/2 wide and 1.5 h high.
  const real length = static_cast<real>(NLNUMB(value, VELGLB.barLabelDigits));
  label.width = nint(length + h / 2);
  label.height = nint(static_cast<real>(1.5) * h);
  label.code = VELGLB.barLabelPositionMode;
  if (label.code == kAuto) {
    // The room needed along the bar is 1.25 h of offset plus the box. With h = 20, a vertical bar
    // 50 high needs 55, so the label goes outside even though the box is only 30 high.
    const real inside = vertical ? static_cast<real>(2.75) * h : length + static_cast<real>(1.75) * h;
    const bool fits = vertical ? label.width < wide && inside <= static_cast<real>(high)
                               : label.height < high && inside <= static_cast<real>(wide);
    label.code = fits ? kInsideCentred : kOutsideCentred;
  }
  return label;
}

// A value line is built in a buffer long enough for the longest: a 20-character
// text and blank, a 40-character number, " % " and another 20-character text.
constexpr int kValueLineLength = 84;

// A blank-filled fixed buffer, and the length of its text without trailing blanks.
struct ValueLine {
  char text[kValueLineLength];
  int length;
};

ValueLine valueLine(std::string_view left, std::string_view right, real x, int ndig, int iperc) {
  ValueLine line{};
  std::fill(std::begin(line.text), std::end(line.text), ' ');
  int k = 0;
  // Characters past the buffer are dropped, so overlong texts are truncated rather than
  // overflowing.
  auto put = [&](std::string_view s) {
    for (char c : s)
      if (k < kValueLineLength) line.text[k++] = c;
  };
  left = trimmed(left);
  right = trimmed(right);
  if (!left.empty()) {
    put(left);
    put(" ");
  }
  char number[kNumberStringLength];
  const int nl = fixedPointString(x, ndig, number);
  // Clamping nl keeps a negative or oversized length from reading outside the number buffer.
  put(std::string_view(number, static_cast<size_t>(std::clamp(nl, 0, kNumberStringLength))));
  put(iperc != 0 ? " % " : " ");
  if (!right.empty()) put(right);
  // Trailing blanks do not count, so a line ending in the lone separator, such as "12.5 ", has
  // length 4.
  line.length = trimmedLength(std::string_view(line.text, static_cast<size_t>(k)));
  return line;
}

// The lines of the label box of segment iseg: the segment's text lines of
// the legend buffer, then the value lines of the label mode.
template <class Visit>
void forEachBoxLine(FStr cbuf, int nlin, int iseg, real xdat, real xperc, Visit visit) {
  const VelGlobal& g = VELGLB;
  const int length = g.legendLineLength;
  if (nlin > 0 && length > 0) {
    const long long first = static_cast<long long>(iseg - 1) * nlin + 1;
    for (long long j = first; j < first + nlin && j <= g.legendLineCount; ++j) {
      if (j < 1) continue;
      const long long pos = (j - 1) * length;
      // A line that runs past the end of cbuf is cut short, and one wholly beyond it becomes
      // empty.
      const long long have = std::min<long long>(length, cbuf.n - pos);
      const std::string_view text = have > 0 ? std::string_view(cbuf.p + pos, static_cast<size_t>(have))
                                             : std::string_view();
      // The flag true marks legend lines, so BOXSIZ can leave empty ones out of the line count;
      // value lines always count.
      visit(trimmed(text), true);
    }
  }
  std::string_view left(g.pieLabelTexts[0], sizeof g.pieLabelTexts[0]);
  std::string_view right(g.pieLabelTexts[1], sizeof g.pieLabelTexts[1]);
  // Mode 1 gives the percent line, mode 2 the data line, and mode 3 the data line plus a bare
  // percent line. Other modes add no value lines.
  switch (g.pieLabelMode) {
    case 1: {
      const ValueLine v = valueLine(left, right, xperc, g.piePercentDigits, 1);
      visit(std::string_view(v.text, static_cast<size_t>(v.length)), false);
      break;
    }
    case 2:
    case 3: {
      const ValueLine v = valueLine(left, right, xdat, g.pieDataDigits, 0);
      visit(std::string_view(v.text, static_cast<size_t>(v.length)), false);
      if (g.pieLabelMode == 3) {
        const ValueLine p = valueLine("", "", xperc, g.piePercentDigits, 1);
        visit(std::string_view(p.text, static_cast<size_t>(p.length)), false);
      }
      break;
    }
    default:
      break;
  }
}

// The extent of a bar between two plot positions, which values far off the
// axes put at opposite int limits.
int span(int a, int b) { return clampInt(std::llabs(0LL + b - a)); }

}  // namespace

// Modes 1 to 6 pick a value; any other mode labels the bar with 0.
real barLabelValue(real position, real first, real second) {
  switch (VELGLB.barLabelMode) {
    case 1: return second;
    case 2: return first;
    case 3: return std::max(first, second);
    case 4: return std::min(first, second);
    case 5: return second - first;
    case 6: return position;
    default: return 0;
  }
}

BarLabel placeVerticalBarLabel(real value, int xa, int xb, int ya, int yb, bool threeD, real depth, real angle) {
  const real h = charHeight();
  // For vertical bars the across extent is x and the along extent is y. span clamps extreme
  // separations into int range.
  BarLabel label = labelBox(value, span(xa, xb), span(ya, yb), true);
  const real l = static_cast<real>(NLNUMB(value, VELGLB.barLabelDigits));
  const real fxa = static_cast<real>(xa), fxb = static_cast<real>(xb);
  const real fya = static_cast<real>(ya), fyb = static_cast<real>(yb);
  // The code splits into digits: 12 gives across 2 and along 1.
  const int across = label.code % 10, along = label.code / 10;
  switch (across) {
    case 1: label.left = nint(fxa - l - static_cast<real>(1.25) * h); break;
    case 3: label.left = nint(fxb + static_cast<real>(0.75) * h); break;
    // Centring puts the number's midpoint over the bar's midpoint. The h/4 removed here is added
    // back in drawBarLabel.
    default: label.left = nint(fxa + (fxb - fxa - l) / 2 - h / 4); break;
  }
  // The along cases mirror on which end yb is. Along 1 lies beyond yb, away from ya; along 2 lies
  // 1.25 h inside from yb; the default is centred between the two ends.
  if (ya >= yb) {
    switch (along) {
      case 1: label.top = nint(fyb - static_cast<real>(2.25) * h); break;
      case 2: label.top = nint(fyb + static_cast<real>(1.25) * h); break;
      default: label.top = nint(fyb + (fya - fyb - h) / 2 - h / 4); break;
    }
  } else {
    switch (along) {
      case 1: label.top = nint(fyb + static_cast<real>(0.75) * h); break;
      case 2: label.top = nint(fyb - static_cast<real>(2.75) * h); break;
      default: label.top = nint(fya + (fyb - fya - h) / 2 - h / 4); break;
    }
  }
  // Only codes 12 and 23 move. Code 12 shifts half the depth across and the full depth up, code 23
  // the full depth in both directions. truncInt truncates the moved coordinates rather than
  // rounding them.
  if (threeD) {
    const real dx = depth * std::cos(angle), dy = depth * std::sin(angle);
    if (label.code == 12) {
      label.left = truncInt(static_cast<real>(label.left) + dx / 2);
      label.top = truncInt(static_cast<real>(label.top) - dy);
    } else if (label.code == 23) {
      label.left = truncInt(static_cast<real>(label.left) + dx);
      label.top = truncInt(static_cast<real>(label.top) - dy);
    }
  }
  return label;
}

BarLabel placeHorizontalBarLabel(real value, int ya, int yb, int xs, int xe, bool threeD, real depth, real angle) {
  const real h = charHeight();
  BarLabel label = labelBox(value, span(xs, xe), span(ya, yb), false);
  const real l = static_cast<real>(NLNUMB(value, VELGLB.barLabelDigits));
  const real fya = static_cast<real>(ya), fyb = static_cast<real>(yb);
  const real fxs = static_cast<real>(xs), fxe = static_cast<real>(xe);
  const int across = label.code % 10, along = label.code / 10;
  switch (across) {
    // ya is the upper edge, so across 1 puts the label above the bar and across 3 below it.
    case 1: label.top = nint(fya - static_cast<real>(2.25) * h); break;
    case 3: label.top = nint(fyb + static_cast<real>(0.75) * h); break;
    default: label.top = nint(fya + (fyb - fya - h) / 2 - h / 4); break;
  }
  // When xs <= xe the bar runs to the right. Along 1 then lies past xe, along 2 inside ending
  // before xe, and the default centres the number at (xs + xe) / 2.
  if (xs <= xe) {
    switch (along) {
      case 1: label.left = nint(fxe + static_cast<real>(0.75) * h); break;
      case 2: label.left = nint(fxe - l - static_cast<real>(1.75) * h); break;
      default: label.left = nint(fxe - (l + fxe - fxs) / 2 - h / 4); break;
    }
  } else {
    switch (along) {
      case 1: label.left = nint(fxe - l - static_cast<real>(1.25) * h); break;
      case 2: label.left = nint(fxe + static_cast<real>(1.25) * h); break;
      default: label.left = nint(fxs - (l + fxs - fxe) / 2 - h / 4); break;
    }
  }
  if (threeD) {
    const real dx = depth * std::cos(angle), dy = depth * std::sin(angle);
    // For horizontal bars it is codes 12 and 21 that are moved.
    if (label.code == 12) {
      label.left = truncInt(static_cast<real>(label.left) + dx);
      label.top = truncInt(static_cast<real>(label.top) - dy / 2);
    } else if (label.code == 21) {
      label.left = truncInt(static_cast<real>(label.left) + dx);
      label.top = truncInt(static_cast<real>(label.top) - dy);
    }
  }
  return label;
}

void drawBarLabel(const BarLabel& label) {
  VelGlobal& g = VELGLB;
  const real h = charHeight();
  const int saved = g.currentColour;
  // A label colour of -1 keeps the current colour; any other value is set for the number and the
  // saved colour restored afterwards.
  const bool coloured = g.barLabelColour != -1;
  if (coloured) SETCLR(g.barLabelColour);
  DNUMQQ(label.value, g.barLabelDigits, nint(static_cast<real>(label.left) + h / 4),
         nint(static_cast<real>(label.top) + h / 4));
  if (coloured) SETCLR(saved);
}

void BLDSTR(FBuf cstr, FStr cleft, FStr cright, real x, int ndig, int iperc) {
  const ValueLine line = valueLine(cleft, cright, x, ndig, iperc);
  // assign fits the line to the caller's buffer.
  cstr.assign(std::string_view(line.text, static_cast<size_t>(line.length)));
}

void BOXSIZ(FStr cbuf, int nlin, int iseg, real xdat, real xperc, int& nw, int& nh) {
  const VelGlobal& g = VELGLB;
  int lines = 0, widest = 0;
  forEachBoxLine(cbuf, nlin, iseg, xdat, xperc, [&](std::string_view line, bool text) {
    const int length = NLMESS(FStr(line));
    // Empty legend lines are not counted, but they still take part in the widest check, where they
    // add 0.
    if (!text || length > 0) ++lines;
    widest = std::max(widest, length);
  });
  if (lines == 0) {
    nw = nh = 0;
    return;
  }
  const real h = charHeight(), f = g.lineSpacingFactor, ft = static_cast<real>(g.frameThickness);
  nw = nint(static_cast<real>(widest) + static_cast<real>(0.5) * h * f + 2 * ft);
  // Example: 2 lines, h 20, f 1.5 and frame 1 give 1.5 * 30 + 20 + 2 = 67.
  nh = nint((static_cast<real>(lines) - static_cast<real>(0.5)) * h * f + h + 2 * ft);
}

void BOXDRW(FStr cbuf, int nlin, int iseg, real xdat, real xperc, int nx, int ny, int nw, int ialign) {
  const VelGlobal& g = VELGLB;
  const real h = charHeight(), f = g.lineSpacingFactor, ft = static_cast<real>(g.frameThickness);
  const real q = static_cast<real>(0.25) * h * f;
  // The first line starts a frame width plus a quarter line step below ny, and each visited line
  // then advances y by one step of h * f.
  int y = truncInt(static_cast<real>(ny) + ft + q);
  forEachBoxLine(cbuf, nlin, iseg, xdat, xperc, [&](std::string_view line, bool) {
    const int length = NLMESS(FStr(line));
    int x = 0;
    switch (ialign) {
      case 1: x = truncInt(static_cast<real>(nx) + ft + q); break;
      // Right alignment ends the text ft + q inside the right edge. 0LL keeps nx + nw from
      // overflowing int.
      case 2: x = truncInt(static_cast<real>(0LL + nx + nw) - ft - q - static_cast<real>(length)); break;
      // Integer halving can put the text one unit left of the exact centre.
      default: x = clampInt(static_cast<long long>(nx) + (static_cast<long long>(nw) - length) / 2); break;
    }
    if (length > 0) DTEXT(FStr(line), x, y, 0, g.characterHeight);
    y = truncInt(static_cast<real>(y) + h * f);
  });
}

}  // namespace vel
