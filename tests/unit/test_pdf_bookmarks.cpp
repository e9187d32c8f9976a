// PDF bookmarks turned into the document outline, and documents built in
// memory and handed to the application.
#include <map>
#include "regex_support.h"
#include <string>
#include <vector>

#include "control/device.h"
#include "control/new_page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "output/pdf.h"
#include "output/pdf_bookmarks.h"
#include "pdf_support.h"
#include "support.h"

using vel::VELGLB;

namespace {

// One PDFMRK call: title and level are passed through as written, and newPage first calls NEWPAG
// so the bookmark lands on the next page.
struct Mark {
  std::string title, level;
  bool newPage = false;  // NEWPAG before the bookmark
};

// Marks are issued in the given order, because where a level is accepted depends on the marks
// before it: a SECT before any CHAP is refused.
void bookmarks(const std::vector<Mark>& marks) {
  for (const Mark& m : marks) {
    if (m.newPage) vel::NEWPAG();
    vel::PDFMRK(m.title.c_str(), m.level.c_str());
  }
}

// Runs one whole PDF plot with compression turned off, so the dictionary text that the regexes
// below match stays readable, then returns the bytes written to velumo.pdf in the scratch
// directory.
std::string pdfWith(const vt::ScratchDir& dir, const std::vector<Mark>& marks) {
  vel::METAFL("PDF");
  vel::PDFMOD("OFF", "COMP");
  vel::VELINI();
  bookmarks(marks);
  vel::VELFIN();
  return dir.read("velumo.pdf");
}

// Gives the object number of the first "key N 0 R" in the dictionary, for example 7 for "/First 7
// 0 R", or 0 when the key is missing; outlineOf treats 0 as no relative.
int reference(const std::string& dict, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(dict, m, std::regex(key + " (\\d+) 0 R"))) return 0;
  return std::stoi(m[1]);
}

// Returns -1 when the key is missing; the sign is allowed because a /Count can be negative.
int integer(const std::string& dict, const std::string& key) {
  std::smatch m;
  if (!std::regex_search(dict, m, std::regex(key + " (-?\\d+)"))) return -1;
  return std::stoi(m[1]);
}

// The outline items by title, with their relatives by title.
struct Item {
  // Relatives are stored by title, with "" when there is none and "ROOT" for the outline root
  // itself.
  std::string parent, prev, next, first, last;
  int count = 0;
  int destPage = 0, destTop = 0;
};

struct Outline {
  std::string first, last;
  // Stays -1 when the catalog has no /Outlines or the root has no /Count.
  int count = -1;
  std::map<std::string, Item> items;
};

Outline outlineOf(const vt::PdfDoc& doc) {
  Outline o;
  // The catalog is taken to be object 1.
  const int root = reference(doc.dict(1), "/Outlines");
  if (root == 0) return o;
  std::map<int, std::string> titles;
  // Outline items are looked for in consecutive objects after the root, up to the first object
  // number the document lacks; objects without a /Title are skipped.
  for (int k = root + 1; doc.has(k); ++k) {
    std::smatch m;
    const std::string d = doc.dict(k);
    // The pattern allows backslash escapes inside the parentheses, so an escaped title such as
    // a\(b\) is captured with its escapes still in place.
    if (std::regex_search(d, m, std::regex("/Title \\(((?:[^()\\\\]|\\\\.)*)\\)"))) titles[k] = m[1];
  }
  auto name = [&](int k) { return k == root ? std::string("ROOT") : k == 0 ? std::string() : titles[k]; };
  const std::string r = doc.dict(root);
  o.first = name(reference(r, "/First"));
  o.last = name(reference(r, "/Last"));
  o.count = integer(r, "/Count");
  for (const auto& [k, title] : titles) {
    const std::string d = doc.dict(k);
    Item it{name(reference(d, "/Parent")), name(reference(d, "/Prev")), name(reference(d, "/Next")),
            name(reference(d, "/First")), name(reference(d, "/Last")), std::max(integer(d, "/Count"), 0)};
    std::smatch m;
    // The destination names a page object, which is turned into a 1-based page index through the
    // order of doc.pages(); with pages {5, 9, 13}, object 9 gives destPage 2. Without a match,
    // destPage and destTop stay 0.
    if (std::regex_search(d, m, std::regex("/Dest \\[(\\d+) 0 R /XYZ 0 (\\d+) 0\\]"))) {
      const std::vector<int> pages = doc.pages();
      for (size_t p = 0; p < pages.size(); ++p)
        if (pages[p] == std::stoi(m[1])) it.destPage = static_cast<int>(p) + 1;
      it.destTop = std::stoi(m[2]);
    }
    // Keyed by title, so a repeated title keeps only the last item.
    o.items[title] = it;
  }
  return o;
}


// qpdf must exit with status 0 and also print no WARNING line.
void expectQpdfClean(const std::string& file) {
  vt::ToolResult r = vt::runTool({"qpdf", "--check", file});
  EXPECT_EQ(r.status, 0) << r.output;
  EXPECT_EQ(r.output.find("WARNING"), std::string::npos) << r.output;
}

}  // namespace

// "sect" and "SECTION" are accepted as the section level just like "SECT", as the parent links of
// a1 and b1 show.
TEST(PdfBookmarks, ChaptersAndSectionsBecomeTheOutline) {
  vt::ScratchDir dir;
  const vt::PdfDoc doc(pdfWith(dir, {{"A", "CHAP"},
                                     {"a1", "sect"},
                                     {"a2", "SECT", true},
                                     {"B", "CHAP"},
                                     {"b1", "SECTION", true},
                                     {"x", "SUBS"}}));
  expectQpdfClean("velumo.pdf");
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{});
  EXPECT_NE(doc.dict(1).find("/PageMode /UseOutlines"), std::string::npos);

  const Outline o = outlineOf(doc);
  EXPECT_EQ(o.first, "A");
  EXPECT_EQ(o.last, "B");
  // All six items are counted: A, a1, a2, B, b1 and x.
  EXPECT_EQ(o.count, 6);
  ASSERT_EQ(o.items.size(), 6u);
  const Item& A = o.items.at("A");
  EXPECT_EQ(A.parent, "ROOT");
  EXPECT_EQ(A.next, "B");
  EXPECT_EQ(A.first, "a1");
  EXPECT_EQ(A.last, "a2");
  EXPECT_EQ(A.count, 2);
  const Item& a2 = o.items.at("a2");
  EXPECT_EQ(a2.prev, "a1");
  EXPECT_EQ(a2.next, "");
  EXPECT_EQ(a2.parent, "A");
  const Item& B = o.items.at("B");
  EXPECT_EQ(B.prev, "A");
  EXPECT_EQ(B.last, "b1");  // the last child, not the last descendant
  // B has only one child, b1, yet its count is 2 because x, under b1, is counted too.
  EXPECT_EQ(B.count, 2);
  const Item& b1 = o.items.at("b1");
  EXPECT_EQ(b1.parent, "B");
  EXPECT_EQ(b1.prev, "");
  EXPECT_EQ(b1.first, "x");
  EXPECT_EQ(o.items.at("x").parent, "b1");

  // Each points at the page it was recorded on, at the top of the MediaBox.
  const std::vector<int> pages = {1, 1, 2, 2, 3, 3};
  // A and a1 fall on page 1; NEWPAG before a2 moves a2 and B to page 2; NEWPAG before b1 moves b1
  // and x to page 3.
  const char* order[] = {"A", "a1", "a2", "B", "b1", "x"};
  std::smatch m;
  const std::string page = doc.dict(doc.pages().at(0));
  // The height of the first page's MediaBox is the expected top coordinate of every destination.
  ASSERT_TRUE(std::regex_search(page, m, std::regex("/MediaBox \\[0 0 \\d+ (\\d+)\\]")));
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(o.items.at(order[i]).destPage, pages[i]) << order[i];
    EXPECT_EQ(o.items.at(order[i]).destTop, std::stoi(m[1])) << order[i];
  }
}

// "early" is refused because no chapter exists yet, "PART" is not a level, and "deep" skips the
// section level; only A is recorded.
TEST(PdfBookmarks, BadCallsRecordNothing) {
  vt::ScratchDir dir;
  const vt::PdfDoc doc(pdfWith(dir, {{"early", "SECT"}, {"odd", "PART"}, {"A", "CHAP"}, {"deep", "PARA"}}));
  EXPECT_EQ(vt::takeWarnings(),
            (std::vector<std::string>{" <<<< Warning 101: Bad structure for bookmarks in PDFMRK!",
                                      " <<<< Warning   2: Incorrect parameter in PDFMRK!   (PART)",
                                      " <<<< Warning 101: Bad structure for bookmarks in PDFMRK!"}));
  const Outline o = outlineOf(doc);
  EXPECT_EQ(o.count, 1);
  EXPECT_EQ(o.items.size(), 1u);
  // Once VELFIN has run, PDFMRK is refused with level 0, and only a warning comes out.
  vel::PDFMRK("late", "CHAP");
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in PDFMRK!   (   0)"});
}

TEST(PdfBookmarks, TitlesAreEscapedAndCut) {
  vt::ScratchDir dir;
  // The title is 260 characters long, and the expected output keeps the first 255: 254 t's and
  // then u.
  const std::string longTitle = std::string(254, 't') + "uvw   ";
  const vt::PdfDoc doc(pdfWith(dir, {{"a(b)\\c", "CHAP"}, {"unbalanced ) (", "CHAP"}, {longTitle, "CHAP"}}));
  expectQpdfClean("velumo.pdf");
  const std::string all = doc.bytes();
  EXPECT_NE(all.find("/Title (a\\(b\\)\\\\c)"), std::string::npos);
  EXPECT_NE(all.find("/Title (unbalanced \\) \\()"), std::string::npos);
  EXPECT_NE(all.find("/Title (" + std::string(254, 't') + "u)"), std::string::npos);
  vt::ToolResult r = vt::runTool({"qpdf", "--json", "--json-key=outlines", "velumo.pdf"});
  // Once qpdf decodes the title, the escapes are gone: the JSON holds a(b)\c, with its backslash
  // escaped for JSON.
  EXPECT_NE(r.output.find("\"title\": \"a(b)\\\\c\""), std::string::npos) << r.output;
}

// A bookmark made during a PostScript plot must not appear in the next PDF plot.
TEST(PdfBookmarks, OnlyPdfPlotsRecordThem) {
  vt::ScratchDir dir;
  vel::METAFL("POST");
  vel::VELINI();
  bookmarks({{"PostScript", "CHAP"}});
  vel::VELFIN();
  const vt::PdfDoc doc(pdfWith(dir, {}));
  EXPECT_EQ(reference(doc.dict(1), "/Outlines"), 0);
  EXPECT_EQ(doc.bytes().find("/Title"), std::string::npos);
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{});
}

TEST(PdfBuffer, DocumentIsHandedOverOnce) {
  vt::ScratchDir dir;
  vel::METAFL("PDF");
  vel::PDFMOD("ON", "BUFF");
  vel::VELINI();
  vel::PDFMRK("In memory", "CHAP");
  vel::VELFIN();
  vt::takeLines();

  int size = -9;
  // A null buffer with length 0 only asks for the size of the document.
  vel::PDFBUF(nullptr, 0, size);
  ASSERT_GT(size, 100);
  std::string buf(static_cast<size_t>(size), '\0');
  int got = -9;
  // One byte short is refused with -3 and copies nothing.
  vel::PDFBUF(buf.data(), size - 1, got);
  EXPECT_EQ(got, -3);
  // A negative length raises a warning and leaves got as it was.
  vel::PDFBUF(buf.data(), -1, got);
  EXPECT_EQ(got, -3);  // unchanged
  vel::PDFBUF(buf.data(), size, got);
  EXPECT_EQ(got, size);
  EXPECT_EQ(buf.substr(0, 8), "%PDF-1.3");
  {
    FILE* f = std::fopen("copy.pdf", "wb");
    std::fwrite(buf.data(), 1, buf.size(), f);
    std::fclose(f);
  }
  expectQpdfClean("copy.pdf");
  EXPECT_NE(reference(vt::PdfDoc(buf).dict(1), "/Outlines"), 0);
  // The document is handed over only once; a second read gets 0 and the empty-buffer warning.
  vel::PDFBUF(buf.data(), size, got);
  EXPECT_EQ(got, 0);
  vel::PDFBUF(nullptr, 0, got);
  EXPECT_EQ(got, size);  // the size of the last document stays known
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{" <<<< Warning   2: Incorrect parameter in PDFBUF!   (  -1)",
                                      " <<<< Warning 101: Internal PDF buffer is empty in PDFBUF!"}));
}

// got stays 5 in all three refusals: during the plot the call is at level 1, a PDF plot made
// without buffer mode has no buffer, and after METAFL("POST") the format is not PDF.
TEST(PdfBuffer, OnlyAfterABufferedPdfPlot) {
  vt::ScratchDir dir;
  int got = 5;
  char buf[8];
  vel::METAFL("PDF");
  vel::VELINI();
  vel::PDFBUF(buf, 8, got);
  vel::VELFIN();
  vel::PDFBUF(buf, 8, got);
  vel::METAFL("POST");
  vel::PDFBUF(buf, 8, got);
  EXPECT_EQ(got, 5);
  EXPECT_EQ(vt::takeWarnings(),
            (std::vector<std::string>{" <<<< Warning   3: Incorrect level in PDFBUF!   (   1)",
                                      " <<<< Warning 101: Buffer output is not enabled for PDF in PDFBUF!",
                                      " <<<< Warning 101: Output format is not PDF in PDFBUF!"}));
}
