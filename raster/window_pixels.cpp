// Pixel access to a graphics window: a client-side image of the current
// drawable, fetched and put back as a whole, read and written pixel by pixel
// in colour indices or r, g, b, and written to or read from a raw bitmap file.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cstdio>
#include <memory>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "control/warnings.h"
#include "raster/image_decoders.h"
#include "raster/raster_fields.h"
#include "raster/window_image.h"
#include "raster/window_services.h"
#include "raster/window_state.h"
#include "raster/x11_loader.h"

namespace vel {

// The one image the pixel routines share. It is null until QQWIMG fetches it and null again after
// QQWIMG puts it back, so every reader and writer below must cope with no image.
WindowImage windowImage;

namespace {

// The drawable the held image came from: it goes back there.
Drawable imageDrawable = 0;

// Frees the held image and forgets where it came from. It runs before each fetch, after each
// put-back and on reset, so a second fetch never keeps the first image alive.
void dropImage() {
  if (windowImage.image) XDestroyImage(windowImage.image);
  windowImage.image = nullptr;
  imageDrawable = 0;
}

// On reset the bgr flag is cleared as well. This is the only place it goes back to 0, because
// dropImage leaves it alone.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  dropImage();
  windowImage = WindowImage{};
});

// Returning 0 discards the error. QQWIMG installs this handler only for the span of its XGetImage.
int ignoreErrors(Display*, XErrorEvent*) { return 0; }

bool inside(const XImage* im, int x, int y) { return x >= 0 && y >= 0 && x < im->width && y < im->height; }

// The image's pixel value at depth bits.
unsigned long depthBits(const XImage* im, unsigned long p) {
  // Keeps only the low depth bits. For example, depth 24 turns 0xFF123456 into 0x123456. At full
  // width the value is returned as is, since shifting by the whole width of unsigned long is
  // undefined.
  return im->depth >= static_cast<int>(8 * sizeof(unsigned long)) ? p : p & ((1UL << im->depth) - 1);
}

// The put-back writes only into a drawable that still belongs to an open slot. An image fetched
// before its window closed is then simply dropped.
bool drawableIsOpen(Drawable d) {
  for (const WindowSlot& s : windowDriver.slots)
    if (s.openState != 0 && s.drawable == d) return true;
  return false;
}

// The colour mode a dump of this window records.
int dumpColourMode() {
  const WindowDriverState& d = windowDriver;
  // An 8-bit display in cell mode 0 with exactly 65 cells is recorded as mode 3. Every other case
  // records the driver's own cell mode.
  if (d.depth == 8 && d.colourCellMode == 0 && d.cellCount == 65) return 3;
  return d.colourCellMode;
}

// Matches the decoder's row callback and ignores its context pointer. Each decoded row goes
// through QQWROW, so clipping and pixel conversion apply to dumps as well.
void writeDumpRow(void*, const unsigned char* pixels, int y, int n, int rgb) { QQWROW(pixels, 0, y, n, rgb); }

// Writes an 80-byte text header, then the raw image rows, bytes_per_line times height bytes. It
// returns 0 on success and 1 when there is no image or the file cannot be opened or closed.
int writeDump(const char* name) {
  const XImage* im = windowImage.image;
  if (!im) return 1;
  fio::OutFile f;
  if (!f.open(name, fio::OutFile::Mode::Create)) return 1;
  char header[128];
  const int n = std::snprintf(header, sizeof header, "%-20s%5d %5d %5d %5d %5d %5d %5d %5d %5lld", "!Bitmap VELUMO X11",
                              im->width, im->height, im->depth, im->bytes_per_line, im->bits_per_pixel, im->bitmap_pad,
                              im->xoffset, dumpColourMode(), static_cast<long long>(windowDriver.pixelTable[0]));
  // With all numbers at their minimum width the header is 73 characters (20 + 9×5 + 8 spaces), so
  // wider numbers may add 7 characters in total before the dump is refused.
  if (n < 0 || n > 80) {
    f.close();
    return 1;
  }
  // Overwrites snprintf's terminating NUL and pads with spaces, so the header is always exactly 80
  // bytes.
  std::fill(header + n, header + 80, ' ');
  f.write(header, 80);
  f.write(im->data, static_cast<size_t>(im->bytes_per_line) * static_cast<size_t>(im->height));
  return f.close() ? 0 : 1;
}

// The decoder writes into the held image, so an image must be fetched first. It gets the same
// colour mode and cell-0 pixel that writeDump records. The unique_ptr closes the file on every
// return.
int readDump(const char* name) {
  XImage* im = windowImage.image;
  if (!im) return 1;
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(name, "rb"), std::fclose);
  if (!f) return 1;
  DumpTarget t{reinterpret_cast<unsigned char*>(im->data),
               im->width,
               im->height,
               im->bytes_per_line,
               im->bits_per_pixel,
               dumpColourMode(),
               static_cast<long long>(windowDriver.pixelTable[0]),
               writeDumpRow,
               nullptr};
  return readWindowDump(f.get(), t);
}

}  // namespace

// Reads bits_per_pixel/8 bytes in the image's own byte order. For example, 16-bit LSBFirst bytes
// 0x34 0x12 give 0x1234. The result is then masked to the depth.
unsigned long imagePixel(const XImage* im, int x, int y) {
  if (!im || !inside(im, x, y)) return 0;
  const unsigned char* p = reinterpret_cast<const unsigned char*>(im->data) + static_cast<size_t>(y) * im->bytes_per_line;
  const bool lsb = im->byte_order == LSBFirst;
  unsigned long v;
  switch (im->bits_per_pixel) {
    case 8:
      v = p[x];
      break;
    case 16:
      p += 2 * static_cast<size_t>(x);
      v = lsb ? p[0] | p[1] << 8 : p[0] << 8 | p[1];
      break;
    case 24:
      p += 3 * static_cast<size_t>(x);
      v = lsb ? p[0] | p[1] << 8 | p[2] << 16 : p[0] << 16 | p[1] << 8 | p[2];
      break;
    case 32:
      p += 4 * static_cast<size_t>(x);
      // The fourth byte is widened before shifting by 24, because an unsigned char promotes to int
      // and that shift could reach the sign bit.
      v = lsb ? p[0] | p[1] << 8 | p[2] << 16 | static_cast<unsigned long>(p[3]) << 24
              : static_cast<unsigned long>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
      break;
    default:
      return XGetPixel(const_cast<XImage*>(im), x, y);
  }
  return depthBits(im, v);
}

// The mirror of imagePixel: byte i of v goes to position i in LSBFirst order, or to the reversed
// position otherwise. Bits above the pixel's size are dropped.
void setImagePixel(XImage* im, int x, int y, unsigned long v) {
  if (!im || !inside(im, x, y)) return;
  unsigned char* p = reinterpret_cast<unsigned char*>(im->data) + static_cast<size_t>(y) * im->bytes_per_line;
  const bool lsb = im->byte_order == LSBFirst;
  switch (im->bits_per_pixel) {
    case 8:
      p[x] = static_cast<unsigned char>(v);
      return;
    case 16:
      p += 2 * static_cast<size_t>(x);
      p[lsb ? 0 : 1] = static_cast<unsigned char>(v);
      p[lsb ? 1 : 0] = static_cast<unsigned char>(v >> 8);
      return;
    case 24:
      p += 3 * static_cast<size_t>(x);
      for (int i = 0; i < 3; ++i) p[lsb ? i : 2 - i] = static_cast<unsigned char>(v >> (8 * i));
      return;
    case 32:
      p += 4 * static_cast<size_t>(x);
      for (int i = 0; i < 4; ++i) p[lsb ? i : 3 - i] = static_cast<unsigned char>(v >> (8 * i));
      return;
    default:
      XPutPixel(im, x, y, v);
  }
}

// Only the low 8 bits of the index count, so 257 acts as 1. The index is mapped to its cell by
// qqgcll, and the cell to its pixel by pixelTable.
unsigned long windowPixelOfIndex(int index) {
  const WindowDriverState& d = windowDriver;
  index &= 0xFF;
  // Without colour cells the driver draws with the pixel values 0 and 255.
  if (d.cellLayout == kCellsNone) return index == 0 ? 0 : 255;
  return d.pixelTable[qqgcll(index) & 0xFF];
}

// The depth comes from the held image when there is one. At 16 bits the colour is packed 5-6-5:
// r=255, g=128, b=0 gives (31<<11)|(32<<5) = 0xFC00. Deeper images use 8 bits per component, with
// r in the low byte when bgr is set.
unsigned long windowPixelOfRgb(int r, int g, int b) {
  const int depth = windowImage.image ? windowImage.image->depth : windowDriver.depth;
  if (depth <= 8) return windowPixelOfIndex(qqgind(r, g, b));
  if (depth == 16) return static_cast<unsigned long>((r >> 3) << 11 | (g >> 2) << 5 | (b >> 3));
  return windowImage.bgr ? static_cast<unsigned long>(b << 16 | g << 8 | r)
                         : static_cast<unsigned long>(r << 16 | g << 8 | b);
}

// Deeper pixels go through r, g, b to the nearest colour index.
int windowIndexOfPixel(unsigned long pixel) {
  const WindowDriverState& d = windowDriver;
  const int depth = windowImage.image ? windowImage.image->depth : d.depth;
  if (depth > 8) {
    unsigned char rgb[3];
    windowRgbOfPixel(pixel, rgb);
    return qqgind(rgb[0], rgb[1], rgb[2]);
  }
  if (d.cellLayout == kCellsNone) return pixel == 0 ? 0 : 255;
  // Cells are counted from the pixel of cell 0; a pixel that is none of
  // ours is looked up, and colour 0 when it is not found.
  const int count = std::clamp(d.cellCount, 1, 256);
  // The fast path assumes consecutive cells. For example, with pixelTable[0]=16 the pixel 20 is
  // cell 4 if pixelTable[4] is 20. Otherwise the table is searched, and the first match wins.
  long long cell = static_cast<long long>(pixel) - static_cast<long long>(d.pixelTable[0]);
  if (cell < 0 || cell >= count || d.pixelTable[cell] != pixel) {
    cell = 0;
    for (int i = 0; i < count; ++i) {
      if (d.pixelTable[i] == pixel) {
        cell = i;
        break;
      }
    }
  }
  // With 256 cells the cell number is already the index; otherwise qqscll maps the cell back to a
  // colour index.
  return count == 256 ? static_cast<int>(cell) : qqscll(static_cast<int>(cell)) & 0xFF;
}

// 16-bit components are widened by shifting, so their low bits stay zero. For example, 0xFFFF
// gives 248, 252, 248, and a round trip through windowPixelOfRgb loses those bits.
void windowRgbOfPixel(unsigned long p, unsigned char* rgb) {
  const int depth = windowImage.image ? windowImage.image->depth : windowDriver.depth;
  if (depth <= 8) {
    const int k = windowIndexOfPixel(p);
    rgb[0] = rasterColourTable.red[k];
    rgb[1] = rasterColourTable.green[k];
    rgb[2] = rasterColourTable.blue[k];
  } else if (depth == 16) {
    rgb[0] = static_cast<unsigned char>((p & 0xF800) >> 8);
    rgb[1] = static_cast<unsigned char>((p & 0x7E0) >> 3);
    rgb[2] = static_cast<unsigned char>((p & 0x1F) << 3);
  } else {
    const int r = static_cast<int>((p >> 16) & 0xFF), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
    rgb[0] = static_cast<unsigned char>(windowImage.bgr ? b : r);
    rgb[1] = static_cast<unsigned char>(g);
    rgb[2] = static_cast<unsigned char>(windowImage.bgr ? r : b);
  }
}

// Mode 0 fetches the image and any other mode puts it back. QQWDRW first sends pending drawing, so
// the fetched image includes it. error is set only when the fetch fails.
void QQWIMG(int mode, int& error) {
  WindowDriverState& d = windowDriver;
  error = 0;
  QQWDRW(0, 0, 999);
  if (mode == 0) {
    dropImage();
    XImage* im = nullptr;
    if (d.display && d.drawable && d.width > 0 && d.height > 0) {
      // A window that is not wholly on the screen has no image: that is an
      // answer here, not the end of the program.
      XSync(d.display, False);
      auto previous = XSetErrorHandler(ignoreErrors);
      im = XGetImage(d.display, d.drawable, 0, 0, static_cast<unsigned>(d.width), static_cast<unsigned>(d.height),
                     AllPlanes, ZPixmap);
      // This sync makes any error from the request arrive while the ignoring handler is still
      // installed.
      XSync(d.display, False);
      XSetErrorHandler(previous);
    }
    if (!im) {
      fio::writeRecord(kStandardOutputUnit, "<<<< Error in GetImage!");
      error = 1;
      return;
    }
    // A 24- or 32-bit image whose red mask is the lowest byte marks red and blue as swapped for
    // all later conversions.
    if (im->depth > 23 && im->red_mask == 0xFF && im->green_mask == 0xFF00 && im->blue_mask == 0xFF0000)
      windowImage.bgr = 1;
    windowImage.image = im;
    imageDrawable = d.drawable;
    return;
  }
  XImage* im = windowImage.image;
  if (!im) return;
  // The image is dropped whether or not the put-back happens.
  if (d.display && drawableIsOpen(imageDrawable)) {
    XPutImage(d.display, imageDrawable, d.graphicsContext, im, 0, 0, 0, 0, static_cast<unsigned>(im->width),
              static_cast<unsigned>(im->height));
  }
  dropImage();
  QQWSBF();
}

// A colour whose top byte is 1 is r, g, b, with r in the low byte: 0x010000FF is pure red. Any
// other value is a colour index.
void QQWWPX(int x, int y, int colour) {
  XImage* im = windowImage.image;
  if (!im || !inside(im, x, y)) return;
  const unsigned long p = (static_cast<unsigned>(colour) >> 24) == 1
                              ? windowPixelOfRgb(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF)
                              : windowPixelOfIndex(colour);
  setImagePixel(im, x, y, p);
}

// skipped counts the leading source pixels that clipRow reports, so the source moves by that many
// pixels, 3 bytes each in rgb mode.
void QQWROW(const unsigned char* data, int x, int y, int n, int rgb) {
  XImage* im = windowImage.image;
  int skipped = 0;
  if (!im || !data || !clipRow(im->width, im->height, x, y, n, skipped)) return;
  const unsigned char* s = data + static_cast<size_t>(skipped) * (rgb ? 3 : 1);
  for (int i = 0; i < n; ++i) {
    const unsigned long p = rgb ? windowPixelOfRgb(s[3 * i], s[3 * i + 1], s[3 * i + 2]) : windowPixelOfIndex(s[i]);
    setImagePixel(im, x + i, y, p);
  }
}

// value stays 0 when there is no image or the position is outside it. An rgb result is packed like
// QQWWPX's input, so a read pixel can be written back unchanged.
void QQWRPX(int x, int y, int& value, int rgb) {
  value = 0;
  const XImage* im = windowImage.image;
  if (!im || !inside(im, x, y)) return;
  const unsigned long p = imagePixel(im, x, y);
  if (!rgb) {
    value = windowIndexOfPixel(p);
    return;
  }
  unsigned char c[3];
  windowRgbOfPixel(p, c);
  value = 0x01000000 | c[2] << 16 | c[1] << 8 | c[0];
}

// Fills w×h entries row by row, each 3 bytes in rgb mode and 1 byte otherwise. Positions outside
// the image, or every position when there is no image, read as zeros. 64-bit sums keep x+c from
// overflowing int.
void QQWRDR(unsigned char* data, int x, int y, int w, int h, int rgb) {
  const XImage* im = windowImage.image;
  if (!data || w <= 0 || h <= 0) return;
  const size_t size = rgb ? 3 : 1;
  unsigned char* d = data;
  for (int r = 0; r < h; ++r) {
    for (int c = 0; c < w; ++c, d += size) {
      const long long xx = static_cast<long long>(x) + c, yy = static_cast<long long>(y) + r;
      if (!im || xx < 0 || yy < 0 || xx >= im->width || yy >= im->height) {
        std::fill(d, d + size, 0);
        continue;
      }
      const unsigned long p = imagePixel(im, static_cast<int>(xx), static_cast<int>(yy));
      if (rgb)
        windowRgbOfPixel(p, d);
      else
        *d = static_cast<unsigned char>(windowIndexOfPixel(p));
    }
  }
}

// Mode 0 writes the held image to the file and any other mode reads it back. A null name is
// treated as the empty name.
void QQWFIL(const char* name, int mode, int& error) {
  if (!name) name = "";
  error = mode == 0 ? writeDump(name) : readDump(name);
}

}  // namespace vel
