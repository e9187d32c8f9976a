// The settings of later dialogs and the changes to a running one, the state
// and window queries without a display: their messages, and what the records
// keep in terminal mode. On a display: tests/unit/test_dialog_window.cpp.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "control/velglb.h"
#include "support.h"
#include "widgets/dialog_layer.h"
#include "widgets/widgets.h"

namespace {

using vel::dlg;
using vel::FBuf;
using vel::FStr;
using vel::wgs;
using Lines = std::vector<std::string>;

// ---------------------------------------------------------------------------
// Without a display

class DialogSettings : public ::testing::Test {
 protected:
  // Selects terminal dialogs and reads terminal input from /dev/null, so any prompt meets end of
  // file at once instead of waiting on stdin.
  void SetUp() override {
    vel::SWGMOD("ASCI");
    input_ = std::fopen("/dev/null", "r");
    vel::setTerminalInput(input_);
  }
  // The library's input is cleared before the stream is closed, so it never holds a closed FILE.
  void TearDown() override {
    vel::setTerminalInput(nullptr);
    std::fclose(input_);
  }
  std::FILE* input_ = nullptr;
};

// Each case runs one call and compares every line it printed. Earlier output is drained first, so
// lines from one case cannot spill into the next.
TEST_F(DialogSettings, SetterMessages) {
  struct Case {
    const char* what;
    std::function<void()> call;
    Lines lines;
  };
  const std::string bad = ">>>> Bad value in ";
  // Widths from -100 to -1 are accepted, while 0 and -101 are refused. A colour just below 0, such
  // as -0.00002, is refused with its own message, and an unknown keyword gives a warning that
  // quotes it.
  const Case cases[] = {
      {"width 0", [] { vel::SWGWTH(0); }, {bad + "SWGWTH!"}},
      {"width -101", [] { vel::SWGWTH(-101); }, {bad + "SWGWTH!"}},
      {"width -100", [] { vel::SWGWTH(-100); }, {}},
      {"width -1", [] { vel::SWGWTH(-1); }, {}},
      {"spacing refused", [] { vel::SWGSPC(4.0, -100.002); }, {bad + "SWGSPC!"}},
      {"colour out of range", [] { vel::SWGCLR(-0.00002, 0, 0, "BACK"); },
       {">>>> Not allowed paramter in SWGCLR!"}},
      {"colour keyword", [] { vel::SWGCLR(0, 0, 0, "BLUE"); },
       {" <<<< Warning: Not allowed parameter in SWGCLR!   (BLUE)"}},
      {"mask X", [] { vel::SWGOPT("X", "MASK"); }, {" <<<< Warning: Not allowed parameter in SWGOPT!   (X)"}},
      {"mask USER", [] { vel::SWGOPT("USER", "MASK"); }, {}},
      {"dwgf TOP", [] { vel::SWGOPT("TOP", "DWGF"); }, {}},
      {"option key", [] { vel::SWGOPT("CENT", "PLACE"); },
       {" <<<< Warning: Not allowed parameter in SWGOPT!   (PLACE)"}},
      {"step", [] { vel::SWGSTP(0); }, {bad + "SWGSTP!"}},
      {"draw factor", [] { vel::SWGDRW(-1); }, {bad + "SWGDRW!"}},
      {"type class", [] { vel::SWGTYP("VERT", "XYZ"); }, {" <<<< Warning: Not allowed parameter in SWGTYP!   (XYZ)"}},
      {"type keyword", [] { vel::SWGTYP("DIAG", "BOX"); },
       {" <<<< Warning: Not allowed parameter in SWGTYP!   (DIAG)"}},
      {"justification", [] { vel::SWGJUS("MID", "TXT"); },
       {" <<<< Warning: Not allowed parameter in SWGJUS!   (MID)",
        " <<<< Warning: Not allowed parameter in SWGJUS!   (TXT)"}},
      {"margin", [] { vel::SWGMRG(3, "MID"); }, {" <<<< Warning: Not allowed parameter in SWGMRG!   (MID)"}},
      {"live before WGINI", [] { vel::SWGBUT(1, 1); }, {"<<<< SWGBUT must be used between WGINI and WGFIN!"}},
      {"state before WGINI", [] { vel::SWGATT(2, "INAC", "STAT"); },
       {"<<<< SWGATT must be used between WGINI and WGFIN!"}},
      {"query before WGINI", [] {
         // A query made before WGINI sets the value to -1 and also prints a message.
         int v = 5;
         vel::GWGBUT(1, v);
         EXPECT_EQ(v, -1);
         vel::GWGXID(1, v);
         EXPECT_EQ(v, -1);
       },
       {"<<<< Not call to WGINI before GWGBUT!", "<<<< Not call to WGINI before GWGXID!"}},
  };
  // SCOPED_TRACE tags any failure with the name of the case.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    vt::takeLines();
    c.call();
    EXPECT_EQ(vt::takeLines(), c.lines);
  }
  // What the refused calls left and the accepted ones set.
  EXPECT_EQ(wgs.ndchar, -1);
  // The last accepted width, -1, is kept in ndchar. The refused SWGSPC call left the spacing as
  // checked here.
  EXPECT_EQ(wgs.x_hspace, 4.0f);
  EXPECT_EQ(wgs.x_vspace, 0.5f);
  EXPECT_EQ(wgs.xsclstp, -1.0f);
  EXPECT_EQ(wgs.icenop, 0);
  EXPECT_EQ(wgs.iboxtp, 0);
  // The background colour was never marked as set, because SWGCLR refused the call.
  EXPECT_EQ(wgs.colours[vel::kBack].set, 0);
  vel::SWGSPC(-100.001, 0.5);
  EXPECT_EQ(wgs.x_hspace, static_cast<float>(-100.001));
  // Lower-case full words such as "vertical" and "scale" are accepted. The vertical scale shows up
  // as scaleOrientation 1.
  vel::SWGTYP("vertical", "scale");
  vel::SWGTYP("HORI", "BOX");
  vel::SWGJUS("RIGHT", "LABEL");
  vel::SWGOPT("CENT", "POSI");
  vel::SWGOPT("BOTH", "CALL");
  vel::SWGMRG(7, "BOTT");
  // The separator is stored twice: in wgs.inewln and in VELGLB.itemSeparator.
  vel::SWGMIX("#", "SEP");
  EXPECT_EQ(vt::takeLines(), Lines{});
  EXPECT_EQ(vel::VELGLB.scaleOrientation, 1);
  EXPECT_EQ(wgs.iboxtp, 1);
  EXPECT_EQ(wgs.ilabjs, 2);
  // CENT/POSI sets icenop to 1, BOTH/CALL sets itxtcb to 2, and the bottom margin is stored in
  // nxmrg[3].
  EXPECT_EQ((std::vector<int>{wgs.icenop, wgs.itxtcb, wgs.nxmrg[3]}), (std::vector<int>{1, 2, 7}));
  EXPECT_EQ(wgs.inewln, '#');
  EXPECT_EQ(vel::VELGLB.itemSeparator, '#');
  // SWGPOS switches centring off; the help text breaks at the separator.
  vel::SWGPOS(10, 20);
  EXPECT_EQ((std::vector<int>{wgs.icenop, wgs.iposop, wgs.nxpos}), (std::vector<int>{0, 1, 10}));
  vel::SWGHLP("one#two");
  EXPECT_EQ(wgs.chelp, "one\ntwo");
  // A 100-character title is cut to 80 characters.
  vel::SWGTIT(FStr(std::string(100, 't')));
  EXPECT_EQ(wgs.ctitle, std::string(80, 't'));
}

TEST_F(DialogSettings, LiveChangesInTerminalModeReachTheQueries) {
  int main = 0, toggle = 0, push = 0, list = 0, box = 0, scale = 0, text = 0, ltext = 0, file = 0, stext = 0;
  vel::WGINI("VERT", main);
  vel::WGBUT(main, "Grid", 0, toggle);
  vel::WGPBUT(main, "Go", push);
  vel::WGLIS(main, "A|B|C", 1, list);
  vel::WGBOX(main, "P|Q|R", 1, box);
  vel::WGSCL(main, "Size", -2, 2, 0, 1, scale);
  vel::WGTXT(main, "abc", text);
  vel::WGLTXT(main, "Name", "", 50, ltext);
  vel::WGFIL(main, "Open", "in.dat", "*.dat", file);
  vel::WGSTXT(main, 3, 2, stext);
  // The lines printed while the widgets were built are discarded, so only the messages from the
  // changes below are compared.
  vt::takeLines();

  vel::SWGBUT(toggle, 7);
  vel::SWGLIS(list, 3);
  vel::SWGLIS(list, 4);  // no item: nothing changes
  // The box has three items, so 0 and 4 are each refused with "Not allowed value", and 2 is taken.
  vel::SWGBOX(box, 0);
  vel::SWGBOX(box, 4);
  vel::SWGBOX(box, 2);
  vel::SWGSCL(scale, -1.25);
  vel::SWGTXT(text, "xyz");
  vel::SWGFIL(file, "out.dat");
  vel::SWGTXT(stext, "one");
  vel::SWGATT(ltext, "INAC", "STAT");
  vel::SWGTXT(ltext, "ignored");  // inactive: left alone, silently
  // Each refused ID below gives one message, in call order. The IDs are 1 for STAT, a toggle for
  // LIST, a list for SWGBUT, and the ID after the last widget.
  vel::SWGATT(1, "INAC", "STAT");
  vel::SWGATT(toggle, "A|B", "LIST");
  vel::SWGBUT(list, 1);
  vel::SWGTXT(stext + 1, "x");
  vel::SWGATT(ltext, "GONE", "STAT");
  EXPECT_EQ(vt::takeLines(),
            (Lines{"<<<< Not allowed value in SWGBOX!", "<<<< Not allowed value in SWGBOX!",
                   "<<<< Not allowed ID in SWGATT!", "<<<< Not allowed ID in SWGATT!", "<<<< Not allowed ID in SWGBUT!",
                   "<<<< Not allowed ID in SWGTXT!", " <<<< Warning: Not allowed parameter in SWGATT!   (GONE)"}));
  int v = 0;
  vel::GWGATT(ltext, v, "STAT");
  EXPECT_EQ(v, 1);
  // Records are found by ID minus 1, so ltext - 2 is the record just before it, its label, which
  // also becomes inactive.
  EXPECT_EQ(dlg.records[ltext - 2].status, 1);  // its label too
  vel::GWGATT(1, v, "STAT");
  EXPECT_EQ(v, -1);
  v = 9;
  // An unknown attribute leaves v untouched at 9.
  vel::GWGATT(toggle, v, "MODE");
  EXPECT_EQ(v, 9);
  // In terminal mode no widget has a window, so the ID is -1.
  vel::GWGXID(toggle, v);
  EXPECT_EQ(v, -1);
  EXPECT_EQ(vt::takeLines(), (Lines{"<<<< Not allowed ID in GWGATT!",
                                    " <<<< Warning: Not allowed parameter in GWGATT!   (MODE)",
                                    "<<<< Widget is not realized in GWGXID!"}));
  // New items: the selection 3 lies beyond them and goes back to 1.
  vel::SWGATT(list, "X|Y", "LIST");
  EXPECT_EQ(dlg.records[list - 1].extra, 2);
  vel::SWGSCL(scale, 5);  // kept within the range
  vel::real limited = 0;
  vel::GWGSCL(scale, limited);
  // The value 5 is limited to the scale's maximum of 2.
  EXPECT_EQ(limited, 2);
  vel::SWGSCL(scale, -1.25);
  vel::SWGTXT(stext, "two");
  vel::SWGTXT(stext, "three");
  EXPECT_EQ(dlg.records[stext - 1].value, 2);
  vel::WGFIN();

  // After WGFIN, GWGATT is refused, while the value queries below still return what the records
  // kept.
  vel::GWGATT(toggle, v, "STAT");
  EXPECT_EQ(v, -1);
  EXPECT_EQ(vt::takeLines(), Lines{"<<<< GWGATT must be used between WGINI and WGFIN!"});
  int b = 0, l = 0, x = 0;
  vel::real s = 0;
  char t[10], f[10];
  vel::GWGBUT(toggle, b);
  vel::GWGLIS(list, l);
  vel::GWGBOX(box, x);
  vel::GWGSCL(scale, s);
  vel::GWGTXT(text, FBuf(t, 10));
  vel::GWGFIL(file, FBuf(f, 10));
  // The toggle set with 7 reads back as 1, the list is back at 1 after its new items, and the box
  // keeps 2.
  EXPECT_EQ((std::vector<int>{b, l, x}), (std::vector<int>{1, 1, 2}));
  EXPECT_EQ(s, static_cast<vel::real>(-1.25));
  // Text and file names come back padded with blanks to the buffer length.
  EXPECT_EQ(std::string(t, 10), "xyz       ");
  EXPECT_EQ(std::string(f, 10), "out.dat   ");
  // Asking a toggle for a list selection is refused with -1.
  vel::GWGLIS(toggle, l);
  EXPECT_EQ(l, -1);
  EXPECT_EQ(vt::takeLines(), Lines{"<<<< Not allowed ID in GWGLIS!"});
}

}  // namespace
