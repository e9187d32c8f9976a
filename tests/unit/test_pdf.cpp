#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <random>
#include "regex_support.h"
#include <string>

#include "control/device.h"
#include "control/level.h"
#include "control/new_page.h"
#include "control/plot.h"
#include "control/stop.h"
#include "control/velglb.h"
#include "output/deflate_pool.h"
#include "output/dispatcher.h"
#include "output/pdf.h"
#include "output/pdf_writer.h"
#include "output/pen_area.h"
#include "pdf_support.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

// One plot on a PDF file: options before VELINI, drawing before VELFIN.
std::string plotPdf(const vt::ScratchDir& dir, const std::function<void()>& draw, bool compress = true) {
  vel::METAFL("PDF");
  if (!compress) vel::PDFMOD("OFF", "COMP");
  vel::VELINI();
  draw();
  vel::VELFIN();
  return dir.read("velumo.pdf");
}

// A line in plot coordinates through the dispatcher.
void line(real x1, real y1, real x2, real y2) {
  vel::XJDRAW(x1, y1, 3);
  vel::XJDRAW(x2, y2, 2);
}

// The device point of a plot point on the default (turned) page, as the
// dispatcher computes it.
real devX(real, real y) { return VELGLB.deviceScale * y; }
real devY(real x, real) { return VELGLB.deviceScale * x; }

// A line width in points, sent as the line routines send it.
void widthPoints(real w) { vel::XJDRAW(w / VELGLB.deviceScale, w / VELGLB.deviceScale, 6); }

bool contains(const std::string& s, const std::string& part) { return s.find(part) != std::string::npos; }

size_t count(const std::string& s, const std::string& part) {
  size_t n = 0;
  for (size_t p = s.find(part); p != std::string::npos; p = s.find(part, p + 1)) ++n;
  return n;
}

void expectQpdfClean(const std::string& file) {
  vt::ToolResult r = vt::runTool({"qpdf", "--check", file});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(contains(r.output, "No syntax or stream encoding errors found")) << r.output;
  EXPECT_FALSE(contains(r.output, "WARNING")) << r.output;
}

// Renders every page with Ghostscript at 72 dpi: page k is gs-k.ppm.
void renderGs(const std::string& file) {
  vt::ToolResult r = vt::runTool({"gs", "-q", "-dSAFER", "-dNOPAUSE", "-dBATCH", "-sDEVICE=ppmraw", "-r72",
                                  "-sOutputFile=gs-%d.ppm", file});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(r.output.empty()) << r.output;  // no errors or warnings of the interpreter
}

// Renders every page with pdftoppm at 72 dpi: page k is pp-k.ppm.
void renderPoppler(const std::string& file) {
  vt::ToolResult r = vt::runTool({"pdftoppm", "-r", "72", file, "pp"});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_TRUE(r.output.empty()) << r.output;
}

// Dark pixels along a horizontal plot line and white above and below it.
void expectHorizontalLine(const vt::Image& img, double d, real y, real x1, real x2) {
  ASSERT_GT(img.width, 0);
  const int row = static_cast<int>(d * y + 0.5);
  for (real x = x1 + 50; x < x2 - 50; x += 100) {
    const int col = static_cast<int>(d * x);
    EXPECT_LT(img.grey(col, row), 100) << "col " << col << " row " << row;
    EXPECT_GT(img.grey(col, row - 12), 200) << "col " << col << " row " << row - 12;
    EXPECT_GT(img.grey(col, row + 12), 200) << "col " << col << " row " << row + 12;
  }
  EXPECT_GT(img.grey(static_cast<int>(d * x1) - 12, row), 200);  // nothing before the start
}

}  // namespace

// ---------------------------------------------------------------------------
// The document as a whole

TEST(Pdf, OnePageDocumentPassesTheTools) {
  vt::ScratchDir dir;
  std::string bytes = plotPdf(dir, [] { line(100, 100, 2800, 2000); });
  expectQpdfClean("velumo.pdf");
  vt::ToolResult info = vt::runTool({"pdfinfo", "velumo.pdf"});
  ASSERT_EQ(info.status, 0) << info.output;
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages: +1\n"))) << info.output;
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Page size: +553 x 782 pts"))) << info.output;
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Page rot: +90\n"))) << info.output;
  EXPECT_TRUE(std::regex_search(info.output, std::regex("Producer: +VELUMO 9.0\n"))) << info.output;
  EXPECT_TRUE(std::regex_search(info.output, std::regex("CreationDate: +\\S"))) << info.output;
  ASSERT_GE(bytes.size(), 6u);
  EXPECT_EQ(bytes.substr(0, 9), "%PDF-1.3\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 6), "%%EOF\n");
}

TEST(Pdf, ObjectOrderWithoutCompression) {
  vt::ScratchDir dir;
  vt::PdfDoc pdf(plotPdf(dir, [] { line(100, 200, 300, 400); }, false));
  EXPECT_EQ(pdf.order(), (std::vector<int>{3, 4, 5, 2, 1, 6}));
  const auto xref = pdf.xref();
  ASSERT_EQ(xref.size(), 7u);
  EXPECT_TRUE(contains(pdf.bytes(), "\nxref\n0 7\n0000000000 65535 f \n"));
  for (int k = 1; k < 7; ++k) EXPECT_EQ(xref[static_cast<size_t>(k)], vt::fmt("%010.0f 00000 n \n", static_cast<double>(pdf.offset(k))));
  EXPECT_TRUE(contains(pdf.bytes(), "trailer\n<< /Size 7 /Root 1 0 R /Info 6 0 R\n>>\nstartxref\n"));
  EXPECT_EQ(pdf.dict(3), "3 0 obj\n<< /Length 4 0 R >>\n");
  EXPECT_EQ(pdf.dict(5),
            "5 0 obj\n<<\n/Type /Page\n/MediaBox [0 0 553 782]\n/Parent 2 0 R\n/Rotate 90\n"
            "/Resources << /ProcSet [/PDF]\n>>\n/Contents 3 0 R\n>>\nendobj\n");
  EXPECT_EQ(pdf.dict(2), "2 0 obj\n<< /Type /Pages /Kids [\n5 0 R\n] /Count 1\n>>\nendobj\n");
  EXPECT_EQ(pdf.dict(1), "1 0 obj\n<< /Type /Catalog /Pages 2 0 R\n>>\nendobj\n");
  EXPECT_TRUE(std::regex_match(pdf.dict(6), std::regex("6 0 obj\n<< /CreationDate \\(D:\\d{14}\\)\n"
                                                       "/Producer \\(VELUMO 9.0\\)\n>>\nendobj\n")));

  // The content: the start settings first (the plot's colour follows) and
  // the line last, with two decimals.
  const std::string content = pdf.stream(3);
  EXPECT_EQ(content.substr(0, 16), "0.709 w\n2 J\n2 j\n");
  const std::string path = vt::fmt("%.2f %.2f m\n", static_cast<float>(devX(100, 200)), static_cast<float>(devY(100, 200))) +
                           vt::fmt("%.2f %.2f l\n", devX(300, 400), devY(300, 400)) + "S\n";
  ASSERT_GE(content.size(), path.size());
  EXPECT_EQ(content.substr(content.size() - path.size()), path);
  EXPECT_EQ(count(content, " m\n"), 1u);
}

TEST(Pdf, ObjectOrderWithCompression) {
  vt::ScratchDir dir;
  vt::PdfDoc pdf(plotPdf(dir, [] { line(100, 200, 300, 400); }));
  EXPECT_EQ(pdf.order(), (std::vector<int>{3, 4, 2, 1, 5}));
  EXPECT_EQ(pdf.xref().size(), 6u);
  EXPECT_TRUE(contains(pdf.bytes(), "\nxref\n0 6\n"));
  EXPECT_TRUE(std::regex_search(pdf.dict(3), std::regex("^3 0 obj\n<< /Length \\d+\n/Filter /FlateDecode\n>>\n$")));
  EXPECT_TRUE(contains(pdf.dict(4), "/Contents 3 0 R\n"));
  const std::string content = pdf.stream(3);
  EXPECT_EQ(content.substr(0, 16), "0.709 w\n2 J\n2 j\n");
  EXPECT_TRUE(contains(content, vt::fmt("%.2f %.2f l\n", devX(300, 400), devY(300, 400))));
}

TEST(Pdf, WriteFailureIsReportedAtTheEnd) {
  int ierr = 1;
  vel::QQPDF1("/dev/full", 100, 100, 1, 0, ierr);
  ASSERT_EQ(ierr, 0);
  vel::QQPDF2(1, 1, 3);
  vel::QQPDF2(50, 50, 2);
  vel::QQPDF2(0, 0, 1);
  EXPECT_TRUE(vel::pdfWriteFailed());

  vt::ScratchDir dir;
  vel::QQPDF1("ok.pdf", 100, 100, 1, 0, ierr);
  vel::QQPDF2(0, 0, 1);
  EXPECT_FALSE(vel::pdfWriteFailed());

  vel::QQPDF1("no-such-dir/x.pdf", 100, 100, 1, 0, ierr);
  EXPECT_EQ(ierr, -1);
  vel::QQPDF2(1, 1, 2);  // no document: nothing happens
  vel::QQPDF3(1, 2, 3, 1);
}

// A plot whose file cannot be written completely ends with warning 36, and
// the end protocol names no file.
TEST(Pdf, VelfinWarnsOfAnIncompleteFile) {
  vt::ScratchDir dir;
  pid_t child = fork();
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{2000, 2000};
    setrlimit(RLIMIT_FSIZE, &limit);
    vel::METAFL("PDF");
    vel::PDFMOD("OFF", "COMP");
    vel::VELINI();
    for (int i = 0; i < 200; ++i) line(static_cast<real>(i), 0, static_cast<real>(i), 2000);
    vel::VELFIN();
    const std::string& out = vt::out();
    bool warned = out.find(" <<<< Warning  36: File error in VELFIN!") != std::string::npos;
    bool named = out.find("velumo.pdf") != std::string::npos;
    _exit(warned && !named ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// A program that stops while a document is open leaves what was written.
TEST(Pdf, AStopFlushesTheFile) {
  vt::ScratchDir dir;
  pid_t child = fork();
  if (child == 0) {
    int ierr;
    vel::QQPDF1("stopped.pdf", 100, 100, 0, 0, ierr);
    vel::QQPDF2(1, 1, 3);
    vel::QQPDF2(50, 50, 2);
    vel::stopProgram(1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1);
  EXPECT_EQ(dir.read("stopped.pdf"), "%PDF-1.3\n3 0 obj\n<< /Length 4 0 R >>\nstream\n0.709 w\n2 J\n2 j\n1.00 1.00 m\n50.00 50.00 l\n");
}

// ---------------------------------------------------------------------------
// Paths, colours and attributes

TEST(Pdf, MovesAndDrawsMakePaths) {
  vt::ScratchDir dir;
  int ierr;
  vel::QQPDF1("p.pdf", 200, 100, 0, 0, ierr);
  vel::QQPDF2(1, 2, 3);
  vel::QQPDF2(3, 4, 3);  // a move after a move writes nothing
  vel::QQPDF2(5, 6, 2);
  vel::QQPDF2(7, 8, 2);
  vel::QQPDF2(9, 9, 3);  // an isolated move
  vel::QQPDF2(10, 10, 6);
  vel::QQPDF2(11, 12, 2);  // continues from the last move
  vel::QQPDF2(1.4f, 1.4f, 7);
  vel::QQPDF2(1.6f, 1.6f, 8);
  vel::QQPDF2(0.5f, 0.5f, 9);  // a miter limit below 1 becomes 1
  vel::QQPDF2(2, 2, 12);
  vel::QQPDF2(0, 0, 13);
  vel::QQPDF2(0, 0, 99);  // unknown: nothing
  vel::QQPDF2(0, 0, 1);
  vt::PdfDoc pdf(dir.read("p.pdf"));
  EXPECT_EQ(pdf.stream(3),
            "0.709 w\n2 J\n2 j\n"
            "3.00 4.00 m\n5.00 6.00 l\n7.00 8.00 l\nS\n"
            "10.000 w\n9.00 9.00 m\n11.00 12.00 l\nS\n"
            "1 j\n2 J\n1.000 M\n1 0 0 1 2.00 2.00 cm\n0 1 -1 0 0 0 cm\n");
}

TEST(Pdf, AnOperationBetweenDrawsContinuesFromTheLastPoint) {
  vt::ScratchDir dir;
  int ierr;
  vel::QQPDF1("p.pdf", 200, 100, 0, 0, ierr);
  vel::QQPDF2(1, 1, 3);
  vel::QQPDF2(20, 1, 2);
  vel::QQPDF3(255, 0, 0, 0);  // strokes what was drawn
  vel::QQPDF2(20, 30, 2);     // the next piece starts where the last ended
  vel::QQPDF2(0, 0, 1);
  vt::PdfDoc pdf(dir.read("p.pdf"));
  EXPECT_TRUE(contains(pdf.stream(3), "1.00 1.00 m\n20.00 1.00 l\nS\n1 0 0 RG\n20.00 1.00 m\n20.00 30.00 l\nS\n"));
}

TEST(Pdf, StrokesInAPenAreaAreCutBetweenQAndQ) {
  vt::ScratchDir dir;
  int ierr;
  vel::QQPDF1("a.pdf", 200, 100, 0, 0, ierr);
  const vel::PenArea box{false, 10, 20, 110, 70}, ring{true, 50, 50, 40, 0};
  vel::pdfPenArea(&box);  // nothing is written until a stroke is drawn in it
  vel::QQPDF2(1, 1, 3);
  vel::QQPDF2(20, 1, 2);
  vel::pdfPenArea(nullptr);
  vel::pdfPenArea(&box);  // the same area again: the stroke goes on in it
  vel::QQPDF2(20, 30, 2);
  vel::pdfPenArea(nullptr);
  vel::QQPDF3(255, 0, 0, 0);  // anything else ends the area first
  vel::pdfPenArea(&ring);
  vel::QQPDF2(2, 2, 3);
  vel::QQPDF2(4, 4, 2);
  vel::pdfPenArea(nullptr);
  vel::QQPDF2(5, 5, 3);  // a stroke outside any area
  vel::QQPDF2(6, 6, 2);
  vel::pdfPenArea(&box);
  vel::QQPDF2(7, 7, 2);
  vel::QQPDF2(0, 0, 1);  // the end of the document ends the area
  vt::PdfDoc pdf(dir.read("a.pdf"));
  EXPECT_EQ(pdf.stream(3),
            "0.709 w\n2 J\n2 j\n"
            "q\n10.00 20.00 100.00 50.00 re W n\n1.00 1.00 m\n20.00 1.00 l\n20.00 30.00 l\nS\nQ\n1 0 0 RG\n"
            "q\n90.00 50.00 m\n90.00 72.09 72.09 90.00 50.00 90.00 c\n27.91 90.00 10.00 72.09 10.00 50.00 c\n"
            "10.00 27.91 27.91 10.00 50.00 10.00 c\n72.09 10.00 90.00 27.91 90.00 50.00 c\nh W n\n"
            "2.00 2.00 m\n4.00 4.00 l\nS\nQ\n5.00 5.00 m\n6.00 6.00 l\nS\n"
            "q\n10.00 20.00 100.00 50.00 re W n\n6.00 6.00 m\n7.00 7.00 l\nS\nQ\n");
}

TEST(Pdf, FillColourIsWrittenOncePerPage) {
  vt::ScratchDir dir;
  int ierr;
  vel::QQPDF1("c.pdf", 200, 100, 0, 0, ierr);
  vel::QQPDF3(0, 128, 255, 1);
  vel::QQPDF3(0, 128, 255, 1);
  vel::QQPDF3(0, 128, 255, 0);  // stroke colours are always written
  vel::QQPDF3(0, 128, 255, 0);
  vel::QQPDF3(300, -5, 51, 1);  // components outside 0..255 are clipped
  vel::QQPDF2(0, 0, 4);
  vel::QQPDF3(0, 128, 255, 1);
  vel::QQPDF2(0, 0, 1);
  vt::PdfDoc pdf(dir.read("c.pdf"));
  ASSERT_EQ(pdf.pages().size(), 2u);
  EXPECT_EQ(pdf.pageContent(0), "0.709 w\n2 J\n2 j\n0 0.502 1 rg\n0 0.502 1 RG\n0 0.502 1 RG\n1 0 0.200 rg\n");
  EXPECT_EQ(pdf.pageContent(1), "0 0.502 1 rg\n");
}

TEST(Pdf, PolygonsAndRectanglesAreFilled) {
  vt::ScratchDir dir;
  int ierr;
  vel::QQPDF1("f.pdf", 200, 100, 1, 0, ierr);
  vel::QQPDF3(255, 0, 0, 1);
  vel::QQPDF2(10, 10, 3);
  vel::QQPDF2(90, 10, 2);
  vel::QQPDF2(50, 90, 2);
  vel::QQPDF2(0, 0, 5);  // "h f*" and no "S"
  vel::QQPDF2(5, 5, 3);
  vel::QQPDF2(0, 0, 5);  // nothing was drawn: nothing to fill
  vel::QQPDF2(110, 10, 3);
  vel::QQPDF2(190, 10, 2);
  vel::QQPDF4(120, 50, 60, 30);  // the open path is stroked first
  vel::QQPDF2(0, 0, 1);
  vt::PdfDoc pdf(dir.read("f.pdf"));
  EXPECT_EQ(pdf.stream(3),
            "0.709 w\n2 J\n2 j\n1 0 0 rg\n10.00 10.00 m\n90.00 10.00 l\n50.00 90.00 l\nh\nf*\n"
            "110.00 10.00 m\n190.00 10.00 l\nS\n120.00 50.00 60.00 30.00 re\nf\n");
  expectQpdfClean("f.pdf");
  renderGs("f.pdf");
  vt::Image img = vt::readPpm("gs-1.ppm");
  ASSERT_EQ(img.width, 200);
  // Row 0 of the image is the top of the page (y = 100).
  auto red = [&](int x, int y) {
    size_t i = (static_cast<size_t>(100 - y) * 200 + static_cast<size_t>(x)) * 3;
    return img.rgb[i] > 200 && img.rgb[i + 1] < 60 && img.rgb[i + 2] < 60;
  };
  EXPECT_TRUE(red(50, 40));    // inside the triangle
  EXPECT_FALSE(red(20, 80));   // beside it
  EXPECT_TRUE(red(150, 65));   // inside the rectangle
  EXPECT_FALSE(red(150, 90));  // above it
}

TEST(Pdf, MergedRingsLeaveOutCornersOnTheLineOfTheirNeighbours) {
  vt::ScratchDir dir;
  int ierr;
  vel::QQPDF1("r.pdf", 200, 100, 0, 0, ierr);
  // Ring 1: a corner twice (the second one written as the same numbers), two
  // corners on the bottom line and one on the right side between their
  // neighbours (left out), and one on the top line that turns back (kept:
  // leaving it out would change the outline). Ring 2: a plain triangle.
  const real x[] = {10, 20, 20.001f, 30, 40, 40, 40, 25, 35, 10, /**/ 100, 150, 120};
  const real y[] = {10, 10, 10, 10, 10, 30, 50, 50, 50, 50, /**/ 10, 10, 40};
  const int start[] = {0, 10, 13};
  vel::pdfFillRings(x, y, start, 2);
  vel::QQPDF2(0, 0, 1);
  vt::PdfDoc pdf(dir.read("r.pdf"));
  EXPECT_EQ(pdf.stream(3),
            "0.709 w\n2 J\n2 j\n10.00 10.00 m\n40.00 10.00 l\n40.00 50.00 l\n25.00 50.00 l\n35.00 50.00 l\n"
            "10.00 50.00 l\nh\n100.00 10.00 m\n150.00 10.00 l\n120.00 40.00 l\nh\nf\n");
  expectQpdfClean("r.pdf");
}

// ---------------------------------------------------------------------------
// Text

TEST(Pdf, CharactersAreEscapedAndShareTextObjects) {
  vt::ScratchDir dir;
  int ierr;
  vel::QQPDF1("t.pdf", 200, 100, 0, 0, ierr);
  const real m[6] = {1, 0, 0, 1, 10, 20};
  const real turned[6] = {0.5f, 0.866f, -0.866f, 0.5f, 30, 40};
  struct Case { int code; const char* operand; };
  const Case cases[] = {
      {'A', "(A) Tj"}, {40, "(\\50) Tj"}, {41, "(\\51) Tj"}, {92, "(\\134) Tj"},
      {127, "(\\304) Tj"}, {130, "(\\344) Tj"}, {186, "(\\277) Tj"}, {187, "(\\40) Tj"}, {-3, "(\\40) Tj"},
  };
  for (const auto& c : cases) vel::QQPDF5(c.code, m, 0, 4, 120);
  vel::QQPDF5('x', m, 90, 4, 120);
  vel::QQPDF5('y', turned, 60, 4, 120);
  vel::QQPDF5('z', m, 0, 18, 95);  // another font: a new text object
  vel::QQPDF5('q', m, 0, 99, 95);  // no such font: nothing
  vel::QQPDF2(0, 0, 1);
  vt::PdfDoc pdf(dir.read("t.pdf"));
  std::string expected = "0.709 w\n2 J\n2 j\nBT\n/F5 12.0 Tf\n";
  for (const auto& c : cases) expected += std::string("1 0 0 1 10.00 20.00 Tm\n") + c.operand + "\n";
  expected += "0 1 -1 0 10.00 20.00 Tm\n(x) Tj\n";
  expected += "0.50 0.87 -0.87 0.50 30.00 40.00 Tm\n(y) Tj\n";
  expected += "ET\nBT\n/F19 9.5 Tf\n1 0 0 1 10.00 20.00 Tm\n(z) Tj\nET\n";
  EXPECT_EQ(pdf.stream(3), expected);
  expectQpdfClean("t.pdf");
}

TEST(Pdf, FontObjectsAreWrittenOnceAndListedFromTheirFirstPageOn) {
  vt::ScratchDir dir;
  int ierr;
  vel::QQPDF1("fonts.pdf", 200, 100, 1, 1, ierr);
  const real m[6] = {1, 0, 0, 1, 10, 50};
  vel::QQPDF5('a', m, 0, 0, 200);  // page 1: Times-Roman
  vel::QQPDF2(0, 0, 4);
  vel::QQPDF5('b', m, 0, 34, 200);  // page 2: Symbol
  vel::QQPDF2(0, 0, 4);
  vel::QQPDF5('c', m, 0, 0, 200);  // page 3: Times-Roman again
  vel::QQPDF2(0, 0, 1);
  vt::PdfDoc pdf(dir.read("fonts.pdf"));
  const std::string& b = pdf.bytes();
  EXPECT_EQ(count(b, "/BaseFont /Times-Roman\n"), 1u);
  EXPECT_EQ(count(b, "/BaseFont /Symbol\n"), 1u);
  // Page 1: content 3, font 4, page 5; page 2: content 6, font 7, page 8.
  EXPECT_EQ(pdf.dict(4), "4 0 obj\n<< /Type /Font\n/Subtype /Type1\n/BaseFont /Times-Roman\n/Encoding /WinAnsiEncoding\n>>\nendobj\n");
  const auto pages = pdf.pages();
  ASSERT_EQ(pages.size(), 3u);
  EXPECT_TRUE(contains(pdf.dict(pages[0]), "/Resources << /ProcSet [/PDF /Text]\n/Font <<\n/F1 4 0 R\n>>\n>>\n"));
  EXPECT_TRUE(contains(pdf.dict(pages[1]), "/Font <<\n/F1 4 0 R\n/F35 7 0 R\n>>\n"));
  EXPECT_TRUE(contains(pdf.dict(pages[2]), "/Font <<\n/F1 4 0 R\n/F35 7 0 R\n>>\n"));
  for (int p : pages) EXPECT_TRUE(contains(pdf.dict(p), "/Rotate 90\n"));
  expectQpdfClean("fonts.pdf");
  renderGs("fonts.pdf");
}

// ---------------------------------------------------------------------------
// Pages and content streams

TEST(Pdf, PagesRenderWithTheirLines) {
  vt::ScratchDir dir;
  const int kPages = 3;
  for (bool compress : {true, false}) {
    plotPdf(dir, [] {
      for (int p = 0; p < kPages; ++p) {
        if (p > 0) vel::XJDRAW(0, 0, 4);
        widthPoints(3);
        line(400, static_cast<real>(500 + 400 * p), 2500, static_cast<real>(500 + 400 * p));
      }
    }, compress);
    const double d = VELGLB.deviceScale;
    expectQpdfClean("velumo.pdf");
    vt::ToolResult info = vt::runTool({"pdfinfo", "velumo.pdf"});
    EXPECT_TRUE(std::regex_search(info.output, std::regex("Pages: +3\n"))) << info.output;
    renderGs("velumo.pdf");
    renderPoppler("velumo.pdf");
    for (int p = 0; p < kPages; ++p) {
      SCOPED_TRACE("page " + std::to_string(p + 1) + (compress ? " compressed" : ""));
      for (const std::string& file : {"gs-" + std::to_string(p + 1) + ".ppm", "pp-" + std::to_string(p + 1) + ".ppm"}) {
        vt::Image img = vt::readPpm(file);
        EXPECT_EQ(img.width, 782);  // the landscape page as the reader shows it
        EXPECT_EQ(img.height, 553);
        expectHorizontalLine(img, d, static_cast<real>(500 + 400 * p), 400, 2500);
        // The other pages' lines are not on this page.
        const int other = static_cast<int>(d * (500 + 400 * ((p + 1) % kPages)) + 0.5);
        EXPECT_GT(img.grey(static_cast<int>(d * 1000), other), 200);
      }
    }
    std::remove("velumo.pdf");
  }
}

TEST(Pdf, ALargePageIsSplitIntoContentStreams) {
  vt::ScratchDir dir;
  // About 1.2 MB of operators: several chunks, some compressed in the
  // background while the next one is collected.
  std::string bytes = plotPdf(dir, [] {
    widthPoints(3);
    line(400, 1000, 2500, 1000);
    for (int i = 0; i < 40000; ++i) line(10, 10, static_cast<real>(10 + i % 50), 20);
    line(400, 1500, 2500, 1500);
  });
  vt::PdfDoc pdf(bytes);
  const auto streams = pdf.contents(pdf.pages().at(0));
  EXPECT_GE(streams.size(), 4u);
  EXPECT_TRUE(contains(pdf.dict(pdf.pages()[0]), "/Contents [\n"));
  std::string all;
  for (size_t i = 0; i < streams.size(); ++i) {
    EXPECT_EQ(streams[i], static_cast<int>(3 + i));  // consecutive objects, in order
    const std::string s = pdf.stream(streams[i]);
    EXPECT_LE(s.size(), static_cast<size_t>(vel::kPdfChunkSize));
    if (i + 1 < streams.size()) {
      EXPECT_GT(s.size(), static_cast<size_t>(vel::kPdfChunkSize) - 40);
    }
    EXPECT_EQ(s.back(), '\n');  // streams are split between operator lines
    all += s;
  }
  EXPECT_EQ(count(all, " l\n"), 40002u);
  expectQpdfClean("velumo.pdf");
  renderGs("velumo.pdf");
  const double d = VELGLB.deviceScale;
  vt::Image img = vt::readPpm("gs-1.ppm");
  expectHorizontalLine(img, d, 1000, 400, 2500);  // from the first stream
  expectHorizontalLine(img, d, 1500, 400, 2500);  // from the last
}

// The document without its creation date, which differs from run to run.
std::string withoutDate(std::string pdf) {
  const size_t at = pdf.find("/CreationDate (D:");
  if (at != std::string::npos) pdf.replace(at, 31, 31, '-');
  return pdf;
}

TEST(Pdf, StreamsCompressedOnWorkerThreadsGiveTheSameBytes) {
  // Long pages are compressed piece by piece on worker threads; the file
  // must be what one thread writes, byte for byte: a long page, a page
  // after it, a short page, in a file and in memory.
  vt::ScratchDir dir;
  auto draw = [] {
    for (int i = 0; i < 60000; ++i) line(10, 10, static_cast<real>(10 + i % 97), static_cast<real>(20 + i % 31));
    vel::NEWPAG();
    line(100, 100, 2000, 1500);
    for (int i = 0; i < 25000; ++i) line(30, 30, static_cast<real>(10 + i % 13), 20);
    vel::NEWPAG();
    line(400, 1000, 2500, 1000);
  };
  const int before = vel::deflate::Pool::workers();
  std::vector<std::string> files;
  for (int workers : {0, 1, 3, 8}) {
    vel::deflate::Pool::setWorkers(workers);
    files.push_back(withoutDate(plotPdf(dir, draw)));
  }
  vel::deflate::Pool::setWorkers(before);
  ASSERT_GT(files[0].size(), 100000u);
  for (size_t i = 1; i < files.size(); ++i) EXPECT_TRUE(files[i] == files[0]) << "file " << i << " differs";
  vt::PdfDoc pdf(files[3]);
  EXPECT_GE(pdf.contents(pdf.pages().at(0)).size(), 5u);
  expectQpdfClean("velumo.pdf");

  // The memory document is the same as the file.
  vel::METAFL("PDF");
  vel::PDFMOD("ON", "BUFF");
  vel::VELINI();
  draw();
  vel::VELFIN();
  int size = 0;
  vel::QQPDF6(nullptr, 0, size);
  std::string copy(static_cast<size_t>(size), '\0');
  vel::QQPDF6(copy.data(), size, size);
  EXPECT_TRUE(withoutDate(copy) == files[0]);
}

TEST(Pdf, AChildOfAForkFinishesItsOwnMemoryDocument) {
  // The threads that compress a long page are the parent's: a child of a
  // fork that goes on with a document in memory compresses what was handed
  // to them itself and makes threads of its own, and its document is the
  // parent's, byte for byte.
  vt::ScratchDir dir;
  const auto finish = [](const char* name) {
    for (int i = 0; i < 20000; ++i) line(20, 20, static_cast<real>(20 + i % 61), static_cast<real>(40 + i % 7));
    vel::VELFIN();
    int size = 0;
    vel::QQPDF6(nullptr, 0, size);
    std::string copy(static_cast<size_t>(size), '\0');
    vel::QQPDF6(copy.data(), size, size);
    std::ofstream(name, std::ios::binary) << copy;
  };
  vel::METAFL("PDF");
  vel::PDFMOD("ON", "BUFF");
  vel::VELINI();
  for (int i = 0; i < 60000; ++i) line(10, 10, static_cast<real>(10 + i % 97), static_cast<real>(20 + i % 31));
  const pid_t child = fork();
  if (child == 0) {
    finish("child.pdf");
    _exit(0);
  }
  int status = -1;
  for (int waited = 0; waited < 600 && waitpid(child, &status, WNOHANG) == 0; ++waited) usleep(100000);
  if (waitpid(child, &status, WNOHANG) == 0) {
    kill(child, SIGKILL);
    waitpid(child, &status, 0);
    ADD_FAILURE() << "the child hangs";
  }
  finish("parent.pdf");
  vel::PDFMOD("OFF", "BUFF");
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  const std::string parent = withoutDate(dir.read("parent.pdf"));
  vt::PdfDoc doc(parent);
  EXPECT_GT(doc.contents(doc.pages().at(0)).size(), 4u);
  EXPECT_TRUE(withoutDate(dir.read("child.pdf")) == parent);
  expectQpdfClean("child.pdf");
}

TEST(Pdf, UncompressedPagesKeepOneStream) {
  vt::ScratchDir dir;
  vt::PdfDoc pdf(plotPdf(dir, [] {
    for (int i = 0; i < 30000; ++i) line(10, 10, static_cast<real>(10 + i % 50), 20);
  }, false));
  EXPECT_EQ(pdf.contents(pdf.pages().at(0)), std::vector<int>{3});
  EXPECT_GT(pdf.stream(3).size(), 400000u);
  expectQpdfClean("velumo.pdf");
}

// ---------------------------------------------------------------------------
// Images and forms

TEST(Pdf, ImagesAreEmbeddedAndDrawn) {
  vt::ScratchDir dir;
  for (int options : {0, 1}) {
    int ierr;
    vel::QQPDF1("img.pdf", 100, 100, options, 0, ierr);
    // A 2 x 2 image: red, green / blue, white; drawn over the box 20..80.
    const unsigned char px[12] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    vel::QQPDF2(2, 2, 10);
    vel::QQPDF7(reinterpret_cast<const char*>(px), 12);
    vel::QQPDF7(reinterpret_cast<const char*>(px), 5);  // surplus samples are dropped
    vel::QQPDF2(0, 0, 11);
    vel::QQPDF2(20, 20, 12);
    vel::QQPDF2(60, 60, 14);
    // A second image given too few samples: the rest is black.
    vel::QQPDF2(1, 2, 10);
    vel::QQPDF7(reinterpret_cast<const char*>(px), 3);
    vel::QQPDF2(0, 0, 11);
    vel::QQPDF2(85, 0, 12);
    vel::QQPDF2(10, 20, 14);
    vel::QQPDF2(0, 0, 1);
    SCOPED_TRACE(options);
    vt::PdfDoc pdf(dir.read("img.pdf"));
    std::vector<int> images, contents;
    for (int k : pdf.order()) {
      if (contains(pdf.dict(k), "/Subtype /Image")) images.push_back(k);
      if (contains(pdf.dict(k), "/Length") && !contains(pdf.dict(k), "/Subtype")) contents.push_back(k);
    }
    ASSERT_EQ(images.size(), 2u);
    ASSERT_EQ(contents.size(), 3u);
    EXPECT_TRUE(contains(pdf.dict(images[0]), "/Width 2 /Height 2 /BitsPerComponent 8\n"));
    EXPECT_EQ(pdf.stream(images[0]), std::string(reinterpret_cast<const char*>(px), 12));
    EXPECT_EQ(pdf.stream(images[1]), std::string("\xff\0\0\0\0\0", 6));
    EXPECT_EQ(pdf.stream(contents[1]), "q\n1 0 0 1 20.00 20.00 cm\n60.00 0 0 60.00 0 0 cm\n/Image1 Do\nQ\n");
    EXPECT_EQ(pdf.contents(pdf.pages().at(0)), contents);
    const std::string page = pdf.dict(pdf.pages().at(0));
    EXPECT_TRUE(contains(page, "/ProcSet [/PDF /ImageC]\n/XObject <<\n/Image1 " + std::to_string(images[0]) +
                                   " 0 R\n/Image2 " + std::to_string(images[1]) + " 0 R\n>>\n"));
    expectQpdfClean("img.pdf");
    renderGs("img.pdf");
    vt::Image img = vt::readPpm("gs-1.ppm");
    ASSERT_EQ(img.width, 100);
    auto at = [&](int x, int y) {  // page coordinates, y up
      size_t i = (static_cast<size_t>(99 - y) * 100 + static_cast<size_t>(x)) * 3;
      return std::to_string(img.rgb[i] / 128) + std::to_string(img.rgb[i + 1] / 128) + std::to_string(img.rgb[i + 2] / 128);
    };
    EXPECT_EQ(at(35, 65), "100");  // upper left sample: red
    EXPECT_EQ(at(65, 65), "010");
    EXPECT_EQ(at(35, 35), "001");
    EXPECT_EQ(at(65, 35), "111");
    EXPECT_EQ(at(90, 15), "100");
    EXPECT_EQ(at(90, 5), "000");  // the padded sample
    EXPECT_EQ(at(10, 90), "111");  // outside the images
  }
}

TEST(Pdf, FormsLandInTheirTargetBox) {
  vt::ScratchDir dir;
  // A square filled over its box 100..200 (the box does not start at 0).
  const std::string square = "0 0 1 rg\n100 100 100 100 re\nf\n";
  for (int comp : {0, 1}) {
    for (int rot : {0, 1}) {
      int ierr = 7;
      vel::QQPDF1("form.pdf", 300, 200, 1, 0, ierr);
      vel::QQPDF8(square.data(), static_cast<int>(square.size()), 100, 100, 100, 100, 150, 50, 50, 50, comp, rot, ierr);
      EXPECT_EQ(ierr, 0);
      vel::QQPDF2(0, 0, 1);
      SCOPED_TRACE("comp " + std::to_string(comp) + " rot " + std::to_string(rot));
      vt::PdfDoc pdf(dir.read("form.pdf"));
      EXPECT_TRUE(contains(pdf.dict(4), "/Subtype /Form\n   /FormType 1\n   /BBox [100 100 200 200]\n"));
      EXPECT_EQ(pdf.stream(4), square);
      EXPECT_TRUE(contains(pdf.dict(pdf.pages().at(0)), "/XObject <<\n/Form1 4 0 R\n>>\n"));
      EXPECT_TRUE(contains(pdf.stream(5), "0.50 0 0 0.50 0 0 cm\n/Form1 Do\nQ\n"));
      expectQpdfClean("form.pdf");
      renderGs("form.pdf");
      vt::Image img = vt::readPpm("gs-1.ppm");
      ASSERT_EQ(img.width, 300);
      auto blue = [&](int x, int y) { return img.grey(x, 199 - y) < 120; };
      EXPECT_TRUE(blue(175, 75));  // the middle of the target box
      EXPECT_TRUE(blue(152, 52));
      EXPECT_TRUE(blue(197, 97));
      EXPECT_FALSE(blue(145, 75));  // beside it
      EXPECT_FALSE(blue(175, 105));
      EXPECT_FALSE(blue(175, 45));
    }
  }
}

// ---------------------------------------------------------------------------
// Options and the memory buffer

TEST(Pdf, PdfmodSetsTheOptionBits) {
  vel::PDFMOD("off", "compress");
  EXPECT_EQ(VELGLB.pdfOptionBits, 0);
  vel::PDFMOD("ON", "BUFF");
  EXPECT_EQ(VELGLB.pdfOptionBits, 2);
  vel::PDFMOD("ON", "Comp");
  EXPECT_EQ(VELGLB.pdfOptionBits, 3);
  vt::takeLines();
  vel::PDFMOD("ON", "FAST");
  vel::PDFMOD("MAYBE", "COMP");
  EXPECT_EQ(VELGLB.pdfOptionBits, 3);
  const auto lines = vt::takeLines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], " <<<< Warning   2: Incorrect parameter in PDFMOD!   (FAST)");
  EXPECT_TRUE(contains(lines[1], "Warning   2: Incorrect parameter in PDFMOD!")) << lines[1];
  vt::ScratchDir dir;
  vel::VELINI();
  vel::PDFMOD("OFF", "COMP");  // level 0 only
  EXPECT_EQ(VELGLB.pdfOptionBits, 3);
  EXPECT_TRUE(contains(vt::out(), "Warning   3: Incorrect level in PDFMOD!"));
  vel::VELFIN();
}

TEST(Pdf, MemoryDocumentIsHandedOverOnce) {
  vt::ScratchDir dir;
  vel::METAFL("PDF");
  vel::PDFMOD("ON", "BUFF");
  vel::PDFMOD("OFF", "COMP");
  vel::VELINI();
  for (int i = 0; i < 20000; ++i) line(10, 10, static_cast<real>(10 + i % 50), 20);  // beyond one step
  vel::VELFIN();
  EXPECT_FALSE(std::ifstream("velumo.pdf").good());  // no file
  EXPECT_FALSE(contains(vt::out(), "velumo.pdf"));

  int size = 0, ires = 0;
  vel::QQPDF6(nullptr, 0, size);
  EXPECT_GT(size, vel::kPdfMemoryStep);
  std::string copy(static_cast<size_t>(size), '\0');
  vel::QQPDF6(copy.data(), size - 1, ires);
  EXPECT_EQ(ires, -3);  // too small: the document stays
  vel::QQPDF6(copy.data(), size, ires);
  EXPECT_EQ(ires, size);
  vel::QQPDF6(copy.data(), size, ires);
  EXPECT_EQ(ires, -2);  // handed over already
  vel::QQPDF6(nullptr, 0, ires);
  EXPECT_EQ(ires, size);  // its size is still known
  std::ofstream("mem.pdf", std::ios::binary) << copy;
  expectQpdfClean("mem.pdf");
  EXPECT_EQ(copy.substr(copy.size() - 6), "%%EOF\n");
}

// ---------------------------------------------------------------------------
// Number formatting

TEST(Pdf, NumbersAreFormattedAsPrintfDoes) {
  std::mt19937_64 rng(12345);
  std::uniform_real_distribution<double> wide(-2e6, 2e6), page(-1, 900);
  const double special[] = {0.0, -0.0, 0.005, 0.015, 0.125, 2.675, 1.0005, -0.001, 999999.995, 1e9, -1e9, 5e-324};
  for (int decimals = 1; decimals <= 3; ++decimals) {
    auto check = [&](double v) {
      char want[64], got[64];
      std::snprintf(want, sizeof want, "%.*f", decimals, v);
      *vel::pdf::putFixed(got, v, decimals) = '\0';
      ASSERT_STREQ(got, want) << v;
    };
    for (double v : special) check(v);
    for (int i = 0; i < 200000; ++i) {
      check(wide(rng));
      check(page(rng));
      check(static_cast<float>(page(rng)));
      check(std::round(page(rng) * 1000) / 1000 + 0.0005);  // near ties
    }
  }
  char buf[32];
  *vel::pdf::putFixed(buf, std::nan(""), 2) = '\0';
  EXPECT_STREQ(buf, "0.00");
  *vel::pdf::putFixed(buf, 1e300, 2) = '\0';
  EXPECT_STREQ(buf, "1000000000.00");
}
