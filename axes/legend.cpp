/*
 * Builds and draws legends from a caller's character buffer, which holds nlin lines of nmaxln
 * characters. With MIXLEG, a line may be split into several parts by the LEG control character.
 * LEGINI blanks the buffer and sets the defaults, LEGLIN fills lines, and LEGPAT, LEGPOS, LEGTIT
 * and LEGOPT adjust the legend. LEGEND then measures the box and draws frame, title, samples and
 * texts. Plotting routines record entry attributes through SLEGND. legendEntryOf numbers curves
 * and bar sets in one shared sequence in the order they are first asked for, and that order is
 * kept in file-level tables.
 */
#include "axes/legend.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "control/colour.h"
#include "control/level.h"
#include "control/page.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/area.h"
#include "draw/frame.h"
#include "draw/line_style.h"
#include "draw/pattern.h"
#include "draw/polyline.h"
#include "draw/shield_regions.h"
#include "draw/stroke.h"
#include "text/messages.h"
#include "text/text_services.h"

namespace vel {

namespace {

// Character i (0-based) of the buffer; the buffer may be shorter than the
// legend's lines x length, and what lies beyond its end counts as blank.
std::string bufferPart(FStr cbuf, int pos, int count) {
  // A negative count gives an empty string.
  std::string s(static_cast<size_t>(std::max(count, 0)), ' ');
  for (int i = 0; i < count; ++i) s[static_cast<size_t>(i)] = cbuf.at(pos + i);
  return s;
}

// Part 0 of QQGSTR gives the number of parts of the line.
int partCount(FStr cbuf, int line) {
  int pos = 0, count = 0;
  QQGSTR(cbuf, line, 0, pos, count);
  return count;
}

bool started() {
  if (VELGLB.legendActiveOn == 1) return true;
  // Every legend routine but LEGINI, LEGCLR and MIXLEG needs LEGINI first and warns otherwise.
  WARNIN(15);
  return false;
}

real lineDistance() { return VELGLB.lineSpacingFactor * static_cast<real>(VELGLB.characterHeight); }

// NXLEGN and NYLEGN without their checks, for the routines that draw or
// fill a legend, so that their warnings keep the caller's name.
int legendWidthOf(FStr cbuf);
int legendHeightOf(FStr cbuf);

}  // namespace

void QQGSTR(FStr cbuf, int line, int part, int& pos, int& count) {
  const VelGlobal& g = VELGLB;
  const int length = g.legendLineLength;
  pos = (line - 1) * length;
  count = 1;
  // Without MIXLEG, each line is one part: part 0 counts 1 and part 1 covers the whole line.
  if (g.multiLineLegendOn != 1) {
    if (part >= 1) count = length;
    return;
  }
  const char leg = g.controlCharacters[3];
  if (part == 0) {
    for (int i = 0; i < length; ++i)
      if (cbuf.at(pos + i) == leg) ++count;
    return;
  }
  // Skip to the part's first character, then count up to the next LEG character.
  int start = 0, seen = 0;
  // Example with LEG written as '|': line "ab|cd" of length 10 gives part 1 as pos + 0, count 2.
  // Part 2 is pos + 3, count 7, because trailing blanks up to the line end belong to the last
  // part.
  while (seen < part - 1 && start < length) {
    if (cbuf.at(pos + start) == leg) ++seen;
    ++start;
  }
  int end = start;
  while (end < length && cbuf.at(pos + end) != leg) ++end;
  pos += start;
  count = end - start;
}

void LEGINI(FBuf cbuf, int nlin, int nmaxln) {
  VelGlobal& g = VELGLB;
  CHKINI("LEGINI");
  // The buffer must hold at least nlin * nmaxln characters; otherwise the legend stays
  // uninitialised.
  if (JQQVAL(nlin, 1, kLegendEntries) != 0 || JQQVAL(nmaxln, 1, 80) != 0) return;
  if (cbuf.n < nlin * nmaxln) {
    WARNIN(17);
    return;
  }
  std::fill(cbuf.p, cbuf.p + cbuf.n, ' ');
  g.legendActiveOn = 1;
  g.legendAutoPositionOn = 1;
  g.legendExplicitOn = 0;
  g.legendLineCount = nlin;
  g.legendLineLength = nmaxln;
  // Defaults: samples 4 character heights long, margins of half a line spacing, parts one line
  // spacing apart and the title "Legende".
  g.legendLineFactor = 4;
  g.legendMarginFactor = static_cast<real>(0.5);
  g.legendPartSpacingFactor = 1;
  setField(g.legendTitle, "Legende");
  setField(g.legendDefinedLines, "");
  g.legendWidth = g.legendHeight = 0;
  g.legendTextWidth = 0;
  g.legendTitleWiderOn = 0;
}

void LEGLIN(FBuf cbuf, FStr cstr, int ilin) {
  VelGlobal& g = VELGLB;
  CHKINI("LEGLIN");
  if (!started() || JQQVAL(ilin, 1, g.legendLineCount) != 0) return;
  const int n = trimmedLength(cstr);
  if (n > g.legendLineLength) {
    WARNC1(16, cstr);
    return;
  }
  const int start = (ilin - 1) * g.legendLineLength;
  // The text is blank-padded to the full line length, which clears what an earlier, longer text
  // left behind. Writing stops at the buffer end.
  for (int i = 0; i < g.legendLineLength; ++i) {
    const int k = start + i;
    if (k >= cbuf.n) break;
    cbuf.p[k] = i < n ? cstr.p[i] : ' ';
  }
  const FStr buffer(cbuf.p, cbuf.n);
  // The largest box seen so far is kept for SLEGND, which shields the legend region before LEGEND
  // measures the buffer again.
  g.legendWidth = std::max(g.legendWidth, legendWidthOf(buffer));
  g.legendHeight = std::max(g.legendHeight, legendHeightOf(buffer));
}

int NXLEGN(FStr cbuf) {
  CHKINI("NXLEGN");
  if (!started()) return 0;
  return legendWidthOf(cbuf);
}

int NYLEGN(FStr cbuf) {
  CHKINI("NYLEGN");
  if (!started()) return 0;
  return legendHeightOf(cbuf);
}

namespace {

// As side effects, it stores the widest part in legendTextWidth and whether the title is wider,
// which LEGEND uses to centre the samples.
int legendWidthOf(FStr cbuf) {
  VelGlobal& g = VELGLB;
  const real h = static_cast<real>(g.characterHeight);
  const real d = lineDistance();
  const real f1 = g.legendLineFactor, f2 = g.legendMarginFactor;
  int widest = 0;
  for (int line = 1; line <= g.legendLineCount; ++line) {
    const int parts = partCount(cbuf, line);
    for (int k = 1; k <= parts; ++k) {
      int pos = 0, count = 0;
      QQGSTR(cbuf, line, k, pos, count);
      if (count > 0) {
        const std::string part = bufferPart(cbuf, pos, count);
        widest = std::max(widest, NLMESS(std::string_view(part)));
      }
    }
  }
  g.legendTextWidth = widest;
  // Example: widest part 300, line spacing 45 and margin factor 0.5 give 345. A sample factor of 4
  // at height 30 adds 30 * 5 = 150 for the sample plus a gap of one character height, giving 495.
  int width = truncInt(static_cast<real>(widest) + 2 * f2 * d);
  if (std::fabs(f1) > static_cast<real>(0.001)) width = truncInt(h * (1 + f1) + static_cast<real>(width));
  const int tw = NLMESS(fieldView(g.legendTitle));
  g.legendTitleWiderOn = 0;
  // A wider title sets the width by itself plus the margins, and the samples and texts are later
  // centred under it.
  if (tw > width) {
    width = truncInt(static_cast<real>(tw) + 2 * f2 * d);
    g.legendTitleWiderOn = 1;
  }
  // Line spacings and frames may be as large as the caller likes: the width
  // is summed in 64 bits and kept in the int range.
  if (g.frameThickness > 0) width = clampInt(width + 2LL * g.frameThickness);
  return width;
}

int legendHeightOf(FStr cbuf) {
  VelGlobal& g = VELGLB;
  const real d = lineDistance();
  real s = 0;
  for (int line = 1; line <= g.legendLineCount; ++line)
    s += g.legendPartSpacingFactor * d * static_cast<real>(partCount(cbuf, line) - 1);
  // Example: three one-part lines, height 30, spacing 45 and margin factor 0.5 give 30 + 3 * 45 =
  // 165. A title adds 67.5, and rounding gives 233.
  real height = static_cast<real>(g.characterHeight) + s +
                (2 * g.legendMarginFactor + static_cast<real>(g.legendLineCount - 1)) * d;
  if (g.frameThickness > 0) height += 2 * static_cast<real>(g.frameThickness);
  if (trimmedLength(fieldView(g.legendTitle)) > 0) height += static_cast<real>(1.5) * d;
  return truncInt(height + static_cast<real>(0.5));
}

}  // namespace

namespace {

// Per kind of item: how many of the other kind had been asked for when
// item n was first asked for (-1: not yet), and how many items were asked for.
int entryShift[2][kLegendEntries + 1];
int itemsAsked[2];

void forgetLegendOrder() {
  // Zero-initialised statics would read as shift 0 for every entry, so the table must be filled
  // with -1 before the first call. The start-up call below does this.
  for (auto& shifts : entryShift) std::fill(std::begin(shifts), std::end(shifts), -1);
  itemsAsked[0] = itemsAsked[1] = 0;
}

[[maybe_unused]] const bool orderResetRegistered = registerResetHook(forgetLegendOrder);
[[maybe_unused]] const bool orderStarted = (forgetLegendOrder(), true);

}  // namespace

int legendEntryOf(LegendItem kind, int n) {
  const int k = kind == LegendItem::Curve ? 0 : 1;
  const int other = itemsAsked[1 - k];
  // Numbers outside 1..30 are shifted by the current count of the other kind but are not recorded,
  // so they never take an entry.
  if (n < 1 || n > kLegendEntries) return clampInt(0LL + n + other);
  int& shift = entryShift[k][n];
  // Only the first request fixes the shift; asking again for the same n gives the same entry.
  // Example: curves 1 and 2, then bar set 1, then curve 3 give entries 1, 2, 3 and 4.
  if (shift < 0) {
    shift = other;
    ++itemsAsked[k];
  }
  return n + shift;
}

void restartLegendOrder() { forgetLegendOrder(); }

void SLEGND(int n) {
  VelGlobal& g = VELGLB;
  // On the first entry, the region the legend will cover is shielded. With automatic placement,
  // that region is the upper right corner of the axis system, inset by the margin. Its size comes
  // from the largest box seen by LEGLIN.
  if (n == 1 && g.autoShieldFlags[kShieldByLegend - 1] == 1) {
    const real pad = g.legendMarginFactor * static_cast<real>(g.characterHeight);
    int x = g.legendPositionX, y = g.legendPositionY;
    if (g.legendAutoPositionOn != 0) {
      x = truncInt(static_cast<real>(0LL + g.axisRightX - g.legendWidth) - pad);
      y = truncInt(static_cast<real>(g.axisTopY) + pad);
    }
    QQSHLD(kShieldByLegend, ShieldRegion::rectangle(x, y, g.legendWidth, g.legendHeight));
  }
  // Once LEGPAT has defined entries, plotted items only count, and the entry table is left as
  // LEGPAT set it.
  if (g.legendExplicitOn == 1) return;
  if (n >= 1 && n <= kLegendEntries) {
    const int i = n - 1;
    g.legendColours[i] = g.currentColour;
    g.legendThicknesses[i] = g.curveThickness;
    // A negative marker increment means symbols only, so no line sample. An increment of 0 means a
    // line without symbols.
    g.legendLineStyles[i] = g.markerIncrement < 0 ? -1 : g.lineStyle;
    g.legendSymbols[i] = g.markerIncrement == 0 ? -1 : g.symbolNumber;
    g.legendPatterns[i] = g.legendPatternOn == 1 ? g.currentPattern : -1;
  }
  g.legendEntryCount = std::max(g.legendEntryCount, n);
}

void LEGPAT(int ityp, int ithk, int isym, int iclr, int ipat, int ilin) {
  VelGlobal& g = VELGLB;
  CHKINI("LEGPAT");
  if (!started()) return;
  bool bad = false;
  bad |= JQQVAL(ityp, -1, 7) != 0;
  bad |= JQQVAL(ithk, 1, 0) != 0;
  bad |= JQQVAL(isym, -1, 21) != 0;
  bad |= JQQVAL(iclr, -1, -2) != 0;
  bad |= JQQVAL(ipat, -1, -2) != 0;
  bad |= JQQVAL(ilin, 1, kLegendEntries) != 0;
  if (bad) return;
  const int i = ilin - 1;
  g.legendDefinedLines[i] = '1';
  g.legendExplicitOn = 1;
  g.legendLineStyles[i] = ityp;
  g.legendThicknesses[i] = ithk;
  g.legendSymbols[i] = isym;
  // Colour -1 takes the colour current at the time of this call.
  g.legendColours[i] = iclr == -1 ? g.currentColour : iclr;
  g.legendPatterns[i] = ipat;
}

void LEGPOS(int nx, int ny) {
  VelGlobal& g = VELGLB;
  CHKINI("LEGPOS");
  if (!started()) return;
  g.legendPositionX = nx;
  // The y value is converted by JQQYVL, so it is stored measured from the top, like the automatic
  // positions.
  g.legendPositionY = JQQYVL(ny);
  g.legendAutoPositionOn = 0;
}

void LEGTIT(FStr cstr) {
  CHKINI("LEGTIT");
  if (!started()) return;
  setField(VELGLB.legendTitle, cstr.sv().substr(0, std::min<size_t>(cstr.sv().size(), 20)));
}

void LEGOPT(real x1, real x2, real x3) {
  VelGlobal& g = VELGLB;
  CHKINI("LEGOPT");
  if (!started()) return;
  // Written as !(x > 0) so that NaN is rejected along with zero and negative factors.
  if (!(x1 > 0) || !(x2 > 0) || !(x3 > 0)) {
    WARNIN(2);
    return;
  }
  g.legendLineFactor = x1;
  g.legendMarginFactor = x2;
  g.legendPartSpacingFactor = x3;
}

void LEGCLR() {
  CHKINI("LEGCLR");
  VELGLB.legendColourOn = 1;
}

void MIXLEG() {
  CHKINI("MIXLEG");
  VELGLB.multiLineLegendOn = 1;
}

void LEGEND(FStr cbuf, int ncor) {
  VelGlobal& g = VELGLB;
  // LEGEND needs an open plot at level 2 or 3.
  if (JQQLEV(2, 3, "LEGEND") != 0) return;
  if (!started()) return;
  const int lines = g.legendLineCount;
  if (g.legendExplicitOn == 1) {
    for (int i = 1; i <= lines; ++i) {
      if (g.legendDefinedLines[i - 1] != '1') {
        QQSERR("Undefined legend line");
        WARNI1(105, i);
      }
    }
  } else if (g.legendEntryCount < lines) {
    // Too few recorded entries only warn; the remaining lines are drawn from whatever the entry
    // table holds.
    WARNI1(42, lines - g.legendEntryCount);
  }
  const int hgt = g.characterHeight;
  const real h = static_cast<real>(hgt);
  const real f1 = g.legendLineFactor, f2 = g.legendMarginFactor, f3 = g.legendPartSpacingFactor;
  const real pad = f2 * h;
  const real d = lineDistance();
  bool anyLine = false;
  for (int i = 0; i < lines; ++i) anyLine |= g.legendLineStyles[i] >= 0;
  // With no line samples at all, symbols and texts move left by a quarter of the unused sample
  // length. Example: factor 4 and height 30 give (3.2 * 30) / 4 = 24.
  const int shift = anyLine ? 0 : truncInt((f1 - static_cast<real>(0.8)) * h / 4);
  const int ny = legendHeightOf(cbuf);
  const int nx = legendWidthOf(cbuf);

  int x = g.legendPositionX, y = g.legendPositionY;
  if (g.legendAutoPositionOn != 0) {
    // The corner is checked only in automatic mode. Corners 1..4 are the lower left, lower right,
    // upper right and upper left of the page, and 5..8 are the same corners of the axis system,
    // all inset by the margin.
    if (JQQVAL(ncor, 1, 8) != 0) return;
    // Page positions are taken relative to the origin, so the origin shift is subtracted.
    const int pageLeft = truncInt(pad - static_cast<real>(g.originX));
    // Origins, axis positions and box sizes may lie anywhere in the int
    // range: their differences are taken in 64 bits.
    const int pageRight = truncInt(static_cast<real>(0LL + g.pageExtentX - g.originX - nx) - pad);
    const int pageTop = truncInt(pad - static_cast<real>(g.originY));
    const int pageBottom = truncInt(static_cast<real>(0LL + g.pageExtentY - g.originY - ny) - pad);
    const int axisLeft = truncInt(static_cast<real>(g.axisPositionX) + pad);
    const int axisRight = truncInt(static_cast<real>(0LL + g.axisRightX - nx) - pad);
    const int axisTop = truncInt(static_cast<real>(g.axisTopY) + pad);
    const int axisBottom = truncInt(static_cast<real>(0LL + g.axisPositionY - ny) - pad);
    const int xs[8] = {pageLeft, pageRight, pageRight, pageLeft, axisLeft, axisRight, axisRight, axisLeft};
    const int ys[8] = {pageBottom, pageBottom, pageTop, pageTop, axisBottom, axisBottom, axisTop, axisTop};
    x = xs[ncor - 1];
    y = ys[ncor - 1];
  }
  // The shield that SLEGND set around the legend region is deleted before the legend is drawn into
  // it.
  if (g.autoShieldFlags[kShieldByLegend - 1] == 1) SHIELD("LEGEND", "DELETE");
  // Every position below is measured from the top of the page already; the
  // text and area routines must not convert it for a bottom page origin.
  const int savedInternal = g.internalCoordinatesOn;
  g.internalCoordinatesOn = 1;

  // The box is placed in 64 bits and brought back into the int range.
  const int ft = g.frameThickness;
  const long long inset = ft > 0 ? ft : 0;
  // A positive frame thickness is drawn inside the box, and the contents are moved in by it. A
  // negative thickness is drawn on the box as given.
  if (ft > 0)
    DFRAME(clampInt(x + inset - 1), clampInt(y + inset - 1), clampInt(nx - 2 * inset), clampInt(ny - 2 * inset), ft,
           0);
  if (ft < 0) DFRAME(x, y, nx, ny, ft, 0);

  // ty is the top of the first text row: the box top plus the margin and the frame inset.
  int ty = clampInt(truncInt(static_cast<real>(y) + f2 * d) + inset);
  const int tw = NLMESS(fieldView(g.legendTitle));
  if (tw > 0) {
    DTEXT(fieldView(g.legendTitle), clampInt(x + (0LL + nx - tw) / 2), ty, 0, hgt);
    ty = truncInt(static_cast<real>(ty) + static_cast<real>(1.5) * d);
  }
  int x0;
  if (g.legendTitleWiderOn == 1) {
    // Under a wider title, the block of sample, gap and widest text is centred in the box.
    x0 = clampInt(x + (0LL + nx - truncInt(static_cast<real>(g.legendTextWidth) + (1 + f1) * h)) / 2);
  } else {
    x0 = clampInt(truncInt(static_cast<real>(x) + f2 * d) + inset);
  }
  const int x1 = truncInt(static_cast<real>(x0) + f1 * h);
  const bool samples = std::fabs(f1) > static_cast<real>(0.001);
  const int savedColour = g.currentColour;

  if (samples) {
    const int savedStyle = g.lineStyle, savedPattern = g.currentPattern, savedSize = g.symbolSize;
    // Symbols are drawn at 0.8 character heights, and ym is the middle of the first text row.
    g.symbolSize = truncInt(static_cast<real>(0.8) * h);
    int ym = clampInt(0LL + ty + hgt / 2);
    for (int i = 1; i <= lines; ++i) {
      const int e = i - 1;
      const bool defined = g.legendExplicitOn != 1 || g.legendDefinedLines[e] == '1';
      if (defined) {
        SETCLR(g.legendColours[e]);
        if (g.legendPatterns[e] != -1) {
          SHDPAT(g.legendPatterns[e]);
          LINTYP(0);
          int rx[4] = {x0, x1, x1, x0};
          // A pattern sample is a filled rectangle one character height tall, covering the sample
          // length.
          const int top = clampInt(0LL + ym - hgt / 2), bottom = clampInt(0LL + top + hgt - 1);
          int ry[4] = {top, top, bottom, bottom};
          AREAF(rx, ry, 4);
        } else {
          if (g.legendLineStyles[e] >= 0) {
            LINTYP(g.legendLineStyles[e]);
            const int passes = std::min(g.legendThicknesses[e], 10000);
            for (int k = 1; k <= passes; ++k) {
              // The passes alternate around the centre line at offsets 0, 1, -1, 2, -2 and so on.
              // The dash state is reset on each pass so every pass starts the pattern at x0. At
              // most 10000 passes are drawn.
              g.parallelOffset = static_cast<real>(k % 2 == 0 ? k / 2 : -(k / 2));
              g.dashIndex = 1;
              g.dashPenUp = 0;
              g.dashRemaining = static_cast<real>(g.dashLengths[0]);
              LINEQQ(x0, ym, x1, ym);
            }
            QQSTRK();
            g.parallelOffset = 0;
          }
          if (g.legendSymbols[e] >= 0) DSYMBL(g.legendSymbols[e], clampInt((0LL + x0 + x1) / 2 - shift), ym);
        }
      }
      // ym steps by one line spacing plus the spacing of the line's extra parts, so each sample
      // stays level with the first part of its text line.
      ym = truncInt(static_cast<real>(ym) + d + f3 * static_cast<real>(partCount(cbuf, i) - 1) * d);
    }
    SETCLR(savedColour);
    LINTYP(savedStyle);
    SHDPAT(savedPattern);
    g.symbolSize = savedSize;
  }

  // With samples, the texts start one character height after the sample's end.
  const long long gap = samples ? hgt : 0;
  const int xt = clampInt(truncInt(static_cast<real>(x0) + f1 * h - static_cast<real>(shift)) + gap);
  int yt = ty;
  for (int i = 1; i <= lines; ++i) {
    // With LEGCLR, each text takes its entry's colour. The saved colour is restored after the last
    // line.
    if (g.legendColourOn == 1) SETCLR(g.legendColours[i - 1]);
    const int parts = partCount(cbuf, i);
    for (int k = 1; k <= parts; ++k) {
      if (k > 1) yt = truncInt(static_cast<real>(yt) + f3 * d);
      int pos = 0, count = 0;
      QQGSTR(cbuf, i, k, pos, count);
      if (count > 0) {
        const std::string part = bufferPart(cbuf, pos, count);
        DTEXT(std::string_view(part), xt, yt, 0, hgt);
      }
    }
    yt = truncInt(static_cast<real>(yt) + d);
  }
  if (g.legendColourOn == 1) SETCLR(savedColour);
  g.internalCoordinatesOn = savedInternal;
}

}  // namespace vel
