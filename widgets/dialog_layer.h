// The dialog layer: the state shared by the files of widgets/ (the widget
// table, the dialog levels, the settings, the display of the dialogs) and the
// routines they call of each other. Nothing here is public; the public
// routines are declared in widgets/widgets.h.
#pragma once

#include <climits>

#include <X11/Intrinsic.h>
#include <Xm/Xm.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "control/types.h"

namespace vel {

// ---------------------------------------------------------------------------
// The widget table

enum WidgetType : uint8_t {
  kMainWidget = 0,
  kContainer = 1,
  kLabel = 2,
  kToggleButton = 3,
  kPushButton = 4,
  kCommandButton = 5,
  kList = 6,
  kDropDownList = 7,
  kButtonBox = 8,
  kTextField = 9,
  kLabelledText = 10,
  kScrolledText = 11,
  kFileField = 12,
  kScale = 14,
  kOkButton = 15,
  kQuitButton = 16,
  kPopupMenu = 17,
  kMenuEntry = 18,
  kDrawWidget = 19,
};

// The layout byte of the first record of a scrolled list: the scroll window
// that holds the list of the next record.
constexpr uint8_t kScrollHolder = 2;

// Layout of a main widget or container.
enum ContainerKind : uint8_t { kHori = 0, kVert = 1, kForm = 2 };

// Where the children of a main widget or container go, in pixels.
struct ContainerLayout {
  int x, y;            // origin
  int width, height;   // grow with the children unless the size flag is set
  int cursorX, cursorY;  // where the next child goes
  // The right and bottom edges of what the children (and theirs) take,
  // margins included: the place a widget after the container must pass.
  int right, bottom;
};

constexpr int kTextLength = 256;  // text and file name buffers (and a terminator)
constexpr int kMaskLength = 132;  // file mask buffer (and a terminator)

struct WidgetRecord {
  uint8_t type = 0;
  uint8_t layout = 0;  // main widget, container: ContainerKind
  uint8_t flag = 0;    // main widget, container: size flag; others: callback kind (0 ID and array, 1 ID only)
  uint8_t level = 0;   // dialog level current when the record was made
  uint8_t status = 0;  // 0 active, 1 inactive, 2 invisible
  int parent = 0;      // table index of the parent (0 for a main widget)
  // The value by type: toggle state, selected position or button, lines held.
  int value = 0;
  int extra = 0;         // item count, most lines held
  float scaleValue = 0;  // scale: the value and the step (negative: none)
  float scaleStep = 0;
  float scaleMin = 0, scaleMax = 0;  // scale: the range
  int decimals = 0;      // scale: decimal places
  ContainerLayout box{};  // main widget, container
  std::string command;  // command button
  char text[kTextLength + 1] = {};  // text field, labelled text field, file field
  char mask[kMaskLength + 1] = {};  // file field
  Routine callback = nullptr;     // application routine, none when null
  int* callbackArray = nullptr;   // the array given to SWGCB
};

constexpr int kMaxWidgets = 200;

// The widget records, made when a dialog first asks for one: a program that
// never opens a dialog neither builds nor touches the table (the layer's
// state is constant-initialised, so loading the library runs nothing here).
class WidgetRecordTable {
 public:
  constexpr WidgetRecordTable() = default;
  WidgetRecordTable(const WidgetRecordTable&) = delete;
  WidgetRecordTable& operator=(const WidgetRecordTable&) = delete;
  WidgetRecordTable& operator=(WidgetRecordTable&& other) noexcept {
    if (this != &other) {
      release();
      records_ = other.records_;
      other.records_ = nullptr;
    }
    return *this;
  }
  WidgetRecord& operator[](int i) {
    if (!records_) records_ = new WidgetRecord[kMaxWidgets];
    return records_[i];
  }
  // Frees the table; the next access makes a fresh one.
  void release() {
    delete[] records_;
    records_ = nullptr;
  }

 private:
  // Owned; kept for the process like the rest of the layer's state.
  WidgetRecord* records_ = nullptr;
};
constexpr int kMaxLevels = 8;

struct DialogLevel {
  Widget shell = nullptr;
  Widget menuBar = nullptr;
  int mainIndex = 0;
  int countAtFin = -1;  // nwid at the level's WGFIN; -1 before it
  volatile uint8_t endFlag = 0;
  Widget filePulldown = nullptr;
  bool fileMenu = false;
  bool running = false;  // WGFIN runs the level's event loop
  // The extent of the enclosing dialog when this one started, given back
  // to it when this one ends.
  int outerXmax = 0, outerYmax = 0;
};

// One colour slot of the WidgetColourTable.
struct WidgetColour {
  XColor colour{};
  uint8_t set = 0;  // iclrop
};
enum { kBack = 0, kFore = 1, kScro = 2, kLtex = 3 };

// The settings of later dialogs (WidgetSettings): one set per process,
// untouched by every reset.
struct WidgetSettings {
  int ndchar = 20;
  float x_hspace = 4.0f;
  float x_vspace = 0.5f;
  int n_hspace = 0, n_vspace = 0;
  int nxpos = 0, nypos = 0, iposop = 0;
  int nwidth = 0, nheight = 0, isizop = 0;
  int nxmrg[4] = {0, 0, 0, 0};  // left, top, right, bottom
  int icenop = 0;
  int itxtcb = 0;  // 0 RETU, 1 CHAN, 2 BOTH
  int ilistp = 0;  // 0 AUTO, 1 SCRO, 2 NOSC, 3 VSCR
  int iboxtp = 0;  // 0 VERT, 1 HORI
  int ilabjs = 0;
  int ibutjs = 1;
  int iok_pop = 1, iquit_pop = 1, ihelp_pop = 1;
  float xsclstp = -1.0f;
  real xdrwfc = 1;
  std::string ctitle;  // at most 80 characters
  int ititle = 0;
  std::string chelp;
  int ihelp = 0;
  std::string cfntop;  // at most 131 characters
  int ifntop = 0;
  char inewln = '|';
  WidgetColour colours[4];
};

extern WidgetSettings wgs;

// The longest font name the settings keep.
constexpr size_t kFontNameLength = 131;

// The default font of the dialogs.
inline constexpr const char* kDefaultFont = "*-Helvetica-Bold-R-Normal--14*1";

// The state of the dialog layer.
struct DialogLayer {
  int iwgini = 0;  // 0 before the first WGINI, 1 while a dialog is open, 2 afterwards
  int nlevel = 0;
  int ixwin = 1;   // 1 window mode, 0 terminal mode (for good once 0)
  int ilang = 0;   // 0 callbacks take the ID by reference, else by value
  int nhchar = 0, nwchar = 0;
  int nxres = 0, nyres = 0;
  int n_left = 0, n_top = 0;
  int nxmax = 0, nymax = 0;
  int ireaop = 0;
  int ifocus = -1;
  int iceno2 = 0;

  // Toolkit and display, opened once per process.
  bool toolkitInitialised = false;
  XtAppContext app = nullptr;
  Display* display = nullptr;
  XmFontList fontList = nullptr;  // the font list of the dialogs, null when no font loaded
  const char* c_font = XmFONTLIST_DEFAULT_TAG;  // the tag of fontList's font

  int nwid = 0;
  WidgetRecordTable records;
  Widget handles[kMaxWidgets] = {};
  DialogLevel levels[kMaxLevels + 1];  // 1..8; slot 0 holds the stand-alone end flag

  // Callbacks and events.
  int icblis = 0;
  volatile int imsglp = 0;
  Widget dialog_shell = nullptr;  // the open file selection box

  // Cursor input in a draw widget.
  int iopdrw = 0;
  int* ixdrw = nullptr;
  int* iydrw = nullptr;
  int nmxdrw = 0;
  int nptdrw = 0;
  int istdrw = 0;
  volatile int iculoop = 0;
};

extern constinit DialogLayer dlg;

// ---------------------------------------------------------------------------
// Start, table and layout (dialog_start.cpp)

void QQDINI(int layout, int mode, int& id, int convention);
void QQDFIN();
void QQDREA();
void QQDSOK();
void QQDLANG(int convention);
// Opens the display and loads the font; stage 0 at the start of a dialog, 1
// once the level's shell exists.
void qqdixt(int mode, int stage);
// Opens the display once per process without deciding the mode: when no
// display opens, the next dialog start tries again.
void openDisplayQuietly();
// Makes the named font the font of the dialogs; false, and no font, when it
// cannot be loaded.
bool setDialogFont(const std::string& name);
// Measures the character cell of the dialog font (nhchar, nwchar).
void measureDialogFont();
// 0 when a widget may be made under the parent index, else a message and 1.
// The table index of a widget ID (IDs count from 1); -1, which no record
// has, for an ID without one, also for the smallest int.
inline int recordIndex(int id) { return id > INT_MIN ? id - 1 : -1; }
int qqdcip(int parent, std::string_view name);
// The parent check of a creator that takes `records` records: false, with
// the message and ID = -1, when the widget cannot be made.
bool creatorMayStart(int parent, std::string_view name, int records, int& id);
// 0 when the index is a record in use, else a message and 1.
int qqdcid(int index, std::string_view name);
void qqdcact(int index, int state);
void QQDPOP(int k);

// Keyword check of the widget routines: the 1-based position of the first
// four characters of key in the list, or 0 after the warning line.
int JWGIND(std::string_view list, int n, std::string_view key, std::string_view name);
inline int JWGIND(std::string_view list, std::string_view key, std::string_view name) {
  return JWGIND(list, static_cast<int>((list.size() + 1) / 5), key, name);
}

// A toolkit argument list of the layer.
struct ArgList {
  static constexpr int kCapacity = 24;
  Arg args[kCapacity];
  Cardinal n = 0;
  void add(const char* name, XtArgVal value) {
    if (n < kCapacity) {
      XtSetArg(args[n], const_cast<char*>(name), value);
      ++n;
    }
  }
};

// Where a new child goes, before the margins: its cell.
struct Cell {
  long long x, y, width;
};
// Puts the position and width of a new child of parent into the list; self
// is the first record of the new widget. Returns the cell.
Cell qqdgpos(int parent, int self, ArgList& args);
// Moves the parent's cursor past a container made just before the widget
// whose first record is self (VERT and HORI parents), so that the widget
// does not lie over the container's children. A container after a
// container keeps one more spacing between them.
void passContainer(int parent, int self, bool container = false);
// The width of a cell of the parent: its layout width for VERT, one widget
// width for HORI, and for FORM the set size or one widget width.
long long cellWidth(int parent);
// Books the cell of child in the parent's layout and the dialog's extent;
// width, when not negative, is the width of the cell the child shares (a
// FORM parent without a set size otherwise books the child's own size).
void qqdspos(int parent, Widget child, long long width = -1);
// Makes sure the booked space of the parent holds a widget of the given
// size at the cell (the margins are added): the dialog's extent, the
// parent's edges and the cursor of a VERT parent (or of the VERT parent of
// a HORI container) grow when the widget is larger than what was booked.
void coverWidget(int parent, const Cell& cell, long long width, long long height);
// The default width W0 of a widget, in pixels.
int defaultWidth();
// Converts the two spacings to pixels with the current font and screen.
void convertSpacings();
// Position and size values as X accepts them.
XtArgVal xPosition(long long v);
XtArgVal xSize(long long v);

// Adds a record at index nwid (type, status 0, level, parent) and returns
// its index. The caller has checked that there is room.
int addRecord(WidgetType type, int parent);
// Frees the owned buffers of the records from `from` to nwid - 1.
void freeRecords(int from);
// The number of free records.
inline int freeRecordCount() { return kMaxWidgets - dlg.nwid; }
void printTooMany(std::string_view name);

// Window mode with a display: the toolkit parts of the creators run.
inline bool windowMode() { return dlg.ixwin != 0 && dlg.display != nullptr; }
// The toolkit handle of a record (null when it has none or it is gone).
inline Widget handleOf(int index) {
  return index >= 0 && index < dlg.nwid ? dlg.handles[index] : nullptr;
}

// A toolkit string in the dialog font; free with XmStringFree.
XmString makeString(std::string_view text);
// The resources every creator adds at the end: font list, BACK, FORE.
void addLook(ArgList& args, bool font = true, int background = kBack);
// Enters the widget in the handle table and makes it forget the handle when
// the toolkit destroys it.
void enterHandle(int index, Widget w);
// Runs the toolkit's events until the flag is set.
void runEventLoop(volatile uint8_t& flag);
void runEventLoop(volatile int& flag);
// Lets closing the shell through the window manager run the callback.
void onWindowClose(Widget shell, XtCallbackProc callback, XtPointer data);

// Keeps a shell on the screen: where it fits, as placed; reaching past the
// right or bottom edge, moved in; wider or taller than the screen, at the
// left or top edge. keepOnScreen moves a realised shell at once and gives
// the place; keepOnScreenWhenShown moves a popup shell (a dialog shell
// placed by its own position) when it pops up, its size known. The message
// boxes that the toolkit places over their parent are kept on the screen by
// the toolkit itself.
void keepOnScreen(Widget shell, int* x = nullptr, int* y = nullptr);
void keepOnScreenWhenShown(Widget shell);

// Titles a dialog shell as window managers show it (plain text).
void setShellTitle(Widget shell, const std::string& title);
// The datum of a toolkit callback: a record index (or a level).
inline XtPointer datum(long v) { return reinterpret_cast<XtPointer>(static_cast<intptr_t>(v)); }
inline int indexOf(XtPointer client) { return static_cast<int>(reinterpret_cast<intptr_t>(client)); }
// The first N - 1 characters of text into a record buffer, and a terminator.
template <size_t N>
void setBuffer(char (&buffer)[N], std::string_view text) {
  const size_t k = std::min(text.size(), N - 1);
  std::memcpy(buffer, text.data(), k);
  buffer[k] = '\0';
}
// A message line of the dialog layer on standard output.
void dialogLine(std::string_view text);
// Terminated copy without trailing blanks, as every binding hands texts over.
std::string argText(FStr s);
// The same for a text that the Fortran-77 builds hand over in a field of
// `field` characters: longer arguments are cut there.
std::string argText(FStr s, int field);
// The warning of the keyword checks: "Not allowed parameter", the routine
// and the argument.
void keywordWarning(std::string_view name, std::string_view key);
// The text with every separator character turned into a line feed.
std::string withLineBreaks(std::string_view text);

// ---------------------------------------------------------------------------
// Settings (settings.cpp) and changes to the running dialog (live.cpp), as
// the public routines hand them over: texts trimmed and terminated, keywords
// as numbers.

void QQSBFGD(int red, int green, int blue, int slot);
void QQDTIT(const std::string& title);
void QQDHLP(const std::string& text);
void QQDFNT(const std::string& name);
void QQDWTH(int n);
void QQSSPC(float x, float y);
void QQSSTP(float step);
void QQSDRW(float factor);
void QQDPOS(int x, int y);
void QQDSIZ(int w, int h);
void QQDOFF(int value, int margin);
void QQDTYP(int value, int kind);
void QQDJUS(int value, int kind);
void QQDOPT(int value, int kind);
void QQDMIX(int code, int kind);
void QQDATT(int id, int state, const std::string& items, int mode);
void QQSBUT(int id, int ival);
void QQSLIS(int id, int ival);
void QQSBOX(int id, int ival);
void QQSSCL(int id, double xval);
void QQSTXT(int id, const std::string& text);
void QQSFIL(int id, const std::string& file);
void QQSFOC(int id);

// Stand-alone dialogs (standalone.cpp). The text buffers hold the default
// on entry and the answer on return.
void QQDDMS(const std::string& text, int mode);
void QQDDBT(const std::string& text, int mode, int& ival);
void QQDDFL(const std::string& label, std::string& file, const std::string& mask, int mode);
void QQDDLS(const std::string& label, const std::string& items, int mode, int& isel);
void QQDDTX(const std::string& label, std::string& text, int mode);

// ---------------------------------------------------------------------------
// Terminal questions (terminal.cpp)

// Writes a prompt as it stands.
void terminalWrite(std::string_view text);
// Reads one answer line: the first `limit` characters are kept, the rest of
// the line is dropped. false at end of input or after a read error; every
// later question then takes its default without reading.
bool terminalRead(int limit, std::string& line);
// The longest answer the questions keep.
constexpr int kAnswerLimit = 79;
// "question (Y/N): " until Y or N is answered: 1 for Y, 0 for N; fallback at
// end of input.
int terminalYesNo(std::string_view question, int fallback);
// Reads the answer to a text question: a line that is not empty replaces the
// value. A line feed follows.
void terminalText(int limit, std::string& value);
// The numbered items and "Option: " until a number of an item is answered;
// fallback at end of input.
int terminalChoice(const std::vector<std::string_view>& items, int fallback);
// The leading decimal number of a line, 0 when there is none.
int leadingNumber(std::string_view line);
// Tests: read answers from this stream instead of standard input.
void setTerminalInput(std::FILE* in);

// ---------------------------------------------------------------------------
// Item strings (lists.cpp)

// The items of an item string split at the separator, each cut to 255
// characters; one pass over the string.
std::vector<std::string_view> splitItems(std::string_view s, char separator);
int qqdnls(std::string_view s);
// Gives a list or drop-down list new items, without calling back.
void rebuildListItems(int index, std::string_view items);
// Selects a position of a list or drop-down list without calling back.
void selectListPosition(int index, int position);
// A list in a scrolled window without a horizontal scroll bar is made as
// wide as the view, so that its right end shows; once its window exists.
void fitListToView(Widget list);
// The same for every list of the table, after a dialog is realised.
void fitListsToViews();
// Appends a line to a scrolled text, dropping the first when it is full.
void appendTextLine(int index, std::string_view line);
std::string qqdcls(std::string_view s, int n);

// ---------------------------------------------------------------------------
// Callbacks (callbacks.cpp)

void QQDACB(int id, int kind, Routine routine, int* array);
// Calls the application routine of a record, with the ID given.
void callApplication(int index, int id);
void qqdcb1(Widget, XtPointer, XtPointer);
void qqdcb2(Widget, XtPointer, XtPointer);
void qqdcb3(Widget, XtPointer, XtPointer);
void qqdcb4(Widget, XtPointer, XtPointer);
void qqdcb5(Widget, XtPointer, XtPointer);
void qqdcb6(Widget, XtPointer, XtPointer);
void qqdcb7(Widget, XtPointer, XtPointer);
void qqdcb8(Widget, XtPointer, XtPointer);
void qqdcb9(Widget, XtPointer, XtPointer);
void qqdcb14(Widget, XtPointer, XtPointer);
void qqdcb15(Widget, XtPointer, XtPointer);
void qqdcb16(Widget, XtPointer, XEvent*, Boolean*);
void qqdcb17(Widget, XtPointer, XtPointer);
// The stand-alone dialogs: end, yes or no, file chosen, text or item chosen.
void qqdcb10(Widget, XtPointer, XtPointer);
void qqdcb11(Widget, XtPointer, XtPointer);
void qqdcb12(Widget, XtPointer, XtPointer);
void qqdcb13(Widget, XtPointer, XtPointer);
// Copies the current text of the text and file fields of levels up to
// `level` into their records.
void copyFieldTexts(int level);
// Registers the text callback by the text callback option.
void addTextCallbacks(Widget w, int index);
// The snapped scale value: p the previous value, v the new one, s the step.
double snapScaleValue(double p, double v, double s);

// Text of a toolkit string (empty for null).
std::string stringText(XmString s);

}  // namespace vel
