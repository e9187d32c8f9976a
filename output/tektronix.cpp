#include "output/tektronix.h"

#include <array>
#include <string_view>

#include "control/velglb.h"
#include "output/record_buffer.h"

namespace vel {

namespace {

constexpr char kEscape = 27;
constexpr char kFormFeed = 12;
constexpr int kLn03 = 161;

// The 10-bit address range of the terminals.
constexpr int kMaxX10 = 1023;
constexpr int kMaxY10 = 791;
// The 12-bit address range of the LN03.
constexpr int kMaxX12 = 4095;
constexpr int kMaxY12 = 3071;

// The address bytes of every coordinate of the 10-bit devices: HiY and LoY
// for 0..791, HiX and LoX for 0..1023.
struct CodeTables {
  std::array<char, kMaxY10 + 1> hiY, loY;
  std::array<char, kMaxX10 + 1> hiX, loX;
};

constexpr CodeTables makeCodeTables() {
  CodeTables t{};
  for (int y = 0; y <= kMaxY10; ++y) {
    t.hiY[static_cast<size_t>(y)] = static_cast<char>(32 + y / 32);
    t.loY[static_cast<size_t>(y)] = static_cast<char>(96 + y % 32);
  }
  for (int x = 0; x <= kMaxX10; ++x) {
    t.hiX[static_cast<size_t>(x)] = static_cast<char>(32 + x / 32);
    t.loX[static_cast<size_t>(x)] = static_cast<char>(64 + x % 32);
  }
  return t;
}

// The tables never change, so they are built once by the compiler; the
// table-building call at plot start has nothing left to do.
constexpr CodeTables kCodes = makeCodeTables();

constexpr int clampTo(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }

// The prefix of the record buffer: the mode byte and the address of the
// last point sent.
char* prefix() { return VELGLB.tektronixPrefix; }

}  // namespace

void DTDRAW(int x, int y, int pen) {
  if (pen != 2 && pen != 3) return;  // the code tables exist already
  // Replayed points are not clipped: they are clamped before the lookup,
  // written 1-based by the dispatcher.
  const size_t ix = static_cast<size_t>(x < 1 ? 0 : (x > kMaxX10 + 1 ? kMaxX10 : x - 1));
  const size_t iy = static_cast<size_t>(y < 1 ? 0 : (y > kMaxY10 + 1 ? kMaxY10 : y - 1));
  const char hiY = kCodes.hiY[iy], loY = kCodes.loY[iy], hiX = kCodes.hiX[ix], loX = kCodes.loX[ix];
  char* p = prefix();
  if (pen == 3) {
    p[1] = hiY;
    p[2] = loY;
    p[3] = hiX;
    p[4] = loX;
    QQSBUF(std::string_view(p, 5));
    return;
  }
  // A draw sends only the bytes that changed; LoX always ends the address.
  char out[4];
  int n = 0;
  if (hiY != p[1]) out[n++] = hiY;
  if (loY != p[2] || hiX != p[3]) out[n++] = loY;
  if (hiX != p[3]) out[n++] = hiX;
  out[n++] = loX;
  // The bytes are appended before the stored address changes: a record that
  // starts anew must begin at the point this draw starts from.
  QQSBUF(std::string_view(out, static_cast<size_t>(n)));
  p[1] = hiY;
  p[2] = loY;
  p[3] = hiX;
  p[4] = loX;
}

void GTK12B(int x, int y, char& hiX, char& loX, char& hiY, char& loY, char& extra) {
  x = clampTo(x, 0, kMaxX12);
  y = clampTo(y, 0, kMaxY12);
  hiY = static_cast<char>(32 + (y / 128) % 32);
  extra = static_cast<char>(96 + 4 * (y % 4) + x % 4);
  loY = static_cast<char>(96 + (y / 4) % 32);
  hiX = static_cast<char>(32 + (x / 128) % 32);
  loX = static_cast<char>(64 + (x / 4) % 32);
}

void DTDR12(int x, int y, int pen) {
  char hiX, loX, hiY, loY, extra;
  GTK12B(x, y, hiX, loX, hiY, loY, extra);
  char* p = prefix();  // GS, HiY, Extra, LoY, HiX, LoX
  if (pen != 2) {
    p[1] = hiY;
    p[2] = extra;
    p[3] = loY;
    p[4] = hiX;
    p[5] = loX;
    QQSBUF(std::string_view(p, 6));
    return;
  }
  char out[5];
  int n = 0;
  if (hiY != p[1]) out[n++] = hiY;
  if (extra != p[2]) out[n++] = extra;
  if (loY != p[3] || hiX != p[4] || extra != p[2]) out[n++] = loY;
  if (hiX != p[4]) out[n++] = hiX;
  out[n++] = loX;
  QQSBUF(std::string_view(out, static_cast<size_t>(n)));
  p[1] = hiY;
  p[2] = extra;
  p[3] = loY;
  p[4] = hiX;
  p[5] = loX;
}

void tektronixStart() {
  const int code = VELGLB.deviceCode;
  // No point has been sent yet: a draw before the first move (a filled box)
  // then sends its full address.
  for (int i = 1; i < 6; ++i) prefix()[i] = 0;
  static constexpr char kDecStart[] = {kEscape, '[', '?', '3', '8', 'h', kFormFeed};
  static constexpr char kPlainStart[] = {kEscape, kEscape, kFormFeed};
  if (code == 103 || code == kLn03)
    QQSBUF(std::string_view(kDecStart, sizeof kDecStart));
  else
    QQSBUF(std::string_view(kPlainStart, sizeof kPlainStart));
}

}  // namespace vel
