#include "output/svg.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/protocol.h"
#include "control/velglb.h"
#include "output/pdf.h"
#include "output/pen_area.h"
#include "output/polyline_collector.h"
#include "output/span_band.h"
#include "text/device_text.h"

namespace vel {

namespace {

constexpr int kMaxPoints = 50;
constexpr int kPointsPerRecord = 5;

// The polyline being collected, in device units.
PolylineCollector<real, kMaxPoints> points;

// The bands of a solid fill drawn in scan lines, in device units.
struct SpanBands {
  bool on = false;    // segments become bands
  bool open = false;  // the path element of the bands is being written
  real half = 0;      // half the width of a band
  real reach = 0;     // how far a band reaches beyond the segment's ends
  real x = 0, y = 0;  // the pen
};
SpanBands bands;

// The area that strokes are cut to: the one wanted for the next stroke, the
// clip path written last (number and shape) and the one that the open line
// group refers to (0 none).
struct AreaState {
  bool wanted = false;
  PenArea want{};
  int written = 0;
  PenArea last{};
  int active = 0;
};
AreaState area;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  points.reset();
  bands = SpanBands();
  area = AreaState();
});

// One record under construction: a fixed buffer, so that the hot path of
// every point allocates nothing. A point takes at most two numbers, a comma
// and a blank; a record at most five points and its closing characters.
class Record {
 public:
  Record& text(std::string_view s) {
    std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
    return *this;
  }
  Record& number(real v, int decimals = 2) {
    p_ += svgNumber(p_, static_cast<double>(v), decimals);
    return *this;
  }
  Record& integer(long long v) {
    char field[24];  // wide enough for any value: written in full
    fio::writeI(field, v, 24);
    for (char c : std::string_view(field, 24))
      if (c != ' ') *p_++ = c;
    return *this;
  }
  Record& colour(const int rgb[3]) {
    QQSVG6(rgb[0], rgb[1], rgb[2], p_);
    p_ += 6;
    return *this;
  }
  Record& character(char c) {
    *p_++ = c;
    return *this;
  }
  void write() {
    fio::writeRecord(VELGLB.plotUnit, std::string_view(buf_, static_cast<size_t>(p_ - buf_)));
    p_ = buf_;
  }

 private:
  char buf_[kPointsPerRecord * (2 * kSvgNumberMax + 2) + 256];
  char* p_ = buf_;
};

void writeRecord(std::string_view s) { fio::writeRecord(VELGLB.plotUnit, s); }

// The points of a polyline or polygon after its start record: five to a
// record with one leading blank, the last record closed by the end of the
// element.
void writePoints(const real* x, const real* y, int n) {
  Record r;
  for (int i = 0; i < n; ++i) {
    r.character(' ');  // the leading blank of a record, or between two points
    r.number(x[i]).character(',').number(y[i]);
    if (i == n - 1) {
      r.text("\"/>").write();
    } else if (i % kPointsPerRecord == kPointsPerRecord - 1) {
      r.write();
    }
  }
}

// Writes a polyline: a line element for two points, a polyline element for
// more; the line group is opened first.
void writePolyline(const real* x, const real* y, int n) {
  if (n <= 0) return;
  QQSVG1(1);
  if (n == 2) {
    Record r;
    r.text("<line x1=\"").number(x[0]).text("\" y1=\"").number(y[0]);
    r.text("\" x2=\"").number(x[1]).text("\" y2=\"").number(y[1]).text("\"/>").write();
  } else if (n > 2) {
    writeRecord("<polyline points=\"");
    writePoints(x, y, n);
  }
}

void writeHeld() { writePolyline(points.xs(), points.ys(), points.count()); }

void closeBands() {
  if (!bands.open) return;
  bands.open = false;
  writeRecord("\"/>");
}

// The band round a segment, one subpath of the path of the bands.
void addBand(real x1, real y1, real x2, real y2) {
  double cx[4], cy[4];
  if (!spanBandCorners(x1, y1, x2, y2, bands.half, bands.reach, cx, cy)) return;
  if (!bands.open) {
    QQSVG1(1);
    Record r;
    r.text("<path fill=\"#").colour(VELGLB.svgColour).text("\" fill-rule=\"nonzero\" stroke=\"none\" d=\"").write();
    bands.open = true;
  }
  Record r;
  r.text(" M");
  for (int k = 0; k < 4; ++k) {
    if (k > 0) r.character(' ');
    r.number(static_cast<real>(cx[k])).character(',').number(static_cast<real>(cy[k]));
  }
  r.text("Z").write();
}

void header(real w, real h) {
  VelGlobal& g = VELGLB;
  char date[10], time[8];
  DATTIM(FBuf(date, 10), FBuf(time, 8));
  writeRecord("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" standalone=\"no\"?>");
  writeRecord("<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\"");
  writeRecord("  \"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">");
  writeRecord("<!-- Created by VELUMO");
  writeRecord(fio::Rec().A("Version: ").F(kVersion, 4, 1));
  writeRecord(fio::Rec().A("Date   : ").A(std::string_view(date, 10)).A(" ").A(std::string_view(time, 8)));
  writeRecord("-->");
  Record r;
  r.text("<svg width=\"").integer(truncInt(w + static_cast<real>(1.5)));
  r.text("\" height=\"").integer(truncInt(h + static_cast<real>(1.5))).character('"').write();
  writeRecord("  xmlns=\"http://www.w3.org/2000/svg\"");
  writeRecord("  xmlns:xlink=\"http://www.w3.org/1999/xlink\">");
  writeRecord("");
  points.reset();
  area = AreaState();
  g.svgGroupKind = 0;
  g.svgLineWidth = 1;
}

// The clip path of the area wanted, written once for each new shape.
int areaClipPath() {
  if (area.written != 0 && area.last == area.want) return area.written;
  const PenArea& a = area.want;
  Record r;
  r.text("<clipPath id=\"pen").integer(area.written + 1).text("\">");
  if (a.circle) {
    r.text("<circle cx=\"").number(a.x0).text("\" cy=\"").number(a.y0).text("\" r=\"").number(a.x1);
  } else if (a.corners > 0) {
    r.text("<polygon points=\"");
    for (int i = 0; i < a.corners; ++i) {
      if (i > 0 && i % kPointsPerRecord == 0) r.write();  // a record holds so many points
      if (i % kPointsPerRecord != 0) r.text(" ");
      r.number(a.px[i]).text(",").number(a.py[i]);
    }
  } else {
    r.text("<rect x=\"").number(a.x0).text("\" y=\"").number(a.y0).text("\" width=\"").number(a.x1 - a.x0);
    r.text("\" height=\"").number(a.y1 - a.y0);
  }
  r.text("\"/></clipPath>").write();
  ++area.written;
  area.last = a;
  return area.written;
}

struct FontStyle {
  const char* family;
  const char* weight;
  const char* style;
};

// Family, weight and style of the 35 PostScript font numbers.
FontStyle fontStyleOf(int font) {
  static constexpr const char* kFamily[] = {"Times", "Helvetica", "Courier", "Symbol"};
  static constexpr const char* kWeight[] = {"normal", "bold"};
  static constexpr const char* kStyle[] = {"normal", "italic", "oblique"};
  int family = 0, weight = 0, style = 0;
  if (font >= 4 && font <= 11) {
    family = 1;
    weight = (font - 4) % 4 == 1 || (font - 4) % 4 == 3 ? 1 : 0;
    style = (font - 4) % 4 >= 2 ? 2 : 0;
  } else if (font >= 1 && font <= 3) {
    weight = font == 1 || font == 3 ? 1 : 0;
    style = font >= 2 ? 1 : 0;
  } else if (font >= 18 && font <= 21) {
    family = 2;
    weight = font == 19 || font == 21 ? 1 : 0;
    style = font >= 20 ? 2 : 0;
  } else if (font == 34) {
    family = 3;
  }
  return {kFamily[family], kWeight[weight], kStyle[style]};
}

}  // namespace

int svgNumber(char* out, double v, int decimals) {
  // The normal field of twelve characters; a number too large for it is
  // written in full, since renderers refuse a field of asterisks.
  char field[kSvgNumberMax];
  int w = 12;
  fio::writeF(field, v, w, decimals);
  if (field[0] == '*') {
    w = kSvgNumberMax;
    fio::writeF(field, v, w, decimals);
  }
  int n = 0;
  for (int i = 0; i < w; ++i)
    if (field[i] != ' ') out[n++] = field[i];
  return n;
}

void QQSVG6(int r, int g, int b, char hex[6]) {
  static constexpr char kDigits[] = "0123456789abcdef";
  const int c[3] = {r, g, b};
  for (int i = 0; i < 3; ++i) {
    int v = c[i] < 0 ? 0 : (c[i] > 255 ? 255 : c[i]);
    hex[2 * i] = kDigits[v / 16];
    hex[2 * i + 1] = kDigits[v % 16];
  }
}

void QQSVG1(int kind, int font) {
  VelGlobal& g = VELGLB;
  closeBands();  // whatever comes next is written after the bands
  if (kind == 0) {
    if (g.svgGroupKind != 0) writeRecord("</g>");
    g.svgGroupKind = 0;
  } else if (kind == 1) {
    if (g.svgGroupKind == 2) writeRecord("</g>");
    // A line group is cut to the area its strokes are wanted in, or to none.
    const bool sameArea = area.wanted ? area.active != 0 && area.active == area.written && area.last == area.want
                                      : area.active == 0;
    if (g.svgGroupKind == 1 && !sameArea) {
      writeRecord("</g>");
      g.svgGroupKind = 0;
    }
    if (g.svgGroupKind != 1) {
      area.active = area.wanted ? areaClipPath() : 0;
      // Caps and joins as the library's other formats draw them: a dotted
      // line of a wide pen is a row of squares there, not of thin bars.
      static constexpr const char* kCap[] = {"butt", "round", "square"};
      static constexpr const char* kJoin[] = {"miter", "round", "bevel"};
      const int cap = g.lineCapMode >= 0 && g.lineCapMode <= 2 ? g.lineCapMode : 2;
      const int join = g.lineJoinMode >= 0 && g.lineJoinMode <= 2 ? g.lineJoinMode : 2;
      Record r;
      r.text("<g fill=\"none\" stroke=\"#").colour(g.svgColour).text("\" stroke-width=\"");
      r.number(g.svgLineWidth, 3).text("\" stroke-linecap=\"").text(kCap[cap]);
      r.text("\" stroke-linejoin=\"").text(kJoin[join]).character('"');
      if (join == 0) r.text(" stroke-miterlimit=\"").number(g.miterLimit, 3).character('"');
      if (area.active != 0) r.text(" clip-path=\"url(#pen").integer(area.active).text(")\"");
      r.text(">").write();
    }
    g.svgGroupKind = 1;
  } else if (kind == 2) {
    if (g.svgGroupKind == 1) writeRecord("</g>");
    if (g.svgGroupKind != 2) {
      const FontStyle f = fontStyleOf(font);
      Record r;
      r.text("<g font-family=\"").text(f.family).text("\" font-weight=\"").text(f.weight);
      r.text("\" font-style=\"").text(f.style).character('"').write();
      // The size the character advances are measured for, as PostScript and
      // PDF draw it: a size rounded to whole units would make a text up to a
      // few percent longer or shorter than the boxes laid out round it.
      r.text("font-size=\"").number(postScriptFontSize() * g.deviceScale);
      r.text("\" stroke=\"none\" fill=\"#").colour(g.svgColour).text("\">").write();
    }
    g.svgGroupKind = 2;
    g.svgGroupFont = font;
  }
}

void QQSVG2(real x, real y, int op) {
  if (op == 1) {
    header(x, y);
    return;
  }
  if (bands.on && op != 6 && op != 999) {
    if (op == 2) addBand(bands.x, bands.y, x, y);
    if (op != 9) bands.x = x, bands.y = y;
    return;
  }
  if (op == 2) {
    points.draw(x, y, writePolyline);
    return;
  }
  writeHeld();
  if (op == 6) {
    QQSVG1(0);  // the next line group carries the new width
    VELGLB.svgLineWidth = x;
  }
  if (op == 6 || op == 9) {
    points.keepPen();
  } else if (op == 999) {
    QQSVG1(0);
    writeRecord("</svg>");
    points.clear();
  } else {
    points.restartAt(x, y);
  }
}

void svgPenArea(const PenArea* a) {
  QQSVG2(0, 0, 9);  // the points held were drawn in the area wanted until now
  area.wanted = a != nullptr;
  if (a != nullptr) area.want = *a;
}

void QQSVG3(int r, int g, int b) {
  QQSVG2(0, 0, 9);  // the held points in the old colour
  QQSVG1(0);
  VELGLB.svgColour[0] = r;
  VELGLB.svgColour[1] = g;
  VELGLB.svgColour[2] = b;
}

void QQSVG4(real x, real y, real w, real h, int r, int g, int b) {
  // Lines collected before the box are written before it, so that the box
  // covers them as on every other device.
  QQSVG2(0, 0, 9);
  QQSVG1(1);
  const int rgb[3] = {r, g, b};
  Record rec;
  rec.text("<rect x=\"").number(x).text("\" y=\"").number(y).text("\" width=\"").number(w);
  rec.text("\" height=\"").number(h).character('"').write();
  rec.text("fill=\"#").colour(rgb).text("\" stroke=\"none\"/>").write();
}

void svgPolygon(const real* x, const real* y, int n, bool outlined) {
  if (n < 1) return;
  QQSVG2(0, 0, 9);
  QQSVG1(1);
  // The other formats fill by the even-odd rule (PostScript eofill, PDF f*,
  // the scan-line filler of the raster): a polygon whose outline crosses
  // itself must leave the same parts empty here, where nonzero is the
  // default. Boxes, and text from the viewer's fonts, need no rule.
  Record r;
  r.text("<polygon fill=\"#").colour(VELGLB.svgColour).text("\" fill-rule=\"evenodd\"");
  if (!outlined) r.text(" stroke=\"none\"");
  r.text(" points=\"").write();
  writePoints(x, y, n);
}

void svgRings(const real* x, const real* y, const int* start, int rings, bool outlined) {
  if (rings < 1) return;
  QQSVG2(0, 0, 9);
  QQSVG1(1);
  Record r;
  r.text("<path fill=\"#").colour(VELGLB.svgColour).text("\" fill-rule=\"evenodd\"");
  if (!outlined) r.text(" stroke=\"none\"");
  r.text(" d=\"").write();
  // Five corners to a record, as the points of a polygon.
  int held = 0;
  for (int k = 0; k < rings; ++k) {
    for (int i = start[k]; i < start[k + 1]; ++i) {
      r.text(i == start[k] ? " M" : " ").number(x[i]).character(',').number(y[i]);
      if (++held == kPointsPerRecord) {
        r.write();
        held = 0;
      }
    }
    r.character('Z');
  }
  r.text("\"/>").write();
}

void svgSpansBegin(real width, real reach) {
  QQSVG2(0, 0, 9);
  bands.on = true;
  bands.half = width / 2;
  bands.reach = reach;
}

void svgSpansEnd() {
  if (!bands.on) return;
  closeBands();
  bands.on = false;
  points.restartAt(bands.x, bands.y);
}

void QQSVG5(int c, real x, real y, int font, real baseline) {
  VelGlobal& g = VELGLB;
  QQSVG2(0, 0, 9);
  if (g.svgGroupKind == 1 || (g.svgGroupKind == 2 && g.svgGroupFont != font)) QQSVG1(0);
  QQSVG1(2, font);

  const real xb = x - baseline * g.textAngleSin;
  const real yb = y - baseline * g.textAngleCos;
  const real s = g.deviceScale;
  real X = s * xb, Y = s * yb;
  // The angle on the canvas, counter-clockwise: a page turned by the
  // portrait mode turns its text with it.
  long long angle = g.textAngle;
  if (g.pageRotationMode == 1) {
    X = s * yb;
    Y = s * (static_cast<real>(g.pageExtentX) - xb);
    angle += 90;
  }

  // Turned text turns its whole frame about the character's origin; a
  // rotate attribute would turn only the glyph, which some viewers ignore
  // and others apply to upright letters in a column.
  Record r;
  if (angle % 360 == 0) {
    r.text("<text x=\"").number(X).text("\" y=\"").number(Y).character('"');
  } else {
    r.text("<text transform=\"translate(").number(X).character(',').number(Y);
    r.text(") rotate(").integer(-angle).text(")\"");
  }
  r.character('>');
  if (c >= 127 && c <= 186) c = latin1CodeOf(c);
  if (c == '&')
    r.text("&amp;");
  else if (c == '<')
    r.text("&lt;");
  else if (c == '>')
    r.text("&gt;");
  else if (c >= 32 && c <= 255)
    r.character(static_cast<char>(c));
  else
    r.character('?');  // no XML character: a control code or beyond one byte
  r.text("</text>").write();
}

}  // namespace vel
