#include "axes/titles.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "axes/polar.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "text/messages.h"
#include "text/text_settings.h"

namespace vel {

void TITLIN(FStr cstr, int n) {
  CHKINI("TITLIN");
  // |n| of the smallest int does not exist; it is out of range anyway.
  const int k = n < 0 ? (n < -4 ? 5 : -n) : n;
  if (JQQVAL(k, 1, 4) != 0) return;
  VelGlobal& g = VELGLB;
  g.titleUnderlineFlags[k - 1] = n < 0 ? '1' : '0';
  setField(g.titleLines[k - 1], cstr.sv());
}

void TITLE() {
  if (JQQLEV(2, 3, "TITLE") != 0) return;
  VelGlobal& g = VELGLB;
  const int savedHeight = g.characterHeight;
  const bool ownHeight = g.titleHeight != 0;
  if (ownHeight) HEIGHT(g.titleHeight);
  const int h = g.characterHeight;
  const double f = g.lineSpacingFactor;
  const bool above = g.titlePositionMode == 0;
  // The upper edge of line k + 1 (index k), as the axis rectangle places it.
  auto rowOf = [&](int k) {
    return above ? static_cast<double>(g.axisPositionY) - g.axisLengthY - g.titleShift - h * (3 - k) * f - 3.0 * h
                 : h * k * f + (static_cast<double>(g.axisPositionY) - g.titleShift) + 4.0 * h;
  };
  // The angle labels of a polar system stand outside its square: titles
  // that would come nearer to them than line 4 comes to the axis rectangle
  // (two heights) move away from them together, and the others stay.
  double lift = 0;
  double labelTop = 0, labelBottom = 0;
  if (g.axisSystemKind == 1 && polarLabelBand(labelTop, labelBottom)) {
    for (int k = 0; k < 4; ++k) {
      if (NLMESS(fieldView(g.titleLines[k])) == 0) continue;
      const double y = rowOf(k);
      lift = std::max(lift, above ? y + 3.0 * h - labelTop : labelBottom + 2.0 * h - y);
    }
    lift = std::ceil(lift);
  }
  for (int k = 0; k < 4; ++k) {
    const std::string_view line = fieldView(g.titleLines[k]);
    const int w = NLMESS(line);
    if (w == 0) continue;
    long long x = g.axisPositionX;
    if (g.titleJustifyMode == 0) {
      x += (static_cast<long long>(g.axisLengthX) - w) / 2;
    } else if (g.titleJustifyMode == 2) {
      x += static_cast<long long>(g.axisLengthX) - w;
    }
    const double y = above ? rowOf(k) - lift : rowOf(k) + lift;
    const int nx = clampInt(x), ny = truncInt(y);
    DTEXT(line, nx, ny, 0, g.characterHeight);
    if (g.titleUnderlineFlags[k] == '1') {
      const int yu = truncInt(ny + 1.2 * h);
      LINEQQ(clampInt(x - h / 2), yu, clampInt(x + w + h / 2), yu);
    }
  }
  if (ownHeight) HEIGHT(savedHeight);
}

void HTITLE(int nh) {
  CHKINI("HTITLE");
  if (JQQVAL(nh, 1, 10000) == 0) VELGLB.titleHeight = nh;
}

void TITJUS(FStr ckey) {
  CHKINI("TITJUS");
  const int i = lookupKeyword("CENT+LEFT+RIGH", ckey);
  if (i != 0) VELGLB.titleJustifyMode = i - 1;
}

void LFTTIT() {
  CHKINI("LFTTIT");
  VELGLB.titleJustifyMode = 1;
}

void TITPOS(FStr ckey) {
  CHKINI("TITPOS");
  const int i = lookupKeyword("ABOV+BELO", ckey);
  if (i != 0) VELGLB.titlePositionMode = i - 1;
}

void VKYTIT(int n) {
  CHKINI("VKYTIT");
  VELGLB.titleShift = n;
}

}  // namespace vel
