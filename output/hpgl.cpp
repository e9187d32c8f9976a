#include "output/hpgl.h"

#include <string_view>

#include "control/fortran_io.h"
#include "control/velglb.h"
#include "output/record_buffer.h"
#include "output/record_chunk.h"

namespace vel {

namespace {

// The fill patterns of filled arcs: those of boxes with the bits of each row
// in reverse order (1 the leftmost column), rows lowest first, levels 1..9.
constexpr int kArcPatterns[9][8] = {
    {1, 0, 0, 0, 0, 0, 0, 0},          {1, 0, 0, 0, 16, 0, 0, 0},
    {1, 0, 0, 4, 0, 0, 32, 0},         {1, 16, 0, 0, 2, 32, 0, 0},
    {1, 8, 64, 0, 4, 0, 16, 128},      {1, 8, 64, 2, 16, 128, 4, 32},
    {85, 0, 170, 0, 85, 0, 170, 0},    {85, 170, 85, 170, 85, 170, 85, 170},
    {255, 255, 255, 255, 255, 255, 255, 255},
};

// Appends a piece to the record buffer. A piece longer than a record (a box
// or arc whose numbers were written in full) becomes a record of its own
// after the pending one, instead of being lost.
void putPiece(std::string_view piece) {
  if (!recordSetUp()) return;
  VelGlobal& g = VELGLB;
  if (static_cast<int>(piece.size()) <= g.recordCapacity) {
    QQSBUF(piece);
    return;
  }
  if (g.recordLength > 0)
    fio::writeRecord(g.plotUnit, std::string_view(g.recordBuffer, static_cast<size_t>(g.recordLength)));
  g.recordLength = 0;
  fio::writeRecord(g.plotUnit, piece);
}

// " FPAT " and the 8 rows of a pattern as I3 separated by commas.
void putPattern(RecordPiece& r, const int rows[8]) {
  r.text("; FPAT ");
  for (int i = 0; i < 8; ++i) {
    if (i > 0) r.text(",");
    r.field(rows[i], 3);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// HP-GL

void hpglStart() {
  // A line of its own, ahead of anything the record buffer holds.
  fio::writeRecord(VELGLB.plotUnit, " SP1;");
}

void hpglPoint(int x, int y, int pen) {
  RecordPiece r;
  r.text(pen == 2 ? "PD" : "PU").number(x).text(",").number(y).text(";");
  QQSBUF(r.view());
}

void hpglColour(int k) {
  RecordPiece r;
  r.text("SP").number(k).text(";");
  QQSBUF(r.view());
}

// ---------------------------------------------------------------------------
// The printer language

void printerStart(bool landscape) {
  if (landscape) {
    QQSBUF("!R! UNIT C;SPO L;SLM 0;");
    QQSBUF("SRM 28.7;STM 0;SBM 20;");
  } else {
    QQSBUF("!R! UNIT C;SPO P;SLM 0;");
    QQSBUF("SRM 20;STM 0;SBM 28.7;");
  }
  QQSBUF("UNIT D;");
}

void printerPoint(int x, int y, int pen) {
  const std::string_view command = pen == 2 ? "DAP " : "MAP ";
  if (kFortran77) {
    // One piece, so that a point is never cut by a record end.
    RecordPiece r;
    r.text(command).field(x, 4).text(",").field(y, 4).text(";");
    QQSBUF(r.view());
    return;
  }
  QQSBUF(command);
  RecordPiece rx;
  rx.field(x, 4).text(",");
  QQSBUF(rx.view());
  RecordPiece ry;
  ry.field(y, 4).text(";");
  QQSBUF(ry.view());
}

void printerBlockFill(int x, int y, const int rows[8], int w, int h) {
  RecordPiece r;
  r.text("MAP ").field(x, 4).text(",").field(y, 4);
  putPattern(r, rows);
  r.text("; BLK ").field(w, 4).text(",").field(h, 4).text(";");
  putPiece(r.view());
}

void KDARC(int nx, int ny, int nr1, int nr2, real alpha, real beta, int n) {
  if (n < 1 || n > 9) return;
  const VelGlobal& g = VELGLB;
  const real d = g.deviceScale;
  const int x = roundHalfUp(d * (static_cast<real>(nx) + static_cast<real>(g.originX)));
  const int y = roundHalfUp(d * (static_cast<real>(ny) + static_cast<real>(g.originY)));
  const int r2 = roundHalfUp(d * static_cast<real>(nr2));
  const int r1 = roundHalfUp(d * static_cast<real>(nr1));
  // The printer counts its angles from the other axis and the other way round.
  // Angles far beyond a turn stay within the numbers the records hold.
  const int a = clampInt(90 - static_cast<long long>(nint(alpha)));
  const int b = clampInt(90 - static_cast<long long>(nint(beta)));
  RecordPiece r;
  r.text("MAP ").field(x, 4).text(",").field(y, 4);
  putPattern(r, kArcPatterns[n - 1]);
  r.text("; ARC ").field(r2, 4).text(",").field(r1, 4).text(",").field(a, 4).text(",").field(b, 4).text(";");
  putPiece(r.view());
}

}  // namespace vel
