// Helpers of the PDF tests: reading back a document object by object, and
// running the PDF tools that judge it from outside.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace vt {

// A program run without a shell: its exit status and what it printed.
struct ToolResult {
  int status = -1;
  std::string output;  // standard output and standard error together
};
ToolResult runTool(const std::vector<std::string>& argv);

// The zlib stream inflated; throws when it is not a valid one.
std::string inflateZlib(const std::string& data);

// A PPM image (P6) as rendered by Ghostscript or pdftoppm.
struct Image {
  int width = 0, height = 0;
  std::vector<unsigned char> rgb;
  // Mean brightness 0..255 of the pixel at column x, row y.
  int grey(int x, int y) const;
  // Its red, green and blue; -1 each outside the image.
  std::vector<int> pixel(double x, double y) const;
};
Image readPpm(const std::string& path);
// Page 1 of a PDF file as pdftoppm renders it at 72 dpi (an empty image when
// it cannot).
Image renderPdfPage(const std::string& pdf);

// A PDF document read back from its bytes.
class PdfDoc {
 public:
  explicit PdfDoc(std::string bytes);

  const std::string& bytes() const { return bytes_; }
  // Object numbers in the order in which the objects stand in the file.
  const std::vector<int>& order() const { return order_; }
  bool has(int k) const { return offsets_.count(k) != 0; }
  size_t offset(int k) const { return offsets_.at(k); }
  // The object's text from "k 0 obj" up to its stream data or "endobj".
  std::string dict(int k) const;
  // The stream data of object k, inflated when it is compressed.
  std::string stream(int k) const;
  // The raw (undecoded) stream data.
  std::string rawStream(int k) const;
  // The page objects in the order of the page tree.
  std::vector<int> pages() const;
  // The content streams of a page object.
  std::vector<int> contents(int page) const;
  // All content of page i (0-based), decoded and joined.
  std::string pageContent(size_t i) const;
  // The entries of the cross-reference table, object 0 included.
  std::vector<std::string> xref() const;

 private:
  size_t dataStart(int k) const;
  size_t dataLength(int k) const;
  std::string bytes_;
  std::vector<int> order_;
  std::map<int, size_t> offsets_;
};

// Numbers formatted as printf does.
std::string fmt(const char* format, double a);
std::string fmt(const char* format, double a, double b);

}  // namespace vt
