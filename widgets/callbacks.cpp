// The callbacks of the dialogs: they keep the widget records current while
// the user works the widgets, end the loops, open the help and file
// selection boxes, run commands, snap scales and call the application's
// routines; and the cursor input of the window output in draw widgets.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <Xm/ComboBox.h>
#include <Xm/DialogS.h>
#include <Xm/DrawingA.h>
#include <Xm/FileSB.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/Scale.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "control/fortran_io.h"
#include "control/plot.h"
#include "control/stop.h"
#include "control/velglb.h"
#include "raster/window_services.h"
#include "widgets/dialog_layer.h"
#include "widgets/motif_loader.h"
#include "widgets/widgets.h"

namespace vel {

namespace {

// The index of the record whose widget has the X window, or -1.
int drawWidgetOfWindow(Window window) {
  if (!window) return -1;
  for (int i = 0; i < dlg.nwid; ++i)
    if (dlg.records[i].type == kDrawWidget && dlg.handles[i] && XtIsRealized(dlg.handles[i]) &&
        XtWindow(dlg.handles[i]) == window)
      return i;
  return -1;
}

Window cursorWindow = 0;  // the draw widget window of the cursor operation
bool dragStarted = false;  // operation 3: button 1 went down in this operation

void endCursorInput() { dlg.iculoop = 1; }

// Adds a point of operations 2 and 3, or notes that the arrays are full.
void addPoint(int x, int y) {
  if (dlg.nptdrw < dlg.nmxdrw) {
    dlg.ixdrw[dlg.nptdrw] = x;
    dlg.iydrw[dlg.nptdrw] = y;
    ++dlg.nptdrw;
  } else {
    dlg.istdrw = 1;
  }
}

// Sets point 1 (operations 1 and 3).
void firstPoint(int x, int y) {
  dlg.nptdrw = 0;
  addPoint(x, y);
}

// The code that a key ends operation 4 with, or 0 when it does not end it.
int keyCode(XKeyEvent* e) {
  char text[8];
  KeySym key = NoSymbol;
  const int n = XLookupString(e, text, sizeof text, &key, nullptr);
  switch (key) {
    case XK_Return: return 13;
    case XK_Escape: return 27;
    case XK_Left: return 1;
    case XK_Up: return 2;
    case XK_Right: return 3;
    case XK_Down: return 4;
    default: break;
  }
  return n == 1 ? static_cast<unsigned char>(text[0]) : 0;
}

void queryPointer(Window w, int& x, int& y) {
  Window root, child;
  int rx, ry;
  unsigned mask;
  if (!XQueryPointer(dlg.display, w, &root, &child, &rx, &ry, &x, &y, &mask)) x = y = 0;
}

void destroyFileBox() {
  if (!dlg.dialog_shell) return;
  Widget shell = dlg.dialog_shell;
  dlg.dialog_shell = nullptr;
  XtDestroyWidget(shell);
  XSync(dlg.display, False);
}

void forgetFileBox(Widget, XtPointer, XtPointer) { dlg.dialog_shell = nullptr; }

void destroyHelpBox(Widget w, XtPointer, XtPointer) { XtDestroyWidget(XtParent(w)); }

}  // namespace

std::string stringText(XmString s) {
  if (!s) return {};
  char* t = static_cast<char*>(XmStringUnparse(s, nullptr, XmCHARSET_TEXT, XmCHARSET_TEXT, nullptr, 0, XmOUTPUT_ALL));
  std::string text = t ? t : "";
  XtFree(t);
  return text;
}

// ---------------------------------------------------------------------------
// The application's routines

void QQDACB(int id, int kind, Routine routine, int* array) {
  if (dlg.iwgini != 1) {
    dialogLine(">>>> No call to WGINI before in SWGCB!");
    return;
  }
  const int index = recordIndex(id);
  if (qqdcid(index, "SWGCB")) return;
  WidgetRecord& r = dlg.records[index];
  if (r.type == kMainWidget || r.type == kContainer) {
    dialogLine(">>>> Callbacks cannot be defined for Parent widgets");
    return;
  }
  if (r.type == kLabel) {
    dialogLine(">>>> Callbacks cannot be defined for Label widgets");
    return;
  }
  r.callback = routine;
  r.callbackArray = array;
  r.flag = static_cast<uint8_t>(kind);
}

void callApplication(int index, int id) {
  if (index < 0 || index >= dlg.nwid) return;
  const WidgetRecord& r = dlg.records[index];
  const Routine routine = r.callback;
  if (!routine) return;
  int* const array = r.callbackArray;
  const bool idOnly = r.flag == 1;
  // The ID is passed as Fortran passes an argument (the address of an
  // integer holding it) unless QQDLANG chose values.
  int arg = id;
  if (dlg.ilang == 0) {
    if (idOnly)
      reinterpret_cast<void (*)(int*)>(routine)(&arg);
    else
      reinterpret_cast<void (*)(int*, int*)>(routine)(&arg, array);
  } else {
    if (idOnly)
      reinterpret_cast<void (*)(int)>(routine)(arg);
    else
      reinterpret_cast<void (*)(int, int*)>(routine)(arg, array);
  }
}

void SWGCB(int id, Routine routine, int* iray) { QQDACB(id, 0, routine, iray); }

void SWGCBK(int id, Routine routine) { QQDACB(id, 1, routine, nullptr); }

void SENDMB() { QQWMB2(); }

// ---------------------------------------------------------------------------
// Callbacks of the toolkit

void copyFieldTexts(int level) {
  for (int i = 0; i < dlg.nwid; ++i) {
    WidgetRecord& r = dlg.records[i];
    if ((r.type != kTextField && r.type != kLabelledText && r.type != kFileField) || r.level > level) continue;
    Widget w = dlg.handles[i];
    if (!w) continue;
    char* text = XmTextFieldGetString(w);
    setBuffer(r.text, text ? text : "");
    XtFree(text);
  }
}

// Quit: an open plot is finished as VELFIN finishes it, so that no plot
// file is left incomplete; then the program ends.
void qqdcb1(Widget, XtPointer, XtPointer) {
  if (VELGLB.level != 0) VELFIN();
  stopProgram(0);
}

// OK (and closing a dialog window): the texts are taken and the level given
// ends, with every level nested in it.
void qqdcb2(Widget, XtPointer client, XtPointer) {
  const int level = std::clamp(indexOf(client), 1, kMaxLevels);
  copyFieldTexts(dlg.nlevel);
  for (int l = level; l <= kMaxLevels; ++l) dlg.levels[l].endFlag = 1;
  // A cursor operation in a widget of an ending dialog waits no longer.
  if (dlg.iopdrw != 0) endCursorInput();
}

// Help: a message box with the help text; the dialog goes on meanwhile.
void qqdcb3(Widget w, XtPointer, XtPointer) {
  ArgList a;
  XmString title = XmStringCreate(const_cast<char*>(wgs.ititle ? wgs.ctitle.c_str() : " "),
                                  const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
  XmString close = XmStringCreate(const_cast<char*>("Close"), const_cast<char*>(XmFONTLIST_DEFAULT_TAG));
  XmString message = wgs.ihelp ? XmStringCreateLtoR(const_cast<char*>(wgs.chelp.c_str()),
                                                    const_cast<char*>(XmFONTLIST_DEFAULT_TAG))
                               : nullptr;
  a.add(XmNdialogTitle, reinterpret_cast<XtArgVal>(title));
  a.add(XmNokLabelString, reinterpret_cast<XtArgVal>(close));
  if (message) a.add(XmNmessageString, reinterpret_cast<XtArgVal>(message));
  Widget box = XmCreateMessageDialog(w, const_cast<char*>("helpbox"), a.args, a.n);
  setShellTitle(XtParent(box), wgs.ititle ? wgs.ctitle : std::string(" "));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  XtAddCallback(box, XmNokCallback, destroyHelpBox, nullptr);
  XtVaSetValues(XtParent(box), XmNdeleteResponse, XmDESTROY, nullptr);
  XtManageChild(box);
  XmStringFree(title);
  XmStringFree(close);
  if (message) XmStringFree(message);
}

void qqdcb4(Widget, XtPointer client, XtPointer call) {
  const int index = indexOf(client);
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  dlg.records[index].value = cbs->set ? 1 : 0;
  callApplication(index, index + 1);
}

void qqdcb5(Widget w, XtPointer client, XtPointer call) {
  if (dlg.icblis == 1) return;
  const int index = indexOf(client);
  if (dlg.records[index].type == kDropDownList) {
    int position = 0;
    XtVaGetValues(w, XmNselectedPosition, &position, nullptr);
    dlg.records[index].value = position + 1;
  } else {
    dlg.records[index].value = static_cast<XmListCallbackStruct*>(call)->item_position;
  }
  callApplication(index, index + 1);
}

// File entry: the file selection box of the file field.
void qqdcb6(Widget, XtPointer client, XtPointer) {
  const int index = indexOf(client);
  if (dlg.dialog_shell) {
    // One box at a time: the entries only bring it to the front.
    if (XtIsRealized(dlg.dialog_shell)) XRaiseWindow(dlg.display, XtWindow(dlg.dialog_shell));
    return;
  }
  Widget owner = dlg.levels[std::clamp(dlg.nlevel, 1, kMaxLevels)].shell;
  if (!owner) return;
  ArgList s;
  s.add(XmNx, 300);
  s.add(XmNy, 300);
  Widget shell = XtCreatePopupShell(wgs.ctitle.c_str(), xmDialogShellWidgetClass, owner, s.args, s.n);
  setShellTitle(shell, wgs.ctitle);
  dlg.dialog_shell = shell;
  XtAddCallback(shell, XmNdestroyCallback, forgetFileBox, nullptr);
  onWindowClose(shell, qqdcb8, client);
  XmString mask = makeString(dlg.records[index].mask);
  ArgList a;
  a.add(XmNdirMask, reinterpret_cast<XtArgVal>(mask));
  a.add(XmNdefaultPosition, False);
  a.add(XmNborderWidth, 1);
  a.add(XmNwidth, 400);
  a.add(XmNheight, 400);
  Widget box = XtCreateWidget("FileSelect", xmFileSelectionBoxWidgetClass, shell, a.args, a.n);
  XtAddCallback(box, XmNokCallback, qqdcb7, client);
  XtAddCallback(box, XmNcancelCallback, qqdcb8, client);
  XtManageChild(box);
  XmStringFree(mask);
}

void qqdcb7(Widget, XtPointer client, XtPointer call) {
  const int index = indexOf(client);
  auto* cbs = static_cast<XmFileSelectionBoxCallbackStruct*>(call);
  WidgetRecord& r = dlg.records[index];
  setBuffer(r.text, stringText(cbs->value));
  setBuffer(r.mask, stringText(cbs->mask));
  if (Widget field = dlg.handles[index]) {
    XmTextFieldSetString(field, r.text);
    XmTextFieldSetInsertionPosition(field, static_cast<XmTextPosition>(std::strlen(r.text)));
  }
  destroyFileBox();
  callApplication(index, index + 1);
}

void qqdcb8(Widget, XtPointer, XtPointer) { destroyFileBox(); }

void qqdcb9(Widget, XtPointer client, XtPointer call) {
  auto* cbs = static_cast<XmToggleButtonCallbackStruct*>(call);
  if (!cbs->set) return;
  const int datum = indexOf(client);
  const int box = datum / 1000;
  if (box < 0 || box >= dlg.nwid) return;
  dlg.records[box].value = datum % 1000 + 1;
  callApplication(box, box + 1);
}

double snapScaleValue(double p, double v, double s) {
  // The grid p + k s around v; the nearer neighbour wins, a tie goes to the
  // side of the previous value p.
  const double k = std::floor((v - p) / s);
  const double lower = p + k * s, upper = p + (k + 1) * s;
  const double dl = v - lower, du = upper - v;
  if (v >= p) return dl <= du ? lower : upper;
  return du <= dl ? upper : lower;
}

void qqdcb14(Widget w, XtPointer client, XtPointer call) {
  const int index = indexOf(client);
  WidgetRecord& r = dlg.records[index];
  if (r.type == kCommandButton) {
    // Running the command is the button's job; the dialog waits for it.
    fio::flushStandardOutput();
    if (!r.command.empty()) {
      const int status = std::system(r.command.c_str());
      (void)status;
    }
    return;
  }
  if (r.type == kScale) {
    const double f = r.decimals > 0 ? std::pow(10.0, r.decimals) : 1.0;
    int minimum = 0, maximum = 0;
    XtVaGetValues(w, XmNminimum, &minimum, XmNmaximum, &maximum, nullptr);
    const double p = r.scaleValue, s = r.scaleStep;
    const double v = static_cast<XmScaleCallbackStruct*>(call)->value / f;
    r.scaleValue = static_cast<float>(v);
    if (s > 0) {
      // A click in the trough or a key moves the toolkit's own increment,
      // which may be less than half a step: it moves one step, within the
      // range. A drag snaps to the nearer step.
      const XEvent* e = static_cast<XmScaleCallbackStruct*>(call)->event;
      const bool stepwise = e && (e->type == KeyPress || e->type == ButtonPress);
      double snapped = snapScaleValue(p, v, s);
      if (stepwise && snapped == p && v != p) {
        const double next = v > p ? p + s : p - s;
        if (next * f >= minimum - 0.5 && next * f <= maximum + 0.5) snapped = next;
      }
      const double t = snapped * f;
      const double rounded = std::clamp(t >= 0 ? std::floor(t + 0.5) : std::ceil(t - 0.5),
                                        static_cast<double>(minimum), static_cast<double>(maximum));
      const int value = static_cast<int>(rounded);
      XmScaleSetValue(w, value);
      r.scaleValue = static_cast<float>(value / f);
    }
  }
  callApplication(index, index + 1);
}

// Draw widgets: exposure shows what the window output drew; input counts
// while a cursor operation runs in the widget's window.
void qqdcb15(Widget w, XtPointer, XtPointer call) {
  auto* cbs = static_cast<XmDrawingAreaCallbackStruct*>(call);
  if (cbs->reason == XmCR_EXPOSE) {
    QQWSBF();
    return;
  }
  if (dlg.iopdrw == 0 || !cbs->event || cbs->window != cursorWindow) return;
  XEvent* e = cbs->event;
  const int op = dlg.iopdrw;
  if (e->type == ButtonPress) {
    const int x = e->xbutton.x, y = e->xbutton.y;
    if (e->xbutton.button == Button1) {
      if (op == 1) {
        firstPoint(x, y);
        endCursorInput();
      } else if (op == 2) {
        addPoint(x, y);
      } else if (op == 3) {
        firstPoint(x, y);
        dragStarted = true;
      } else if (op == 4) {
        dlg.nptdrw = 5;
        endCursorInput();
      }
    } else if (e->xbutton.button == Button2 || e->xbutton.button == Button3) {
      if (op == 2) {
        endCursorInput();
      } else if (op == 4) {
        dlg.nptdrw = 6;
        endCursorInput();
      }
    }
  } else if (e->type == ButtonRelease) {
    // Only the release of a drag begun in this operation ends it, not that
    // of the click which ended the operation before.
    if (e->xbutton.button == Button1 && op == 3 && dragStarted) endCursorInput();
  } else if (e->type == KeyPress && op == 4) {
    if (const int code = keyCode(&e->xkey)) {
      dlg.nptdrw = code;
      endCursorInput();
    }
  }
}

void qqdcb16(Widget w, XtPointer, XEvent* e, Boolean*) {
  if (dlg.iopdrw != 3 || !dragStarted || e->type != MotionNotify || XtWindow(w) != cursorWindow) return;
  addPoint(e->xmotion.x, e->xmotion.y);
}

void qqdcb17(Widget, XtPointer client, XtPointer) { *static_cast<volatile int*>(client) = 1; }

// ---------------------------------------------------------------------------
// Cursor input in a draw widget

void QQDCU1(int* x, int* y, int& n, int& w, int& op) {
  if (op == 0) {
    op = windowMode() && x && drawWidgetOfWindow(static_cast<Window>(static_cast<unsigned>(x[0]))) >= 0 ? 0 : 1;
    return;
  }
  const int operation = op;
  const Window window = static_cast<Window>(static_cast<unsigned>(w));
  const int widget = windowMode() ? drawWidgetOfWindow(window) : -1;
  op = 0;
  if (widget < 0 || operation < 1 || operation > 4 || !x || !y) {
    // Not the window of a draw widget: nothing to wait for.
    w = 0;
    return;
  }
  if (operation == 4) {
    const int sub = n;
    if (sub == 0 || sub == 1) XWarpPointer(dlg.display, None, window, 0, 0, 0, 0, x[0], y[0]);
    if (sub == 1 || sub == 3) {
      if (sub == 3) queryPointer(window, x[0], y[0]);
      XFlush(dlg.display);
      w = 0;
      return;
    }
    XmProcessTraversal(dlg.handles[widget], XmTRAVERSE_CURRENT);
    XSetInputFocus(dlg.display, window, RevertToParent, CurrentTime);
  }
  dlg.ixdrw = x;
  dlg.iydrw = y;
  dlg.nmxdrw = operation == 4 ? 0 : std::max(n, 0);
  dlg.nptdrw = 0;
  dlg.istdrw = 0;
  dlg.iopdrw = operation;
  cursorWindow = window;
  dragStarted = false;
  QQWEXT(15, 0);
  dlg.iculoop = 0;
  runEventLoop(dlg.iculoop);
  op = dlg.istdrw;
  w = operation == 1 ? 0 : dlg.nptdrw;
  if (operation == 4) queryPointer(window, x[0], y[0]);
  dlg.iopdrw = 0;
  cursorWindow = 0;
  QQWEXT(16, 0);
}

}  // namespace vel
