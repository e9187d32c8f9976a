// The stand-alone dialogs: a message, a yes/no question, a file name, an
// item of a list or a line of text, each asked in one call with a Motif
// dialog of its own, or on the terminal.
#include <Xm/DialogS.h>
#include <Xm/FileSB.h>
#include <Xm/List.h>
#include <Xm/MessageB.h>
#include <Xm/SelectioB.h>
#include <Xm/Text.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/velglb.h"
#include "widgets/dialog_layer.h"
#include "widgets/motif_loader.h"
#include "widgets/widgets.h"

namespace vel {

namespace {

// Where the callbacks of the running stand-alone dialog put the answer.
struct Answer {
  // Points at the caller's variable for a yes/no question; null in the other dialogs.
  int* yesNo = nullptr;
  std::string* text = nullptr;
  // The most characters kept from an answered text; longer answers are cut.
  size_t limit = 0;
  bool given = false;  // OK was pressed
};
// A single answer is shared, so only one stand-alone dialog can be running at a time; ~Shells
// clears it when the dialog ends.
Answer answer;

// The stand-alone dialogs use level 0's end flag; it is volatile because callbacks set it while
// the event loop reads it.
volatile uint8_t& endFlag() { return dlg.levels[0].endFlag; }

// The shells of one stand-alone dialog: an application shell that is never
// realised and a dialog shell at a fixed screen position. Closing the
// window runs `onClose`.
class Shells {
 public:
  Shells(int mode, int x, int y, XtCallbackProc onClose, XtPointer closeData) {
    // Clears a flag left set by an earlier dialog, so that the event loop does not end at once.
    endFlag() = 0;
    app_ = XtAppCreateShell(wgs.ctitle.c_str(), "velumo", applicationShellWidgetClass, dlg.display, nullptr, 0);
    qqdixt(mode, 1);
    ArgList a;
    a.add(XmNx, x);
    a.add(XmNy, y);
    // The dialog shell is a popup child of the application shell and is placed at the fixed x and
    // y.
    shell_ = XtCreatePopupShell(wgs.ctitle.c_str(), xmDialogShellWidgetClass, app_, a.args, a.n);
    keepOnScreenWhenShown(shell_);
    setShellTitle(shell_, wgs.ctitle);
    onWindowClose(shell_, onClose, closeData);
  }
  ~Shells() {
    // The dialog shell goes first, then its parent; XSync sends the destroy requests to the server
    // before the call returns.
    XtDestroyWidget(shell_);
    XtDestroyWidget(app_);
    XSync(dlg.display, False);
    // Clearing the answer keeps its pointers to the caller's variables from outliving the call.
    answer = Answer{};
  }
  // A copy would destroy the same widgets twice.
  Shells(const Shells&) = delete;
  Shells& operator=(const Shells&) = delete;

  Widget shell() const { return shell_; }

  // Shows the box and runs the events until a callback ends the dialog.
  void run(Widget box) {
    XtManageChild(box);
    runEventLoop(endFlag());
  }

 private:
  Widget app_ = nullptr;
  Widget shell_ = nullptr;
};

// The resources every box gets: no default position, the dialog font.
void boxLook(ArgList& a) {
  // Turning off default positioning keeps the shell at the position the constructor gave it.
  a.add(XmNdefaultPosition, False);
  if (dlg.fontList) {
    a.add(XmNlabelFontList, reinterpret_cast<XtArgVal>(dlg.fontList));
    a.add(XmNbuttonFontList, reinterpret_cast<XtArgVal>(dlg.fontList));
    a.add(XmNtextFontList, reinterpret_cast<XtArgVal>(dlg.fontList));
  }
}

// Toolkit strings freed at the end of the dialog.
struct Strings {
  std::vector<XmString> held;
  XtArgVal add(std::string_view text) {
    held.push_back(makeString(text));
    return reinterpret_cast<XtArgVal>(held.back());
  }
  XtArgVal addLines(const std::string& text) {
    // XmStringCreateLtoR starts a new line at each newline, so a message of several lines shows as
    // several lines, tagged with the dialog font.
    held.push_back(XmStringCreateLtoR(const_cast<char*>(text.c_str()), const_cast<char*>(dlg.c_font)));
    return reinterpret_cast<XtArgVal>(held.back());
  }
  ~Strings() {
    for (XmString s : held) XmStringFree(s);
  }
};

void unmanage(Widget box, unsigned char child) {
  // Hides a child only when the box has one.
  if (Widget w = XmMessageBoxGetChild(box, child)) XtUnmanageChild(w);
}

void unmanageSelection(Widget box, unsigned char child) {
  if (Widget w = XmSelectionBoxGetChild(box, child)) XtUnmanageChild(w);
}

// Opens the display in the given mode; false in terminal mode.
bool windowDialog(int mode) {
  qqdixt(mode, 0);
  return windowMode();
}

void storeAnswer(XmString value) {
  // Dialogs that set no text target, such as messages and yes/no questions, ignore the value.
  if (!answer.text) return;
  answer.given = true;
  std::string t = stringText(value);
  // The answer is cut to the limit: QQDDTX passes 511, so a longer line keeps its first 511
  // characters.
  if (t.size() > answer.limit) t.resize(answer.limit);
  *answer.text = t;
}

// A text question on the terminal: the label, the default and one line.
void terminalQuestion(const std::string& label, std::string& value, int limit) {
  terminalWrite("\n" + label + "\n");
  if (!value.empty())
    terminalWrite(" The default is     : " + value + "\n Give text or Return: ");
  else
    terminalWrite("> ");
  terminalText(limit, value);
}

// The refusal while a dialog is open.
bool refused(std::string_view name) {
  // A dialogState of 1 means a dialog built with WGINI is open, so the stand-alone dialogs are
  // refused.
  if (VELGLB.dialogState != 1) return false;
  dialogLine(">>>> " + std::string(name) + " cannot be used between WGINI and WGFIN!");
  return true;
}

// The longest default and answer a binding hands over: the Fortran-77
// builds pass every text but messages and item strings in a field of 79.
size_t textLimit(size_t buffer) { return kFortran77 ? 79 : buffer; }

}  // namespace

// ---------------------------------------------------------------------------
// Callbacks

void qqdcb10(Widget, XtPointer, XtPointer) { endFlag() = 1; }

void qqdcb11(Widget, XtPointer client, XtPointer) {
  // The client datum is 1 for OK (Yes) and 0 for Cancel (No) or for closing the window.
  if (answer.yesNo) *answer.yesNo = indexOf(client);
  endFlag() = 1;
}

void qqdcb12(Widget, XtPointer, XtPointer call) {
  storeAnswer(static_cast<XmFileSelectionBoxCallbackStruct*>(call)->value);
  endFlag() = 1;
}

void qqdcb13(Widget, XtPointer, XtPointer call) {
  storeAnswer(static_cast<XmSelectionBoxCallbackStruct*>(call)->value);
  endFlag() = 1;
}

// ---------------------------------------------------------------------------
// The dialog layer's side

void QQDDMS(const std::string& text, int mode) {
  const std::string message = withLineBreaks(text);
  if (!windowDialog(mode)) {
    terminalWrite(message + "\n");
    return;
  }
  // Closing the window runs qqdcb10, which ends the dialog in the same way as OK.
  Shells shells(mode, 400, 450, qqdcb10, nullptr);
  Strings s;
  ArgList a;
  boxLook(a);
  a.add(XmNmessageString, s.addLines(message));
  Widget box = XmCreateMessageBox(shells.shell(), const_cast<char*>("Message"), a.args, a.n);
  // Only the OK button is left.
  unmanage(box, XmDIALOG_CANCEL_BUTTON);
  unmanage(box, XmDIALOG_HELP_BUTTON);
  XtAddCallback(box, XmNokCallback, qqdcb10, nullptr);
  shells.run(box);
}

void QQDDBT(const std::string& text, int mode, int& ival) {
  const std::string question = withLineBreaks(text);
  if (!windowDialog(mode)) {
    ival = terminalYesNo(question, ival);
    return;
  }
  // Closing the window passes datum 0, so it counts as No.
  Shells shells(mode, 400, 450, qqdcb11, datum(0));
  answer.yesNo = &ival;
  Strings s;
  ArgList a;
  boxLook(a);
  a.add(XmNmessageString, s.addLines(question));
  a.add(XmNokLabelString, s.add("Yes"));
  a.add(XmNcancelLabelString, s.add("No"));
  Widget box = XmCreateMessageBox(shells.shell(), const_cast<char*>("Message"), a.args, a.n);
  unmanage(box, XmDIALOG_HELP_BUTTON);
  XtAddCallback(box, XmNokCallback, qqdcb11, datum(1));
  XtAddCallback(box, XmNcancelCallback, qqdcb11, datum(0));
  shells.run(box);
}

void QQDDFL(const std::string& label, std::string& file, const std::string& mask, int mode) {
  if (!windowDialog(mode)) {
    terminalQuestion(label, file, 99);
    return;
  }
  // Cancel and closing the window both run qqdcb10, which stores nothing, so the file name stays
  // as it was.
  Shells shells(mode, 300, 300, qqdcb10, nullptr);
  answer.text = &file;
  answer.limit = kTextLength - 1;
  Strings s;
  ArgList a;
  boxLook(a);
  a.add(XmNwidth, 400);
  a.add(XmNheight, 400);
  a.add(XmNborderWidth, 1);
  // The mask filters which files the box lists.
  a.add(XmNdirMask, s.add(mask));
  a.add(XmNselectionLabelString, s.add(label));
  Widget box = XmCreateFileSelectionBox(shells.shell(), const_cast<char*>("FileSelect"), a.args, a.n);
  XtAddCallback(box, XmNokCallback, qqdcb12, nullptr);
  XtAddCallback(box, XmNcancelCallback, qqdcb10, nullptr);
  shells.run(box);
}

void QQDDLS(const std::string& label, const std::string& items, int mode, int& isel) {
  const std::vector<std::string_view> list = splitItems(items, wgs.inewln);
  const int n = static_cast<int>(list.size());
  int preselected = isel;
  // An out-of-range selection is reported and the window preselects the first item; the terminal
  // path still gets the caller's value.
  if (isel < 1 || isel > n) {
    dialogLine("<<<< Selected list element out of range in DWGLIS!");
    preselected = 1;
  }
  if (!windowDialog(mode)) {
    terminalWrite("\n" + label + "\n");
    isel = terminalChoice(list, isel);
    return;
  }
  std::string chosen;
  bool given = false;
  {
    Shells shells(mode, 300, 300, qqdcb10, nullptr);
    answer.text = &chosen;
    // A limit of the whole item string means no item can be cut.
    answer.limit = items.size();
    Strings s;
    std::vector<XmString> strings;
    strings.reserve(list.size());
    for (std::string_view item : list) strings.push_back(makeString(item));
    ArgList a;
    boxLook(a);
    a.add(XmNlistItems, reinterpret_cast<XtArgVal>(strings.data()));
    a.add(XmNlistItemCount, n);
    a.add(XmNselectionLabelString, s.add(label));
    a.add(XmNtextString, s.add(list[static_cast<size_t>(preselected - 1)]));
    Widget box = XmCreateSelectionBox(shells.shell(), const_cast<char*>("List"), a.args, a.n);
    // The item strings are freed as soon as the box has been created.
    for (XmString item : strings) XmStringFree(item);
    // Making the text field read-only means the value can only be chosen from the list.
    if (Widget text = XmSelectionBoxGetChild(box, XmDIALOG_TEXT)) XtVaSetValues(text, XmNeditable, False, nullptr);
    // Preselects the item without calling any callback.
    if (Widget l = XmSelectionBoxGetChild(box, XmDIALOG_LIST)) XmListSelectPos(l, preselected, False);
    unmanageSelection(box, XmDIALOG_APPLY_BUTTON);
    unmanageSelection(box, XmDIALOG_CANCEL_BUTTON);
    unmanageSelection(box, XmDIALOG_HELP_BUTTON);
    XtAddCallback(box, XmNokCallback, qqdcb13, nullptr);
    shells.run(box);
    given = answer.given;
  }
  // Closing the window stores nothing, so isel keeps its value.
  if (!given) return;
  // The whole selection text is compared, however long the item.
  const auto match = std::find(list.begin(), list.end(), std::string_view(chosen));
  if (match == list.end()) {
    dialogLine(">>>> Value doesn't match list elements in DWGLIS!");
    return;
  }
  // For items A, B and C with B chosen, the match is at offset 1, so isel becomes 2.
  isel = static_cast<int>(match - list.begin()) + 1;
}

void QQDDTX(const std::string& label, std::string& text, int mode) {
  if (!windowDialog(mode)) {
    terminalQuestion(label, text, kAnswerLimit);
    return;
  }
  Shells shells(mode, 400, 450, qqdcb10, nullptr);
  answer.text = &text;
  answer.limit = 511;
  Strings s;
  ArgList a;
  boxLook(a);
  // A prompt box has no list, only the label and the text, which starts with the current value.
  a.add(XmNdialogType, XmDIALOG_PROMPT);
  a.add(XmNtextString, s.add(text));
  a.add(XmNselectionLabelString, s.add(label));
  Widget box = XmCreateSelectionBox(shells.shell(), const_cast<char*>("List"), a.args, a.n);
  unmanageSelection(box, XmDIALOG_CANCEL_BUTTON);
  unmanageSelection(box, XmDIALOG_HELP_BUTTON);
  XtAddCallback(box, XmNokCallback, qqdcb13, nullptr);
  shells.run(box);
}

// ---------------------------------------------------------------------------
// Public routines

void DWGMSG(FStr cstr) {
  // The message may hold up to 999 characters; the other routines take 79.
  if (refused("DWGMSG")) return;
  QQDDMS(argText(cstr, 999), VELGLB.dialogMode);
}

void DWGBUT(FStr cstr, int& ival) {
  if (refused("DWGBUT")) return;
  QQDDBT(argText(cstr, 79), VELGLB.dialogMode, ival);
}

void DWGFIL(FStr clab, FBuf cfil, FStr cmask) {
  if (refused("DWGFIL")) return;
  // The current contents of the buffer are the default name, cut to the length the build can hand
  // back.
  std::string file = argText(FStr(cfil.p, cfil.n), 79);
  file.resize(std::min(file.size(), textLimit(kTextLength - 1)));
  QQDDFL(argText(clab, 79), file, argText(cmask, 79), VELGLB.dialogMode);
  // The answer is cut again to the same length before it is copied into the caller's buffer.
  cfil.assign(std::string_view(file).substr(0, textLimit(kTextLength - 1)));
}

void DWGLIS(FStr clab, FStr clis, int& isel) {
  if (refused("DWGLIS")) return;
  QQDDLS(argText(clab, 79), argText(clis, 999), VELGLB.dialogMode, isel);
}

void DWGTXT(FStr clab, FBuf ctxt) {
  if (refused("DWGTXT")) return;
  std::string text = argText(FStr(ctxt.p, ctxt.n), 79);
  // The default is cut to 511 characters, or to 79 in the Fortran-77 builds, to match the length
  // written back.
  text.resize(std::min<size_t>(text.size(), textLimit(511)));
  QQDDTX(argText(clab, 79), text, VELGLB.dialogMode);
  ctxt.assign(std::string_view(text).substr(0, textLimit(511)));
}

}  // namespace vel
