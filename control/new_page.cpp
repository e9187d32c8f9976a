#include "control/new_page.h"

#include <cmath>
#include <string_view>

#include "control/colour.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/protocol.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "draw/polyline.h"
#include "draw/rectangles.h"
#include "draw/stroke.h"
#include "output/cgm.h"
#include "output/device_box.h"
#include "output/dispatcher.h"
#include "output/java.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/record_buffer.h"
#include "plots/bars.h"
#include "raster/raster_services.h"
#include "raster/window_services.h"
#include "text/text_services.h"
#include "text/text_settings.h"

namespace vel {

namespace {

// Pages of the program: 1 when the library is loaded, never reset, so a
// second plot of the same program continues the count.
int pageCounter = 1;

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { pageCounter = 1; });

// The dark page of a non-reversed screen, painted again on a new page. The
// page is addressed from its top whatever the page origin, so that the whole
// page is covered under PAGORG ("BOTT") too.
void paintBackground() {
  VelGlobal& g = VELGLB;
  const int saved = g.internalCoordinatesOn;
  g.internalCoordinatesOn = 1;
  RECFLL(0, 0, g.pageExtentX + 1, g.pageExtentY + 1, 0);
  g.internalCoordinatesOn = saved;
}

void newPostScriptPage(int code) {
  VelGlobal& g = VELGLB;
  DRWPSC(0, 0, kPenFlush);
  psNewPageRecords(pageCounter);
  if ((code == 502 || code == 504) && g.activeScreenMode != 2)
    paintBackground();
  else
    QPSBUF("erasepage ");
  SETCLR(g.currentColour);
}

void newPdfPage() {
  VelGlobal& g = VELGLB;
  XJDRAW(0, 0, kPenNewPage);
  if (g.activeScreenMode != 2) paintBackground();
  // The writer carries no line attributes over to the new page.
  const real d = g.deviceScale;
  XJDRAW(static_cast<real>(g.lineJoinMode) / d, static_cast<real>(g.lineJoinMode) / d, kPenJoin);
  XJDRAW(static_cast<real>(g.lineCapMode) / d, static_cast<real>(g.lineCapMode) / d, kPenCap);
  // The pen in force, as its last record set it on the paper.
  const real w = static_cast<real>(pdfPenWidth()) / d;
  XJDRAW(w, w, kPenWidth);
  SETCLR(g.currentColour);
}

}  // namespace

void NEWPAG() {
  if (JQQLEV(1, 1, "NEWPAG") != 0) return;
  QQSTRK();
  ++pageCounter;
  VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (code >= 72 && code <= 80) {
    if (g.windowFinishMode != 2 && g.windowFinishMode != 3) QQWNPG();
    ERASE();
  } else if (code >= 101 && code <= 150) {
    ERASE();
  } else if (code == 211) {
    DRWCGM(0, 0, kPenFlush);
    INICGM(2);
    SETCLR(g.currentColour);  // the new picture starts in the current colour, as PostScript and PDF pages do
  } else if (code >= 301 && code <= 400) {
    QQSBUF("PAGE;");
  } else if (code == 501 || code == 502 || code == 504) {
    newPostScriptPage(code);
  } else if (code == 511) {
    newPdfPage();
  }
}

void ERASE() {
  if (JQQLEV(1, 3, "ERASE") != 0) return;
  QQSTRK();
  forgetDrawnBars();  // bars set later must not bring back erased ones
  VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (code <= 100) {
    QQWCLR(0);
    QQWERS();
    QQWCLR(g.currentColour);
  } else if (code <= 200) {
    static constexpr char kFileSeparator = 28;
    static constexpr char kEraseScreen[] = {27, 12};
    QQSBUF(std::string_view(&kFileSeparator, 1));
    QQSBUF(std::string_view(kEraseScreen, 2));
  } else if (code >= 601 && code <= 700) {
    QQVERS();
  } else if (code == 701) {
    javaClearRect(g.currentWindowRect[2], g.currentWindowRect[3]);
  }
}

void PAGERA() {
  if (JQQLEV(1, 3, "PAGERA") != 0) return;
  const VelGlobal& g = VELGLB;
  const real w = static_cast<real>(g.pageExtentX), h = static_cast<real>(g.pageExtentY);
  QQMOVE(0, 0);
  QQDRAW(0, h);
  QQDRAW(w, h);
  QQDRAW(w, 0);
  QQDRAW(0, 0);
}

void PAGFLL(int colour) {
  if (JQQLEV(1, 3, "PAGFLL") != 0) return;
  if (JQQVAL(colour, 0, -1) != 0) return;
  const VelGlobal& g = VELGLB;
  const int remembered = g.currentColour;
  // The page itself, wherever ORIGIN has put the plot, and neither on a 3-D
  // plane nor turned.
  const real ox = static_cast<real>(g.originX), oy = static_cast<real>(g.originY);
  PlacementPause flat;
  DBOX(-ox, -oy, static_cast<real>(g.pageExtentX) - ox, static_cast<real>(g.pageExtentY) - oy, colour);
  SETCLR(remembered);
}

std::string pageHeaderText(std::string_view first, std::string_view second, std::string_view date,
                           std::string_view time) {
  constexpr size_t kLength = 132;
  std::string block = fio::Rec().A(date).A(", ").A(time).A(", ").A("VELUMO ").F(kVersion, 3, 1).str();
  std::string_view head = trimmed(first).substr(0, 100);
  std::string text(head);
  text += ' ';
  text += block;
  if (head.size() < 98) {
    text += ' ';
    text += second;
  }
  if (text.size() > kLength) text.resize(kLength);
  return std::string(trimmed(text));
}

void pageHeaderPosition(int position, int direction, int t, int h, int& x, int& y) {
  const VelGlobal& g = VELGLB;
  const int w = g.pageExtentX, H = g.pageExtentY;
  constexpr int kAlong = 100;  // from the edge where the text starts
  constexpr int kOff = 15;     // from the edge it runs along
  if (direction == 0) {
    x = position == 2 || position == 3 ? w - kAlong - t : kAlong;
    y = position == 1 || position == 2 ? H - kOff - h : kOff;
  } else {
    x = position == 2 || position == 3 ? w - kOff : kOff;
    switch (position) {
      case 2: y = H - t - kAlong; break;
      case 3: y = kAlong; break;
      case 4: y = kAlong + t; break;
      default: y = H - kAlong; break;
    }
  }
}

void PAGHDR(FStr first, FStr second, int position, int direction) {
  if (JQQLEV(1, 3, "PAGHDR") != 0) return;
  if (JQQVAL(position, 1, 4) != 0) position = 1;
  if (JQQVAL(direction, 0, 1) != 0) direction = 1;
  char date[10], time[8];
  DATTIM(FBuf(date, 10), FBuf(time, 8));
  const std::string text =
      pageHeaderText(first.sv(), second.sv(), std::string_view(date, 10), std::string_view(time, 8));

  VelGlobal& g = VELGLB;
  const int angle = g.textAngle, height = g.characterHeight;
  ANGLE(direction == 0 ? 0 : (position == 1 || position == 4 ? 90 : 270));
  HEIGHT(truncInt(static_cast<real>(0.6) * static_cast<real>(height)));
  const int h = g.characterHeight;
  const FStr header(text);
  int x, y;
  pageHeaderPosition(position, direction, NLMESS(header), h, x, y);
  QQMESS(header, x, y);
  setTextAngle(angle);
  setCharacterHeight(height);
}

}  // namespace vel
