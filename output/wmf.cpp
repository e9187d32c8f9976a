#include "output/wmf.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/stop.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

// Function numbers of the records written.
constexpr int kSetMapMode = 0x0103;
constexpr int kSetWindowOrg = 0x020B;
constexpr int kSetWindowExt = 0x020C;
constexpr int kSetTextColor = 0x0209;
constexpr int kCreatePenIndirect = 0x02FA;
constexpr int kCreateBrushIndirect = 0x02FC;
constexpr int kSelectObject = 0x012D;
constexpr int kDeleteObject = 0x01F0;
constexpr int kLineTo = 0x0213;
constexpr int kMoveTo = 0x0214;
constexpr int kPatBlt = 0x061D;
constexpr int kPolygon = 0x0324;
constexpr int kPlaceableHeaderBytes = 22;

// The state of the one file being written: the counts that go into the
// header when it is closed, and the object slots.
struct Writer {
  bool open = false;
  bool placeable = false;
  bool failed = false;
  long long size = 0;        // words from the start of the standard header
  int objects = 0;           // slots used (highest slot + 1)
  long long largest = 0;     // words of the largest record
  int pen = -1;              // slot of the selected pen
  int brush = -1;            // slot of the current colour brush
  int whiteBrush = -1;       // slot of the white brush
  int freeSlot = -1;         // a slot freed by the last deletion
  int r = 0, g = 0, b = 0;   // pen colour
  int polygonPoints = 0;     // points announced by the open polygon
  int polygonWritten = 0;    // vertices written so far
  int lastX = 0, lastY = 0;  // last vertex written
  bool polygonOpen = false;
};

Writer& writer() {
  static Writer w;
  return w;
}

// Never destroyed: a file the program left open is ended at exit.
fio::OutFile& file() {
  static fio::OutFile& f = *new fio::OutFile;
  return f;
}

bool lastFailed = false;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  file().close();
  writer() = Writer{};
  lastFailed = false;
});

// A file left open when the program stops is closed with what it holds.
[[maybe_unused]] const bool stopRegistered = registerStopHook([] {
  if (writer().open) QQWMF2();
});

// Little-endian fields, whatever the host: a few bytes assembled at a time.
class Bytes {
 public:
  Bytes& word(int v) {
    buf_[n_++] = static_cast<char>(v & 0xFF);
    buf_[n_++] = static_cast<char>((v >> 8) & 0xFF);
    return *this;
  }
  Bytes& dword(long long v) { return word(static_cast<int>(v & 0xFFFF)).word(static_cast<int>((v >> 16) & 0xFFFF)); }
  Bytes& colour(int r, int g, int b) {
    buf_[n_++] = static_cast<char>(r);
    buf_[n_++] = static_cast<char>(g);
    buf_[n_++] = static_cast<char>(b);
    buf_[n_++] = 0;
    return *this;
  }
  // The head of a record: its size in words and its function.
  Bytes& record(long long words, int function) { return dword(words).word(function); }
  const char* data() const { return buf_; }
  size_t size() const { return n_; }
  void send() {
    file().write(buf_, n_);
    n_ = 0;
  }

 private:
  char buf_[64];
  size_t n_ = 0;
};

// 16-bit coordinates: clamped rather than wrapped.
int coordinate(int v) { return std::clamp(v, -32768, 32767); }

void count(long long words) {
  Writer& w = writer();
  w.size += words;
  w.largest = std::max(w.largest, words);
}

// A created object takes the freed slot when there is one, else a new one.
int takeSlot() {
  Writer& w = writer();
  if (w.freeSlot >= 0) {
    int s = w.freeSlot;
    w.freeSlot = -1;
    return s;
  }
  return w.objects++;
}

void selectObject(int slot) {
  Bytes().record(4, kSelectObject).word(slot).send();
  count(4);
}

void deleteObject(int slot) {
  Bytes().record(4, kDeleteObject).word(slot).send();
  count(4);
  writer().freeSlot = slot;
}

void createBrush(int r, int g, int b) {
  Bytes().record(7, kCreateBrushIndirect).word(0).colour(r, g, b).word(0).send();
  count(7);
}

// A solid brush of the colour, selected.
void selectColourBrush(int r, int g, int b) {
  Writer& w = writer();
  w.brush = takeSlot();
  createBrush(r, g, b);
  selectObject(w.brush);
}

// Back to the white brush (made once, in a new slot), and the colour brush
// deleted.
void releaseColourBrush() {
  Writer& w = writer();
  if (w.whiteBrush < 0) {
    w.whiteBrush = w.objects++;
    createBrush(255, 255, 255);
  }
  selectObject(w.whiteBrush);
  deleteObject(w.brush);
}

void vertex(int x, int y) {
  Writer& w = writer();
  Bytes().word(coordinate(x)).word(coordinate(y)).send();
  w.lastX = x;
  w.lastY = y;
  ++w.polygonWritten;
}

}  // namespace

int wmfUnitsPerInch(real f, real p1, real p2) {
  const double longest = static_cast<double>(std::max(p1, p2)) * static_cast<double>(f);
  // The window extent adds a margin of 20 to the picture size.
  if (longest <= 0 || roundHalfUp(longest * 1440 / 254) + 20 <= 32767) return 1440;
  return std::max(1, truncInt(32747.0 * 254 / longest));
}

bool wmfWriteFailed() { return lastFailed; }

void WMFMOD(FStr cmode, FStr ckey) {
  if (JQQLEV(0, 0, "WMFMOD") != 0) return;
  if (keyword4(ckey.sv()) != "FORM") {
    WARNC1(2, trimmed(ckey.sv()));
    return;
  }
  const int i = lookupKeyword("STAN+PLAC", cmode);
  if (i != 0) VELGLB.wmfFormatMode = i - 1;
}

void QQWMF1(const char* name, int width, int height, int /*byteSwap*/, int placeable, int unitsPerInch) {
  Writer& w = writer();
  if (w.open) file().close();
  w = Writer{};
  const std::string path = name ? name : "";
  if (!file().open(path, fio::OutFile::Mode::Create)) {
    fio::writeRecord(kStandardOutputUnit, "Open error in " + path);
    stopProgram(1);
  }
  w.open = true;
  lastFailed = false;
  const int wd = coordinate(width), ht = coordinate(height);

  if (placeable == 1) {
    w.placeable = true;
    Bytes h;
    h.dword(0x9AC6CDD7).word(0).word(0).word(0).word(wd).word(ht).word(std::clamp(unitsPerInch, 1, 65535)).dword(0);
    int checksum = 0;
    for (size_t i = 0; i < h.size(); i += 2)
      checksum ^= static_cast<unsigned char>(h.data()[i]) | static_cast<unsigned char>(h.data()[i + 1]) << 8;
    h.word(checksum).send();
  }
  // The standard header; its counts are written when the file is closed.
  Bytes().word(1).word(9).word(0x0300).dword(60).word(1).dword(9).word(0).send();
  Bytes().record(4, kSetMapMode).word(8).send();  // MM_ANISOTROPIC
  Bytes().record(5, kSetWindowOrg).word(0).word(0).send();
  Bytes().record(5, kSetWindowExt).word(coordinate(ht + 20)).word(coordinate(wd + 20)).send();
  w.size = 23;
  w.largest = 5;
}

void QQWMF2() {
  Writer& w = writer();
  if (!w.open) return;
  Bytes().record(3, 0).send();
  count(3);
  w.open = false;
  bool ok = file().close();
  // The counts of the standard header, now that they are known.
  Bytes counts;
  counts.dword(w.size).word(w.objects).dword(w.largest);
  const off_t at = (w.placeable ? kPlaceableHeaderBytes : 0) + 6;
  const int fd = ::open(file().path().c_str(), O_WRONLY | O_CLOEXEC);
  if (fd < 0) {
    ok = false;
  } else {
    if (::pwrite(fd, counts.data(), counts.size(), at) != static_cast<ssize_t>(counts.size())) ok = false;
    if (::close(fd) != 0) ok = false;
  }
  lastFailed = !ok;
}

void QQWMF3(int r, int g, int b) {
  Writer& w = writer();
  if (!w.open) return;
  w.r = r;
  w.g = g;
  w.b = b;
  Bytes().record(5, kSetTextColor).colour(r, g, b).send();
  // A solid pen of width 1; the last word is one this writer always added.
  Bytes().record(9, kCreatePenIndirect).word(0).word(1).word(0).colour(r, g, b).word(0x0022).send();
  count(5);
  count(9);
  const int old = w.pen;
  w.pen = takeSlot();
  selectObject(w.pen);
  if (old >= 0) deleteObject(old);
}

void QQWMF4(int x, int y, int pen) {
  if (!writer().open) return;
  Bytes().record(5, pen == 2 ? kLineTo : kMoveTo).word(coordinate(y)).word(coordinate(x)).send();
  count(5);
}

void QQWMF5(int x, int y, int w, int h, int r, int g, int b) {
  if (!writer().open) return;
  selectColourBrush(r, g, b);
  Bytes().record(9, kPatBlt).word(0x0021).word(0x00F0).word(coordinate(h)).word(coordinate(w)).word(coordinate(y))
      .word(coordinate(x)).send();
  count(9);
  releaseColourBrush();
}

void QQWMF6(int a, int b, int mode) {
  Writer& w = writer();
  if (!w.open) return;
  if (mode == 1) {
    // A count beyond 16 bits cannot be written: such a polygon is left out
    // (the area filler hatches it instead).
    w.polygonOpen = a >= 1 && a <= kWmfMaxPolygonPoints;
    if (!w.polygonOpen) return;
    w.polygonPoints = a;
    w.polygonWritten = 0;
    w.lastX = w.lastY = 0;
    selectColourBrush(w.r, w.g, w.b);
    Bytes().record(2LL * a + 4, kPolygon).word(a).send();
  } else if (mode == 2) {
    if (w.polygonOpen && w.polygonWritten < w.polygonPoints) vertex(a, b);
  } else if (mode == 9) {
    if (!w.polygonOpen) return;
    // The record holds as many vertices as it announced.
    while (w.polygonWritten < w.polygonPoints) vertex(w.lastX, w.lastY);
    w.polygonOpen = false;
    count(2LL * w.polygonPoints + 4);
    releaseColourBrush();
  }
}

}  // namespace vel
