// Lists, drop-down lists, button boxes and scrolled texts, and the item
// strings they are made from.
#include <Xm/ComboBox.h>
#include <Xm/List.h>
#include <Xm/RowColumn.h>
#include <Xm/ScrolledW.h>
#include <Xm/ToggleB.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "widgets/dialog_layer.h"
#include "widgets/motif_loader.h"
#include "widgets/widgets.h"

namespace vel {

namespace {

constexpr size_t kItemLength = 255;  // characters kept of a list item
constexpr int kItemBuffer = 80;      // characters ITMSTR returns

// The separator of the public item-string routines.
char publicSeparator() { return VELGLB.itemSeparatorOn == 1 ? VELGLB.itemSeparator : '|'; }

// Lists show all their items, as far as a window can be high.
int visibleItems(int n) { return std::clamp(n, 1, std::max(1, 30000 / std::max(1, dlg.nhchar + 8))); }

// A drop-down list pops up no higher than half the screen; it scrolls
// through the rest.
int dropDownItems(int n) {
  const int screen = dlg.nyres > 0 ? dlg.nyres : 768;
  return std::clamp(n, 1, std::max(1, screen / 2 / std::max(1, dlg.nhchar + 4)));
}

// The toolkit strings of the items, freed when the table goes out of scope.
struct ItemTable {
  std::vector<XmString> strings;
  explicit ItemTable(const std::vector<std::string_view>& items) {
    strings.reserve(items.size());
    for (std::string_view item : items) strings.push_back(makeString(item));
  }
  ~ItemTable() {
    for (XmString s : strings) XmStringFree(s);
  }
  XtArgVal args() { return reinterpret_cast<XtArgVal>(strings.data()); }
  int count() const { return static_cast<int>(strings.size()); }
};

// The preselected item: ISEL, or item 1 after the message when it lies
// outside 1..n.
int preselect(int isel, int n, std::string_view message) {
  if (isel >= 1 && isel <= n) return isel;
  dialogLine(message);
  return 1;
}

// One more vertical spacing after lists and scrolled texts.
void extraSpacing(int parent) {
  WidgetRecord& p = dlg.records[parent];
  const int below = clampInt(static_cast<long long>(p.box.cursorY) + wgs.n_vspace);
  dlg.nymax = std::max(dlg.nymax, below);
  if (p.layout == kVert) p.box.cursorY = below;
}

// The scrolled window of a scrolled list or text; kind 1 SCRO shows both
// scroll bars, the others only the vertical one. Placed at the parent's
// cursor, past a container made before; in a FORM parent at the set
// position (from a FORM container's origin) and, without a set size, as wide
// as a widget and as high as elsewhere.
Widget scrolledWindow(int index, int parent, int kind, long long height) {
  const WidgetRecord& p = dlg.records[parent];
  ArgList a;
  if (p.layout == kForm) {
    const long long ox = p.type == kContainer ? p.box.x : 0, oy = p.type == kContainer ? p.box.y : 0;
    a.add(XmNx, xPosition(ox + wgs.nxpos));
    a.add(XmNy, xPosition(oy + wgs.nypos));
    // The border lies inside a set cell.
    a.add(XmNwidth, xSize(wgs.isizop ? wgs.nwidth - 2LL : cellWidth(parent) - (3 * dlg.nwchar) / 4));
    a.add(XmNheight, xSize(wgs.isizop ? wgs.nheight - 2LL : height));
  } else {
    passContainer(parent, index);
    a.add(XmNx, xPosition(static_cast<long long>(p.box.cursorX) + dlg.nwchar / 3));
    a.add(XmNy, xPosition(p.box.cursorY));
    a.add(XmNwidth, xSize(cellWidth(parent) - (3 * dlg.nwchar) / 4));
    a.add(XmNheight, xSize(height));
  }
  a.add(XmNscrollingPolicy, XmAUTOMATIC);
  a.add(XmNscrollBarDisplayPolicy, XmSTATIC);
  a.add(XmNborderWidth, 1);
  if (dlg.fontList) a.add(XmNfontList, reinterpret_cast<XtArgVal>(dlg.fontList));
  Widget sw = XtCreateManagedWidget("swindow", xmScrolledWindowWidgetClass, handleOf(parent), a.args, a.n);
  enterHandle(index, sw);
  if (kind != 1) {
    Widget h = nullptr;
    XtVaGetValues(sw, XmNhorizontalScrollBar, &h, nullptr);
    if (h) XtUnmanageChild(h);
  }
  return sw;
}

void tabGroups(Widget sw, bool both) {
  Widget h = nullptr, v = nullptr;
  XtVaGetValues(sw, XmNhorizontalScrollBar, &h, XmNverticalScrollBar, &v, nullptr);
  if (v) XmAddTabGroup(v);
  if (h && both) XmAddTabGroup(h);
}

bool isScrolled(int n) { return (wgs.ilistp == 0 && n > 8) || wgs.ilistp == 1 || wgs.ilistp == 3; }

// A list, drop-down list or box being made from an item string.
struct Choice {
  std::string text;
  std::vector<std::string_view> items;  // views into text
  int n = 0, index = -1, sel = 1, parent = 0;
};

// The common start of the choice creators: the parent check, the items, the
// room in the table (a scrolled list takes 2 records, a box one per button
// besides its own), the record with the preselected item, and in terminal
// mode the question. true when the toolkit widget is to be made.
bool startChoice(Choice& c, int ip, FStr clis, int isel, WidgetType type, std::string_view name,
                 std::string_view outOfRange, int& id) {
  c.parent = recordIndex(ip);
  if (qqdcip(c.parent, name)) {
    id = -1;
    return false;
  }
  c.text = argText(clis);
  c.items = splitItems(c.text, wgs.inewln);
  c.n = static_cast<int>(c.items.size());
  const bool window = windowMode() && handleOf(c.parent) != nullptr;
  int records = 1;
  if (window && type == kList && isScrolled(c.n)) records = 2;
  if (window && type == kButtonBox) records = c.n + 1;
  if (freeRecordCount() < records) {
    printTooMany(name);
    id = -1;
    return false;
  }
  c.index = addRecord(type, c.parent);
  dlg.records[c.index].extra = c.n;
  c.sel = preselect(isel, c.n, outOfRange);
  dlg.records[c.index].value = c.sel;
  id = c.index + 1;
  if (!windowMode()) dlg.records[c.index].value = terminalChoice(c.items, c.sel);
  return window;
}

}  // namespace

// ---------------------------------------------------------------------------
// Item strings

std::vector<std::string_view> splitItems(std::string_view s, char separator) {
  std::vector<std::string_view> items;
  size_t start = 0;
  for (;;) {
    const size_t end = s.find(separator, start);
    std::string_view item = s.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    items.push_back(item.substr(0, kItemLength));
    if (end == std::string_view::npos) break;
    start = end + 1;
  }
  return items;
}

int qqdnls(std::string_view s) { return static_cast<int>(std::count(s.begin(), s.end(), wgs.inewln)) + 1; }

std::string qqdcls(std::string_view s, int n) {
  const std::vector<std::string_view> items = splitItems(s, wgs.inewln);
  if (n < 1 || n > static_cast<int>(items.size())) {
    dialogLine("<<<< Not allowed index in QQDCLS!");
    return std::string(items.back());
  }
  return std::string(items[static_cast<size_t>(n - 1)]);
}

void ITMSTR(FStr clis, int n, FBuf citem) {
  const std::string_view s = trimmed(clis.sv());
  const char sep = publicSeparator();
  std::string item;
  int k = 0;
  for (char c : s) {
    if (c != sep) {
      if (static_cast<int>(item.size()) < kItemBuffer) item.push_back(c);
      continue;
    }
    if (++k == n) {
      citem.assign(item);
      return;
    }
    item.clear();
  }
  if (n == k + 1) {
    citem.assign(item);
    return;
  }
  dialogLine("<<<< Not allowed index in ITMSTR!");
}

int ITMCNT(FStr clis) {
  const std::string_view s = trimmed(clis.sv());
  return static_cast<int>(std::count(s.begin(), s.end(), publicSeparator())) + 1;
}

void ITMCAT(FBuf clis, FStr cstr) {
  int l = trimmedLength(clis.sv());
  const std::string_view add = trimmed(cstr.sv());
  // Nothing is ever written past the caller's string.
  if (l > 0 && l < clis.n) clis.p[l++] = publicSeparator();
  for (size_t i = 0; i < add.size() && l < clis.n; ++i) clis.p[l++] = add[i];
}

// ---------------------------------------------------------------------------
// Lists

void WGLIS(int ip, FStr clis, int isel, int& id) {
  Choice c;
  if (!startChoice(c, ip, clis, isel, kList, "WGLIS", "<<<< Selected list element out of range in WGLIS!", id)) return;
  const int parent = c.parent, n = c.n, sel = c.sel;
  const bool scrolled = isScrolled(n);
  int index = c.index;
  Widget sw = nullptr;
  const WidgetRecord& p = dlg.records[parent];
  if (scrolled) {
    const long long h = dlg.nhchar;
    sw = scrolledWindow(index, parent, wgs.ilistp, wgs.ilistp == 1 ? 12 * h - h / 3 : 10 * h + h / 2 - h / 3);
    dlg.records[index].layout = kScrollHolder;
    index = addRecord(kList, parent);
    dlg.records[index].extra = n;
    dlg.records[index].value = sel;
    id = index + 1;
  }
  ItemTable table(c.items);
  XmString selected = table.strings[static_cast<size_t>(sel - 1)];
  ArgList a;
  if (!scrolled)
    qqdgpos(parent, c.index, a);
  else if (p.layout != kForm)
    a.add(XmNwidth, xSize(cellWidth(parent)));
  a.add(XmNvisibleItemCount, visibleItems(n));
  a.add(XmNselectedItems, reinterpret_cast<XtArgVal>(&selected));
  a.add(XmNselectedItemCount, 1);
  a.add(XmNitems, table.args());
  a.add(XmNitemCount, n);
  addLook(a);
  Widget list = XtCreateManagedWidget("List", xmListWidgetClass, sw ? sw : handleOf(parent), a.args, a.n);
  XtAddCallback(list, XmNbrowseSelectionCallback, qqdcb5, datum(index));
  if (sw) tabGroups(sw, wgs.ilistp == 1);
  enterHandle(index, list);
  fitListToView(list);
  qqdspos(parent, sw ? sw : list);
  extraSpacing(parent);
}

void WGDLIS(int ip, FStr clis, int isel, int& id) {
  Choice c;
  if (!startChoice(c, ip, clis, isel, kDropDownList, "WDGLIS", "<<<< Selected list element out of range in WGDLIS!", id))
    return;
  const int parent = c.parent, index = c.index, n = c.n, sel = c.sel;
  ItemTable table(c.items);
  ArgList a;
  qqdgpos(parent, index, a);
  if (dlg.records[parent].layout != kForm) a.add(XmNheight, xSize(truncInt(2.75 * dlg.nhchar)));
  a.add(XmNcomboBoxType, XmDROP_DOWN_LIST);
  a.add(XmNvisibleItemCount, dropDownItems(n));
  a.add(XmNselectedPosition, sel - 1);
  a.add(XmNitems, table.args());
  a.add(XmNitemCount, n);
  addLook(a);
  Widget w = XtCreateManagedWidget("DList", xmComboBoxWidgetClass, handleOf(parent), a.args, a.n);
  // The list pops up with the preselected item in sight.
  Widget list = nullptr;
  XtVaGetValues(w, XmNlist, &list, nullptr);
  if (list && sel > dropDownItems(n)) XmListSetBottomPos(list, sel);
  XtAddCallback(w, XmNselectionCallback, qqdcb5, datum(index));
  enterHandle(index, w);
  qqdspos(parent, w);
  extraSpacing(parent);
}

void WGBOX(int ip, FStr clis, int isel, int& id) {
  Choice c;
  if (!startChoice(c, ip, clis, isel, kButtonBox, "WGBOX", "<<<< Selected element out of range in WGBOX!", id)) return;
  const int parent = c.parent, index = c.index, n = c.n, sel = c.sel;
  ArgList a;
  const Cell cell = qqdgpos(parent, index, a);
  a.add(XmNentryClass, reinterpret_cast<XtArgVal>(xmToggleButtonWidgetClass));
  const bool horizontal = wgs.iboxtp == 1;
  if (horizontal) a.add(XmNorientation, XmHORIZONTAL);
  Widget radio = XmCreateRadioBox(handleOf(parent), const_cast<char*>("RadioBox"), a.args, a.n);
  XtManageChild(radio);
  enterHandle(index, radio);
  WidgetRecord& p = dlg.records[parent];
  const int mT = wgs.nxmrg[1], mB = wgs.nxmrg[3];
  // A vertical box in a VERT parent books every button; the margins
  // between neighbouring buttons are taken back.
  const bool perButton = !horizontal && p.layout == kVert;
  std::vector<Widget> buttons;
  buttons.reserve(static_cast<size_t>(n));
  for (int k = 0; k < n; ++k) {
    const int button = addRecord(kButtonBox, parent);
    dlg.records[button].layout = 1;  // a button of a box, not a box
    XmString label = makeString(c.items[static_cast<size_t>(k)]);
    ArgList b;
    b.add(XmNlabelString, reinterpret_cast<XtArgVal>(label));
    b.add(XmNset, k + 1 == sel ? XmSET : XmUNSET);
    addLook(b);
    Widget w = XtCreateManagedWidget("Toggle", xmToggleButtonWidgetClass, radio, b.args, b.n);
    XmStringFree(label);
    XtAddCallback(w, XmNvalueChangedCallback, qqdcb9, datum(static_cast<long>(index) * 1000 + k));
    enterHandle(button, w);
    buttons.push_back(w);
    if (!perButton) continue;
    qqdspos(parent, w);
    if (n == 1) continue;
    const bool first = k == 0, last = k == n - 1;
    // The margins are any ints (SWGOFF, SWGMRG).
    p.box.cursorY = clampInt(p.box.cursorY - (first ? mB : (last ? mT : static_cast<long long>(mT) + mB)));
  }
  // The box's own size: a horizontal box wider than its cell is packed in
  // rows of equal columns that fit the cell.
  Dimension margin = 0, marginHeight = 0;
  short spacing = 0;
  XtVaGetValues(radio, XmNmarginWidth, &margin, XmNmarginHeight, &marginHeight, XmNspacing, &spacing, nullptr);
  long long widest = 0, highest = 0, sumWidth = 0, sumHeight = 0;
  for (Widget w : buttons) {
    Dimension bw = 0, bh = 0, border = 0;
    XtVaGetValues(w, XmNwidth, &bw, XmNheight, &bh, XmNborderWidth, &border, nullptr);
    widest = std::max<long long>(widest, bw + 2LL * border);
    highest = std::max<long long>(highest, bh + 2LL * border);
    sumWidth += bw + 2LL * border;
    sumHeight += bh + 2LL * border;
  }
  const long long gaps = std::max(n - 1, 0) * static_cast<long long>(spacing);
  long long boxWidth = widest + 2LL * margin, boxHeight = sumHeight + gaps + 2LL * marginHeight;
  if (horizontal) {
    boxWidth = sumWidth + gaps + 2LL * margin;
    boxHeight = highest + 2LL * marginHeight;
    if (boxWidth > cell.width && n > 1) {
      const long long columns =
          std::clamp<long long>((cell.width - 2LL * margin + spacing) / std::max<long long>(1, widest + spacing), 1, n);
      const long long rows = (n + columns - 1) / columns;
      XtVaSetValues(radio, XmNpacking, XmPACK_COLUMN, XmNnumColumns, static_cast<short>(rows), nullptr);
      boxWidth = columns * widest + (columns - 1) * spacing + 2LL * margin;
      boxHeight = rows * highest + (rows - 1) * spacing + 2LL * marginHeight;
    }
    // Only the first button is booked, as for one row of buttons.
    if (!buttons.empty()) qqdspos(parent, buttons.front());
  } else if (!perButton) {
    qqdspos(parent, radio);
  }
  // Whatever the box takes beyond the booked cells is booked as well.
  coverWidget(parent, cell, std::max(boxWidth, cell.width), boxHeight);
}

// ---------------------------------------------------------------------------
// Scrolled text

void WGSTXT(int ip, int nlin, int nmax, int& id) {
  id = -1;
  const int parent = recordIndex(ip);
  if (qqdcip(parent, "WGSTXT")) return;
  nmax = std::max(nmax, 1);
  const int index = addRecord(kScrolledText, parent);
  dlg.records[index].value = 0;
  dlg.records[index].extra = nmax;
  id = index + 1;
  if (!windowMode() || !handleOf(parent)) return;
  const long long h = dlg.nhchar;
  Widget sw = scrolledWindow(index, parent, wgs.ilistp, (static_cast<long long>(nlin) + 3) * h - h / 3);
  ArgList a;
  if (dlg.records[parent].layout != kForm) a.add(XmNwidth, xSize(cellWidth(parent)));
  a.add(XmNvisibleItemCount, visibleItems(nmax));
  addLook(a);
  Widget list = XtCreateManagedWidget("List", xmListWidgetClass, sw, a.args, a.n);
  tabGroups(sw, true);
  enterHandle(index, list);
  fitListToView(list);
  qqdspos(parent, sw);
  extraSpacing(parent);
}

void fitListToView(Widget list) {
  if (!list || !XtIsRealized(list)) return;
  Widget clip = XtParent(list);
  Widget sw = clip ? XtParent(clip) : nullptr;
  if (!sw || !XmIsScrolledWindow(sw)) return;
  Widget bar = nullptr;
  XtVaGetValues(sw, XmNhorizontalScrollBar, &bar, nullptr);
  if (bar && XtIsManaged(bar)) return;  // the bar scrolls a wider list
  Dimension width = 0;
  XtVaGetValues(clip, XmNwidth, &width, nullptr);
  if (width > 0) XtVaSetValues(list, XmNwidth, width, nullptr);
}

void fitListsToViews() {
  for (int i = 0; i < dlg.nwid; ++i)
    if (dlg.records[i].type == kList || dlg.records[i].type == kScrolledText) fitListToView(handleOf(i));
}

}  // namespace vel

// ---------------------------------------------------------------------------
// Changes to live lists

namespace vel {

namespace {

// The list widget of a list or drop-down list record, or null.
Widget innerList(int index) {
  Widget w = handleOf(index);
  if (!w || dlg.records[index].type != kDropDownList) return w;
  Widget list = nullptr;
  XtVaGetValues(w, XmNlist, &list, nullptr);
  return list;
}

}  // namespace

void rebuildListItems(int index, std::string_view text) {
  WidgetRecord& r = dlg.records[index];
  const std::vector<std::string_view> items = splitItems(text, wgs.inewln);
  const int n = static_cast<int>(items.size());
  r.extra = n;
  if (r.value > n) r.value = 1;
  Widget list = windowMode() ? innerList(index) : nullptr;
  if (!list) return;
  Dimension width = 0;
  Widget sized = handleOf(index);
  XtVaGetValues(sized, XmNwidth, &width, nullptr);
  dlg.icblis = 1;
  XmListDeleteAllItems(list);
  {
    ItemTable table(items);
    XmListAddItems(list, table.strings.data(), n, 0);
  }
  XmListSelectPos(list, r.value, True);
  // A list keeps its place and its size: a list in a scrolled window or a
  // drop-down list scrolls through the new items, a list of its own shows
  // as many rows as before.
  Widget clip = XtParent(list);
  if (r.type == kDropDownList)
    XtVaSetValues(list, XmNvisibleItemCount, dropDownItems(n), nullptr);
  else if (clip && XtParent(clip) && XmIsScrolledWindow(XtParent(clip)))
    XtVaSetValues(list, XmNvisibleItemCount, visibleItems(n), nullptr);
  XtVaSetValues(sized, XmNwidth, width, nullptr);
  if (r.type == kDropDownList) XmComboBoxUpdate(sized);
  dlg.icblis = 0;
}

void selectListPosition(int index, int position) {
  WidgetRecord& r = dlg.records[index];
  r.value = position;
  Widget list = windowMode() ? innerList(index) : nullptr;
  if (!list) return;
  dlg.icblis = 1;
  XmListSelectPos(list, position, True);
  if (r.type == kDropDownList) XmComboBoxUpdate(handleOf(index));
  dlg.icblis = 0;
}

namespace {

// Lines given to a scrolled text wait here until the event loop runs, or
// until a moment has passed since the last update: every change to a list
// redraws all its lines, so lines come in batches, and a program that
// writes many lines from a callback still shows them as it goes.
struct PendingLines {
  int index = -1;
  Widget list = nullptr;
  std::vector<std::string> lines;
};
std::vector<PendingLines> pending;
bool flushQueued = false;
std::chrono::steady_clock::time_point lastFlush;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  pending.clear();
  flushQueued = false;
});

void flushLines(PendingLines& p) {
  // Only the text of a widget that still exists, in its own record.
  if (p.lines.empty() || handleOf(p.index) != p.list) return;
  const WidgetRecord& r = dlg.records[p.index];
  const int most = std::max(r.extra, 1);
  int held = 0;
  XtVaGetValues(p.list, XmNitemCount, &held, nullptr);
  const size_t keep = std::min(p.lines.size(), static_cast<size_t>(most));
  const int n = static_cast<int>(keep);
  const int drop = std::clamp(held + n - most, 0, held);
  if (drop > 0) XmListDeleteItemsPos(p.list, drop, 1);
  std::vector<std::string_view> last(p.lines.end() - static_cast<std::ptrdiff_t>(keep), p.lines.end());
  ItemTable table(last);
  XmListAddItemsUnselected(p.list, table.strings.data(), n, 0);
  XmListSelectPos(p.list, 0, False);
  // The newest line stays in sight.
  XmListSetBottomPos(p.list, 0);
}

void flushAll() {
  for (PendingLines& p : pending) flushLines(p);
  pending.clear();
  lastFlush = std::chrono::steady_clock::now();
}

void flushFromLoop(XtPointer, XtIntervalId*) {
  flushQueued = false;
  flushAll();
}

}  // namespace

void appendTextLine(int index, std::string_view line) {
  // A line for a record that is no scrolled text of the table goes nowhere;
  // the live routine has said so already.
  if (index < 0 || index >= dlg.nwid || dlg.records[index].type != kScrolledText) return;
  WidgetRecord& r = dlg.records[index];
  Widget list = windowMode() ? handleOf(index) : nullptr;
  if (r.value < r.extra) ++r.value;
  if (!list) return;
  if (pending.empty() || pending.back().index != index || pending.back().list != list)
    pending.push_back({index, list, {}});
  std::vector<std::string>& lines = pending.back().lines;
  // Lines that the text drops before it shows them need not wait.
  const size_t most = static_cast<size_t>(std::max(r.extra, 1));
  if (lines.size() >= 2 * most) lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(most));
  lines.emplace_back(line);
  if (!flushQueued) {
    XtAppAddTimeOut(dlg.app, 0, flushFromLoop, nullptr);
    flushQueued = true;
  }
  if (std::chrono::steady_clock::now() - lastFlush > std::chrono::milliseconds(40)) flushAll();
}

}  // namespace vel
