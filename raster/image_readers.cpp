/*
 * Reads BMP, GIF and TIFF files into the current window or raster. For BMP and GIF, readImage
 * records the destination in the file-level target before the decoder runs; the decoder hands each
 * row to qqprow, which clips it to that target and passes it to QQWROW for windows or to QQVROW
 * otherwise. WTIFF reads a TIFF laid out by the library's own writer. It loads any palette into
 * the colour table, chooses the rows and columns from the TIFF window setting, and writes each row
 * through the pixel access routines. While it does, the pixel mode is switched to the file's kind.
 */
#include "raster/image_readers.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>

#include "control/colour_table.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "raster/image_decoders.h"
#include "raster/pixel_routines.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"

namespace vel {

namespace {

// Where the BMP and GIF readers store their rows.
struct RowTarget {
  // pixelMode 1 means r, g, b triples (qqprow then steps 3 bytes per skipped pixel), any other
  // value one byte per pixel; deviceCode up to 100 sends rows to the window routines.
  int deviceCode = 0, pixelMode = 1, width = 0, height = 0;
};
RowTarget target;

class TargetSink : public RowSink {
 public:
  void row(const unsigned char* rgb, int x, int y, int n) override { qqprow(rgb, x, y, n); }
};

using File = std::unique_ptr<std::FILE, int (*)(std::FILE*)>;

File openFile(std::string_view name, const char* mode) {
  const std::string path(trimmed(name));
  // A name holding a NUL byte is not opened, since c_str() would cut the path short at it; fclose
  // runs on every return once a file is open.
  return File(path.find('\0') == std::string::npos ? std::fopen(path.c_str(), mode) : nullptr, std::fclose);
}

void readImage(std::string_view name, int deviceCode, int pixelMode, int width, int height, int x0, int y0,
               int& result, int (*decode)(std::FILE*, int, int, RowSink&)) {
  // qqprow reads this target for every row, so it must be set before the decoder starts; it stays
  // set after readImage returns.
  target = {deviceCode, pixelMode, width, height};
  File f = openFile(name, "rb");
  if (!f) {
    result = kDecodeCannotOpen;
    return;
  }
  TargetSink sink;
  result = decode(f.get(), x0, y0, sink);
}

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  target = RowTarget{};
});

}  // namespace

void qqprow(const unsigned char* row, int x, int y, int n) {
  int skipped = 0;
  if (!clipRow(target.width, target.height, x, y, n, skipped)) return;
  // Clipping cuts pixels at the left, so the source pointer moves past them: skipped 5 in triple
  // mode starts 15 bytes into the row.
  const unsigned char* p = row + static_cast<size_t>(skipped) * (target.pixelMode == 1 ? 3 : 1);
  if (target.deviceCode <= 100)
    QQWROW(p, x, y, n, target.pixelMode);
  else
    QQVROW(p, x, y, n, target.pixelMode);
}

void QQPIBMP(std::string_view name, int deviceCode, int pixelMode, int width, int height, int x0, int y0,
             int& result) {
  readImage(name, deviceCode, pixelMode, width, height, x0, y0, result, decodeBmp);
}

void QQPIGIF(std::string_view name, int deviceCode, int pixelMode, int width, int height, int x0, int y0,
             int& result) {
  readImage(name, deviceCode, pixelMode, width, height, x0, y0, result, decodeGif);
}

void WTIFF(FStr cfil) {
  if (JQQLEV(1, 3, "WTIFF") != 0) return;
  VelGlobal& g = VELGLB;
  if (g.deviceCode >= 101 && g.deviceCode <= 600) {
    WARNIN(40);
    return;
  }
  File f = openFile(cfil.sv().substr(0, 256), "rb");
  if (!f) {
    WARNIN(36);
    return;
  }
  TiffLayout t;
  if (!readTiffLayout(f.get(), t)) {
    WARNIN(56);
    return;
  }
  if (!t.rgb) {
    uint16_t map[768];
    if (!readTiffColourMap(f.get(), t, map)) {
      WARNIN(56);
      return;
    }
    for (int i = 0; i < 256; ++i) {
      // Map entries are 16-bit and scale to 8 bits, e.g. 65535 gives 255 and 32768 gives 127.50…
      // rounded to 128; the entry is packed as 0xRRGGBB.
      auto byte = [&](int k) { return nint(map[k] / 65535.0 * 255.0) & 0xFF; };
      g.colourTable[i] = byte(i) << 16 | byte(256 + i) << 8 | byte(512 + i);
    }
    SHWVLT();
  }

  // The part of the file to draw.
  long long first = 0, last = t.height - 1, x = 0, n = t.width;
  // tiffWindow holds x, y, width, height of the part to draw: a 100-row file with y 90 and height
  // 20 draws rows 90 to 99; a width reaching past the file is cut to t.width - x, and n of 0 or
  // less draws nothing.
  if (g.tiffWindowOn == 1) {
    first = g.tiffWindow[1];
    last = std::min<long long>(t.height, static_cast<long long>(g.tiffWindow[1]) + g.tiffWindow[3]) - 1;
    x = g.tiffWindow[0];
    n = std::min<long long>(g.tiffWindow[2], t.width - x);
  }
  // A row longer than the file cannot be there: no buffer for it.
  if (t.fileSize >= 0 && t.rowBytes > t.fileSize) {
    WARNIN(56);
    return;
  }
  // The check above ensures that rowBytes is no larger than the file whenever its size is known,
  // so the allocation is bounded by what the file could hold.
  std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[static_cast<size_t>(t.rowBytes)]);
  if (!row) {
    WARNIN(53);
    return;
  }
  // The bytes of the file are triples or indices, whatever IMGMOD said.
  const int savedMode = g.imagePixelMode;
  // The saved mode is put back only after closePixelAccess, so every row written in between uses
  // the file's kind.
  g.imagePixelMode = t.rgb;
  openPixelAccess();
  bool complete = true;
  const size_t bytes = t.rgb ? 3 : 1;
  for (long long i = first; i <= last && n > 0; ++i) {
    if (!readTiffRow(f.get(), t, static_cast<int>(i), row.get())) {
      complete = false;
      break;
    }
    // Rows land one below the other from tiffOrigin[1]; a y beyond INT32_MAX ends the drawing
    // without a warning.
    const long long y = g.tiffOrigin[1] + (i - first);
    if (y > INT32_MAX) break;
    writePixelRow(row.get() + static_cast<size_t>(x) * bytes, g.tiffOrigin[0], static_cast<int>(y), static_cast<int>(n));
  }
  closePixelAccess();
  g.imagePixelMode = savedMode;
  if (!complete) WARNIN(56);
}

}  // namespace vel
