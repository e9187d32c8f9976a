#include "output/include_file.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "control/binary_files.h"
#include "control/colour.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/frame.h"
#include "draw/line_style.h"
#include "draw/stroke.h"
#include "output/dispatcher.h"
#include "output/metafile.h"
#include "output/pdf_writer.h"
#include "raster/file_include.h"

namespace vel {

namespace {

constexpr int kUnit = kDataUnit;

enum Format : int {
  kUnknown = 0,
  kMetafile = 1,
  kCgm = 2,
  kBmp = 3,
  kGif = 4,
  kPrinterLanguage = 5,
  kHpgl = 6,
  kPostScript = 7,
};

// Warnings name INCFIL even after a colour routine has made its level check.
void warn(int n) {
  setField(VELGLB.routineName, "INCFIL");
  WARNIN(n);
}

void warnText(std::string_view text) {
  QQSERR(text);
  warn(101);
}

// The include box in plot units, and the page limits that every replayed
// point is kept inside: a file page that does not divide evenly into the box
// would otherwise put its edge points just beyond the page, where the own
// metafile would write coordinates above 1 that read back as colours.
struct Box {
  int x, y, w, h;
  double xHigh, yHigh;

  void draw(double px, double py, int pen) const {
    XJDRAW(static_cast<real>(std::clamp(px, 0.0, xHigh)), static_cast<real>(std::clamp(py, 0.0, yHigh)), pen);
  }
};

Box includeBox() {
  const VelGlobal& g = VELGLB;
  Box b{};
  if (g.fileBoxOn == 1) {
    b.x = g.includeBox[0];
    b.y = g.includeBox[1];
    b.w = g.includeBox[2];
    b.h = g.includeBox[3];
  } else {
    b.w = g.pageExtentX + 1;
    b.h = g.pageExtentY + 1;
  }
  b.xHigh = std::max(g.pageExtentX, 0);
  b.yHigh = std::max(g.pageExtentY, 0);
  return b;
}

uint32_t littleEndian(const unsigned char* p, int n) {
  uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// BMP ("BM") or GIF ("GIF8") by the first bytes, with the image size.
Format imageFormat(std::FILE* f, int& width, int& height) {
  unsigned char head[26] = {};
  const size_t got = std::fread(head, 1, sizeof head, f);
  if (got >= 2 && head[0] == 'B' && head[1] == 'M') {
    // File header (signature, size, two reserved words, data offset), then
    // the information header's size, width and height.
    width = static_cast<int32_t>(littleEndian(head + 18, 4));
    height = static_cast<int32_t>(littleEndian(head + 22, 4));
    return kBmp;
  }
  if (got >= 4 && head[0] == 'G' && head[1] == 'I' && head[2] == 'F' && head[3] == '8') {
    width = static_cast<int>(littleEndian(head + 6, 2));
    height = static_cast<int>(littleEndian(head + 8, 2));
    return kGif;
  }
  return kUnknown;
}

// ---------------------------------------------------------------------------
// The own metafile

enum class Replay { Complete, Incomplete, BadField };

// The page of a metafile's header record. A side written with one decimal
// ("(2F10.1)", "29.7") is the page to the next millimetre, in tenths of a
// millimetre one plot unit more than its last coordinate on the library's own
// pages at the factor 1; a side with more decimals (" 1.4845000") or an
// exponent (" 2.969E-02", " 2.969+311") is the page itself, exact.
struct FilePage {
  double w = 0, h = 0;
  bool exact = false;
};

// False when the record is not such a header or its page is empty.
bool metafilePage(std::string_view record, FilePage& page) {
  fio::DecimalField a, b;
  const std::string_view first = record.substr(0, std::min<size_t>(record.size(), 10));
  const std::string_view second = record.size() > 10 ? record.substr(10, 10) : std::string_view();
  if (!fio::readDecimal(first, 1, a) || !fio::readDecimal(second, 1, b)) return false;
  page.exact = a.scientific || b.scientific || a.exponent < -1 || b.exponent < -1;
  if (page.exact) {
    // Only the shape of an exact page matters to the replay: both sides are
    // brought to a common power of ten, which keeps a page of 1e-320 or
    // 1e+311 cm within the range of a double.
    const int common = std::max(a.exponent, b.exponent);
    a.exponent -= common;
    b.exponent -= common;
  }
  page.w = 100 * fio::decimalValue(a);
  page.h = 100 * fio::decimalValue(b);
  if (!std::isfinite(page.w) || !std::isfinite(page.h)) return false;
  // A rounded page below one plot unit has no coordinates to map onto the box.
  // An exact one may have no extent on one side, as the page of PAGE(1, n)
  // that the library writes: its points all lie on that side's one line.
  if (page.exact) return page.w >= 0 && page.h >= 0 && (page.w > 0 || page.h > 0);
  return page.w >= 1 && page.h >= 1;
}

// Earlier versions wrote the page with one decimal at every scale factor,
// where a millimetre can be hundreds of plot units: "1.5 1.0" for A4 at
// SCLFAC(0.05), 1.4845 x 1.0495 cm, a shape 6 % off. A record that this plot
// itself would write so, on the same page at about the same factor, is
// taken for this page, exactly. One that states the page plus one plot
// unit, as at the factor 1 on the page formats, is read as it always was.
void matchCurrentPage(FilePage& page) {
  if (page.exact) return;
  int p1 = 0, p2 = 0;
  const std::string own = metafileRoundedPage(p1, p2);
  FilePage current;
  if (p1 <= 0 || p2 <= 0 || !metafilePage(own, current) || current.exact) return;
  auto near = [](double a, double b) { return std::fabs(a - b) < 1e-3; };
  if (!near(page.w, current.w) || !near(page.h, current.h)) return;
  if (near(page.w, p1 + 1.0) && near(page.h, p2 + 1.0)) return;
  page = FilePage{static_cast<double>(p1), static_cast<double>(p2), true};
}

Replay replayMetafile(const Box& box, const FilePage& page) {
  VelGlobal& g = VELGLB;
  const double wf = page.w, hf = page.h;
  const double mf = std::max(wf, hf);
  // Coordinates are fractions of the longer page side. The last coordinate
  // of a rounded page is mf - 1; an exact page's sides go to the box's last
  // coordinates. Either way the file's points land where they were drawn.
  double s, unit, top;
  if (page.exact) {
    // A side without extent sets no bound on the scale.
    const double sx = wf > 0 ? std::max(box.w - 1, 0) / wf : HUGE_VAL;
    const double sy = hf > 0 ? std::max(box.h - 1, 0) / hf : HUGE_VAL;
    s = std::min(sx, sy);
    unit = mf * s;
    top = box.y + s * hf;
  } else {
    s = std::min(box.w / wf, box.h / hf);
    unit = (mf - 1) * s;
    top = box.y + s * (hf - 1);
  }

  long long colourSum = 0;
  int i = 1;
  int pen = kPenMove;
  double X = 0, Y = 0;
  auto drawPending = [&] {
    if (i == 3) box.draw(box.x + X, top - Y, pen);
    i = 1;
  };

  std::string record;
  while (readTextRecord(kUnit, record, 80)) {
    for (size_t at = 0; at < record.size(); at += 10) {
      double v;
      if (!fio::readF(std::string_view(record).substr(at, 10), 7, v)) return Replay::BadField;
      if (v <= 1.0) {
        if (i == 3) drawPending();
        if (i == 1)
          X = v * unit;
        else
          Y = v * unit;
        ++i;
      } else if (std::fabs(v - 2) < 0.1) {
        pen = kPenDraw;
      } else if (std::fabs(v - 3) < 0.1) {
        pen = kPenMove;
      } else if (std::fabs(v - 9) < 0.1) {
        if (i == 3) drawPending();
        return Replay::Complete;
      } else if (std::fabs(v - 99) < 0.1) {
        colourSum = std::min(colourSum + 89, 1LL << 30);
      } else {
        drawPending();
        long long k = colourSum + nint(v - 9);
        colourSum = 0;
        if (k == 256) k = 0;
        if (g.includeColourMode != 0) continue;
        const int tableMode = g.colourTableMode;
        if (g.colourBits > 8 && (tableMode == 4 || tableMode == 5 || tableMode == 6)) {
          if (k == 0)
            k = 255;
          else if (k == 255)
            k = 0;
        }
        SETCLR(static_cast<int>(std::clamp<long long>(k, INT32_MIN, INT32_MAX)));
      }
    }
  }
  return Replay::Incomplete;
}

// ---------------------------------------------------------------------------
// CGM

// The words of a CGM file, element by element: header, parameters (across
// the partitions of a long-form element) and the end of the file.
class CgmReader {
 public:
  void restart() {
    first_ = 1;
    eof_ = false;
  }
  bool eof() const { return eof_; }

  // The next element header; false at the end of the file.
  bool element(int& cls, int& id) {
    int16_t h;
    if (!word(h)) return false;
    const int u = static_cast<uint16_t>(h);
    cls = u >> 12;
    id = (u >> 5) & 0x7F;
    const int length = u & 0x1F;
    if (length == 31) {  // long form: partitions follow, each with its length
      remaining_ = 0;
      more_ = true;
    } else {
      remaining_ = (length + 1) / 2;
      more_ = false;
    }
    return true;
  }

  // The next parameter word of the element; false after its last one (or at
  // the end of the file).
  bool parameter(int16_t& w) {
    while (remaining_ == 0) {
      if (!more_) return false;
      int16_t header;
      if (!word(header)) return false;
      const int u = static_cast<uint16_t>(header);
      more_ = (u & 0x8000) != 0;
      remaining_ = ((u & 0x7FFF) + 1) / 2;
    }
    if (!word(w)) return false;
    --remaining_;
    return true;
  }

  void skipRest() {
    int16_t w;
    while (parameter(w)) {
    }
  }

 private:
  bool word(int16_t& w) {
    if (eof_) return false;
    if (!GBYTE2(kUnit, w, first_)) eof_ = true;
    return !eof_;
  }

  int first_ = 1;
  bool eof_ = false;
  long remaining_ = 0;
  bool more_ = false;
};

bool isElement(int cls, int id, int wantClass, int wantId) { return cls == wantClass && id == wantId; }

// A VDC value as the file means it: signed in the direct colour state,
// offset by 32767 in the indexed one.
int vdcValue(int16_t w, bool direct) { return direct ? w : w + 32767; }

void cgmColour(CgmReader& r, bool direct) {
  int16_t w0, w1;
  if (!r.parameter(w0)) return;
  const int first = static_cast<uint16_t>(w0) >> 8;
  if (!direct) {
    SETCLR(first);
    return;
  }
  if (!r.parameter(w1)) return;
  const int red = first, green = static_cast<uint16_t>(w0) & 0xFF, blue = static_cast<uint16_t>(w1) >> 8;
  if (red == 0 && green == 0 && blue == 0)
    COLOR("FORE");
  else if (red == 255 && green == 255 && blue == 255)
    COLOR("BACK");
  else
    SETRGB(static_cast<real>(red / 255.0), static_cast<real>(green / 255.0), static_cast<real>(blue / 255.0));
}

// Two passes: the extent of all polylines, then the polylines scaled into
// the box. False when the file ends before END METAFILE.
bool replayCgm(const Box& box) {
  CgmReader r;
  int cls = 0, id = 0;
  int16_t vx, vy;

  // Pass 1: the extent in plot units (two VDC units each).
  long long wf = 0, hf = 0;
  bool direct = false;  // every file starts in the indexed state, the format's default
  for (;;) {
    if (!r.element(cls, id)) return false;
    if (isElement(cls, id, 0, 2)) break;  // END METAFILE
    if (isElement(cls, id, 2, 2)) {       // COLOUR SELECTION MODE
      int16_t mode;
      if (r.parameter(mode)) direct = mode == 1;
    } else if (isElement(cls, id, 4, 1)) {  // POLYLINE
      while (r.parameter(vx) && r.parameter(vy)) {
        const long long xi = roundHalfUp(vdcValue(vx, direct) / 2.0);
        const long long yi = roundHalfUp(vdcValue(vy, direct) / 2.0);
        if (xi > wf) wf = xi + 1;
        if (yi > hf) hf = yi + 1;
      }
    }
    r.skipRest();
    if (r.eof()) return false;
  }
  if (wf <= 0 && hf <= 0) return true;  // no polyline: nothing to draw

  // Pass 2: drawing.
  double s = HUGE_VAL;
  if (wf > 0) s = std::min(s, box.w / static_cast<double>(wf));
  if (hf > 0) s = std::min(s, box.h / static_cast<double>(hf));
  const double top = box.y + s * static_cast<double>(std::max(hf - 1, 0LL));
  const bool colours = VELGLB.includeColourMode == 0;
  r.restart();
  direct = false;
  for (;;) {
    if (!r.element(cls, id)) return false;
    if (isElement(cls, id, 0, 2)) return true;
    if (isElement(cls, id, 2, 2)) {
      int16_t mode;
      if (r.parameter(mode)) direct = mode == 1;
    } else if (isElement(cls, id, 4, 1)) {
      int pen = kPenMove;
      while (r.parameter(vx) && r.parameter(vy)) {
        box.draw(box.x + s * vdcValue(vx, direct) / 2.0, top - s * vdcValue(vy, direct) / 2.0, pen);
        pen = kPenDraw;
      }
    } else if (isElement(cls, id, 5, 4) && colours) {  // LINE COLOUR
      cgmColour(r, direct);
    }
    r.skipRest();
    if (r.eof()) return false;
  }
}

// The format of a file that is neither an image nor a CGM file, from its
// first text record; for a metafile also its page.
Format textFormat(FilePage& page) {
  std::string record;
  if (!readTextRecord(kUnit, record, 80)) return kUnknown;
  const std::string_view r(record);
  if (r.starts_with("!R!")) return kPrinterLanguage;
  if (r.starts_with(" SP1;")) return kHpgl;
  if (r.starts_with("%!PS-Adobe")) return kPostScript;
  return metafilePage(r, page) ? kMetafile : kUnknown;
}

// Whether the library itself writes the file open on the unit: the plot file,
// the error file, a PDF or an application's byte-stream file. Replaying the
// plot's own file would write every record it reads back into it, so that
// the reader never reaches the end.
bool writtenByLibrary(int unit) {
  std::FILE* in = fio::inputUnit(unit);
  if (!in) return false;
  const int fd = fileno(in);
  std::FILE* pdfFile = pdf::doc().fp_pdf;
  return fio::OutFile::anyIs(fd) || binaryFileWrites(fd) || (pdfFile && fio::sameFile(fileno(pdfFile), fd));
}

}  // namespace

void INCFIL(FStr cfil) {
  if (CHKINI("INCFIL") != 0) return;
  VelGlobal& g = VELGLB;
  const std::string name(trimmed(cfil.sv()));

  int status = 1;
  QQOPEN(kUnit, name, 2, status);
  if (status != 0) {
    warn(36);
    return;
  }
  if (writtenByLibrary(kUnit)) {
    closeIncludeUnit(kUnit);
    warnText("File is open for writing: " + name);
    return;
  }
  int width = 0, height = 0;
  Format format = imageFormat(fio::inputUnit(kUnit), width, height);
  if (format == kUnknown) {
    int16_t word;
    int first = 1;
    if (GBYTE2(kUnit, word, first) && (static_cast<uint16_t>(word) & 0xFFE0) == 0x0020) format = kCgm;  // BEGIN METAFILE
  }
  FilePage page;
  if (format == kUnknown) {
    closeIncludeUnit(kUnit);
    QQOPEN(kUnit, name, 1, status);
    if (status != 0) {
      warn(36);
      return;
    }
    format = textFormat(page);
    if (format == kMetafile) matchCurrentPage(page);
  }
  if (format == kUnknown || format >= kPrinterLanguage) {
    closeIncludeUnit(kUnit);
    warn(56);
    return;
  }

  const Box box = includeBox();
  if (format == kBmp || format == kGif) {
    closeIncludeUnit(kUnit);
    const int code = g.deviceCode;
    if ((code >= 101 && code <= 500) || code >= 701) {
      warn(40);
      return;
    }
    int ierr = 0;
    QQINCFIL(name, format, box.x, box.y, box.w, box.h, width, height, ierr);
    if (ierr < 0) {
      if (ierr == -1) QQSERR("File open error");
      if (ierr == -2) QQSERR("Not enough memory");
      if (ierr == -3) QQSERR("Syntax error in image file");
      warn(101);
    }
  } else {
    QQSTRK();  // what the application drew before comes first
    // The file's lines are lines of the thin pen, a wide line passes of it:
    // drawn so whatever pen the plot has in force.
    const ThinPen thin(ThinPen::replay);
    if (format == kMetafile) {
      const Replay result = replayMetafile(box, page);
      closeIncludeUnit(kUnit);
      if (result == Replay::Incomplete) warnText("The GKSMET file is not complete!");
      if (result == Replay::BadField) warn(56);
    } else {
      const bool complete = replayCgm(box);
      closeIncludeUnit(kUnit);
      if (!complete) warnText("The CGM file is not complete!");
    }
  }
  if (g.frameThickness != 0) {
    // The frame routine adds the origin, which the box does not have.
    auto unshifted = [](int v, int origin) {
      return static_cast<int>(std::clamp<long long>(static_cast<long long>(v) - origin, INT32_MIN, INT32_MAX));
    };
    DFRAME(unshifted(box.x, g.originX), unshifted(box.y, g.originY), box.w, box.h, g.frameThickness, 0);
  }
}

}  // namespace vel
