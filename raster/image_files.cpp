// Writing the picture into image files: the dispatcher of the writers, the
// public routines that name the file, the level-0 image file settings, and
// the pixel source and palette that all writers share.
#include <algorithm>
#include <cstring>
#include <new>
#include <string>

#include "control/device.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/stroke.h"
#include "raster/image_files.h"
#include "raster/image_writers.h"
#include "raster/octree.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"

namespace vel {

namespace {

// The rectangle the writers read instead of the whole picture while on is nonzero; QQPCLP sets it
// and the reset hook turns it off.
struct WriterClip {
  int x = 0, y = 0, w = 0, h = 0;
  int on = 0;
};

WriterClip writerClip;

// Resets the clip so that one left over from an earlier run does not narrow the next file written.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] { writerClip = WriterClip{}; });

// A window is written from its image, fetched for the writer unless pixel
// access holds it already.
bool fetchWindowImage() {
  // QQWIMG with 0 fetches the window image and with 1 gives it back; a nonzero error on fetching
  // makes QQRFIL warn 53 and write nothing.
  int error = 0;
  QQWIMG(0, error);
  return error == 0;
}
void giveBackWindowImage() {
  int error = 0;
  QQWIMG(1, error);
}

bool isWindow(int code) { return code <= 100; }

// Windows, PostScript/PDF pages and rasters can be written; the other devices have no pixels.
bool hasPixels(int code) { return !((code >= 101 && code <= 600) || code > 700); }

void writeNamedFile(FStr cfil, int format, std::string_view routine) {
  if (JQQLEV(1, 3, routine) != 0) return;
  if (!hasPixels(VELGLB.deviceCode)) {
    WARNIN(40);
    return;
  }
  QQSTRK();
  char name[256];
  // The name is a 256-character blank-padded field: at most 132 characters of CFIL are copied, so
  // "plot.png" becomes 8 characters and 248 blanks, trimmed back before QQRFIL.
  std::memset(name, ' ', sizeof name);
  std::string_view given = cfil.sv().substr(0, 132);
  std::memcpy(name, given.data(), given.size());
  GFILNN(FBuf(name, sizeof name));
  QQRFIL(std::string(trimmed(std::string_view(name, sizeof name))).c_str(), format);
}

// Sets a transparency switch: CKEY must be "TRAN", CMOD "OFF" or "ON".
void transparencyMode(FStr cmod, FStr ckey, std::string_view routine, int& field) {
  if (JQQLEV(0, 0, routine) != 0) return;
  if (lookupKeyword("TRAN", ckey) == 0) return;
  // "OFF" matches as 1 and "ON" as 2, so field becomes 0 or 1; a CMOD matching neither (result 0)
  // leaves field as it was.
  int i = lookupKeyword("OFF +ON  ", cmod);
  if (i != 0) field = i - 1;
}

}  // namespace

// flag 0 turns the clip off; the rectangle is then ignored by ImagePixels::load.
void QQPCLP(int x, int y, int w, int h, int flag) { writerClip = {x, y, w, h, flag}; }

ImageRequest imageRequestOfPlot() {
  const VelGlobal& g = VELGLB;
  return {g.deviceCode,     g.currentWindowRect[2], g.currentWindowRect[3], g.colourTable, 256,
          g.imageFormatMode, g.colourBits,          g.backgroundColour};
}

// Reads from the clip rectangle when it is on, else from (0, 0) over the request's size. An
// unclipped raster of the same pixel kind and size is borrowed in place; everything else is copied
// by QQWRDR (windows) or QQVRDR (rasters), with 1 asking for triples.
bool ImagePixels::load(const ImageRequest& r, bool wantRgb) {
  release();
  const bool clipped = writerClip.on != 0;
  const int x0 = clipped ? writerClip.x : 0, y0 = clipped ? writerClip.y : 0;
  width_ = clipped ? writerClip.w : r.width;
  height_ = clipped ? writerClip.h : r.height;
  rgb_ = wantRgb;
  // A clip or window of zero or negative size yields no pixels and makes load fail.
  if (width_ <= 0 || height_ <= 0) return false;
  const bool window = isWindow(r.deviceCode);
  const RasterView v = rasterView();
  if (!window && !v.pixels) return false;
  // A raster allocated smaller than the picture (the part a format can
  // store) is written as far as it goes.
  if (!window && !clipped) {
    width_ = std::min(width_, v.width);
    height_ = std::min(height_, v.height);
  }
  if (!window && !clipped && (v.holdsRgb != 0) == wantRgb && v.width == width_ && v.height == height_) {
    data_ = v.pixels;
    return true;
  }
  // Computed in 64 bits so a large image cannot wrap: 4000 x 3000 triples is 36,000,000 bytes,
  // which then must fit in size_t.
  const unsigned long long bytes =
      static_cast<unsigned long long>(width_) * static_cast<unsigned long long>(height_) * (wantRgb ? 3 : 1);
  if (bytes > SIZE_MAX) return false;
  copy_.reset(new (std::nothrow) unsigned char[static_cast<size_t>(bytes)]);
  if (!copy_) return false;
  if (window)
    QQWRDR(copy_.get(), x0, y0, width_, height_, wantRgb ? 1 : 0);
  else
    QQVRDR(copy_.get(), x0, y0, width_, height_, wantRgb ? 1 : 0);
  data_ = copy_.get();
  return true;
}

void coloursOf(const ImageRequest& r, int colour, unsigned char* rgb) {
  // A top byte of 1 marks an explicit colour packed as 0x01BBGGRR, so 0x010000FF is pure red;
  // other values use their low byte as an index into a table of 0xRRGGBB entries, e.g. 0x00FF8000
  // gives 255, 128, 0.
  if ((static_cast<unsigned>(colour) >> 24) == 1) {
    rgb[0] = static_cast<unsigned char>(colour & 0xFF);
    rgb[1] = static_cast<unsigned char>((colour >> 8) & 0xFF);
    rgb[2] = static_cast<unsigned char>((colour >> 16) & 0xFF);
    return;
  }
  const int e = r.colourTable[colour & 0xFF];
  rgb[0] = static_cast<unsigned char>((e >> 16) & 0xFF);
  rgb[1] = static_cast<unsigned char>((e >> 8) & 0xFF);
  rgb[2] = static_cast<unsigned char>(e & 0xFF);
}

// Index pixels are used as they are, with the first nColours table entries (clamped to 0..256) as
// palette. Triples are handed to qqquant, which fills an owned index buffer and the palette and
// reports the background's index.
bool makeIndexed(const ImagePixels& pixels, const ImageRequest& r, IndexedImage& out) {
  if (!pixels.rgb()) {
    out.indices = pixels.data();
    const int n = std::clamp(r.nColours, 0, 256);
    for (int i = 0; i < n; ++i) {
      unsigned char rgb[3];
      coloursOf(r, i, rgb);
      out.red[i] = rgb[0];
      out.green[i] = rgb[1];
      out.blue[i] = rgb[2];
    }
    return true;
  }
  const size_t n = static_cast<size_t>(pixels.width()) * static_cast<size_t>(pixels.height());
  out.owned.reset(new (std::nothrow) unsigned char[n]);
  if (!out.owned) return false;
  unsigned char background[3];
  coloursOf(r, r.backgroundColour, background);
  qqquant(pixels.data(), static_cast<size_t>(pixels.width()), static_cast<size_t>(pixels.height()), out.owned.get(),
          out.red, out.green, out.blue, background, &out.backgroundIndex);
  out.indices = out.owned.get();
  out.quantised = true;
  return true;
}

// The window image is fetched unless pixel access already holds it, and given back only if fetched
// here. The plot's image clip, when on, applies to this one write and is cleared afterwards.
// Returns true only for kImageOk; a format other than 1, 2 or 4 to 7 writes nothing and returns
// true.
bool QQRFIL(const char* name, int format) {
  QQSTRK();
  VelGlobal& g = VELGLB;
  if (!name) name = "";
  const int code = g.deviceCode;
  bool fetched = false;
  if (g.imageAccessOn != 1 && isWindow(code)) {
    if (!fetchWindowImage()) {
      WARNIN(53);
      return false;
    }
    fetched = true;
  }
  if (g.imageClipOn != 0)
    QQPCLP(g.imageClipRect[0], g.imageClipRect[1], g.imageClipRect[2], g.imageClipRect[3], 1);

  const ImageRequest r = imageRequestOfPlot();
  int result = kImageOk;
  switch (format) {
    case 1: result = QQPTIF(name, r, g.tiffResolution, g.tiffResolutionUnit, g.activeScreenMode); break;
    case 2: {
      int error = 1;
      if (isWindow(code))
        QQWFIL(name, 0, error);
      else
        QQVFIL(name, 0, error);
      // error starts at 1, so it reads as a file error unless QQWFIL or QQVFIL changes it; 2 means
      // no memory and any other value success.
      result = error == 1 ? kImageFileError : error == 2 ? kImageNoMemory : kImageOk;
      break;
    }
    case 4: result = QQPPNG(name, r, g.pngTransparencyOn, 0, nullptr, 0); break;
    case 5: result = QQPPPM(name, r); break;
    case 6: result = QQPBMP(name, r); break;
    case 7: result = QQPGIF(name, r, g.backgroundColour, g.gifTransparencyOn); break;
    default: break;
  }
  if (g.imageClipOn != 0) QQPCLP(0, 0, 0, 0, 0);

  if (result == kImageFileError) {
    WARNIN(36);
  } else if (result == kImageNoMemory) {
    WARNIN(53);
  } else if (result != kImageOk) {
    QQSERR("ZLIB error");
    WARNIN(101);
  }
  if (fetched) giveBackWindowImage();
  return result == kImageOk;
}

void RTIFF(FStr cfil) { writeNamedFile(cfil, 1, "RTIFF"); }
void RPNG(FStr cfil) { writeNamedFile(cfil, 4, "RPNG"); }
void RPPM(FStr cfil) { writeNamedFile(cfil, 5, "RPPM"); }
void RBMP(FStr cfil) { writeNamedFile(cfil, 6, "RBMP"); }
void RGIF(FStr cfil) { writeNamedFile(cfil, 7, "RGIF"); }

void IMGFMT(FStr cfmt) {
  if (JQQLEV(0, 0, "IMGFMT") != 0) return;
  int i = lookupKeyword("INDE+RGB +BILE", cfmt);
  // "INDE" gives mode 0, "RGB" 1 and "BILE" 2; an unmatched CFMT keeps the current mode.
  if (i != 0) VELGLB.imageFormatMode = i - 1;
}

void GIFMOD(FStr cmod, FStr ckey) { transparencyMode(cmod, ckey, "GIFMOD", VELGLB.gifTransparencyOn); }
void PNGMOD(FStr cmod, FStr ckey) { transparencyMode(cmod, ckey, "PNGMOD", VELGLB.pngTransparencyOn); }

void TIFMOD(int n, FStr cunit, FStr ckey) {
  if (JQQLEV(0, 0, "TIFMOD") != 0) return;
  if (lookupKeyword("RESO", ckey) == 0) return;
  int unit = lookupKeyword("INCH+CM  ", cunit);
  if (unit == 0) return;
  VELGLB.tiffResolution = n;
  // "INCH" (match 1) stores unit 2 and "CM" (match 2) stores unit 3; n is stored as given.
  VELGLB.tiffResolutionUnit = unit + 1;
}

}  // namespace vel
