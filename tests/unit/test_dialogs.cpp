// The dialog layer without a display: the keyword check, the widget table
// and its refusals, the messages of SWGCB and of the queries, item strings,
// scale snapping, and the dialog fields that no reset touches.
#include <gtest/gtest.h>

#include <climits>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "control/device.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "support.h"
#include "widgets/dialog_layer.h"
#include "widgets/widgets.h"

namespace {

using vel::FBuf;
using vel::FStr;

// A terminal dialog whose answers come from a string.
class TerminalDialog : public ::testing::Test {
 protected:
  // Every test starts in the ASCI dialog mode with an empty answer source, so any dialog that
  // reads input meets end of input at once.
  void SetUp() override {
    vel::SWGMOD("ASCI");
    answers("");
  }
  void TearDown() override {
    // Input is detached before the stream is closed, so the dialog layer is never left holding a
    // closed stream between tests.
    vel::setTerminalInput(nullptr);
    if (input_) std::fclose(input_);
  }
  void answers(const std::string& text) {
    // The old stream reads from text_'s buffer, so it has to be closed before text_ is overwritten
    // on the next line.
    if (input_) std::fclose(input_);
    text_ = text;
    // fmemopen reads straight from text_, which is why the text is kept in the fixture for the
    // stream's whole life; an empty answer opens /dev/null instead of a zero-length memory stream.
    input_ = text_.empty() ? std::fopen("/dev/null", "r") : fmemopen(text_.data(), text_.size(), "r");
    vel::setTerminalInput(input_);
  }
  // Opens a dialog with the given layout and returns the ID that WGINI writes back; the tests
  // below expect 1, the main parent of a fresh table.
  int start(const char* layout = "VERT") {
    int id = 0;
    vel::WGINI(layout, id);
    return id;
  }

 private:
  std::string text_;
  std::FILE* input_ = nullptr;
};

TEST_F(TerminalDialog, KeywordsAndIdentifiers) {
  // "DIAG" is not a layout keyword: the ID keeps the caller's 77, no dialog opens (state 0) and
  // exactly one warning line is printed.
  int id = 77;
  vel::WGINI("DIAG", id);
  EXPECT_EQ(id, 77);
  EXPECT_EQ(vel::VELGLB.dialogState, 0);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{" <<<< Warning: Not allowed parameter in WGINI!   (DIAG)"});
  // Keywords are accepted in any letter case and with letters past the fourth, and each opens a
  // fresh table: parent 1, first child 2, and WGFIN moves the state to 2.
  for (const char* layout : {"vert", "VERTICAL", "hori", "Form"}) {
    SCOPED_TRACE(layout);
    id = 0;
    vel::WGINI(layout, id);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(vel::VELGLB.dialogState, 1);
    int label = 0;
    vel::WGLAB(id, "", label);
    EXPECT_EQ(label, 2);
    vel::WGFIN();
    EXPECT_EQ(vel::VELGLB.dialogState, 2);
  }
  // WGBAS checks its keyword the same way and warns under its own name.
  vel::WGBAS(1, "DIAG", id);
  EXPECT_EQ(vt::takeLines().back(), " <<<< Warning: Not allowed parameter in WGBAS!   (DIAG)");
}

TEST_F(TerminalDialog, CreatorRefusals) {
  int id = 0;
  vel::WGLAB(1, "x", id);
  EXPECT_EQ(id, -1);
  const int main = start();
  int label = 0, pop = 0, entry = 0;
  vel::WGLAB(main, "x", label);
  struct Case {
    std::string line;
    int id;
  };
  std::vector<Case> got;
  // Clears earlier output, calls one creator with r = 0 and keeps its last printed line ("" if
  // none) together with the ID it returned, so the cases are compared by position in the list
  // below.
  auto run = [&](auto f) {
    vt::takeLines();
    int r = 0;
    f(r);
    auto lines = vt::takeLines();
    got.push_back({lines.empty() ? "" : lines.back(), r});
  };
  // A label cannot be a parent, and 0, 99 and INT_MIN name no widget.
  run([&](int& r) { vel::WGLAB(label, "x", r); });
  run([&](int& r) { vel::WGDLIS(0, "A|B", 1, r); });
  run([&](int& r) { vel::WGBUT(99, "x", 1, r); });
  // The smallest int is an ID like any other that no widget has.
  run([&](int& r) { vel::WGBUT(INT_MIN, "x", 1, r); });
  run([&](int& r) { vel::WGDLIS(INT_MIN, "A|B", 1, r); });
  // The value 11 lies above the range 0 to 10 and -1 below it, so both scales are refused.
  run([&](int& r) { vel::WGSCL(main, "Size", 0, 10, 11, 1, r); });
  run([&](int& r) { vel::WGSCL(main, "Size", 0, 10, -1, 1, r); });
  // WGPOP refuses a label, and WGAPP takes only a popup as its parent.
  run([&](int& r) { vel::WGPOP(label, "P", r); });
  vel::WGPOP(main, "P", pop);
  run([&](int& r) { vel::WGAPP(label, "E", r); });
  vel::WGAPP(pop, "E", entry);
  run([&](int& r) { vel::WGPOP(pop, "Sub", r); });
  const std::vector<std::string> lines = {
      ">>>> Not allowed parent ID in WGLAB!",  ">>>> Not allowed parent ID in WDGLIS!",
      ">>>> Not allowed parent ID in WGBUT!",  ">>>> Not allowed parent ID in WGBUT!",
      ">>>> Not allowed parent ID in WDGLIS!", "<<<< Value is out of range in WGSCL!",
      "<<<< Value is out of range in WGSCL!",  ">>>> Not allowed ID in WGPOP!",
      ">>>> Parent must be a Popup widget in WGAPP!", ""};
  ASSERT_EQ(got.size(), lines.size());
  // The loop stops one short because the last case, a popup inside a popup, prints nothing and is
  // checked separately.
  for (size_t i = 0; i + 1 < got.size(); ++i) {
    EXPECT_EQ(got[i].line, lines[i]);
    EXPECT_EQ(got[i].id, -1);
  }
  EXPECT_GT(got.back().id, 0);  // a popup in a popup is a submenu
  // Once WGFIN has closed the dialog, every creator and MSGBOX report the missing WGINI, each in
  // call order.
  vel::WGFIN();
  vt::takeLines();
  vel::WGLAB(main, "x", id);
  vel::WGPOP(main, "P", id);
  vel::WGAPP(pop, "E", id);
  vel::MSGBOX("text");
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{">>>> No call to WGINI before in WGLAB!", ">>>> No call to WGINI before in WGPOP!",
                                      ">>>> No call to WGINI before in WGAPP!",
                                      ">>>> No call to WGINI before in MSGBOX!"}));
}

TEST_F(TerminalDialog, TheTableHoldsTwoHundredRecords) {
  const int main = start();
  int id = 0;
  // The main parent holds record 1, so 198 drawing widgets take IDs 2 to 199 and leave exactly one
  // free record.
  for (int i = 2; i <= 199; ++i) vel::WGDRAW(main, id);
  EXPECT_EQ(id, 199);
  vt::takeLines();
  // A labelled text field needs two records: with one left it is refused
  // and nothing is made.
  vel::WGLTXT(main, "Name", "", 50, id);
  EXPECT_EQ(id, -1);
  vel::WGFIL(main, "File", "", "*", id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{">>>> Too many widgets in WGLTXT!", ">>>> Too many widgets in WGFIL!"}));
  // The single free record still takes a one-record widget, ID 200, and the next widget is
  // refused; a new WGINI after WGFIN numbers from 1 again.
  vel::WGDRAW(main, id);
  EXPECT_EQ(id, 200);
  vel::WGDRAW(main, id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{">>>> Too many widgets in WGDRAW!"});
  vel::WGFIN();
  EXPECT_EQ(start(), 1);
}

TEST_F(TerminalDialog, CallbackRefusals) {
  // The routine does nothing; only the stored pointer is compared.
  auto routine = reinterpret_cast<vel::Routine>(+[](int*, int*) {});
  int array[2] = {};
  vel::SWGCB(1, routine, array);
  const int main = start();
  int label = 0, button = 0;
  vel::WGLAB(main, "x", label);
  vel::WGPBUT(main, "Press", button);
  // Parent and label widgets cannot take callbacks, and both 0 and the ID just past the last
  // widget are out of range; SWGCBK reports under SWGCB's name.
  vel::SWGCB(main, routine, array);
  vel::SWGCB(label, routine, array);
  vel::SWGCBK(0, routine);
  vel::SWGCB(button + 1, routine, array);
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{">>>> No call to WGINI before in SWGCB!", "", "x",
                                      ">>>> Callbacks cannot be defined for Parent widgets",
                                      ">>>> Callbacks cannot be defined for Label widgets",
                                      "<<<< Not allowed widget ID in SWGCB!", "<<<< Not allowed widget ID in SWGCB!"}));
  vel::SWGCBK(button, routine);
  // Records are indexed from 0 while widget IDs start at 1, hence button - 1.
  EXPECT_EQ(vel::dlg.records[button - 1].callback, routine);
  EXPECT_EQ(vel::dlg.records[button - 1].flag, 1);
}

TEST_F(TerminalDialog, Queries) {
  int i = 5;
  vel::real x = 5;
  char text[8] = "xxxxxxx";
  // Before WGINI every query reports and leaves a defined result: -1 for numbers, blanks for text.
  vel::GWGBUT(1, i);
  EXPECT_EQ(i, -1);
  vel::GWGSCL(1, x);
  EXPECT_EQ(x, -1);
  vel::GWGTXT(1, FBuf(text, 7));
  EXPECT_EQ(std::string(text, 7), "       ");
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{"<<<< Not call to WGINI before GWGBUT!",
                                                       "<<<< Not call to WGINI before GWGSCL!",
                                                       "<<<< Not call to WGINI before GWGTXT!"}));
  // The answers are taken in widget order: "y" sets the toggle, the second line fills the text
  // field, and the list finds none left.
  answers("y\nA long answer\n");
  const int main = start();
  int toggle = 0, field = 0, list = 0;
  vel::WGBUT(main, "Grid", 0, toggle);
  vel::WGTXT(main, "abc", field);
  vel::WGLIS(main, "A|B|C", 3, list);  // end of input: the preselected item
  vel::WGFIN();
  vt::takeLines();
  // Asking with the query of another widget kind reports and gives -1.
  vel::GWGLIS(toggle, i);
  EXPECT_EQ(i, -1);
  vel::GWGBOX(list, i);
  EXPECT_EQ(i, -1);
  vel::GWGFIL(field, FBuf(text, 7));
  EXPECT_EQ(vt::takeLines(), (std::vector<std::string>{"<<<< Not allowed ID in GWGLIS!", "<<<< Not allowed ID in GWGBOX!",
                                                       "<<<< Not allowed ID in GWGFIL!"}));
  vel::GWGBUT(toggle, i);
  EXPECT_EQ(i, 1);
  vel::GWGLIS(list, i);
  EXPECT_EQ(i, 3);
  // The answer is cut to the seven characters of the caller's buffer: "A long answer" becomes "A
  // long ".
  vel::GWGTXT(field, FBuf(text, 7));
  EXPECT_EQ(std::string(text, 7), "A long ");
}

TEST(ItemStrings, CountPickAndAppend) {
  // Items are separators plus one, so a single blank is one item and empty items between or after
  // separators still count.
  EXPECT_EQ(vel::ITMCNT("A|B|C"), 3);
  EXPECT_EQ(vel::ITMCNT(" "), 1);
  EXPECT_EQ(vel::ITMCNT("A||   "), 3);

  struct Pick {
    const char* list;
    int n;
    std::string want;  // blank-padded to 10, or "unchanged"
  };
  const std::string longItem(100, 'x');
  const std::string list100 = "a|" + longItem;
  // Blanks inside an item are kept (" B"), an empty item comes back all blank, and index 0 or 4
  // leaves the buffer untouched and prints one warning each.
  const Pick picks[] = {
      {"Red|Green|Blue", 2, "Green     "}, {"Red|Green|Blue", 3, "Blue      "}, {"Red|Green|Blue", 1, "Red       "},
      {" A | B ", 2, " B        "},          {"", 1, "          "},              {"A||C", 2, "          "},
      {"Red|Green|Blue", 4, "unchanged"},   {"Red|Green|Blue", 0, "unchanged"},
  };
  for (const Pick& p : picks) {
    SCOPED_TRACE(std::string(p.list) + " " + std::to_string(p.n));
    char item[10];
    std::memset(item, '#', sizeof item);
    vel::ITMSTR(p.list, p.n, FBuf(item, 10));
    EXPECT_EQ(std::string(item, 10), p.want == "unchanged" ? std::string(10, '#') : p.want);
  }
  EXPECT_EQ(vt::takeLines(),
            (std::vector<std::string>{"<<<< Not allowed index in ITMSTR!", "<<<< Not allowed index in ITMSTR!"}));
  // Items longer than 80 characters come back cut to 80, never past the
  // caller's string.
  std::string wide(120, '#');
  vel::ITMSTR(FStr(list100), 2, FBuf(wide.data(), 120));
  EXPECT_EQ(wide, std::string(80, 'x') + std::string(40, ' '));

  char clis[12];
  std::memset(clis, ' ', sizeof clis);
  // ITMCAT writes after the last non-blank character, with a separator unless the buffer is still
  // blank; a blank item adds only its separator.
  vel::ITMCAT(FBuf(clis, 12), "Red");
  EXPECT_EQ(std::string(clis, 12), "Red         ");
  vel::ITMCAT(FBuf(clis, 12), "Green");
  EXPECT_EQ(std::string(clis, 12), "Red|Green   ");
  vel::ITMCAT(FBuf(clis, 12), " ");
  EXPECT_EQ(std::string(clis, 12), "Red|Green|  ");
  // Only eleven of the twelve places are used, so "|Blue" keeps just "|B"; "More" then finds no
  // room and changes nothing.
  vel::ITMCAT(FBuf(clis, 12), "Blue");  // only what fits
  EXPECT_EQ(std::string(clis, 12), "Red|Green||B");
  vel::ITMCAT(FBuf(clis, 12), "More");
  EXPECT_EQ(std::string(clis, 12), "Red|Green||B");

  // With the switch on, ';' replaces '|', so "A;B|C" splits into "A" and "B|C".
  vel::VELGLB.itemSeparatorOn = 1;
  vel::VELGLB.itemSeparator = ';';
  EXPECT_EQ(vel::ITMCNT("A;B|C"), 2);
}

TEST(ItemStrings, SplittingInTheDialogLayer) {
  // An empty string is still one item; qqdcls past the count warns and gives the last item, "C"
  // for index 7.
  EXPECT_EQ(vel::qqdnls(""), 1);
  EXPECT_EQ(vel::qqdnls("A||"), 3);
  EXPECT_EQ(vel::qqdcls("A|B|C", 2), "B");
  EXPECT_EQ(vel::qqdcls("A|B|C", 7), "C");
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{"<<<< Not allowed index in QQDCLS!"});
  const std::string longItem(300, 'y');
  // Items are cut to 255 characters, and the two trailing separators add two empty items, four in
  // all.
  auto items = vel::splitItems("a|" + longItem + "||", '|');
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[1].size(), 255u);
  EXPECT_EQ(items[2], "");
  // Twenty thousand items in one pass.
  std::string big;
  // Builds "1|2|...|20000" with no separator before the first item.
  for (int i = 1; i <= 20000; ++i) big.append(i > 1 ? "|" : "").append(std::to_string(i));
  items = vel::splitItems(big, '|');
  ASSERT_EQ(items.size(), 20000u);
  EXPECT_EQ(items[19999], "20000");
}

TEST(ScaleSnapping, NearestGridValueAndTies) {
  struct Case {
    double previous, moved, step, want;
  };
  // The moved value goes to the nearest multiple of step, and a tie goes to the previous value: 7
  // with step 2 lies between 6 and 8 and gives 6 after 4 but 8 after 8; 0.7 / 0.25 = 2.8 gives
  // 0.75.
  const Case cases[] = {
      {4, 7, 2, 6},    {8, 7, 2, 8},    {0, 4, 3, 3},       {0, 5, 3, 6},    {4, 4, 2, 4},
      {4, 5, 2, 4},    {4, 3, 2, 4},    {-1, -2.4, 1, -2},
      {0.5, 0.7, 0.25, 0.75},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.previous) + " -> " + std::to_string(c.moved));
    EXPECT_DOUBLE_EQ(vel::snapScaleValue(c.previous, c.moved, c.step), c.want);
  }
}

TEST(DialogFields, NoPlotStartOrResetTouchesThem) {
  vt::ScratchDir dir;
  vel::SWGMOD("ASCI");
  // These dialog fields are set before the plot to values unlike the ones ASCI sets, so the checks
  // below can tell whether VELINI or VELFIN reset them.
  vel::VELGLB.itemSeparatorOn = 1;
  vel::VELGLB.itemSeparator = ';';
  vel::VELGLB.scaleOrientation = 1;
  vel::METAFL("POST");
  vel::VELINI();
  vel::VELFIN();
  EXPECT_EQ(vel::VELGLB.dialogMode, 2);
  EXPECT_EQ(vel::VELGLB.itemSeparatorOn, 1);
  EXPECT_EQ(vel::VELGLB.itemSeparator, ';');
  EXPECT_EQ(vel::VELGLB.scaleOrientation, 1);
  // An unknown mode keyword warns and leaves the mode ASCI set (2) unchanged.
  vel::SWGMOD("TEXT");
  EXPECT_EQ(vt::takeLines().back(), " <<<< Warning: Not allowed parameter in SWGMOD!   (TEXT)");
  EXPECT_EQ(vel::VELGLB.dialogMode, 2);
}

}  // namespace
