// Changes to the widgets of the running dialog: states, toggles, list and
// box selections, scale values, texts, new list items and the focus. In
// terminal mode only the records change, so that the queries return what
// was set.
#include <Xm/Scale.h>
#include <Xm/TextF.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "control/strings.h"
#include "widgets/dialog_layer.h"
#include "widgets/motif_loader.h"
#include "widgets/widgets.h"

namespace vel {

namespace {

bool isBox(const WidgetRecord& r) { return r.type == kButtonBox && r.layout == 0; }

// The record of a live routine, or -1 after its message. `first` is the
// lowest allowed index; a record whose status is not active is refused
// silently unless `anyStatus`.
int liveRecord(int id, std::string_view name, std::initializer_list<WidgetType> types, int first = 0,
               bool anyStatus = false) {
  const std::string n(name);
  if (dlg.iwgini != 1) {
    dialogLine("<<<< " + n + " must be used between WGINI and WGFIN!");
    return -1;
  }
  const int index = recordIndex(id);
  bool kind = false;
  if (index >= first && index < dlg.nwid) {
    const WidgetRecord& r = dlg.records[index];
    for (WidgetType t : types)
      if (r.type == t && (t != kButtonBox || isBox(r))) kind = true;
    if (types.size() == 0) kind = true;
  }
  if (!kind) {
    dialogLine("<<<< Not allowed ID in " + n + "!");
    return -1;
  }
  if (!anyStatus && dlg.records[index].status != 0) return -1;
  return index;
}

// The companion record that shares a widget's state: the label of a
// labelled text or file field, the scroll window of a scrolled list.
int companion(int index) {
  const WidgetRecord& r = dlg.records[index];
  if (index < 1) return -1;
  if (r.type == kLabelledText || r.type == kFileField) return index - 1;
  const WidgetRecord& before = dlg.records[index - 1];
  if (r.type == kList && before.type == kList && before.layout == kScrollHolder) return index - 1;
  return -1;
}

// True when the record lies inside the container (its parents lead there).
bool inside(int index, int container) {
  for (int i = index, steps = 0; i > 0 && steps < kMaxWidgets; i = dlg.records[i].parent, ++steps)
    if (dlg.records[i].parent == container) return true;
  return false;
}

// Gives a widget, and the companion that shares its state, the state s.
void setState(int index, int state) {
  qqdcact(index, state);
  if (const int c = companion(index); c >= 0) qqdcact(c, state);
}

}  // namespace

// ---------------------------------------------------------------------------
// The dialog layer's side

void QQDATT(int id, int state, const std::string& items, int mode) {
  const int index = liveRecord(id, "SWGATT", {}, 1, true);
  if (index < 0) return;
  if (mode == 0) {
    if (dlg.records[index].type != kContainer) {
      setState(index, state);
      return;
    }
    // A container has no widget of its own (its children sit in the form of
    // the dialog): the state goes to everything inside it.
    dlg.records[index].status = static_cast<uint8_t>(state - 1);
    for (int i = index + 1; i < dlg.nwid; ++i)
      if (inside(i, index)) qqdcact(i, state);
    return;
  }
  const WidgetRecord& r = dlg.records[index];
  if ((r.type != kList && r.type != kDropDownList) || (r.type == kList && r.layout == kScrollHolder)) {
    dialogLine("<<<< Not allowed ID in SWGATT!");
    return;
  }
  rebuildListItems(index, items);
}

void QQSBUT(int id, int ival) {
  const int index = liveRecord(id, "SWGBUT", {kToggleButton, kPushButton});
  if (index < 0) return;
  WidgetRecord& r = dlg.records[index];
  if (r.type == kToggleButton) {
    r.value = ival != 0 ? 1 : 0;
    if (Widget w = handleOf(index)) XmToggleButtonSetState(w, r.value != 0, False);
  } else if (ival == 1) {
    callApplication(index, index + 1);
  }
}

void QQSLIS(int id, int ival) {
  const int index = liveRecord(id, "SWGLIS", {kList, kDropDownList});
  if (index < 0 || dlg.records[index].layout == kScrollHolder) return;
  // A position that is no item changes nothing.
  if (ival < 1 || ival > dlg.records[index].extra) return;
  selectListPosition(index, ival);
}

void QQSBOX(int id, int ival) {
  const int index = liveRecord(id, "SWGBOX", {kButtonBox});
  if (index < 0) return;
  WidgetRecord& r = dlg.records[index];
  if (ival < 1 || ival > r.extra) {
    dialogLine("<<<< Not allowed value in SWGBOX!");
    return;
  }
  r.value = ival;
  for (int k = 1; k <= r.extra && index + k < dlg.nwid; ++k)
    if (Widget w = handleOf(index + k); w && dlg.records[index + k].layout == 1)
      XmToggleButtonSetState(w, k == ival, False);
}

void QQSSCL(int id, double xval) {
  const int index = liveRecord(id, "SWGSCL", {kScale});
  if (index < 0) return;
  WidgetRecord& r = dlg.records[index];
  // The value is kept within the scale's range, in the record as on the
  // screen.
  double x = xval == xval ? xval : static_cast<double>(r.scaleValue);
  x = std::clamp(x, static_cast<double>(r.scaleMin), static_cast<double>(r.scaleMax));
  r.scaleValue = static_cast<float>(x);
  Widget w = handleOf(index);
  if (!w) return;
  short decimals = 0;
  int minimum = 0, maximum = 0;
  XtVaGetValues(w, XmNdecimalPoints, &decimals, XmNminimum, &minimum, XmNmaximum, &maximum, nullptr);
  const double t = x * std::pow(10.0, std::max<int>(decimals, 0));
  const double v = t >= 0 ? std::trunc(t + 0.5) : std::trunc(t - 0.5);
  XmScaleSetValue(w, static_cast<int>(std::clamp(v, static_cast<double>(minimum), static_cast<double>(maximum))));
}

void QQSTXT(int id, const std::string& text) {
  const int index = liveRecord(id, "SWGTXT", {kTextField, kLabelledText, kScrolledText});
  if (index < 0) return;
  WidgetRecord& r = dlg.records[index];
  if (r.type == kScrolledText) {
    appendTextLine(index, text);
    return;
  }
  setBuffer(r.text, text);
  if (Widget w = handleOf(index)) XmTextFieldSetString(w, r.text);
}

void QQSFIL(int id, const std::string& file) {
  const int index = liveRecord(id, "SWGFIL", {kFileField});
  if (index < 0) return;
  WidgetRecord& r = dlg.records[index];
  setBuffer(r.text, file);
  if (Widget w = handleOf(index)) XmTextFieldSetString(w, r.text);
}

void QQSFOC(int id) {
  const int index =
      liveRecord(id, "SWGFOC", {kPushButton, kTextField, kLabelledText, kFileField, kOkButton, kQuitButton});
  if (index < 0) return;
  Widget w = handleOf(index);
  if (w && XtIsRealized(w))
    XmProcessTraversal(w, XmTRAVERSE_CURRENT);
  else
    dlg.ifocus = index;
}

// ---------------------------------------------------------------------------
// Public routines

void SWGATT(int id, FStr cval, FStr copt) {
  const int mode = JWGIND("STAT+LIST", copt.sv(), "SWGATT");
  if (mode == 1) {
    if (const int state = JWGIND("ACTI+INAC+INVI", cval.sv(), "SWGATT")) QQDATT(id, state, {}, 0);
  } else if (mode == 2) {
    QQDATT(id, 0, argText(cval, 999), 1);
  }
}

void SWGBUT(int id, int ival) { QQSBUT(id, ival); }

void SWGLIS(int id, int ival) { QQSLIS(id, ival); }

void SWGBOX(int id, int ival) { QQSBOX(id, ival); }

void SWGSCL(int id, real xval) { QQSSCL(id, static_cast<double>(xval)); }

void SWGTXT(int id, FStr ctext) { QQSTXT(id, argText(ctext, 255)); }

void SWGFIL(int id, FStr cfile) { QQSFIL(id, argText(cfile, 255)); }

void SWGFOC(int id) { QQSFOC(id); }

}  // namespace vel
