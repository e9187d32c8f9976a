// Dialogs on an Xvfb server, driven from inside the process: nested dialogs
// opened from callbacks (timers of the event loop), the table's room for
// boxes, scales and their snapping through the registered callback, field
// texts, geometry, the file selection box closed by the window manager, and
// the cursor input in a draw widget with clicks and keys from xdotool; the
// settings and the changes to a running dialog as the widgets show them.
// gtest before Xlib, whose macros (None, Bool) collide with its names.
#include <gtest/gtest.h>
// clang-format off
#include <X11/Xlib.h>
#include <Xm/Xm.h>
#include <Xm/DrawingA.h>
#include <Xm/List.h>
#include <Xm/ScrolledW.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrollBar.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>
// clang-format on

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "control/device.h"
#include "control/plot.h"
#include "control/process_state.h"
#include "draw/rectangles.h"
#include "raster/cursor_input.h"
#include "raster/window_routines.h"
#include "raster/window_settings.h"
#include "control/velglb.h"
#include "support.h"
#include "widgets/dialog_layer.h"
#include "widgets/widgets.h"
#include "xvfb_support.h"

namespace {

using vel::dlg;
using vel::FStr;
using vel::wgs;
using Lines = std::vector<std::string>;

class DialogWindow : public ::testing::Test {
 protected:
  // One X server serves the whole suite at 1280 by 1024 and depth 24; the centring and spacing
  // checks below rely on its 1280-pixel width.
  static void SetUpTestSuite() { server = new vt::Xvfb("1280x1024x24"); }
  static void TearDownTestSuite() {
    delete server;
    server = nullptr;
  }
  void SetUp() override {
    // An ASSERT in SetUp stops the test before the library opens a display that does not exist.
    ASSERT_TRUE(server->ok()) << "Xvfb did not start";
    // The last argument 1 overwrites any DISPLAY already set, so the library's dialogs open on
    // this server and not on the user's screen.
    setenv("DISPLAY", server->display().c_str(), 1);
    vel::SWGMOD("XWIN");
    vt::watchdog(30);
  }
  void TearDown() override {
    // Each helper is awaited, so an xdotool command that is still running cannot click or type
    // into the next test's dialog.
    for (pid_t p : helpers_) waitpid(p, nullptr, 0);
    vel::testing::resetProcessState();
    // A value of 0 turns off the watchdog armed in SetUp.
    vt::watchdog(0);
  }

  // Runs a shell command beside the event loop (xdotool after a pause).
  void later(const std::string& command) {
    // The child runs only the shell command; if execl fails it leaves with _exit and status 127,
    // so it never returns into a copy of the test that would run on in parallel, and it skips the
    // exit handlers and stdio buffers inherited from the parent.
    pid_t p = fork();
    if (p == 0) {
      execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // The pid is kept so that TearDown can wait for it.
    helpers_.push_back(p);
  }

  // Calls f from inside the running event loop.
  template <class F>
  static void soon(F* f) {
    // A zero-millisecond timer fires at the next turn of the event loop that WGFIN or QQDCU1 runs.
    // The lambda captures nothing, so it converts to the plain function pointer Xt needs, and f
    // travels as client data. f must live until the timer fires, which is why the tests pass local
    // std::function objects and declare them before the WGFIN that runs the loop.
    XtAppAddTimeOut(
        dlg.app, 0, [](XtPointer data, XtIntervalId*) { (*static_cast<F*>(data))(); }, f);
  }

  // The level is carried in the pointer argument, as Xt passes client data, and qqdcb2 is called
  // directly as if the OK of that level had been pressed.
  static void ok(int level) { vel::qqdcb2(nullptr, reinterpret_cast<XtPointer>(static_cast<intptr_t>(level)), nullptr); }

  static void drain() {
    // XSync first sends all queued requests and waits for the server to answer them, so every
    // event they cause is in the queue before the loop below empties it. XtIMAll also dispatches
    // timers and alternate inputs.
    XSync(dlg.display, False);
    while (XtAppPending(dlg.app)) XtAppProcessEvent(dlg.app, XtIMAll);
  }

  static vt::Xvfb* server;
  std::vector<pid_t> helpers_;
};
vt::Xvfb* DialogWindow::server = nullptr;

// Each level takes two records, the dialog and its label, so the starts get 1, 3, 5, up to 15. The
// ninth start is refused with -1 and a message. The single ok(1) then has to unwind all eight
// running loops.
TEST_F(DialogWindow, NestedDialogsFromCallbacks) {
  // Each level opens the next from a callback; the ninth is refused.
  std::vector<int> ids;
  // next refers to itself: it schedules its own next run before WGFIN. The following level
  // therefore opens from inside this level's event loop, and WGFIN does not return until the whole
  // chain ends.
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
    // The timer has to be added before WGFIN, because WGFIN keeps running the loop until the
    // dialog ends.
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

// main is 1, its label 2, and the label made from the running dialog's callback is 3. Each nested
// dialog then gets 4 with its field at 5. Because the second nested start again gets 4, the
// records of an ended nested dialog are reused, while record 3 still holds the late label.
TEST_F(DialogWindow, NestedStartsReuseOnlyTheRecordsOfEndedDialogs) {
  int main = 0, label = 0, late = 0;
  std::vector<int> nested;
  vel::WGINI("VERT", main);
  vel::WGLAB(main, "x", label);
  std::function<void()> endLevel2 = [] { ok(2); };
  // The first nested dialog must have ended before the second starts. Each one is ended by
  // endLevel2 from its own loop, and only then does ok(1) end the main level.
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
  // end2 fires in the inner WGFIN's loop and ends level 2. end1 is scheduled only after that WGFIN
  // returns, so that it ends level 1 in the outer loop.
  soon(&end2);
  vel::WGFIN();
  soon(&end1);
  vel::WGFIN();
  EXPECT_EQ(dlg.iwgini, 2);
}

// The main widget plus 149 labels fills 150 records. A box of 60 buttons would need 1 + 60 = 61
// more, 211 in all, and is refused without taking any record. One of 49 buttons needs 50 and
// brings nwid to exactly 200, with the box at 151.
TEST_F(DialogWindow, BoxesNeedARecordPerButton) {
  int main = 0, id = 0;
  vel::WGINI("VERT", main);
  for (int i = 0; i < 149; ++i) vel::WGLAB(main, "", id);
  ASSERT_EQ(dlg.nwid, 150);
  std::string sixty = "1";
  // The result is "1|2|…|60", sixty items.
  for (int i = 2; i <= 60; ++i) sixty.append(1, '|').append(std::to_string(i));
  vt::takeLines();
  vel::WGBOX(main, vel::FStr(sixty), 1, id);
  EXPECT_EQ(id, -1);
  EXPECT_EQ(dlg.nwid, 150);
  EXPECT_EQ(vt::takeLines(), std::vector<std::string>{">>>> Too many widgets in WGBOX!"});
  // The substring is cut before the first "|50", which leaves the items 1 to 49.
  std::string fortyNine = sixty.substr(0, sixty.find("|50"));
  vel::WGBOX(main, vel::FStr(fortyNine), 2, id);
  EXPECT_EQ(id, 151);
  EXPECT_EQ(dlg.nwid, 200);
  int sel = 0;
  vel::GWGBOX(id, sel);
  EXPECT_EQ(sel, 2);
  // Here, as in the tests below, SENDOK comes before WGFIN, so that WGFIN finds the dialog ended
  // and returns without user input.
  vel::SENDOK();
  vel::WGFIN();
}

TEST_F(DialogWindow, ScalesAndTheirSnapping) {
  int main = 0, wide = 0, id = 0;
  vel::WGINI("VERT", main);
  // The scale has one digit, so the toolkit integers are the values times ten, with halves rounded
  // away from zero: -12.5 becomes -13, 12.5 becomes 13 and -2.5 becomes -3.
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
  // The cases are step, start, moved and result. From 4, a move to 7 snaps up to 6, while from 8
  // the same 7 stays at 8, so a point half a step away goes toward the start. With step 3, 4 goes
  // to 3, and 10 from 9 stays at 9 because 12 lies beyond the maximum 10. A step of -1 leaves 7 as
  // it is.
  const Case cases[] = {{2, 4, 7, 6}, {2, 8, 7, 8}, {3, 0, 4, 3}, {3, 9, 10, 9}, {-1, 4, 7, 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.start) + " -> " + std::to_string(c.moved));
    vel::wgs.xsclstp = c.step;
    vel::WGSCL(main, "", 0, 10, c.start, 0, id);
    Widget w = dlg.handles[id - 1];
    // The struct is zeroed and passed straight to the registered valueChanged callback, as the
    // toolkit would pass it after a drag. This runs synchronously and needs no X events.
    XmScaleCallbackStruct cbs{};
    cbs.reason = XmCR_VALUE_CHANGED;
    cbs.value = static_cast<int>(c.moved);
    XtCallCallbacks(w, XmNvalueChangedCallback, &cbs);
    vel::real got = 0;
    vel::GWGSCL(id, got);
    EXPECT_EQ(got, c.want);
    XtVaGetValues(w, XmNvalue, &value, nullptr);
    // The widget's own value is compared only where snapping applies. With a negative step only
    // the value stored for GWGSCL is checked.
    if (c.step > 0) {
      EXPECT_EQ(value, static_cast<int>(c.want));
    }
  }
  vel::SENDOK();
  vel::WGFIN();
}

TEST_F(DialogWindow, ClicksAndKeysMoveAScaleOneStep) {
  // 0 to 10 at 4 with the step 2: the toolkit moves by 1 on a click in the
  // trough and on an arrow key, half a step, which must not snap back.
  int main = 0, scale = 0;
  // The step is set before WGINI so that the scale made below snaps to 2.
  vel::SWGSTP(2);
  vel::WGINI("VERT", main);
  vel::WGSCL(main, "", 0, 10, 4, 0, scale);
  vel::REAWGT();
  drain();
  Widget bar = nullptr;
  WidgetList children = nullptr;
  Cardinal count = 0;
  XtVaGetValues(dlg.handles[scale - 1], XmNchildren, &children, XmNnumChildren, &count, nullptr);
  // The trough is the scale's scroll-bar child. The last scroll bar found is the one used.
  for (Cardinal i = 0; i < count; ++i)
    if (XmIsScrollBar(children[i])) bar = children[i];
  ASSERT_NE(bar, nullptr);
  Dimension w = 0, h = 0;
  XtVaGetValues(bar, XmNwidth, &w, XmNheight, &h, nullptr);
  const std::string trough = "mousemove --window " + std::to_string(XtWindow(bar)) + " ";
  // The lambda polls for up to 200 times 10 ms, about two seconds, handling events each time, and
  // returns the last value read. A failed check therefore shows where the scale really stopped.
  auto value = [&](vel::real want) {
    vel::real got = -1;
    for (int i = 0; i < 200; ++i) {
      drain();
      vel::GWGSCL(scale, got);
      if (got == want) break;
      usleep(10000);
    }
    return got;
  };
  // A click 4 pixels from the right end of the trough pages up by 1, from 4 to 5. The value has to
  // snap on to 6, in the direction of the move, and not back to 4. The half-second pause lets this
  // thread reach its polling loop first.
  later("sleep 0.3; xdotool " + trough + std::to_string(w - 4) + " " + std::to_string(h / 2) + " click 1");
  EXPECT_EQ(value(6), 6);
  later("sleep 0.3; xdotool key Right");
  EXPECT_EQ(value(8), 8);
  // From 8, a click near the left end gives 7, which has to snap down to 6.
  later("sleep 0.3; xdotool " + trough + "4 " + std::to_string(h / 2) + " click 1");
  EXPECT_EQ(value(6), 6);
  later("sleep 0.3; xdotool key Left");
  EXPECT_EQ(value(4), 4);
  vel::SENDOK();
  vel::WGFIN();
}

TEST_F(DialogWindow, ANestedDialogOpensAtTheSamePlaceEachTime) {
  // The nested dialog is larger than the enclosing one; its second start
  // is placed from the enclosing dialog's size all the same.
  int main = 0, id = 0;
  vel::WGINI("VERT", main);
  vel::WGLAB(main, "Outer", id);
  std::vector<std::vector<int>> at;
  // The position is read in root coordinates from the nested shell, which is level 2. Then that
  // level is ended, so the loop below can open it again.
  std::function<void()> look = [&] {
    Window child;
    int x = 0, y = 0;
    XTranslateCoordinates(dlg.display, XtWindow(dlg.levels[2].shell), DefaultRootWindow(dlg.display), 0, 0, &x, &y,
                          &child);
    at.push_back({x, y});
    ok(2);
  };
  std::function<void()> open = [&] {
    for (int i = 0; i < 2; ++i) {
      int nested = 0, label = 0;
      vel::WGINI("VERT", nested);
      // Six labels of this width make the nested dialog larger than the outer one, which holds
      // only "Outer".
      for (int k = 0; k < 6; ++k) vel::WGLAB(nested, "A nested label, wider than the outer dialog", label);
      soon(&look);
      vel::WGFIN();
    }
    ok(1);
  };
  soon(&open);
  vel::WGFIN();
  ASSERT_EQ(at.size(), 2u);
  EXPECT_EQ(at[0], at[1]);
  // Three quarters across and two thirds down the enclosing dialog.
  const int width = vel::defaultWidth() + 2 * dlg.n_left;
  EXPECT_EQ(at[0][0], 3 * width / 4);
}

TEST_F(DialogWindow, GeometryOfFieldsDrawWidgetsAndCentring) {
  int main = 0, field = 0, draw = 0, wide = 0;
  // icenop 1 centres the dialog, which is checked at the end against the 1280-pixel screen.
  vel::wgs.icenop = 1;
  vel::WGINI("VERT", main);
  vel::WGLTXT(main, "Name", "abc", 40, field);
  vel::WGLTXT(main, "All", "", 150, wide);
  vel::WGDRAW(main, draw);
  // Record id lives in handles[id - 1]. For a labelled field, id - 1 is the field and id - 2 is
  // its label.
  auto geometry = [](int index) {
    Position x = 0;
    Dimension w = 0, h = 0;
    XtVaGetValues(dlg.handles[index], XmNx, &x, XmNwidth, &w, XmNheight, &h, nullptr);
    return std::vector<int>{x, w, h};
  };
  const int cell = vel::defaultWidth(), left = dlg.n_left;
  // For example, nwchar 8 gives a cell of 160. NWTH 40 then makes the label 96 wide at the left
  // margin and the field 64 wide, ending at left + 160.
  ASSERT_EQ(cell, 20 * dlg.nwchar);
  EXPECT_EQ(geometry(field - 2)[0], left);
  EXPECT_EQ(geometry(field - 2)[1], cell * 60 / 100);
  EXPECT_EQ(geometry(field - 1)[0] + geometry(field - 1)[1], left + cell);
  EXPECT_EQ(geometry(field - 1)[1], cell * 40 / 100);
  // Clamped to 100, the field takes the whole cell, and the label is left 1 pixel wide, the
  // smallest nonzero width.
  EXPECT_EQ(geometry(wide - 2)[1], 1);  // NWTH 150 counts as 100
  EXPECT_EQ(geometry(wide - 1)[1], cell);
  EXPECT_EQ(geometry(draw - 1)[1], geometry(draw - 1)[2]);  // square by default
  std::vector<int> shell;
  std::function<void()> look = [&] {
    Window root;
    int x, y;
    unsigned w, h, border, depth;
    // The x of the dialog's shell is compared below with the position that centres a dialog nxmax
    // pixels wide. For example, nxmax 400 gives (1280 - 400) / 2 = 440.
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
  // Setting the string stands in for typing into the realised fields.
  XmTextFieldSetString(dlg.handles[field - 1], const_cast<char*>("typed"));
  XmTextFieldSetString(dlg.handles[file - 1], const_cast<char*>("out.dat"));
  char text[10];
  // GWGTXT reads the widget as it is now. The result is padded with blanks to the buffer's 10
  // characters and has no terminator, which is why it is compared as a 10-character string.
  vel::GWGTXT(field, vel::FBuf(text, 10));
  EXPECT_EQ(std::string(text, 10), "typed     ");
  // The record still holds the starting text. It changes only when SENDOK takes the fields' texts.
  EXPECT_STREQ(dlg.records[file - 1].text, "in.dat");
  vel::SENDOK();
  EXPECT_STREQ(dlg.records[file - 1].text, "out.dat");
  vel::WGFIN();
  // After WGFIN, GWGFIL returns the text stored at OK, padded in the same way.
  vel::GWGFIL(file, vel::FBuf(text, 10));
  EXPECT_EQ(std::string(text, 10), "out.dat   ");
}

// What a window manager sends when the user closes a window.
void requestClose(Widget shell) {
  // This is a WM_PROTOCOLS ClientMessage with WM_DELETE_WINDOW as its first 32-bit datum. With an
  // empty event mask, XSendEvent delivers it to the client that created the window, that is, to
  // this process's shell.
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
  // The help entry of level 1's menu bar opens the help box. Its popup child is looked up by name.
  Widget help = XtNameToWidget(dlg.levels[1].menuBar, "Help");
  ASSERT_NE(help, nullptr);
  XtCallCallbacks(help, XmNactivateCallback, nullptr);
  drain();
  Widget box = XtNameToWidget(help, "helpbox_popup");
  ASSERT_NE(box, nullptr);
  requestClose(box);
  // The box is destroyed through the event loop, so the lookup is polled for up to about two
  // seconds.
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
  // The record just before the file field is the entry that opens the file selection box.
  Widget entry = dlg.handles[file - 2];
  ASSERT_NE(entry, nullptr);
  XtCallCallbacks(entry, XmNactivateCallback, nullptr);
  drain();
  Widget box = dlg.dialog_shell;
  ASSERT_NE(box, nullptr);
  XtCallCallbacks(entry, XmNactivateCallback, nullptr);  // only raises the open box
  EXPECT_EQ(dlg.dialog_shell, box);
  drain();
  // Closing the box must leave the record's text as it was: only a choice made in the box would
  // change it.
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
  // Each cursor test gets a realised dialog holding one draw widget. Its X window id is kept as an
  // int because QQDCU1 takes ints.
  void SetUp() override {
    DialogWindow::SetUp();
    // If the base SetUp failed, draw_ stays 0, and TearDown then skips ending a dialog that was
    // never started.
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
  // The command moves the pointer to x and y inside the draw widget's window.
  std::string at(int x, int y) {
    return "mousemove --window " + std::to_string(window_) + " " + std::to_string(x) + " " + std::to_string(y);
  }
  int draw_ = 0, window_ = 0;
};

TEST_F(CursorInput, TestOfTheWindow) {
  // The window id is passed in x[0]. op comes back as 0 for the draw widget's window and as 1 for
  // an id that is not one.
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
  // There is room for 3 points. Four button-1 clicks come in, and button 2 ends the input. The 3
  // points that fit come back in w, and op 1 marks that a point was left out.
  int x[3] = {}, y[3] = {}, n = 3, w = window_, op = 2;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(op, 1);
  EXPECT_EQ((std::vector<int>{x[0], y[0], x[1], y[1], x[2], y[2]}), (std::vector<int>{10, 11, 20, 21, 30, 31}));
}

TEST_F(CursorInput, OnePointAndADrag) {
  later("sleep 0.3; xdotool " + at(7, 8) + " click 1");
  // In mode 1 a single click returns its position, with w and op set to 0.
  int x[2] = {}, y[2] = {}, n = 2, w = window_, op = 1;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ((std::vector<int>{x[0], y[0], w, op}), (std::vector<int>{7, 8, 0, 0}));

  // Pauses between the moves, so that the toolkit does not merge them.
  later("sleep 0.3; xdotool " + at(5, 5) + " mousedown 1; for p in 15 25 35; do sleep 0.1; xdotool " +
        "mousemove --window " + std::to_string(window_) + " $p $p; done; sleep 0.1; xdotool mouseup 1");
  // Mode 3 records the drag. Its points are 5, 15, 25 and 35, four points for a room of 2, so w is
  // 2 and op 1 signals the overflow.
  w = window_;
  op = 3;
  vel::QQDCU1(x, y, n, w, op);
  EXPECT_EQ(w, 2);
  EXPECT_EQ(op, 1);
  EXPECT_EQ((std::vector<int>{x[0], y[0]}), (std::vector<int>{5, 5}));
}

TEST_F(CursorInput, PointsAndMovementThroughTheCursorRoutines) {
  // The window output draws into the widget; the counts and the overflow
  // flag come back as they do in a window of the driver.
  vel::METAFL("XWIN");
  // The plot output goes to the draw widget's window, and CSRUNI PIXEL makes the points come back
  // in the same pixels that xdotool uses.
  vel::SETXID(draw_, "WIDG");
  vel::VELINI();
  vel::WINMOD("NONE");
  vel::CSRUNI("PIXEL");
  later("sleep 0.3; xdotool " + at(10, 11) + " click 1 " + at(20, 21) + " click 1 click 2");
  int x[5] = {}, y[5] = {}, n = -1, iret = -1;
  // Two points fit in the room of 5, so iret is 0.
  vel::CSRPTS(x, y, 5, n, iret);
  EXPECT_EQ((std::vector<int>{n, iret}), (std::vector<int>{2, 0}));
  EXPECT_EQ((std::vector<int>{x[0], y[0], x[1], y[1]}), (std::vector<int>{10, 11, 20, 21}));

  later("sleep 0.3; xdotool " + at(5, 5) + " mousedown 1; for p in 15 25 35; do sleep 0.1; xdotool " +
        "mousemove --window " + std::to_string(window_) + " $p $p; done; sleep 0.1; xdotool mouseup 1");
  int mx[200] = {}, my[200] = {};
  // The four drag positions fit easily in 200. The first is 5,5 and the last 35,35.
  vel::CSRMOV(mx, my, 200, n, iret);
  EXPECT_EQ((std::vector<int>{n, iret}), (std::vector<int>{4, 0}));
  EXPECT_EQ((std::vector<int>{mx[0], my[0], mx[3], my[3]}), (std::vector<int>{5, 5, 35, 35}));
  vel::VELFIN();
}

TEST_F(CursorInput, ClosingTheDialogEndsTheWait) {
  // The close request for level 1's shell is sent from the timer, that is, while QQDCU1 already
  // waits.
  std::function<void()> close = [] { requestClose(dlg.levels[1].shell); };
  soon(&close);
  int x[2] = {}, y[2] = {}, n = 2, w = window_, op = 2;
  vel::QQDCU1(x, y, n, w, op);
  // The wait returns with w and op both 0, and the level is marked ended.
  EXPECT_EQ((std::vector<int>{w, op}), (std::vector<int>{0, 0}));
  EXPECT_EQ(dlg.levels[1].endFlag, 1);
}

TEST_F(CursorInput, PositionAndKey) {
  // Shift alone does not end the wait; the key a does, with its code.
  later("sleep 0.3; xdotool " + at(50, 60) + " key shift; sleep 0.2; xdotool key a");
  // With n 2 the call waits for a key. w returns the key's character code, 97 for a and 13 for
  // Return, and x and y return the pointer position.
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

// ---------------------------------------------------------------------------
// Settings and changes to the running dialog

class LiveDialog : public DialogWindow {
 protected:
  static void finish() {
    vel::SENDOK();
    vel::WGFIN();
  }
  static Window windowOf(int id) { return XtWindow(dlg.handles[id - 1]); }
  static bool mapped(Widget w) {
    XWindowAttributes a;
    XGetWindowAttributes(dlg.display, XtWindow(w), &a);
    // IsViewable requires the window and all its ancestors to be mapped. A widget inside a hidden
    // container therefore counts as hidden even if it is mapped itself.
    return a.map_state == IsViewable;
  }
};

TEST_F(LiveDialog, ColourSpacingTitleAndPosition) {
  // A red part above 1 is clamped, so the X colour gets the full 65535.
  vel::SWGCLR(1.00001, 0, 0, "BACK");
  ASSERT_EQ(wgs.colours[vel::kBack].set, 1);
  EXPECT_EQ(wgs.colours[vel::kBack].colour.red, 65535);
  // Negative spacings are percentages of the screen width: 10 % of 1280 is 128 pixels, both across
  // and down.
  vel::SWGSPC(-10, -10);
  vel::SWGTIT(FStr(std::string(60, 'a') + std::string(40, 'b')));
  vel::SWGPOS(100, 200);
  int main = 0, a = 0, b = 0;
  vel::WGINI("VERT", main);
  vel::WGLAB(main, "First", a);
  vel::WGLAB(main, "Second", b);
  vel::REAWGT();
  drain();
  // Both spacings are a tenth of the screen width.
  EXPECT_EQ((std::vector<int>{wgs.n_hspace, wgs.n_vspace}), (std::vector<int>{128, 128}));
  Position ya = 0, yb = 0;
  Dimension ha = 0;
  XtVaGetValues(dlg.handles[a - 1], XmNy, &ya, XmNheight, &ha, nullptr);
  XtVaGetValues(dlg.handles[b - 1], XmNy, &yb, nullptr);
  EXPECT_EQ(yb - ya - ha, 128);
  // The form is painted in pure red.
  Window form = windowOf(main);
  // One pixel at 2,2 of the form is read. On this 24-bit server pure red reads back as 0xff0000.
  XImage* img = XGetImage(dlg.display, form, 2, 2, 1, 1, AllPlanes, ZPixmap);
  ASSERT_NE(img, nullptr);
  const unsigned long pixel = XGetPixel(img, 0, 0);
  XDestroyImage(img);
  EXPECT_EQ(pixel, 0xff0000UL);
  // The title, cut to 80 characters, names the window.
  Window shell = XtWindow(dlg.levels[1].shell);
  char* name = nullptr;
  ASSERT_TRUE(XFetchName(dlg.display, shell, &name));
  // The 100-character title keeps its first 80 characters: the 60 a's and 20 of the b's.
  EXPECT_EQ(std::string(name), std::string(60, 'a') + std::string(20, 'b'));
  XFree(name);
  auto origin = [](Window w) {
    Window root, child;
    int x = 0, y = 0;
    XTranslateCoordinates(dlg.display, w, DefaultRootWindow(dlg.display), 0, 0, &x, &y, &child);
    (void)root;
    return std::vector<int>{x, y};
  };
  EXPECT_EQ(origin(shell), (std::vector<int>{100, 200}));
  finish();
  // The position was for that dialog only.
  vel::WGINI("VERT", main);
  vel::REAWGT();
  drain();
  EXPECT_EQ(origin(XtWindow(dlg.levels[1].shell)), (std::vector<int>{0, 0}));
  finish();
}

TEST_F(LiveDialog, StatesItemsSelectionsAndTexts) {
  int main = 0, ltext = 0, list = 0, dlist = 0, box = 0, scale = 0, toggle = 0, stext = 0;
  vel::WGINI("VERT", main);
  vel::WGLTXT(main, "Name", "abc", 50, ltext);
  vel::WGLIS(main, "A|B|C", 2, list);
  vel::WGDLIS(main, "A|B|C", 1, dlist);
  vel::WGBOX(main, "P|Q|R", 1, box);
  vel::WGSCL(main, "Size", -2, 2, 0, 1, scale);
  vel::WGBUT(main, "Grid", 0, toggle);
  vel::WGSTXT(main, 3, 3, stext);
  int container = 0, inner = 0;
  vel::WGBAS(main, "VERT", container);
  vel::WGLAB(container, "Inside", inner);
  vel::REAWGT();
  drain();
  // A container hides what lies in it, and nothing else.
  vel::SWGATT(container, "INVI", "STAT");
  drain();
  EXPECT_FALSE(mapped(dlg.handles[inner - 1]));
  EXPECT_TRUE(mapped(dlg.handles[main - 1]));
  // A labelled field has two widgets, and INVI and ACTI hide and show both.
  Widget field = dlg.handles[ltext - 1], label = dlg.handles[ltext - 2];
  ASSERT_TRUE(mapped(field) && mapped(label));
  vel::SWGATT(ltext, "INVI", "STAT");
  drain();
  EXPECT_FALSE(mapped(field));
  EXPECT_FALSE(mapped(label));
  vel::SWGATT(ltext, "ACTI", "STAT");
  drain();
  EXPECT_TRUE(mapped(field) && mapped(label));

  // New items, with the callbacks of the lists kept quiet.
  int calls = 0;
  // The callbacks are captureless lambdas converted to plain function pointers with the unary
  // plus, so they reach the counter through a static pointer.
  static int* counter = nullptr;
  counter = &calls;
  vel::SWGCBK(list, reinterpret_cast<vel::Routine>(+[](int*) { ++*counter; }));
  vel::SWGCBK(dlist, reinterpret_cast<vel::Routine>(+[](int*) { ++*counter; }));
  vel::SWGATT(list, "One|Two|Three|Four", "LIST");
  vel::SWGATT(dlist, "X|Y", "LIST");
  // New items and selections set from the program must not call the registered callbacks, which
  // the check of calls against 0 below confirms.
  vel::SWGLIS(list, 4);
  vel::SWGLIS(dlist, 2);
  int count = 0, *positions = nullptr, npos = 0;
  XtVaGetValues(dlg.handles[list - 1], XmNitemCount, &count, nullptr);
  EXPECT_EQ(count, 4);
  // XmList positions count from 1, so 4 is the item "Four".
  ASSERT_TRUE(XmListGetSelectedPos(dlg.handles[list - 1], &positions, &npos));
  EXPECT_EQ((std::vector<int>{npos, positions[0]}), (std::vector<int>{1, 4}));
  XtFree(reinterpret_cast<char*>(positions));
  int selected = 0;
  XtVaGetValues(dlg.handles[dlist - 1], XmNselectedPosition, &selected, nullptr);
  EXPECT_EQ(selected, 1);
  int got = 0;
  vel::GWGLIS(list, got);
  EXPECT_EQ(got, 4);
  vel::GWGLIS(dlist, got);
  EXPECT_EQ(got, 2);
  EXPECT_EQ(calls, 0);

  vel::SWGBOX(box, 3);
  // Button k of a box is the record box + k, that is, handles[box - 1 + k]. Button 3 is therefore
  // handles[box + 2] and button 1 handles[box].
  EXPECT_EQ(XmToggleButtonGetState(dlg.handles[box + 2]), True);  // button 3 follows the box's record
  EXPECT_EQ(XmToggleButtonGetState(dlg.handles[box]), False);
  vel::SWGBUT(toggle, 1);
  EXPECT_EQ(XmToggleButtonGetState(dlg.handles[toggle - 1]), True);
  // With one digit, -1.25 shows as -13 in the widget, yet GWGSCL returns exactly -1.25, not the
  // widget's rounded value.
  vel::SWGSCL(scale, -1.25);
  int value = 0;
  XmScaleGetValue(dlg.handles[scale - 1], &value);
  EXPECT_EQ(value, -13);
  vel::real x = 0;
  vel::GWGSCL(scale, x);
  EXPECT_EQ(x, static_cast<vel::real>(-1.25));
  vel::SWGTXT(ltext, "typed");
  char* shown = XmTextFieldGetString(field);
  EXPECT_STREQ(shown, "typed");
  XtFree(shown);
  // A scrolled text of three lines keeps the last three.
  for (const char* line : {"1", "2", "3", "4", "5"}) vel::SWGTXT(stext, line);
  drain();
  XmString* items = nullptr;
  XtVaGetValues(dlg.handles[stext - 1], XmNitemCount, &count, XmNitems, &items, nullptr);
  ASSERT_EQ(count, 3);
  EXPECT_EQ(vel::stringText(items[0]) + vel::stringText(items[2]), "35");
  EXPECT_EQ(vt::takeLines(), Lines{});
  finish();
}

TEST_F(LiveDialog, WindowsOfWidgetsAndTinyShells) {
  // These sizes leave the realised shell at 1 by 1 pixel, as checked below.
  vel::SWGSIZ(0, -5);
  int main = 0, draw = 0, xid = 0, field = 0;
  vel::WGINI("VERT", main);
  vel::WGDRAW(main, draw);
  vel::WGTXT(main, "abc", field);
  // Before realisation the focus is only stored as the handle index. REAWGT gives it to the field
  // and resets ifocus to -1.
  vel::SWGFOC(field);  // given when the dialog is realised
  EXPECT_EQ(dlg.ifocus, field - 1);
  // A widget without a window gives -1 and a message.
  vel::GWGXID(draw, xid);
  EXPECT_EQ(xid, -1);
  EXPECT_EQ(vt::takeLines(), Lines{"<<<< Widget is not realized in GWGXID!"});
  vel::REAWGT();
  drain();
  vel::GWGXID(draw, xid);
  // The id comes back as an int and is compared with the draw widget's X window.
  EXPECT_EQ(static_cast<Window>(xid), windowOf(draw));
  EXPECT_EQ(dlg.ifocus, -1);
  XWindowAttributes a;
  ASSERT_TRUE(XGetWindowAttributes(dlg.display, XtWindow(dlg.levels[1].shell), &a));
  EXPECT_EQ((std::vector<int>{a.width, a.height}), (std::vector<int>{1, 1}));
  finish();
  // The dialog is gone, and so is its window.
  vel::GWGXID(draw, xid);
  EXPECT_EQ(xid, -1);
  EXPECT_EQ(vt::takeLines(), Lines{"<<<< Widget is not realized in GWGXID!"});
}

TEST_F(LiveDialog, FontsThatCannotBeLoaded) {
  // The name "standard" cannot be loaded, so WGINI reports it and falls back to a default font
  // list.
  vel::SWGFNT("standard");
  int main = 0;
  vel::WGINI("VERT", main);
  EXPECT_EQ(vt::takeLines(), Lines{">>>> Font cannot be loaded: standard"});
  EXPECT_NE(dlg.fontList, nullptr);  // the default font instead
  // Named while a dialog runs: loaded at once, or no font until the next start.
  const std::string longName = "-*-helvetica-bold-r-normal--14-*" + std::string(120, '*');
  // Loaded at once while the dialog runs: this name fails, and fontList stays null until the next
  // start.
  vel::SWGFNT(FStr(longName));
  EXPECT_EQ(vt::takeLines(), Lines{">>>> Font cannot be loaded: " + longName});
  EXPECT_EQ(dlg.fontList, nullptr);
  // "STANDARD" loads without a message and sets the font list again.
  vel::SWGFNT("STANDARD");
  EXPECT_EQ(vt::takeLines(), Lines{});
  EXPECT_NE(dlg.fontList, nullptr);
  finish();
}


TEST_F(LiveDialog, TheWindowOutputDrawsIntoADrawWidget) {
  int main = 0, draw = 0;
  vel::WGINI("VERT", main);
  vel::WGDRAW(main, draw);
  vel::REAWGT();
  drain();
  vel::METAFL("XWIN");
  // SETXID hands the draw widget's record to the window output, so the fill lands in that widget.
  vel::SETXID(draw, "WIDG");
  vel::VELINI();
  vel::RECFLL(0, 0, 2970, 2100, 255 + (1 << 24));  // explicit red
  vel::VELFIN();
  drain();
  // Red pixels in the draw widget's window, none outside it in the form.
  auto red = [](Window w, int x, int y) {
    // A missing image counts as not red.
    XImage* img = XGetImage(dlg.display, w, x, y, 1, 1, AllPlanes, ZPixmap);
    if (!img) return false;
    const bool r = XGetPixel(img, 0, 0) == 0xff0000UL;
    XDestroyImage(img);
    return r;
  };
  Dimension w = 0, h = 0;
  XtVaGetValues(dlg.handles[draw - 1], XmNwidth, &w, XmNheight, &h, nullptr);
  EXPECT_TRUE(red(windowOf(draw), w / 2, h / 2));
  EXPECT_FALSE(red(windowOf(main), 1, 1));
  finish();

  // The widget's window went with its dialog: the next window plot opens a
  // window of its own, without an X error.
  static int errors = 0;
  // The handler is a captureless lambda and can only count through a static variable. The previous
  // handler is restored afterwards, so later X errors are handled as before.
  errors = 0;
  XErrorHandler previous = XSetErrorHandler([](Display*, XErrorEvent*) {
    ++errors;
    return 0;
  });
  vel::METAFL("XWIN");
  vel::VELINI();
  vel::WINMOD("NONE");
  vel::RECFLL(0, 0, 2970, 2100, 255 + (1 << 24));
  vel::VELFIN();
  XSetErrorHandler(previous);
  EXPECT_EQ(errors, 0);
  EXPECT_EQ(vel::VELGLB.externalWindowMode, 0);
}

}  // namespace

// ---------------------------------------------------------------------------
// Layouts as the X server shows them: no widget of a dialog lies over
// another, beyond its parent or the screen, or is too small to see.

namespace {

// A Rect holds a window's position and size, plus the widget name for failure messages.
struct Rect {
  int x, y, w, h;
  std::string name;
};

// The mapped child windows of a window, borders included, in its
// coordinates.
std::vector<Rect> mappedChildren(Window w) {
  // The positions are those from XGetWindowAttributes, relative to the parent. The sizes include
  // both borders. Windows that are not viewable are skipped, and a window with no widget is named
  // "?". The list of children from XQueryTree is freed before returning.
  Window root = 0, parent = 0, *kids = nullptr;
  unsigned n = 0;
  std::vector<Rect> out;
  if (!XQueryTree(dlg.display, w, &root, &parent, &kids, &n)) return out;
  for (unsigned i = 0; i < n; ++i) {
    XWindowAttributes a;
    if (!XGetWindowAttributes(dlg.display, kids[i], &a) || a.map_state != IsViewable) continue;
    Widget widget = XtWindowToWidget(dlg.display, kids[i]);
    out.push_back({a.x, a.y, a.width + 2 * a.border_width, a.height + 2 * a.border_width,
                   widget ? XtName(widget) : "?"});
  }
  if (kids) XFree(kids);
  return out;
}

// rectOf returns the origin in root coordinates and the inner size without the border, which is
// what the checks use as a parent's extent.
Rect rectOf(Window w) {
  XWindowAttributes a;
  XGetWindowAttributes(dlg.display, w, &a);
  Window child;
  int x = 0, y = 0;
  XTranslateCoordinates(dlg.display, w, DefaultRootWindow(dlg.display), 0, 0, &x, &y, &child);
  return {x, y, a.width, a.height, ""};
}

// The format is "name WxH+X+Y", for example "list 120x80+10+40".
std::string show(const Rect& r) {
  return r.name + " " + std::to_string(r.w) + "x" + std::to_string(r.h) + "+" + std::to_string(r.x) + "+" +
         std::to_string(r.y);
}

// Children inside the parent's w x h, none over another, none smaller than
// a few pixels.
void expectTiled(const std::vector<Rect>& kids, int w, int h, const std::string& where) {
  for (size_t i = 0; i < kids.size(); ++i) {
    const Rect& a = kids[i];
    EXPECT_TRUE(a.x >= 0 && a.y >= 0 && a.x + a.w <= w && a.y + a.h <= h)
        << show(a) << " beyond " << where << " " << w << "x" << h;
    EXPECT_TRUE(a.w >= 4 && a.h >= 4) << show(a) << " too small in " << where;
    for (size_t j = i + 1; j < kids.size(); ++j) {
      const Rect& b = kids[j];
      // Two windows are apart if one ends before the other starts on either axis. Edges that touch
      // count as apart: x 0 with width 10 and x 10.
      const bool apart = a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y || b.y + b.h <= a.y;
      EXPECT_TRUE(apart) << show(a) << " over " << show(b) << " in " << where;
    }
  }
}

// The name becomes the test's name, so it may hold only letters, digits and underscores.
struct LayoutCase {
  const char* name;
  int (*build)();  // makes the dialog and returns its main widget
  void (*change)(int main) = nullptr;  // then changes the running dialog
};

// gtest calls PrintTo to show a parameter in messages, so a failing case shows its name rather
// than its bytes.
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

int lab(int parent, const char* text) {
  int id = 0;
  vel::WGLAB(parent, text, id);
  return id;
}

// The container holds labels numbered "In 1", "In 2" and so on.
int container(int parent, const char* layout, int labels) {
  int id = 0;
  vel::WGBAS(parent, layout, id);
  for (int i = 0; i < labels; ++i) lab(id, ("In " + std::to_string(i + 1)).c_str());
  return id;
}

int okButton(int parent) {
  int id = 0;
  vel::WGOK(parent, id);
  return id;
}

const LayoutCase kLayouts[] = {
    {"TypicalForm",
     [] {
       int main = 0, id = 0;
       vel::WGINI("VERT", main);
       lab(main, "Settings");
       vel::WGTXT(main, "abc", id);
       vel::WGLTXT(main, "Name", "x", 50, id);
       vel::WGBUT(main, "Grid", 1, id);
       vel::WGLIS(main, "A|B|C", 1, id);
       vel::WGDLIS(main, "X|Y|Z", 2, id);
       vel::WGBOX(main, "P|Q|R", 1, id);
       vel::WGSCL(main, "Size", 0, 10, 4, 0, id);
       vel::WGFIL(main, "Open", "in.dat", "*.dat", id);
       okButton(main);
       return main;
     }},
    {"WidgetsAfterAContainer",
     [] {
       int main = 0, id = 0;
       vel::WGINI("VERT", main);
       container(main, "VERT", 3);
       lab(main, "Label after");
       vel::WGTXT(main, "text", id);
       container(main, "VERT", 2);
       vel::WGLTXT(main, "Name", "x", 50, id);
       okButton(main);
       return main;
     }},
    {"LabelAfterAContainerInAHoriDialog",
     [] {
       int main = 0;
       vel::WGINI("HORI", main);
       container(main, "VERT", 3);
       lab(main, "Label after");
       return main;
     }},
    {"ContainerWithMargins",
     [] {
       int main = 0;
       // The margins are set before WGINI, so they apply to this dialog.
       vel::SWGMRG(6, "TOP");
       vel::SWGMRG(6, "BOTT");
       vel::WGINI("VERT", main);
       container(main, "VERT", 3);
       lab(main, "Label after");
       okButton(main);
       return main;
     }},
    {"LabelledFieldInAHoriDialog",
     [] {
       int main = 0, id = 0;
       vel::WGINI("HORI", main);
       lab(main, "One");
       lab(main, "Two");
       vel::WGLTXT(main, "Name", "x", 50, id);
       okButton(main);
       return main;
     }},
    {"ScrolledListAndTextInAHoriDialog",
     [] {
       int main = 0, id = 0;
       vel::WGINI("HORI", main);
       vel::WGLIS(main, "1|2|3|4|5|6|7|8|9", 1, id);
       vel::WGSTXT(main, 3, 10, id);
       lab(main, "After");
       okButton(main);
       return main;
     }},
    {"DrawWidgetInAHoriDialog",
     [] {
       int main = 0, id = 0;
       vel::WGINI("HORI", main);
       lab(main, "Before");
       vel::WGDRAW(main, id);
       lab(main, "After");
       okButton(main);
       return main;
     }},
    {"VerticalBoxInAHoriDialog",
     [] {
       int main = 0, id = 0;
       vel::WGINI("HORI", main);
       vel::WGBOX(main, "One|Two|Three|Four", 4, id);
       okButton(main);
       return main;
     }},
    {"VerticalBoxInAHoriContainer",
     [] {
       int main = 0, id = 0, row = 0;
       vel::WGINI("VERT", main);
       vel::WGBAS(main, "HORI", row);
       vel::WGBOX(row, "One|Two|Three|Four", 4, id);
       lab(row, "Beside");
       lab(main, "Below");
       return main;
     }},
    {"ColumnsInARow",
     [] {
       int main = 0, row = 0;
       vel::WGINI("VERT", main);
       vel::WGBAS(main, "HORI", row);
       container(row, "VERT", 3);
       container(row, "VERT", 2);
       lab(main, "Below");
       okButton(main);
       return main;
     }},
    {"HorizontalBoxes",
     [] {
       int main = 0, id = 0;
       vel::SWGTYP("HORI", "BOX");
       vel::WGINI("VERT", main);
       vel::WGBOX(main, "One|Two|Three|Four", 1, id);
       lab(main, "Next");
       vel::WGBOX(main, "One|Two|Three|Four|Five|Six", 6, id);
       okButton(main);
       return main;
     }},
    {"HoriContainersSideBySide",
     [] {
       int main = 0;
       vel::WGINI("HORI", main);
       container(main, "HORI", 2);
       container(main, "HORI", 2);
       return main;
     }},
    {"FormContainer",
     [] {
       int main = 0, id = 0, box = 0;
       vel::WGINI("FORM", main);
       // In a FORM dialog, SWGPOS and SWGSIZ before each widget place it. The inner form at 10,60,
       // 300 by 260, holds a list of 200 by 120 and below it, at 140, a labelled field.
       vel::SWGPOS(10, 10);
       vel::SWGSIZ(200, 30);
       vel::WGTXT(main, "main", id);
       vel::SWGPOS(10, 60);
       vel::SWGSIZ(300, 260);
       vel::WGBAS(main, "FORM", box);
       vel::SWGPOS(0, 0);
       vel::SWGSIZ(200, 120);
       vel::WGLIS(box, "1|2|3|4|5|6|7|8|9", 1, id);
       vel::SWGPOS(0, 140);
       vel::SWGSIZ(200, 30);
       vel::WGLTXT(box, "Name", "x", 50, id);
       return main;
     }},
    {"FormDialogPlacedOnTheScreen",
     [] {
       int main = 0, id = 0;
       // Set before WGINI, this places the dialog itself, near the lower right of the 1280 by 1024
       // screen, where it still has to fit.
       vel::SWGPOS(900, 700);
       vel::WGINI("FORM", main);
       vel::SWGPOS(10, 10);
       vel::SWGSIZ(200, 30);
       vel::WGTXT(main, "text", id);
       vel::SWGPOS(10, 50);
       okButton(main);
       return main;
     }},
    {"FormPlacedWithoutSizes",
     [] {
       int main = 0, id = 0;
       vel::WGINI("FORM", main);
       vel::SWGPOS(10, 10);
       vel::WGLTXT(main, "Name", "x", 50, id);
       vel::SWGPOS(10, 60);
       lab(main, "Label below");
       vel::SWGPOS(10, 100);
       okButton(main);
       return main;
     }},
    {"ScrolledListInAVertDialog",
     [] {
       int main = 0, id = 0;
       vel::WGINI("VERT", main);
       vel::WGLIS(main, "First item|2|3|4|5|6|7|8|The ninth and last item", 1, id);
       okButton(main);
       return main;
     }},
    {"ListWithNewItems",
     [] {
       int main = 0, id = 0;
       vel::WGINI("VERT", main);
       vel::WGLIS(main, "A|B|C", 1, id);
       lab(main, "Below");
       vel::WGTXT(main, "text", id);
       okButton(main);
       return main;
     },
     [](int main) { vel::SWGATT(main + 1, "1|2|3|4|5|6|7|8", "LIST"); }},
    {"ScaleWithoutATitle",
     [] {
       int main = 0, id = 0;
       vel::WGINI("VERT", main);
       vel::WGSCL(main, "", 0, 10, 4, 0, id);
       okButton(main);
       return main;
     }},
};

// Each layout case runs once, through GetParam.
class DialogLayout : public DialogWindow, public ::testing::WithParamInterface<LayoutCase> {
 protected:
  // The dialog on the screen, its widgets in its form, the buttons of
  // boxes in their boxes, and each widget that the toolkit would make
  // larger at least as large as it asks.
  static void expectLaidOut(int main) {
    vel::REAWGT();
    drain();
    const Rect shell = rectOf(XtWindow(dlg.levels[1].shell));
    const int sw = DisplayWidth(dlg.display, 0), sh = DisplayHeight(dlg.display, 0);
    EXPECT_TRUE(shell.x >= 0 && shell.y >= 0 && shell.x + shell.w <= sw && shell.y + shell.h <= sh)
        << "dialog " << show(shell) << " beyond the screen";
    Window form = XtWindow(dlg.handles[main - 1]);
    const Rect f = rectOf(form);
    const std::vector<Rect> kids = mappedChildren(form);
    expectTiled(kids, f.w, f.h, "the form");
    // Only widgets whose parent is the main form get these checks. Rows and columns must tile
    // their own children, a scale must be at least as high as its preferred height, and the items
    // of a list must fit in its view.
    for (int i = 0; i < dlg.nwid; ++i) {
      Widget w = dlg.handles[i];
      if (!w || !XtIsRealized(w) || XtParent(w) != dlg.handles[main - 1]) continue;
      const Rect r = rectOf(XtWindow(w));
      if (XmIsRowColumn(w)) expectTiled(mappedChildren(XtWindow(w)), r.w, r.h, XtName(w));
      if (XmIsScale(w)) {
        XtWidgetGeometry want{};
        XtQueryGeometry(w, nullptr, &want);
        EXPECT_GE(r.h, want.height) << "scale cut";
      }
      // A draw widget is square by default.
      if (XmIsDrawingArea(w)) {
        EXPECT_EQ(r.w, r.h) << "draw widget";
      }
      // The right end of a list shows, unless a scroll bar reaches it.
      Widget clip = nullptr, bar = nullptr;
      if (XmIsScrolledWindow(w)) XtVaGetValues(w, XmNclipWindow, &clip, XmNhorizontalScrollBar, &bar, nullptr);
      // With a horizontal scroll bar on screen, items may extend beyond the view.
      if (clip && !(bar && XtIsManaged(bar))) {
        for (const Rect& item : mappedChildren(XtWindow(clip))) {
          EXPECT_LE(item.x + item.w, rectOf(XtWindow(clip)).w) << "list beyond its view";
        }
      }
    }
    // Widgets in a row leave no empty cell between them.
    if (dlg.records[main - 1].layout == vel::kHori) {
      std::vector<Rect> row = kids;
      std::sort(row.begin(), row.end(), [](const Rect& a, const Rect& b) { return a.x < b.x; });
      int right = row.empty() ? 0 : row.front().x;
      for (const Rect& r : row) {
        EXPECT_LT(r.x - right, vel::defaultWidth()) << "an empty cell before " << show(r);
        right = std::max(right, r.x + r.w);
      }
    }
  }
};

TEST_P(DialogLayout, NothingOverlapsOrLeavesItsParent) {
  const int main = GetParam().build();
  // A case that returns 0 or -1 has no dialog to check.
  ASSERT_GT(main, 0);
  expectLaidOut(main);
  if (GetParam().change) {
    GetParam().change(main);
    drain();
    // After the change the form is measured again, since it may have resized.
    expectTiled(mappedChildren(XtWindow(dlg.handles[main - 1])), rectOf(XtWindow(dlg.handles[main - 1])).w,
                rectOf(XtWindow(dlg.handles[main - 1])).h, "the form after the change");
  }
  vel::SENDOK();
  vel::WGFIN();
}

// A drop-down list pops up on the screen, as long as it is.
TEST_F(DialogWindow, DropDownListPopsUpOnTheScreen) {
  int main = 0, id = 0;
  std::string items = "Item 1";
  // The 70 items are preselected at the last one, so the list has to scroll to it.
  for (int i = 2; i <= 70; ++i) items += "|Item " + std::to_string(i);
  vel::WGINI("VERT", main);
  vel::WGDLIS(main, FStr(items), 70, id);
  vel::REAWGT();
  drain();
  Widget combo = dlg.handles[id - 1], list = nullptr;
  XtVaGetValues(combo, XmNlist, &list, nullptr);
  ASSERT_NE(list, nullptr);
  Widget shell = list;
  while (shell && !XtIsShell(shell)) shell = XtParent(shell);
  ASSERT_NE(shell, nullptr);
  Dimension w = 0, h = 0;
  XtVaGetValues(combo, XmNwidth, &w, XmNheight, &h, nullptr);
  // The click lands 8 pixels from the combo box's right end and halfway down.
  later("sleep 0.3; xdotool mousemove --window " + std::to_string(XtWindow(combo)) + " " + std::to_string(w - 8) +
        " " + std::to_string(h / 2) + " click 1");
  auto shown = [&] {
    XWindowAttributes a;
    return XtIsRealized(shell) && XGetWindowAttributes(dlg.display, XtWindow(shell), &a) && a.map_state == IsViewable;
  };
  // The pop-up is polled for up to 300 times 10 ms, about three seconds.
  for (int i = 0; i < 300 && !shown(); ++i) {
    drain();
    usleep(10000);
  }
  ASSERT_TRUE(shown());
  const Rect r = rectOf(XtWindow(shell));
  EXPECT_TRUE(r.y >= 0 && r.y + r.h <= DisplayHeight(dlg.display, 0)) << show(r);
  // The preselected last item shows: the list scrolls to it.
  int top = 0, visible = 0;
  XtVaGetValues(list, XmNtopItemPosition, &top, XmNvisibleItemCount, &visible, nullptr);
  EXPECT_LT(visible, 70);
  EXPECT_TRUE(top <= 70 && 70 < top + visible) << top << " " << visible;
  vel::SENDOK();
  vel::WGFIN();
}

// The fourth argument names each instance after its case, such as
// Dialogs/DialogLayout.NothingOverlapsOrLeavesItsParent/TypicalForm.
INSTANTIATE_TEST_SUITE_P(Dialogs, DialogLayout, ::testing::ValuesIn(kLayouts),
                         [](const ::testing::TestParamInfo<LayoutCase>& info) { return info.param.name; });

}  // namespace
