#include "control/plot.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "control/defaults.h"
#include "control/device.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/protocol.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/polyline.h"
#include "draw/stroke.h"
#include "graf3d/zbuffer.h"
#include "output/cgm.h"
#include "output/driver_start.h"
#include "output/metafile.h"
#include "output/pdf.h"
#include "output/pdf_bookmarks.h"
#include "output/postscript.h"
#include "output/record_buffer.h"
#include "output/svg.h"
#include "output/wmf.h"
#include "raster/raster_services.h"
#include "raster/window_routines.h"
#include "raster/window_services.h"

namespace vel {

namespace {

constexpr char kEscape = 27;

// The SETFIL name once a plot has taken it over: every later plot wants it
// again, not the version name an earlier plot got.
std::string setfilName;

// The process that started the plot now open, 0 while none is (before the
// end of VELINI and from the start of VELFIN). A plot the program leaves
// open is ended when that process exits; a child of a fork leaves it to
// the parent, whose file it is.
pid_t plotOwner = 0;

void endPlotAtExit();

[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  setfilName.clear();
  plotOwner = 0;
});
[[maybe_unused]] const bool exitRegistered = registerExitHook(endPlotAtExit);

void resetRecordBuffer(int capacity, int unit) {
  VELGLB.recordCapacity = capacity;
  VELGLB.recordLength = 0;
  VELGLB.plotUnit = unit;
}

// Closes the plot file; false when its data could not be written (a full disk).
bool closePlotFile() { return fio::closeUnit(kPlotUnit); }

// Writes the pending record before the file is closed.
void writeLastRecord() {
  VelGlobal& g = VELGLB;
  if (!recordSetUp() || g.recordLength <= 0) return;
  std::string_view held(g.recordBuffer, static_cast<size_t>(g.recordLength));
  if (isConsoleDevice(g.deviceCode)) {
    std::string line(1, ' ');
    line += held;
    fio::writeRecord(kStandardOutputUnit, line);
  } else if (g.deviceCode == 211) {
    char record[80] = {};
    std::copy(held.begin(), held.end(), record);
    if (fio::OutFile* f = fio::unitFile(g.plotUnit)) {
      ++g.cgmRecordNumber;
      f->write(record, static_cast<size_t>(g.recordCapacity));
    }
  } else {
    fio::writeRecord(g.plotUnit, held);
  }
  g.recordLength = 0;
}

}  // namespace

void VELINI() {
  if (JQQLEV(0, 0, "VELINI") != 0) return;
  VelGlobal& g = VELGLB;
  g.byteSwapOn = 1;
  g.hardwareFontSystem = 2;
  g.plotFinishedOn = 0;
  g.level = 1;
  g.warningCount = 0;
  g.polylineCount = 0;
  g.lastStrokedOn = 0;
  g.vectorCount = 0;
  clearPdfBookmarks();

  g.activeScreenMode = g.screenMode;
  if (g.screenMode == 4) {
    const int c = g.deviceCode;
    g.activeScreenMode = (c == 503 || c == 504 || c == 511 || c == 801) ? 2 : 0;
  }
  if (g.deviceCode == 0) {
    g.deviceCode = 201;
    setField(g.deviceKeyword, "GKSM");
  }

  VELLOG();
  DEFVAR();

  int* rect = g.currentWindowRect;
  rect[0] = 0;
  rect[1] = 0;
  if (g.windowGeometryMode == 0) {
    bool landscape = g.pageExtentX > g.pageExtentY;
    rect[2] = landscape ? 853 : 603;
    rect[3] = landscape ? 603 : 853;
  } else if (g.windowGeometryMode == 1) {
    std::copy(g.requestedWindow, g.requestedWindow + 4, rect);
  } else {
    rect[2] = g.requestedWindow[2];
    rect[3] = g.requestedWindow[3];
  }
  g.colourBits = 8;

  if (g.deviceCode < 101) {
    VELI01();
  } else {
    VELI02();
    VELI03();
  }
  RESALL();
  plotOwner = getpid();
  armExitHandler();
}

void VELI01() {
  VelGlobal& g = VELGLB;
  g.plotUnit = kPlotUnit;
  g.currentWindowId = g.deviceCode == 80 ? 1 : g.deviceCode - 71;
  if (g.currentWindowId < 1 || g.currentWindowId > 8) g.currentWindowId = 1;
  int w = g.pageExtentX, h = g.pageExtentY;
  if (g.pageRotationMode == 1) std::swap(w, h);
  int* r = g.currentWindowRect;
  QQWINI(g.deviceCode, w, h, g.windowGeometryMode, r[0], r[1], r[2], r[3], g.colourBits, g.colourCellMode,
         g.x11StoreMode, g.activeScreenMode);
  const real scale = windowDeviceScale(r[2], r[3], w, h);
  g.deviceScale = scale;
  g.windowRects[g.currentWindowId - 1] = {r[0], r[1], r[2], r[3], scale};
}

void VELI02() {
  VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (isConsoleDevice(code)) {
    resetRecordBuffer(79, kStandardOutputUnit);
    return;
  }
  if (g.plotFileNameMode == 1) {
    setfilName = std::string(fieldView(g.plotFileName));
    g.plotFileNameMode = 2;
  } else if (g.plotFileNameMode == 2) {
    setField(g.plotFileName, setfilName);
  } else {
    char ext[4];
    int len = 0;
    QQGFXT(code, FBuf(ext, 4), len);
    setField(g.plotFileName, "velumo." + std::string(ext, static_cast<size_t>(len)));
  }
  resetRecordBuffer(80, kPlotUnit);
  FBuf name(g.plotFileName, sizeof g.plotFileName);

  if (code >= 601 && code <= 607) {  // raster files are written at VELFIN
    if (code == 601 || code == 602 || code == 604 || code == 605) GFILNN(name);
    return;
  }
  GFILNN(name);
  if (code == 211) g.cgmRecordNumber = 0;
  if (code == 221 || code == 511) return;  // their writers open the file themselves
  if (fio::openUnit(kPlotUnit, std::string(fieldTrimmed(g.plotFileName)), fio::OutFile::Mode::Create) != 0) {
    WARNIN(36);  // nothing is written, and the end protocol names no file
  }
}

namespace {

// Steps 2 to 5 of VELFIN: ends the output in its device's way, closes the
// plot file and returns to level 0; returns the flag of the end protocol.
// At exit nothing is waited for: neither the window nor the terminal.
int endPlot(bool atExit) {
  VelGlobal& g = VELGLB;
  plotOwner = 0;
  QQSTRK();
  g.planeOn = 0;  // the closing moves are not projected onto a plane of GRFINI
  releaseZBuffer();  // a buffer left open must not meet the next plot's raster
  const int code = g.deviceCode;
  int flag = fio::isUnitOpen(kPlotUnit) ? 1 : 0;
  bool closeUnitNow = true;  // step 4: last record and close

  if (code < 101) {
    flag = 0;
    closeUnitNow = false;
    // The delay travels in the code as delay * 10 + 4: kept where that fits,
    // and a negative delay waits no longer than none.
    const int delay = std::clamp(g.windowDelay, 0, 214748364);
    if (!atExit) QQWFIN(g.windowFinishMode == 4 ? delay * 10 + 4 : g.windowKeyMode * 10 + g.windowFinishMode);
  } else if (code < 201) {
    if (code < 150) flag = 0;
    QQMOVE(0, 0);
    char esc = kEscape;
    QQSBUF(std::string_view(&esc, 1));
    if (code == 101 || code == 151) QQSBUF("2");
    if (code == 161) QQSBUF("[?38l");
  } else if (code < 301) {
    QQMOVE(0, 0);
    if (code == 211) {
      DRWCGM(0, 0, kPenFlush);
      static constexpr char kEnd[] = {0x00, static_cast<char>(0xA0), 0x00, 0x40};
      QQSBUF(std::string_view(kEnd, 4));
    } else if (code == 221) {
      QQWMF2();
      closeUnitNow = false;
      flag = 1;  // the writer opened the file itself
      if (wmfWriteFailed()) {
        WARNIN(36);  // the file is incomplete: say so instead of naming it
        flag = 0;
      }
    } else {
      metafileEnd();
    }
  } else if (code < 401) {
    QQSBUF("RES;EXIT;");
  } else if (code < 501) {
    QQSBUF("PU0,0;");
  } else if (code < 601) {
    if (code == 511) {
      QQPDF2(0, 0, 1);
      flag = (g.pdfOptionBits & 2) ? 0 : 1;
      if (pdfWriteFailed()) {
        WARNIN(36);  // the document is incomplete: say so instead of naming it
        flag = 0;
      }
      closeUnitNow = false;
    } else {
      DRWPSC(0, 0, kPenFlush);
      psShowPage();
    }
  } else {
    closeUnitNow = false;
    if (code == 701) {
      fio::writeRecord(g.plotUnit, "  }");
      fio::writeRecord(g.plotUnit, "}");
      if (!closePlotFile()) {
        WARNIN(36);
        flag = 0;
      }
    } else if (code == 801) {
      QQSVG2(0, 0, kPenFlush);
      if (!closePlotFile()) {
        WARNIN(36);
        flag = 0;
      }
    } else if (code == 603) {
      flag = 0;
      QQVFIN();
    } else {
      GFILNN(FBuf(g.plotFileName, sizeof g.plotFileName));
      flag = QQRFIL(std::string(fieldTrimmed(g.plotFileName)).c_str(), code - 600) ? 1 : 0;
      QQVFIN();
    }
  }

  if (closeUnitNow) {
    writeLastRecord();
    if (!isConsoleDevice(code) && !closePlotFile()) {
      WARNIN(36);  // the file is incomplete: say so instead of naming it
      flag = 0;
    }
  }

  g.plotFinishedOn = 1;
  g.level = 0;
  g.planeOn = 0;  // a plane of a 3-D axis system ends with the plot
  VELLOG();

  if (code == 103) {
    int c;
    while (!atExit && (c = std::getchar()) != EOF && c != '\n') {
    }
    fio::writeRecord(kStandardOutputUnit, std::string(" ") + kEscape + "[?38l");
  } else if (code == 101) {
    fio::writeRecord(kStandardOutputUnit, std::string(" ") + kEscape + "2");
  }
  return flag;
}

// A plot the program did not end with VELFIN is ended when the process
// exits, into the same file: only the end protocol is left out, which the
// program did not ask for. The warnings of a file that could not be
// written go where they would have gone, named as VELFIN's. A window has
// nothing to write and goes with the process: its connection is not used
// at exit, which may be the display's own end.
void endPlotAtExit() {
  if (plotOwner == 0 || plotOwner != getpid()) return;
  if (VELGLB.deviceCode < 101) return;
  if (JQQLEV(1, 3, "VELFIN") != 0) return;
  endPlot(true);
}

}  // namespace

void VELFIN() {
  if (JQQLEV(1, 3, "VELFIN") != 0) return;
  VelGlobal& g = VELGLB;
  int flag = endPlot(false);

  if (g.applicationMode == 1 || g.errorDeviceMode == 1 || g.plotUnit == kStandardOutputUnit) {
    if (g.errorFileOpenOn == 1) {
      fio::closeUnit(kErrorUnit);
      g.errorFileOpenOn = 0;
      flag += 10;
    }
    if (g.warningUnit == kErrorUnit) g.warningUnit = kStandardOutputUnit;
  }
  DPRCOL(flag);
}

}  // namespace vel
