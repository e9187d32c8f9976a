// The start and end of a dialog: the widget table, the dialog levels, the
// display of the dialogs, the layout in character units and the event loop.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <Xm/CascadeB.h>
#include <Xm/Form.h>
#include <Xm/Frame.h>
#include <Xm/MainW.h>
#include <Xm/Protocols.h>
#include <Xm/PushB.h>
#include <Xm/RowColumn.h>

#include <algorithm>
#include <memory>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "control/stop.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "raster/window_services.h"
#include "widgets/dialog_layer.h"
#include "widgets/motif_loader.h"
#include "widgets/widgets.h"

namespace vel {

constinit DialogLayer dlg;

namespace {

[[maybe_unused]] const bool forkRegistered = registerForkHook([] { detachDisplayAfterFork(dlg.display); });

// Fonts stay loaded for the process: each dialog start asks for the same
// few names again. The list is never destroyed, not even at exit: a font
// that no font list of the dialogs holds any more is still the list's
// (while a destroyed list would leave it to nothing).
struct LoadedFont {
  std::string name;
  XFontStruct* font;
};

std::vector<LoadedFont>& loadedFonts() {
  static std::vector<LoadedFont>* const fonts = new std::vector<LoadedFont>;
  return *fonts;
}

XFontStruct* loadFont(const std::string& name) {
  for (const LoadedFont& f : loadedFonts())
    if (f.name == name) return f.font;
  XFontStruct* f = XLoadQueryFont(dlg.display, name.c_str());
  if (f) loadedFonts().push_back({name, f});
  return f;
}

// Tests start from a freshly loaded library; the display, if one was opened,
// is forgotten rather than closed (its server may be gone), and so are its
// fonts. The records hold no X resource: the assignment frees the record
// table and clears the handles.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  const bool toolkitInitialised = dlg.toolkitInitialised;
  dlg = DialogLayer{};
  dlg.toolkitInitialised = toolkitInitialised;
  loadedFonts().clear();
});

// Forgets the handle of a widget the toolkit destroys (and of the
// containers that share it).
void forgetHandle(Widget w, XtPointer, XtPointer) {
  for (int i = 0; i < kMaxWidgets; ++i)
    if (dlg.handles[i] == w) dlg.handles[i] = nullptr;
}

bool isDescendant(Widget w, Widget ancestor) {
  for (; w; w = XtParent(w))
    if (w == ancestor) return true;
  return false;
}

// Forgets every handle under a shell about to be destroyed: the toolkit
// may finish the destruction only after the current callback returns.
void forgetHandlesUnder(Widget shell) {
  for (int i = 0; i < dlg.nwid; ++i)
    if (dlg.handles[i] && isDescendant(dlg.handles[i], shell)) dlg.handles[i] = nullptr;
}

// The window driver forgets the window of a draw widget that goes away with
// its dialog, also as the window that SETXID named for the next plot: the
// next plot opens a window of its own.
void releaseDrawWindow(int index, int window) {
  QQWEXT(4, window);
  VelGlobal& g = VELGLB;
  if ((g.externalWindowMode == 3 && g.externalWindowId == index + 1) ||
      (g.externalWindowMode == 1 && g.externalWindowId == window)) {
    g.externalWindowMode = 0;
    g.externalWindowId = 0;
  }
}

Widget mainForm(int level) { return dlg.handles[dlg.levels[level].mainIndex]; }

// Sizes the dialog of the current level from its children (QQDFIN step 3,
// QQDREA): the insets are added and the form takes the extent; centring
// moves the shell.
void sizeDialog(bool insetsForForm) {
  DialogLevel& lev = dlg.levels[dlg.nlevel];
  WidgetRecord& main = dlg.records[lev.mainIndex];
  if (main.flag) return;
  // The insets come from the spacings, which may be as large as an int goes.
  if (insetsForForm || main.layout != kForm) {
    dlg.nxmax = clampInt(static_cast<long long>(dlg.nxmax) + dlg.n_left);
    dlg.nymax = clampInt(static_cast<long long>(dlg.nymax) + dlg.n_top);
  }
  if (dlg.iceno2) {
    main.box.x = clampInt((static_cast<long long>(dlg.nxres) - dlg.nxmax) / 2);
    main.box.y = clampInt((static_cast<long long>(dlg.nyres) - dlg.nymax) / 2);
  }
  if (lev.shell) XtVaSetValues(lev.shell, XmNx, xPosition(main.box.x), XmNy, xPosition(main.box.y), nullptr);
  if (Widget form = mainForm(dlg.nlevel))
    XtVaSetValues(form, XmNwidth, xSize(dlg.nxmax), XmNheight, xSize(dlg.nymax), nullptr);
}

void realiseDialog() {
  DialogLevel& lev = dlg.levels[dlg.nlevel];
  if (!lev.shell) return;
  // Realised unmapped, so that its size is known before it shows: a
  // dialog that would start off the screen is moved onto it first.
  XtSetMappedWhenManaged(lev.shell, False);
  XtRealizeWidget(lev.shell);
  WidgetRecord& main = dlg.records[lev.mainIndex];
  keepOnScreen(lev.shell, &main.box.x, &main.box.y);
  XtSetMappedWhenManaged(lev.shell, True);
  XtMapWidget(lev.shell);
  fitListsToViews();
  if (dlg.ifocus != -1) {
    if (Widget w = handleOf(dlg.ifocus)) XmProcessTraversal(w, XmTRAVERSE_CURRENT);
    dlg.ifocus = -1;
  }
}

// Destroys the shell of a level and everything in it.
void destroyLevel(int level) {
  DialogLevel& lev = dlg.levels[level];
  if (!lev.shell) return;
  Widget shell = lev.shell;
  lev.shell = nullptr;
  lev.menuBar = nullptr;
  lev.filePulldown = nullptr;
  if (dlg.dialog_shell && isDescendant(dlg.dialog_shell, shell)) dlg.dialog_shell = nullptr;
  forgetHandlesUnder(shell);
  XtUnrealizeWidget(shell);
  XtDestroyWidget(shell);
}

}  // namespace

// ---------------------------------------------------------------------------
// Helpers of the layer

void dialogLine(std::string_view text) { fio::writeRecord(kStandardOutputUnit, text); }

std::string argText(FStr s) { return std::string(trimmed(s.sv())); }

std::string argText(FStr s, int field) {
  std::string_view v = s.sv();
  if (kFortran77 && v.size() > static_cast<size_t>(field)) v = v.substr(0, static_cast<size_t>(field));
  return std::string(trimmed(v));
}

std::string withLineBreaks(std::string_view text) {
  std::string s(text);
  for (char& c : s)
    if (c == wgs.inewln) c = '\n';
  return s;
}

XtArgVal xPosition(long long v) { return static_cast<XtArgVal>(std::clamp<long long>(v, -32768, 32767)); }

XtArgVal xSize(long long v) { return static_cast<XtArgVal>(std::clamp<long long>(v, 1, 32767)); }

XmString makeString(std::string_view text) {
  std::string s(text);
  return XmStringCreate(s.data(), const_cast<char*>(dlg.c_font));
}

void addLook(ArgList& args, bool font, int background) {
  if (font && dlg.fontList) args.add(XmNfontList, reinterpret_cast<XtArgVal>(dlg.fontList));
  if (background == kLtex && !wgs.colours[kLtex].set) background = kBack;
  if (wgs.colours[background].set) args.add(XmNbackground, static_cast<XtArgVal>(wgs.colours[background].colour.pixel));
  if (wgs.colours[kFore].set) args.add(XmNforeground, static_cast<XtArgVal>(wgs.colours[kFore].colour.pixel));
}

void enterHandle(int index, Widget w) {
  dlg.handles[index] = w;
  if (w) XtAddCallback(w, XmNdestroyCallback, forgetHandle, nullptr);
}

void runEventLoop(volatile uint8_t& flag) {
  while (!flag) {
    XEvent event;
    XtAppNextEvent(dlg.app, &event);
    XtDispatchEvent(&event);
  }
}

void runEventLoop(volatile int& flag) {
  while (!flag) {
    XEvent event;
    XtAppNextEvent(dlg.app, &event);
    XtDispatchEvent(&event);
  }
}

namespace {

// The place along one side of the screen: as asked where the window fits,
// moved in where it would reach past the far edge, at the near edge where
// it is larger than the screen. The user reaches its menu bar and its title
// at the top left in every case.
int placeOnScreen(long long at, long long size, long long screen) {
  return clampInt(std::max<long long>(0, std::min(at, screen - size)));
}

void keepOnScreenWhenPoppedUp(Widget shell, XtPointer, XtPointer) { keepOnScreen(shell); }

}  // namespace

void keepOnScreen(Widget shell, int* x, int* y) {
  Position px = 0, py = 0;
  Dimension w = 0, h = 0, border = 0;
  XtVaGetValues(shell, XmNx, &px, XmNy, &py, XmNwidth, &w, XmNheight, &h, XmNborderWidth, &border, nullptr);
  Screen* screen = DefaultScreenOfDisplay(dlg.display);
  const int nx = placeOnScreen(px, static_cast<long long>(w) + 2 * border, WidthOfScreen(screen));
  const int ny = placeOnScreen(py, static_cast<long long>(h) + 2 * border, HeightOfScreen(screen));
  if (nx != px || ny != py) XtVaSetValues(shell, XmNx, xPosition(nx), XmNy, xPosition(ny), nullptr);
  if (x) *x = nx;
  if (y) *y = ny;
}

void keepOnScreenWhenShown(Widget shell) { XtAddCallback(shell, XmNpopupCallback, keepOnScreenWhenPoppedUp, nullptr); }

void setShellTitle(Widget shell, const std::string& title) {
  XtVaSetValues(shell, XmNtitle, title.c_str(), XmNtitleEncoding, XA_STRING, nullptr);
}

void onWindowClose(Widget shell, XtCallbackProc callback, XtPointer data) {
  Atom deleteWindow = XmInternAtom(dlg.display, const_cast<char*>("WM_DELETE_WINDOW"), False);
  XtVaSetValues(shell, XmNdeleteResponse, XmDO_NOTHING, nullptr);
  XmAddWMProtocolCallback(shell, deleteWindow, callback, data);
}

int addRecord(WidgetType type, int parent) {
  const int i = dlg.nwid++;
  WidgetRecord& r = dlg.records[i];
  r = WidgetRecord{};
  r.type = type;
  r.parent = parent;
  // A widget belongs to the dialog of its parent (the current level, unless
  // a callback of an outer dialog adds to it while a nested one runs).
  r.level = static_cast<uint8_t>(type == kMainWidget ? dlg.nlevel : dlg.records[parent].level);
  dlg.handles[i] = nullptr;
  return i;
}

void freeRecords(int from) {
  for (int i = from; i < dlg.nwid; ++i) {
    dlg.records[i] = WidgetRecord{};
    dlg.handles[i] = nullptr;
  }
  if (from < dlg.nwid) dlg.nwid = from;
}

void printTooMany(std::string_view name) { dialogLine(">>>> Too many widgets in " + std::string(name) + "!"); }

// ---------------------------------------------------------------------------
// Opening the display

bool setDialogFont(const std::string& name) {
  // A name longer than the layer keeps is never cut to some other font's
  // name: it cannot be loaded.
  XFontStruct* font = name.size() <= kFontNameLength ? loadFont(name) : nullptr;
  if (dlg.fontList) XmFontListFree(dlg.fontList);
  dlg.fontList = nullptr;
  if (font) {
    XmFontListEntry entry = XmFontListEntryCreate(const_cast<char*>("New_Font"), XmFONT_IS_FONT, font);
    dlg.fontList = XmFontListAppendEntry(nullptr, entry);
    XmFontListEntryFree(&entry);
    dlg.c_font = "New_Font";
  } else {
    dlg.c_font = XmFONTLIST_DEFAULT_TAG;
  }
  return font != nullptr;
}

void measureDialogFont() {
  if (dlg.fontList) {
    XmString s = makeString("XXXXXXXXXX");
    Dimension w = 0, h = 0;
    XmStringExtent(dlg.fontList, s, &w, &h);
    XmStringFree(s);
    dlg.nhchar = h;
    dlg.nwchar = w / 10;
  } else if (XFontStruct* fixed = loadFont("fixed")) {
    dlg.nhchar = fixed->ascent + fixed->descent;
    dlg.nwchar = XTextWidth(fixed, "XXXXXXXXXX", 10) / 10;
  } else {
    dlg.nhchar = 13;
    dlg.nwchar = 6;
  }
}

// Starts the toolkit (once) and opens the dialogs' display. Without the
// toolkit's libraries no display can be opened either; when none opens, no
// application context is left behind.
bool openToolkitDisplay() {
  if (!loadMotif()) return false;
  if (!dlg.toolkitInitialised) {
    XtToolkitInitialize();
    dlg.toolkitInitialised = true;
  }
  dlg.app = XtCreateApplicationContext();
  int argc = 0;
  dlg.display = XtOpenDisplay(dlg.app, nullptr, "velumo", "velumo", nullptr, 0, &argc, nullptr);
  if (dlg.display) return true;
  XtDestroyApplicationContext(dlg.app);
  dlg.app = nullptr;
  return false;
}

// The next dialog tries again and decides by its mode.
void openDisplayQuietly() {
  if (dlg.ixwin && !dlg.app) openToolkitDisplay();
}

void qqdixt(int mode, int stage) {
  if (mode == 2) {
    dlg.ixwin = 0;
    return;
  }
  if (stage == 0) {
    if (!dlg.app && dlg.ixwin) {
      if (!openToolkitDisplay()) {
        dlg.ixwin = 0;
        if (mode == 1) {
          dialogLine("<<<< Can't open X Window display!");
          stopProgram(1);
        }
      }
    }
  } else if (windowMode()) {
    const std::string name = wgs.ifntop ? wgs.cfntop : std::string(kDefaultFont);
    if (!setDialogFont(name) && wgs.ifntop) {
      dialogLine(">>>> Font cannot be loaded: " + name);
      setDialogFont(kDefaultFont);
    }
    measureDialogFont();
    Screen* screen = DefaultScreenOfDisplay(dlg.display);
    dlg.nxres = WidthOfScreen(screen);
    dlg.nyres = HeightOfScreen(screen);
    convertSpacings();
    dlg.n_top = wgs.n_vspace;
    dlg.n_left = wgs.n_hspace / 2;
  }
  if (!wgs.ititle) wgs.ctitle.clear();
}

// ---------------------------------------------------------------------------
// Starting a dialog

void QQDINI(int layout, int mode, int& id, int convention) {
  if (dlg.iwgini == 1) {
    if (dlg.nlevel > kMaxLevels - 1) {
      dialogLine(">>>> Too many nested widgets!");
      id = -1;
      return;
    }
    // The records of nested dialogs that have ended are reused; the records
    // of the running dialog (also those made from its callbacks) stay.
    const DialogLevel& current = dlg.levels[dlg.nlevel];
    if (current.countAtFin >= 0) {
      int to = dlg.nwid;
      while (to > current.countAtFin && dlg.records[to - 1].level > dlg.nlevel) --to;
      freeRecords(to);
    }
    if (dlg.nwid >= kMaxWidgets) {
      printTooMany("WGINI");
      id = -1;
      return;
    }
    ++dlg.nlevel;
  } else {
    if (dlg.iwgini == 2) freeRecords(0);
    dlg.nlevel = 1;
  }
  dlg.ilang = convention;

  const int index = addRecord(kMainWidget, 0);
  WidgetRecord& main = dlg.records[index];
  main.layout = static_cast<uint8_t>(layout == 0 ? kVert : (layout == 1 ? kHori : kForm));
  id = dlg.nwid;
  DialogLevel& lev = dlg.levels[dlg.nlevel];
  lev = DialogLevel{};
  lev.mainIndex = index;

  qqdixt(mode, 0);
  dlg.iwgini = 1;
  if (!windowMode()) return;

  if (wgs.iposop) {
    main.box.x = wgs.nxpos;
    main.box.y = wgs.nypos;
  } else if (dlg.nlevel > 1) {
    // The enclosing dialog may lie anywhere and be of any size (SWGWIN).
    const WidgetRecord& outer = dlg.records[dlg.levels[dlg.nlevel - 1].mainIndex];
    main.box.x = clampInt(outer.box.x + (3LL * dlg.nxmax) / 4);
    main.box.y = clampInt(outer.box.y + (2LL * dlg.nymax) / 3);
  }
  main.flag = wgs.isizop ? 1 : 0;
  main.box.height = 0;
  lev.outerXmax = dlg.nxmax;
  lev.outerYmax = dlg.nymax;
  dlg.nxmax = dlg.nymax = 0;

  ArgList a;
  a.add(XmNx, xPosition(main.box.x));
  a.add(XmNy, xPosition(main.box.y));
  if (wgs.isizop) {
    a.add(XmNwidth, xSize(wgs.nwidth));
    a.add(XmNheight, xSize(wgs.nheight));
  }
  lev.shell = XtAppCreateShell(wgs.ctitle.c_str(), "velumo", applicationShellWidgetClass, dlg.display, a.args, a.n);
  onWindowClose(lev.shell, qqdcb2, reinterpret_cast<XtPointer>(static_cast<intptr_t>(dlg.nlevel)));

  dlg.iceno2 = wgs.icenop;
  dlg.ireaop = 0;
  dlg.ifocus = -1;
  qqdixt(mode, 1);

  // The size given by SWGSIZ or SWGWIN is any int, and so is the inset.
  main.box.width = wgs.isizop ? clampInt(wgs.nwidth - 2LL * dlg.n_left) : defaultWidth();
  if (main.layout == kForm) {
    main.box.cursorX = main.box.cursorY = 0;
  } else {
    main.box.cursorX = dlg.n_left;
    main.box.cursorY = dlg.n_top;
  }

  Widget mainWindow = XmCreateMainWindow(lev.shell, const_cast<char*>("main"), nullptr, 0);
  XtManageChild(mainWindow);
  lev.menuBar = XmCreateMenuBar(mainWindow, const_cast<char*>("menu_bar"), nullptr, 0);
  XtManageChild(lev.menuBar);
  if (wgs.iok_pop || wgs.iquit_pop) {
    Widget pane = XmCreatePulldownMenu(lev.menuBar, const_cast<char*>("menu_pane"), nullptr, 0);
    if (wgs.iok_pop) {
      Widget ok = XtCreateManagedWidget("OK", xmPushButtonWidgetClass, pane, nullptr, 0);
      XtAddCallback(ok, XmNactivateCallback, qqdcb2, reinterpret_cast<XtPointer>(static_cast<intptr_t>(dlg.nlevel)));
    }
    if (wgs.iquit_pop) {
      Widget quit = XtCreateManagedWidget("Quit", xmPushButtonWidgetClass, pane, nullptr, 0);
      XtAddCallback(quit, XmNactivateCallback, qqdcb1, nullptr);
    }
    XtVaCreateManagedWidget("Exit", xmCascadeButtonWidgetClass, lev.menuBar, XmNsubMenuId, pane, nullptr);
  }
  if (wgs.ihelp_pop) {
    Widget help = XtCreateManagedWidget("Help", xmCascadeButtonWidgetClass, lev.menuBar, nullptr, 0);
    XtVaSetValues(lev.menuBar, XmNmenuHelpWidget, help, nullptr);
    XtAddCallback(help, XmNactivateCallback, qqdcb3, nullptr);
  }

  Widget frame = XtVaCreateManagedWidget("Frame", xmFrameWidgetClass, mainWindow, XmNmarginWidth, 2, XmNmarginHeight,
                                         2, XmNshadowThickness, 1, XmNshadowType, XmSHADOW_OUT, nullptr);
  ArgList f;
  if (wgs.colours[kBack].set) f.add(XmNbackground, static_cast<XtArgVal>(wgs.colours[kBack].colour.pixel));
  Widget form = XtCreateManagedWidget("Form", xmFormWidgetClass, frame, f.args, f.n);
  XtVaSetValues(mainWindow, XmNmenuBar, lev.menuBar, XmNworkWindow, frame, nullptr);
  enterHandle(index, form);
  lev.endFlag = 0;
}

// ---------------------------------------------------------------------------
// Ending a dialog

void QQDFIN() {
  if (dlg.iwgini != 1 || dlg.nlevel < 1) return;
  const int level = dlg.nlevel;
  DialogLevel& lev = dlg.levels[level];
  if (lev.running) return;  // WGFIN from a callback of the loop it would start again
  lev.countAtFin = dlg.nwid;
  if (!dlg.ixwin) {
    dlg.iwgini = 2;
    return;
  }
  if (!windowMode()) return;
  // A dialog realised by REAWGT is neither sized nor realised again.
  if (!dlg.ireaop || !lev.shell || !XtIsRealized(lev.shell)) {
    sizeDialog(true);
    realiseDialog();
  }
  dlg.ireaop = 1;
  wgs.iposop = 0;
  wgs.isizop = 0;

  lev.running = true;
  runEventLoop(lev.endFlag);
  lev.running = false;

  for (int i = 0; i < dlg.nwid; ++i)
    if (dlg.records[i].type == kDrawWidget && dlg.records[i].level >= level)
      if (Widget w = dlg.handles[i]; w && XtIsRealized(w)) releaseDrawWindow(i, static_cast<int>(XtWindow(w)));

  // Nested dialogs that were opened and never finished end with this one.
  for (int l = dlg.nlevel; l >= level; --l) destroyLevel(l);
  dlg.nlevel = level - 1;
  // The enclosing dialog's extent again, for the next nested start and for
  // widgets its callbacks add.
  if (dlg.nlevel > 0) {
    dlg.nxmax = lev.outerXmax;
    dlg.nymax = lev.outerYmax;
  }
  XSync(dlg.display, False);

  wgs.iposop = 0;
  wgs.isizop = 0;
  if (dlg.nlevel == 0) dlg.iwgini = 2;
}

void QQDREA() {
  if (dlg.iwgini != 1 || !windowMode()) return;
  sizeDialog(false);
  realiseDialog();
  XSync(dlg.display, False);
  dlg.ireaop = 1;
}

void QQDSOK() {
  if (dlg.iwgini != 1 || !windowMode() || dlg.nlevel < 1) return;
  copyFieldTexts(dlg.nlevel);
  dlg.levels[dlg.nlevel].endFlag = 1;
}

void QQDLANG(int convention) { dlg.ilang = convention; }

// ---------------------------------------------------------------------------
// Checks

int qqdcip(int parent, std::string_view name) {
  const std::string n(name);
  if (dlg.iwgini != 1) {
    dialogLine(">>>> No call to WGINI before in " + n + "!");
    return 1;
  }
  if (parent < 0 || parent >= dlg.nwid ||
      (dlg.records[parent].type != kMainWidget && dlg.records[parent].type != kContainer)) {
    dialogLine(">>>> Not allowed parent ID in " + n + "!");
    return 1;
  }
  if (dlg.nwid >= kMaxWidgets) {
    printTooMany(name);
    return 1;
  }
  return 0;
}

bool creatorMayStart(int parent, std::string_view name, int records, int& id) {
  if (qqdcip(parent, name)) {
    id = -1;
    return false;
  }
  if (freeRecordCount() < records) {
    printTooMany(name);
    id = -1;
    return false;
  }
  return true;
}

int qqdcid(int index, std::string_view name) {
  if (index >= 0 && index < dlg.nwid) return 0;
  dialogLine("<<<< Not allowed widget ID in " + std::string(name) + "!");
  return 1;
}

void qqdcact(int index, int state) {
  if (index < 0 || index >= dlg.nwid || state < 1 || state > 3) return;
  Widget w = dlg.handles[index];
  if (w) {
    XtSetMappedWhenManaged(w, state != 3);
    if (state != 3) XtSetSensitive(w, state == 1);
  }
  dlg.records[index].status = static_cast<uint8_t>(state - 1);
}

void QQDPOP(int k) {
  switch (k) {
    case 0: wgs.iok_pop = 0; break;
    case 1: wgs.iquit_pop = 0; break;
    case 2: wgs.ihelp_pop = 0; break;
    case 3: wgs.iok_pop = 1; break;
    case 4: wgs.iquit_pop = 1; break;
    case 5: wgs.ihelp_pop = 1; break;
    default: break;
  }
}

// ---------------------------------------------------------------------------
// Layout

namespace {

// The latest record before the record self, not counting the first record
// of the table, whose parent is P; menus take no place in the layout and are
// passed over.
int latestChild(int parent, int self) {
  for (int i = std::min(self, dlg.nwid) - 1; i >= 1; --i) {
    const WidgetRecord& r = dlg.records[i];
    if (r.parent == parent && r.type != kMainWidget && r.type != kPopupMenu && r.type != kMenuEntry) return i;
  }
  return -1;
}

int narrow(long long v) { return static_cast<int>(std::clamp<long long>(v, -(1LL << 30), 1LL << 30)); }

// Widens the edges of a container (and of the containers it lies in) to a
// box it holds.
void growEdges(int index, long long right, long long bottom) {
  for (int guard = 0; guard < kMaxWidgets; ++guard) {
    WidgetRecord& r = dlg.records[index];
    r.box.right = narrow(std::max<long long>(r.box.right, right));
    r.box.bottom = narrow(std::max<long long>(r.box.bottom, bottom));
    if (r.type != kContainer) return;
    index = r.parent;
  }
}

}  // namespace

long long cellWidth(int parent) {
  const WidgetRecord& p = dlg.records[parent];
  if (p.layout == kVert) return p.box.width;
  if (p.layout == kForm && wgs.isizop) return wgs.nwidth;
  return defaultWidth();
}

void passContainer(int parent, int self, bool container) {
  WidgetRecord& p = dlg.records[parent];
  if (p.layout == kForm) return;
  const int s = latestChild(parent, self);
  if (s < 0 || dlg.records[s].type != kContainer) return;
  const ContainerLayout& b = dlg.records[s].box;
  // Past the container's children and the spacing after them; between two
  // containers one spacing more.
  if (p.layout == kVert) {
    const long long bottom = b.bottom > b.y ? static_cast<long long>(b.bottom) + wgs.n_vspace : b.y;
    const long long past = std::max<long long>(p.box.cursorY, bottom);
    p.box.cursorY = narrow(past + (container ? wgs.n_vspace : 0));
  } else {
    const long long right = static_cast<long long>(b.right) + (container ? 0 : wgs.n_hspace);
    const long long past = std::max<long long>(p.box.cursorX, right);
    p.box.cursorX = narrow(past + (container ? wgs.n_hspace : 0));
  }
}

Cell qqdgpos(int parent, int self, ArgList& args) {
  WidgetRecord& p = dlg.records[parent];
  Cell c{};
  bool passWidth = true;
  if (p.layout == kForm) {
    c.x = wgs.nxpos;
    c.y = wgs.nypos;
    if (p.type == kContainer) {
      c.x += p.box.x;
      c.y += p.box.y;
    }
    passWidth = wgs.isizop != 0;
    c.width = cellWidth(parent);
  } else {
    passContainer(parent, self);
    c.x = p.box.cursorX;
    c.y = p.box.cursorY;
    c.width = cellWidth(parent);
  }
  args.add(XmNx, xPosition(c.x + wgs.nxmrg[0]));
  args.add(XmNy, xPosition(c.y + wgs.nxmrg[1]));
  if (passWidth) args.add(XmNwidth, xSize(c.width));
  if (p.layout == kForm && wgs.isizop) args.add(XmNheight, xSize(wgs.nheight));
  return c;
}

void qqdspos(int parent, Widget child, long long width) {
  WidgetRecord& p = dlg.records[parent];
  Dimension toolkitWidth = 0, toolkitHeight = 0;
  if (child) XtVaGetValues(child, XmNwidth, &toolkitWidth, XmNheight, &toolkitHeight, nullptr);
  long long X, Y, W, H = toolkitHeight;
  const int mL = wgs.nxmrg[0], mT = wgs.nxmrg[1], mR = wgs.nxmrg[2], mB = wgs.nxmrg[3];
  const int hs = wgs.n_hspace, vs = wgs.n_vspace;
  if (p.layout == kForm) {
    // Positions in a FORM main widget are the form's own; a FORM container
    // adds its origin (the main widget's origin is the dialog's place on
    // the screen).
    const bool inner = p.type == kContainer;
    X = (inner ? static_cast<long long>(p.box.x) : 0) + wgs.nxpos;
    Y = (inner ? static_cast<long long>(p.box.y) : 0) + wgs.nypos;
    // Without a set size the widget takes the size the toolkit gave it.
    W = wgs.isizop ? wgs.nwidth : (width >= 0 ? width : static_cast<long long>(toolkitWidth));
    if (wgs.isizop) H = wgs.nheight;
  } else {
    X = p.box.cursorX;
    Y = p.box.cursorY;
    W = width >= 0 ? width : cellWidth(parent);
    if (p.layout == kHori && p.type == kContainer) {
      WidgetRecord& g = dlg.records[p.parent];
      if (g.layout == kVert)
        g.box.cursorY = clampInt(std::max<long long>(g.box.cursorY, p.box.cursorY + H + vs + mT + mB));
    }
  }
  dlg.nxmax = narrow(std::max<long long>(dlg.nxmax, X + W + mL + mR));
  dlg.nymax = narrow(std::max<long long>(dlg.nymax, Y + H + mT + mB));
  growEdges(parent, X + W + mL + mR, Y + H + mT + mB);
  if (p.layout == kVert) {
    p.box.cursorY = narrow(p.box.cursorY + H + vs + mT + mB);
    if (!p.flag) p.box.height = narrow(p.box.height + H + vs);
  } else if (p.layout == kHori) {
    p.box.cursorX = narrow(p.box.cursorX + W + hs + mL + mR);
    if (!p.flag) p.box.width = narrow(p.box.width + W + hs);
  } else if (!p.flag) {
    p.box.height = narrow(std::max<long long>(p.box.height, H + wgs.nypos + vs));
    p.box.width = narrow(std::max<long long>(p.box.width, W + wgs.nxpos + hs));
  }
}

void coverWidget(int parent, const Cell& cell, long long width, long long height) {
  WidgetRecord& p = dlg.records[parent];
  const int mL = wgs.nxmrg[0], mT = wgs.nxmrg[1], mR = wgs.nxmrg[2], mB = wgs.nxmrg[3];
  const long long right = cell.x + width + mL + mR, bottom = cell.y + height + mT + mB;
  dlg.nxmax = narrow(std::max<long long>(dlg.nxmax, right));
  dlg.nymax = narrow(std::max<long long>(dlg.nymax, bottom));
  growEdges(parent, right, bottom);
  if (p.layout == kVert) {
    p.box.cursorY = narrow(std::max<long long>(p.box.cursorY, bottom));
  } else if (p.layout == kHori) {
    p.box.cursorX = narrow(std::max<long long>(p.box.cursorX, right + wgs.n_hspace));
    if (p.type == kContainer) {
      WidgetRecord& g = dlg.records[p.parent];
      if (g.layout == kVert) g.box.cursorY = narrow(std::max<long long>(g.box.cursorY, bottom + wgs.n_vspace));
    }
  }
}

// ---------------------------------------------------------------------------
// Public routines

void WGINI(FStr clay, int& id) {
  const int k = JWGIND("VERT+HORI+FORM", clay.sv(), "WGINI");
  if (k == 0) return;
  QQDINI(k - 1, VELGLB.dialogMode, id, 0);
  VELGLB.dialogState = 1;
}

void WGFIN() {
  QQDFIN();
  VELGLB.dialogState = 2;
}

void REAWGT() { QQDREA(); }

void SENDOK() { QQDSOK(); }

}  // namespace vel
