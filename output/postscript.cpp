#include "output/postscript.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/number_format.h"
#include "control/process_state.h"
#include "control/protocol.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "output/dispatcher.h"
#include "output/pen_area.h"
#include "output/record_buffer.h"
#include "output/span_band.h"

namespace vel {

const char* const kPostScriptProlog[79] = {
    "2 setlinecap 2 setlinejoin",
    "/cm {0.1417322835 mul} def /rgb {255 div} def /lc 1 string def",
    "/u  { /y exch cm def /x exch cm def newpath  x y moveto } def",
    "/d  { /y exch cm def /x exch cm def x y lineto } def",
    "/p  { stroke } def",
    "/e { /b exch rgb def /g exch rgb def",
    " /r exch rgb def /v exch cm def /w exch cm def /y exch cm def",
    " /x exch cm def gsave r g b setrgbcolor newpath x y moveto",
    " w y lineto w v lineto x v lineto closepath fill grestore } def",
    "/f { /b exch rgb def /g exch rgb def",
    " /r exch rgb def r g b setrgbcolor } def",
    "/text { /c1 exch def /a exch def /y exch cm def /x exch cm def",
    " /Name exch def gsave x y moveto x y translate a rotate c1 0 gt",
    " { Name stringwidth 2 div neg exch 2 div neg exch rmoveto }",
    " {} ifelse Name show grestore } def /font { /h exch def",
    " /s exch def s findfont h scalefont setfont } def",
    "/c { /a exch def /y exch cm def /x exch cm def /i exch def",
    " gsave x y moveto x y translate a rotate lc 0 i put lc",
    " stringwidth 2 div neg exch 2 div neg exch rmoveto lc show",
    " grestore } def",
    "/sec { /b exch rgb def /g exch rgb def /r exch rgb def",
    " /a2 exch def /a exch def /r2 exch cm def /r1 exch cm def",
    " /y exch cm def /x exch cm def gsave r g b setrgbcolor newpath",
    " x y r1 a a2 arc x y r2 a2 a arcn closepath fill grestore } def",
    "/tri { /y3 exch cm def /x3 exch cm def /y2 exch cm def",
    " /x2 exch cm def /y1 exch cm def /x1 exch cm def",
    " gsave newpath x1 y1 moveto",
    " x2 y2 lineto x3 y3 lineto closepath fill grestore } def",
    "/Reencsmalldict 12 dict def",
    "/ReEncodeSmall",
    "{ Reencsmalldict begin",
    "  /NewCodesAndNames exch def",
    "  /NewFontName exch def",
    "  /BaseFontName exch def",
    "  /BaseFontDict",
    "  BaseFontName findfont def",
    "  /NewFont BaseFontDict",
    "  maxlength dict def",
    "  BaseFontDict",
    "  { exch dup /FID ne",
    "    { dup /Encoding eq",
    "      { exch dup length array copy",
    "        NewFont 3 1 roll put",
    "      }",
    "      { exch NewFont 3 1 roll put",
    "      } ifelse",
    "      }",
    "      {pop pop} ifelse",
    "    } forall",
    "    NewFont",
    "    /FontName NewFontName put",
    "    NewCodesAndNames aload pop",
    "    NewCodesAndNames",
    "    length 2 idiv",
    "    { NewFont /Encoding get",
    "    3 1 roll put  } repeat",
    "    NewFontName NewFont",
    "    definefont pop end } def",
    " /GermanVec [ 8#177 /Adieresis",
    " 8#200 /Odieresis 8#201 /Udieresis 8#202 /adieresis",
    " 8#203 /odieresis 8#204 /udieresis 8#205 /germandbls",
    " 8#206 /Aring     8#207 /Oslash    8#210 /AE",
    " 8#211 /aring     8#212 /oslash    8#213 /ae",
    " 8#214 /Ntilde    8#215 /ntilde    8#216 /Ccedilla",
    " 8#217 /ccedilla  8#220 /Edieresis 8#221 /Idieresis",
    " 8#222 /edieresis 8#223 /idieresis 8#224 /Aacute",
    " 8#225 /Eacute    8#226 /Iacute    8#227 /Oacute",
    " 8#230 /Uacute    8#231 /aacute    8#232 /eacute",
    " 8#233 /iacute    8#234 /oacute    8#235 /uacute",
    " 8#236 /Agrave    8#237 /Egrave    8#240 /Igrave",
    " 8#241 /Ograve    8#242 /Ugrave    8#243 /agrave",
    " 8#244 /egrave    8#245 /igrave    8#246 /ograve",
    " 8#247 /ugrave      8#250 /Acircumflex 8#251 /Ecircumflex",
    " 8#252 /Icircumflex 8#253 /Ocircumflex 8#254 /Ucircumflex",
    " 8#255 /acircumflex 8#256 /ecircumflex 8#257 /icircumflex",
    " 8#260 /ocircumflex 8#261 /ucircumflex 8#262 /Atilde",
    " 8#263 /atilde 8#264 /Otilde 8#265 /otilde 8#266 /Yacute",
    " 8#267 /yacute 8#270 /ydieresis",
    " 8#271 /exclamdown 8#272 /questiondown ] def",
};

namespace {

constexpr double kPointsPerDeviceUnit = 0.1417322835;  // 72 / 508: device units are 0.05 mm
constexpr int kPointBufferSize = 50;

// The polyline being collected, in integer device units, and the last point
// of the polyline written before (a draw after a flush continues there).
struct PointBuffer {
  int x[kPointBufferSize];
  int y[kPointBufferSize];
  int n;
  int lastX, lastY;
};
PointBuffer points{};

// The area that strokes are cut to (a clipping path between "gsave" and
// "grestore"): the one wanted for the next stroke, and the one in force.
struct AreaState {
  bool wanted = false, active = false, writing = false;
  PenArea want{}, in{};
};
AreaState area;

// The bands of a solid fill drawn in scan lines, in device units, and the
// width of the pen in the same units (the "cm" of the prolog) as set last.
SpanBands bands;
constexpr double kInitialPenWidth = 5;  // the thin pen of the page set-up on the default page
double penWidth = kInitialPenWidth;
// Whether the file has the procedure of a stroked sector ("secp").
bool strokedSectorDefined = false;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  points = PointBuffer{};
  area = AreaState{};
  bands = SpanBands{};
  penWidth = kInitialPenWidth;
  strokedSectorDefined = false;
});

// The records of the area, written past the hook of QPSBUF that ends it.
void areaRecord(const char* text) {
  area.writing = true;
  QPSBUF(text);
  area.writing = false;
}

// Before a stroke: the area it is drawn in. The path of the clip is in device
// units scaled by "cm", as the points of the strokes.
void beginArea() {
  if (area.active == area.wanted && (!area.wanted || area.in == area.want)) return;
  psEndPenArea();
  if (!area.wanted) return;
  const PenArea& a = area.want;
  char text[256];
  if (a.circle) {
    std::snprintf(text, sizeof text, "gsave newpath %.2f cm %.2f cm %.2f cm 0 360 arc closepath clip newpath ",
                  static_cast<double>(a.x0), static_cast<double>(a.y0), static_cast<double>(a.x1));
  } else if (a.corners > 0) {
    // A corner at a time: eight of them do not fit one record.
    std::snprintf(text, sizeof text, "gsave newpath %.2f cm %.2f cm moveto ", static_cast<double>(a.px[0]),
                  static_cast<double>(a.py[0]));
    areaRecord(text);
    for (int i = 1; i < a.corners; ++i) {
      std::snprintf(text, sizeof text, "%.2f cm %.2f cm lineto ", static_cast<double>(a.px[i]),
                    static_cast<double>(a.py[i]));
      areaRecord(text);
    }
    std::snprintf(text, sizeof text, "closepath clip newpath ");
  } else {
    const double x0 = a.x0, y0 = a.y0, x1 = a.x1, y1 = a.y1;
    std::snprintf(text, sizeof text,
                  "gsave newpath %.2f cm %.2f cm moveto %.2f cm %.2f cm lineto %.2f cm %.2f cm lineto "
                  "%.2f cm %.2f cm lineto closepath clip newpath ",
                  x0, y0, x1, y0, x1, y1, x0, y1);
  }
  areaRecord(text);
  area.active = true;
  area.in = a;
}

// Integer fields of the token records: right-aligned, and written in full
// when the number does not fit.
void putInt(std::string& s, long long v, int w) { fio::appendIFull(s, v, w); }

// Several integer fields, each followed by one blank: "(n(Iw,1X))".
void putInts(std::string& s, std::initializer_list<int> values, int w) {
  for (int v : values) {
    putInt(s, v, w);
    s += ' ';
  }
}

// "(Iw,1X)" into a buffer, without allocating: the records that filled
// plots send by the million.
char* putField(char* p, int v, int w) {
  p = numfmt::putIntRight(p, v, w);
  *p++ = ' ';
  return p;
}

// A real in full with d decimals: the form of a real field that does not
// fit, so that the token stays a number.
std::string inFull(double v, int d = 6) {
  char text[numfmt::kFixedChars + 320];
  return std::string(text, static_cast<size_t>(numfmt::putFixed(text, v, d) - text));
}

// The tokens of the text, split at blanks as QPSBUF splits them, written
// without ending the area in force: they belong to the path drawn in it.
void pathTokens(const char* text, int n) {
  int start = 0;
  for (int i = 0; i < n; ++i) {
    if (text[i] != ' ' && i != n - 1) continue;
    const int len = i - start + 1;
    if (len > 1 || i == n - 1) psToken(text + start, len);
    start = i + 1;
  }
}

void closeBands() {
  if (!bands.open) return;
  bands.open = false;
  psToken("fill ", 5);
}

// The band round a segment, one subpath of the path that the bands of the
// fill make up, filled by "fill" (the nonzero rule). Each corner is rounded
// to a whole device unit; the bands are a little wider than their distance,
// so that neighbours still overlap.
void addBand(real x1, real y1, real x2, real y2) {
  constexpr double kOverlap = 0.75;  // more than half the diagonal of a unit
  double cx[4], cy[4];
  if (!spanBandCorners(x1, y1, x2, y2, bands.half + kOverlap, bands.reach, cx, cy)) return;
  int ix[4], iy[4];
  for (int k = 0; k < 4; ++k) {
    if (!std::isfinite(cx[k]) || !std::isfinite(cy[k])) return;
    ix[k] = roundHalfUp(std::clamp(cx[k], -1e9, 1e9));
    iy[k] = roundHalfUp(std::clamp(cy[k], -1e9, 1e9));
  }
  if (!bands.open) {
    DRWPSC(0, 0, kPenFlush);
    beginArea();
    psPoint(ix[0], iy[0], "u ");
    bands.open = true;
  } else {
    char text[64];
    const int n = std::snprintf(text, sizeof text, "%d cm %d cm moveto ", ix[0], iy[0]);
    pathTokens(text, n);
  }
  for (int k = 1; k < 4; ++k) psPoint(ix[k], iy[k], "d ");
  psToken("closepath ", 10);
}

void writePolyline() {
  PointBuffer& b = points;
  if (b.n <= 0) return;
  beginArea();
  // "(I5,1X,I5,A)" with " u " or " d ": the token writer drops the blanks
  // that pad the fields, so the tokens go to it as they are.
  for (int i = 0; i < b.n; ++i) psPoint(b.x[i], b.y[i], i == 0 ? "u " : "d ");
  psToken("p ", 2);
}


}  // namespace

void psRealField(std::string& s, double v, int w, int d) {
  std::string field;
  fio::appendF(field, v, w, d);
  if (field[0] != ' ') field.assign(1, ' ').append(inFull(v, d));
  s += field;
}

void INIPSC(int unit, real thinPen) {
  const VelGlobal& g = VELGLB;
  bands = SpanBands{};
  penWidth = thinPen;
  strokedSectorDefined = false;
  const bool turned = pageTurnedOnPaper();
  const double d = g.deviceScale;
  const double f = g.scaleFactor;
  const double px = g.pageExtentX, py = g.pageExtentY;
  int ox = 150, oy = 200;
  if (g.postScriptOriginOn == 1) {
    // HWORIG accepts any int: double it in 64 bits and keep it an int.
    ox = static_cast<int>(std::clamp<long long>(2LL * g.postScriptOrigin[0], INT_MIN, INT_MAX));
    oy = static_cast<int>(std::clamp<long long>(2LL * g.postScriptOrigin[1], INT_MIN, INT_MAX));
  }
  auto put = [unit](std::string_view line) { fio::writeRecord(unit, line); };

  put(g.deviceCode == 503 ? "%!PS-Adobe-3.0 EPSF-3.0" : "%!PS-Adobe-2.0");

  const double C = kPointsPerDeviceUnit;
  double w = turned ? py : px, h = turned ? px : py;
  std::string box = "%%BoundingBox: ";
  putInt(box, truncInt(ox * C), 8);
  putInt(box, truncInt(oy * C), 8);
  putInt(box, truncInt((ox + w * d * f) * C + 1.0), 8);
  putInt(box, truncInt((oy + h * d * f) * C + 1.0), 8);
  put(box);

  put(fio::Rec().A("%%Creator: VELUMO ").F(kVersion, 4, 1).A(turned ? " L" : " P"));
  char date[10], time[8];
  DATTIM(FBuf(date, 10), FBuf(time, 8));
  put(fio::Rec().A("%%CreationDate: ").A(std::string_view(date, 10)).A(", ").A(std::string_view(time, 8)));
  put("%%EndComments");
  put("%%Page: 1 1");
  for (const char* line : kPostScriptProlog) put(line);

  std::string pen;
  if (penWidth == std::trunc(penWidth) && std::fabs(penWidth) < 1e9) {
    putInt(pen, static_cast<int>(penWidth), 1);
  } else {
    fio::appendF(pen, penWidth, 8, 2);
    if (pen[0] == '*') pen = inFull(penWidth);
    pen.erase(0, pen.find_first_not_of(' '));
  }
  std::string setup;
  if (g.postScriptOriginOn == 1) {
    putInt(setup, ox, 5);
    setup += " cm ";
    putInt(setup, oy, 5);
    setup += " cm translate ";
  } else {
    setup = "  150 cm   200 cm translate ";
  }
  setup += pen + " cm setlinewidth ";
  psRealField(setup, f, 10, 6);
  psRealField(setup, f, 10, 6);
  setup += " scale";
  put(setup);

  if ((g.deviceCode == 502 || g.deviceCode == 503 || g.deviceCode == 504) && g.activeScreenMode != 2) {
    // The whole page in black: the dark background of a non-reversed screen.
    int hd = truncInt(py * d + 0.5), wd = truncInt(px * d + 0.5);
    int corners[4] = {0, 0, hd, wd};
    if (!turned) {
      corners[1] = hd;
      corners[2] = wd;
      corners[3] = 0;
    }
    std::string bg;
    putInts(bg, {corners[0], corners[1], corners[2], corners[3]}, 5);
    bg += "0 0 0 e ";
    put(bg);
  }
}

void DRWPSC(real x, real y, int pen) {
  PointBuffer& b = points;
  if (bands.on && pen != kPenFlush) {
    if (pen == kPenDraw) addBand(bands.x, bands.y, x, y);
    bands.x = x;
    bands.y = y;
    return;
  }
  if (pen == 2) {
    if (b.n == 0) {
      b.n = 1;
      b.x[0] = b.lastX;
      b.y[0] = b.lastY;
    }
    b.x[b.n] = roundHalfUp(x);
    b.y[b.n] = roundHalfUp(y);
    ++b.n;
    if (b.n < kPointBufferSize) return;
    // A full polyline is written and the next one starts at its last point,
    // so the line continues unbroken.
    writePolyline();
    b.x[0] = b.x[b.n - 1];
    b.y[0] = b.y[b.n - 1];
    b.n = 1;
    return;
  }
  writePolyline();
  if (pen == 999) {
    if (b.n > 0) {
      b.lastX = b.x[b.n - 1];
      b.lastY = b.y[b.n - 1];
    }
    b.n = 0;
    return;
  }
  b.n = 1;
  b.x[0] = roundHalfUp(x);
  b.y[0] = roundHalfUp(y);
}

void psPenArea(const PenArea* a) {
  // The points collected so far, and the bands, were drawn in the area
  // wanted until now; a lone move begins the next stroke.
  closeBands();
  if (points.n >= 2) DRWPSC(0, 0, kPenFlush);
  area.wanted = a != nullptr;
  if (a != nullptr) area.want = *a;
}

void psEndPenArea() {
  closeBands();  // a record after the bands is written after their fill
  if (!area.active || area.writing) return;
  areaRecord("grestore ");
  area.active = false;
}

void HWPAGE(int nw, int nh) {
  if (JQQLEV(0, 0, "HWPAGE") != 0) return;
  if (nw < 1 || nh < 1) {
    WARNIN(2);
    return;
  }
  VelGlobal& g = VELGLB;
  g.hardwarePageOn = 1;
  g.hardwarePageSize[0] = truncInt(static_cast<real>(nw) * g.unitFactor + static_cast<real>(0.5));
  g.hardwarePageSize[1] = truncInt(static_cast<real>(nh) * g.unitFactor + static_cast<real>(0.5));
}

void psColourRecord(int r, int g, int b) {
  char text[48];
  char* p = text;
  for (int v : {r, g, b}) p = putField(p, v, 3);
  std::memcpy(p, "f ", 2);
  QPSBUF(std::string_view(text, static_cast<size_t>(p + 2 - text)));
}

void psSpansBegin(real width, real reach) {
  DRWPSC(0, 0, kPenFlush);
  bands.on = true;
  bands.open = false;
  bands.half = static_cast<double>(width) / 2;
  bands.reach = reach;
  bands.x = bands.y = 0;
}

void psSpansEnd() {
  if (!bands.on) return;
  closeBands();
  bands.on = false;
  // A draw that follows without a move continues from the pen.
  points.n = 0;
  points.lastX = roundHalfUp(std::clamp(static_cast<double>(bands.x), -1e9, 1e9));
  points.lastY = roundHalfUp(std::clamp(static_cast<double>(bands.y), -1e9, 1e9));
}

double psPenWidth() { return penWidth; }

void psLineWidthRecord(int w) {
  penWidth = w;
  std::string s;
  putInt(s, w, 5);
  s += " cm setlinewidth ";
  QPSBUF(s);
}

void psLineWidthRecord(real w) {
  penWidth = w;
  std::string s;
  fio::appendF(s, w, 8, 2);
  if (s[0] == '*') s = inFull(w);  // never an asterisk token
  s += " cm setlinewidth ";
  QPSBUF(s);
}

void psLineCapRecord(int mode) {
  std::string s;
  putInt(s, mode, 1);
  s += " setlinecap ";
  QPSBUF(s);
}

void psLineJoinRecord(int mode) {
  std::string s;
  putInt(s, mode, 1);
  s += " setlinejoin ";
  QPSBUF(s);
}

// The limit is a ratio that PostScript requires to be at least 1: "m cm"
// is m * 0.1417 points, so fewer than 8 device units are written as 8.
constexpr int kSmallestMiterLimit = 8;

void psMiterLimitRecord(int m) {
  std::string s;
  putInt(s, std::max(m, kSmallestMiterLimit), 12);
  s += " cm setmiterlimit ";
  QPSBUF(s);
}

void psBoxRecord(int x1, int y1, int x2, int y2, int r, int g, int b) {
  std::string s;
  putInts(s, {x1, y1, x2, y2}, 5);
  putInts(s, {r, g, b}, 3);
  s += "e ";
  QPSBUF(s);
}

// The procedure of a sector filled and stroked round its outline with the
// pen, defined in a file before its first use: "sec" that strokes the path
// it fills. A whole turn is two circles, with no edge between them to
// stroke; a slice of no inner radius runs from the centre.
const char* const kStrokedSectorProcedure =
    "/secp { /b exch rgb def /g exch rgb def /r exch rgb def /a2 exch def /a exch def /r2 exch cm def "
    "/r1 exch cm def /y exch cm def /x exch cm def gsave r g b setrgbcolor newpath a2 a sub 359.99 ge "
    "{ x y r2 a a2 arc closepath r1 0 gt { x r1 a cos mul add y r1 a sin mul add moveto "
    "x y r1 a2 a arcn closepath } if } { r1 0 gt { x y r1 a a2 arc } { x y moveto } ifelse "
    "x y r2 a2 a arcn closepath } ifelse gsave fill grestore stroke grestore } def ";
void psSectorRecord(int x, int y, int r1, int r2, real a1, real a2, int r, int g, int b, bool stroked) {
  if (stroked && !strokedSectorDefined) {
    QPSBUF(kStrokedSectorProcedure);
    strokedSectorDefined = true;
  }
  std::string s;
  putInts(s, {x, y, r1, r2}, 5);
  for (real a : {a1, a2}) {
    std::string f;
    fio::appendF(f, a, 8, 2);
    if (f[0] == '*') f = inFull(a);
    s += f + ' ';
  }
  putInts(s, {r, g, b}, 3);
  s += stroked ? "secp " : "sec ";
  QPSBUF(s);
}

void psTriangleRecord(int x1, int y1, int x2, int y2, int x3, int y3) {
  char text[96];
  char* p = text;
  for (int v : {x1, y1, x2, y2, x3, y3}) p = putField(p, v, 5);
  std::memcpy(p, "tri ", 4);
  QPSBUF(std::string_view(text, static_cast<size_t>(p + 4 - text)));
}

void psNewPageRecords(int page) {
  QPSBUF("copypage ");
  QPSBUF("", -1);
  std::string s = "%%Page: 1 ";
  putInt(s, page, 8);
  s += ' ';
  QPSBUF(s);
  QPSBUF("", -1);
}

void psShowPage() { QPSBUF("showpage "); }

void psPathPoint(int x, int y, bool first) {
  char text[32];
  const int k = std::snprintf(text, sizeof text, "%5d %5d %s", x, y, first ? "u " : "d ");
  QPSBUF(std::string_view(text, static_cast<size_t>(k)));
}

void psEvenOddFill() { QPSBUF("eofill "); }

void psFillRings(const int* x, const int* y, const int* ringStart, int rings, bool evenOdd, bool stroked) {
  if (rings <= 0) return;
  if (stroked) {
    // The path goes into the area that strokes are cut to, whose records
    // every other record ends: its tokens are written past that.
    closeBands();
    beginArea();
    for (int k = 0; k < rings; ++k) {
      // Corners on the first one at the end of the ring would make the
      // closing edge one of no length, whose direction the join takes.
      int end = ringStart[k + 1];
      while (end - 1 > ringStart[k] && x[end - 1] == x[ringStart[k]] && y[end - 1] == y[ringStart[k]]) --end;
      for (int i = ringStart[k]; i < end; ++i) {
        if (i == ringStart[k] && k > 0) {
          char text[48];
          const int n = std::snprintf(text, sizeof text, "%d cm %d cm moveto ", x[i], y[i]);
          pathTokens(text, n);
        } else {
          psPoint(x[i], y[i], i == ringStart[k] ? "u " : "d ");
        }
      }
      psToken("closepath ", 10);
    }
    if (evenOdd)
      psToken("gsave eofill grestore p ", 24);
    else
      psToken("gsave fill grestore p ", 22);
    return;
  }
  for (int k = 0; k < rings; ++k) {
    for (int i = ringStart[k]; i < ringStart[k + 1]; ++i) {
      if (i != ringStart[k] || k == 0) {
        psPathPoint(x[i], y[i], i == ringStart[k]);
        continue;
      }
      // A further ring starts without "u", which would begin a new path.
      char text[48];
      const int n = std::snprintf(text, sizeof text, "%5d cm %5d cm moveto ", x[i], y[i]);
      QPSBUF(std::string_view(text, static_cast<size_t>(n)));
    }
    QPSBUF("closepath ");
  }
  QPSBUF(evenOdd ? "eofill " : "fill ");
}

}  // namespace vel
