#include "text/device_text.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/number_format.h"
#include "control/strings.h"
#include "control/utilities.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/stroke.h"
#include "output/pdf.h"
#include "output/record_buffer.h"
#include "raster/device_fonts.h"
#include "text/font_store.h"
#include "text/postscript_widths.h"

namespace vel {

namespace {

// The standard PostScript fonts: name, width table (0: fixed width),
// ascender in 1/1000 of the font size, and the font the italic alphabet uses
// under PSMODE ("ITAL", "BOTH").
struct PostScriptFont {
  const char* name;
  int widthTable;
  int ascender;
  const char* italic;
};

constexpr std::array<PostScriptFont, 35> kPostScriptFonts = {{
    {"Times-Roman", 1, 683, "Times-Italic"},
    {"Times-Bold", 2, 676, "Times-BoldItalic"},
    {"Times-Italic", 3, 683, ""},
    {"Times-BoldItalic", 4, 699, ""},
    {"Helvetica", 5, 718, "Helvetica-Oblique"},
    {"Helvetica-Bold", 6, 718, "Helvetica-BoldOblique"},
    {"Helvetica-Oblique", 5, 718, ""},
    {"Helvetica-BoldOblique", 6, 718, ""},
    {"Helvetica-Narrow", 7, 718, "Helvetica-Narrow-Oblique"},
    {"Helvetica-Narrow-Bold", 8, 718, "Helvetica-Narrow-BoldOblique"},
    {"Helvetica-Narrow-Oblique", 7, 718, ""},
    {"Helvetica-Narrow-BoldOblique", 8, 718, ""},
    {"NewCenturySchlbk-Roman", 9, 737, "NewCenturySchlbk-Italic"},
    {"NewCenturySchlbk-Italic", 10, 737, ""},
    {"NewCenturySchlbk-Bold", 11, 737, "NewCenturySchlbk-BoldItalic"},
    {"NewCenturySchlbk-BoldItalic", 12, 737, ""},
    {"ZapfChancery-MediumItalic", 13, 748, ""},
    {"ZapfDingbats", 14, 685, ""},
    {"Courier", 0, 629, "Courier-Oblique"},
    {"Courier-Bold", 0, 626, "Courier-BoldOblique"},
    {"Courier-Oblique", 0, 629, ""},
    {"Courier-BoldOblique", 0, 626, ""},
    {"AvantGarde-Book", 15, 740, "AvantGarde-BookOblique"},
    {"AvantGarde-Demi", 16, 740, "AvantGarde-DemiOblique"},
    {"AvantGarde-BookOblique", 15, 740, ""},
    {"AvantGarde-DemiOblique", 16, 740, ""},
    {"Bookman-Light", 22, 717, "Bookman-LightItalic"},
    {"Bookman-LightItalic", 23, 717, ""},
    {"Bookman-Demi", 24, 725, "Bookman-DemiItalic"},
    {"Bookman-DemiItalic", 25, 732, ""},
    {"Palatino-Roman", 17, 726, "Palatino-Italic"},
    {"Palatino-Italic", 18, 733, ""},
    {"Palatino-Bold", 19, 720, "Palatino-BoldItalic"},
    {"Palatino-BoldItalic", 20, 726, ""},
    {"Symbol", 21, 685, ""},
}};

// The codes 134..186 (accented letters outside the re-encoding) take the
// width of these base letters.
constexpr char kBorrowedWidths[] = "AOAaaoNnCcEIeiAEIOUaeiouAEIOUaeiouAEIOUaeiouAaOoYyy!?";
static_assert(sizeof kBorrowedWidths - 1 == 53);

constexpr int kFixedWidth = 84;       // every character of the Courier family
constexpr int kPostScriptEntries = 155;  // codes 32..186 from the metrics
constexpr int kBlankEntriesEnd = 209;    // codes 187..240 get the blank's width
constexpr std::string_view kGermanSuffix = "-German";
constexpr double kPointsPerDeviceUnit = 0.1417322835;  // the prolog's cm: device units of 0.05 mm
constexpr size_t kGermanBaseLength = 33;  // the re-encoded name stays within 40

bool isPostScriptFile(int dc) { return (dc >= 501 && dc <= 600) || dc == 801; }

// A name inside a PostScript string: parentheses and backslashes escaped.
void appendPostScriptString(std::string& out, std::string_view s) {
  out += '(';
  for (char c : s) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  out += ") ";
}

void fillPostScriptWidths(int table) {
  int* w = VELGLB.widthTable;
  if (table < 1 || table > kPostScriptWidthTables) {
    std::fill(w, w + kPostScriptEntries, kFixedWidth);
  } else {
    const uint8_t* t = kPostScriptWidths[table - 1];
    for (int i = 0; i < kPostScriptWidthCodes; ++i) w[i] = t[i];
    auto width = [&](char c) { return static_cast<int>(t[static_cast<unsigned char>(c) - 32]); };
    for (int j = kPostScriptWidthCodes; j < kPostScriptEntries; ++j) w[j] = width(kBorrowedWidths[j - kPostScriptWidthCodes]);
    w[104] = width('E') + width('A') / 2;            // code 136
    w[107] = width('e') + (2 * width('a')) / 3;      // code 139
  }
  std::fill(w + kPostScriptEntries, w + kBlankEntriesEnd, w[0]);
}

// The device font that a failed X11 or bitmap font selection leaves in force.
struct DeviceFontState {
  int mode;
  char name[80];
  char charset[80];
  int widths[256];
  void save() {
    const VelGlobal& g = VELGLB;
    mode = g.fontMode;
    std::copy(std::begin(g.fontName), std::end(g.fontName), name);
    std::copy(std::begin(g.fontCharset), std::end(g.fontCharset), charset);
    std::copy(std::begin(g.widthTable), std::end(g.widthTable), widths);
  }
  void restore() const {
    VelGlobal& g = VELGLB;
    g.fontMode = mode;
    std::copy(std::begin(name), std::end(name), g.fontName);
    std::copy(std::begin(charset), std::end(charset), g.fontCharset);
    std::copy(std::begin(widths), std::end(widths), g.widthTable);
  }
};

void takeDeviceWidths(const int16_t* widths) {
  std::copy(widths, widths + kDeviceFontWidths, VELGLB.widthTable);
}

void warn101(std::string_view text) {
  QQSERR(text);
  WARNIN(101);
}

// Plot to device coordinates of a PostScript or PDF page: portrait pages
// and PAGMOD "NONE" are upright, landscape pages are turned.
void postScriptPosition(real x, real y, real& px, real& py, int& angle) {
  const VelGlobal& g = VELGLB;
  const real ds = g.deviceScale;
  if (g.pageExtentX <= g.pageExtentY || g.pageRotationMode == 2) {
    px = x * ds;
    py = (static_cast<real>(g.pageExtentY) - y) * ds;
    angle = g.textAngle;
  } else {
    px = y * ds;
    py = x * ds;
    // A quarter turn more, the caller's angle taken within one turn first:
    // ANGLE accepts any int.
    angle = g.textAngle % 360 + 90;
  }
}

}  // namespace

void PSFONT(FStr cfont) {
  CHKINI("PSFONT");
  VelGlobal& g = VELGLB;
  if (!isPostScriptFile(g.deviceCode)) {
    WARNIN(49);
    return;
  }
  const std::string key = [&] {
    std::string k(cfont.sv().substr(0, 30));
    for (char& c : k) c = upperAscii(c);
    return std::string(trimmed(k));
  }();
  int number = 0;
  for (int i = 0; i < static_cast<int>(kPostScriptFonts.size()) && number == 0; ++i) {
    std::string name = kPostScriptFonts[static_cast<size_t>(i)].name;
    for (char& c : name) c = upperAscii(c);
    if (name == key) number = i + 1;
  }
  std::string name;
  if (number == 0) {
    // Not counted as a warning: the text goes on in Times-Roman metrics.
    if (g.warningUnit != 0 && g.warningsOn != 0) {
      QQERRFIL();
      std::string line = "  <<<< Warning: ";
      line += trimmed(cfont.sv());
      line += " is not a standard font!";
      writeWarningRecord(line);
    }
    name = std::string(trimmed(cfont.sv().substr(0, std::min<size_t>(cfont.sv().size(), sizeof g.fontName))));
    // An interpreter reads a font name with '%' or '/' as a device or a
    // path and stops the page: those and control characters become '-'.
    for (char& c : name) {
      const auto u = static_cast<unsigned char>(c);
      if (c == '%' || c == '/' || u < 32 || u == 127) c = '-';
    }
    // The name as a PostScript string is one token of a file record, which
    // is never split: a longer one would lose its closing parenthesis.
    if (isPostScriptFile(g.deviceCode) && g.recordCapacity > 3) {
      std::string r;
      while (!name.empty() && (r.clear(), appendPostScriptString(r, name), static_cast<int>(r.size()) >= g.recordCapacity))
        name.pop_back();
    }
    number = 1;
  } else {
    name = kPostScriptFonts[static_cast<size_t>(number - 1)].name;
  }
  setField(g.fontName, name);

  COMPLX();
  setField(g.routineName, "PSFONT");
  const PostScriptFont& font = kPostScriptFonts[static_cast<size_t>(number - 1)];
  g.postScriptFontNumber = number - 1;
  g.postScriptAscender = font.ascender;
  fillPostScriptWidths(font.widthTable);

  if (g.deviceCode != 511 && g.deviceCode != 801) {
    std::string german = name.substr(0, kGermanBaseLength);
    german += kGermanSuffix;
    std::string r;
    appendPostScriptString(r, name);
    QPSBUF(r);
    r.clear();
    appendPostScriptString(r, german);
    QPSBUF(r);
    QPSBUF("GermanVec ReEncodeSmall ");
    setField(g.fontName, german);
    writePostScriptFontSelection();
  }
  g.fontMode = 1;
}

real postScriptAdvance(real w) {
  const VelGlobal& g = VELGLB;
  if (g.postScriptAscender <= 0) return 0;
  // The character height, taken in points (0.28346456692913385 to the plot
  // unit of 0.1 mm), is the ascender of the font; a width w advances by w / 40
  // of the size so found.
  return static_cast<real>(g.characterHeight) * (w / 40) * static_cast<real>(0.28346456692913385) * 1000 /
         static_cast<real>(g.postScriptAscender);
}

// The table entries are 1/140 of the font size: the size is what an entry of
// 140 advances.
real postScriptFontSize() { return postScriptAdvance(140); }

void writePostScriptFontSelection() {
  const VelGlobal& g = VELGLB;
  std::string r;
  appendPostScriptString(r, fieldTrimmed(g.fontName));
  QPSBUF(r);
  r.clear();
  // The size in the points of the page's user space, in full: a size cut to
  // whole points would draw the letters larger or smaller than the lengths
  // measured for them. At least a thousandth: a font scaled to 0 is
  // singular, and its first stringwidth stops the PostScript interpreter (a
  // tiny hardware page).
  double points = static_cast<double>(postScriptFontSize()) * static_cast<double>(g.deviceScale) * kPointsPerDeviceUnit;
  if (!(points >= 0.001)) points = 0.001;
  char text[numfmt::kFixedChars + 320];
  const int n = static_cast<int>(numfmt::putFixed(text, points, 3) - text);
  r.append(static_cast<size_t>(std::max(0, 5 - n)), ' ');
  r.append(text, static_cast<size_t>(n));
  r += " font ";
  QPSBUF(r);
}

void PSMODE(FStr cmode) {
  CHKINI("PSMODE");
  const int i = lookupKeyword("NONE+GREE+ITAL+BOTH", cmode);
  if (i != 0) VELGLB.postScriptMode = i - 1;
}

void HWORIG(int nx, int ny) {
  if (JQQLEV(0, 0, "HWORIG") != 0) return;
  VelGlobal& g = VELGLB;
  g.postScriptOriginOn = 1;
  g.postScriptOrigin[0] = nx;
  g.postScriptOrigin[1] = ny;
}

void HWFONT() {
  CHKINI("HWFONT");
  VelGlobal& g = VELGLB;
  const int dc = g.deviceCode;
  if ((dc < 100 || dc == 221) && g.hardwareFontSystem != 0) {
    if (g.hardwareFontSystem == 1)
      WINFNT("Times New Roman");
    else
      X11FNT("-*-Times-Bold-R-Normal-", "STAN");
    return;
  }
  if (isPostScriptFile(dc))
    PSFONT("Times-Roman");
  else
    COMPLX();
}

void X11FNT(FStr cfont, FStr copt) {
  VelGlobal& g = VELGLB;
  DeviceFontState before;
  before.save();
  COMPLX();
  CHKINI("X11FNT");
  if (g.deviceCode > 100) {
    before.restore();
    warn101("X11 fonts can only be used for screen output");
    return;
  }
  const real ds = g.deviceScale;
  const real h = static_cast<real>(g.characterHeight);
  const int size = truncInt((ds < static_cast<real>(0.3) ? static_cast<real>(1.4) : static_cast<real>(1.2)) * ds * h);
  std::string charset;
  if (keyword4(copt.sv()) == "STAN")
    charset = g.characterCoding == 2 ? "-*-*-*-*-iso8859-2" : "-*-*-*-*-iso8859-1";
  else
    charset = trimmed(copt.sv().substr(0, std::min(copt.sv().size(), sizeof g.fontCharset)));
  std::string pattern(trimmed(cfont.sv()));
  pattern.resize(std::min<size_t>(pattern.size(), 79));
  charset.resize(std::min<size_t>(charset.size(), 79));
  int16_t widths[kDeviceFontWidths] = {};
  int error = 0;
  QQWFNT(pattern.c_str(), charset.c_str(), size, g.textAngle, widths, g.characterCoding, error);
  if (error != 0) {
    before.restore();
    warn101(error == 2 ? "Syntax error in X11 font" : "X11 font could not be loaded");
    return;
  }
  g.fontMode = 2;
  setField(g.fontName, cfont.sv());
  setField(g.fontCharset, copt.sv());
  takeDeviceWidths(widths);
}

void BMPFNT(FStr cfont) {
  CHKINI("BMPFNT");
  VelGlobal& g = VELGLB;
  const int dc = g.deviceCode;
  if (!(dc <= 100 || (dc >= 601 && dc <= 700))) {
    warn101("Bitmap fonts can only be used for raster output");
    return;
  }
  const real ds = g.deviceScale;
  const real h = static_cast<real>(g.characterHeight);
  const int size = truncInt((ds < static_cast<real>(0.3) ? static_cast<real>(1.2) : static_cast<real>(1)) * ds * h);
  const int family = lookupKeyword("COMP+SIMP+HELV", cfont);
  if (family == 0) return;
  DeviceFontState before;
  before.save();
  COMPLX();
  int16_t widths[kDeviceFontWidths] = {};
  int error = 0;
  QQBDF1(family, size, widths, g.characterCoding, error);
  if (error != 0) {
    before.restore();
    setField(g.routineName, "BMPFNT");
    warn101(error == 2 ? "Not enough memory for bitmap font" : "Open error for bitmap font");
    return;
  }
  g.fontMode = 3;
  setField(g.fontName, cfont.sv());
  takeDeviceWidths(widths);
}

void WINFNT(FStr) {
  setField(VELGLB.routineName, "WINFNT");
  warn101("Windows fonts cannot be used");
}

void PSCHAR(int code, real x, real y, real advance) {
  VelGlobal& g = VELGLB;
  const real c = g.textAngleCos, s = g.textAngleSin;
  const real b = g.baselineOffset + g.baselineShift;
  real px, py;
  int angle;
  if (g.deviceCode == 511) {
    QQSTRK();
    postScriptPosition(x - b * s, y - b * c, px, py, angle);
    // In tenths of a point, rounded: the size the advances are measured for.
    const int size = truncInt(10 * g.deviceScale * postScriptFontSize() + static_cast<real>(0.5));
    real m[6] = {1, 0, 0, 1, px, py};
    if (angle != 0 && angle != 90) {
      const real a = static_cast<real>(angle) * g.degreesToRadians;
      m[0] = std::cos(a);
      m[1] = std::sin(a);
      m[2] = -m[1];
      m[3] = m[0];
    }
    QQPDF5(code, m, angle, g.postScriptFontNumber, size);
    return;
  }
  const real half = advance / 2;
  postScriptPosition(x + half * c - b * s, y - half * s - b * c, px, py, angle);
  // One fixed-width record: code, position and angle, then the prolog's c.
  char rec[64];
  char* p = rec;
  auto field = [&p](int v) {
    char digits[12];
    int n = 0;
    const bool negative = v < 0;
    unsigned u = negative ? 0u - static_cast<unsigned>(v) : static_cast<unsigned>(v);
    do {
      digits[n++] = static_cast<char>('0' + u % 10);
      u /= 10;
    } while (u != 0);
    if (negative) digits[n++] = '-';
    // Five places, or as many as the number needs: an I5 edit would write
    // asterisks, which PostScript cannot read (a page over 99999 units).
    for (int i = n; i < 5; ++i) *p++ = ' ';
    while (n > 0) *p++ = digits[--n];
    *p++ = ' ';
  };
  field(code);
  field(truncInt(px + static_cast<real>(0.5)));
  field(truncInt(py + static_cast<real>(0.5)));
  field(angle);
  *p++ = 'c';
  *p++ = ' ';
  QPSBUF(std::string_view(rec, static_cast<size_t>(p - rec)));
}

void QQCHAR(int code, real x, real y, real advance) {
  const VelGlobal& g = VELGLB;
  const real b = g.baselineOffset + g.baselineShift;
  const real ux = x - b * g.textAngleSin;
  const real uy = y - b * g.textAngleCos;
  const real ds = g.deviceScale;
  const real half = static_cast<real>(0.5);
  int px, py;
  if (g.pageRotationMode == 1) {
    px = truncInt(uy * ds + half);
    py = truncInt((static_cast<real>(g.pageExtentX) - ux) * ds + half);
  } else {
    px = truncInt(ux * ds + half);
    py = truncInt(uy * ds + half);
  }
  (void)advance;  // the drivers advance by the text routines' position
  if (g.fontMode == 3)
    QQBDF2(code, px, py, g.textAngle, g.deviceCode);
  else
    QQWCHA(code, px, py);
}

void selectPostScriptFont(std::string_view name) { PSFONT(FStr(trimmed(name))); }

std::string_view italicVariantName(int number) {
  if (number < 0 || number >= static_cast<int>(kPostScriptFonts.size())) return {};
  return kPostScriptFonts[static_cast<size_t>(number)].italic;
}

void reloadHardwareFont() {
  VelGlobal& g = VELGLB;
  // Copies: the selection stores the name again.
  const std::string name(fieldTrimmed(g.fontName));
  const std::string charset(fieldTrimmed(g.fontCharset));
  if (g.fontMode == 2 && g.hardwareFontSystem == 1)
    WINFNT(FStr(std::string_view(name)));
  else if (g.fontMode == 2)
    X11FNT(FStr(std::string_view(name)), FStr(std::string_view(charset)));
  else if (g.fontMode == 3)
    BMPFNT(FStr(std::string_view(name)));
}

}  // namespace vel
