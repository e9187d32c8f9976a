// The state of the X11 window driver, shared by the window files of raster/:
// the display connection, the eight window slots, the colour cells and the
// point buffers. One per process; it outlives a plot when the finish mode
// leaves the windows on the screen.
#pragma once

#include <X11/Xlib.h>

#include <string>
#include <vector>

namespace vel {

struct WindowSlot {
  Window xWindow = 0;     // the top-level window, or the external window
  Drawable drawable = 0;  // backing pixmap, the window itself or the external pixmap
  int x = 0, y = 0, width = 0, height = 0;
  int openState = 0;      // 0 closed, 1 own window, 2 external window
  int titleSet = 0;       // 1 when the user gave a title
  bool ownPixmap = false; // the drawable is a pixmap the driver created
  std::string title;      // the user's title
};

// Colour cell layouts.
enum : int { kCellsNone = 0, kCellsShared = 1, kCellsPrivate = 2, kCellsTrueColour = 3 };

struct WindowDriverState {
  Display* display = nullptr;
  int displayOpen = 0;
  Screen* screen = nullptr;
  int screenNumber = 0;
  GC graphicsContext = nullptr;
  int screenWidth = 0, screenHeight = 0;
  int depth = 0;
  Visual* visual = nullptr;
  int vendorRelease = 0;
  Atom deleteAtom = 0;

  int colourCellMode = 0;  // CLRMOD at VELINI: 0 NONE, 1 FULL, 2 CONT
  int directMode = 1;      // 1 draw into the window, 0 into a backing pixmap
  int showWindows = 1;     // 0 in the pixmap-only mode: windows are never mapped
  int reverseFlag = 0;     // screen mode of the plot; 2 swaps black and white

  // Colour cells and mapping.
  int cellLayout = kCellsNone;
  int cellCount = 0;
  Colormap colormap = 0;
  Colormap defaultColormap = 0;
  int indexMapping = 0;
  int tableKind = 0;
  int lastColour = -1;
  unsigned long pixelTable[256] = {};

  // The windows.
  WindowSlot slots[8];
  int currentSlot = 0;
  int previousSlot = -1;
  int firstWindow = 1;  // number of the window VELINI opened
  // Copies of the current slot; every primitive draws with these.
  Window window = 0;
  Drawable drawable = 0;
  int x = 0, y = 0, width = 0, height = 0;

  int externalWindowOn = 0;
  Window externalWindow = 0;
  int externalPixmapOn = 0;
  Pixmap externalPixmap = 0;
  int lightingFlag = 0;
  double zBufferLineTolerance = 0.001;
  int fontLoaded = 0;  // an X11 font is set in the GC for the current window

  int waitCursor = 1;     // pointer shape during waits for input
  int windowCursor = 0;   // pointer shape outside waits
  int definedCursor = 0;  // shape defined on the window now
  Cursor cursorHandle = 0;

  // Polylines: up to 50 points per XDrawLines.
  static constexpr int kPointCapacity = 50;
  XPoint points[kPointCapacity] = {};
  int pointCount = 0;
  int drawnSinceStroke = 0;

  // Polygon of QQWPOL: room for the announced vertex count.
  std::vector<XPoint> polygon;
  size_t polygonCapacity = 0;

  XEvent event = {};  // shared by all waits of the driver
};

extern WindowDriverState windowDriver;

// Window titles as the user sees them.
void setWindowTitle(Window w, const std::string& title);
std::string windowNumberTitle(int number, const char* suffix = "");

// Pixel coordinates as X wants them (16-bit), clamped rather than wrapped.
inline short toXCoordinate(int v) { return static_cast<short>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v)); }

// A button press that QQWMB2 queued for the next wait: the event reads that
// drop everything else keep it, so that it reaches that wait.
inline bool isQueuedPress(const XEvent& e) {
  return e.type == ButtonPress && e.xbutton.send_event && e.xbutton.button == Button2;
}

// Copies the current drawable into the current window and, unless the window
// is external (or told not to), waits for the NoExpose event of the copy.
void copyDrawableToWindow(bool waitForNoExpose);

// Colour cells of a new display connection (window_colour.cpp).
void allocateColourCells();
// The colour cell of a colour-table index under the current cell layout.
int colourCellOf(int index);

// Pure forms of the mappings, for the driver and for tests.
struct CellMappingContext {
  int tableKind;       // 0 SMAL, 7 VGA, other values 256-colour tables
  int depth;
  int cellCount;
  int colourCellMode;  // 0 NONE, 1 FULL, 2 CONT
};
int cellForIndex(const CellMappingContext& c, int index);
// The table entry that colour cell i shows after a table load.
int tableEntryForCell(const CellMappingContext& c, int cell);
// The CellIndexMapping number (0..6) of a loaded table.
int indexMappingFor(const CellMappingContext& c);
int indexToCell(int mapping, int index);
int cellToIndex(int mapping, int cell);

// Frees everything of one slot and marks it closed; the X window of an
// external slot is left alone.
void releaseSlot(int slot);

}  // namespace vel
