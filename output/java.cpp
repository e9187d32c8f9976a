/*
 * Writes the plot as Java applet source: javaHeader writes the comment lines, the imports and the
 * class declaration, then opens paint, and each drawing call writes one Graphics statement. A
 * counter shared by these calls splits paint into paint2, paint3 and so on after every 2000
 * statements. Each method calls the next one just before it closes. javaHeader has to come first,
 * since it resets the counter and the method number.
 */
#include "output/java.h"

#include <algorithm>
#include <array>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/protocol.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "output/record_chunk.h"

namespace vel {

namespace {

// A Java method may hold at most 64 KB of bytecode, which about 4000 drawLine
// calls fill; the paint method therefore goes on in a new method after this
// many statements.
constexpr int kStatementsPerMethod = 2000;

// Statements written across the whole chain of paint methods; it is not reset per method, so the
// split test counts from the header.
int statementCount = 0;
int methodNumber = 1;

void line(std::string_view s) { fio::writeRecord(VELGLB.plotUnit, s); }

// Called before every statement of the paint method.
void beginStatement() {
  // At the 2001st statement the count is 2000, so "paint2 (g);" and "}" close paint and "private
  // void paint2(Graphics g) {" opens before the statement is written.
  if (statementCount > 0 && statementCount % kStatementsPerMethod == 0) {
    ++methodNumber;
    RecordPiece call;
    call.text("  paint").number(methodNumber).text(" (g);");
    line(call.view());
    line("  }");
    RecordPiece open;
    open.text("private void paint").number(methodNumber).text("(Graphics g) {");
    line(open.view());
  }
  ++statementCount;
}

// A name equal to one of these words gets an underscore appended.
constexpr std::array<std::string_view, 53> kReservedWords = {
    "abstract", "assert",    "boolean",   "break",      "byte",      "case",         "catch",    "char",
    "class",    "const",     "continue",  "default",    "do",        "double",       "else",     "enum",
    "extends",  "final",     "finally",   "float",      "for",       "goto",         "if",       "implements",
    "import",   "instanceof", "int",      "interface",  "long",      "native",       "new",      "package",
    "private",  "protected", "public",    "return",     "short",     "static",       "strictfp", "super",
    "switch",   "synchronized", "this",   "throw",      "throws",    "transient",    "try",      "void",
    "volatile", "while",     "true",      "false",      "null",
};

// Letters, digits, '_' and '$'; any other character, including a non-ASCII byte, becomes '_'.
bool identifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
}

}  // namespace

std::string javaClassName(std::string_view fileName) {
  std::string_view name = trimmed(fileName);
  size_t slash = name.rfind('/');
  if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
  name = trimmed(name.substr(0, name.find('.')));
  // At most 80 characters of the name are kept.
  name = name.substr(0, std::min<size_t>(name.size(), 80));
  // javac accepts only identifiers as class names.
  std::string id;
  // A leading digit or an empty name gets a leading underscore: "3d.plot" gives "_3d", and ""
  // gives "_".
  if (name.empty() || (name[0] >= '0' && name[0] <= '9')) id += '_';
  for (char c : name) id += identifierChar(c) ? c : '_';
  // The check runs after replacement, so "class.met" gives "class_".
  if (std::find(kReservedWords.begin(), kReservedWords.end(), id) != kReservedWords.end()) id += '_';
  return id;
}

void javaHeader(int width, int height) {
  statementCount = 0;
  methodNumber = 1;
  char date[10], time[8];
  // The buffer widths 10 and 8 match the string views written below.
  DATTIM(FBuf(date, 10), FBuf(time, 8));
  line("// VELUMO Java Metafile");
  line(fio::Rec().A("// Creator: VELUMO ").F(kVersion, 4, 1));
  line(fio::Rec().A("// Date   : ").A(std::string_view(date, 10)).A(", ").A(std::string_view(time, 8)));
  line(fio::Rec().A("// Size   : ").I(width, 5).A(" ").I(height, 5));
  line("");
  line("import java.applet.*;");
  line("import java.awt.*;");
  line("");
  line("public class " + javaClassName(fieldView(VELGLB.plotFileName)) + " extends Applet {");
  line("public void paint(Graphics g) {");
}

void javaLine(int x1, int y1, int x2, int y2) {
  beginStatement();
  RecordPiece r;
  r.text("  g.drawLine (").number(x1).text(",").number(y1).text(",").number(x2).text(",").number(y2).text(");");
  line(r.view());
}

void javaColour(int r, int g, int b) {
  beginStatement();
  RecordPiece p;
  p.text("  g.setColor (new Color (").number(r).text(",").number(g).text(",").number(b).text("));");
  line(p.view());
}

void javaFillRect(int x, int y, int w, int h) {
  beginStatement();
  RecordPiece r;
  r.text("  g.fillRect (").number(x).text(",").number(y).text(",").number(w).text(",").number(h).text(");");
  line(r.view());
}

void javaClearRect(int w, int h) {
  beginStatement();
  RecordPiece r;
  r.text("  g.clearRect (0,0,").number(w).text(",").number(h).text(");");
  line(r.view());
}

}  // namespace vel
