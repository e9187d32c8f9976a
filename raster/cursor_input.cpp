#include "raster/cursor_input.h"

#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/stroke.h"
#include "raster/window_routines.h"
#include "raster/window_services.h"

namespace vel {

namespace {

enum CursorOperation : int { kTest = 0, kOnePoint = 1, kPoints = 2, kMovement = 3, kPosition = 4 };

// The common start of the cursor routines: a window device, everything drawn
// on the screen, and the pointer shape of the wait.
bool startInput(std::string_view name) {
  if (JQQLEV(1, 3, name) != 0) return false;
  if (VELGLB.deviceCode > 100) {
    QQSERR("Bad output device");
    WARNIN(101);
    return false;
  }
  QQSTRK();
  QQWSBF();
  QQWEXT(20, VELGLB.cursorShapeMode);
  return true;
}

// The X window of the dialog draw widget that takes the input, or 0 when the
// window driver takes it.
int dialogWindow() {
  const VelGlobal& g = VELGLB;
  if (g.externalWindowMode == 3) {
    int xid = -1;
    GWGXID(g.externalWindowId, xid);
    return xid == -1 ? 0 : xid;
  }
  if (g.externalWindowMode == 1) {
    int operation = kTest, count = 0, xid = g.externalWindowId;
    QQDCU1(nullptr, nullptr, count, xid, operation);
    if (operation == kTest) return g.externalWindowId;
  }
  return 0;
}

bool inPlotUnits() { return VELGLB.cursorUnitMode == 0; }
int toPlot(int pixel) { return roundHalfUp(static_cast<real>(pixel) / VELGLB.deviceScale); }
int toPixel(int value) { return roundHalfUp(static_cast<real>(value) * VELGLB.deviceScale); }

void toPlot(int* x, int* y, int n) {
  if (!inPlotUnits()) return;
  for (int i = 0; i < n; ++i) {
    x[i] = toPlot(x[i]);
    y[i] = toPlot(y[i]);
  }
}

// Points (operation 2) or the path of a drag (operation 3).
void collect(int* x, int* y, int nmax, int& n, int& iret, int operation) {
  n = 0;
  iret = 0;
  if (const int xid = dialogWindow()) {
    // The dialog layer returns the count in the window argument and the
    // overflow flag in the operation.
    int count = nmax, flag = xid, op = operation;
    QQDCU1(x, y, count, flag, op);
    n = flag;
    iret = op;
  } else if (operation == kPoints) {
    QQWCU1(x, y, nmax, n, iret);
  } else {
    QQWCU2(x, y, nmax, n, iret);
  }
  n = n < 0 ? 0 : (n > nmax ? (nmax > 0 ? nmax : 0) : n);
  toPlot(x, y, n);
}

}  // namespace

void CSRUNI(FStr copt) {
  CHKINI("CSRUNI");
  const int i = lookupKeyword("PLOT+PIXE", copt);
  if (i != 0) VELGLB.cursorUnitMode = i - 1;
}

void CSRTYP(FStr copt) {
  CHKINI("CSRTYP");
  const int i = lookupKeyword("NONE+CROS+ARRO+VARR", copt);
  if (i != 0) VELGLB.cursorShapeMode = i - 1;
}

void CSRMOD(FStr cmode, FStr copt) {
  CHKINI("CSRMOD");
  if (keyword4(copt.sv()).substr(0, 3) != "POS") {
    WARNC1(2, copt.sv());
    return;
  }
  const int i = lookupKeyword("STAN+SET +READ+GET ", cmode);
  if (i != 0) VELGLB.cursorPositionMode = i - 1;
}

void SETCSR(FStr copt) {
  if (JQQLEV(1, 3, "SETCSR") != 0) return;
  const int i = lookupKeyword("CROS+ARRO+VARR", copt);
  if (i == 0 || VELGLB.deviceCode > 100) return;
  QQSTRK();
  QQWSBF();
  QQWEXT(30, i);
}

void CSRPT1(int& nx, int& ny) {
  if (!startInput("CSRPT1")) return;
  int x = nx, y = ny;
  if (const int xid = dialogWindow()) {
    int count = 1, flag = xid, op = kOnePoint;
    QQDCU1(&x, &y, count, flag, op);
  } else {
    QQWCU3(x, y);
  }
  nx = inPlotUnits() ? toPlot(x) : x;
  ny = inPlotUnits() ? toPlot(y) : y;
}

void CSRPTS(int* nxray, int* nyray, int nmax, int& n, int& iret) {
  n = 0;
  iret = 0;
  if (!startInput("CSRPTS")) return;
  collect(nxray, nyray, nmax, n, iret, kPoints);
}

void CSRMOV(int* nxray, int* nyray, int nmax, int& n, int& iret) {
  n = 0;
  iret = 0;
  if (!startInput("CSRMOV")) return;
  collect(nxray, nyray, nmax, n, iret, kMovement);
}

void CSRPOS(int& nx, int& ny, int& nkey) {
  nkey = -1;
  if (!startInput("CSRPOS")) return;
  const int px = inPlotUnits() ? toPixel(nx) : nx;
  const int py = inPlotUnits() ? toPixel(ny) : ny;
  int x = px, y = py, key = 0;
  if (const int xid = dialogWindow()) {
    int count = VELGLB.cursorPositionMode, flag = xid, op = kPosition;
    QQDCU1(&x, &y, count, flag, op);
    key = flag;
  } else {
    QQWCU4(x, y, key, VELGLB.cursorPositionMode);
  }
  if (!inPlotUnits()) {
    nx = x;
    ny = y;
  } else if (x != px || y != py) {
    // A position the user did not move keeps its plot coordinates exactly.
    nx = toPlot(x);
    ny = toPlot(y);
  }
  nkey = key;
}

}  // namespace vel
