#include "output/cgm.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/protocol.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "output/polyline_collector.h"
#include "output/record_buffer.h"

namespace vel {

namespace {

constexpr int kMaxPoints = 50;
constexpr int kVdcMax = 32767;
constexpr int kVdcMin = -32768;
// A count byte holds at most 255; longer strings are cut so that it is right.
constexpr int kMaxString = 254;

// The polyline being collected, in integer VDC.
PolylineCollector<int, kMaxPoints> points;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { points.reset(); });

// Bytes of elements under construction, handed to the record buffer in
// pieces that fit one record.
class Bytes {
 public:
  Bytes& byte(int v) {
    buf_[n_++] = static_cast<char>(v & 0xFF);
    return *this;
  }
  // A 16-bit integer, most significant byte first.
  Bytes& word(int v) { return byte(v >> 8).byte(v); }
  Bytes& bytes(std::string_view s) {
    std::memcpy(buf_ + n_, s.data(), s.size());
    n_ += s.size();
    return *this;
  }
  void send() {
    const size_t piece = static_cast<size_t>(std::max(1, VELGLB.recordCapacity));
    for (size_t at = 0; at < n_; at += piece) QQSBUF(std::string_view(buf_ + at, std::min(piece, n_ - at)));
    n_ = 0;
  }

 private:
  char buf_[512];  // the longest element: a 50-point polyline or a 254-character string
  size_t n_ = 0;
};

// A VDC value: rounded, and clamped to 16 bits rather than wrapped.
int vdc(real v) { return std::clamp(roundHalfUp(v), kVdcMin, kVdcMax); }

void writePolyline(const int* x, const int* y, int n) {
  if (n <= 0) return;
  Bytes e;
  e.byte(0x40).byte(0x3F).word(4 * n);
  for (int i = 0; i < n; ++i) e.word(x[i]).word(y[i]);
  e.send();
}

void writeHeld() { writePolyline(points.xs(), points.ys(), points.count()); }

// The profile text of the METAFILE DESCRIPTION.
std::string description() {
  const VelGlobal& g = VELGLB;
  char date[10], time[8];
  DATTIM(FBuf(date, 10), FBuf(time, 8));
  std::string s = g.cgmVersion == 4 ? "\"ProfileId:WebCGM\"" : "\"ProfileId:CALS\"";
  s += ",\"ProfileEd:1.0\",\"Source:VELUMO";
  fio::appendF(s, kVersion, 4, 1);
  s += "\",\"Date:";
  s.append(date + 6, 4).append(date + 3, 2).append(date, 2);  // dd.mm.yyyy
  s += "\",\"ColourClass:colour\"";
  return s;
}

// The metric scale factor of SCALING MODE as big-endian IEEE single bytes:
// one VDC unit is 0.05 mm at the normal device scale, more on a page that
// had to be scaled down to fit 16 bits.
void metricFactor(Bytes& e) {
  const VelGlobal& g = VELGLB;
  const real normal = 2 * g.unitFactor * g.scaleFactor;
  uint32_t bits = 0x3D4CCCC8;  // 0.04999998: the factor this format has always carried
  if (g.deviceScale > 0 && g.deviceScale < normal) {
    const float factor = static_cast<float>(0.05 * static_cast<double>(normal) / static_cast<double>(g.deviceScale));
    std::memcpy(&bits, &factor, sizeof bits);
  }
  e.byte(static_cast<int>(bits >> 24)).byte(static_cast<int>(bits >> 16)).byte(static_cast<int>(bits >> 8));
  e.byte(static_cast<int>(bits));
}

}  // namespace

real cgmDeviceScale(real f, real w, real h) {
  const real d = 2 * f;
  const real longest = std::max(w, h);
  if (longest <= 0 || roundHalfUp(longest * d) <= kVdcMax) return d;
  return static_cast<real>(kVdcMax) / longest;
}

void CGMVER(int n) {
  if (JQQLEV(0, 0, "CGMVER") != 0) return;
  if (n != 1 && n != 4) {
    WARNIN(2);
    return;
  }
  VELGLB.cgmVersion = n;
}

void CGMPIC(FStr name) {
  if (JQQLEV(0, 3, "CGMPIC") != 0) return;
  setField(VELGLB.cgmPictureName, name.sv());
  VELGLB.cgmPictureNameOn = 1;
}

void CGMBGD(real r, real g, real b) {
  if (JQQLEV(0, 3, "CGMBGD") != 0) return;
  const real eps = VELGLB.epsilon;
  for (real v : {r, g, b}) {
    if (!(v >= -eps && v <= 1 + eps)) {
      WARNIN(2);
      return;
    }
  }
  const real c[3] = {r, g, b};
  for (int i = 0; i < 3; ++i) VELGLB.cgmBackgroundRgb[i] = std::clamp(truncInt(c[i] * 255 + static_cast<real>(0.5)), 0, 255);
  VELGLB.cgmBackgroundOn = 1;
}

void QQCGM1(std::string_view text) {
  const int b = std::min(trimmedLength(text), kMaxString);
  Bytes e;
  e.word(b + 1).byte(b).bytes(text.substr(0, static_cast<size_t>(b)));
  if (b % 2 == 0) e.byte(0);
  e.send();
}

void INICGM(int mode) {
  VelGlobal& g = VELGLB;
  Bytes e;
  if (mode == 1) {
    e.byte(0x00).byte(0x3F).send();  // BEGIN METAFILE
    QQCGM1(fieldTrimmed(g.plotFileName));
    e.byte(0x10).byte(0x22).word(g.cgmVersion).send();  // METAFILE VERSION
    e.byte(0x10).byte(0x5F).send();                     // METAFILE DESCRIPTION
    QQCGM1(description());
    e.byte(0x11).byte(0x66).word(1).word(-1).word(1).send();  // METAFILE ELEMENT LIST
    g.cgmPictureCount = 1;
  } else if (mode == 2) {
    e.byte(0x00).byte(0xA0).send();  // END PICTURE
    ++g.cgmPictureCount;
  }

  e.byte(0x00).byte(0x7F).send();  // BEGIN PICTURE
  if (g.cgmPictureNameOn == 0) setField(g.cgmPictureName, "Picture " + std::to_string(g.cgmPictureCount));
  QQCGM1(fieldTrimmed(g.cgmPictureName));
  if (g.cgmVersion == 4) {
    e.byte(0x20).byte(0x26).word(1);  // SCALING MODE: metric
    metricFactor(e);
    e.send();
  }
  e.byte(0x20).byte(0x42).word(1).send();  // COLOUR SELECTION MODE: direct

  const bool portrait = g.pageRotationMode == 1;
  const real d = g.deviceScale;
  const real W = static_cast<real>(portrait ? g.pageExtentY : g.pageExtentX);
  const real H = static_cast<real>(portrait ? g.pageExtentX : g.pageExtentY);
  e.byte(0x20).byte(0xC8).word(0).word(0).word(vdc(W * d)).word(vdc(H * d)).send();  // VDC EXTENT

  if (g.cgmBackgroundOn == 0) std::fill(g.cgmBackgroundRgb, g.cgmBackgroundRgb + 3, 255);
  e.byte(0x20).byte(0xE4);  // BACKGROUND COLOUR (declared length 4, as this writer always had it)
  for (int c : g.cgmBackgroundRgb) e.byte(c);
  e.byte(0).send();
  e.byte(0x00).byte(0x80).send();  // BEGIN PICTURE BODY
}

void DRWCGM(real x, real y, int pen) {
  if (pen == 2) {
    points.draw(vdc(x), vdc(y), writePolyline);
    return;
  }
  writeHeld();
  if (pen == 999)
    points.keepPen();
  else
    points.restartAt(vdc(x), vdc(y));
}

void cgmLineColour(int r, int g, int b) {
  DRWCGM(0, 0, 999);
  Bytes e;
  e.byte(0x50).byte(0x83).byte(r).byte(g).byte(b).byte(0).send();
}

}  // namespace vel
