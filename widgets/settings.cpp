// The settings of the dialogs to come (WidgetSettings), the keyword check of
// the widget routines, and the dialog mode and title.
#include <X11/Xlib.h>

#include <algorithm>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "widgets/dialog_layer.h"
#include "widgets/motif_loader.h"
#include "widgets/widgets.h"

namespace vel {

// Holds the settings that each later dialog reads; constinit requires it to be initialised at
// compile time, so it is ready before any dynamic initialiser runs.
constinit WidgetSettings wgs;

namespace {

// Runs once during static initialisation; the bool exists only to force the call, and the
// registered lambda puts every field of wgs back to its default value whenever the reset hooks
// run.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] { wgs = WidgetSettings{}; });

}  // namespace

// Returns the 1-based position of the key among at most n four-character entries, each followed by
// one separator, or 0 after a warning. The key is first normalised by keyword4. For
// "AUTO+XWIN+ASCI" and a key matching "XWIN", i = 1 gives at = 5, the entry "XWIN" matches and 2
// is returned.
int JWGIND(std::string_view list, int n, std::string_view key, std::string_view name) {
  const std::string k = keyword4(key);
  for (int i = 0; i < n; ++i) {
    const size_t at = static_cast<size_t>(i) * 5;
    // A list shorter than n entries ends the search early instead of reading past its end.
    if (at >= list.size()) break;
    std::string entry(list.substr(at, 4));
    // A last entry cut short by the end of the list is padded with blanks, so it can still be
    // compared with the four-character key.
    entry.resize(4, ' ');
    if (entry == k) return i + 1;
  }
  keywordWarning(name, key);
  return 0;
}

// Writes " <<<< Warning: Not allowed parameter in NAME!   (KEY)" with both parts trimmed; it is
// used whenever a keyword does not match.
void keywordWarning(std::string_view name, std::string_view key) {
  std::string line = " <<<< Warning: Not allowed parameter in ";
  line += trimmed(name);
  line += "!   (";
  line += trimmed(key);
  line += ")";
  fio::writeRecord(kStandardOutputUnit, line);
}

int defaultWidth() {
  // A positive ndchar is a count of characters times the character width, multiplied in long long
  // and capped at 32767; for example, 20 characters of 8 pixels give 160.
  if (wgs.ndchar > 0) return static_cast<int>(std::min<long long>(static_cast<long long>(wgs.ndchar) * dlg.nwchar, 32767));
  // A negative ndchar is a percentage of the screen width: -30 with nxres 1280 gives 384.
  return truncInt(-static_cast<double>(wgs.ndchar) * dlg.nxres / 100.0);
}

void convertSpacings() {
  auto pixels = [](float v, int unit) {
    // Values below -0.001 are percentages of the screen width, for the vertical spacing as well:
    // -2 with nxres 1000 gives 20 pixels.
    if (v < -0.001f) return truncInt(-static_cast<double>(v) * dlg.nxres / 100.0);
    // Other values are multiples of the character size: 0.5 with nwchar 8 gives 4 pixels.
    return truncInt(static_cast<double>(v) * unit);
  };
  wgs.n_hspace = pixels(wgs.x_hspace, dlg.nwchar);
  wgs.n_vspace = pixels(wgs.x_vspace, dlg.nhchar);
}

void SWGMOD(FStr cmode) {
  const int k = JWGIND("AUTO+XWIN+ASCI", cmode.sv(), "SWGMOD");
  // The 1-based keyword becomes modes 0 (AUTO), 1 (XWIN) and 2 (ASCI); an unknown keyword leaves
  // the mode as it was.
  if (k > 0) VELGLB.dialogMode = k - 1;
}

namespace {

// The widget class of SWGTYP and SWGJUS: the 1-based position of its first
// three characters in the list of three-character entries, or 0 after the
// warning.
int widgetClass(std::string_view list, FStr cclass, std::string_view name) {
  std::string k = keyword4(cclass.sv());
  k.resize(3);
  // Entries are three characters plus a separator, so the step is 4: with "LIS+BOX+SCA", a class
  // beginning "BOX" matches at 4 and gives 2.
  for (size_t at = 0; at + 3 <= list.size(); at += 4)
    if (list.substr(at, 3) == k) return static_cast<int>(at / 4) + 1;
  keywordWarning(name, cclass.sv());
  return 0;
}

void badValue(std::string_view name) { dialogLine(">>>> Bad value in " + std::string(name) + "!"); }

}  // namespace

// ---------------------------------------------------------------------------
// The dialog layer's side

void QQSBFGD(int red, int green, int blue, int slot) {
  if (slot == 4) {
    // Slot 4 (RESE in SWGCLR) clears the flag of every slot but keeps the stored colour values.
    for (WidgetColour& c : wgs.colours) c.set = 0;
    return;
  }
  if (slot < 0 || slot > 3) return;
  // Allocating a colour needs a display; when none can be opened, the call does nothing and
  // reports nothing.
  openDisplayQuietly();
  if (!dlg.display) return;
  XColor c{};
  // Each 0..255 channel is clamped and scaled to the 16-bit range of XColor, so 0 gives 0 and 255
  // gives 65535.
  auto channel = [](int v) { return static_cast<unsigned short>(truncInt(std::clamp(v, 0, 255) / 255.0 * 65535)); };
  c.red = channel(red);
  c.green = channel(green);
  c.blue = channel(blue);
  c.flags = DoRed | DoGreen | DoBlue;
  // The slot is marked as set only when the colormap gives the colour; on failure it keeps its
  // previous state.
  if (XAllocColor(dlg.display, DefaultColormap(dlg.display, DefaultScreen(dlg.display)), &c)) {
    wgs.colours[slot].colour = c;
    wgs.colours[slot].set = 1;
  }
}

void QQDTIT(const std::string& title) {
  // A title is kept to at most 80 characters.
  wgs.ctitle = title.substr(0, 80);
  wgs.ititle = 1;
}

void QQDHLP(const std::string& text) {
  wgs.chelp = withLineBreaks(text);
  wgs.ihelp = 1;
}

void QQDFNT(const std::string& name) {
  wgs.cfntop = name;
  wgs.ifntop = 1;
  // Before the first dialog, and in terminal mode, the font is loaded when
  // a dialog opens.
  if (dlg.iwgini == 0 || !windowMode()) return;
  // When a dialog is already running in window mode, the font is loaded at once and the dialog
  // metrics are measured again; after a failure, the name is still kept for later dialogs.
  if (!setDialogFont(name)) {
    dialogLine(">>>> Font cannot be loaded: " + name);
    return;
  }
  measureDialogFont();
}

void QQDWTH(int n) { wgs.ndchar = n; }

void QQSSPC(float x, float y) {
  wgs.x_hspace = x;
  wgs.x_vspace = y;
  // Pixels are computed now, from the current screen and character metrics, not when the dialog is
  // built.
  convertSpacings();
}

void QQSSTP(float step) { wgs.xsclstp = step; }

void QQSDRW(float factor) { wgs.xdrwfc = factor; }

void QQDPOS(int x, int y) {
  wgs.nxpos = x;
  wgs.nypos = y;
  // An explicit position turns off centring; QQDOPT kind 0 can turn it on again.
  wgs.iposop = 1;
  wgs.icenop = 0;
}

void QQDSIZ(int w, int h) {
  wgs.nwidth = w;
  wgs.nheight = h;
  wgs.isizop = 1;
}

void QQDOFF(int value, int margin) {
  // Indices 0 to 3 are left, top, right and bottom, in the order of SWGMRG's keywords; other
  // indices are ignored.
  if (margin >= 0 && margin < 4) wgs.nxmrg[margin] = value;
}

void QQDTYP(int value, int kind) {
  if (kind == 0)
    wgs.ilistp = value;
  else if (kind == 1)
    wgs.iboxtp = value;
}

void QQDJUS(int value, int kind) {
  if (kind == 0)
    wgs.ilabjs = value;
  else if (kind == 1)
    wgs.ibutjs = value;
}

void QQDOPT(int value, int kind) {
  // Kind 0 sets centring and kind 4 sets the text callback mode; no other kind stores anything.
  if (kind == 0)
    wgs.icenop = value;
  else if (kind == 4)
    wgs.itxtcb = value;
}

void QQDMIX(int code, int kind) {
  // Only kind 0, the item separator that QQDDLS splits lists with, is stored.
  if (kind == 0) wgs.inewln = static_cast<char>(code);
}

// ---------------------------------------------------------------------------
// Public routines

void SWGCLR(real xr, real xg, real xb, FStr ckey) {
  // Keywords 1 to 5 become colour slots 0 to 4, and RESE, slot 4, clears them all.
  const int k = JWGIND("BACK+FORE+SCRO+LTEX+RESE", ckey.sv(), "SWGCLR");
  if (k == 0) return;
  // The small tolerance accepts rounding just outside 0..1; the negated test also rejects NaN.
  const real lo = static_cast<real>(-0.00001), hi = static_cast<real>(1.00001);
  for (real v : {xr, xg, xb})
    if (!(v >= lo && v <= hi)) {
      dialogLine(kFortran77 ? ">>>> Not aloowed paramter in SWGCLR!" : ">>>> Not allowed paramter in SWGCLR!");
      return;
    }
  // Rounds to the nearest integer: 0.5 gives 128 and 1.0 gives 255.
  auto component = [](real v) { return truncInt(static_cast<double>(v) * 255 + 0.5); };
  QQSBFGD(component(xr), component(xg), component(xb), k - 1);
}

void SWGPOP(FStr copt) {
  const int k = JWGIND("NOOK+NOQU+NOHE+OK  +QUIT+HELP", copt.sv(), "SWGPOP");
  if (k > 0) QQDPOP(k - 1);
}

void SWGTIT(FStr ctitle) { QQDTIT(argText(ctitle, 79)); }

void SWGHLP(FStr chelp) { QQDHLP(argText(chelp, 999)); }

void SWGFNT(FStr cfont) {
  const std::string name = argText(cfont, 79);
  // The keyword STANDARD selects the built-in default font name.
  QQDFNT(name == "STANDARD" ? std::string(kDefaultFont) : name);
}

void SWGWTH(int nwth) {
  // A width of 0 and percentages wider than the screen are rejected; any positive character count
  // passes.
  if (nwth == 0 || nwth < -100) {
    badValue("SWGWTH");
    return;
  }
  QQDWTH(nwth);
}

void SWGSPC(real xspc, real yspc) {
  const real lo = static_cast<real>(-100.001);
  // Spacings down to -100 percent are allowed, and the negated test also rejects NaN.
  if (!(xspc >= lo) || !(yspc >= lo)) {
    badValue("SWGSPC");
    return;
  }
  QQSSPC(static_cast<float>(xspc), static_cast<float>(yspc));
}

void SWGPOS(int nx, int ny) { QQDPOS(nx, ny); }

void SWGSIZ(int nw, int nh) { QQDSIZ(nw, nh); }

void SWGWIN(int nx, int ny, int nw, int nh) {
  SWGPOS(nx, ny);
  SWGSIZ(nw, nh);
}

void SWGOFF(int nx, int ny) {
  QQDOFF(nx, 0);
  QQDOFF(ny, 1);
}

void SWGMRG(int ival, FStr ckey) {
  const int k = JWGIND("LEFT+TOP +RIGH+BOTT", ckey.sv(), "SWGMRG");
  if (k > 0) QQDOFF(ival, k - 1);
}

void SWGSTP(real xstp) {
  // Zero, negative and NaN steps are all rejected by the single negated test.
  if (!(xstp > 0)) {
    badValue("SWGSTP");
    return;
  }
  QQSSTP(static_cast<float>(xstp));
}

void SWGDRW(real xf) {
  if (!(xf > 0)) {
    badValue("SWGDRW");
    return;
  }
  QQSDRW(static_cast<float>(xf));
}

void SWGTYP(FStr ctype, FStr cclass) {
  const int c = widgetClass("LIS+BOX+SCA", cclass, "SWGTYP");
  // Lists take four types, 0 to 3; boxes take vertical (0) or horizontal (1).
  if (c == 1) {
    if (const int k = JWGIND("AUTO+SCRO+NOSC+VSCR", ctype.sv(), "SWGTYP")) QQDTYP(k - 1, 0);
  } else if (c == 2) {
    if (const int k = JWGIND("VERT+HORI", ctype.sv(), "SWGTYP")) QQDTYP(k - 1, 1);
  } else if (c == 3) {
    // The scale orientation is kept in VELGLB, not in wgs, as 1 for VERT and 0 for HORI, so
    // resetting wgs leaves it as it is.
    if (const int k = JWGIND("VERT+HORI", ctype.sv(), "SWGTYP")) VELGLB.scaleOrientation = k == 1 ? 1 : 0;
  }
}

void SWGJUS(FStr cjus, FStr cclass) {
  // Both keywords are checked before either is used, so each bad one gets its own warning.
  const int k = JWGIND("LEFT+CENT+RIGH", cjus.sv(), "SWGJUS");
  const int c = widgetClass("LAB+BUT", cclass, "SWGJUS");
  if (k > 0 && c > 0) QQDJUS(k - 1, c - 1);
}

void SWGOPT(FStr copt, FStr ckey) {
  const int key = JWGIND("POSI+MASK+DWGF+CALL", ckey.sv(), "SWGOPT");
  int k = 0;
  switch (key) {
    case 1:
      if ((k = JWGIND("STAN+CENT", copt.sv(), "SWGOPT"))) QQDOPT(k - 1, 0);
      break;
    case 2:
      // Checked, and kept for programs written for other versions.
      if ((k = JWGIND("STAN+USER", copt.sv(), "SWGOPT"))) QQDOPT(k - 1, 2);
      break;
    case 3:
      // DWGF has no setting to store; its value is only checked so that a bad one warns.
      JWGIND("STAN+TOP ", copt.sv(), "SWGOPT");
      break;
    case 4:
      if ((k = JWGIND("RETU+CHAN+BOTH", copt.sv(), "SWGOPT"))) QQDOPT(k - 1, 4);
      break;
    default:
      break;
  }
}

void SWGMIX(FStr cchar, FStr ckey) {
  if (JWGIND("SEP ", ckey.sv(), "SWGMIX") == 0) return;
  const char c = cchar.at(0);
  // The separator is kept in VELGLB and also in wgs.inewln, which QQDDLS uses to split items.
  VELGLB.itemSeparatorOn = 1;
  VELGLB.itemSeparator = c;
  // Passing the code through unsigned char keeps characters above 127 from becoming negative
  // codes.
  QQDMIX(static_cast<unsigned char>(c), 0);
}

}  // namespace vel
