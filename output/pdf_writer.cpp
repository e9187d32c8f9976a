#include "output/pdf_writer.h"

#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <future>
#include <new>
#include <thread>

#include "control/process_state.h"
#include "control/stop.h"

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
char* memData = nullptr;
size_t memCap = 0;
long long memBytes = 0;
bool memFailed = false;

// ---------------------------------------------------------------------------
// Compression of full content chunks in the background.
//
// While a page's content is being collected, a chunk that fills up is
// deflated on a worker thread and the next chunk is collected meanwhile. The
// finished chunk is written, in order, before any other byte reaches the
// output, so the file is exactly what writing each stream at its end gives.

struct Compressed {
  std::unique_ptr<unsigned char[]> data;
  size_t size = 0;
  bool ok = false;
};

struct Job {
  int object = 0;
  std::unique_ptr<char[]> input;
  size_t n = 0;
  bool async = false;
  std::future<Compressed> pending;
  Compressed done;
};

std::deque<Job> jobs;

Compressed compress(const char* data, size_t n) {
  Compressed c;
  c.ok = deflateBytes(data, n, c.data, c.size);
  return c;
}

// Chunks deflated at the same time: one per spare core, at most 8.
size_t workerLimit() {
  static const size_t limit = [] {
    unsigned h = std::thread::hardware_concurrency();
    return h <= 1 ? size_t{0} : std::min<size_t>(h - 1, 8);
  }();
  return limit;
}

// ---------------------------------------------------------------------------
// Output

void flushFileBlock() {
  Document& d = document;
  if (fileBlockLen > 0 && d.fp && !d.writeFailed) {
    if (std::fwrite(fileBlock.get(), 1, fileBlockLen, d.fp) != fileBlockLen) d.writeFailed = true;
  }
  fileBlockLen = 0;
}

// Appends bytes to the document's output and counts them.
void emitRaw(const char* p, size_t n) {
  Document& d = document;
  if (n == 0) return;
  if (!d.bufferMode) {
    if (fileBlockLen + n > kFileBlock) {
      flushFileBlock();
      if (n >= kFileBlock) {
        if (d.fp && !d.writeFailed && std::fwrite(p, 1, n, d.fp) != n) d.writeFailed = true;
        d.nbyt += static_cast<long long>(n);
        return;
      }
    }
    std::memcpy(fileBlock.get() + fileBlockLen, p, n);
    fileBlockLen += n;
  } else {
    const size_t need = static_cast<size_t>(d.nbyt) + n;
    if (need > memCap && !memFailed) {
      size_t cap = memCap;
      while (cap < need) cap += kPdfMemoryStep;
      char* grown = static_cast<char*>(std::realloc(memData, cap));
      if (grown) {
        memData = grown;
        memCap = cap;
      } else {  // the document in memory is lost; only the count goes on
        memFailed = true;
        std::free(memData);
        memData = nullptr;
        memCap = 0;
      }
    }
    if (memData && need <= memCap) std::memcpy(memData + d.nbyt, p, n);
  }
  d.nbyt += static_cast<long long>(n);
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
  if (k < static_cast<int>(d.offsets.size())) return true;
  try {
    size_t size = d.offsets.size();
    while (static_cast<int>(size) <= k) size += 100;
    d.offsets.resize(size, 0);
    d.kinds.resize(size, 0);
    return true;
  } catch (const std::bad_alloc&) {
    d.writeFailed = true;  // the document cannot be completed: say so at its end
    return false;
  }
}

// Enters object k into the table at the current offset without writing it.
void registerObject(int k, int kind) {
  Document& d = document;
  if (!ensureObject(k)) return;
  d.offsets[static_cast<size_t>(k)] = d.nbyt;
  d.kinds[static_cast<size_t>(k)] = static_cast<std::uint8_t>(kind);
  if (k >= d.nobj) d.nobj = k + 1;
  if (kind == kPdfContent) {
    d.lastStreamObject = k;
    ++d.pageStreams;
  }
}

// A finished compressed content stream: the whole object at once.
void writeContentObject(int object, const char* raw, size_t n, const Compressed& c) {
  Document& d = document;
  if (ensureObject(object)) d.offsets[static_cast<size_t>(object)] = d.nbyt;
  emitLine("", object, " 0 obj");
  if (c.ok) {
    emitLine("<< /Length ", static_cast<long long>(c.size), "");
    emitRaw("/Filter /FlateDecode\n>>\nstream\n");
    emitRaw(reinterpret_cast<const char*>(c.data.get()), c.size);
  } else {
    emitLine("<< /Length ", static_cast<long long>(n), " >>");
    emitRaw("stream\n");
    emitRaw(raw, n);
  }
  // The line feed after the data keeps "endstream" a token of its own; it
  // is not part of the stream's length.
  emitRaw("\nendstream\nendobj\n");
}

void writeFrontJob() {
  Job& j = jobs.front();
  if (j.async) j.done = j.pending.get();
  writeContentObject(j.object, j.input.get(), j.n, j.done);
  jobs.pop_front();
}

void drainJobs() {
  while (!jobs.empty()) writeFrontJob();
}

// Everything but the collected content goes out through here, after the
// chunks still being deflated.
void emit(const char* p, size_t n) {
  if (!jobs.empty()) drainJobs();
  emitRaw(p, n);
}

void emit(const char* s) { emit(s, std::strlen(s)); }

// ---------------------------------------------------------------------------
// Streams

void startContent() {
  Document& d = document;
  d.active = false;
  if (d.requested) {
    d.cbuf.reset(new (std::nothrow) char[kPdfChunkSize]);
    d.active = d.cbuf != nullptr;
    d.cbufCap = d.active ? kPdfChunkSize : 0;
  }
  const int k = d.nobj;
  d.streamObject = k;
  if (d.active) {
    registerObject(k, kPdfContent);  // written whole when the stream ends
  } else {
    qqpdfobj(k, kPdfContent);
    emitLine("<< /Length ", k + 1, " 0 R >>");
    emitRaw("stream\n");
    d.nstart = d.nbyt;
  }
  d.streamKind = kPdfContent;
  d.nbuf = 0;
}

// Ends the content stream; a full chunk in the middle of a page may be
// deflated in the background.
void endContent(bool background) {
  Document& d = document;
  if (d.streamKind != kPdfContent) return;
  d.streamKind = 0;
  if (d.active) {
    d.active = false;
    Job j;
    j.object = d.streamObject;
    j.input = std::move(d.cbuf);
    j.n = static_cast<size_t>(d.nbuf);
    d.cbufCap = 0;
    d.nbuf = 0;
    if (background && workerLimit() > 0) {
      try {
        const char* p = j.input.get();
        const size_t n = j.n;
        j.pending = std::async(std::launch::async, [p, n] { return compress(p, n); });
        j.async = true;
      } catch (...) {
        j.async = false;
      }
    }
    if (!j.async) j.done = compress(j.input.get(), j.n);
    jobs.push_back(std::move(j));
    // Write what is finished at the front; keep the number in flight bounded.
    while (!jobs.empty() && (!jobs.front().async || jobs.size() > workerLimit() ||
                             jobs.front().pending.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
      writeFrontJob();
    if (!background) drainJobs();
  } else {
    const long long length = d.nbyt - d.nstart;
    emit("endstream\nendobj\n");
    qqpdfobj(d.nobj, kPdfPlain);
    emitLine("", length, "");
    emitRaw("endobj\n");
  }
}

void startImage() {
  Document& d = document;
  d.active = false;
  d.imageReceived = 0;
  if (d.requested) {
    d.cbuf.reset(new (std::nothrow) char[static_cast<size_t>(d.imageBytes)]);
    d.active = d.cbuf != nullptr;
  }
  ++d.images;
  qqpdfobj(d.nobj, kPdfImage);
  emitRaw("<< /Type /XObject /Subtype /Image\n   /ColorSpace /DeviceRGB\n   /Width ");
  emitInt(d.imageWidth);
  emitRaw(" /Height ");
  emitInt(d.imageHeight);
  emitRaw(" /BitsPerComponent 8\n");
  if (!d.active) {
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
    if (d.active)
      std::memset(d.cbuf.get() + d.imageReceived, 0, n);
    else
      emit(zeros, n);
    d.imageReceived += static_cast<long long>(n);
  }
  if (d.active) {
    d.active = false;
    const size_t n = static_cast<size_t>(d.imageBytes);
    Compressed c = compress(d.cbuf.get(), n);
    if (c.ok) {
      emitLine("   /Length ", static_cast<long long>(c.size), "");
      emitRaw("   /Filter /FlateDecode\n>>\nstream\n");
      emitRaw(reinterpret_cast<const char*>(c.data.get()), c.size);
    } else {
      emitLine("   /Length ", static_cast<long long>(n), " >>");
      emitRaw("stream\n");
      emitRaw(d.cbuf.get(), n);
    }
    d.cbuf.reset();
  }
  emit("\nendstream\nendobj\n");
}

// ---------------------------------------------------------------------------
// Structural objects

// The base fonts, numbered as the PostScript font numbers of the text routines.
constexpr const char* kFontNames[kPdfFontCount] = {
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
    if (d.fontState[f] != 1) continue;
    qqpdfobj(d.nobj, kPdfFont + f);
    emitRaw("<< /Type /Font\n/Subtype /Type1\n/BaseFont /");
    emitRaw(kFontNames[f]);
    emitRaw("\n/Encoding /WinAnsiEncoding\n>>\nendobj\n");
    d.fontState[f] = 2;
  }
}

int kindOf(int k) { return document.kinds[static_cast<size_t>(k)]; }

void writePage() {
  Document& d = document;
  const int first = d.pageFirstObject;
  const int last = d.nobj;  // objects first .. last - 1 belong to this page
  qqpdfobj(d.nobj, kPdfPage);
  emitRaw("<<\n/Type /Page\n/MediaBox [0 0 ");
  emitInt(d.width);
  emitRaw(" ");
  emitInt(d.height);
  emitRaw("]\n/Parent 2 0 R\n");
  if (d.turned) emitRaw("/Rotate 90\n");

  bool images = false, forms = false;
  for (int k = std::max(first, 1); k < last; ++k) {
    images = images || kindOf(k) == kPdfImage;
    forms = forms || kindOf(k) == kPdfForm;
  }
  if (d.anyText) {
    emitRaw(images ? "/Resources << /ProcSet [/PDF /Text /ImageC]\n" : "/Resources << /ProcSet [/PDF /Text]\n");
    emitRaw("/Font <<\n");
    for (int k = 1; k < d.nobj; ++k) {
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
  drainJobs();
  if (ensureObject(2)) {
    d.offsets[2] = d.nbyt;
    d.kinds[2] = kPdfPlain;
  }
  emitRaw("2 0 obj\n<< /Type /Pages /Kids [\n");
  int pages = 0;
  for (int k = 3; k < d.nobj; ++k) {
    if (kindOf(k) != kPdfPage) continue;
    emitLine("", k, " 0 R");
    ++pages;
  }
  emitLine("] /Count ", pages, "");
  emitRaw(">>\nendobj\n");

  const int outline = qqpdfmrk();

  if (ensureObject(1)) {
    d.offsets[1] = d.nbyt;
    d.kinds[1] = kPdfPlain;
  }
  emitRaw("1 0 obj\n<< /Type /Catalog /Pages 2 0 R\n");
  if (outline > 0) {
    emitLine("   /Outlines ", outline, " 0 R");
    emitRaw("   /PageMode /UseOutlines\n");
  }
  emitRaw(">>\nendobj\n");

  const int info = d.nobj;
  qqpdfobj(info, kPdfPlain);
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  char date[64];
  std::snprintf(date, sizeof date, "<< /CreationDate (D:%04d%02d%02d%02d%02d%02d)\n", t.tm_year + 1900, t.tm_mon + 1,
                t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
  emitRaw(date);
  emitRaw("/Producer (VELUMO 9.0)\n>>\nendobj\n");

  const long long xref = d.nbyt;
  emitLine("xref\n0 ", d.nobj, "");
  emitRaw("0000000000 65535 f \n");
  for (int k = 1; k < d.nobj; ++k) {
    char entry[32];
    std::snprintf(entry, sizeof entry, "%010lld 00000 n \n", d.offsets[static_cast<size_t>(k)]);
    emitRaw(entry);
  }
  emitRaw("trailer\n<< /Size ");
  emitInt(d.nobj);
  emitLine(" /Root 1 0 R /Info ", info, " 0 R");
  emitRaw(">>\nstartxref\n");
  emitLine("", xref, "");
  emitRaw("%%EOF\n");
}

void stopHook() {
  if (document.open) closeOutput();
}

[[maybe_unused]] const bool stopRegistered = registerStopHook(stopHook);
[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  discard();
  releaseMemory();
  document = Document{};
});

}  // namespace

Document& doc() { return document; }

bool openFile(const char* path) {
  Document& d = document;
  d.bufferMode = false;
  d.writeFailed = false;
  d.fp = std::fopen(path, "wb");
  if (!d.fp) return false;
  std::setvbuf(d.fp, nullptr, _IONBF, 0);  // the writer collects its own blocks
  if (!fileBlock) fileBlock.reset(new (std::nothrow) char[kFileBlock]);
  if (!fileBlock) {
    std::fclose(d.fp);
    d.fp = nullptr;
    return false;
  }
  fileBlockLen = 0;
  return true;
}

bool openMemory() {
  Document& d = document;
  d.bufferMode = true;
  d.writeFailed = false;
  releaseMemory();
  memData = static_cast<char*>(std::malloc(kPdfMemoryStep));
  if (!memData) return false;
  memCap = kPdfMemoryStep;
  memFailed = false;
  return true;
}

void closeOutput() {
  Document& d = document;
  drainJobs();
  if (d.bufferMode) {
    memBytes = d.nbyt;
    return;
  }
  flushFileBlock();
  if (d.fp && std::fclose(d.fp) != 0) d.writeFailed = true;
  d.fp = nullptr;
}

void discard() {
  Document& d = document;
  jobs.clear();  // waits for chunks still being deflated
  if (d.fp) std::fclose(d.fp);
  d.fp = nullptr;
  fileBlockLen = 0;
  d.cbuf.reset();
  d.active = false;
  d.streamKind = 0;
  d.offsets.clear();
  d.offsets.shrink_to_fit();
  d.kinds.clear();
  d.kinds.shrink_to_fit();
  d.open = false;
}

const char* memoryData() { return memData; }
long long memorySize() { return memBytes; }
bool memoryFailed() { return memFailed; }
void releaseMemory(bool keepSize) {
  std::free(memData);
  memData = nullptr;
  memCap = 0;
  memFailed = false;
  if (!keepSize) memBytes = 0;
}

char* putInt(char* out, long long v) {
  char tmp[24];
  int n = 0;
  unsigned long long u = v < 0 ? 0ULL - static_cast<unsigned long long>(v) : static_cast<unsigned long long>(v);
  do {
    tmp[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (v < 0) *out++ = '-';
  while (n > 0) *out++ = tmp[--n];
  return out;
}

char* putFixed(char* out, double v, int decimals) {
  static constexpr double kScale[] = {1, 10, 100, 1000};
  static constexpr long long kIntScale[] = {1, 10, 100, 1000};
  decimals = std::clamp(decimals, 1, 3);
  // Coordinates that are not numbers or absurdly large would not make a
  // readable operand.
  if (!(v == v)) v = 0;
  v = std::clamp(v, -1e9, 1e9);
  const double a = std::fabs(v) * kScale[decimals];
  if (a < 1e9) {
    const double whole = std::floor(a);
    const double frac = a - whole;
    // Away from a tie the product rounds like the exact decimal value; near
    // one, printf decides.
    if (std::fabs(frac - 0.5) > 1e-6) {
      long long n = static_cast<long long>(whole) + (frac > 0.5 ? 1 : 0);
      if (std::signbit(v)) *out++ = '-';
      out = putInt(out, n / kIntScale[decimals]);
      *out++ = '.';
      long long f = n % kIntScale[decimals];
      for (int i = decimals - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + f % 10);
        f /= 10;
      }
      return out + decimals;
    }
  }
  return out + std::snprintf(out, 24, "%.*f", decimals, v);
}

bool deflateBytes(const char* data, size_t n, std::unique_ptr<unsigned char[]>& out, size_t& outSize) {
  z_stream s{};
  if (n > UINT_MAX || deflateInit(&s, Z_DEFAULT_COMPRESSION) != Z_OK) return false;
  const size_t cap = std::max<size_t>(n + n / 100 + 13, deflateBound(&s, static_cast<uLong>(n)));
  out.reset(new (std::nothrow) unsigned char[cap]);
  if (!out) {
    deflateEnd(&s);
    return false;
  }
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
  s.avail_in = static_cast<uInt>(n);
  s.next_out = out.get();
  s.avail_out = static_cast<uInt>(std::min<size_t>(cap, UINT_MAX));
  const int rc = deflate(&s, Z_FINISH);
  outSize = static_cast<size_t>(s.total_out);
  const int end = deflateEnd(&s);
  if (rc != Z_STREAM_END || end != Z_OK) {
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

  while (len > 0 && d.streamKind == kPdfContent && d.active) {
    if (static_cast<size_t>(d.nbuf) + len > static_cast<size_t>(d.cbufCap) && d.nbuf > 0) {
      pdf::endContent(true);
      pdf::startContent();
      continue;  // without a new buffer the rest takes the uncompressed road
    }
    const size_t piece = std::min(len, static_cast<size_t>(d.cbufCap - d.nbuf));
    std::memcpy(d.cbuf.get() + d.nbuf, p, piece);
    d.nbuf += static_cast<int>(piece);
    p += piece;
    len -= piece;
  }
  if (len == 0) return;
  if (d.streamKind == kPdfImage) {
    const size_t piece = static_cast<size_t>(std::min<long long>(static_cast<long long>(len), d.imageBytes - d.imageReceived));
    if (d.active)
      std::memcpy(d.cbuf.get() + d.imageReceived, p, piece);
    else
      pdf::emit(p, piece);
    d.imageReceived += static_cast<long long>(piece);
    return;
  }
  pdf::emit(p, len);
}

void qqpdfobj(int k, int kind) {
  pdf::Document& d = doc();
  if (k == -1) {
    d.offsets.assign(100, 0);
    d.kinds.assign(100, 0);
    d.nobj = 3;
    return;
  }
  if (k == -2) {
    d.offsets.clear();
    d.offsets.shrink_to_fit();
    d.kinds.clear();
    d.kinds.shrink_to_fit();
    return;
  }
  if (k < 1) return;
  pdf::drainJobs();
  pdf::registerObject(k, kind);
  pdf::emitLine("", k, " 0 obj");
}

void qqpdfadd(int part, int mode) {
  pdf::Document& d = doc();
  if (!d.open) return;
  switch (part) {
    case 1:
      if (mode == 1 && d.streamKind == 0) pdf::startContent();
      if (mode == 2) pdf::endContent(false);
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

int qqpdfmrk() { return 0; }  // no bookmarks are recorded yet

}  // namespace vel
