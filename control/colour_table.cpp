/*
 * Keeps the 256-entry colour table in VELGLB and the state derived from it. loadColourTable fills
 * the table from the predefined table SETVLT names, adapts the nine named colours and the
 * foreground, background and range indices to the device code and screen mode, then hands the
 * table to the driver through SHWVLT. MYVLT and SETIND overwrite entries with RGB fractions scaled
 * to 0..255. VLTFIL writes the table as lines of three F10.6 fractions, or reads such lines back
 * through SETIND. QQGRGB and QQGIDX convert between colour values and RGB; table entries are
 * packed 0x00RRGGBB while explicit colours are 0x01BBGGRR, so the two kinds are unpacked in
 * opposite byte order.
 */
#include "control/colour_table.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/colour.h"
#include "control/device.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/stroke.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"

namespace vel {

namespace {

// Packed 0x00RRGGBB entries of RAIN, read at index i, and at 255 - i for RRAI.
constexpr std::array<int, 256> kRainTable = {
    0x000000, 0x220044, 0x26004D, 0x2B0055, 0x2F005E, 0x330066, 0x33006F, 0x330077,
    0x330080, 0x330088, 0x330091, 0x330099, 0x3300A2, 0x3300AA, 0x3000B1, 0x2C00B8,
    0x2900BE, 0x2500C5, 0x2200CC, 0x2200D5, 0x2200DD, 0x2200E6, 0x2200EE, 0x1E00F2,
    0x1900F7, 0x1500FB, 0x1100FF, 0x0D00FF, 0x0800FF, 0x0400FF, 0x0000FF, 0x0004FF,
    0x0008FF, 0x000CFF, 0x0010FF, 0x0014FF, 0x0018FF, 0x001CFF, 0x0020FF, 0x0024FF,
    0x0028FF, 0x002CFF, 0x0030FF, 0x0033FF, 0x0036FF, 0x003AFF, 0x003DFF, 0x0040FF,
    0x0044FF, 0x0048FF, 0x004CFF, 0x0050FF, 0x0054FF, 0x0058FF, 0x005CFF, 0x0060FF,
    0x0064FF, 0x0068FF, 0x006CFF, 0x0070FF, 0x0074FF, 0x0078FF, 0x007CFF, 0x0080FF,
    0x0084FF, 0x0088FF, 0x008CFF, 0x0090FF, 0x0093FF, 0x0096FF, 0x009AFF, 0x009DFF,
    0x00A0FF, 0x00A4FF, 0x00A8FF, 0x00ACFF, 0x00B0FF, 0x00B4FF, 0x00B8FF, 0x00BCFF,
    0x00C0FF, 0x00C4FF, 0x00C8FF, 0x00CCFF, 0x00D0FF, 0x00D4FF, 0x00D8FF, 0x00DCFF,
    0x00E0FF, 0x00E4FF, 0x00E8FF, 0x00ECFF, 0x00F0FF, 0x00F4FF, 0x00F8FF, 0x00FBFF,
    0x00FFFF, 0x00FFFC, 0x00FFF8, 0x00FFF5, 0x00FFF1, 0x00FFEE, 0x00FFEA, 0x00FFE5,
    0x00FFE1, 0x00FFDD, 0x00FFD9, 0x00FFD4, 0x00FFD0, 0x00FFCC, 0x00FFC8, 0x00FFC3,
    0x00FFBF, 0x00FFBB, 0x00FFB7, 0x00FFB2, 0x00FFAE, 0x00FFAA, 0x00FFA1, 0x00FF99,
    0x00FF90, 0x00FF88, 0x00FF7F, 0x00FF77, 0x00FF6E, 0x00FF66, 0x00FF5F, 0x00FF58,
    0x00FF52, 0x00FF4B, 0x00FF44, 0x00FF3B, 0x00FF33, 0x00FF2A, 0x00FF22, 0x00FF19,
    0x00FF11, 0x00FF08, 0x00FF00, 0x09FF00, 0x11FF00, 0x1AFF00, 0x22FF00, 0x2BFF00,
    0x33FF00, 0x3CFF00, 0x44FF00, 0x48FF00, 0x4DFF00, 0x51FF00, 0x55FF00, 0x59FF00,
    0x5EFF00, 0x62FF00, 0x66FF00, 0x69FF00, 0x6DFF00, 0x70FF00, 0x74FF00, 0x77FF00,
    0x7BFF00, 0x80FF00, 0x84FF00, 0x88FF00, 0x8CFF00, 0x91FF00, 0x95FF00, 0x99FF00,
    0x9DFF00, 0xA2FF00, 0xA6FF00, 0xAAFF00, 0xAEFF00, 0xB3FF00, 0xB7FF00, 0xBBFF00,
    0xBFFF00, 0xC4FF00, 0xC8FF00, 0xCCFF00, 0xD0FF00, 0xD5FF00, 0xD9FF00, 0xDDFF00,
    0xE0FF00, 0xE4FF00, 0xE7FF00, 0xEBFF00, 0xEEFF00, 0xF2FF00, 0xF7FF00, 0xFBFF00,
    0xFFFF00, 0xFFFB00, 0xFFF600, 0xFFF200, 0xFFEE00, 0xFFEA00, 0xFFE500, 0xFFE100,
    0xFFDD00, 0xFFD900, 0xFFD400, 0xFFD000, 0xFFCC00, 0xFFC800, 0xFFC300, 0xFFBF00,
    0xFFBB00, 0xFFB800, 0xFFB400, 0xFFB100, 0xFFAD00, 0xFFAA00, 0xFFA600, 0xFFA100,
    0xFF9D00, 0xFF9900, 0xFF9500, 0xFF9000, 0xFF8C00, 0xFF8800, 0xFF8400, 0xFF7F00,
    0xFF7B00, 0xFF7700, 0xFF7300, 0xFF6E00, 0xFF6A00, 0xFF6600, 0xFF6200, 0xFF5D00,
    0xFF5900, 0xFF5500, 0xFF5100, 0xFF4C00, 0xFF4800, 0xFF4400, 0xFF4100, 0xFF3D00,
    0xFF3A00, 0xFF3600, 0xFF3300, 0xFF2F00, 0xFF2A00, 0xFF2600, 0xFF2200, 0xFF1E00,
    0xFF1900, 0xFF1500, 0xFF1100, 0xFF0D00, 0xFF0800, 0xFF0400, 0xFF0000, 0xFFFFFF,
};

// Packed 0x00RRGGBB entries of SPEC, read at index i, and at 255 - i for RSPE.
constexpr std::array<int, 256> kSpecTable = {
    0x000000, 0xFF00FF, 0xFA00FF, 0xF500FF, 0xF000FF, 0xEB00FF, 0xE600FF, 0xE100FF,
    0xDC00FF, 0xD700FF, 0xD200FF, 0xCD00FF, 0xC800FF, 0xC300FF, 0xBD00FF, 0xB800FF,
    0xB300FF, 0xAE00FF, 0xA900FF, 0xA400FF, 0x9F00FF, 0x9A00FF, 0x9500FF, 0x9000FF,
    0x8B00FF, 0x8600FF, 0x8100FF, 0x7C00FF, 0x7700FF, 0x7200FF, 0x6D00FF, 0x6800FF,
    0x6300FF, 0x5E00FF, 0x5900FF, 0x5400FF, 0x4F00FF, 0x4A00FF, 0x4500FF, 0x3F00FF,
    0x3A00FF, 0x3500FF, 0x3000FF, 0x2B00FF, 0x2600FF, 0x2100FF, 0x1C00FF, 0x1700FF,
    0x1200FF, 0x0D00FF, 0x0800FF, 0x0300FF, 0x0000FF, 0x0007FF, 0x000CFF, 0x0011FF,
    0x0016FF, 0x001BFF, 0x0020FF, 0x0025FF, 0x002AFF, 0x002FFF, 0x0034FF, 0x0039FF,
    0x003EFF, 0x0044FF, 0x0049FF, 0x004EFF, 0x0053FF, 0x0058FF, 0x005DFF, 0x0062FF,
    0x0067FF, 0x006CFF, 0x0071FF, 0x0076FF, 0x007BFF, 0x0080FF, 0x0085FF, 0x008AFF,
    0x008FFF, 0x0094FF, 0x0099FF, 0x009EFF, 0x00A3FF, 0x00A8FF, 0x00ADFF, 0x00B2FF,
    0x00B7FF, 0x00BCFF, 0x00C2FF, 0x00C7FF, 0x00CCFF, 0x00D1FF, 0x00D6FF, 0x00DBFF,
    0x00E0FF, 0x00E5FF, 0x00EAFF, 0x00EFFF, 0x00F4FF, 0x00F9FF, 0x00FFFF, 0x00FFFB,
    0x00FFF6, 0x00FFF1, 0x00FFEC, 0x00FFE7, 0x00FFE2, 0x00FFDD, 0x00FFD8, 0x00FFD3,
    0x00FFCE, 0x00FFC9, 0x00FFC4, 0x00FFBE, 0x00FFB9, 0x00FFB4, 0x00FFAF, 0x00FFAA,
    0x00FFA5, 0x00FFA0, 0x00FF9B, 0x00FF96, 0x00FF91, 0x00FF8C, 0x00FF87, 0x00FF82,
    0x00FF7D, 0x00FF78, 0x00FF73, 0x00FF6E, 0x00FF69, 0x00FF64, 0x00FF5F, 0x00FF5A,
    0x00FF55, 0x00FF50, 0x00FF4B, 0x00FF46, 0x00FF41, 0x00FF3B, 0x00FF36, 0x00FF31,
    0x00FF2C, 0x00FF27, 0x00FF22, 0x00FF1D, 0x00FF18, 0x00FF13, 0x00FF0E, 0x00FF09,
    0x00FF04, 0x00FF00, 0x06FF00, 0x0BFF00, 0x10FF00, 0x15FF00, 0x1AFF00, 0x1FFF00,
    0x24FF00, 0x29FF00, 0x2EFF00, 0x33FF00, 0x38FF00, 0x3DFF00, 0x43FF00, 0x48FF00,
    0x4DFF00, 0x52FF00, 0x57FF00, 0x5CFF00, 0x61FF00, 0x66FF00, 0x6BFF00, 0x70FF00,
    0x75FF00, 0x7AFF00, 0x7FFF00, 0x84FF00, 0x89FF00, 0x8EFF00, 0x93FF00, 0x98FF00,
    0x9DFF00, 0xA2FF00, 0xA7FF00, 0xACFF00, 0xB1FF00, 0xB6FF00, 0xBBFF00, 0xC1FF00,
    0xC6FF00, 0xCBFF00, 0xD0FF00, 0xD5FF00, 0xDAFF00, 0xDFFF00, 0xE4FF00, 0xE9FF00,
    0xEEFF00, 0xF3FF00, 0xF8FF00, 0xFDFF00, 0xFFFF00, 0xFFF700, 0xFFF200, 0xFFED00,
    0xFFE800, 0xFFE300, 0xFFDE00, 0xFFD900, 0xFFD400, 0xFFCF00, 0xFFCA00, 0xFFC500,
    0xFFC000, 0xFFBA00, 0xFFB500, 0xFFB000, 0xFFAB00, 0xFFA600, 0xFFA100, 0xFF9C00,
    0xFF9700, 0xFF9200, 0xFF8D00, 0xFF8800, 0xFF8300, 0xFF7E00, 0xFF7900, 0xFF7400,
    0xFF6F00, 0xFF6A00, 0xFF6500, 0xFF6000, 0xFF5B00, 0xFF5600, 0xFF5100, 0xFF4C00,
    0xFF4700, 0xFF4200, 0xFF3C00, 0xFF3700, 0xFF3200, 0xFF2D00, 0xFF2800, 0xFF2300,
    0xFF1E00, 0xFF1900, 0xFF1400, 0xFF0F00, 0xFF0A00, 0xFF0500, 0xFF0000, 0xFFFFFF,
};

// The nine entries SMAL loads; entries 9..255 of the table keep whatever they held before, which
// is why searchCount limits searches to nine.
constexpr std::array<int, 9> kSmallTable = {0x000000, 0xFFFFFF, 0xFF0000, 0x00FF00, 0x0000FF,
                                            0xFFFF00, 0xFF8000, 0x00FFFF, 0xFF00FF};

// The sixteen entries VGA loads; as with SMAL, the entries after them are left untouched.
constexpr std::array<int, 16> kVgaTable = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA,
                                           0xAA5500, 0xAAAAAA, 0x555555, 0x5555FF, 0x55FF55, 0x55FFFF,
                                           0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};

// Explicit colours of the names WHIT, RED, GREE, YELL, BLUE, ORAN, CYAN, MAGE, BLAC.
constexpr std::array<int, kColourNameCount> kColourNameList = {
    0x01FFFFFF, 0x010000FF, 0x0100FF00, 0x0100FFFF, 0x01FF0000, 0x010080FF, 0x01FFFF00, 0x01FF00FF, 0x01000000};
// The same names in grey, for the grey tables.
constexpr std::array<int, kColourNameCount> kGreyNameList = {
    0x01FFFFFF, 0x01E6E6E6, 0x01B9B9B9, 0x01969696, 0x015F5F5F, 0x01D7D7D7, 0x01AFAFAF, 0x016E6E6E, 0x01000000};

// Keywords in the order of ColourTableMode, so the 1-based position that lookupKeyword returns,
// minus one, is the mode.
constexpr std::string_view kTableKeywords = "SMAL+RAIN+SPEC+GREY+RRAI+RSPE+RGRE+VGA +TEMP";
// Five-character names that GETVLT returns, indexed by mode, so they must stay in the same order
// as the keywords.
constexpr std::array<std::string_view, 9> kTableNames = {"SMALL", "RAIN ", "SPEC ", "GREY ", "RRAIN",
                                                         "RSPEC", "RGREY", "VGA  ", "TEMP "};

// Packs three components into 0x00RRGGBB without clamping, so each argument must already lie in
// 0..255.
constexpr int packRgb(int r, int g, int b) { return r * 65536 + g * 256 + b; }

// The temperature scale: red rises first, then green, then blue. The factors
// are 255/150, 255/135 and 255/65; the sums are kept in integers so that the
// halves (red at i = 5, 15, ...) round up exactly.
int temperatureEntry(int i) {
  // Red reaches 255 at i = 150; for example, i = 5 gives (85 + 5) / 10 = 9 (8.5 rounded up), and i
  // = 149 gives 2538 / 10 = 253.
  int r = i >= 150 ? 255 : (17 * i + 5) / 10;
  // Green stays 0 below 120 and reaches 255 at i = 255: (34 * 135 + 9) / 18 = 4599 / 18 = 255.
  int g = i < 120 ? 0 : (34 * (i - 120) + 9) / 18;
  // Blue stays 0 below 190 and reaches 255 at i = 255: (102 * 65 + 13) / 26 = 6643 / 26 = 255.
  int b = i < 190 ? 0 : (102 * (i - 190) + 13) / 26;
  return packRgb(r, g, b);
}

// Entry i of a predefined 256-colour table before any reversal.
int fullTableEntry(int mode, int i) {
  switch (mode) {
    case kTableRainbow:
    case kTableReversedRainbow:
      return kRainTable[static_cast<size_t>(i)];
    case kTableSpectrum:
    case kTableReversedSpectrum:
      return kSpecTable[static_cast<size_t>(i)];
    case kTableTemperature:
      return temperatureEntry(i);
    default:  // GREY, RGRE
      // 65793 is 0x010101, so all three components equal i; for example, i = 2 gives 0x020202.
      return i * 65793;
  }
}

bool isReversedTable(int mode) {
  return mode == kTableReversedRainbow || mode == kTableReversedSpectrum || mode == kTableReversedGrey;
}

// Components of a table entry or of an explicit colour, 0..255 each.
void componentsOf(int colour, int& r, int& g, int& b) {
  if (isExplicitColour(colour)) {
    r = colour & 0xFF;
    g = (colour >> 8) & 0xFF;
    b = (colour >> 16) & 0xFF;
  } else {
    // tableIndexOf reduces any non-explicit value modulo 256, so -1 reads entry 255 and the index
    // never leaves the table.
    int e = VELGLB.colourTable[tableIndexOf(colour)];
    r = (e >> 16) & 0xFF;
    g = (e >> 8) & 0xFF;
    b = e & 0xFF;
  }
}

// Scales a fraction to a byte; 1.0 gives 255, and values just outside 0..1 that fractionInRange
// accepts land at or near 0 and 255.
int fractionToByte(real v) { return nint(v * static_cast<real>(255)); }

// Number of colours of the loaded table that nearest-colour searches consider.
int searchCount() {
  // Confines the QQGIDX search to the entries the loaded mode filled, because SMAL and VGA leave
  // stale entries beyond their own.
  switch (VELGLB.colourTableMode) {
    case kTableSmall: return 9;
    case kTableVga: return 16;
    default: return 256;
  }
}

// One F10.6 input field as a formatted read takes it: blanks are ignored, a
// field without a decimal point has six implied decimals, an all-blank field
// is zero. False when the field is not a number.
bool parseFixedField(std::string_view field, double& value) {
  std::string s;
  for (char c : field)
    if (c != ' ' && c != '\t') s += c;
  // An all-blank field succeeds with zero rather than failing.
  value = 0;
  if (s.empty()) return true;
  size_t p = 0;
  std::string mantissa;
  if (s[p] == '+' || s[p] == '-') mantissa += s[p++];
  bool digits = false, point = false;
  for (; p < s.size(); ++p) {
    char c = s[p];
    if (c >= '0' && c <= '9') {
      digits = true;
      mantissa += c;
    } else if (c == '.' && !point) {
      point = true;
      mantissa += c;
    } else {
      break;
    }
  }
  // A field of only a sign or a point, such as "-" or ".", has no digits and is rejected.
  if (!digits) return false;
  long exponent = 0;
  if (p < s.size()) {
    char c = s[p];
    // An exponent may also start with a bare sign, so "1.5+2" reads as 150, as a formatted read
    // takes it.
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') ++p;
    else if (c != '+' && c != '-') return false;
    std::string e;
    if (p < s.size() && (s[p] == '+' || s[p] == '-')) e += s[p++];
    bool edigits = false;
    for (; p < s.size(); ++p) {
      if (s[p] < '0' || s[p] > '9') return false;
      if (e.size() < 6) e += s[p];  // a longer exponent only overflows anyway
      edigits = true;
    }
    if (!edigits) return false;
    exponent = std::strtol(e.c_str(), nullptr, 10);
  }
  // Without a point, six decimals are implied: "1234567" becomes "1234567e-6", which is 1.234567.
  if (!point) exponent -= 6;
  std::string text = mantissa + "e" + std::to_string(exponent);
  // The mantissa and the adjusted exponent are rebuilt as ordinary text so that strtod does the
  // conversion.
  value = std::strtod(text.c_str(), nullptr);
  return true;
}

// Reads the colour-table file on unit 16: up to 256 lines of three F10.6
// fields. False at the first line that is not three numbers, or when the
// file cannot be read.
bool readColourFile(std::FILE* f, std::vector<std::array<double, 3>>& entries) {
  // Three fields of ten columns each; anything after column 30 is ignored.
  constexpr size_t kFieldsWidth = 30;  // the columns that (3F10.6) reads
  while (entries.size() < 256) {
    std::string line;
    int c;
    bool any = false;
    while ((c = std::fgetc(f)) != EOF && c != '\n') {
      any = true;
      // Keeps up to 31 characters so that a 30-column line ending in a carriage return still has
      // it removed before the line is cut to 30; the rest of a long line is read but dropped.
      if (line.size() <= kFieldsWidth) line += static_cast<char>(c);
    }
    if (std::ferror(f)) return false;
    // Only a read that hits end of file with nothing read ends the table; a blank line in the
    // middle becomes an all-zero entry.
    if (c == EOF && !any) break;  // end of file
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() > kFieldsWidth) line.resize(kFieldsWidth);
    std::array<double, 3> e{};
    for (size_t k = 0; k < 3; ++k) {
      size_t at = k * 10;
      // Fields past the end of a short line are empty and therefore read as zero.
      std::string_view field = at < line.size() ? std::string_view(line).substr(at, 10) : std::string_view();
      if (!parseFixedField(field, e[k])) return false;
    }
    entries.push_back(e);
    // A last line without a newline is still kept, and reading stops there.
    if (c == EOF) break;
  }
  return true;
}

void saveColourFile(FStr cfil) {
  VelGlobal& g = VELGLB;
  setField(g.colourFileName, cfil.sv());
  // GFILNN applies the file mode to the name held in colourFileName, so the file may be written
  // under a versioned name, an existing file may be removed, or the program may stop.
  GFILNN(FBuf(g.colourFileName, sizeof g.colourFileName));
  std::string path(fieldTrimmed(g.colourFileName));
  if (path.empty() || fio::openUnit(kDataUnit, path, fio::OutFile::Mode::Create) != 0) {
    WARNIN(36);
    return;
  }
  for (int i = 0; i < 256; ++i) {
    int r, gr, b;
    // The loop counter is a table index, so each entry is written as its own components.
    componentsOf(i, r, gr, b);
    fio::Rec rec;
    // Each component is written as a fraction with six decimals; for example, 128 becomes 128 /
    // 255 = 0.501961.
    for (int v : {r, gr, b}) rec.F(static_cast<double>(static_cast<real>(v) / static_cast<real>(255)), 10, 6);
    fio::writeRecord(kDataUnit, rec);
  }
  if (!fio::closeUnit(kDataUnit)) {
    WARNIN(36);  // the table did not reach the disk
    return;
  }
  // The flag is set only after the close succeeds, so a failed write leaves it as it was.
  g.colourFileSavedOn = 1;
}

void loadColourFile(FStr cfil) {
  std::string path(trimmed(cfil.sv()));
  if (path.empty() || fio::openInputUnit(kDataUnit, path) != 0) {
    WARNIN(36);
    return;
  }
  // The whole file is read before any entry changes, so a file with a bad
  // line leaves the table as it was.
  std::vector<std::array<double, 3>> entries;
  bool ok = readColourFile(fio::inputUnit(kDataUnit), entries);
  fio::closeInputUnit(kDataUnit);
  if (!ok) {
    WARNIN(56);
    return;
  }
  // SETIND checks each entry on its own: an out-of-range line warns and skips only that index, and
  // a file with fewer than 256 lines leaves the remaining entries unchanged.
  for (size_t i = 0; i < entries.size(); ++i)
    SETIND(static_cast<int>(i), static_cast<real>(entries[i][0]), static_cast<real>(entries[i][1]),
           static_cast<real>(entries[i][2]));
}

}  // namespace

void loadColourTable(int mode) {
  VelGlobal& g = VELGLB;
  const int dev = g.deviceCode;
  const bool eightBit = g.colourBits <= 8;
  int m = mode;
  // Modes outside SMAL..TEMP fall back to RAIN.
  if (m < kTableSmall || m > kTableTemperature) m = kTableRainbow;
  if (dev >= 301 && dev <= 400) m = kTableSmall;  // the printer language knows only the small table
  g.colourTableMode = m;

  // The names of COLOR, adapted to what the device shows as paper.
  int* names = g.colourNames;
  // Grey tables take the grey names; every other mode takes the coloured ones.
  const auto& list = (m == kTableGrey || m == kTableReversedGrey) ? kGreyNameList : kColourNameList;
  for (int k = 0; k < kColourNameCount; ++k) names[k] = list[static_cast<size_t>(k)];
  const bool paperDevice = dev == 501 || dev == 211 || dev == 221;
  if (m == kTableSmall || m == kTableGrey || m == kTableReversedGrey) {
    names[kNameBlack] = kExplicitWhite;
    if (m == kTableSmall && paperDevice) names[kNameWhite] = names[kNameBlack] = kExplicitBlack;
  }
  if (m != kTableSmall) {
    if ((m == kTableRainbow || m == kTableSpectrum || m == kTableGrey || m == kTableTemperature) &&
        (dev == 211 || dev == 221))
      names[kNameWhite] = kExplicitBlack;
    // On the paper-like codes 501, 211 and 221, a reversed table makes both WHIT and BLAC explicit
    // black; otherwise, with at most eight colour bits, the two names exchange.
    if (isReversedTable(m)) {
      if (paperDevice) names[kNameWhite] = names[kNameBlack] = kExplicitBlack;
      else if (eightBit) std::swap(names[kNameWhite], names[kNameBlack]);
    }
    if (m == kTableVga) {
      names[kNameWhite] = kExplicitBlack;
      names[kNameBlack] = kExplicitWhite;
    }
  }

  // The table itself, unless the application loaded its own before the plot.
  int* t = g.colourTable;
  // A table that MYVLT stored at level 0 survives exactly one load: the flag is cleared here, so
  // the following load replaces it. The names and indices are still reset.
  if (g.userColourTableOn == 1) {
    g.userColourTableOn = 0;
  } else if (m == kTableSmall) {
    for (size_t i = 0; i < kSmallTable.size(); ++i) t[i] = kSmallTable[i];
    if (dev == 501 || dev == 221) std::swap(t[0], t[1]);
  } else if (m == kTableVga) {
    for (size_t i = 0; i < kVgaTable.size(); ++i) t[i] = kVgaTable[i];
    if (dev == 501 || dev == 221) std::swap(t[0], t[15]);
  } else {
    // A reversed table reads its base table backwards; for example, RGRE entry 0 is 255 * 65793,
    // which is 0xFFFFFF.
    for (int i = 0; i < 256; ++i) t[i] = fullTableEntry(m, isReversedTable(m) ? 255 - i : i);
  }

  // Foreground, background and the colours outside the colour range.
  g.backgroundColour = 0;
  g.aboveRangeColour = 255;
  g.belowRangeColour = 0;
  g.foregroundColour = 255;
  const bool whitePaperDevice = dev == 501 || dev == 701 || dev == 221 || dev == 211;
  if (whitePaperDevice &&
      (m == kTableRainbow || m == kTableSpectrum || m == kTableGrey || m == kTableTemperature)) {
    g.backgroundColour = 255;
    g.foregroundColour = 0;
  } else if (m == kTableSmall) {
    g.aboveRangeColour = 9;
    g.foregroundColour = 1;
  } else if (m == kTableVga) {
    g.aboveRangeColour = 15;
    g.foregroundColour = 15;
  } else if (isReversedTable(m) && !eightBit && dev != 501 && dev != 221) {
    g.backgroundColour = 255;
    g.foregroundColour = 0;
  }
  g.colourRangeFirst = 1;
  // The range runs from 1 to just below the above-range index: 254 for the 256-entry tables, 8 for
  // SMAL and 14 for VGA, so index 0 always lies outside it.
  g.colourRangeLast = g.aboveRangeColour - 1;

  // A reversed screen exchanges black and white.
  const bool reversibleDevice =
      dev <= 100 || dev == 502 || dev == 503 || dev == 504 || dev == 511 || dev >= 601;
  // With screen mode 2 on the listed codes, entry 0 exchanges with the last entry of the loaded
  // table (1, 15 or 255). The below-range index takes the old above-range index and the
  // above-range index becomes 0.
  if (g.activeScreenMode == 2 && reversibleDevice) {
    std::swap(t[0], t[m == kTableSmall ? 1 : m == kTableVga ? 15 : 255]);
    g.belowRangeColour = g.aboveRangeColour;
    g.aboveRangeColour = 0;
    if (m == kTableSmall || m == kTableGrey || m == kTableReversedGrey)
      names[kNameWhite] = names[kNameBlack] = kExplicitBlack;
    else
      std::swap(names[kNameWhite], names[kNameBlack]);
  }

  // Runs last, because the driver and the current colour must see the final table and indices.
  fillColourCycle();
  SHWVLT();
  QQSTRK();
  QQSCLR(g.foregroundColour);
}

void SETVLT(FStr cvlt) {
  if (CHKINI("SETVLT") != 0) return;
  int i = lookupKeyword(kTableKeywords, cvlt);
  // An unknown keyword leaves the table and every derived setting unchanged.
  if (i == 0) return;
  loadColourTable(i - 1);
}

void GETVLT(FBuf cvlt) {
  CHKINI("GETVLT");  // answers at every level after the level warning
  int m = VELGLB.colourTableMode;
  // A mode outside the name list yields five blanks.
  cvlt.assign(m >= 0 && m < static_cast<int>(kTableNames.size()) ? kTableNames[static_cast<size_t>(m)] : "     ");
}

void MYVLT(real* xr, real* xg, real* xb, int n) {
  CHKINI("MYVLT");  // works at every level after the level warning
  // A count outside 1..256 warns with n and changes nothing.
  if (n < 1 || n > 256) {
    WARNI1(2, n);
    return;
  }
  const real eps = VELGLB.epsilon;
  // All 3n values are checked before any entry changes, using the global epsilon instead of the
  // fixed tolerance of fractionInRange; a NaN fails the comparison and is rejected.
  for (const real* a : {xr, xg, xb})
    for (int i = 0; i < n; ++i)
      if (!(a[i] >= -eps && a[i] <= 1 + eps)) {
        WARNIN(2);
        return;
      }
  for (int i = 0; i < n; ++i)
    VELGLB.colourTable[i] = packRgb(fractionToByte(xr[i]), fractionToByte(xg[i]), fractionToByte(xb[i]));
  // At level 0 the flag makes the next loadColourTable keep this table; at any other level the
  // table reaches the driver at once.
  if (VELGLB.level == 0) VELGLB.userColourTableOn = 1;
  else SHWVLT();
}

void SETIND(int index, real xr, real xg, real xb) {
  CHKINI("SETIND");  // works at every level after the level warning
  // Only indices 0..255 are accepted; explicit colours cannot be set here.
  if (JQQVAL(index, 0, 255) != 0) return;
  if (!fractionInRange(xr) || !fractionInRange(xg) || !fractionInRange(xb)) {
    WARNIN(2);
    return;
  }
  VELGLB.colourTable[index] = packRgb(fractionToByte(xr), fractionToByte(xg), fractionToByte(xb));
  // Codes 71 and above are refreshed through SHWVLT; lower codes go to CMAP, which does nothing.
  if (VELGLB.deviceCode >= 71) SHWVLT();
  else CMAP();
}

void GETIND(int index, real& xr, real& xg, real& xb) {
  CHKINI("GETIND");  // answers at every level after the level warning
  // An explicit colour skips the index check; any other value must lie in 0..255, although QQGRGB
  // would otherwise reduce it modulo 256.
  if (!isExplicitColour(index) && JQQVAL(index, 0, 255) != 0) return;
  QQGRGB(index, xr, xg, xb);
}

void VLTFIL(FStr cfil, FStr cmode) {
  if (CHKINI("VLTFIL") != 0) return;
  // SAVE gives 1 and LOAD gives 2; any other mode does nothing.
  int i = lookupKeyword("SAVE+LOAD", cmode);
  if (i == 1) saveColourFile(cfil);
  else if (i == 2) loadColourFile(cfil);
}

int INDRGB(real xr, real xg, real xb) {
  // Returns -1 when the level check or the fraction check fails; otherwise it returns an index
  // below searchCount.
  if (CHKINI("INDRGB") != 0) return -1;
  if (!fractionInRange(xr) || !fractionInRange(xg) || !fractionInRange(xb)) {
    WARNIN(2);
    return -1;
  }
  int index = 0;
  // The fractions are converted to bytes first, because QQGIDX compares against the bytes stored
  // in the table.
  QQGIDX(index, fractionToByte(xr), fractionToByte(xg), fractionToByte(xb));
  return index;
}

void CMAP() {}

void QQGRGB(int colour, real& xr, real& xg, real& xb) {
  int r, g, b;
  componentsOf(colour, r, g, b);
  // Dividing by 255 inverts fractionToByte for the stored bytes; for example, 255 gives 1.0.
  xr = static_cast<real>(r) / static_cast<real>(255);
  xg = static_cast<real>(g) / static_cast<real>(255);
  xb = static_cast<real>(b) / static_cast<real>(255);
}

void QQGIDX(int& index, int r, int g, int b) {
  // Distance is the sum of the absolute component differences; for example, target (10, 20, 30)
  // against entry 0x0C1A1E (12, 26, 30) gives 2 + 6 + 0 = 8.
  auto distance = [&](int j) {
    int e = VELGLB.colourTable[j];
    return std::abs(r - ((e >> 16) & 0xFF)) + std::abs(g - ((e >> 8) & 0xFF)) + std::abs(b - (e & 0xFF));
  };
  index = 0;
  int best = distance(0);
  const int count = searchCount();
  // Because the comparison is strict, ties keep the lower index, and the loop stops as soon as an
  // exact match makes best zero.
  for (int j = 1; j < count && best != 0; ++j) {
    int d = distance(j);
    if (d < best) {
      best = d;
      index = j;
    }
  }
}

void SHWVLT() {
  const int dev = VELGLB.deviceCode;
  // Codes up to 100 go to QQWVLT and codes 501..700 go to QQVVLT; every other code receives
  // nothing.
  if (dev <= 100) QQWVLT(VELGLB.colourTableMode, VELGLB.colourTable);
  else if (dev >= 501 && dev <= 700) QQVVLT(VELGLB.colourTableMode, VELGLB.colourTable);
}

}  // namespace vel
