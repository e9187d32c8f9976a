#include "output/driver_start.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "control/stop.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "draw/line_style.h"
#include "output/cgm.h"
#include "output/dispatcher.h"
#include "output/hpgl.h"
#include "output/java.h"
#include "output/metafile.h"
#include "output/pdf.h"
#include "output/postscript.h"
#include "output/svg.h"
#include "output/tektronix.h"
#include "output/wmf.h"
#include "raster/raster_services.h"

namespace vel {

namespace {

constexpr char kGroupSeparator = 29;

// The DOWN limits use the plot-unit extents of the default page: under DOWN a
// plot is never enlarged beyond the size at which that page fills the device.
constexpr real kDefaultPageX = 2969;
constexpr real kDefaultPageY = 2099;

// side / extent, where a page side without extent (PAGE(1, n)) sets no
// bound and is not divided by.
real fit(real side, real extent) { return extent > 0 ? side / extent : std::numeric_limits<real>::infinity(); }

// The scale d that fits the page to a device, or the DOWN limit `down` where
// the user asked for it or where no side of the page has extent.
real fitOrDown(real d, real down) { return VELGLB.scalingMode == 0 || !std::isfinite(d) ? std::min(d, down) : d; }

std::string plotFileNameForC() { return std::string(fieldTrimmed(VELGLB.plotFileName)).substr(0, 255); }

// The scale of the Tektronix terminals and files (LN03 from code 152).
real tektronixScale(int code, real f, real p1, real p2, real PX, real PY) {
  real d;
  if (code >= 152) {  // LN03: the rotation is not consulted
    d = PX > PY ? std::min(fit(4095, PX), fit(3071, PY)) : std::min(fit(4095, PY), fit(3071, PX));
    d = fitOrDown(d, PX > PY ? 4095 * f / kDefaultPageX : 3071 * f / kDefaultPageY);
  } else {
    d = std::min(fit(1023, p1), fit(791, p2));
    d = fitOrDown(d, p1 > p2 ? 1023 * f / kDefaultPageX : 791 * f / kDefaultPageX);
  }
  return d;
}

void startTektronix(real f, real p1, real p2, real PX, real PY) {
  VelGlobal& g = VELGLB;
  g.tektronixPrefix[0] = kGroupSeparator;
  tektronixStart();
  if (g.deviceCode < 152) DTDRAW(0, 0, 0);
  g.deviceScale = tektronixScale(g.deviceCode, f, p1, p2, PX, PY);
}

// The scale of the printer language: 300 dots per inch at most.
real printerScale(real f, real PX, real PY) {
  const real d = PX > PY ? std::min(fit(3390, PX), fit(2362, PY)) : std::min(fit(3390, PY), fit(2362, PX));
  return fitOrDown(d, 300 * f / 254);
}

void startPrinterLanguage(real f, real PX, real PY) {
  printerStart(PX > PY);
  VELGLB.deviceScale = printerScale(f, PX, PY);
}

// The scale of HPGL by code; codes no keyword selects keep `d`.
real hpglScale(int code, real f, real PX, real PY, real d) {
  real L = std::max(PX, PY), S = std::min(PX, PY);
  switch (code) {
    case 401: d = 4 * f; break;
    case 402: d = std::min(fit(10870, L), fit(7600, S)); break;
    case 403: d = std::min(fit(15970, L), fit(10870, S)); break;
    case 404: d = std::min(fit(21360, L), fit(13440, S)); break;
    case 405: d = std::min(fit(30280, L), fit(21360, S)); break;
    default: break;
  }
  return fitOrDown(d, 4 * f);
}

void startHpgl(real f, real PX, real PY) {
  VelGlobal& g = VELGLB;
  hpglStart();
  g.deviceScale = hpglScale(g.deviceCode, f, PX, PY, g.deviceScale);
}

// The scale at which PostScript, EPS (in their units of 0.05 mm) and PDF
// (in points) fit the page onto the paper, or `turned` on it.
real fitScale(real f, real PX, real PY, bool turned) {
  const VelGlobal& g = VELGLB;
  real A = 3900, B = 5600;
  if (g.hardwarePageOn == 1) {
    A = 2 * static_cast<real>(g.hardwarePageSize[0]);
    B = 2 * static_cast<real>(g.hardwarePageSize[1]);
  }
  const bool pdf = g.deviceCode == 511;
  if (pdf) {
    A = A * static_cast<real>(0.5) * 72 / 254;
    B = B * static_cast<real>(0.5) * 72 / 254;
  }
  real s = turned ? std::min(fit(B, PX), fit(A, PY)) : std::min(fit(A, PX), fit(B, PY));
  const real downLimit = pdf ? 72 * f / 254 : 2 * f;
  if (g.scalingMode == 0) s = std::min<real>(s, downLimit);
  // A page without extent fits at any scale, which must still be a number
  // the file can hold: it gets the scale that DOWN would give it.
  if (!std::isfinite(s) || !(s > 0)) s = std::isfinite(downLimit) && downLimit > 0 ? downLimit : 1;
  return s;
}

void startPageFormats(real f, real PX, real PY) {
  VelGlobal& g = VELGLB;
  g.colourBits = 24;
  const bool pdf = g.deviceCode == 511;
  const bool turned = pageTurnedOnPaper();
  const real s = fitScale(f, PX, PY, turned);

  if (!pdf) {
    g.deviceScale = g.hardwarePageOn == 1 ? s : 3900 * g.unitFactor / 2100;
    // The thin pen keeps its width on the paper, whatever the page set-up
    // brings the plot to.
    const real thinPen = penUnits(0, kThinPenUnits);
    // The header states the fitted scale; the plot itself is drawn with the
    // fixed scale and brought to size by the page set-up.
    const real userScale = g.scaleFactor;
    // The set-up line holds the scale in six decimals: a smaller one would
    // be written as zero, and Ghostscript cannot measure a string on a page
    // shrunk to a point. A picture at this scale is a speck either way.
    g.scaleFactor = std::max<real>(s / g.deviceScale, static_cast<real>(1e-6));
    INIPSC(g.plotUnit, thinPen);
    g.scaleFactor = userScale;
    return;
  }
  g.deviceScale = s;
  real wp = turned ? s * PY : s * PX;
  real hp = turned ? s * PX : s * PY;
  int ierr = 0;
  QQPDF1(plotFileNameForC().c_str(), truncInt(wp + 1), truncInt(hp + 1), g.pdfOptionBits, turned ? 1 : 0, ierr);
  if (ierr == -1) {
    WARNIN(36);
    stopProgram(1);
  }
  if (ierr == -2) {
    WARNIN(53);
    stopProgram(1);
  }
  if (g.activeScreenMode != 2) {
    QQPDF3(0, 0, 0, 1);
    QQPDF4(0, 0, wp, hp);
  }
}

// Window size W x H of the raster, Java and SVG devices, and their scale.
real pixelScale(real f, real p1, real p2) {
  const VelGlobal& g = VELGLB;
  real W = static_cast<real>(g.currentWindowRect[2]), H = static_cast<real>(g.currentWindowRect[3]);
  const real d = std::min(fit(W - 1, p1), fit(H - 1, p2));
  return fitOrDown(d, p1 > p2 ? f * (W - 1) / kDefaultPageX : f * (H - 1) / kDefaultPageX);
}

// The size of a plot unit on the output of the current device, in the
// device's own measure of paper: the paper of PostScript, EPS, PDF, WMF and
// the printers, the pixels of SVG and Java, the units of CGM, the terminals
// and the own metafile, at the unit factor times scale factor f on a page of
// PX by PY plot units. 0 on the devices that have no such measure.
real outputScale(real f, real PX, real PY) {
  const VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const real p1 = g.pageRotationMode == 1 ? PY : PX;
  const real p2 = g.pageRotationMode == 1 ? PX : PY;
  if (code >= 101 && code <= 200) return tektronixScale(code, f, p1, p2, PX, PY);
  if (code == 201) return 1 / std::max({PX, PY, real{1}});
  if (code == 211) return cgmDeviceScale(f, p1, p2);
  if (code == 221) return f;  // the picture keeps its size in inches whatever units it is written in
  if (code >= 301 && code <= 400) return printerScale(f, PX, PY);
  if (code >= 401 && code <= 500) return hpglScale(code, f, PX, PY, g.deviceScale);
  if (code >= 501 && code <= 600) return fitScale(f, PX, PY, PX > PY && g.pageRotationMode != 2);
  if (code == 701 || code == 801) return pixelScale(f, p1, p2);
  return 0;
}

}  // namespace

void VELI03() {
  VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  const real f = g.unitFactor * g.scaleFactor;
  const real PX = static_cast<real>(g.pageExtentX), PY = static_cast<real>(g.pageExtentY);
  const real p1 = g.pageRotationMode == 1 ? PY : PX;
  const real p2 = g.pageRotationMode == 1 ? PX : PY;

  if (code < 101) return;  // windows are started by the window driver
  if (code < 201) {
    startTektronix(f, p1, p2, PX, PY);
  } else if (code < 301) {
    if (code == 201) {
      metafileHeader();
      g.deviceScale = 1 / std::max({PX, PY, real{1}});  // a page of one point has no extent
    } else if (code == 211) {
      g.deviceScale = cgmDeviceScale(f, p1, p2);  // 2 f unless the page needs more than 16 bits
      g.colourBits = 24;
      INICGM(1);
    } else if (code == 221) {
      // Twips, unless the page needs more than 16 bits: then fewer units per inch.
      const int unitsPerInch = wmfUnitsPerInch(f, p1, p2);
      g.deviceScale = unitsPerInch == 1440 ? static_cast<real>(5.669291338582677) * f
                                           : static_cast<real>(unitsPerInch) / 254 * f;
      g.colourBits = 24;
      QQWMF1(plotFileNameForC().c_str(), roundHalfUp(p1 * g.deviceScale), roundHalfUp(p2 * g.deviceScale), g.byteSwapOn,
             g.wmfFormatMode, unitsPerInch);
    }
  } else if (code < 401) {
    startPrinterLanguage(f, PX, PY);
  } else if (code < 501) {
    startHpgl(f, PX, PY);
  } else if (code < 601) {
    startPageFormats(f, PX, PY);
  } else if (code < 701) {
    int mode = code == 605 ? 1 : g.imageFormatMode;
    if (mode == 1) g.colourBits = 24;
    int result = 0;
    // GIF sizes are 16-bit: a wider raster would be erased and drawn in
    // full only to be cut at 65535 pixels by the writer.
    QQVINI(g.pageExtentX, g.pageExtentY, g.currentWindowRect[2], g.currentWindowRect[3], g.windowGeometryMode,
           g.activeScreenMode, mode, result, code == 607 ? 65535 : 2147483647);
    if (result == 1) {
      WARNIN(53);
      stopProgram(1);
    }
    g.deviceScale = pixelScale(f, p1, p2);
  } else if (code == 701) {
    g.colourBits = 24;
    javaHeader(g.currentWindowRect[2], g.currentWindowRect[3]);
    g.deviceScale = pixelScale(f, p1, p2);
  } else if (code == 801) {
    g.colourBits = 24;
    g.deviceScale = pixelScale(f, p1, p2);
    real W = static_cast<real>(g.currentWindowRect[2]), H = static_cast<real>(g.currentWindowRect[3]);
    QQSVG2(W - 1, H - 1, 1);
    if (g.activeScreenMode != 2) QQSVG4(0, 0, W - 1, H - 1, 0, 0, 0);
  }
}

real plotUnitSize() {
  const VelGlobal& g = VELGLB;
  const real here = outputScale(g.unitFactor * g.scaleFactor, static_cast<real>(g.pageExtentX),
                                static_cast<real>(g.pageExtentY));
  // The default page in plot units of the unit in force, as DEFVAR gives it.
  const real uf = g.unitFactor;
  const real there = outputScale(uf, std::trunc(kDefaultPageX / uf + static_cast<real>(0.5)),
                                 std::trunc(kDefaultPageY / uf + static_cast<real>(0.5)));
  // The raster formats have no such measure (0 here and there): a plot unit
  // is its own size there. Dividing would make 0/0.
  if (!std::isfinite(here) || !std::isfinite(there) || here <= 0 || there <= 0) return 1;
  const double size = static_cast<double>(here) / static_cast<double>(there);
  // A size the precision cannot hold is left at 1, not turned to 0 or inf.
  constexpr double lo = std::numeric_limits<real>::min(), hi = std::numeric_limits<real>::max();
  return size >= lo && size <= hi ? static_cast<real>(size) : 1;
}

real plotUnitShrink() {
  const double shrink = 1 / static_cast<double>(plotUnitSize());
  return std::isfinite(shrink) && shrink > 1 ? static_cast<real>(shrink) : 1;
}

}  // namespace vel
