#include "output/pdf_bookmarks.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>

#include "control/level.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "output/pdf.h"
#include "output/pdf_writer.h"

namespace vel {

namespace {

constexpr int kLevels = 5;  // CHAP, SECT, SUBS, PARA, SUBP
constexpr size_t kMaxTitle = 255;

struct PdfBookmark {
  int level;
  int page;  // 1 = the first page of the document
  std::string title;
};

// The bookmarks of the document being drawn, in call order.
std::vector<PdfBookmark> pmrk_pdf;

[[maybe_unused]] const bool resetRegistered = registerResetHook(clearPdfBookmarks);

void warnText(std::string_view text) {
  QQSERR(text);
  WARNIN(101);
}

// A PDF literal string: parentheses and backslashes would end it early or
// swallow the next character.
void appendLiteral(std::string& out, std::string_view text) {
  out += '(';
  for (char c : text) {
    if (c == '(' || c == ')' || c == '\\') out += '\\';
    out += c;
  }
  out += ')';
}

void appendInt(std::string& out, long long value) {
  char num[24];
  out.append(num, pdf::putInt(num, value));
}

void appendLine(std::string& out, const char* key, long long value, const char* suffix) {
  out += key;
  appendInt(out, value);
  out += suffix;
  out += '\n';
}

void emit(const std::string& s) { qqpdfbuf(s.data(), static_cast<int>(s.size())); }

}  // namespace

void clearPdfBookmarks() {
  pmrk_pdf.clear();
  pmrk_pdf.shrink_to_fit();
}

void QQPDF9(std::string_view title, int level, int& ierr) {
  if (level < 0 || level >= kLevels) {
    ierr = 1;
    return;
  }
  // Every level above this one needs a bookmark before it.
  bool seen[kLevels] = {};
  for (const PdfBookmark& b : pmrk_pdf) seen[b.level] = true;
  for (int l = 0; l < level; ++l) {
    if (!seen[l]) {
      ierr = 2;
      return;
    }
  }
  try {
    pmrk_pdf.push_back({level, pdf::doc().npag_pdf, std::string(title)});
  } catch (const std::bad_alloc&) {
    ierr = 3;
    return;
  }
  ierr = 0;
}

void PDFMRK(FStr cstr, FStr copt) {
  if (CHKINI("PDFMRK") != 0) return;
  const int level = lookupKeyword("CHAP+SECT+SUBS+PARA+SUBP", copt);
  if (level == 0) return;
  // Only a PDF document can show them; those of other formats would end up in
  // the next PDF document with the page numbers of another plot.
  if (VELGLB.deviceCode != 511) return;
  std::string_view title = cstr.sv();
  title = title.substr(0, std::min(title.find('\0'), title.size()));
  title = trimmed(title);
  title = title.substr(0, std::min(title.size(), kMaxTitle));
  int ierr = 0;
  QQPDF9(title, level - 1, ierr);
  if (ierr == 1) warnText("Bad parameter");
  if (ierr == 2) warnText("Bad structure for bookmarks");
  if (ierr == 3 || ierr == 4) warnText("Not enough memory");
}

int qqpdfmrk() {
  const int n = static_cast<int>(pmrk_pdf.size());
  if (n == 0) return 0;
  const pdf::Document& d = pdf::doc();
  const int root = d.nobj_pdf;

  // Relatives by index 1..n (0 is the outline dictionary): the parent is
  // the nearest earlier bookmark of a higher level, siblings share a parent.
  std::vector<int> parent(static_cast<size_t>(n) + 1, 0), prev(parent), next(parent), first(parent), last(parent),
      count(parent);
  {
    std::vector<int> open;  // the chain of ancestors of the next bookmark
    for (int i = 1; i <= n; ++i) {
      const int level = pmrk_pdf[static_cast<size_t>(i - 1)].level;
      while (!open.empty() && pmrk_pdf[static_cast<size_t>(open.back() - 1)].level >= level) open.pop_back();
      const int p = open.empty() ? 0 : open.back();
      parent[static_cast<size_t>(i)] = p;
      if (last[static_cast<size_t>(p)] != 0) {
        prev[static_cast<size_t>(i)] = last[static_cast<size_t>(p)];
        next[static_cast<size_t>(last[static_cast<size_t>(p)])] = i;
      } else {
        first[static_cast<size_t>(p)] = i;
      }
      last[static_cast<size_t>(p)] = i;
      for (int a : open) ++count[static_cast<size_t>(a)];
      open.push_back(i);
    }
  }
  std::vector<int> pages;
  for (int k = 1; k < d.nobj_pdf && k < static_cast<int>(d.ityp_pdf.size()); ++k)
    if (d.ityp_pdf[static_cast<size_t>(k)] == kPdfPage) pages.push_back(k);

  std::string s;
  qqpdfobj(root, kPdfOutline);
  s = "<< /Type /Outlines\n";
  appendLine(s, "   /First ", root + first[0], " 0 R");
  appendLine(s, "   /Last ", root + last[0], " 0 R");
  appendLine(s, "   /Count ", n, "");
  s += ">>\nendobj\n";
  emit(s);

  for (int i = 1; i <= n; ++i) {
    const PdfBookmark& b = pmrk_pdf[static_cast<size_t>(i - 1)];
    const size_t k = static_cast<size_t>(i);
    qqpdfobj(root + i, kPdfOutline);
    s = "<< /Title ";
    appendLiteral(s, b.title);
    s += '\n';
    appendLine(s, "   /Parent ", root + parent[k], " 0 R");
    if (prev[k] != 0) appendLine(s, "   /Prev ", root + prev[k], " 0 R");
    if (next[k] != 0) appendLine(s, "   /Next ", root + next[k], " 0 R");
    if (count[k] > 0) {
      appendLine(s, "   /First ", root + first[k], " 0 R");
      appendLine(s, "   /Last ", root + last[k], " 0 R");
      appendLine(s, "   /Count ", count[k], "");
    }
    if (b.page >= 1 && b.page <= static_cast<int>(pages.size())) {
      s += "   /Dest [";
      appendInt(s, pages[static_cast<size_t>(b.page - 1)]);
      s += " 0 R /XYZ 0 ";
      appendInt(s, d.nheight_pdf);
      s += " 0]\n";
    }
    s += ">>\nendobj\n";
    emit(s);
  }
  clearPdfBookmarks();
  return root;
}

void PDFBUF(char* iarray, int n, int& iret) {
  if (JQQLEV(0, 0, "PDFBUF") != 0) return;
  const VelGlobal& g = VELGLB;
  if (g.deviceCode != 511) {
    warnText("Output format is not PDF");
    return;
  }
  if ((g.pdfOptionBits & 2) == 0) {
    warnText("Buffer output is not enabled for PDF");
    return;
  }
  if (n < 0) {
    WARNI1(2, n);
    return;
  }
  QQPDF6(iarray, n, iret);
  if (iret == -1) {
    WARNIN(53);
    iret = 0;
  } else if (iret == -2) {
    warnText("Internal PDF buffer is empty");
    iret = 0;
  }
}

}  // namespace vel
