#include "draw/logo.h"

#include <cmath>
#include <string>

#include "control/colour.h"
#include "control/colour_table.h"
#include "control/data_files.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/hatch.h"
#include "draw/line_routines.h"
#include "draw/polyline.h"
#include "draw/solid_fill.h"
#include "draw/transform.h"
#include "output/include_file.h"
#include "raster/file_include.h"

namespace vel {

namespace {

// The emblem on a grid of 52 x 52 units, y downwards: a bar chart under a
// rising curve, between two axes. Points 1..4 are the square, 5..7 lead along
// the base line to the figure, 8..75 are the seven closed pieces of the
// figure and 76 returns to the square's edge. Every piece starts and ends on
// the base line y = 44, so that the steps from piece to piece, which the fill
// of the whole figure runs along, enclose no area.
constexpr int kGrid = 52;
constexpr int kPoints = 76;
constexpr int kFigureFirst = 8;
constexpr int kPieces = 8;

constexpr unsigned char kGridX[kPoints] = {
    0,  52, 52, 0,  0,  2,  4,  7,  47, 47, 5,  5,  7,  7,  8,  10, 12, 14, 16, 18, 20, 22, 24, 27, 30, 33,
    36, 39, 42, 45, 47, 47, 45, 42, 39, 36, 33, 30, 27, 24, 22, 20, 18, 16, 14, 12, 10, 8,  8,  11, 11, 15,
    15, 11, 19, 19, 23, 23, 19, 27, 27, 31, 31, 27, 35, 35, 39, 39, 35, 48, 48, 51, 48, 48, 48, 0};
constexpr unsigned char kGridY[kPoints] = {
    0,  0,  52, 52, 44, 44, 44, 44, 44, 46, 46, 6,  6,  44, 44, 39, 34, 30, 26, 23, 21, 19, 17, 15, 14, 12,
    11, 11, 10, 10, 10, 6,  7,  7,  8,  8,  9,  10, 12, 14, 16, 18, 20, 23, 27, 31, 36, 41, 44, 44, 39, 39,
    44, 44, 44, 25, 25, 44, 44, 44, 18, 18, 44, 44, 44, 14, 14, 44, 44, 44, 41, 45, 49, 46, 44, 44};
// The outline pieces: the square, the axes, the curve, four bars and the arrow.
constexpr unsigned char kPieceFirst[kPieces] = {1, 8, 15, 50, 55, 60, 65, 70};
constexpr unsigned char kPieceCount[kPieces] = {4, 7, 35, 5, 5, 5, 5, 6};

// The bitmap emblems: size, file name and box for NOTE and TEXT.
struct LogoImage {
  int size;
  const char* note;
  int noteWidth, noteHeight;
  const char* text;
  int textWidth, textHeight;
};
constexpr LogoImage kLogoImages[] = {
    {100, "logo100.gif", 100, 40, "logo100t.gif", 100, 58},
    {125, "logo125.gif", 124, 52, "logo125t.gif", 124, 71},
    {150, "logo150.gif", 149, 65, "logo150t.gif", 148, 82},
    {175, "logo175.gif", 176, 76, "logo175t.gif", 176, 96},
    {200, "logo200.gif", 200, 100, "logo200t.gif", 200, 120},
    {300, "logo300.gif", 300, 130, "logo300t.gif", 300, 170},
};

}  // namespace

void ZOBRPL(int ncor) {
  if (CHKINI("ZOBRPL") != 0) return;
  const VelGlobal& g = VELGLB;
  int figure, back;
  if (g.logoColourOn == 1) {
    figure = g.logoColours[1];
    back = g.logoColours[0];
  } else if (g.colourTableMode == kTableSmall) {
    figure = 1;
    back = 0;
  } else if (g.deviceCode == 501 && (g.colourTableMode == kTableGrey || g.colourTableMode == kTableReversedGrey)) {
    figure = 255;
    back = 0;
  } else {
    figure = g.colourNames[kNameGreen];
    back = g.colourNames[kNameYellow];
  }

  const int s = g.logoSize;
  int nx, ny;
  if (g.logoCornerOn == 1) {
    const int right = clampInt(0LL + g.pageExtentX - s + 1), bottom = clampInt(0LL + g.pageExtentY - s + 1);
    switch (ncor) {
      case 1: nx = 0, ny = bottom; break;
      case 2: nx = right, ny = bottom; break;
      case 3: nx = right, ny = 0; break;
      case 4: nx = 0, ny = 0; break;
      default: WARNI1(2, ncor); return;
    }
  } else {
    nx = clampInt(0LL + g.originX + g.logoPosition[0]);
    ny = clampInt(0LL + g.originY + g.logoPosition[1]);
  }
  DZOBR(nx, ny, figure, back, s, g.logoFillOn, g.logoAngle);
}

namespace {

// KZLCLR and COLKZL: background and figure colour, both checked first.
void logoColours(int nclr1, int nclr2) {
  if (JQQVAL(nclr1, 0, 255) + JQQVAL(nclr2, 0, 255) != 0) return;
  VelGlobal& g = VELGLB;
  g.logoColours[0] = nclr1;
  g.logoColours[1] = nclr2;
  g.logoColourOn = 1;
}

void placeLogo(int nx, int ny) {
  VelGlobal& g = VELGLB;
  g.logoPosition[0] = nx;
  g.logoPosition[1] = ny;
  g.logoCornerOn = 0;
}

}  // namespace

void KZLCLR(int nclr1, int nclr2) {
  if (CHKINI("KZLCLR") != 0) return;
  logoColours(nclr1, nclr2);
}

void COLKZL(int nclr1, int nclr2) {
  if (CHKINI("COLKZL") != 0) return;
  logoColours(nclr1, nclr2);
}

void KZLANG(real angle) {
  if (CHKINI("KZLANG") != 0) return;
  VELGLB.logoAngle = angle;
}

void KZLPOS(int nx, int ny) {
  if (CHKINI("KZLPOS") != 0) return;
  placeLogo(nx, ny);
}

void KZLCOR(int nx, int ny) {
  if (CHKINI("KZLCOR") != 0) return;
  placeLogo(nx, ny);
}

void KZLSIZ(int n) {
  if (CHKINI("KZLSIZ") != 0) return;
  if (JQQVAL(n, 1, 10000) != 0) return;
  VELGLB.logoSize = n;
}

void NOFILL() {
  if (CHKINI("NOFILL") != 0) return;
  VELGLB.logoFillOn = 0;
}

void DZOBR(int nx, int ny, int nfig, int nback, int nsize, int nfill, real angle) {
  if (CHKINI("DZOBR") != 0) return;
  VelGlobal& g = VELGLB;
  // Hatch lines close enough to cover the device's pixels.
  real spacing = g.deviceCode == 221 ? static_cast<real>(0.4) : g.deviceCode < 50 ? 1 : 2;
  spacing /= g.unitFactor;

  const real a = angle * kPi / -180;
  const real sn = std::sin(a), cs = std::cos(a);
  const int savedColour = g.currentColour;

  real x[kPoints], y[kPoints];
  const real scale = static_cast<real>(nsize) / kGrid, half = static_cast<real>(nsize) / 2;
  for (int i = 0; i < kPoints; ++i) {
    x[i] = scale * kGridX[i] - half;
    y[i] = scale * kGridY[i] - half;
  }
  TRFRO2(x, y, kPoints, sn, cs);
  const real cx = static_cast<real>(nx) + half, cy = static_cast<real>(ny) + half;
  for (int i = 0; i < kPoints; ++i) {
    x[i] += cx;
    y[i] += cy;
  }

  if (nback != 0) {
    SETCLR(nback);
    fillSolid(kPoints, x, y, spacing, SolidEdge::Bare);
    XPOLYL(x, y, 4);
  }
  SETCLR(nfig);
  constexpr int kFigurePoints = kPoints - kFigureFirst + 1;
  if (nfill != 0) fillSolid(kFigurePoints, x + kFigureFirst - 1, y + kFigureFirst - 1, spacing, SolidEdge::Bare);
  for (int k = 0; k < kPieces; ++k) XPOLYL(x + kPieceFirst[k] - 1, y + kPieceFirst[k] - 1, kPieceCount[k]);
  SETCLR(savedColour);
}

void KZTLOGO(int nx, int ny, int nsize, FStr copt) {
  if (CHKINI("KZTLOGO") != 0) return;
  VelGlobal& g = VELGLB;
  const int dev = g.deviceCode;
  if ((dev > 100 && dev <= 500) || dev > 700) {
    WARNIN(40);
    return;
  }
  const int option = lookupKeyword("NOTE+TEXT", copt);
  if (option == 0) return;

  char value[256];
  QQGETENV("VELUMO", FBuf(value, sizeof value));
  std::string directory(trimmed(std::string_view(value, sizeof value)));
  if (directory.empty()) directory = "/usr/local/velumo";

  const LogoImage* image = nullptr;
  for (const LogoImage& row : kLogoImages)
    if (row.size == nsize) image = &row;
  if (image == nullptr) {
    QQSERR("Bad size for KZT logo");
    WARNIN(101);
    return;
  }
  const bool text = option == 2;
  int width = text ? image->textWidth : image->noteWidth;
  int height = text ? image->textHeight : image->noteHeight;
  if (dev > 500 && dev <= 600) {
    width *= 3;
    height *= 3;
  }
  // The image goes in without a frame around it.
  const int savedFrame = g.frameThickness;
  g.frameThickness = 0;
  FILBOX(nx, ny, width, height);
  const std::string path = directory + "/kzt/" + (text ? image->text : image->note);
  INCFIL(FStr(std::string_view(path)));
  g.frameThickness = savedFrame;
}

}  // namespace vel
