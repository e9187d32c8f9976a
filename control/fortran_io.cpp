#include "control/fortran_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "control/number_format.h"
#include "control/process_state.h"

namespace vel::fio {

namespace {

void stars(std::string& out, int w) { out.append(static_cast<size_t>(w > 0 ? w : 0), '*'); }

// A body longer than w becomes w asterisks, which is how a field overflow is shown.
void rightJustify(std::string& out, std::string_view body, int w) {
  if (static_cast<int>(body.size()) > w) {
    stars(out, w);
    return;
  }
  out.append(static_cast<size_t>(w) - body.size(), ' ');
  out.append(body);
}

}  // namespace

void writeI(char* out, long long v, int w) { numfmt::putIntField(out, v, w); }

void writeF(char* out, double v, int w, int d) { numfmt::putFixedField(out, v, w, d); }

void appendI(std::string& out, long long v, int w) {
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(w > 0 ? w : 0));
  if (w > 0) writeI(out.data() + at, v, w);
}

void appendIFull(std::string& out, long long v, int w) {
  char buf[numfmt::kIntChars];
  const int n = static_cast<int>(numfmt::putInt(buf, v) - buf);
  // This only pads. A number longer than w is appended whole, so 12345 with w = 3 gives "12345".
  if (n < w) out.append(static_cast<size_t>(w - n), ' ');
  out.append(buf, static_cast<size_t>(n));
}

void appendF(std::string& out, double v, int w, int d) {
  size_t at = out.size();
  out.resize(at + static_cast<size_t>(w > 0 ? w : 0));
  if (w > 0) writeF(out.data() + at, v, w, d);
}

// Builds the 0.ddd form from snprintf's D.DDDe+XX by dropping the point and raising the exponent
// by one. For example, 123.0 with d = 3 gives "1.23e+02", mantissa "123", exponent 3, and "
// 0.123E+03" in w = 10.
void appendE(std::string& out, double v, int w, int d) {
  if (std::isnan(v) || std::isinf(v)) {
    appendF(out, v, w, d);
    return;
  }
  bool neg = std::signbit(v);
  double a = std::fabs(v);
  std::string mant;
  int exp10 = 0;
  if (a == 0.0) {
    mant.assign(static_cast<size_t>(d), '0');
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*e", d > 0 ? d - 1 : 0, a);
    // buf: D.DDDDe+XX
    const char* e = std::strchr(buf, 'e');
    for (const char* p = buf; p < e; ++p)
      if (*p != '.') mant += *p;
    exp10 = std::atoi(e + 1) + 1;
    // With d = 0, snprintf still supplies the exponent but the field keeps no digits, so 123.0
    // gives "0.E+03".
    if (d == 0) mant.clear();
  }
  std::string body;
  if (neg) body += '-';
  body += "0.";
  body += mant;
  char eb[16];
  int ae = exp10 < 0 ? -exp10 : exp10;
  // A three-digit exponent drops the E to keep the width, so 1e150 with d = 3 ends in "+151". A
  // longer exponent gives asterisks.
  if (ae <= 99)
    std::snprintf(eb, sizeof eb, "E%c%02d", exp10 < 0 ? '-' : '+', ae);
  else if (ae <= 999)
    std::snprintf(eb, sizeof eb, "%c%03d", exp10 < 0 ? '-' : '+', ae);
  else {
    stars(out, w);
    return;
  }
  body += eb;
  // If the body is too wide, the 0 before the point goes, after any minus sign. So -0.123E+03 fits
  // w = 9 as -.123E+03, and anything still too wide becomes asterisks.
  if (static_cast<int>(body.size()) > w) body.erase(neg ? 1 : 0, 1);
  rightJustify(out, body, w);
}

std::string formatI(long long v, int w) {
  std::string s;
  appendI(s, v, w);
  return s;
}
std::string formatF(double v, int w, int d) {
  std::string s;
  appendF(s, v, w, d);
  return s;
}
std::string formatE(double v, int w, int d) {
  std::string s;
  appendE(s, v, w, d);
  return s;
}

// Reads the field in one pass and skips blanks anywhere inside it. The result is left unscaled, so
// exponents beyond the double range stay visible. On false, value is not touched.
bool readDecimal(std::string_view s, int d, DecimalField& value) {
  const size_t n = s.size();
  size_t i = 0;
  while (i < n && s[i] == ' ') ++i;
  if (i == n) {
    value = DecimalField{};
    return true;
  }
  bool negative = false;
  if (s[i] == '+' || s[i] == '-') negative = s[i++] == '-';
  // Up to 18 significant digits are kept; the rest only shift the exponent.
  unsigned long long mantissa = 0;
  int significant = 0, exponent = 0;
  bool point = false, digits = false, scientific = false;
  for (; i < n; ++i) {
    const char c = s[i];
    if (c == ' ') continue;
    if (c >= '0' && c <= '9') {
      digits = true;
      if (significant < 18) {
        // Leading zeros are not counted as significant. "0.000123" keeps mantissa 123 with
        // exponent -6.
        if (mantissa != 0 || c != '0') ++significant;
        mantissa = mantissa * 10 + static_cast<unsigned>(c - '0');
        if (point) --exponent;
      } else if (!point) {
        ++exponent;
      }
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!digits) return false;
  // After the digits, only E, D or a sign may follow. Anything else, as in "1.2.3" or "12a", makes
  // the field invalid.
  if (i < n) {  // exponent: E, D or a sign, then digits
    const char c = s[i];
    if (c == 'E' || c == 'e' || c == 'D' || c == 'd') {
      ++i;
      while (i < n && s[i] == ' ') ++i;
    } else if (c != '+' && c != '-') {
      return false;
    }
    bool negativeExponent = false;
    if (i < n && (s[i] == '+' || s[i] == '-')) negativeExponent = s[i++] == '-';
    int e = 0;
    bool exponentDigits = false;
    for (; i < n; ++i) {
      if (s[i] == ' ') continue;
      if (s[i] < '0' || s[i] > '9') return false;
      exponentDigits = true;
      // The exponent stops growing at 100000, which is far beyond any double, so a long run of
      // digits cannot overflow the int.
      if (e < 100000) e = e * 10 + (s[i] - '0');
    }
    if (!exponentDigits) return false;
    exponent += negativeExponent ? -e : e;
    scientific = true;
  }
  // Without a point, the implied fraction applies even when an exponent follows. "12345" with d =
  // 2 is 123.45, and "15E1" with d = 1 is 15.
  if (!point) exponent -= d;
  const double m = static_cast<double>(mantissa);
  value = DecimalField{negative ? -m : m, mantissa == 0 ? 0 : exponent, scientific};
  return true;
}

double decimalValue(const DecimalField& f) {
  static constexpr double kExact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                      1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  const double v = f.digits;
  const int e = f.exponent;
  if (v == 0) return v;
  // Beyond 10^400 or below 10^-400, no mantissa of at most 18 digits lies in the double range, so
  // infinity or a signed zero is returned directly.
  if (e >= 0) return e <= 22 ? v * kExact[e] : (e > 400 ? std::copysign(HUGE_VAL, v) : v * std::pow(10.0, e));
  return -e <= 22 ? v / kExact[-e] : (-e > 400 ? std::copysign(0.0, v) : v / std::pow(10.0, -e));
}

// Overflow fails and leaves value unchanged, while underflow is accepted and may read as zero.
bool readF(std::string_view s, int d, double& value) {
  DecimalField f;
  if (!readDecimal(s, d, f)) return false;
  const double v = decimalValue(f);
  if (!std::isfinite(v)) return false;
  value = v;
  return true;
}

// ---------------------------------------------------------------------------
// Records

void Rec::put(std::string_view s) {
  // After a T past the end, the gap is filled with blanks; the part of s lying over existing text
  // overwrites it, and the rest is appended. For example, "ABCDEF", then T(3), then A("xyz") gives
  // "ABxyzF", with the next piece at column 6.
  if (text_.size() < pos_) text_.append(pos_ - text_.size(), ' ');
  size_t overlap = text_.size() - pos_;
  if (overlap > s.size()) overlap = s.size();
  text_.replace(pos_, overlap, s.data(), overlap);
  text_.append(s.data() + overlap, s.size() - overlap);
  pos_ += s.size();
}

Rec& Rec::A(std::string_view s) {
  put(s);
  return *this;
}
Rec& Rec::I(long long v, int w) {
  std::string s;
  appendI(s, v, w);
  put(s);
  return *this;
}
Rec& Rec::F(double v, int w, int d) {
  std::string s;
  appendF(s, v, w, d);
  put(s);
  return *this;
}
Rec& Rec::E(double v, int w, int d) {
  std::string s;
  appendE(s, v, w, d);
  put(s);
  return *this;
}
Rec& Rec::X(int n) {
  if (n > 0) put(std::string(static_cast<size_t>(n), ' '));
  return *this;
}
Rec& Rec::T(int column) {
  // Only the position moves. Padding waits for the next piece, so a trailing T leaves the length
  // unchanged.
  pos_ = column > 1 ? static_cast<size_t>(column - 1) : 0;
  return *this;
}

// ---------------------------------------------------------------------------
// Buffered files

namespace {

// The open files, a list that needs no destruction: files in static
// storage leave it when they are destroyed at exit.
OutFile* firstOpen = nullptr;

[[maybe_unused]] const bool forkRegistered = registerForkHook(OutFile::dropBuffersAfterFork);

}  // namespace

void OutFile::joinOpenList() {
  nextOpen_ = firstOpen;
  prevOpen_ = nullptr;
  if (firstOpen) firstOpen->prevOpen_ = this;
  firstOpen = this;
}

void OutFile::leaveOpenList() {
  if (prevOpen_)
    prevOpen_->nextOpen_ = nextOpen_;
  else if (firstOpen == this)
    firstOpen = nextOpen_;
  if (nextOpen_) nextOpen_->prevOpen_ = prevOpen_;
  prevOpen_ = nextOpen_ = nullptr;
}

void OutFile::dropBuffersAfterFork() {
  // Only the counts are cleared; the buffers stay allocated for the child's own writes.
  for (OutFile* f = firstOpen; f; f = f->nextOpen_) f->len_ = 0;
}

bool OutFile::anyIs(int fd) {
  for (const OutFile* f = firstOpen; f; f = f->nextOpen_)
    if (sameFile(f->fd_, fd)) return true;
  return false;
}

bool sameFile(int fdA, int fdB) {
  struct stat a {}, b {};
  if (fdA < 0 || fdB < 0 || ::fstat(fdA, &a) != 0 || ::fstat(fdB, &b) != 0) return false;
  return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

OutFile::~OutFile() { close(); }

bool OutFile::open(const std::string& path, Mode mode) {
  // Closing first flushes and releases any file already open, so reopening a unit loses neither
  // data nor a descriptor.
  close();
  int flags = O_WRONLY | O_CLOEXEC;
  flags |= mode == Mode::Append ? O_APPEND : (O_CREAT | O_TRUNC);
  fd_ = ::open(path.c_str(), flags, 0666);
  if (fd_ < 0) return false;
  armExitHandler();  // what it holds is written at exit
  if (!buf_) buf_.reset(new char[kBufferSize]);
  len_ = 0;
  failed_ = false;
  path_ = path;
  joinOpenList();
  return true;
}

void OutFile::write(const void* data, size_t n) {
  if (fd_ < 0 || n == 0) return;  // an empty piece may come without a buffer
  const char* p = static_cast<const char*>(data);
  // A piece that does not fit flushes the buffer first. A piece at least as large as the buffer is
  // then written directly, so bytes keep their order. For example, 100 bytes buffered plus a
  // 300000-byte piece writes the 100 bytes, then the 300000.
  if (len_ + n > kBufferSize) {
    flush();
    if (n >= kBufferSize) {
      while (n > 0 && !failed_) {
        ssize_t k = ::write(fd_, p, n);
        if (k < 0 && errno == EINTR) continue;
        // A zero-byte result counts as failure, like an error. After it nothing more reaches the
        // file, and close returns false.
        if (k <= 0) {
          failed_ = true;
          break;
        }
        p += k;
        n -= static_cast<size_t>(k);
      }
      return;
    }
  }
  std::memcpy(buf_.get() + len_, p, n);
  len_ += n;
}

bool OutFile::flush() {
  if (fd_ < 0) return !failed_;
  const char* p = buf_.get();
  size_t n = len_;
  while (n > 0 && !failed_) {
    ssize_t k = ::write(fd_, p, n);
    if (k < 0 && errno == EINTR) continue;
    if (k <= 0) {
      failed_ = true;
      break;
    }
    p += k;
    n -= static_cast<size_t>(k);
  }
  // The buffer is emptied even after a failure, so the same bytes are never written twice.
  len_ = 0;
  return !failed_;
}

bool OutFile::close() {
  if (fd_ < 0) return true;
  bool ok = flush();
  if (::close(fd_) != 0) ok = false;
  fd_ = -1;
  leaveOpenList();
  bool result = ok && !failed_;
  failed_ = false;
  return result;
}

// ---------------------------------------------------------------------------
// Units

namespace {

constexpr int kMaxUnit = 1000;

struct UnitTable {
  std::array<std::unique_ptr<OutFile>, kMaxUnit + 1> files;
  std::array<std::string*, kMaxUnit + 1> capture{};
  std::array<std::FILE*, kMaxUnit + 1> inputs{};
};

// Never destroyed: its files are closed at exit by closeAllUnits, after the
// plot the program left open was ended into them, which a destructor run
// before that would forestall.
UnitTable& units() {
  static UnitTable& t = *new UnitTable;
  return t;
}

bool validUnit(int unit) { return unit >= 0 && unit <= kMaxUnit; }

}  // namespace

void writeRecord(int unit, std::string_view record) {
  if (unit == 0 || !validUnit(unit)) return;
  UnitTable& t = units();
  // A capture takes precedence over every destination, standard output included.
  if (std::string* sink = t.capture[static_cast<size_t>(unit)]) {
    sink->append(record);
    sink->push_back('\n');
    return;
  }
  if (unit == 6) {
    std::fwrite(record.data(), 1, record.size(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
    return;
  }
  auto& f = t.files[static_cast<size_t>(unit)];
  if (!f || !f->isOpen()) {
    // The library's own units write only while their file is open; an
    // unconnected application unit writes to fort.N, as gfortran would.
    if (unit == 15 || unit == 16 || unit == 17) return;
    if (!f) f = std::make_unique<OutFile>();
    // The file is created, and truncated, only on the first record. If the open fails, the record
    // is lost and the next record tries again.
    if (!f->open("fort." + std::to_string(unit), OutFile::Mode::Create)) return;
  }
  f->line(record);
}

int openUnit(int unit, const std::string& path, OutFile::Mode mode) {
  if (!validUnit(unit) || unit == 0 || unit == 6) return 1;
  auto& f = units().files[static_cast<size_t>(unit)];
  if (!f) f = std::make_unique<OutFile>();
  return f->open(path, mode) ? 0 : (errno ? errno : 1);
}

bool closeUnit(int unit) {
  if (!validUnit(unit)) return true;
  auto& f = units().files[static_cast<size_t>(unit)];
  return f ? f->close() : true;
}

bool isUnitOpen(int unit) {
  if (!validUnit(unit)) return false;
  auto& f = units().files[static_cast<size_t>(unit)];
  return f && f->isOpen();
}

OutFile* unitFile(int unit) {
  if (!validUnit(unit)) return nullptr;
  auto& f = units().files[static_cast<size_t>(unit)];
  return f && f->isOpen() ? f.get() : nullptr;
}

void flushStandardOutput() { std::fflush(stdout); }

void writeStandardOutputText(std::string_view text) {
  if (std::string* sink = units().capture[6]) {
    sink->append(text);
    return;
  }
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void closeAllUnits() {
  UnitTable& t = units();
  for (auto& f : t.files)
    if (f) f->close();
  for (int u = 0; u <= kMaxUnit; ++u) closeInputUnit(u);
  std::fflush(stdout);
}

int openInputUnit(int unit, const std::string& path) {
  if (!validUnit(unit)) return 1;
  closeInputUnit(unit);
  // The e in the mode is the glibc flag for close-on-exec.
  std::FILE* f = std::fopen(path.c_str(), "rbe");
  if (!f) return errno ? errno : 1;
  units().inputs[static_cast<size_t>(unit)] = f;
  return 0;
}

std::FILE* inputUnit(int unit) { return validUnit(unit) ? units().inputs[static_cast<size_t>(unit)] : nullptr; }

void closeInputUnit(int unit) {
  if (!validUnit(unit)) return;
  std::FILE*& f = units().inputs[static_cast<size_t>(unit)];
  if (f) std::fclose(f);
  f = nullptr;
}

void captureUnit(int unit, std::string* sink) {
  // A null sink ends the capture, and the string must stay alive while it is set.
  if (validUnit(unit)) units().capture[static_cast<size_t>(unit)] = sink;
}

}  // namespace vel::fio
