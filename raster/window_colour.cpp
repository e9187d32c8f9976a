// Colour cells of the window driver: which X colour cells it holds, how the
// 256-entry colour table is stored into them, and how a colour index or an
// explicit RGB colour becomes the pixel value of the drawing colour.
//
// 8-bit PseudoColor screens share the default colormap (129 cells, or 65
// when fewer are free; a private colormap when it is full or CLRMOD FULL
// asks for one), 4-bit screens get a private colormap, TrueColor screens
// allocate read-only colours, and everything else draws with pixel values 0
// and 255 only.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <bit>
#include <cstdlib>

#include "control/process_state.h"
#include "control/types.h"
#include "raster/raster_fields.h"
#include "raster/window_services.h"
#include "raster/window_state.h"
#include "raster/x11_loader.h"

namespace vel {

RasterColourTable rasterColourTable;

namespace {

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { rasterColourTable = {}; });

constexpr int kKindSmall = 0;
constexpr int kKindVga = 7;
constexpr int kModeNone = 0;
constexpr int kModeFull = 1;
constexpr int kModeCont = 2;

// Non-negative remainder: colour values from callers may be anything.
int mod(int k, int m) {
  int r = k % m;
  return r < 0 ? r + m : r;
}

unsigned short component16(int byte) { return static_cast<unsigned short>(truncInt(byte / 255.0 * 65535.0)); }

CellMappingContext currentContext() {
  const WindowDriverState& d = windowDriver;
  return {d.tableKind, d.depth, d.cellCount, d.colourCellMode};
}

// A read-only colour of a TrueColor screen. With 8 bits per component the
// pixel follows from the visual's masks exactly as the server computes it;
// otherwise the server is asked, with a small cache against repeated colours.
struct MaskShift {
  unsigned long mask;
  int shift, bits;
};
MaskShift maskShift(unsigned long mask) {
  return {mask, mask ? std::countr_zero(mask) : 0, std::popcount(mask)};
}

// The pixels allocated for colours on a TrueColor visual that is not 8 bits
// per component, for the display connection that allocated them: a new
// connection, even at the same address, forgets them.
struct PixelEntry {
  int rgb = -1;
  unsigned long pixel = 0;
};
PixelEntry pixelCache[1024];

unsigned long trueColourPixel(int r, int g, int b) {
  WindowDriverState& d = windowDriver;
  const Visual* v = d.visual;
  const MaskShift ms[3] = {maskShift(v->red_mask), maskShift(v->green_mask), maskShift(v->blue_mask)};
  const int bytes[3] = {r, g, b};
  if (ms[0].bits == 8 && ms[1].bits == 8 && ms[2].bits == 8) {
    unsigned long pixel = 0;
    for (int i = 0; i < 3; ++i) pixel |= static_cast<unsigned long>(bytes[i]) << ms[i].shift;
    return pixel;
  }
  const int rgb = r | g << 8 | b << 16;
  PixelEntry& e = pixelCache[(rgb ^ (rgb >> 10) ^ (rgb >> 20)) & 1023];
  if (e.rgb == rgb) return e.pixel;
  XColor c{};
  c.red = component16(r);
  c.green = component16(g);
  c.blue = component16(b);
  c.flags = DoRed | DoGreen | DoBlue;
  if (!XAllocColor(d.display, d.colormap, &c)) return 0;
  e = {rgb, c.pixel};
  return c.pixel;
}

}  // namespace

int cellForIndex(const CellMappingContext& c, int k) {
  if (c.tableKind == kKindSmall) {
    if (k == 0) return 0;
    int m = mod(k, 8);
    return m == 0 ? 8 : m;
  }
  if (c.tableKind == kKindVga) return mod(k, 16);
  if (c.depth == 4) {
    if (c.colourCellMode == kModeFull || c.colourCellMode == kModeCont) return mod(k, 16);
    const int j = mod(k, 256);
    if (j == 0) return 0;
    if (j == 255) return 15;
    return truncInt((j - 1) * 13.0 / 253.0 + 1.5);
  }
  const int j = mod(k, 256);
  if (c.depth == 8 && c.cellCount == 129) {
    if (c.colourCellMode == kModeNone) return (j + 1) / 2;
    if (c.colourCellMode == kModeCont) return mod(k, 128);
  } else if (c.depth == 8 && c.cellCount == 65) {
    if (c.colourCellMode == kModeNone) return j == 0 ? 0 : std::max(1, (j + 1) / 4);
    if (c.colourCellMode == kModeCont) return mod(k, 64);
  }
  return j;
}

int tableEntryForCell(const CellMappingContext& c, int i) {
  if (c.cellCount == 256 || c.tableKind == kKindSmall || c.tableKind == kKindVga) return i;
  if (c.depth == 4) {
    if (c.colourCellMode == kModeFull || c.colourCellMode == kModeCont) return mod(i, 16);
    if (i == 0) return 0;
    if (i == 15) return 255;
    return truncInt((i - 1) * 253.0 / 13.0 + 1.5);
  }
  if (c.depth == 8) {
    if (i == 0 || c.colourCellMode != kModeNone) return i;
    if (c.cellCount == 65) return 4 * i - 1;
    if (c.cellCount == 129) return 2 * i - 1;
  }
  return i;
}

int indexMappingFor(const CellMappingContext& c) {
  if (c.cellCount == 256 || c.tableKind == kKindSmall || c.tableKind == kKindVga) return 0;
  if (c.depth == 4) return c.colourCellMode == kModeNone ? 5 : 6;
  if (c.cellCount == 129) return c.colourCellMode == kModeCont ? 2 : 1;
  if (c.cellCount == 65) return c.colourCellMode == kModeCont ? 4 : 3;
  return 0;
}

int indexToCell(int mapping, int index) {
  switch (mapping) {
    case 1:
      return (index + 1) / 2;
    case 2:
      return mod(index, 128);
    case 3:
      return index == 0 ? 0 : std::max(1, (index + 1) / 4);
    case 4:
      return mod(index, 64);
    case 5:
      if (index == 0) return 0;
      if (index == 255) return 15;
      return truncInt((index - 1) * 13.0 / 253.0 + 1.5);
    case 6:
      return mod(index, 16);
    default:
      return index;
  }
}

int cellToIndex(int mapping, int cell) {
  switch (mapping) {
    case 1:
      return cell == 0 ? 0 : 2 * cell - 1;
    case 3:
      return cell == 0 ? 0 : 4 * cell - 1;
    case 5:
      if (cell == 0) return 0;
      if (cell == 15) return 255;
      return truncInt((cell - 1) * 253.0 / 13.0 + 1.5);
    default:
      return cell;
  }
}

int qqgcll(int index) { return indexToCell(windowDriver.indexMapping, index); }
int qqscll(int cell) { return cellToIndex(windowDriver.indexMapping, cell); }

int colourCellOf(int index) { return cellForIndex(currentContext(), index); }

void allocateColourCells() {
  std::fill(std::begin(pixelCache), std::end(pixelCache), PixelEntry{});
  WindowDriverState& d = windowDriver;
  Display* dpy = d.display;
  const Window root = RootWindow(dpy, d.screenNumber);
  unsigned long planeMasks[256];
  d.cellLayout = kCellsNone;
  d.cellCount = 0;
  d.colormap = DefaultColormap(dpy, d.screenNumber);
  d.defaultColormap = 0;

  const int cls = d.visual->c_class;
  if (cls == TrueColor) {
    d.cellCount = 256;
    d.cellLayout = kCellsTrueColour;
    return;
  }
  if (cls != PseudoColor && cls != DirectColor) return;
  // Other depths have no cell rule: they draw with pixel values 0 and 255.
  if (d.depth != 4 && d.depth != 8) return;

  int wanted;
  if (d.depth == 4 || d.colourCellMode == kModeFull) {
    d.colormap = XCreateColormap(dpy, root, d.visual, AllocNone);
    wanted = d.depth == 8 ? 256 : 16;
    d.cellLayout = kCellsPrivate;
  } else {
    d.defaultColormap = d.colormap;
    wanted = 129;
    d.cellLayout = kCellsShared;
  }
  if (XAllocColorCells(dpy, d.colormap, False, planeMasks, 0, d.pixelTable, static_cast<unsigned>(wanted))) {
    d.cellCount = wanted;
    return;
  }
  if (XAllocColorCells(dpy, d.colormap, False, planeMasks, 0, d.pixelTable, 65)) {
    d.cellCount = 65;
    return;
  }
  if (d.cellLayout == kCellsShared) {
    // The shared colormap is full: a private one that keeps the first 127
    // colours of the desktop, so that other windows change little while ours
    // has the focus.
    Colormap priv = XCreateColormap(dpy, root, d.visual, AllocNone);
    XColor kept[127];
    for (int i = 0; i < 127; ++i) kept[i].pixel = static_cast<unsigned long>(i);
    XQueryColors(dpy, d.defaultColormap, kept, 127);
    unsigned long keptPixels[127];
    bool ok = XAllocColorCells(dpy, priv, False, planeMasks, 0, keptPixels, 127) != 0;
    if (ok) {
      for (int i = 0; i < 127; ++i) {
        kept[i].pixel = keptPixels[i];
        kept[i].flags = DoRed | DoGreen | DoBlue;
      }
      XStoreColors(dpy, priv, kept, 127);
      ok = XAllocColorCells(dpy, priv, False, planeMasks, 0, d.pixelTable, static_cast<unsigned>(wanted)) != 0;
    }
    if (ok) {
      d.colormap = priv;
      d.cellCount = wanted;
      d.cellLayout = kCellsPrivate;
      return;
    }
    XFreeColormap(dpy, priv);
  } else {
    XFreeColormap(dpy, d.colormap);
  }
  d.cellLayout = kCellsNone;
  d.cellCount = 0;
  d.colormap = DefaultColormap(dpy, d.screenNumber);
  d.pixelTable[0] = d.reverseFlag == 2 ? WhitePixel(dpy, d.screenNumber) : BlackPixel(dpy, d.screenNumber);
  d.pixelTable[255] = d.reverseFlag == 2 ? BlackPixel(dpy, d.screenNumber) : WhitePixel(dpy, d.screenNumber);
}

void QQWCLR(int colour) {
  WindowDriverState& d = windowDriver;
  if (colour == d.lastColour) return;
  d.lastColour = colour;
  QQWDRW(0, 0, 999);  // pending lines keep the old colour
  if (!d.display) return;
  GC gc = d.graphicsContext;
  if ((colour >> 24) == 1) {
    const int r = colour & 0xFF, g = (colour >> 8) & 0xFF, b = (colour >> 16) & 0xFF;
    if (d.cellLayout == kCellsTrueColour) {
      XSetForeground(d.display, gc, trueColourPixel(r, g, b));
      return;
    }
    colour = qqgind(r, g, b);
  }
  if (d.cellLayout == kCellsNone) {
    XSetForeground(d.display, gc, colour == 0 ? 0UL : 255UL);
    return;
  }
  XSetForeground(d.display, gc, d.pixelTable[colourCellOf(colour)]);
}

void QQWVLT(int tableKind, const int* table) {
  WindowDriverState& d = windowDriver;
  RasterColourTable& t = rasterColourTable;
  for (int i = 0; i < 256; ++i) {
    t.red[i] = static_cast<unsigned char>((table[i] >> 16) & 0xFF);
    t.green[i] = static_cast<unsigned char>((table[i] >> 8) & 0xFF);
    t.blue[i] = static_cast<unsigned char>(table[i] & 0xFF);
  }
  t.kind = tableKind;
  d.tableKind = tableKind;
  if (!d.display) return;
  if (d.cellLayout == kCellsNone) {
    d.indexMapping = 7;
    return;
  }
  const CellMappingContext c = currentContext();
  d.indexMapping = indexMappingFor(c);
  int n = tableKind == kKindSmall ? 9 : tableKind == kKindVga ? 16 : d.cellCount;
  n = std::min(n, d.cellCount);

  if (d.cellLayout == kCellsTrueColour) {
    for (int i = 0; i < n; ++i) {
      const int a = std::clamp(tableEntryForCell(c, i), 0, 255);
      d.pixelTable[i] = trueColourPixel(t.red[a], t.green[a], t.blue[a]);
    }
    // The pixel of the colour set last may have changed with the table.
    d.lastColour = -1;
    return;
  }
  XColor cells[256];
  for (int i = 0; i < n; ++i) {
    const int a = std::clamp(tableEntryForCell(c, i), 0, 255);
    cells[i].pixel = d.pixelTable[i];
    cells[i].red = component16(t.red[a]);
    cells[i].green = component16(t.green[a]);
    cells[i].blue = component16(t.blue[a]);
    cells[i].flags = DoRed | DoGreen | DoBlue;
  }
  XStoreColors(d.display, d.colormap, cells, n);
}

int qqgind(int red, int green, int blue) {
  const RasterColourTable& t = rasterColourTable;
  const int last = t.kind == kKindSmall ? 8 : t.kind == kKindVga ? 15 : 255;
  auto is = [&](int i, int v) { return t.red[i] == v && t.green[i] == v && t.blue[i] == v; };
  if (red == 0 && green == 0 && blue == 0) {
    if (is(0, 0)) return 0;
    if (is(last, 0)) return last;
  } else if (red == 255 && green == 255 && blue == 255) {
    if (is(0, 255)) return 0;
    if (is(last, 255)) return last;
  }
  int best = 1000, index = 0;
  auto visit = [&](int i) {
    const int dist = std::abs(red - t.red[i]) + std::abs(green - t.green[i]) + std::abs(blue - t.blue[i]);
    if (dist < best) {
      best = dist;
      index = i;
    }
    return dist == 0;
  };
  if (blue > 0) {
    for (int i = 0; i <= last; ++i)
      if (visit(i)) return i;
  } else {
    for (int i = last; i >= 0; --i)
      if (visit(i)) return i;
  }
  return index;
}

}  // namespace vel
