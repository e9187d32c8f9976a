// Dialogs on an Xvfb server, driven from inside the process: nested dialogs
// opened from callbacks (timers of the event loop), the table's room for
// boxes, scales and their snapping through the registered callback, field
// texts, geometry, the file selection box closed by the window manager, and
// the cursor input in a draw widget with clicks and keys from xdotool.
// gtest before Xlib, whose macros (None, Bool) collide with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <Xm/Xm.h>
#include <Xm/Scale.h>
#include <Xm/TextF.h>
// clang-format on

#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "control/process_state.h"
#include "control/velglb.h"
#include "support.h"
#include "widgets/dialog_layer.h"
#include "widgets/widgets.h"
#include "xvfb_support.h"

namespace {

using vel::dlg;

class DialogWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { server = new vt::Xvfb("1280x1024x24"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    ASSERT_TRUE(server->ok()) << "Xvfb did not start";
    setenv("DISPLAY", server->display().c_str(), 1);
    vel::SWGMOD("XWIN");
    vt::watchdog(30);
  }
  void TearDown() override {
    for (pid_t p : helpers_) waitpid(p, nullptr, 0);
    vel::testing::resetProcessState();
    vt::watchdog(0);
  }

  // Runs a shell command beside the event loop (xdotool after a pause).
  void later(const std::string& command) {
    pid_t p = fork();
    if (p == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    helpers_.push_back(p);
  }

  // Calls f from inside the running event loop.
  template <class F>
  static void soon(F* f) {
    XtAppAddTimeOut(
        dlg.app, 0, [](XtPointer data, XtIntervalId*) { (*static_cast<F*>(data))(); }, f);
  }

  static void ok(int level) { vel::qqdcb2(nullptr, reinterpret_cast<XtPointer>(static_cast<intptr_t>(level)), nullptr); }

  static void drain() {
    XSync(dlg.display, False);
    while (XtAppPending(dlg.app)) XtAppProcessEvent(dlg.app, XtIMAll);
  }

  static vt::Xvfb* server;
  std::vector<pid_t> helpers_;
};
vt::Xvfb* DialogWindow::server = nullptr;

TEST_F(DialogWindow, NestedDialogsFromCallbacks) {
  // Each level opens the next from a callback; the ninth is refused.
  std::vector<int> ids;
  std::function<void()> next = [&] {
    int id = 0;
    vel::WGINI("VERT", id);
    ids.push_back(id);
    if (id == -1) {
      ok(1);  // OK of the first level ends every level
      return;
    }
    int label = 0;
    vel::WGLAB(id, "x", label);
    soon(&next);
    vel::WGFIN();
  };
  next();
  EXPECT_EQ(ids, (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, -1}));
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{">>>> Too many nested widgets!"});
  EXPECT_EQ(dlg.iwgini, 2);
  EXPECT_EQ(dlg.nlevel, 0);
  EXPECT_EQ(vel::VELGLB.dialogState, 2);
}

TEST_F(DialogWindow, NestedStartsReuseOnlyTheRecordsOfEndedDialogs) {
  int main = 0, label = 0, late = 0;
  std::vector<int> nested;
  vel::WGINI("VERT", main);
  vel::WGLAB(main, "x", label);
  std::function<void()> endLevel2 = [] { ok(2); };
  std::function<void()> step = [&] {
    // A widget of the running dialog made from its callback, then two
    // nested dialogs one after the other.
    vel::WGLAB(main, "late", late);
    for (int i = 0; i < 2; ++i) {
      int id = 0, field = 0;
      vel::WGINI("VERT", id);
      vel::WGTXT(id, "abc", field);
      nested.push_back(id);
      soon(&endLevel2);
      vel::WGFIN();
    }
    ok(1);
  };
  soon(&step);
  vel::WGFIN();
  EXPECT_EQ(late, 3);
  EXPECT_EQ(nested, (std::vector<int>{4, 4}));
  EXPECT_EQ(dlg.records[late - 1].type, vel::kLabel);

  // A dialog started before its parent's WGFIN frees nothing.
  int first = 0, second = 0, inner = 0;
  vel::WGINI("VERT", first);
  vel::WGINI("VERT", second);
  vel::WGLAB(second, "x", inner);
  EXPECT_EQ((std::vector<int>{first, second, inner}), (std::vector<int>{1, 2, 3}));
  std::function<void()> end2 = [] { ok(2); };
  std::function<void()> end1 = [] { ok(1); };
  soon(&end2);
  vel::WGFIN();
  soon(&end1);
  vel::WGFIN();
  EXPECT_EQ(dlg.iwgini, 2);
}

TEST_F(DialogWindow, BoxesNeedARecordPerButton) {
  int main = 0, id = 0;
  vel::WGINI("VERT", main);
  for (int i = 0; i < 149; ++i) vel::WGLAB(main, "", id);
  ASSERT_EQ(dlg.nwid, 150);
  std::string sixty = "1";
  for (int i = 2; i <= 60; ++i) sixty += "|" + std::to_string(i);
  vt::takeLines();
  vel::WGBOX(main, vel::FStr(sixty), 1, id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(dlg.nwid, 150);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{">>>> Too many widgets in WGBOX!"});
  std::string fortyNine = sixty.substr(0, sixty.find("|50"));
  vel::WGBOX(main, vel::FStr(fortyNine), 2, id);
  EXPECT_EQ(id, 151);
  EXPECT_EQ(dlg.nwid, 200);
  int sel = 0;
  vel::GWGBOX(id, sel);
  EXPECT_EQ(sel, 2);
  vel::SENDOK();
  vel::WGFIN();
}

TEST_F(DialogWindow, ScalesAndTheirSnapping) {
  int main = 0, wide = 0, id = 0;
  vel::WGINI("VERT", main);
  vel::WGSCL(main, "Wide", -1.25, 1.25, -0.25, 1, wide);
  int minimum = 0, maximum = 0, value = 0;
  XtVaGetValues(dlg.handles[wide - 1], XmNminimum, &minimum, XmNmaximum, &maximum, XmNvalue, &value, nullptr);
  EXPECT_EQ((std::vector<int>{minimum, maximum, value}), (std::vector<int>{-13, 13, -3}));
  // Toolkit integers that do not fit 32 bits.
  vel::WGSCL(main, "Huge", 0, 1e9, 1, 2, id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{"<<<< Value is out of range in WGSCL!"});

  struct Case {
    float step, start, moved, want;
  };
  const Case cases[] = {{2, 4, 7, 6}, {2, 8, 7, 8}, {3, 0, 4, 3}, {3, 9, 10, 9}, {-1, 4, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.moved));
    vel::wgs.xsclstp = c.step;
    vel::WGSCL(main, "", 0, 10, c.start, 0, id);
    Widget w = dlg.handles[id - 1];
    XmScaleCallbackStruct cbs{};
    cbs.reason = XmCR_VALUE_CHANGED;
    cbs.value = static_cast<int>(c.moved);
    XtCallCallbacks(w, XmNvalueChangedCallback, &cbs);
    vel::real got = 0;
    vel::GWGSCL(id, got);
    EXPECT_EQ(got, c.want);
    XtVaGetValues(w, XmNvalue, &value, nullptr);
    if (c.step > 0) {
      EXPECT_EQ(value, static_cast<int>(c.want));
    }
  }
  vel::SENDOK();
  vel::WGFIN();
}

TEST_F(DialogWindow, GeometryOfFieldsDrawWidgetsAndCentring) {
  int main = 0, field = 0, draw = 0, wide = 0;
  vel::wgs.icenop = 1;
  vel::WGINI("VERT", main);
  vel::WGLTXT(main, "Name", "abc", 40, field);
  vel::WGLTXT(main, "All", "", 150, wide);
  vel::WGDRAW(main, draw);
  auto geometry = [](int index) {
    Position x = 0;
    Dimension w = 0, h = 0;
    XtVaGetValues(dlg.handles[index], XmNx, &x, XmNwidth, &w, XmNheight, &h, nullptr);
    return std::vector<int>{x, w, h};
  };
  const int cell = vel::defaultWidth(), left = dlg.n_left;
  ASSERT_EQ(cell, 20 * dlg.nwchar);
  EXPECT_EQ(geometry(field - 2)[0], left);
  EXPECT_EQ(geometry(field - 2)[1], cell * 60 / 100);
  EXPECT_EQ(geometry(field - 1)[0] + geometry(field - 1)[1], left + cell);
  EXPECT_EQ(geometry(field - 1)[1], cell * 40 / 100);
  EXPECT_EQ(geometry(wide - 2)[1], 1);  // NWTH 150 counts as 100
  EXPECT_EQ(geometry(wide - 1)[1], cell);
  EXPECT_EQ(geometry(draw - 1)[1], geometry(draw - 1)[2]);  // square by default
  std::vector<int> shell;
  std::function<void()> look = [&] {
    Window root;
    int x, y;
    unsigned w, h, border, depth;
    XGetGeometry(dlg.display, XtWindow(dlg.levels[1].shell), &root, &x, &y, &w, &h, &border, &depth);
    shell = {x, dlg.nxmax};
    ok(1);
  };
  soon(&look);
  vel::WGFIN();
  ASSERT_EQ(shell.size(), 2u);
  EXPECT_EQ(shell[0], (1280 - shell[1]) / 2);
}

TEST_F(DialogWindow, FieldTextsAreTakenAtOkAndByTheQueries) {
  int main = 0, field = 0, file = 0;
  vel::WGINI("VERT", main);
  vel::WGTXT(main, "abc", field);
  vel::WGFIL(main, "Open", "in.dat", "*.dat", file);
  vel::REAWGT();
  XmTextFieldSetString(dlg.handles[field - 1], const_cast<char*>("typed"));
  XmTextFieldSetString(dlg.handles[file - 1], const_cast<char*>("out.dat"));
  char text[10];
  vel::GWGTXT(field, vel::FBuf(text, 10));
  EXPECT_EQ(std::string(text, 10), "typed     ");
  EXPECT_STREQ(dlg.records[file - 1].text, "in.dat");
  vel::SENDOK();
  EXPECT_STREQ(dlg.records[file - 1].text, "out.dat");
  vel::WGFIN();
  vel::GWGFIL(file, vel::FBuf(text, 10));
  EXPECT_EQ(std::string(text, 10), "out.dat   ");
}

// What a window manager sends when the user closes a window.
void requestClose(Widget shell) {
  XEvent e{};
  e.xclient.type = ClientMessage;
  e.xclient.window = XtWindow(shell);
  e.xclient.message_type = XInternAtom(dlg.display, "WM_PROTOCOLS", False);
  e.xclient.format = 32;
  e.xclient.data.l[0] = static_cast<long>(XInternAtom(dlg.display, "WM_DELETE_WINDOW", False));
  XSendEvent(dlg.display, XtWindow(shell), False, 0, &e);
}

TEST_F(DialogWindow, HelpBoxClosedByTheWindowManager) {
  int main = 0;
  vel::WGINI("VERT", main);
  vel::REAWGT();
  Widget help = XtNameToWidget(dlg.levels[1].menuBar, "Help");
  ASSERT_NE(help, nullptr);
  XtCallCallbacks(help, XmNactivateCallback, nullptr);
  drain();
  Widget box = XtNameToWidget(help, "helpbox_popup");
  ASSERT_NE(box, nullptr);
  requestClose(box);
  for (int i = 0; i < 200 && XtNameToWidget(help, "helpbox_popup"); ++i) {
    drain();
    usleep(10000);
  }
  EXPECT_EQ(XtNameToWidget(help, "helpbox_popup"), nullptr);
  vel::SENDOK();
  vel::WGFIN();
}

TEST_F(DialogWindow, FileSelectionBoxClosedByTheWindowManager) {
  int main = 0, file = 0;
  vel::WGINI("VERT", main);
  vel::WGFIL(main, "Open", "in.dat", "*.dat", file);
  vel::REAWGT();
  Widget entry = dlg.handles[file - 2];
  ASSERT_NE(entry, nullptr);
  XtCallCallbacks(entry, XmNactivateCallback, nullptr);
  drain();
  Widget box = dlg.dialog_shell;
  ASSERT_NE(box, nullptr);
  XtCallCallbacks(entry, XmNactivateCallback, nullptr);  // only raises the open box
  EXPECT_EQ(dlg.dialog_shell, box);
  drain();
  requestClose(box);
  for (int i = 0; i < 200 && dlg.dialog_shell; ++i) {
    drain();
    usleep(10000);
  }
  EXPECT_EQ(dlg.dialog_shell, nullptr);
  EXPECT_STREQ(dlg.records[file - 1].text, "in.dat");
  vel::SENDOK();
  vel::WGFIN();
}

// ---------------------------------------------------------------------------
// Cursor input in a draw widget

class CursorInput : public DialogWindow {
 protected:
  void SetUp() override {
    DialogWindow::SetUp();
    if (HasFatalFailure()) return;
    int main = 0;
    vel::WGINI("VERT", main);
    vel::WGDRAW(main, draw_);
    vel::REAWGT();
    window_ = static_cast<int>(XtWindow(dlg.handles[draw_ - 1]));
    drain();
  }
  void TearDown() override {
    if (draw_ != 0) {
      vel::SENDOK();
      vel::WGFIN();
    }
    DialogWindow::TearDown();
  }
  std::string at(int x, int y) {
    return "mousemove --window " + std::to_string(window_) + " " + std::to_string(x) + " " + std::to_string(y);
  }
  int draw_ = 0, window_ = 0;
};

TEST_F(CursorInput, TestOfTheWindow) {
  int x[1] = {window_}, y[1] = {0}, n = 0, w = 0, op = 0;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ(op, 0);
  x[0] = window_ + 12345;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ(op, 1);
}

TEST_F(CursorInput, PointsUpToTheCapacity) {
  later("sleep 0.3; xdotool " + at(10, 11) + " click 1 " + at(20, 21) + " click 1 " + at(30, 31) + " click 1 " +
        at(40, 41) + " click 1 click 2");
  int x[3] = {}, y[3] = {}, n = 3, w = window_, op = 2;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(op, 1);
  EXPECT_EQ((std::vector<int>{x[0], y[0], x[1], y[1], x[2], y[2]}), (std::vector<int>{10, 11, 20, 21, 30, 31}));
}

TEST_F(CursorInput, OnePointAndADrag) {
  later("sleep 0.3; xdotool " + at(7, 8) + " click 1");
  int x[2] = {}, y[2] = {}, n = 2, w = window_, op = 1;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ((std::vector<int>{x[0], y[0], w, op}), (std::vector<int>{7, 8, 0, 0}));

  // Pauses between the moves, so that the toolkit does not merge them.
  later("sleep 0.3; xdotool " + at(5, 5) + " mousedown 1; for p in 15 25 35; do sleep 0.1; xdotool " +
        "mousemove --window " + std::to_string(window_) + " $p $p; done; sleep 0.1; xdotool mouseup 1");
  w = window_;
  op = 3;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(op, 1);
  EXPECT_EQ((std::vector<int>{x[0], y[0]}), (std::vector<int>{5, 5}));
}

TEST_F(CursorInput, ClosingTheDialogEndsTheWait) {
  std::function<void()> close = [] { requestClose(dlg.levels[1].shell); };
  soon(&close);
  int x[2] = {}, y[2] = {}, n = 2, w = window_, op = 2;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ((std::vector<int>{w, op}), (std::vector<int>{0, 0}));
  EXPECT_EQ(dlg.levels[1].endFlag, 1);
}

TEST_F(CursorInput, PositionAndKey) {
  // Shift alone does not end the wait; the key a does, with its code.
  later("sleep 0.3; xdotool " + at(50, 60) + " key shift; sleep 0.2; xdotool key a");
  int x[1] = {0}, y[1] = {0}, n = 2, w = window_, op = 4;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ(w, 97);
  EXPECT_EQ((std::vector<int>{x[0], y[0]}), (std::vector<int>{50, 60}));

  later("sleep 0.3; xdotool key Return");
  w = window_;
  op = 4;
  n = 2;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ(w, 13);
  // Sub-mode 1 moves the pointer and returns; 3 reads it.
  x[0] = 33;
  y[0] = 44;
  n = 1;
  w = window_;
  op = 4;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ(w, 0);
  x[0] = y[0] = 0;
  n = 3;
  w = window_;
  op = 4;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ((std::vector<int>{x[0], y[0], w}), (std::vector<int>{33, 44, 0}));
}

}  // namespace
