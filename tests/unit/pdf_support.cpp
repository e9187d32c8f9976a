/*
 * Runs external tools and reads PDF files for the tests. runTool spawns a program with its
 * standard output and errors captured in a temporary file. renderPdfPage uses it to run pdftoppm
 * on the first page, and readPpm loads the binary PPM that results into an Image. PdfDoc indexes
 * the numbered objects of a PDF in its constructor. dict, rawStream and stream then read objects
 * by number, pages and contents follow the page tree from object 2, and xref returns the
 * cross-reference entries.
 */
#include "pdf_support.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include "regex_support.h"
#include <sstream>
#include <stdexcept>

extern char** environ;

namespace vt {

// Output and errors share one file, so they come back interleaved. When the temporary file or the
// spawn fails, status keeps the default of ToolResult.
ToolResult runTool(const std::vector<std::string>& argv) {
  ToolResult r;
  char path[] = "/tmp/velumo-tool-XXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) return r;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fd, 1);
  posix_spawn_file_actions_adddup2(&actions, fd, 2);
  std::vector<char*> args;
  for (const auto& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid;
  // posix_spawnp searches PATH for the program, and the child inherits this process's environment.
  if (posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal reports 128 plus its number, as shells do: signal 11 gives 139.
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
  posix_spawn_file_actions_destroy(&actions);
  // The file is read back by its path only after the child has ended, then unlinked.
  close(fd);
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  r.output = s.str();
  unlink(path);
  return r;
}

std::string inflateZlib(const std::string& data) {
  z_stream s{};
  if (inflateInit(&s) != Z_OK) throw std::runtime_error("inflateInit");
  s.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  s.avail_in = static_cast<uInt>(data.size());
  std::string out;
  char buf[65536];
  int rc;
  // Output is taken in 64 KiB chunks until Z_STREAM_END. Data that ends before the stream does
  // makes inflate return Z_BUF_ERROR, which throws like any other error.
  do {
    s.next_out = reinterpret_cast<Bytef*>(buf);
    s.avail_out = sizeof buf;
    rc = inflate(&s, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) {
      inflateEnd(&s);
      throw std::runtime_error("not a zlib stream");
    }
    out.append(buf, sizeof buf - s.avail_out);
  } while (rc != Z_STREAM_END);
  inflateEnd(&s);
  return out;
}

// The mean of the three channels, rounded down: (255, 0, 0) gives 85. Pixels outside the image
// give -1.
int Image::grey(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return -1;
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
  return (rgb[i] + rgb[i + 1] + rgb[i + 2]) / 3;
}

std::vector<int> Image::pixel(double x, double y) const {
  // The conversion truncates toward zero, so x = -0.5 still reads column 0.
  const int ix = static_cast<int>(x), iy = static_cast<int>(y);
  if (ix < 0 || iy < 0 || ix >= width || iy >= height) return {-1, -1, -1};
  const size_t i = (static_cast<size_t>(iy) * static_cast<size_t>(width) + static_cast<size_t>(ix)) * 3;
  return {rgb[i], rgb[i + 1], rgb[i + 2]};
}

Image renderPdfPage(const std::string& pdf) {
  const std::string prefix = pdf + "-page";
  // At 72 dpi one pixel is one PDF point. If the tool fails, the result is an empty Image.
  if (runTool({"pdftoppm", "-r", "72", "-f", "1", "-l", "1", pdf, prefix}).status != 0) return {};
  return readPpm(prefix + "-1.ppm");
}

Image readPpm(const std::string& path) {
  Image img;
  std::ifstream in(path, std::ios::binary);
  // The header: four fields separated by white space, with comment lines.
  std::string fields[4];
  for (auto& f : fields) {
    while (in && (in >> std::ws, in.peek() == '#')) in.ignore(1 << 20, '\n');
    in >> f;
  }
  // Takes the single white-space byte after maxval so that the read starts at the first pixel
  // byte.
  in.get();
  const std::string& magic = fields[0];
  img.width = std::atoi(fields[1].c_str());
  img.height = std::atoi(fields[2].c_str());
  const int maxval = std::atoi(fields[3].c_str());
  // Only P6 with maxval 255 is accepted. A file shorter than its header claims leaves the
  // remaining pixel values zero.
  if (magic != "P6" || maxval != 255) return Image{};
  img.rgb.resize(static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 3);
  in.read(reinterpret_cast<char*>(img.rgb.data()), static_cast<std::streamsize>(img.rgb.size()));
  return img;
}

PdfDoc::PdfDoc(std::string bytes) : bytes_(std::move(bytes)) {
  // Walk from object to object, stepping over stream data by its length.
  static const std::regex header(R"(^(\d+) 0 obj\n)");
  size_t pos = 0;
  // Objects must begin a line as "N 0 obj" within the first 24 bytes looked at. Any other line is
  // stepped over, and the walk stops at the xref line or when no newline is left.
  while (pos < bytes_.size()) {
    size_t at = pos == 0 ? 0 : pos;
    std::smatch m;
    std::string rest = bytes_.substr(at, 24);
    if (std::regex_search(rest, m, header) && m.position(0) == 0) {
      int k = std::stoi(m[1]);
      // Stored before dataLength is called, since dataLength finds the object through offset(k).
      offsets_[k] = at;
      order_.push_back(k);
      size_t end = bytes_.find("endobj\n", at);
      size_t st = bytes_.find("stream\n", at);
      if (st != std::string::npos && st < end) {
        size_t data = st + 7;
        // Searching after the stream data keeps an "endobj" inside binary data from ending the
        // object early.
        end = bytes_.find("endobj\n", data + dataLength(k));
      }
      if (end == std::string::npos) break;
      pos = end + 7;
    } else {
      size_t nl = bytes_.find('\n', at);
      if (nl == std::string::npos) break;
      pos = nl + 1;
      if (bytes_.compare(at, 5, "xref\n") == 0) break;
    }
  }
}

std::string PdfDoc::dict(int k) const {
  size_t at = offset(k);
  size_t end = bytes_.find("endobj\n", at);
  size_t st = bytes_.find("stream\n", at);
  // The stream test uses st < end so that a "stream" of a later object is not taken for this one.
  // For stream objects, only the text before the data is returned.
  if (st != std::string::npos && st < end) return bytes_.substr(at, st - at);
  return bytes_.substr(at, end + 7 - at);
}

size_t PdfDoc::dataStart(int k) const { return bytes_.find("stream\n", offset(k)) + 7; }

size_t PdfDoc::dataLength(int k) const {
  std::string d = dict(k);
  std::smatch m;
  static const std::regex indirect(R"(/Length (\d+) 0 R)");
  static const std::regex direct(R"(/Length (\d+))");
  // The indirect form is tried first, because the direct pattern would also match "/Length 7 0 R"
  // and take 7 as the length.
  if (std::regex_search(d, m, indirect)) {
    // The length object follows the stream: find the data's end instead.
    size_t start = dataStart(k);
    // The data's length is measured up to "endstream". With no /Length at all, the result is 0.
    return bytes_.find("endstream\n", start) - start;
  }
  if (std::regex_search(d, m, direct)) return std::stoul(m[1]);
  return 0;
}

std::string PdfDoc::rawStream(int k) const {
  std::string d = dict(k);
  std::smatch m;
  static const std::regex indirect(R"(/Length (\d+) 0 R)");
  size_t n = dataLength(k);
  if (std::regex_search(d, m, indirect)) {
    // The length object must agree with the data.
    int lk = std::stoi(m[1]);
    std::string lobj = dict(lk);
    // The length object's value follows its first line: "9 0 obj\n312\nendobj\n" reads 312. Any
    // other value throws.
    size_t nl = lobj.find('\n');
    if (std::stoul(lobj.substr(nl + 1)) != n) throw std::runtime_error("length object disagrees");
  }
  return bytes_.substr(dataStart(k), n);
}

std::string PdfDoc::stream(int k) const {
  std::string raw = rawStream(k);
  // The data is inflated only when its dictionary names /FlateDecode; otherwise it is returned
  // raw.
  return dict(k).find("/FlateDecode") != std::string::npos ? inflateZlib(raw) : raw;
}

namespace {
std::vector<int> references(const std::string& s) {
  std::vector<int> refs;
  // Every "N 0 R" in the text, in order of appearance.
  static const std::regex ref(R"((\d+) 0 R)");
  for (auto it = std::sregex_iterator(s.begin(), s.end(), ref); it != std::sregex_iterator(); ++it)
    refs.push_back(std::stoi((*it)[1]));
  return refs;
}
}  // namespace

std::vector<int> PdfDoc::pages() const {
  // Object 2 must be the page tree, with its pages listed in /Kids [ ... ].
  std::string d = dict(2);
  size_t a = d.find("/Kids ["), b = d.find(']', a);
  return references(d.substr(a, b - a));
}

std::vector<int> PdfDoc::contents(int page) const {
  std::string d = dict(page);
  size_t a = d.find("/Contents ");
  // 10 is the length of "/Contents ". The value is either an array of references or a single
  // reference on the rest of that line.
  std::string c = d.substr(a + 10);
  if (c[0] == '[') return references(c.substr(0, c.find(']')));
  return {references(c.substr(0, c.find('\n')))[0]};
}

std::string PdfDoc::pageContent(size_t i) const {
  std::string all;
  // at throws std::out_of_range for a page that does not exist. Content streams are decoded and
  // joined in their listed order.
  for (int k : contents(pages().at(i))) all += stream(k);
  return all;
}

std::vector<std::string> PdfDoc::xref() const {
  size_t start = bytes_.rfind("startxref\n");
  // The offset follows the last startxref. If no "xref" table is there, the result is empty.
  size_t x = std::stoul(bytes_.substr(start + 10));
  std::vector<std::string> entries;
  if (bytes_.compare(x, 5, "xref\n") != 0) return entries;
  size_t line = bytes_.find('\n', x + 5) + 1;
  // The count is the second number of the subsection line: "0 6" gives six entries of 20 bytes
  // each after that line.
  int n = std::stoi(bytes_.substr(bytes_.find(' ', x + 5) + 1));
  for (int i = 0; i < n; ++i) entries.push_back(bytes_.substr(line + static_cast<size_t>(i) * 20, 20));
  return entries;
}

std::string fmt(const char* format, double a) {
  char buf[64];
  // Output longer than the buffer is cut off by snprintf.
  std::snprintf(buf, sizeof buf, format, a);
  return buf;
}

std::string fmt(const char* format, double a, double b) {
  char buf[96];
  std::snprintf(buf, sizeof buf, format, a, b);
  return buf;
}

}  // namespace vt
