#include "output/pdf.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <memory>

#include "control/level.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "output/pdf_writer.h"
#include "output/pen_area.h"
#include "output/span_band.h"

namespace vel {

namespace {

// The drawing state inside the content stream: the path (open after a draw
// until "S" or "f*" ends it) and the text object (open after "BT").
struct DrawingState {
  bool ipopt_pdf = false;  // a stroked path is open
  int ipold_pdf = 3;       // the last pen: 3 move, 2 draw
  // The current point: where the next draw starts. Kept in single precision
  // so that both builds write the same "m" operands.
  float xold_pdf = 0, yold_pdf = 0;
  bool ibt_pdf = false;                // a text object is open
  int icfnt_pdf = 0, icpts_pdf = 0;    // its font and size in tenths of a point
  int ir_pdf = -1, ig_pdf = -1, ib_pdf = -1;  // last fill colour of the page
};

DrawingState pen;

// The bands of a solid fill drawn in scan lines, in device units, and the
// width of the pen as set last ("0.709 w" at the start of the document).
SpanBands bands;
constexpr double kInitialPenWidth = 0.709;
double penWidth = kInitialPenWidth;

// The area that strokes are cut to (a clipping path between "q" and "Q"):
// the one wanted for the next stroke, and the one in force.
struct AreaState {
  bool wanted = false, active = false;
  PenArea want{}, in{};
};
AreaState area;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  pen = DrawingState{};
  area = AreaState{};
  bands = SpanBands{};
  penWidth = kInitialPenWidth;
});

// The ISO-8859-1 codes of the internal character codes 127..186.
constexpr unsigned char iray[60] = {
    196, 214, 220, 228, 246, 252, 223, 197, 216, 198,  // Ä Ö Ü ä ö ü ß Å Ø Æ
    229, 248, 230, 209, 241, 199, 231, 203, 207, 235,  // å ø æ Ñ ñ Ç ç Ë Ï ë
    239, 193, 201, 205, 211, 218, 225, 233, 237, 243,  // ï Á É Í Ó Ú á é í ó
    250, 192, 200, 204, 210, 217, 224, 232, 236, 242,  // ú À È Ì Ò Ù à è ì ò
    249, 194, 202, 206, 212, 219, 226, 234, 238, 244,  // ù Â Ê Î Ô Û â ê î ô
    251, 195, 227, 213, 245, 221, 253, 255, 161, 191,  // û Ã ã Õ õ Ý ý ÿ ¡ ¿
};

// Builds one operator line in a small buffer and hands it to the sink.
class Line {
 public:
  Line& num(double v, int decimals = 2) {
    p_ = pdf::putFixed(p_, v, decimals);
    *p_++ = ' ';
    return *this;
  }
  Line& integer(long long v) {
    p_ = pdf::putInt(p_, v);
    *p_++ = ' ';
    return *this;
  }
  Line& text(const char* s) {
    const size_t n = std::strlen(s);
    std::memcpy(p_, s, n);
    p_ += n;
    return *this;
  }
  // Ends the line with the operator and writes it.
  void op(const char* name) {
    text(name);
    *p_++ = '\n';
    qqpdfbuf(buf_, static_cast<int>(p_ - buf_));
    p_ = buf_;
  }

 private:
  char buf_[256];
  char* p_ = buf_;
};

void put(const char* s) { qqpdfbuf(s, -1); }

void closeText() {
  if (!pen.ibt_pdf) return;
  put("ET\n");
  pen.ibt_pdf = false;
}

void closePath() {
  if (bands.open) {
    // Whatever comes next is written after the bands' fill.
    put("f\n");
    bands.open = false;
  }
  if (!pen.ipopt_pdf) return;
  put("S\n");
  pen.ipopt_pdf = false;
  pen.ipold_pdf = 3;
}

// Ends the area in force. The path drawn in it is stroked first; "Q" brings
// back the state "q" saved, which is the current one: whatever else changes
// the state ends the area before it writes.
void endArea() {
  if (!area.active) return;
  closePath();
  put("Q\n");
  area.active = false;
}

// Before a stroke: the area it is drawn in.
void beginArea() {
  if (area.active == area.wanted && (!area.wanted || area.in == area.want)) return;
  endArea();
  closePath();  // a path begun outside the area is stroked there
  if (!area.wanted) return;
  const PenArea& a = area.want;
  put("q\n");
  Line l;
  if (a.circle) {
    // Four Bezier quarters, outside the circle by less than 0.03 %.
    const double cx = a.x0, cy = a.y0, r = a.x1, k = 0.5523 * r;
    l.num(cx + r).num(cy).op("m");
    l.num(cx + r).num(cy + k).num(cx + k).num(cy + r).num(cx).num(cy + r).op("c");
    l.num(cx - k).num(cy + r).num(cx - r).num(cy + k).num(cx - r).num(cy).op("c");
    l.num(cx - r).num(cy - k).num(cx - k).num(cy - r).num(cx).num(cy - r).op("c");
    l.num(cx + k).num(cy - r).num(cx + r).num(cy - k).num(cx + r).num(cy).op("c");
    put("h W n\n");
  } else if (a.corners > 0) {
    l.num(a.px[0]).num(a.py[0]).op("m");
    for (int i = 1; i < a.corners; ++i) l.num(a.px[i]).num(a.py[i]).op("l");
    put("h W n\n");
  } else {
    l.num(a.x0).num(a.y0).num(a.x1 - a.x0).num(a.y1 - a.y0).op("re W n");
  }
  area.active = true;
  area.in = a;
}

// Ends whichever stream is open: the content stream or an image.
void endStream() {
  if (pdf::doc().streamKind == kPdfImage)
    qqpdfadd(5, 2);
  else
    qqpdfadd(1, 2);
}

// One point of a path and its operator. Every point of a path, whether it
// starts the path or continues it, goes through single precision and the same
// rounding, so that a corner shared by two fills is written as the same two
// numbers in both: a difference in the last decimal is a pixel row of
// background between them once a renderer snaps the edges to its pixels.
char* pathPoint(char* q, float x, float y, char op) {
  q = pdf::putFixed2(q, x);
  *q++ = ' ';
  q = pdf::putFixed2(q, y);
  *q++ = ' ';
  *q++ = op;
  *q++ = '\n';
  return q;
}

void draw(real x, real y) {
  beginArea();
  char own[pdf::kLineRoom];
  char* const line = pdf::lineStart(own);
  char* q = line;
  if (pen.ipold_pdf == 3) q = pathPoint(q, pen.xold_pdf, pen.yold_pdf, 'm');
  q = pathPoint(q, static_cast<float>(x), static_cast<float>(y), 'l');
  pdf::lineEnd(own, line, q);
  pen.ipopt_pdf = true;
  pen.ipold_pdf = 2;
  pen.xold_pdf = static_cast<float>(x);
  pen.yold_pdf = static_cast<float>(y);
}

// The band round a segment, one subpath of the path that the bands of the
// fill make up, filled by "f" (the nonzero rule) in the fill colour.
void addBand(real x1, real y1, real x2, real y2) {
  double cx[4], cy[4];
  if (!spanBandCorners(x1, y1, x2, y2, bands.half, bands.reach, cx, cy)) return;
  for (int k = 0; k < 4; ++k)
    if (!std::isfinite(cx[k]) || !std::isfinite(cy[k])) return;
  if (!bands.open) {
    closeText();
    beginArea();
    closePath();
    bands.open = true;
  }
  char own[pdf::kLineRoom];
  char* const line = pdf::lineStart(own);
  char* q = line;
  q = pathPoint(q, static_cast<float>(cx[0]), static_cast<float>(cy[0]), 'm');
  q = pathPoint(q, static_cast<float>(cx[1]), static_cast<float>(cy[1]), 'l');
  pdf::lineEnd(own, line, q);
  q = pdf::lineStart(own);
  char* const second = q;
  q = pathPoint(q, static_cast<float>(cx[2]), static_cast<float>(cy[2]), 'l');
  q = pathPoint(q, static_cast<float>(cx[3]), static_cast<float>(cy[3]), 'l');
  *q++ = 'h';
  *q++ = '\n';
  pdf::lineEnd(own, second, q);
}

void newPage() {
  pdf::Document& d = pdf::doc();
  endStream();
  qqpdfadd(2, 0);
  qqpdfadd(3, 0);
  d.nobj1_pdf = d.nobj_pdf;
  ++d.npag_pdf;
  d.nstream_pdf = 0;
  pen.ir_pdf = pen.ig_pdf = pen.ib_pdf = -1;
  qqpdfadd(1, 1);
}

void endDocument() {
  endStream();
  qqpdfadd(2, 0);
  qqpdfadd(3, 0);
  qqpdfadd(4, 0);
  pdf::closeOutput();
  qqpdfobj(-2, 0);
  pdf::doc().open = false;
}

void beginImage(real x, real y) {
  pdf::Document& d = pdf::doc();
  endStream();
  // Sizes that make no image still make a valid one-pixel object.
  d.imgw_pdf = std::clamp(truncInt(x), 1, 100000);
  d.imgh_pdf = std::clamp(truncInt(y), 1, std::max(1, 0x7fffffff / (3 * d.imgw_pdf)));
  d.imageBytes = 3LL * d.imgw_pdf * d.imgh_pdf;
  qqpdfadd(5, 1);
}

// A colour component: "0 ", "1 " or three decimals.
void component(Line& l, int c) {
  if (c == 0)
    l.text("0 ");
  else if (c == 255)
    l.text("1 ");
  else
    l.num(static_cast<double>(c) / 255.0, 3);
}

}  // namespace

void PDFMOD(FStr cval, FStr copt) {
  if (JQQLEV(0, 0, "PDFMOD") != 0) return;
  const int sw = lookupKeyword("OFF +ON  ", cval);
  if (sw == 0) return;
  const std::string key = keyword4(copt);
  int bit;
  if (key == "COMP") {
    bit = 1;
  } else if (key == "BUFF") {
    bit = 2;
  } else {
    WARNC1(2, copt);
    return;
  }
  VELGLB.pdfOptionBits = sw == 2 ? (VELGLB.pdfOptionBits | bit) : (VELGLB.pdfOptionBits & ~bit);
}

void QQPDF1(const char* path, int width, int height, int options, int rot, int& ierr) {
  ierr = 0;
  pdf::discard();  // a document that was never finished is dropped
  pdf::Document& d = pdf::doc();
  d = pdf::Document{};
  pen = DrawingState{};
  area = AreaState{};
  d.iorgc_pdf = (options & 1) != 0;
  d.ibfop_pdf = ((options / 2) & 1) != 0;
  d.irot_pdf = rot == 1;
  try {
    qqpdfobj(-1, 0);
  } catch (const std::bad_alloc&) {
    ierr = -2;
    return;
  }
  if (d.ibfop_pdf) {
    if (!pdf::openMemory()) {
      ierr = -2;
      qqpdfobj(-2, 0);
      return;
    }
  } else if (path == nullptr || !pdf::openFile(path)) {
    ierr = -1;
    qqpdfobj(-2, 0);
    return;
  }
  d.nwidth_pdf = std::max(width, 1);
  d.nheight_pdf = std::max(height, 1);
  d.open = true;
  put("%PDF-1.3\n");
  qqpdfadd(1, 1);
  // 0.25 mm wide lines with projecting square caps and bevel joins.
  put("0.709 w\n2 J\n2 j\n");
}

void QQPDF2(real x, real y, int op) {
  if (!pdf::doc().open) return;
  if (bands.on && (op == 2 || op == 3)) {
    if (op == 2) addBand(bands.x, bands.y, x, y);
    bands.x = x;
    bands.y = y;
    return;
  }
  if (bands.open) closePath();
  if (op == 2 && !pen.ibt_pdf) {  // the draws of a path, by the million
    draw(x, y);
    return;
  }
  closeText();
  if (op != 2 && op != 3 && op != 5) endArea();
  if (pen.ipopt_pdf && op != 2 && op != 5) closePath();
  Line l;
  switch (op) {
    case 1: endDocument(); break;
    case 2: draw(x, y); break;
    case 3:
      pen.xold_pdf = static_cast<float>(x);
      pen.yold_pdf = static_cast<float>(y);
      pen.ipold_pdf = 3;
      break;
    case 4: newPage(); break;
    case 5:
      // A fill needs a path: a polygon that never drew anything fills nothing.
      if (pen.ipopt_pdf) put("h\nf*\n");
      pen.ipopt_pdf = false;
      pen.ipold_pdf = 3;
      break;
    case 6:
      penWidth = std::max<real>(x, 0);
      l.num(std::max<real>(x, 0), 3).op("w");
      break;
    case 7: l.integer(std::clamp(truncInt(x + static_cast<real>(0.5)), 0, 2)).op("j"); break;
    case 8: l.integer(std::clamp(truncInt(x + static_cast<real>(0.5)), 0, 2)).op("J"); break;
    // A miter limit below 1 is not one a reader accepts.
    case 9: l.num(std::max<real>(x, 1), 3).op("M"); break;
    case 10: beginImage(x, y); break;
    case 11:
      qqpdfadd(5, 2);
      qqpdfadd(1, 1);
      put("q\n");
      break;
    case 12: l.text("1 0 0 1 ").num(x).num(y).op("cm"); break;
    case 13: put("0 1 -1 0 0 0 cm\n"); break;
    case 14:
      l.num(x).text("0 0 ").num(y).text("0 0 ").op("cm");
      if (pdf::doc().imgn_pdf > 0) {
        l.text("/Image");
        l.integer(pdf::doc().imgn_pdf).op("Do");
      }
      put("Q\n");
      break;
    default: break;
  }
}

void pdfSpansBegin(real width, real reach) {
  if (!pdf::doc().open) return;
  closePath();
  bands.on = true;
  bands.open = false;
  bands.half = static_cast<double>(width) / 2;
  bands.reach = reach;
  bands.x = static_cast<real>(pen.xold_pdf);
  bands.y = static_cast<real>(pen.yold_pdf);
}

void pdfSpansEnd() {
  if (!bands.on) return;
  closePath();
  bands.on = false;
  // A draw that follows without a move continues from the pen.
  pen.xold_pdf = static_cast<float>(bands.x);
  pen.yold_pdf = static_cast<float>(bands.y);
  pen.ipold_pdf = 3;
}

double pdfPenWidth() { return penWidth; }

void QQPDF3(int r, int g, int b, int mode) {
  if (!pdf::doc().open) return;
  endArea();
  closePath();
  closeText();
  r = std::clamp(r, 0, 255);
  g = std::clamp(g, 0, 255);
  b = std::clamp(b, 0, 255);
  if (mode == 1) {
    if (r == pen.ir_pdf && g == pen.ig_pdf && b == pen.ib_pdf) return;
    pen.ir_pdf = r;
    pen.ig_pdf = g;
    pen.ib_pdf = b;
  }
  Line l;
  component(l, r);
  component(l, g);
  component(l, b);
  l.op(mode == 1 ? "rg" : "RG");
}

void QQPDF4(real x, real y, real w, real h) {
  if (!pdf::doc().open) return;
  // A rectangle cannot join a stroked path or sit inside a text object.
  endArea();
  closePath();
  closeText();
  Line l;
  l.num(x).num(y).num(w).num(h).op("re");
  put("f\n");
}

namespace {
bool compactBoxes = false;
}  // namespace

void pdfCompactBoxes(bool on) { compactBoxes = on; }

void pdfFillBox(real x1, real y1, real x2, real y2) {
  if (!pdf::doc().open) return;
  endArea();
  closePath();
  closeText();
  if (compactBoxes) {
    QQPDF4(x1, y1, x2 - x1, y2 - y1);
    return;
  }
  // The corners themselves, not a corner and a size: the renderer would add
  // the size to the rounded corner and land beside the rounded corner of the
  // neighbouring box.
  const float lx = static_cast<float>(x1), ly = static_cast<float>(y1);
  const float rx = static_cast<float>(x2), uy = static_cast<float>(y2);
  char line[160];
  char* q = line;
  q = pathPoint(q, lx, ly, 'm');
  q = pathPoint(q, rx, ly, 'l');
  q = pathPoint(q, rx, uy, 'l');
  q = pathPoint(q, lx, uy, 'l');
  std::memcpy(q, "h\nf\n", 4);
  q += 4;
  qqpdfbuf(line, static_cast<int>(q - line));
}

namespace {

// One corner of a filled ring as it is written: its two numbers, each kept
// with its length, and the values they were made from.
struct RingPoint {
  char x[24], y[24];
  int nx = 0, ny = 0;
  float vx = 0, vy = 0;

  void set(float px, float py) {
    vx = px;
    vy = py;
    nx = static_cast<int>(pdf::putFixed2(x, px) - x);
    ny = static_cast<int>(pdf::putFixed2(y, py) - y);
  }
  bool sameX(const RingPoint& o) const { return nx == o.nx && std::memcmp(x, o.x, static_cast<size_t>(nx)) == 0; }
  bool sameY(const RingPoint& o) const { return ny == o.ny && std::memcmp(y, o.y, static_cast<size_t>(ny)) == 0; }
  void write(char op) const {
    char line[56];
    char* q = line;
    std::memcpy(q, x, static_cast<size_t>(nx));
    q += nx;
    *q++ = ' ';
    std::memcpy(q, y, static_cast<size_t>(ny));
    q += ny;
    *q++ = ' ';
    *q++ = op;
    *q++ = '\n';
    qqpdfbuf(line, static_cast<int>(q - line));
  }
};

bool between(float a, float b, float c) { return (a <= b && b <= c) || (a >= b && b >= c); }

}  // namespace

void pdfFillRings(const real* x, const real* y, const int* ringStart, int rings, bool evenOdd, bool stroked) {
  if (!pdf::doc().open || rings <= 0) return;
  // A stroke is cut to the area; the rings, cut to the window already, lie
  // inside it, and a fill in the area wanted spares the file the end of
  // the area and its clip path again for the stroke that follows.
  beginArea();
  closePath();
  closeText();
  // The rings of merged areas hold many corners that their written numbers
  // put onto the same point, or onto one horizontal or vertical line between
  // their neighbours: such a corner is left out. The path the file
  // describes is the same to the last decimal, and the stream is shorter to
  // write, to compress and to render.
  RingPoint a, b, c, start;
  for (int k = 0; k < rings; ++k) {
    const int first = ringStart[k];
    int end = ringStart[k + 1];
    if (first >= end) continue;
    a.set(static_cast<float>(x[first]), static_cast<float>(y[first]));
    if (stroked) {
      // Corners written as the first one at the end of the ring would make
      // the closing edge one of no length, whose direction the join at the
      // first corner takes.
      start = a;
      while (end - 1 > first) {
        c.set(static_cast<float>(x[end - 1]), static_cast<float>(y[end - 1]));
        if (!(c.sameX(start) && c.sameY(start))) break;
        --end;
      }
    }
    a.write('m');
    bool pending = false;  // b is a corner not written yet
    for (int i = first + 1; i < end; ++i) {
      c.set(static_cast<float>(x[i]), static_cast<float>(y[i]));
      const RingPoint& last = pending ? b : a;
      if (c.sameX(last) && c.sameY(last)) continue;
      if (pending && ((a.sameY(b) && b.sameY(c) && between(a.vx, b.vx, c.vx)) ||
                      (a.sameX(b) && b.sameX(c) && between(a.vy, b.vy, c.vy)))) {
        b = c;
        continue;
      }
      if (pending) {
        b.write('l');
        a = b;
      }
      b = c;
      pending = true;
    }
    if (pending) b.write('l');
    put("h\n");
  }
  if (stroked)
    put(evenOdd ? "B*\n" : "B\n");
  else
    put(evenOdd ? "f*\n" : "f\n");
}

void QQPDF5(int c, const real* m, int angle, int font, int size) {
  pdf::Document& d = pdf::doc();
  if (!d.open || m == nullptr || font < 0 || font >= kPdfFontCount) return;
  endArea();
  closePath();
  if (pen.ibt_pdf && (font != pen.icfnt_pdf || size != pen.icpts_pdf)) closeText();
  if (d.ifntop_pdf[font] == 0) d.ifntop_pdf[font] = 1;
  d.ifont_pdf = true;
  Line l;
  if (!pen.ibt_pdf) {
    put("BT\n");
    l.text("/F").integer(font + 1).num(static_cast<double>(size) / 10.0, 1).op("Tf");
    pen.ibt_pdf = true;
    pen.icfnt_pdf = font;
    pen.icpts_pdf = size;
  }
  if (angle == 0)
    l.text("1 0 0 1 ").num(m[4]).num(m[5]).op("Tm");
  else if (angle == 90)
    l.text("0 1 -1 0 ").num(m[4]).num(m[5]).op("Tm");
  else
    l.num(m[0]).num(m[1]).num(m[2]).num(m[3]).num(m[4]).num(m[5]).op("Tm");

  // Parentheses, the backslash and the Latin-1 letters are written as octal
  // escapes; codes the fonts cannot show print as a blank.
  int code;
  if (c == 40 || c == 41 || c == 92)
    code = c;
  else if (c >= 0 && c <= 126)
    code = -1;
  else if (c >= 127 && c <= 186)
    code = iray[c - 127];
  else
    code = 32;
  char s[16];
  int n = 0;
  s[n++] = '(';
  if (code < 0) {
    s[n++] = static_cast<char>(c);
  } else {
    s[n++] = '\\';
    if (code >= 64) s[n++] = static_cast<char>('0' + code / 64);
    s[n++] = static_cast<char>('0' + (code / 8) % 8);
    s[n++] = static_cast<char>('0' + code % 8);
  }
  std::memcpy(s + n, ") Tj\n", 5);
  qqpdfbuf(s, n + 5);
}

void QQPDF6(char* buf, int n, int& ires) {
  const long long size = pdf::memorySize();
  if (n == 0) {
    ires = static_cast<int>(std::min<long long>(size, 0x7fffffff));
    return;
  }
  if (pdf::memoryFailed()) {
    ires = -1;
    return;
  }
  // A document still being written is not there yet.
  if (size == 0 || pdf::memoryData() == nullptr || (pdf::doc().open && pdf::doc().ibfop_pdf)) {
    ires = -2;
    return;
  }
  if (n < size || buf == nullptr) {
    ires = -3;
    return;
  }
  std::memcpy(buf, pdf::memoryData(), static_cast<size_t>(size));
  pdf::releaseMemory(true);
  ires = static_cast<int>(size);
}

void QQPDF7(const char* data, int n) {
  if (n > 0) qqpdfbuf(data, n);
}

void QQPDF8(const char* data, int n, real x0, real y0, real w, real h, real xp, real yp, real wp, real hp, int comp,
            int rot, int& ierr) {
  ierr = 0;
  pdf::Document& d = pdf::doc();
  if (!d.open) return;
  closeText();
  endArea();
  closePath();
  endStream();
  if (data == nullptr || n < 0) n = 0;

  ++d.iformn_pdf;
  qqpdfobj(d.nobj_pdf, kPdfForm);
  put("<< /Type /XObject /Subtype /Form\n   /FormType 1\n");
  {
    char box[96];
    char* q = box;
    std::memcpy(q, "   /BBox [", 10);
    q += 10;
    const int v[4] = {truncInt(x0 + static_cast<real>(0.5)), truncInt(y0 + static_cast<real>(0.5)),
                      truncInt(x0 + w + static_cast<real>(0.5)), truncInt(y0 + h + static_cast<real>(0.5))};
    for (int i = 0; i < 4; ++i) {
      q = pdf::putInt(q, v[i]);
      *q++ = i < 3 ? ' ' : ']';
    }
    *q++ = '\n';
    qqpdfbuf(box, static_cast<int>(q - box));
  }
  put("   /Matrix [1 0 0 1 0 0]\n   /Resources << /ProcSet [/PDF] >>\n");

  std::unique_ptr<unsigned char[]> packed;
  size_t packedSize = 0;
  char num[24];
  if (comp == 1 && pdf::deflateBytes(data, static_cast<size_t>(n), packed, packedSize)) {
    put("   /Length ");
    qqpdfbuf(num, static_cast<int>(pdf::putInt(num, static_cast<long long>(packedSize)) - num));
    put("\n   /Filter /FlateDecode\n>>\nstream\n");
    qqpdfbuf(reinterpret_cast<const char*>(packed.get()), static_cast<int>(packedSize));
  } else {
    put("   /Length ");
    qqpdfbuf(num, static_cast<int>(pdf::putInt(num, n) - num));
    put(comp == 1 ? " >>\nstream\n" : "\n>>\nstream\n");
    qqpdfbuf(data, n);
  }
  put("\nendstream\nendobj\n");

  qqpdfadd(1, 1);
  put("q\n");
  Line l;
  const bool turned = rot != 0;
  // The scale that fits the form's box into the target box; the operand
  // carries two decimals, and the placement uses the scale as written.
  auto ratio = [](real a, real b) { return b > 0 ? static_cast<float>(a / b) : 0.0f; };
  float k = turned ? std::min(ratio(wp, h), ratio(hp, w)) : std::min(ratio(wp, w), ratio(hp, h));
  if (!(k > 0)) k = 1;
  char scaled[32];
  *pdf::putFixed(scaled, k, 2) = '\0';
  const double kw = std::strtod(scaled, nullptr);
  // The form's box corner lands on the target box corner (the upper left one
  // when turned, since the form's x axis then runs downwards).
  const double tx = turned ? xp - kw * y0 : xp - kw * x0;
  const double ty = turned ? yp + hp + kw * x0 : yp - kw * y0;
  l.text("1 0 0 1 ").num(tx).num(ty).op("cm");
  put(turned ? "0 -1 1 0 0 0 cm\n" : "1 0 0 1 0 0 cm\n");
  l.num(k).text("0 0 ").num(k).text("0 0 ").op("cm");
  l.text("/Form").integer(d.iformn_pdf).op("Do");
  put("Q\n");
}

void pdfPenArea(const PenArea* a) {
  area.wanted = a != nullptr;
  if (a != nullptr) area.want = *a;
}

int latin1CodeOf(int c) { return c >= 127 && c <= 186 ? iray[c - 127] : c; }

bool pdfWriteFailed() { return pdf::doc().writeFailed; }

}  // namespace vel
