// BDF bitmap fonts for text in windows and rasters: the twelve fonts of the
// installation directory, each read once into memory, and characters drawn
// pixel by pixel, turned by any angle.
#include <X11/Xlib.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>
#include <string_view>

#include "control/data_files.h"
#include "control/process_state.h"
#include "raster/device_fonts.h"
#include "raster/raster_services.h"
#include "raster/window_state.h"
#include "raster/x11_loader.h"

namespace vel {

namespace {

// The BdfFontTable: four sizes of each family, with the largest height each
// size is chosen for (the last one takes every larger height).
struct BdfEntry {
  // Path under the installation fonts directory, without the .bdf suffix.
  const char* file;
  // Largest height this entry is chosen for. The fourth entry's 0 is never read, because entryOf
  // only tests the first three.
  int upTo;
  // Set only after a successful read, so a failed read is retried on the next QQBDF1 call.
  bool loaded;
  std::unique_ptr<BdfFont> font;
};
// Four entries per family, families 1 to 3 in order; entryOf relies on this layout through (family
// - 1) * 4.
BdfEntry bdfTable[12] = {
    {"complx10", 10, false, nullptr}, {"complx12", 12, false, nullptr}, {"complx14", 16, false, nullptr},
    {"complx18", 0, false, nullptr},  {"simplx8", 8, false, nullptr},   {"simplx10", 10, false, nullptr},
    {"simplx12", 12, false, nullptr}, {"simplx14", 0, false, nullptr},  {"helve10", 10, false, nullptr},
    {"helve12", 12, false, nullptr},  {"helve14", 16, false, nullptr},  {"helve18", 0, false, nullptr},
};

// Font in force for QQBDF2 and bdfWidths. It points into bdfTable or into looseFont, which own it.
const BdfFont* current = nullptr;
std::unique_ptr<BdfFont> looseFont;  // the last font qqgetbdf read by path

// Runs at static initialisation and registers a hook that frees every font and clears current, so
// fonts are read again after a reset.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  for (BdfEntry& e : bdfTable) {
    e.loaded = false;
    e.font.reset();
  }
  current = nullptr;
  looseFont.reset();
});

// Example: family 2, height 11 gives first 4; 11 exceeds 8 and 10 but not 12, so the result is
// entry 6, simplx12. Height 20 falls through to entry 7.
int entryOf(int family, int height) {
  if (family < 1 || family > 3) return -1;
  const int first = (family - 1) * 4;
  for (int k = 0; k < 3; ++k)
    if (height <= bdfTable[first + k].upTo) return first + k;
  return first + 3;
}

bool startsWith(std::string_view line, std::string_view key) { return line.substr(0, key.size()) == key; }

// Up to n integers after the keyword, clamped to the int range; fields that
// are missing or not numbers keep their values.
void readInts(std::string_view rest, int* out, int n) {
  const char* p = rest.data();
  const char* end = p + rest.size();
  for (int k = 0; k < n; ++k) {
    while (p < end && (*p == ' ' || *p == '\t')) ++p;
    // from_chars rejects a leading plus sign, so it is skipped here.
    if (p < end && *p == '+') ++p;
    long long v = 0;
    auto r = std::from_chars(p, end, v);
    // A field that is not a number stops the scan, and it and all later fields keep their values.
    if (r.ec == std::errc::invalid_argument) return;
    // Out-of-range numbers saturate by sign before the clamp.
    if (r.ec == std::errc::result_out_of_range) v = (p < end && *p == '-') ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    out[k] = static_cast<int>(std::clamp<long long>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
    p = r.ptr;
    while (p < end && *p != ' ' && *p != '\t') ++p;  // skip the rest of a damaged number
  }
}

// One line of at most 511 characters, cut at the first carriage return or
// line feed; the rest of a longer line is skipped. False at the end.
bool readLine(std::FILE* f, char (&buf)[512], std::string_view& line) {
  if (!std::fgets(buf, sizeof buf, f)) return false;
  size_t n = std::strlen(buf);
  // Without a line feed the line did not fit, so the rest of it is consumed and discarded.
  if (n > 0 && buf[n - 1] != '\n') {
    int c;
    while ((c = std::getc(f)) != EOF && c != '\n') {
    }
  }
  // Cutting at the carriage return as well lets files with CR LF line ends parse.
  n = std::strcspn(buf, "\r\n");
  line = std::string_view(buf, n);
  return true;
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Character boxes and offsets are bounded by kBdfMaxBox, so the drawing loops stay bounded.
bool boxIsSane(const BdfCharacter& c) {
  return c.width >= 0 && c.width <= kBdfMaxBox && c.height >= 0 && c.height <= kBdfMaxBox &&
         std::abs(static_cast<long>(c.xOffset)) <= kBdfMaxBox && std::abs(static_cast<long>(c.yOffset)) <= kBdfMaxBox;
}

int parse(std::FILE* f, BdfFont& font) {
  char buf[512];
  std::string_view line;
  long announced = -1;  // CHARS not seen yet
  size_t filled = 0;    // characters finished
  bool collecting = false;
  BdfCharacter pending;
  // Characters are stored only after CHARS and only up to its count; later ones are parsed but
  // dropped.
  auto accepting = [&] { return announced >= 0 && filled < static_cast<size_t>(announced); };
  while (readLine(f, buf, line)) {
    if (collecting) {
      if (startsWith(line, "ENDCHAR")) {
        collecting = false;
        if (accepting()) font.characters[filled++] = std::move(pending);
        pending = BdfCharacter{};
      } else if (accepting()) {
        // An oversized bitmap makes the whole font fail, not just that character.
        if (pending.bitmap.size() + line.size() + 1 > static_cast<size_t>(kBdfMaxBitmapBytes)) return 1;
        pending.bitmap.append(line);
        // Each row ends in a line feed, which QQBDF2 uses to step to the next row.
        pending.bitmap += '\n';
      }
      continue;
    }
    if (startsWith(line, "COMMENT") || startsWith(line, "STARTFONT") || startsWith(line, "FONT ")) continue;
    if (startsWith(line, "SIZE ")) {
      int v[3] = {font.pointSize, font.xResolution, font.yResolution};
      readInts(line.substr(5), v, 3);
      font.pointSize = v[0], font.xResolution = v[1], font.yResolution = v[2];
    } else if (startsWith(line, "FONTBOUNDINGBOX")) {
      int v[4] = {font.boxWidth, font.boxHeight, font.boxXOffset, font.boxYOffset};
      readInts(line.substr(15), v, 4);
      font.boxWidth = v[0], font.boxHeight = v[1], font.boxXOffset = v[2], font.boxYOffset = v[3];
    } else if (startsWith(line, "CHARS ")) {
      if (announced >= 0) continue;  // the first count holds
      int n = -1;
      readInts(line.substr(6), &n, 1);
      // The count is checked before resize so the vector cannot be sized from a corrupt file.
      if (n < 0 || n > kBdfMaxCharacters) return 1;
      announced = n;
      font.characters.resize(static_cast<size_t>(n));
    } else if (!accepting()) {
      continue;  // character records before CHARS or beyond its count
    } else if (startsWith(line, "ENCODING ")) {
      readInts(line.substr(9), &pending.encoding, 1);
    } else if (startsWith(line, "DWIDTH ")) {
      int v[2] = {pending.dwidthX, pending.dwidthY};
      readInts(line.substr(7), v, 2);
      pending.dwidthX = v[0], pending.dwidthY = v[1];
    } else if (startsWith(line, "BBX ")) {
      int v[4] = {pending.width, pending.height, pending.xOffset, pending.yOffset};
      readInts(line.substr(4), v, 4);
      pending.width = v[0], pending.height = v[1], pending.xOffset = v[2], pending.yOffset = v[3];
      if (!boxIsSane(pending)) return 1;
    } else if (startsWith(line, "BITMAP")) {
      collecting = true;
      pending.bitmap.clear();
    } else if (startsWith(line, "ENDCHAR")) {  // a character without bitmap
      // An ENDCHAR without BITMAP stores the character with an empty bitmap. It is reached only
      // while accepting, so filled stays within the count.
      font.characters[filled++] = std::move(pending);
      pending = BdfCharacter{};
    }
  }
  if (announced < 0) return 1;  // no CHARS line: not a BDF font
  // The file may finish fewer characters than CHARS announced, so the vector is cut to those
  // actually filled.
  font.characters.resize(filled);
  font.characters.shrink_to_fit();
  font.characterCount = static_cast<int>(filled);
  std::fill(std::begin(font.first), std::end(font.first), -1);
  for (size_t i = 0; i < filled; ++i) {
    const int e = font.characters[i].encoding;
    // first[e] holds the first character with encoding e; later duplicates are reachable only by
    // position.
    if (e >= 0 && e < BdfFont::kIndexed && font.first[e] < 0) font.first[e] = static_cast<int32_t>(i);
  }
  return 0;
}

// Where the pixels of a character go: the current window (collected and sent
// in one request) or the virtual raster, both limited to their size.
class PixelSink {
 public:
  // Device codes up to 100 draw into the window, all others into the virtual raster.
  explicit PixelSink(int deviceCode) : window_(deviceCode <= 100) {
    if (window_) {
      const WindowDriverState& d = windowDriver;
      // Without a display or drawable the size stays 0 and usable() is false.
      if (d.display && d.drawable) width_ = d.width, height_ = d.height;
    } else {
      raster_ = rasterView();
      if (raster_.pixels) width_ = raster_.width, height_ = raster_.height;
    }
  }
  // Points still batched are sent when the sink goes out of scope.
  ~PixelSink() { flush(); }

  bool usable() const { return width_ > 0 && height_ > 0; }

  void set(double x, double y) {
    // The negated test also rejects NaN coordinates.
    if (!(x >= 0 && x < width_ && y >= 0 && y < height_)) return;
    put(static_cast<int>(x), static_cast<int>(y));
  }
  void set(long long x, long long y) {
    if (x < 0 || x >= width_ || y < 0 || y >= height_) return;
    put(static_cast<int>(x), static_cast<int>(y));
  }

 private:
  void put(int px, int py) {
    if (window_) {
      // A full batch is sent before the next point is added, so batches hold at most kBatch
      // points.
      if (count_ == kBatch) flush();
      points_[count_++] = XPoint{static_cast<short>(px), static_cast<short>(py)};
      return;
    }
    // Rows are rowBytes apart; RGB rasters take 3 bytes per pixel, indexed rasters 1.
    unsigned char* p = raster_.pixels + static_cast<size_t>(py) * raster_.rowBytes;
    if (raster_.holdsRgb) {
      p += static_cast<size_t>(px) * 3;
      p[0] = raster_.currentRed;
      p[1] = raster_.currentGreen;
      p[2] = raster_.currentBlue;
    } else {
      p[px] = raster_.currentIndex;
    }
  }


 public:
  void flush() {
    if (count_ == 0) return;
    const WindowDriverState& d = windowDriver;
    // Only window mode ever adds points, so this is never reached for a raster sink.
    XDrawPoints(d.display, d.drawable, d.graphicsContext, points_, count_, CoordModeOrigin);
    count_ = 0;
  }

 private:
  static constexpr int kBatch = 256;
  bool window_;
  int width_ = 0, height_ = 0;
  RasterView raster_{};
  XPoint points_[kBatch];
  int count_ = 0;
};

}  // namespace

const BdfCharacter* BdfFont::find(int encoding) const {
  if (encoding >= 0 && encoding < kIndexed) {
    if (first[encoding] >= 0) return &characters[static_cast<size_t>(first[encoding])];
  } else {
    for (const BdfCharacter& c : characters)
      if (c.encoding == encoding) return &c;
  }
  // An unmatched encoding falls back to the 33rd stored character, whatever its encoding. Callers
  // compare the encoding to tell the two apart.
  return characters.size() >= 33 ? &characters[32] : nullptr;
}

// Returns 0 on success, 1 when the file cannot be opened or is not a BDF font, and 2 when memory
// runs out. out is replaced only on success.
int readBdfFont(const char* path, std::unique_ptr<BdfFont>& out) {
  std::unique_ptr<BdfFont> font(new (std::nothrow) BdfFont);
  if (!font) return 2;
  std::FILE* f = path ? std::fopen(path, "r") : nullptr;
  if (!f) return 1;
  int result;
  // resize and append inside parse can throw on allocation, so those exceptions become result 2.
  try {
    result = parse(f, *font);
  } catch (const std::bad_alloc&) {
    result = 2;
  } catch (const std::length_error&) {
    result = 2;
  }
  std::fclose(f);
  if (result == 0) out = std::move(font);
  return result;
}

int qqgetbdf(const char* path) {
  std::unique_ptr<BdfFont> font;
  const int result = readBdfFont(path, font);
  if (result != 0) return result;
  // The previous loose font is freed here, and current is set to the new one on the next line.
  looseFont = std::move(font);
  current = looseFont.get();
  return 0;
}

const char* bdfFileName(int family, int height) {
  const int e = entryOf(family, height);
  return e < 0 ? nullptr : bdfTable[e].file;
}

const BdfFont* currentBdfFont() { return current; }

void bdfWidths(const BdfFont& font, int coding, int16_t* widths) {
  for (int code = 32; code <= 240; ++code) {
    const int f = fontCodeOf(coding, code);
    const BdfCharacter* c = font.find(f);
    // Widths are 10 times DWIDTH x and clamped to int16. Fallback characters and missing fonts
    // give 0.
    const long w = c && c->encoding == f ? 10L * c->dwidthX : 0;
    widths[code - 32] = static_cast<int16_t>(std::clamp<long>(w, -32768, 32767));
  }
}

void QQBDF1(int family, int height, int16_t* widths, int coding, int& error) {
  error = 0;
  const int e = entryOf(family, height);
  if (e < 0) {
    error = 1;
    return;
  }
  BdfEntry& entry = bdfTable[e];
  if (!entry.loaded) {
    const std::string path = installationDirectory() + "/fonts/" + entry.file + ".bdf";
    std::unique_ptr<BdfFont> font;
    error = readBdfFont(path.c_str(), font);
    // On failure the entry stays unloaded and current is unchanged.
    if (error != 0) return;  // the font in force stays
    entry.font = std::move(font);
    entry.loaded = true;
  }
  current = entry.font.get();
  // kCodingIso2 is stored as kCodingBdfIso2, both for the device coding and for the width lookup.
  const int stored = coding == kCodingIso2 ? kCodingBdfIso2 : coding;
  setDeviceFontCoding(stored);
  if (widths) bdfWidths(*current, stored, widths);
}

void QQBDF2(int code, int x, int y, int angle, int deviceCode) {
  if (!current) return;
  const BdfCharacter* ch = current->find(qqgiso(code));
  if (!ch) return;
  PixelSink sink(deviceCode);
  if (!sink.usable()) return;
  double s = 0.0, c = 1.0;
  // 90 degrees is set exactly, avoiding the rounding error sin and cos would add.
  if (angle == 90) {
    s = 1.0;
    c = 0.0;
  } else if (angle != 0) {
    const double a = angle * 3.1415927 / 180.0;
    s = std::sin(a);
    c = std::cos(a);
  }
  // Rows count upwards from the baseline; pixels are placed at the nearest
  // position of the turned grid.
  int l = ch->height + ch->yOffset - 1;
  // Columns start at the character's x offset; each hex digit covers four columns.
  int o = ch->xOffset;
  const bool upright = angle == 0;
  for (const char t : ch->bitmap) {
    if (t == '\n') {
      // Each line feed moves one row down and resets the column.
      --l;
      o = ch->xOffset;
      continue;
    }
    const int v = hexValue(t);
    // Characters that are not hex digits are skipped without advancing the column.
    if (v < 0) continue;
    if (upright) {
      for (int bit = 3; bit >= 0; --bit, ++o)
        if (v >> bit & 1) sink.set(static_cast<long long>(x) + o, static_cast<long long>(y) - l);
      continue;
    }
    // The bit's (o, l) is turned by the angle and rounded to the nearest pixel. At 90 degrees, s =
    // 1 and c = 0, so it lands at (x - l, y - o).
    for (int bit = 3; bit >= 0; --bit, ++o) {
      if (v >> bit & 1)
        sink.set(x + std::floor(o * c - l * s + 0.5), y - std::floor(o * s + l * c + 0.5));
    }
  }
}

// Sets one pixel in the current colour with the same clipping; the sink's destructor sends it to a
// window.
void qqbdfpix(int deviceCode, int x, int y) {
  PixelSink sink(deviceCode);
  sink.set(static_cast<long long>(x), static_cast<long long>(y));
}

}  // namespace vel
