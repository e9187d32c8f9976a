#include "output/pdf_writer.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string_view>

#include "control/number_format.h"
#include "control/process_state.h"
#include "control/protocol.h"
#include "control/stop.h"
#include "output/deflate.h"
#include "output/deflate_pool.h"

namespace vel {

namespace pdf {

namespace {

Document document;

// File output is collected in blocks of this size before it is written.
constexpr size_t kFileBlock = 1 << 20;
std::unique_ptr<char[]> fileBlock;
size_t fileBlockLen = 0;

// The memory document of buffer mode. It outlives its document until the
// application fetches it or the next buffer-mode document replaces it.
char* cbf2_pdf = nullptr;
size_t nmx2_pdf = 0;     // its capacity
long long memBytes = 0;  // the size of the last finished one
bool ierr_pdf = false;   // an enlargement failed: the document is lost

struct Compressed {
  std::unique_ptr<unsigned char[]> data;
  size_t size = 0;
  bool ok = false;
};

Compressed compress(const char* data, size_t n) {
  Compressed c;
  c.ok = deflateBytes(data, n, c.data, c.size);
  return c;
}

// The content streams of a long page that are being compressed on worker
// threads, and whether they are being written now.
std::unique_ptr<deflate::Pool> pool;
bool writingPieces = false;

void writeContentPiece(const deflate::Piece& p);

// Writes the handed-over streams that are ready, or (wait) all of them:
// every other byte of the document comes after them.
void writePieces(bool wait) {
  if (!pool || writingPieces || pool->pending() == 0) return;
  writingPieces = true;
  deflate::Piece p;
  while (pool->next(p, wait)) writeContentPiece(p);
  writingPieces = false;
}

void drainPieces() { writePieces(true); }

// ---------------------------------------------------------------------------
// Output

void flushFileBlock() {
  Document& d = document;
  if (fileBlockLen > 0 && d.fp_pdf && !d.writeFailed) {
    if (std::fwrite(fileBlock.get(), 1, fileBlockLen, d.fp_pdf) != fileBlockLen) d.writeFailed = true;
  }
  fileBlockLen = 0;
}

// Appends bytes to the document's output and counts them.
void emitRaw(const char* p, size_t n) {
  Document& d = document;
  if (n == 0) return;
  drainPieces();
  if (!d.ibfop_pdf) {
    if (fileBlockLen + n > kFileBlock) {
      flushFileBlock();
      if (n >= kFileBlock) {
        if (d.fp_pdf && !d.writeFailed && std::fwrite(p, 1, n, d.fp_pdf) != n) d.writeFailed = true;
        d.nbyt_pdf += static_cast<long long>(n);
        return;
      }
    }
    std::memcpy(fileBlock.get() + fileBlockLen, p, n);
    fileBlockLen += n;
  } else {
    const size_t need = static_cast<size_t>(d.nbyt_pdf) + n;
    if (need > nmx2_pdf && !ierr_pdf) {
      size_t cap = nmx2_pdf;
      while (cap < need) cap += kPdfMemoryStep;
      char* grown = static_cast<char*>(std::realloc(cbf2_pdf, cap));
      if (grown) {
        cbf2_pdf = grown;
        nmx2_pdf = cap;
      } else {  // the document in memory is lost; only the count goes on
        ierr_pdf = true;
        std::free(cbf2_pdf);
        cbf2_pdf = nullptr;
        nmx2_pdf = 0;
      }
    }
    if (cbf2_pdf && need <= nmx2_pdf) std::memcpy(cbf2_pdf + d.nbyt_pdf, p, n);
  }
  d.nbyt_pdf += static_cast<long long>(n);
}

void emitRaw(const char* s) { emitRaw(s, std::strlen(s)); }

void emitInt(long long v) {
  char buf[24];
  emitRaw(buf, static_cast<size_t>(putInt(buf, v) - buf));
}

// A line "<prefix><int><suffix>" with its line feed.
void emitLine(const char* prefix, long long v, const char* suffix) {
  emitRaw(prefix);
  emitInt(v);
  emitRaw(suffix);
  emitRaw("\n", 1);
}

bool ensureObject(int k) {
  Document& d = document;
  if (k < static_cast<int>(d.nptr_pdf.size())) return true;
  try {
    size_t size = d.nptr_pdf.size();
    while (static_cast<int>(size) <= k) size += 100;
    d.nptr_pdf.resize(size, 0);
    d.ityp_pdf.resize(size, 0);
    return true;
  } catch (const std::bad_alloc&) {
    d.writeFailed = true;  // the document cannot be completed: say so at its end
    return false;
  }
}

// Enters object k into the table at the current offset without writing it.
// A compressed content stream is entered again when it is written, so its
// entry need not wait for the streams before it.
void registerObject(int k, int kind, bool offsetLater = false) {
  Document& d = document;
  if (!offsetLater) drainPieces();
  if (!ensureObject(k)) return;
  d.nptr_pdf[static_cast<size_t>(k)] = d.nbyt_pdf;
  d.ityp_pdf[static_cast<size_t>(k)] = static_cast<std::uint8_t>(kind);
  if (k >= d.nobj_pdf) d.nobj_pdf = k + 1;
  if (kind == kPdfContent) {
    d.nobjstr_pdf = k;
    ++d.nstream_pdf;
  }
}

// A finished compressed content stream: the whole object at once.
void writeContentPiece(const deflate::Piece& p) {
  Document& d = document;
  drainPieces();  // the streams handed over before this one come first
  if (ensureObject(p.tag)) d.nptr_pdf[static_cast<size_t>(p.tag)] = d.nbyt_pdf;
  emitLine("", p.tag, " 0 obj");
  if (p.ok) {
    emitLine("<< /Length ", static_cast<long long>(p.outSize), "");
    emitRaw("/Filter /FlateDecode\n>>\nstream\n");
    emitRaw(reinterpret_cast<const char*>(p.out.get()), p.outSize);
  } else {
    emitLine("<< /Length ", static_cast<long long>(p.size), " >>");
    emitRaw("stream\n");
    emitRaw(p.data.get(), p.size);
  }
  // The line feed after the data keeps "endstream" a token of its own; it
  // is not part of the stream's length.
  emitRaw("\nendstream\nendobj\n");
}

// ---------------------------------------------------------------------------
// Streams

void startContent() {
  Document& d = document;
  d.icomp_pdf = false;
  if (d.iorgc_pdf) {
    d.cbuf_pdf.reset(new (std::nothrow) char[kPdfChunkSize]);
    d.icomp_pdf = d.cbuf_pdf != nullptr;
    d.nmx1_pdf = d.icomp_pdf ? kPdfChunkSize : 0;
  }
  const int k = d.nobj_pdf;
  d.streamObject = k;
  if (d.icomp_pdf) {
    registerObject(k, kPdfContent, true);  // written whole when the stream ends
  } else {
    qqpdfobj(k, kPdfContent);
    emitLine("<< /Length ", k + 1, " 0 R >>");
    emitRaw("stream\n");
    d.nstart = d.nbyt_pdf;
  }
  d.streamKind = kPdfContent;
  d.nbuf_pdf = 0;
}

// Ends the content stream: a compressed stream is written whole, with its
// length, now that its data is complete. A full stream that the page goes
// on after (handOff) is compressed on a worker thread, where there are any,
// and written when it is ready; the streams keep their order.
void endContent(bool handOff = false) {
  Document& d = document;
  if (d.streamKind != kPdfContent) return;
  d.streamKind = 0;
  if (d.icomp_pdf) {
    d.icomp_pdf = false;
    deflate::Piece piece;
    piece.tag = d.streamObject;
    piece.data = std::move(d.cbuf_pdf);
    piece.size = static_cast<size_t>(d.nbuf_pdf);
    d.nmx1_pdf = 0;
    d.nbuf_pdf = 0;
    if (handOff && deflate::Pool::workers() > 0) {
      if (!pool) {
        try {
          pool.reset(new deflate::Pool);
        } catch (const std::bad_alloc&) {
          // Without memory for the pool the stream is compressed here.
        }
      }
      if (pool && pool->submit(piece)) {
        writePieces(false);
        // A few streams in flight keep every worker busy; more would only
        // hold memory.
        const size_t most = 2 * static_cast<size_t>(deflate::Pool::workers()) + 2;
        while (pool->pending() > most && !writingPieces) {
          writingPieces = true;
          deflate::Piece oldest;
          if (pool->next(oldest, true)) writeContentPiece(oldest);
          writingPieces = false;
        }
        return;
      }
    }
    deflate::compressPiece(piece);
    writeContentPiece(piece);
  } else {
    const long long length = d.nbyt_pdf - d.nstart;
    emitRaw("endstream\nendobj\n");
    qqpdfobj(d.nobj_pdf, kPdfPlain);
    emitLine("", length, "");
    emitRaw("endobj\n");
  }
}

void startImage() {
  Document& d = document;
  d.icomp_pdf = false;
  d.imageReceived = 0;
  if (d.iorgc_pdf) {
    d.cbuf_pdf.reset(new (std::nothrow) char[static_cast<size_t>(d.imageBytes)]);
    d.icomp_pdf = d.cbuf_pdf != nullptr;
  }
  ++d.imgn_pdf;
  qqpdfobj(d.nobj_pdf, kPdfImage);
  emitRaw("<< /Type /XObject /Subtype /Image\n   /ColorSpace /DeviceRGB\n   /Width ");
  emitInt(d.imgw_pdf);
  emitRaw(" /Height ");
  emitInt(d.imgh_pdf);
  emitRaw(" /BitsPerComponent 8\n");
  if (!d.icomp_pdf) {
    emitLine("   /Length ", d.imageBytes, "");
    emitRaw(">>\nstream\n");
  }
  d.streamKind = kPdfImage;
}

void endImage() {
  Document& d = document;
  if (d.streamKind != kPdfImage) return;
  d.streamKind = 0;
  // An image always holds the samples its size announces: missing ones are
  // black, surplus ones were dropped on the way in.
  static const char zeros[4096] = {};
  while (d.imageReceived < d.imageBytes) {
    const size_t n = static_cast<size_t>(std::min<long long>(d.imageBytes - d.imageReceived, sizeof zeros));
    if (d.icomp_pdf)
      std::memset(d.cbuf_pdf.get() + d.imageReceived, 0, n);
    else
      emitRaw(zeros, n);
    d.imageReceived += static_cast<long long>(n);
  }
  if (d.icomp_pdf) {
    d.icomp_pdf = false;
    const size_t n = static_cast<size_t>(d.imageBytes);
    Compressed c = compress(d.cbuf_pdf.get(), n);
    if (c.ok) {
      emitLine("   /Length ", static_cast<long long>(c.size), "");
      emitRaw("   /Filter /FlateDecode\n>>\nstream\n");
      emitRaw(reinterpret_cast<const char*>(c.data.get()), c.size);
    } else {
      emitLine("   /Length ", static_cast<long long>(n), " >>");
      emitRaw("stream\n");
      emitRaw(d.cbuf_pdf.get(), n);
    }
    d.cbuf_pdf.reset();
  }
  emitRaw("\nendstream\nendobj\n");
}

// ---------------------------------------------------------------------------
// Structural objects

// The base fonts, numbered as the PostScript font numbers of the text routines.
constexpr const char* cfnt_pdf[kPdfFontCount] = {
    "Times-Roman", "Times-Bold", "Times-Italic", "Times-BoldItalic", "Helvetica", "Helvetica-Bold",
    "Helvetica-Oblique", "Helvetica-BoldOblique", "Helvetica-Narrow", "Helvetica-Narrow-Bold",
    "Helvetica-Narrow-Oblique", "Helvetica-Narrow-BoldOblique", "NewCenturySchlbk-Roman", "NewCenturySchlbk-Italic",
    "NewCenturySchlbk-Bold", "NewCenturySchlbk-BoldItalic", "ZapfChancery-MediumItalic", "ZapfDingbats", "Courier",
    "Courier-Bold", "Courier-Oblique", "Courier-BoldOblique", "AvantGarde-Book", "AvantGarde-Demi",
    "AvantGarde-BookOblique", "AvantGarde-DemiOblique", "Bookman-Light", "Bookman-LightItalic", "Bookman-Demi",
    "Bookman-DemiItalic", "Palatino-Roman", "Palatino-Italic", "Palatino-Bold", "Palatino-BoldItalic", "Symbol"};

// Each font gets its object once, after the page on which it was first used.
void writePendingFonts() {
  Document& d = document;
  for (int f = 0; f < kPdfFontCount; ++f) {
    if (d.ifntop_pdf[f] != 1) continue;
    qqpdfobj(d.nobj_pdf, kPdfFont + f);
    emitRaw("<< /Type /Font\n/Subtype /Type1\n/BaseFont /");
    emitRaw(cfnt_pdf[f]);
    // The symbolic fonts keep their built-in encodings: under WinAnsi their
    // letters name glyphs they do not have, and viewers show nothing.
    const bool symbolic = std::string_view(cfnt_pdf[f]) == "Symbol" || std::string_view(cfnt_pdf[f]) == "ZapfDingbats";
    emitRaw(symbolic ? "\n>>\nendobj\n" : "\n/Encoding /WinAnsiEncoding\n>>\nendobj\n");
    d.ifntop_pdf[f] = 2;
  }
}

int kindOf(int k) { return document.ityp_pdf[static_cast<size_t>(k)]; }

void writePage() {
  Document& d = document;
  const int first = d.nobj1_pdf;
  const int last = d.nobj_pdf;  // objects first .. last - 1 belong to this page
  qqpdfobj(d.nobj_pdf, kPdfPage);
  emitRaw("<<\n/Type /Page\n/MediaBox [0 0 ");
  emitInt(d.nwidth_pdf);
  emitRaw(" ");
  emitInt(d.nheight_pdf);
  emitRaw("]\n/Parent 2 0 R\n");
  if (d.irot_pdf) emitRaw("/Rotate 90\n");

  bool images = false, forms = false;
  for (int k = std::max(first, 1); k < last; ++k) {
    images = images || kindOf(k) == kPdfImage;
    forms = forms || kindOf(k) == kPdfForm;
  }
  if (d.ifont_pdf) {
    emitRaw(images ? "/Resources << /ProcSet [/PDF /Text /ImageC]\n" : "/Resources << /ProcSet [/PDF /Text]\n");
    emitRaw("/Font <<\n");
    for (int k = 1; k < d.nobj_pdf; ++k) {
      const int kind = kindOf(k);
      if (kind >= kPdfFont && kind < kPdfFont + kPdfFontCount) {
        emitRaw("/F");
        emitInt(kind - kPdfFont + 1);
        emitLine(" ", k, " 0 R");
      }
    }
    emitRaw(">>\n");
  } else {
    emitRaw(images ? "/Resources << /ProcSet [/PDF /ImageC]\n" : "/Resources << /ProcSet [/PDF]\n");
  }
  if (images || forms) {
    emitRaw("/XObject <<\n");
    int image = 0, form = 0;
    for (int k = 1; k < last; ++k) {
      const int kind = kindOf(k);
      if (kind == kPdfImage) ++image;
      if (kind == kPdfForm) ++form;
      if (k < first || (kind != kPdfImage && kind != kPdfForm)) continue;
      emitRaw(kind == kPdfImage ? "/Image" : "/Form");
      emitInt(kind == kPdfImage ? image : form);
      emitLine(" ", k, " 0 R");
    }
    emitRaw(">>\n");
  }
  emitRaw(">>\n");

  int streams = 0;
  for (int k = std::max(first, 1); k < last; ++k) streams += kindOf(k) == kPdfContent;
  if (streams == 1) {
    for (int k = std::max(first, 1); k < last; ++k)
      if (kindOf(k) == kPdfContent) emitLine("/Contents ", k, " 0 R");
  } else {
    emitRaw("/Contents [\n");
    for (int k = std::max(first, 1); k < last; ++k)
      if (kindOf(k) == kPdfContent) emitLine("", k, " 0 R");
    emitRaw("]\n");
  }
  emitRaw(">>\nendobj\n");
}

void writeDocumentEnd() {
  Document& d = document;
  drainPieces();
  if (ensureObject(2)) {
    d.nptr_pdf[2] = d.nbyt_pdf;
    d.ityp_pdf[2] = kPdfPlain;
  }
  emitRaw("2 0 obj\n<< /Type /Pages /Kids [\n");
  int pages = 0;
  for (int k = 3; k < d.nobj_pdf; ++k) {
    if (kindOf(k) != kPdfPage) continue;
    emitLine("", k, " 0 R");
    ++pages;
  }
  emitLine("] /Count ", pages, "");
  emitRaw(">>\nendobj\n");

  const int outline = qqpdfmrk();

  if (ensureObject(1)) {
    d.nptr_pdf[1] = d.nbyt_pdf;
    d.ityp_pdf[1] = kPdfPlain;
  }
  emitRaw("1 0 obj\n<< /Type /Catalog /Pages 2 0 R\n");
  if (outline > 0) {
    emitLine("   /Outlines ", outline, " 0 R");
    emitRaw("   /PageMode /UseOutlines\n");
  }
  emitRaw(">>\nendobj\n");

  const int info = d.nobj_pdf;
  qqpdfobj(info, kPdfPlain);
  int day = 0, month = 0, year = 0, hour = 0, minute = 0, second = 0;
  qqtime(day, month, year, hour, minute, second);
  char date[80];
  std::snprintf(date, sizeof date, "<< /CreationDate (D:%04d%02d%02d%02d%02d%02d)\n", year, month, day, hour, minute,
                second);
  emitRaw(date);
  emitRaw("/Producer (VELUMO 9.0)\n>>\nendobj\n");

  const long long xref = d.nbyt_pdf;
  emitLine("xref\n0 ", d.nobj_pdf, "");
  emitRaw("0000000000 65535 f \n");
  for (int k = 1; k < d.nobj_pdf; ++k) {
    // The offset in ten digits with leading zeros, then " 00000 n \n".
    char digits[numfmt::kIntChars], entry[32];
    const int n = static_cast<int>(numfmt::putInt(digits, d.nptr_pdf[static_cast<size_t>(k)]) - digits);
    const int pad = n < 10 ? 10 - n : 0;
    std::memset(entry, '0', static_cast<size_t>(pad));
    std::memcpy(entry + pad, digits, static_cast<size_t>(n));
    std::memcpy(entry + pad + n, " 00000 n \n", 10);
    emitRaw(entry, static_cast<size_t>(pad + n + 10));
  }
  emitRaw("trailer\n<< /Size ");
  emitInt(d.nobj_pdf);
  emitLine(" /Root 1 0 R /Info ", info, " 0 R");
  emitRaw(">>\nstartxref\n");
  emitLine("", xref, "");
  emitRaw("%%EOF\n");
}

void stopHook() {
  if (document.open) closeOutput();
}

[[maybe_unused]] const bool stopRegistered = registerStopHook(stopHook);
// The bytes the file's block holds in a child of a fork are the parent's.
[[maybe_unused]] const bool forkRegistered = registerForkHook([] { fileBlockLen = 0; });
[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  discard();
  releaseMemory();
  document = Document{};
});

}  // namespace

Document& doc() { return document; }

bool openFile(const char* path) {
  Document& d = document;
  d.ibfop_pdf = false;
  d.writeFailed = false;
  d.fp_pdf = std::fopen(path, "wb");
  if (!d.fp_pdf) return false;
  std::setvbuf(d.fp_pdf, nullptr, _IONBF, 0);  // the writer collects its own blocks
  if (!fileBlock) fileBlock.reset(new (std::nothrow) char[kFileBlock]);
  if (!fileBlock) {
    std::fclose(d.fp_pdf);
    d.fp_pdf = nullptr;
    return false;
  }
  fileBlockLen = 0;
  return true;
}

bool openMemory() {
  Document& d = document;
  d.ibfop_pdf = true;
  d.writeFailed = false;
  releaseMemory();
  cbf2_pdf = static_cast<char*>(std::malloc(kPdfMemoryStep));
  if (!cbf2_pdf) return false;
  nmx2_pdf = kPdfMemoryStep;
  ierr_pdf = false;
  return true;
}

void closeOutput() {
  Document& d = document;
  drainPieces();
  if (pool) pool->finish();  // no thread outlives the document
  deflate::release();  // the compressor is kept for one document
  if (d.ibfop_pdf) {
    memBytes = d.nbyt_pdf;
    return;
  }
  flushFileBlock();
  if (d.fp_pdf && std::fclose(d.fp_pdf) != 0) d.writeFailed = true;
  d.fp_pdf = nullptr;
}

void discard() {
  Document& d = document;
  if (pool) pool->finish();  // the streams not written are dropped with the document
  writingPieces = false;
  deflate::release();
  if (d.fp_pdf) std::fclose(d.fp_pdf);
  d.fp_pdf = nullptr;
  fileBlockLen = 0;
  d.cbuf_pdf.reset();
  d.icomp_pdf = false;
  d.streamKind = 0;
  d.nptr_pdf.clear();
  d.nptr_pdf.shrink_to_fit();
  d.ityp_pdf.clear();
  d.ityp_pdf.shrink_to_fit();
  d.open = false;
}

const char* memoryData() { return cbf2_pdf; }
long long memorySize() { return memBytes; }
bool memoryFailed() { return ierr_pdf; }
void releaseMemory(bool keepSize) {
  std::free(cbf2_pdf);
  cbf2_pdf = nullptr;
  nmx2_pdf = 0;
  ierr_pdf = false;
  if (!keepSize) memBytes = 0;
}

char* putInt(char* out, long long v) { return numfmt::putInt(out, v); }

char* putFixed(char* out, double v, int decimals) {
  // Coordinates that are not numbers or absurdly large would not make a
  // readable operand.
  if (!(v == v)) v = 0;
  return numfmt::putFixed(out, std::clamp(v, -1e9, 1e9), std::clamp(decimals, 1, 3));
}

char* lineStart(char* own) {
  Document& d = document;
  if (d.streamKind != kPdfContent) return own;
  if (d.icomp_pdf) return d.nmx1_pdf - d.nbuf_pdf >= kLineRoom ? d.cbuf_pdf.get() + d.nbuf_pdf : own;
  // Straight into the file's block only where no stream on a worker thread
  // has to be written before it: a document without compression.
  if (!d.iorgc_pdf && !d.ibfop_pdf && kFileBlock - fileBlockLen >= static_cast<size_t>(kLineRoom))
    return fileBlock.get() + fileBlockLen;
  return own;
}

void lineEnd(const char* own, char* start, char* end) {
  Document& d = document;
  const int n = static_cast<int>(end - start);
  if (start == own) {
    qqpdfbuf(own, n);
  } else if (d.icomp_pdf) {
    d.nbuf_pdf += n;
  } else {
    fileBlockLen += static_cast<size_t>(n);
    d.nbyt_pdf += n;
  }
}

char* putFixed2(char* out, float v) {
  if (!(std::fabs(v) < 1e9f)) return putFixed(out, v, 2);
  return numfmt::putFixed2(out, v);
}

bool deflateBytes(const char* data, size_t n, std::unique_ptr<unsigned char[]>& out, size_t& outSize) {
  // The output capacity of the stream: incompressible data still fits.
  const size_t cap = n + n / 100 + 13;
  out.reset(new (std::nothrow) unsigned char[cap]);
  if (!out) return false;
  outSize = deflate::compress(data, n, out.get(), cap);
  if (outSize == 0) {
    out.reset();
    return false;
  }
  return true;
}

}  // namespace pdf

using pdf::doc;

void qqpdfbuf(const char* data, int n) {
  pdf::Document& d = doc();
  if (!d.open || data == nullptr) return;
  if (n == -1) n = static_cast<int>(std::strlen(data));
  if (n <= 0) return;
  const char* p = data;
  size_t len = static_cast<size_t>(n);
  if (d.streamKind == kPdfContent) {
    // The usual case: an operator line that fits the open content stream's
    // buffer, or the block of a file without compression (whose document
    // has no streams on worker threads to wait for).
    if (d.icomp_pdf && len <= static_cast<size_t>(d.nmx1_pdf - d.nbuf_pdf)) {
      std::memcpy(d.cbuf_pdf.get() + d.nbuf_pdf, p, len);
      d.nbuf_pdf += n;
      return;
    }
    if (!d.iorgc_pdf && !d.ibfop_pdf && pdf::fileBlockLen + len <= pdf::kFileBlock) {
      std::memcpy(pdf::fileBlock.get() + pdf::fileBlockLen, p, len);
      pdf::fileBlockLen += len;
      d.nbyt_pdf += n;
      return;
    }
  }

  while (len > 0 && d.streamKind == kPdfContent && d.icomp_pdf) {
    if (static_cast<size_t>(d.nbuf_pdf) + len > static_cast<size_t>(d.nmx1_pdf) && d.nbuf_pdf > 0) {
      pdf::endContent(true);
      pdf::startContent();
      continue;  // without a new buffer the rest takes the uncompressed road
    }
    const size_t piece = std::min(len, static_cast<size_t>(d.nmx1_pdf - d.nbuf_pdf));
    std::memcpy(d.cbuf_pdf.get() + d.nbuf_pdf, p, piece);
    d.nbuf_pdf += static_cast<int>(piece);
    p += piece;
    len -= piece;
  }
  if (len == 0) return;
  if (d.streamKind == kPdfImage) {
    const size_t piece = static_cast<size_t>(std::min<long long>(static_cast<long long>(len), d.imageBytes - d.imageReceived));
    if (d.icomp_pdf)
      std::memcpy(d.cbuf_pdf.get() + d.imageReceived, p, piece);
    else
      pdf::emitRaw(p, piece);
    d.imageReceived += static_cast<long long>(piece);
    return;
  }
  pdf::emitRaw(p, len);
}

void qqpdfobj(int k, int kind) {
  pdf::Document& d = doc();
  if (k == -1) {
    d.nptr_pdf.assign(100, 0);
    d.ityp_pdf.assign(100, 0);
    d.nobj_pdf = 3;
    return;
  }
  if (k == -2) {
    d.nptr_pdf.clear();
    d.nptr_pdf.shrink_to_fit();
    d.ityp_pdf.clear();
    d.ityp_pdf.shrink_to_fit();
    return;
  }
  if (k < 1) return;
  pdf::registerObject(k, kind);
  pdf::emitLine("", k, " 0 obj");
}

void qqpdfadd(int part, int mode) {
  pdf::Document& d = doc();
  if (!d.open) return;
  switch (part) {
    case 1:
      if (mode == 1 && d.streamKind == 0) pdf::startContent();
      if (mode == 2) pdf::endContent();
      break;
    case 2: pdf::writePendingFonts(); break;
    case 3: pdf::writePage(); break;
    case 4: pdf::writeDocumentEnd(); break;
    case 5:
      if (mode == 1 && d.streamKind == 0) pdf::startImage();
      if (mode == 2) pdf::endImage();
      break;
    default: break;
  }
}

}  // namespace vel
