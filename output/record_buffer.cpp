#include "output/record_buffer.h"

#include <cstring>

#include "control/device.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/number_format.h"
#include "control/velglb.h"
#include "draw/stroke.h"
#include "output/postscript.h"
#include "raster/window_services.h"

namespace vel {

namespace {

constexpr int kCgmDevice = 211;

bool isTektronix(int code) { return code >= 101 && code <= 200; }

std::string_view held() { return {VELGLB.recordBuffer, static_cast<size_t>(VELGLB.recordLength)}; }

// Writes one record of the plot file: a text line, or for CGM an 80-byte
// binary record.
void writeRecordOf(std::string_view a, std::string_view b = {}) {
  VelGlobal& g = VELGLB;
  if (g.deviceCode == kCgmDevice) {
    if (fio::OutFile* f = fio::unitFile(g.plotUnit)) {
      ++g.cgmRecordNumber;
      f->write(a.data(), a.size());
      f->write(b.data(), b.size());
    }
    return;
  }
  if (b.empty()) {
    fio::writeRecord(g.plotUnit, a);
    return;
  }
  char line[160];
  std::memcpy(line, a.data(), a.size());
  std::memcpy(line + a.size(), b.data(), b.size());
  fio::writeRecord(g.plotUnit, std::string_view(line, a.size() + b.size()));
}

void append(std::string_view piece) {
  std::memcpy(VELGLB.recordBuffer + VELGLB.recordLength, piece.data(), piece.size());
  VELGLB.recordLength += static_cast<int>(piece.size());
}

// A Tektronix record restarts with GS and the address of the last point, so
// that the next vector continues where the previous record stopped.
int prefixLength() { return VELGLB.deviceCode == 161 ? 6 : 5; }

void restartWithPrefix() {
  int n = prefixLength();
  std::memcpy(VELGLB.recordBuffer, VELGLB.tektronixPrefix, static_cast<size_t>(n));
  VELGLB.recordLength = n;
}

}  // namespace

bool recordSetUp() {
  const VelGlobal& g = VELGLB;
  return g.recordCapacity > 0 && g.recordCapacity <= static_cast<int>(sizeof g.recordBuffer) &&
         g.recordLength >= 0 && g.recordLength <= g.recordCapacity;
}

void QQSBUF(std::string_view piece) {
  if (!recordSetUp()) return;
  VelGlobal& g = VELGLB;
  const int capacity = g.recordCapacity;
  const int n = static_cast<int>(piece.size());
  if (n > capacity) return;  // longer pieces are outside the buffer's contract
  if (g.recordLength + n <= capacity) {
    append(piece);
    return;
  }
  if (isTektronix(g.deviceCode)) {
    if (isConsoleDevice(g.deviceCode)) {
      std::string line(" ");
      line.append(held());
      fio::writeRecord(g.plotUnit, line);
    } else {
      writeRecordOf(held());
    }
    restartWithPrefix();
    if (g.recordLength + n <= capacity) append(piece);
    return;
  }
  if (g.deviceCode <= 300 && g.recordLength != capacity) {
    // Fill the record with the head of the piece; its tail starts the next one.
    size_t head = static_cast<size_t>(capacity - g.recordLength);
    writeRecordOf(held(), piece.substr(0, head));
    g.recordLength = 0;
    append(piece.substr(head));
    return;
  }
  writeRecordOf(held());
  g.recordLength = 0;
  append(piece);
}

void QPSBUF(std::string_view text, int n) {
  if (!recordSetUp()) return;
  VelGlobal& g = VELGLB;
  if (n == -1) {
    writeRecordOf(held());
    g.recordLength = 0;
    return;
  }
  if (n <= 0) return;
  psEndPenArea();
  if (n > static_cast<int>(text.size())) n = static_cast<int>(text.size());
  int start = 0;
  for (int i = 0; i < n; ++i) {
    if (text[static_cast<size_t>(i)] != ' ' && i != n - 1) continue;
    const int len = i - start + 1;
    if (len > 1 || i == n - 1) psToken(text.data() + start, len);
    start = i + 1;
  }
}

void psToken(const char* token, int length) {
  if (!recordSetUp() || length <= 0) return;
  VelGlobal& g = VELGLB;
  if (length >= g.recordCapacity) length = g.recordCapacity - 1;  // a token never exceeds a line
  if (g.recordLength + length > g.recordCapacity) {
    writeRecordOf(held());
    g.recordLength = 0;
  }
  char* to = g.recordBuffer + g.recordLength;
  for (int i = 0; i < length; ++i) to[i] = token[i];  // a few characters: no library copy
  g.recordLength += length;
}

void psPoint(int x, int y, const char* op) {
  char text[2 * (numfmt::kIntChars + 1) + 2];
  char* p = numfmt::putInt(text, x);
  *p++ = ' ';
  const int lx = static_cast<int>(p - text);
  p = numfmt::putInt(p, y);
  *p++ = ' ';
  const int ly = static_cast<int>(p - text) - lx;
  p[0] = op[0];
  p[1] = op[1];
  const int total = lx + ly + 2;
  if (!recordSetUp()) return;
  VelGlobal& g = VELGLB;
  if (g.recordLength + total <= g.recordCapacity) {
    // All three fit the record: no token starts a new one.
    std::memcpy(g.recordBuffer + g.recordLength, text, static_cast<size_t>(total));
    g.recordLength += total;
    return;
  }
  psToken(text, lx);
  psToken(text + lx, ly);
  psToken(text + lx + ly, 2);
}

void SENDBF() {
  if (JQQLEV(1, 3, "SENDBF") != 0) return;
  QQSTRK();
  VelGlobal& g = VELGLB;
  if (g.deviceCode < 101) {
    QQWSBF();
  } else {
    flushConsoleRecord();
  }
}

void flushConsoleRecord() {
  VelGlobal& g = VELGLB;
  if (!isConsoleDevice(g.deviceCode) || !recordSetUp() || g.recordLength <= 0) return;
  // A record that holds only the restart address has nothing new to show;
  // it stays, so that the next vector still continues from that point.
  const int prefix = prefixLength();
  if (g.recordLength == prefix && std::memcmp(g.recordBuffer, g.tektronixPrefix, static_cast<size_t>(prefix)) == 0) return;
  std::string line(" ");
  line.append(held());
  fio::writeRecord(g.plotUnit, line);
  restartWithPrefix();
}

}  // namespace vel
