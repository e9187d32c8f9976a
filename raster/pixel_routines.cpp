/*
 * Gives pixel access to the current window, raster or PostScript/PDF page: opening and closing
 * access, reading and writing pixels, rows and rectangles, raw image files, a PNG into a caller's
 * buffer, and placing BMP and GIF files. The device code chooses the path. Codes up to 100 use the
 * window routines (QQW...), and 101-500 or above 700 have no pixels. Codes 501-600 are pages
 * backed by a raster, which is embedded as an RGB image when access closes, and the remaining
 * codes use the raster routines (QQV...). While access is open on a page with IMGSIZ set, the
 * image size sits in currentWindowRect, so width() and height() give the image's size.
 */
#include "raster/pixel_routines.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <string>

#include "control/device.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/stroke.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/record_buffer.h"
#include "raster/image_readers.h"
#include "raster/image_writers.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"

namespace vel {

namespace {

bool isWindow(int code) { return code <= 100; }
bool isPage(int code) { return code >= 501 && code <= 600; }
bool hasNoPixels(int code) { return (code >= 101 && code <= 500) || code > 700; }

int width() { return VELGLB.currentWindowRect[2]; }
int height() { return VELGLB.currentWindowRect[3]; }

// The image of IMGSIZ takes the place of the window's size while pixel
// access is open on a PostScript or PDF page.
void exchangeSizes() {
  VelGlobal& g = VELGLB;
  std::swap(g.imageSize[0], g.currentWindowRect[2]);
  std::swap(g.imageSize[1], g.currentWindowRect[3]);
}

// The checks of the pixel routines: the level and open pixel access.
bool accessOk(std::string_view name) {
  if (JQQLEV(1, 3, name) != 0) return false;
  if (VELGLB.imageAccessOn != 1) {
    WARNIN(55);
    return false;
  }
  return true;
}

// Coordinates are long long so that callers can pass ix + nw - 1 without overflow.
bool insideImage(long long x, long long y) { return x >= 0 && y >= 0 && x < width() && y < height(); }

int bytesPerPixel() { return VELGLB.imagePixelMode == 1 ? 3 : 1; }

void writeRow(const unsigned char* p, int x, int y, int n) {
  const int rgb = VELGLB.imagePixelMode;
  if (isWindow(VELGLB.deviceCode))
    QQWROW(p, x, y, n, rgb);
  else
    QQVROW(p, x, y, n, rgb);
}

// The columns of a row of n pixels from ix that lie inside the image: the
// first column, the pixels skipped at the left and the count; false when none.
bool clipColumns(int ix, int n, int& x, int& skipped, int& count) {
  // With a width of 100, ix -3 and n 10 give x 0, skipped 3 and count 7, while ix 95 and n 10 give
  // count 5. A negative n gives false.
  long long first = ix, k = n;
  skipped = 0;
  if (first >= width()) return false;
  if (first < 0) {
    skipped = static_cast<int>(std::min<long long>(-first, std::max(k, 0LL)));
    k += first;
    first = 0;
  }
  k = std::min<long long>(k, width() - first);
  if (k < 1) return false;
  x = static_cast<int>(first);
  count = static_cast<int>(k);
  return true;
}

// The raster of a PostScript or PDF page embedded as an RGB image into the
// image box, or into the whole page.
void embedImage() {
  VelGlobal& g = VELGLB;
  const RasterView v = rasterView();
  if (!v.pixels) return;
  const int w = v.width, h = v.height;
  std::unique_ptr<unsigned char[]> row(new (std::nothrow) unsigned char[3 * static_cast<size_t>(w)]);
  if (!row) {
    WARNIN(53);
    return;
  }
  double bx, byBottom, bw, bh;
  if (g.imageBoxOn == 1) {
    bx = g.imageBox[0];
    // byBottom is the bottom row of the box: an upper y of 100 with height 50 gives 149.
    byBottom = static_cast<double>(g.imageBox[1]) + g.imageBox[3] - 1;
    bw = g.imageBox[2];
    bh = g.imageBox[3];
  } else {
    bx = 0;
    // The whole page runs from 0 to each extent inclusive, hence the +1 in the sizes.
    byBottom = g.pageExtentY;
    bw = static_cast<double>(g.pageExtentX) + 1;
    bh = static_cast<double>(g.pageExtentY) + 1;
  }
  // On a landscape page outside rotation mode 2, the image is placed turned. X then comes from the
  // box's bottom and Y from its left side.
  const bool turned = g.pageExtentX > g.pageExtentY && g.pageRotationMode != 2;
  const double d = g.deviceScale;
  const double py = g.pageExtentY;
  const double X = turned ? byBottom * d : bx * d;
  const double Y = turned ? bx * d : (py - byBottom) * d;

  // For code 511, each row is read as RGB (last argument 1) and passed on as 3 w bytes.
  if (g.deviceCode == 511) {
    QQPDF2(static_cast<real>(w + 0.5), static_cast<real>(h + 0.5), 10);
    for (int y = 0; y < h; ++y) {
      QQVRDR(row.get(), 0, y, w, 1, 1);
      QQPDF7(reinterpret_cast<const char*>(row.get()), 3 * w);
    }
    QQPDF2(0, 0, 11);
    QQPDF2(static_cast<real>(X), static_cast<real>(Y), 12);
    if (turned) QQPDF2(0, 0, 13);
    QQPDF2(static_cast<real>(bw * d), static_cast<real>(bh * d), 14);
    return;
  }

  DRWPSC(0, 0, 999);
  // The numbers of the block in their columns; on a page of millions of
  // plot units, or an image of many pixels, ones that do not fit are
  // written in full, so that every token stays a number.
  const double S = 0.1417322835;  // points per device unit (0.05 mm)
  std::string s = "/picstr ";
  fio::appendIFull(s, 3LL * w, 5);
  s += " string def ";
  QPSBUF(s);
  s = "gsave ";
  psRealField(s, X * S, 10, 3);
  s += ' ';
  psRealField(s, Y * S, 10, 3);
  s += " translate ";
  QPSBUF(s);
  if (turned) QPSBUF("90 rotate ");
  s.clear();
  psRealField(s, bw * d * S, 10, 3);
  s += ' ';
  psRealField(s, bh * d * S, 10, 3);
  s += " scale ";
  fio::appendIFull(s, w, 5);
  s += ' ';
  fio::appendIFull(s, h, 5);
  s += " 8 [";
  fio::appendIFull(s, w, 5);
  s += " 0 0 ";
  // The matrix [w 0 0 -h 0 h] maps the first row of data to the top of the unit square that the
  // scale stretches over the box.
  fio::appendIFull(s, -h, 5);
  s += " 0 ";
  fio::appendIFull(s, h, 5);
  s += "] ";
  QPSBUF(s);
  QPSBUF("{currentfile picstr readhexstring pop} false 3 ");
  QPSBUF("colorimage ");
  QPSBUF("", -1);
  static constexpr char kHex[] = "0123456789ABCDEF";
  for (int y = 0; y < h; ++y) {
    QQVRDR(row.get(), 0, y, w, 1, 1);
    for (int i = 0; i < 3 * w; ++i) {
      // Each byte becomes two upper-case hex digits (0xA7 gives "A7"), so a row of w pixels fills
      // exactly the 3 w bytes of picstr.
      const char pair[2] = {kHex[row[i] >> 4], kHex[row[i] & 15]};
      QPSBUF(std::string_view(pair, 2));
    }
  }
  QPSBUF(" grestore ");
}

// The name of a file of the image routines: up to 256 characters, without
// trailing blanks.
std::string fileName(FStr cfil) { return std::string(trimmed(cfil.sv().substr(0, 256))); }

// Warnings for the results of the raw bitmap routines.
void rawFileWarning(int error, bool window) {
  // Results above 3 give warning 40 for a window but 56 for the raster.
  switch (error) {
    case 0: break;
    case 1: WARNIN(36); break;
    case 2: WARNIN(53); break;
    case 3: WARNIN(56); break;
    default: WARNIN(window ? 40 : 56); break;
  }
}

// RIMAGE (mode 0) and WIMAGE (mode 1) of a window or raster.
void rawFile(const std::string& name, int mode) {
  int error = 0;
  if (!isWindow(VELGLB.deviceCode)) {
    QQVFIL(name.c_str(), mode, error);
    rawFileWarning(error, false);
    return;
  }
  // When the application has no access open, the window file work is bracketed by QQWIMG(0) and
  // QQWIMG(1), as open and close do. The error of the closing call is ignored so that the file's
  // result is the one reported.
  const bool fetch = VELGLB.imageAccessOn != 1;
  if (fetch) {
    QQWIMG(0, error);
    if (error != 0) {
      WARNIN(53);
      return;
    }
  }
  QQWFIL(name.c_str(), mode, error);
  if (fetch) {
    int ignored = 0;
    QQWIMG(1, ignored);
  }
  rawFileWarning(error, true);
}

}  // namespace

bool openPixelAccess() {
  VelGlobal& g = VELGLB;
  // A second open without a close is refused with warning 54.
  if (g.imageAccessOn == 1) {
    WARNIN(54);
    return false;
  }
  const int code = g.deviceCode;
  if (hasNoPixels(code)) {
    WARNIN(40);
    return false;
  }
  QQSTRK();
  int error = 0;
  if (isWindow(code)) {
    QQWIMG(0, error);
  } else if (isPage(code)) {
    // The sizes are swapped before QQVINI, so it receives the image's size as the window's.
    if (g.imageSizeOn == 1) exchangeSizes();
    QQVINI(g.pageExtentX, g.pageExtentY, g.currentWindowRect[2], g.currentWindowRect[3], g.imageSizeOn,
           g.activeScreenMode, 1, error);
    // Without its image the page keeps the window's size.
    if (error != 0 && g.imageSizeOn == 1) exchangeSizes();
  }
  // Codes neither window nor page do no setup here: error stays 0 and access is simply marked
  // open.
  if (error != 0) {
    WARNIN(53);
    return false;
  }
  g.imageAccessOn = 1;
  return true;
}

void closePixelAccess() {
  VelGlobal& g = VELGLB;
  if (g.imageAccessOn != 1) {
    WARNIN(55);
    return;
  }
  const int code = g.deviceCode;
  if (isWindow(code)) {
    int error = 0;
    QQWIMG(1, error);
  } else if (isPage(code)) {
    // The raster is embedded before QQVFIN because embedImage reads it through rasterView and
    // QQVRDR. The size swap is undone afterwards.
    embedImage();
    QQVFIN();
    if (g.imageSizeOn == 1) exchangeSizes();
  }
  g.imageAccessOn = 0;
}

void writePixelRow(const unsigned char* pixels, int ix, int iy, int n) {
  int x = 0, skipped = 0, count = 0;
  // Writes are clipped silently to the image; the reading routines warn instead.
  if (iy < 0 || iy >= height() || !clipColumns(ix, n, x, skipped, count)) return;
  writeRow(pixels + static_cast<size_t>(skipped) * bytesPerPixel(), x, iy, count);
}

void IMGINI() {
  if (JQQLEV(1, 3, "IMGINI") != 0) return;
  openPixelAccess();
}

void IMGFIN() {
  if (JQQLEV(1, 3, "IMGFIN") != 0) return;
  closePixelAccess();
}

void RPIXEL(int ix, int iy, int& iclr) {
  if (!accessOk("RPIXEL")) return;
  // Out of range, the routine warns 58 and leaves iclr unchanged.
  if (!insideImage(ix, iy)) {
    WARNIN(58);
    return;
  }
  if (isWindow(VELGLB.deviceCode))
    QQWRPX(ix, iy, iclr, VELGLB.imagePixelMode);
  else
    QQVRPX(ix, iy, iclr, VELGLB.imagePixelMode);
}

void RPIXLS(char* iray, int ix, int iy, int nw, int nh) {
  if (!accessOk("RPIXLS")) return;
  // Both corners must lie in the image. An nw or nh of 0 puts the far corner before ix or iy, so
  // ix 0 and nw 0 warns.
  if (!insideImage(ix, iy) || !insideImage(static_cast<long long>(ix) + nw - 1, static_cast<long long>(iy) + nh - 1)) {
    WARNIN(58);
    return;
  }
  unsigned char* p = reinterpret_cast<unsigned char*>(iray);
  if (isWindow(VELGLB.deviceCode))
    QQWRDR(p, ix, iy, nw, nh, VELGLB.imagePixelMode);
  else
    QQVRDR(p, ix, iy, nw, nh, VELGLB.imagePixelMode);
}

void RPXROW(char* iray, int ix, int iy, int n) {
  if (!accessOk("RPXROW")) return;
  if (n < 0) return;
  if (!insideImage(ix, iy) || !insideImage(static_cast<long long>(ix) + n - 1, iy)) {
    WARNIN(58);
    return;
  }
  unsigned char* p = reinterpret_cast<unsigned char*>(iray);
  if (isWindow(VELGLB.deviceCode))
    QQWRDR(p, ix, iy, n, 1, VELGLB.imagePixelMode);
  else
    QQVRDR(p, ix, iy, n, 1, VELGLB.imagePixelMode);
}

void WPIXEL(int ix, int iy, int iclr) {
  if (!accessOk("WPIXEL")) return;
  // On the raster, the coordinates go to QQVWPX as given. On a window, a pixel outside is skipped
  // without a warning.
  if (!isWindow(VELGLB.deviceCode)) {
    QQVWPX(ix, iy, iclr);
  } else if (insideImage(ix, iy)) {
    QQWWPX(ix, iy, iclr);
  }
}

void WPXROW(const char* iray, int ix, int iy, int n) {
  if (!accessOk("WPXROW")) return;
  writePixelRow(reinterpret_cast<const unsigned char*>(iray), ix, iy, n);
}

void WPIXLS(const char* iray, int ix, int iy, int nw, int nh) {
  if (!accessOk("WPIXLS")) return;
  if (ix >= width() || iy >= height() || static_cast<long long>(ix) + nw <= 0 || static_cast<long long>(iy) + nh <= 0)
    return;
  int x = 0, skipped = 0, count = 0;
  if (!clipColumns(ix, nw, x, skipped, count)) return;
  const size_t size = static_cast<size_t>(bytesPerPixel());
  const unsigned char* p = reinterpret_cast<const unsigned char*>(iray);
  // Rows above the image are skipped by starting at -iy, and the loop stops at the bottom. Source
  // offsets keep the full stride nw: with nw 10, 3 skipped and row 2, the row starts at pixel 23,
  // which is byte 69 in RGB mode.
  for (long long r = iy < 0 ? -static_cast<long long>(iy) : 0; r < nh; ++r) {
    const long long y = iy + r;
    if (y >= height()) break;
    writeRow(p + (static_cast<size_t>(r) * static_cast<size_t>(nw) + static_cast<size_t>(skipped)) * size, x,
             static_cast<int>(y), count);
  }
}

void RIMAGE(FStr cfil) {
  if (JQQLEV(1, 3, "RIMAGE") != 0) return;
  if (hasNoPixels(VELGLB.deviceCode) || isPage(VELGLB.deviceCode)) {
    WARNIN(40);
    return;
  }
  QQSTRK();
  // GFILNN gets a blank-padded 256-character buffer, which is trimmed again afterwards. fileName
  // never gives more than 256 characters, so the copy fits.
  char name[256];
  std::memset(name, ' ', sizeof name);
  const std::string given = fileName(cfil);
  std::memcpy(name, given.data(), given.size());
  GFILNN(FBuf(name, sizeof name));
  rawFile(std::string(trimmed(std::string_view(name, sizeof name))), 0);
}

void WIMAGE(FStr cfil) {
  if (JQQLEV(1, 3, "WIMAGE") != 0) return;
  if (hasNoPixels(VELGLB.deviceCode) || isPage(VELGLB.deviceCode)) {
    WARNIN(40);
    return;
  }
  QQSTRK();
  rawFile(fileName(cfil), 1);
}

void RBFPNG(char* cbuf, int nmax, int& nret) {
  nret = 0;
  if (JQQLEV(1, 3, "RBFPNG") != 0) return;
  VelGlobal& g = VELGLB;
  if (hasNoPixels(g.deviceCode) || isPage(g.deviceCode)) {
    WARNIN(40);
    return;
  }
  QQSTRK();
  // Access is opened only if the application has none open, and is closed again after the write.
  const bool opened = g.imageAccessOn != 1;
  if (opened && !openPixelAccess()) return;
  const int result = QQPPNG(nullptr, imageRequestOfPlot(), g.pngTransparencyOn, 1,
                            reinterpret_cast<unsigned char*>(cbuf), nmax);
  if (opened) closePixelAccess();
  // A positive result is the PNG's length in bytes, and 0 means the buffer was too small. The
  // remaining negative results other than no memory are reported as zlib errors.
  if (result > 0) {
    nret = result;
  } else if (result == 0) {
    QQSERR("Buffer too small for PNG file");
    WARNIN(101);
  } else if (result == kImageNoMemory) {
    WARNIN(53);
  } else {
    QQSERR("ZLIB error");
    WARNIN(101);
  }
}

void QQINCFIL(std::string_view name, int format, int nx, int ny, int nw, int nh, int iw, int ih, int& ierr) {
  VelGlobal& g = VELGLB;
  int box[4], size[2];
  // The image settings are saved and restored at the end, so the inclusion leaves the
  // application's box, size and pixel mode as they were.
  std::copy(g.imageBox, g.imageBox + 4, box);
  std::copy(g.imageSize, g.imageSize + 2, size);
  const int boxOn = g.imageBoxOn, sizeOn = g.imageSizeOn, pixelMode = g.imagePixelMode;
  g.imageBox[0] = nx;
  g.imageBox[1] = ny;
  g.imageBox[2] = nw;
  g.imageBox[3] = nh;
  g.imageSize[0] = iw;
  g.imageSize[1] = ih;
  g.imageBoxOn = 1;
  g.imageSizeOn = 1;
  // The readers draw r, g, b triples.
  g.imagePixelMode = 1;
  ierr = 0;

  // Windows and rasters show the image in its own pixels from the box's
  // corner; PostScript and PDF scale the image of its size into the box.
  int x0 = 0, y0 = 0;
  if (!isPage(g.deviceCode)) {
    const real d = g.deviceScale;
    // With a device scale of 0.5, nx 100 gives x0 50.
    x0 = roundHalfUp(static_cast<real>(nx) * d);
    y0 = roundHalfUp(static_cast<real>(ny) * d);
    // In rotation mode 1 the axes swap, and y is measured from the page's x extent back to nx.
    if (g.pageRotationMode == 1) {
      x0 = roundHalfUp(static_cast<real>(ny) * d);
      y0 = roundHalfUp(static_cast<real>(g.pageExtentX - static_cast<long long>(nx)) * d);
    }
  }
  const std::string file(trimmed(name.substr(0, 256)));
  // Pixel access the application opened stays open.
  const bool opened = g.imageAccessOn != 1 && openPixelAccess();
  // Formats other than 3 and 4 draw nothing and leave ierr 0.
  if (format == 3)
    QQPIBMP(file, g.deviceCode, g.imagePixelMode, width(), height(), x0, y0, ierr);
  else if (format == 4)
    QQPIGIF(file, g.deviceCode, g.imagePixelMode, width(), height(), x0, y0, ierr);
  if (opened) closePixelAccess();

  std::copy(box, box + 4, g.imageBox);
  std::copy(size, size + 2, g.imageSize);
  g.imageBoxOn = boxOn;
  g.imageSizeOn = sizeOn;
  g.imagePixelMode = pixelMode;
}

}  // namespace vel
