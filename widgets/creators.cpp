// The widget creators: containers, labels, buttons, text and file fields,
// scales, draw widgets, popup menus and the message box. Each adds its
// records to the widget table and then either makes the Motif widget in its
// parent's form or asks its question on the terminal.
#include <X11/Xlib.h>
#include <Xm/CascadeB.h>
#include <Xm/DrawingA.h>
#include <Xm/Label.h>
#include <Xm/MessageB.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>
#include <Xm/Scale.h>
#include <Xm/ScrollBar.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "control/velglb.h"
#include "widgets/dialog_layer.h"
#include "widgets/motif_loader.h"
#include "widgets/widgets.h"

namespace vel {

namespace {

bool parentIsForm(int parent) { return dlg.records[parent].layout == kForm; }

// The toolkit part of a creator runs when there is a display and the
// parent's form exists.
bool makesWidget(int parent) { return windowMode() && handleOf(parent) != nullptr; }

// The start of the resource list of a child placed by the layout: position,
// width and, unless the parent is FORM, the creator's own height.
Cell placeChild(int parent, int self, ArgList& a, long long height) {
  // qqdgpos writes the x, y and width resources into the list and returns the cell, so the height,
  // when it is added, follows them in the list.
  const Cell c = qqdgpos(parent, self, a);
  // A FORM parent sizes its children from the set size, so no height is added there. A negative
  // height also leaves it to the toolkit, as pushButton does for WGCMD by passing -1.
  if (!parentIsForm(parent) && height >= 0) a.add(XmNheight, xSize(height));
  return c;
}

// A height as a multiple of the character height, truncated: with nhchar 16, 1.25 gives 20 and
// 2.25 gives 36.
long long charHeights(double factor) { return truncInt(factor * dlg.nhchar); }

// Creates and manages the widget, enters it in the table and books its cell.
Widget makeChild(int index, int parent, const char* name, WidgetClass cls, ArgList& a) {
  // The widget is made in the parent's handle, which for a container is the form it shares.
  // enterHandle lets handleOf find the new widget by its record index afterwards.
  Widget w = XtCreateManagedWidget(name, cls, handleOf(parent), a.args, a.n);
  enterHandle(index, w);
  return w;
}

// Maps the justification setting to a Motif alignment: 1 centre, 2 end, and any other value
// beginning. So the default ilabjs 0 gives beginning and the default ibutjs 1 gives centre.
unsigned char alignment(int justification) {
  return static_cast<unsigned char>(justification == 1   ? XmALIGNMENT_CENTER
                                    : justification == 2 ? XmALIGNMENT_END
                                                         : XmALIGNMENT_BEGINNING);
}

// A text question: the default shown when there is one, else "> ".
void askText(std::string_view label, char (&buffer)[kTextLength + 1], bool labelled) {
  // The current buffer contents are the default; an empty buffer means there is none.
  std::string value(buffer);
  // With a label, the "> " prompt stays on the label's line when there is no default; otherwise a
  // line feed follows and the default line is shown next.
  if (labelled) {
    std::string line(1, ' ');
    line += label;
    line += value.empty() ? "> " : "\n";
    terminalWrite(line);
  } else if (value.empty()) {
    terminalWrite("> ");
  }
  // With a default, a Return alone keeps it, because terminalText replaces the value only with a
  // line that is not empty.
  if (!value.empty()) terminalWrite(" The default is     : " + value + "\n Give text or Return: ");
  terminalText(kAnswerLimit, value);
  // The answer, at most kAnswerLimit characters, is copied back and cut to the buffer size.
  setBuffer(buffer, value);
}

// The text field of WGTXT, WGLTXT and WGFIL: its text, and the callback
// when Return is pressed or the text changes.
void finishTextField(Widget w, int index) {
  // The field starts with the record's text, which is the default or a terminal answer stored
  // earlier.
  XmTextFieldSetString(w, dlg.records[index].text);
  addTextCallbacks(w, index);
}

// Toolkit integers of a scale: v * f rounded half away from zero; false when
// the result does not fit 32 bits.
bool scaleInteger(double v, double f, int& out) {
  // Example: v 2.5 and f 1 give 3, and v -2.5 gives -3. A NaN fails both comparisons and is
  // rejected, like values beyond the 32-bit range.
  const double t = v * f;
  const double r = t >= 0 ? std::floor(t + 0.5) : std::ceil(t - 0.5);
  if (!(r >= INT_MIN && r <= INT_MAX)) return false;
  out = static_cast<int>(r);
  return true;
}

}  // namespace

// itxtcb 0 registers only Return, 1 only a change, and 2 both. Both callbacks go to qqdcb14 with
// the record index as datum.
void addTextCallbacks(Widget w, int index) {
  if (wgs.itxtcb == 0 || wgs.itxtcb == 2) XtAddCallback(w, XmNactivateCallback, qqdcb14, datum(index));
  if (wgs.itxtcb == 1 || wgs.itxtcb == 2) XtAddCallback(w, XmNvalueChangedCallback, qqdcb14, datum(index));
}

// ---------------------------------------------------------------------------
// Container

void WGBAS(int ip, FStr clay, int& id) {
  // k is the 1-based keyword position: 1 VERT, 2 HORI, 3 FORM. It is 0 after JWGIND has printed
  // its warning.
  const int k = JWGIND("VERT+HORI+FORM", clay.sv(), "WGBAS");
  if (k == 0) return;
  // IDs count from 1, so the record index is ip - 1.
  const int parent = recordIndex(ip);
  if (!creatorMayStart(parent, "WGBAS", 1, id)) return;
  const int index = addRecord(kContainer, parent);
  WidgetRecord& r = dlg.records[index];
  r.layout = static_cast<uint8_t>(k == 1 ? kVert : (k == 2 ? kHori : kForm));
  // A container has no toolkit widget of its own. Sharing the parent's handle makes
  // handleOf(container) give the form its children are created in.
  dlg.handles[index] = dlg.handles[parent];  // children go into the same form
  id = index + 1;
  // In terminal mode a container is only a record; no layout is kept.
  if (!windowMode()) return;
  WidgetRecord& p = dlg.records[parent];
  // In a FORM parent the set position is used. It is offset by the parent's origin only when the
  // parent is itself a container. The set size is taken and the size flag is set.
  if (p.layout == kForm) {
    r.box.x = clampInt(static_cast<long long>(wgs.nxpos) + (p.type == kContainer ? p.box.x : 0));
    r.box.y = clampInt(static_cast<long long>(wgs.nypos) + (p.type == kContainer ? p.box.y : 0));
    r.box.width = wgs.nwidth;
    r.box.height = wgs.nheight;
    r.flag = 1;
  } else {
    // In a VERT or HORI parent the container starts at the parent's cursor, after any container
    // just before it. It has the default width and a height of 0 that grows with its children.
    passContainer(parent, index, true);
    r.box.x = p.box.cursorX;
    r.box.y = p.box.cursorY;
    r.box.width = defaultWidth();
    r.box.height = 0;
    r.flag = 0;
  }
  // A HORI container takes no width before its children do.
  r.box.right = clampInt(static_cast<long long>(r.box.x) + (r.layout == kHori && !r.flag ? 0 : r.box.width));
  r.box.bottom = clampInt(static_cast<long long>(r.box.y) + (r.flag ? r.box.height : 0));
  // The first child goes at the container's origin.
  r.box.cursorX = r.box.x;
  r.box.cursorY = r.box.y;
}

// ---------------------------------------------------------------------------
// Labels and buttons

void WGLAB(int ip, FStr cstr, int& id) {
  const int parent = recordIndex(ip);
  if (!creatorMayStart(parent, "WGLAB", 1, id)) return;
  const std::string text = argText(cstr);
  const int index = addRecord(kLabel, parent);
  id = index + 1;
  if (!windowMode()) {
    // In terminal mode a label is just printed between line feeds.
    terminalWrite("\n" + text + "\n");
    return;
  }
  // In window mode without the parent's form, the record exists but no widget does.
  if (!makesWidget(parent)) return;
  ArgList a;
  // An empty label takes 0.75 character heights and any other 1.25; with nhchar 16 that is 12 or
  // 20 pixels.
  placeChild(parent, index, a, charHeights(text.empty() ? 0.75 : 1.25));
  XmString s = makeString(text);
  a.add(XmNlabelString, reinterpret_cast<XtArgVal>(s));
  a.add(XmNborderWidth, 0);
  a.add(XmNalignment, alignment(wgs.ilabjs));
  addLook(a);
  Widget w = makeChild(index, parent, "Label", xmLabelWidgetClass, a);
  // qqdspos books the new widget's cell in the parent's layout and the dialog's extent, so the
  // next child is placed after it.
  qqdspos(parent, w);
  // The string is freed only after the widget is made, because the argument list points at it
  // until then.
  XmStringFree(s);
}

void WGBUT(int ip, FStr clab, int ival, int& id) {
  const int parent = recordIndex(ip);
  if (!creatorMayStart(parent, "WGBUT", 1, id)) return;
  const std::string label = argText(clab);
  const int index = addRecord(kToggleButton, parent);
  // Any nonzero ival is stored as 1.
  dlg.records[index].value = ival != 0 ? 1 : 0;
  id = index + 1;
  if (!windowMode()) {
    // The stored state is the fallback when input has ended.
    dlg.records[index].value = terminalYesNo(label, dlg.records[index].value);
    return;
  }
  if (!makesWidget(parent)) return;
  ArgList a;
  placeChild(parent, index, a, charHeights(1.5));
  XmString s = makeString(label);
  a.add(XmNlabelString, reinterpret_cast<XtArgVal>(s));
  a.add(XmNalignment, alignment(wgs.ibutjs));
  a.add(XmNset, dlg.records[index].value ? XmSET : XmUNSET);
  addLook(a);
  Widget w = makeChild(index, parent, "Toggle", xmToggleButtonWidgetClass, a);
  // qqdcb4 gets the toggle's record index when its state changes.
  XtAddCallback(w, XmNvalueChangedCallback, qqdcb4, datum(index));
  qqdspos(parent, w);
  XmStringFree(s);
}

namespace {

// Push buttons of every kind: label, alignment, height and what a press runs.
void pushButton(int ip, std::string_view routine, WidgetType type, const char* name, const std::string& label,
                double height, bool aligned, XtCallbackProc callback, long callbackDatum, int& id,
                const std::string* command = nullptr) {
  const int parent = recordIndex(ip);
  if (!creatorMayStart(parent, routine, 1, id)) return;
  // The command is copied before addRecord, so an allocation failure leaves the table as it was
  // and returns ID -1.
  std::string copy;
  if (command) {
    try {
      copy = *command;
    } catch (const std::bad_alloc&) {
      dialogLine(">>>> Not enough memory in " + std::string(routine));
      id = -1;
      return;
    }
  }
  const int index = addRecord(type, parent);
  dlg.records[index].command = std::move(copy);
  id = index + 1;
  // In terminal mode, or without a parent form, push buttons are only records.
  if (!makesWidget(parent)) return;
  ArgList a;
  // A height factor of 0 gives -1, so placeChild adds no height.
  placeChild(parent, index, a, height > 0 ? charHeights(height) : -1);
  XmString s = makeString(label);
  a.add(XmNlabelString, reinterpret_cast<XtArgVal>(s));
  if (aligned) a.add(XmNalignment, alignment(wgs.ibutjs));
  addLook(a);
  Widget w = makeChild(index, parent, name, xmPushButtonWidgetClass, a);
  // A negative datum means the button's own record index. WGOK passes the current dialog level and
  // WGQUIT passes 0.
  XtAddCallback(w, XmNactivateCallback, callback, datum(callbackDatum < 0 ? index : callbackDatum));
  qqdspos(parent, w);
  XmStringFree(s);
}

}  // namespace

void WGPBUT(int ip, FStr clab, int& id) {
  // 1.75 character heights, aligned by ibutjs, with a press going to qqdcb14.
  pushButton(ip, "WGPBUT", kPushButton, "PBUTTON", argText(clab), 1.75, true, qqdcb14, -1, id);
}

void WGCMD(int ip, FStr clab, FStr ccmd, int& id) {
  const std::string command = argText(ccmd);
  // The command text is stored in the record; the button takes the toolkit's own height and
  // alignment.
  pushButton(ip, "WGCMD", kCommandButton, "PBUTTON", argText(clab), 0, false, qqdcb14, -1, id, &command);
}

// A press runs qqdcb2 with the dialog level current at creation.
void WGOK(int ip, int& id) { pushButton(ip, "WGOK", kOkButton, "OK", "OK", 1.75, false, qqdcb2, dlg.nlevel, id); }

void WGQUIT(int ip, int& id) {
  pushButton(ip, "WGQUIT", kQuitButton, "QUIT", "Quit", 1.75, false, qqdcb1, 0, id);
}

// ---------------------------------------------------------------------------
// Text and file fields

void WGTXT(int ip, FStr cstr, int& id) {
  const int parent = recordIndex(ip);
  if (!creatorMayStart(parent, "WGTXT", 1, id)) return;
  const int index = addRecord(kTextField, parent);
  // The default text is cut to kTextLength characters.
  setBuffer(dlg.records[index].text, argText(cstr));
  id = index + 1;
  if (!windowMode()) {
    askText("", dlg.records[index].text, false);
    return;
  }
  if (!makesWidget(parent)) return;
  ArgList a;
  placeChild(parent, index, a, charHeights(2.25));
  addLook(a);
  Widget w = makeChild(index, parent, "TextField", xmTextFieldWidgetClass, a);
  finishTextField(w, index);
  qqdspos(parent, w);
}

void WGLTXT(int ip, FStr clab, FStr cstr, int nwth, int& id) {
  const int parent = recordIndex(ip);
  // Two records are taken: the label first, then the field. The ID returned is the field's.
  if (!creatorMayStart(parent, "WGLTXT", 2, id)) return;
  // nwth is the field's share of the cell in percent; the label gets the rest.
  nwth = std::clamp(nwth, 0, 100);
  const std::string label = argText(clab);
  const int labelIndex = addRecord(kLabel, parent);
  const int index = addRecord(kLabelledText, parent);
  setBuffer(dlg.records[index].text, argText(cstr));
  id = index + 1;
  if (!windowMode()) {
    askText(label, dlg.records[index].text, true);
    return;
  }
  if (!makesWidget(parent)) return;
  // Label and field share one cell, taken from the parent directly: past a
  // container made before, in a FORM container from its origin.
  passContainer(parent, labelIndex);
  const WidgetRecord& p = dlg.records[parent];
  const bool form = parentIsForm(parent);
  const long long originX = form && p.type == kContainer ? p.box.x : 0;
  const long long originY = form && p.type == kContainer ? p.box.y : 0;
  // The left and top margins are added to the cell's corner, for both FORM and cursor placement.
  const long long x = (form ? wgs.nxpos + originX : p.box.cursorX) + wgs.nxmrg[0];
  const long long y = (form ? wgs.nypos + originY : p.box.cursorY) + wgs.nxmrg[1];
  const long long cell = cellWidth(parent);
  // Example: a cell of 300 and nwth 40 give a field 120 wide at x + 180 and a label 180 wide at x.
  const long long fieldWidth = cell * nwth / 100;

  // In a FORM parent with a set size both take the cell's height.
  const long long formHeight = form && wgs.isizop ? wgs.nheight : -1;
  ArgList a;
  if (!form) a.add(XmNheight, xSize(charHeights(1.25)));
  if (formHeight >= 0) a.add(XmNheight, xSize(formHeight));
  a.add(XmNx, xPosition(x));
  a.add(XmNy, xPosition(y));
  a.add(XmNwidth, xSize(cell * (100 - nwth) / 100));
  XmString s = makeString(label);
  a.add(XmNlabelString, reinterpret_cast<XtArgVal>(s));
  a.add(XmNalignment, XmALIGNMENT_BEGINNING);
  addLook(a);
  makeChild(labelIndex, parent, "Label", xmLabelWidgetClass, a);
  XmStringFree(s);

  ArgList t;
  if (!form) t.add(XmNheight, xSize(charHeights(2.25)));
  if (formHeight >= 0) t.add(XmNheight, xSize(formHeight));
  t.add(XmNx, xPosition(x + cell - fieldWidth));
  t.add(XmNy, xPosition(y));
  t.add(XmNwidth, xSize(fieldWidth));
  // The field's background comes from the kLtex colour slot rather than kBack.
  addLook(t, true, kLtex);
  Widget w = makeChild(index, parent, "TextField", xmTextFieldWidgetClass, t);
  finishTextField(w, index);
  // The label and field are booked together as one cell of the full width.
  qqdspos(parent, w, cell);
}

void WGFIL(int ip, FStr clab, FStr cfil, FStr cmask, int& id) {
  const int parent = recordIndex(ip);
  if (!creatorMayStart(parent, "WGFIL", 2, id)) return;
  const std::string label = argText(clab);
  // The menu entry's record comes first; it gets a handle only when the level has a menu bar.
  const int entryIndex = addRecord(kMenuEntry, parent);
  const int index = addRecord(kFileField, parent);
  setBuffer(dlg.records[index].text, argText(cfil));
  setBuffer(dlg.records[index].mask, argText(cmask));
  id = index + 1;
  if (!windowMode()) {
    askText("", dlg.records[index].text, false);
    return;
  }
  if (!makesWidget(parent)) return;
  // The record's level is clamped into the levels slots 1 to kMaxLevels.
  DialogLevel& lev = dlg.levels[std::clamp<int>(dlg.records[index].level, 1, kMaxLevels)];
  if (lev.menuBar) {
    // A level's first file field creates the File pulldown. Later fields add their entries to that
    // same pulldown.
    if (!lev.fileMenu)
      lev.filePulldown = XmCreatePulldownMenu(lev.menuBar, const_cast<char*>("menu_pane"), nullptr, 0);
    Widget entry = XtCreateManagedWidget(label.c_str(), xmPushButtonWidgetClass, lev.filePulldown, nullptr, 0);
    // Choosing the entry runs qqdcb6 with the file field's index, not the entry's.
    XtAddCallback(entry, XmNactivateCallback, qqdcb6, datum(index));
    enterHandle(entryIndex, entry);
    // The File cascade button is made once, after the first entry, and fileMenu then stops it
    // being made again.
    if (!lev.fileMenu) {
      XtVaCreateManagedWidget("File", xmCascadeButtonWidgetClass, lev.menuBar, XmNsubMenuId, lev.filePulldown,
                              nullptr);
      lev.fileMenu = true;
    }
  }
  ArgList a;
  // Integer arithmetic: nhchar 16 gives 36, and nhchar 15 gives 27.
  placeChild(parent, index, a, (dlg.nhchar / 4) * 9);
  addLook(a);
  Widget w = makeChild(index, parent, "TextField", xmTextFieldWidgetClass, a);
  finishTextField(w, index);
  qqdspos(parent, w);
}

// ---------------------------------------------------------------------------
// Scale

void WGSCL(int ip, FStr clab, real xmin, real xmax, real xval, int ndez, int& id) {
  const int parent = recordIndex(ip);
  if (!creatorMayStart(parent, "WGSCL", 1, id)) return;
  const bool vertical = VELGLB.scaleOrientation == 1;
  int imin = 0, imax = 0, ival = 0;
  // The scale works in integers scaled by 10^ndez. Example: ndez 2 and xval 1.25 give 125, which
  // Motif shows as 1.25 with two decimal points.
  const double f = ndez > 0 ? std::pow(10.0, ndez) : 1.0;
  // The value must lie in the range. In window mode all three scaled values must also fit an int;
  // otherwise no record is made and the ID is -1.
  const bool inRange = xmin <= xval && xval <= xmax;
  if (!inRange || (windowMode() && (!scaleInteger(xmin, f, imin) || !scaleInteger(xmax, f, imax) ||
                                    !scaleInteger(xval, f, ival)))) {
    dialogLine("<<<< Value is out of range in WGSCL!");
    id = -1;
    return;
  }
  const std::string label = argText(clab);
  const int index = addRecord(kScale, parent);
  WidgetRecord& r = dlg.records[index];
  r.scaleValue = static_cast<float>(xval);
  // A negative step means no snapping.
  r.scaleStep = wgs.xsclstp;
  r.decimals = std::clamp(ndez, 0, 99);
  r.scaleMin = static_cast<float>(xmin);
  r.scaleMax = static_cast<float>(xmax);
  id = index + 1;
  if (!windowMode()) {
    char head[200];
    std::snprintf(head, sizeof head, " (Range: %f - %f, Default: %f)\n", static_cast<double>(xmin),
                  static_cast<double>(xmax), static_cast<double>(xval));
    std::string line;
    for (;;) {
      terminalWrite(label + head + " Give value or Return: ");
      // End of input or a blank line keeps the default.
      if (!terminalRead(kAnswerLimit, line) || line.find_first_not_of(" \t") == std::string::npos) break;
      // A number, and nothing but blanks around it; anything else is asked
      // again like a value out of range.
      char* end = nullptr;
      const double v = std::strtod(line.c_str(), &end);
      while (end && (*end == ' ' || *end == '\t')) ++end;
      const float answer = static_cast<float>(v);
      // The whole line must be a finite number within the range once converted to float. For
      // example "3.5x" is asked again.
      if (end && *end == '\0' && std::isfinite(v) && answer >= xmin && answer <= xmax) {
        r.scaleValue = answer;
        break;
      }
      dialogLine("<<<< Value is out of range!");
    }
    terminalWrite("\n");
    return;
  }
  if (!makesWidget(parent)) return;
  ArgList a;
  const bool titled = !label.empty();
  // A vertical scale is half the default width high. A horizontal one is 5 character heights with
  // a title or 2 without: 80 or 32 pixels at nhchar 16.
  long long height = vertical ? defaultWidth() / 2 : (titled ? 5 : 2) * static_cast<long long>(dlg.nhchar);
  placeChild(parent, index, a, height);
  a.add(XmNdecimalPoints, r.decimals);
  a.add(XmNmaximum, imax);
  a.add(XmNminimum, imin);
  a.add(XmNorientation, vertical ? XmVERTICAL : XmHORIZONTAL);
  a.add(XmNshowValue, True);
  a.add(XmNvalue, ival);
  XmString s = titled ? makeString(label) : nullptr;
  if (s) a.add(XmNtitleString, reinterpret_cast<XtArgVal>(s));
  addLook(a);
  Widget w = makeChild(index, parent, "scale", xmScaleWidgetClass, a);
  // Never lower than the toolkit needs to show the value above the bar (and
  // the title below it).
  if (!vertical && !parentIsForm(parent)) {
    WidgetList children = nullptr;
    Cardinal count = 0;
    Dimension highlight = 0, has = 0;
    XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, XmNhighlightThickness, &highlight, XmNheight,
                  &has, nullptr);
    long long need = dlg.nhchar + 2LL * highlight;
    for (Cardinal i = 0; i < count; ++i) {
      Dimension h = 0;
      XtVaGetValues(children[i], XmNheight, &h, nullptr);
      if (XtIsManaged(children[i])) need += h;
    }
    if (need > has) XtVaSetValues(w, XmNheight, xSize(need), nullptr);
  }
  // A set kScro colour becomes the trough colour of the scale's scroll bar children.
  if (wgs.colours[kScro].set) {
    WidgetList children = nullptr;
    Cardinal count = 0;
    XtVaGetValues(w, XmNchildren, &children, XmNnumChildren, &count, nullptr);
    for (Cardinal i = 0; i < count; ++i)
      if (XmIsScrollBar(children[i]))
        XtVaSetValues(children[i], XmNtroughColor, wgs.colours[kScro].colour.pixel, nullptr);
  }
  XtAddCallback(w, XmNvalueChangedCallback, qqdcb14, datum(index));
  qqdspos(parent, w);
  if (s) XmStringFree(s);
}

// ---------------------------------------------------------------------------
// Draw widget

void WGDRAW(int ip, int& id) {
  // The ID is -1 first, so each early return reports failure.
  id = -1;
  const int parent = recordIndex(ip);
  // qqdcip returns nonzero, after its message, when no widget may be made under the parent.
  if (qqdcip(parent, "WGDRAW")) return;
  const int index = addRecord(kDrawWidget, parent);
  id = index + 1;
  if (!makesWidget(parent)) return;
  ArgList a;
  // The height is the factor times the parent's cell width, truncated: factor 1 makes it as high
  // as the cell is wide, and 0.5 with a cell of 200 gives 100.
  placeChild(parent, index, a, truncInt(static_cast<double>(wgs.xdrwfc) * static_cast<double>(cellWidth(parent))));
  a.add(XmNborderWidth, 1);
  // No font resource is added for the drawing area.
  addLook(a, false);
  Widget w = makeChild(index, parent, "DrawingArea", xmDrawingAreaWidgetClass, a);
  // Exposure and input go to qqdcb15; pointer motion with button 1 held goes to qqdcb16.
  XtAddCallback(w, XmNexposeCallback, qqdcb15, datum(index));
  XtAddCallback(w, XmNinputCallback, qqdcb15, datum(index));
  XtAddEventHandler(w, Button1MotionMask, False, qqdcb16, datum(index));
  qqdspos(parent, w);
}

// ---------------------------------------------------------------------------
// Popup menus and their entries

void WGPOP(int ip, FStr clab, int& id) {
  id = -1;
  const int parent = recordIndex(ip);
  // A popup can only be added while a dialog is open, that is while iwgini is 1.
  if (dlg.iwgini != 1) {
    dialogLine(">>>> No call to WGINI before in WGPOP!");
    return;
  }
  // Popups hang from a main widget's menu bar or nest in another popup.
  if (parent < 0 || parent >= dlg.nwid ||
      (dlg.records[parent].type != kMainWidget && dlg.records[parent].type != kPopupMenu)) {
    dialogLine(">>>> Not allowed ID in WGPOP!");
    return;
  }
  if (dlg.nwid >= kMaxWidgets) {
    printTooMany("WGPOP");
    return;
  }
  const std::string label = argText(clab);
  const int index = addRecord(kPopupMenu, parent);
  id = index + 1;
  // In terminal mode a popup is only a record.
  if (!windowMode()) return;
  Widget on = nullptr;
  if (dlg.records[parent].type == kMainWidget) {
    // The menu bar is that of the level whose main widget is the parent; if several match, the
    // last level wins.
    for (int l = 1; l <= dlg.nlevel; ++l)
      if (dlg.levels[l].mainIndex == parent) on = dlg.levels[l].menuBar;
  } else {
    on = handleOf(parent);
  }
  // Without a menu bar the popup stays a record without a handle.
  if (!on) return;
  Widget pulldown = XmCreatePulldownMenu(on, const_cast<char*>("menu_pane"), nullptr, 0);
  XtVaCreateManagedWidget(label.c_str(), xmCascadeButtonWidgetClass, on, XmNsubMenuId, pulldown, nullptr);
  // The record's handle is the pulldown, so WGAPP entries and nested popups are created inside it.
  enterHandle(index, pulldown);
}

void WGAPP(int ip, FStr clab, int& id) {
  id = -1;
  const int parent = recordIndex(ip);
  if (dlg.iwgini != 1) {
    dialogLine(">>>> No call to WGINI before in WGAPP!");
    return;
  }
  if (parent < 0 || parent >= dlg.nwid || dlg.records[parent].type != kPopupMenu) {
    dialogLine(">>>> Parent must be a Popup widget in WGAPP!");
    return;
  }
  if (dlg.nwid >= kMaxWidgets) {
    printTooMany("WGAPP");
    return;
  }
  const std::string label = argText(clab);
  const int index = addRecord(kMenuEntry, parent);
  id = index + 1;
  // The parent's handle is its pulldown; with none, the entry is only a record.
  if (!makesWidget(parent)) return;
  Widget w = XtCreateManagedWidget(label.c_str(), xmPushButtonWidgetClass, handleOf(parent), nullptr, 0);
  // Choosing the entry runs qqdcb14 with the entry's record index.
  XtAddCallback(w, XmNactivateCallback, qqdcb14, datum(index));
  enterHandle(index, w);
}

// ---------------------------------------------------------------------------
// Message box

void MSGBOX(FStr cstr) {
  // The separator characters become line feeds, which the multi-line string below breaks on.
  const std::string text = withLineBreaks(argText(cstr));
  // The box is checked against record 0 and made on that record's handle.
  if (qqdcip(0, "MSGBOX")) return;
  if (!windowMode()) {
    terminalWrite(text + "\n");
    return;
  }
  Widget form = handleOf(0);
  if (!form) return;
  ArgList a;
  // The font lists are added only when a dialog font was loaded; otherwise Motif's default is
  // used.
  if (dlg.fontList) {
    a.add(XmNlabelFontList, reinterpret_cast<XtArgVal>(dlg.fontList));
    a.add(XmNbuttonFontList, reinterpret_cast<XtArgVal>(dlg.fontList));
  }
  // With no title set, a single blank is the title.
  XmString title = makeString(wgs.ititle ? wgs.ctitle : std::string(" "));
  XmString close = makeString("Close");
  XmString message = XmStringCreateLtoR(const_cast<char*>(text.c_str()), const_cast<char*>(dlg.c_font));
  a.add(XmNdialogTitle, reinterpret_cast<XtArgVal>(title));
  a.add(XmNokLabelString, reinterpret_cast<XtArgVal>(close));
  a.add(XmNmessageString, reinterpret_cast<XtArgVal>(message));
  Widget box = XmCreateMessageDialog(form, const_cast<char*>("helpbox"), a.args, a.n);
  setShellTitle(XtParent(box), wgs.ititle ? wgs.ctitle : std::string(" "));
  // Only the OK button, labelled Close, stays shown.
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_CANCEL_BUTTON));
  XtUnmanageChild(XmMessageBoxGetChild(box, XmDIALOG_HELP_BUTTON));
  // Each box has its own end flag, so that a box opened from a callback
  // while another waits ends only its own loop.
  volatile int closed = 0;
  // Both the Close button and closing the window through the window manager run qqdcb17 with this
  // flag.
  XtAddCallback(box, XmNokCallback, qqdcb17, const_cast<int*>(&closed));
  onWindowClose(XtParent(box), qqdcb17, const_cast<int*>(&closed));
  XtManageChild(box);
  // The sync shows the box before the loop waits on it.
  XSync(dlg.display, False);
  runEventLoop(closed);
  // Destroying the shell removes the box. The strings are freed only after that, when nothing uses
  // them any more.
  XtDestroyWidget(XtParent(box));
  XSync(dlg.display, False);
  XmStringFree(title);
  XmStringFree(close);
  XmStringFree(message);
}

}  // namespace vel
