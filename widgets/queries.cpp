// What the user chose: the values of toggle buttons, lists, boxes, scales and
// text and file fields, kept in the widget table during the dialog and after
// it until the next dialog starts.
#include <Xm/TextF.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>

#include "widgets/dialog_layer.h"
#include "widgets/motif_loader.h"
#include "widgets/widgets.h"

namespace vel {

namespace {

// The record of a query, or -1 after the query's message.
int queried(int id, std::string_view name, std::initializer_list<WidgetType> types) {
  const std::string n(name);
  if (dlg.iwgini == 0) {
    dialogLine("<<<< Not call to WGINI before " + n + "!");
    return -1;
  }
  const int index = recordIndex(id);
  if (index >= 0 && index < dlg.nwid)
    for (WidgetType t : types)
      if (dlg.records[index].type == t && (t != kButtonBox || dlg.records[index].layout == 0) &&
          (t != kList || dlg.records[index].layout != kScrollHolder))
        return index;
  dialogLine("<<<< Not allowed ID in " + n + "!");
  return -1;
}

// The text of a field; a field of the innermost running dialog in window
// mode is read from the toolkit first.
std::string_view fieldText(int index) {
  WidgetRecord& r = dlg.records[index];
  Widget w = dlg.handles[index];
  if (dlg.iwgini == 1 && windowMode() && w && r.level == dlg.nlevel) {
    char* text = XmTextFieldGetString(w);
    const size_t k = text ? std::min<size_t>(std::strlen(text), kTextLength) : 0;
    if (k) std::memcpy(r.text, text, k);
    r.text[k] = '\0';
    XtFree(text);
  }
  return r.text;
}

}  // namespace

void GWGBUT(int id, int& ival) {
  ival = -1;
  const int i = queried(id, "GWGBUT", {kToggleButton});
  if (i >= 0) ival = dlg.records[i].value;
}

void GWGLIS(int id, int& isel) {
  isel = -1;
  const int i = queried(id, "GWGLIS", {kList, kDropDownList});
  if (i >= 0) isel = dlg.records[i].value;
}

void GWGBOX(int id, int& isel) {
  isel = -1;
  const int i = queried(id, "GWGBOX", {kButtonBox});
  if (i >= 0) isel = dlg.records[i].value;
}

void GWGSCL(int id, real& xval) {
  xval = -1;
  const int i = queried(id, "GWGSCL", {kScale});
  if (i >= 0) xval = static_cast<real>(dlg.records[i].scaleValue);
}

void GWGTXT(int id, FBuf ctext) {
  ctext.assign("");
  const int i = queried(id, "GWGTXT", {kTextField, kLabelledText});
  // The Fortran-77 builds return the text in a field of 256 characters.
  if (i >= 0) ctext.assign(fieldText(i).substr(0, kFortran77 ? 255 : kTextLength));
}

void GWGFIL(int id, FBuf cfile) {
  cfile.assign("");
  const int i = queried(id, "GWGFIL", {kFileField});
  if (i >= 0) cfile.assign(fieldText(i).substr(0, 255));
}

void GWGATT(int id, int& ival, FStr copt) {
  if (JWGIND("STAT", copt.sv(), "GWGATT") == 0) return;
  ival = -1;
  if (dlg.iwgini != 1) {
    dialogLine("<<<< GWGATT must be used between WGINI and WGFIN!");
    return;
  }
  const int index = recordIndex(id);
  if (index < 1 || index >= dlg.nwid) {
    dialogLine("<<<< Not allowed ID in GWGATT!");
    return;
  }
  const int status = dlg.records[index].status;
  ival = status <= 1 ? status : 2;
}

void GWGXID(int id, int& ixid) {
  ixid = -1;
  if (dlg.iwgini == 0) {
    dialogLine("<<<< Not call to WGINI before GWGXID!");
    return;
  }
  const int index = recordIndex(id);
  if (index < 0 || index >= dlg.nwid) {
    dialogLine("<<<< Not allowed ID in GWGXID!");
    return;
  }
  // A widget of a dialog that is gone has no window any more; neither has
  // one of a dialog not yet realised, nor any in terminal mode.
  Widget w = windowMode() ? dlg.handles[index] : nullptr;
  if (!w || !XtIsRealized(w)) {
    dialogLine("<<<< Widget is not realized in GWGXID!");
    return;
  }
  ixid = static_cast<int>(XtWindow(w));
}

}  // namespace vel
