#include "axes/axis_system_settings.h"

#include <cmath>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

#include "axes/calendar.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

constexpr int kLabelExp = 2;
constexpr int kLabelFexp = 13;

real pow10r(int k) { return static_cast<real>(std::pow(10.0, k)); }

// Number and logarithmic axes: a step of 1, 2 or 5 times a power of ten
// that keeps labels at least minGap plot units apart.
void numberScaling(real& a, real& e, real& or_, real& step, int axis, int minGap, int length, bool logarithmic) {
  VelGlobal& g = VELGLB;
  const real d = e - a;
  int k = 0;
  for (int tries = 0; tries < 50; ++tries) {
    real q = d / pow10r(k);
    if (q >= 10) {
      ++k;
    } else if (q < 1) {
      --k;
    } else {
      break;
    }
  }
  real s = pow10r(k);
  int digits = k < 0 ? -k : -1;
  const int n = truncInt(d / s);
  auto divide = [&](real f) {
    s /= f;
    if (k < 0) {
      ++digits;
    } else if (k == 0) {
      digits = 1;
    }
  };
  const int type = g.labelTypes[axis];
  const bool exponentLabels = type == kLabelExp || type == kLabelFexp;
  if (n == 1) {
    if (minGap > length / 2) {
      // one label interval fits only once
    } else if (minGap > length / 5) {
      divide(2);
    } else {
      divide(5);
    }
  } else if ((n == 2 || n == 3) && !logarithmic) {
    if (!(minGap > length / (2 * n))) divide(2);
  } else if (n >= 5) {
    if (minGap > length / n || (n >= 7 && exponentLabels)) s *= 2;
  }
  g.labelDigits[axis] = exponentLabels ? 1 : digits;

  const real ratio = a / s;
  real i = std::trunc(ratio);
  if (std::fabs(ratio - i) < static_cast<real>(1e-15)) {
    or_ = a;
  } else {
    if (a >= 0) i += 1;
    or_ = i * s;
  }
  if (exponentLabels) {
    // One more mantissa digit for each further decimal place of the label index.
    int exponentDigits = 1;
    for (real j = std::fabs(i); j > 2 && exponentDigits < 400; j = std::floor(j / 10)) ++exponentDigits;
    g.labelDigits[axis] = exponentDigits;
  }
  step = s;
}

// Time axes in seconds: steps of whole seconds, minutes or hours.
void timeScaling(real a, real e, real& or_, real& step) {
  const real d = e - a;
  const int seconds = truncInt(d);
  real s;
  if (seconds < 120) {
    s = seconds < 8 ? 1 : seconds < 15 ? 2 : seconds < 30 ? 5 : seconds < 60 ? 10 : 20;
  } else {
    const int minutes = truncInt(d / 60);
    if (minutes < 240) {
      s = minutes < 8 ? 1 : minutes < 15 ? 2 : minutes < 30 ? 5 : minutes < 60 ? 10 : minutes < 120 ? 15 : 30;
    } else {
      const int hours = minutes / 60;
      int p = 1;
      while (hours / p > 9) p *= 10;
      const int q = hours / p;
      s = static_cast<real>(60) * static_cast<real>(p);
      if (q == 1) {
        s /= 5;
      } else if (q == 2 || q == 3) {
        s /= static_cast<real>(2.5);
      } else if (q >= 8) {
        s *= 2;
      }
      if (s > 300) s *= static_cast<real>(1.2);
    }
    s *= 60;
  }
  const long long na = nint(a);
  const long long ns = nint(s) > 0 ? nint(s) : 1;
  or_ = na % ns == 0 ? a : static_cast<real>((na / ns + 1) * ns);
  step = s;
}

// Date axes in day numbers: days and weeks for short ranges, else labels on
// the first day of months, quarters, half years or years.
void dateScaling(real a, real e, real& or_, real& step, int axis) {
  VelGlobal& g = VELGLB;
  g.dateLabelStepModes[axis] = 0;
  g.dateTickModes[axis] = 0;
  step = 1;
  const int first = truncInt(a + static_cast<real>(0.5));
  or_ = static_cast<real>(first);
  const real d = e - a;
  if (d < 36) {
    step = d < 6 ? 1 : d < 11 ? 2 : d < 16 ? 3 : 7;
    return;
  }
  int day = 1, month = 1, year = 2000;
  dateOfDayNumber(first, day, month, year);
  if (day != 1) {
    if (++month > 12) {
      month = 1;
      ++year;
    }
  }
  auto advanceTo = [&](int period) {  // the next month that starts a period
    while ((month - 1) % period != 0) ++month;
    if (month > 12) {
      month = 1;
      ++year;
    }
  };
  if (d < 160) {
    g.dateLabelStepModes[axis] = 1;
  } else if (d < 500) {
    g.dateLabelStepModes[axis] = 2;
    advanceTo(3);
  } else if (d < 1000) {
    g.dateLabelStepModes[axis] = 3;
    advanceTo(6);
  } else {
    g.dateLabelStepModes[axis] = 4;
    advanceTo(12);
  }
  or_ = static_cast<real>(dayNumberOf(1, month, year));
}

// Stores values into the caller's variables. A program may pass constants
// for an axis whose scaling SETSCL takes over (gfortran keeps them in
// read-only memory): the bytes go through a pipe, so that the kernel reports
// an address the program cannot write instead of the store ending the
// program. Such a constant, and a variable that holds the value already, are
// left as they are.
class CallerStore {
 public:
  CallerStore() {
    if (pipe2(fd_, O_CLOEXEC) != 0) fd_[0] = fd_[1] = -1;
  }
  ~CallerStore() { closePipe(); }
  CallerStore(const CallerStore&) = delete;
  CallerStore& operator=(const CallerStore&) = delete;

  void give(real& to, real v) {
    if (std::memcmp(&to, &v, sizeof v) == 0) return;
    if (fd_[0] < 0 || write(fd_[1], &v, sizeof v) != static_cast<ssize_t>(sizeof v)) {
      to = v;  // nothing to test with: the usual case, a variable
      return;
    }
    if (read(fd_[0], &to, sizeof v) == static_cast<ssize_t>(sizeof v)) return;
    // A constant: the bytes are taken out of the pipe again.
    real unread;
    if (read(fd_[0], &unread, sizeof unread) != static_cast<ssize_t>(sizeof unread)) closePipe();
  }

 private:
  void closePipe() {
    if (fd_[0] < 0) return;
    close(fd_[0]);
    close(fd_[1]);
    fd_[0] = fd_[1] = -1;
  }
  int fd_[2];
};

void storeRange(int axis, real vmin, real vmax) {
  VelGlobal& g = VELGLB;
  g.autoScalingFlags[axis] = 1;
  g.autoScaleMinima[axis] = vmin;
  g.autoScaleMaxima[axis] = vmax;
}

}  // namespace

std::string key3(FStr s) {
  std::string k(3, ' ');
  for (int i = 0; i < 3; ++i) k[static_cast<size_t>(i)] = upperAscii(s.at(i));
  return k;
}

int namedAxes(FStr cax) {
  int axes = 0;
  for (int i = 0; i < 3; ++i) {
    char c = upperAscii(cax.at(i));
    if (c == 'X') axes |= 1;
    if (c == 'Y') axes |= 2;
    if (c == 'Z') axes |= 4;
  }
  return axes;
}

void GAXSOP(FStr cax, int value, int& ix, int& iy, int& iz) {
  int axes = namedAxes(cax);
  if (axes & 1) ix = value;
  if (axes & 2) iy = value;
  if (axes & 4) iz = value;
}

void GSCALE(real& a, real& e, real& or_, real& step, int iaxis) {
  if (iaxis < 1 || iaxis > 3) return;
  VelGlobal& g = VELGLB;
  const int axis = iaxis - 1;
  if (g.autoScalingFlags[axis] != 1) return;
  const int minGap = axis == 0 ? 200 : 100;
  const int length = axis == 0 ? g.axisLengthX : axis == 1 ? g.axisLengthY : g.axisLengthZ;
  a = g.autoScaleMinima[axis];
  e = g.autoScaleMaxima[axis];
  const bool logarithmic = g.scalingModes[axis] == 1;
  if (logarithmic) {
    g.logLabelForms[axis] = 1;
    if (a > 0) {
      a = std::log10(a);
    } else {
      WARNIN(23);
      a = -1;
      g.autoScaleMinima[axis] = static_cast<real>(0.1);
    }
    if (e > 0) {
      e = std::log10(e);
    } else {
      WARNIN(24);
      e = 0;
      g.autoScaleMaxima[axis] = 1;
    }
  }
  const int labelClass = g.labelClasses[axis];
  if (labelClass == 3) {
    dateScaling(a, e, or_, step, axis);
  } else if (labelClass == 1 && !logarithmic) {
    timeScaling(a, e, or_, step);
  } else {
    numberScaling(a, e, or_, step, axis, minGap, length, logarithmic);
  }
  // A first label rounded towards zero from a small negative ratio, or a data
  // range ending at -0, would hand -0 back to the caller.
  a = unsignedZero(a);
  e = unsignedZero(e);
  or_ = unsignedZero(or_);
  step = unsignedZero(step);
}

void scaleAxis(AxisValues& v, int iaxis) { GSCALE(v.a, v.e, v.o, v.step, iaxis); }

void handBackScaling(const AxisValues& v, int iaxis, real& a, real& e, real& o, real& step) {
  if (iaxis < 1 || iaxis > 3 || VELGLB.autoScalingFlags[iaxis - 1] != 1) return;
  CallerStore store;
  store.give(a, v.a);
  store.give(e, v.e);
  store.give(o, v.o);
  store.give(step, v.step);
}

void SETSCL(real* xray, int n, FStr cax) {
  if (JQQLEV(1, 1, "SETSCL") != 0) return;
  VelGlobal& g = VELGLB;
  const std::string key = key3(cax);
  if (key == "XRE" || key == "YRE" || key == "ZRE") {
    g.autoScalingFlags[key[0] - 'X'] = 0;
    return;
  }
  if (key == "RES") {
    for (int& flag : g.autoScalingFlags) flag = 0;
    return;
  }
  if (n < 1) {
    WARNI1(2, n);
    return;
  }
  int axes = namedAxes(cax);
  if (key == "XAX" || key == "YAX" || key == "ZAX") axes = 1 << (key[0] - 'X');
  if (axes == 0) return;
  // Values that are not numbers or infinite take no part in the range.
  real vmin = 0, vmax = 0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const real v = xray[i];
    if (!std::isfinite(v)) continue;
    if (!any || v < vmin) vmin = v;
    if (!any || v > vmax) vmax = v;
    any = true;
  }
  if (static_cast<double>(vmax) - static_cast<double>(vmin) < 1e-35) {
    WARNIN(25);
    vmin -= 1;
    vmax += 1;
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (axes & (1 << axis)) storeRange(axis, vmin, vmax);
  }
}

namespace {

void setScalingModes(std::string_view name, FStr copt, FStr cax) {
  CHKINI(name);
  int i = lookupKeyword("LIN +LOG ", copt);
  if (i == 0) return;
  VelGlobal& g = VELGLB;
  GAXSOP(cax, i - 1, g.scalingModes[0], g.scalingModes[1], g.scalingModes[2]);
}

}  // namespace

void SCALE(FStr copt, FStr cax) { setScalingModes("SCALE", copt, cax); }

void AXSSCL(FStr copt, FStr cax) { setScalingModes("AXSSCL", copt, cax); }

void NEGLOG(real e) {
  CHKINI("NEGLOG");
  if (!(e > 0)) {
    WARNIN(2);
    return;
  }
  VELGLB.negativeLogOn = 1;
  VELGLB.negativeLogValue = std::log10(e);
}

void AXSLEN(int nx, int ny) {
  if (JQQLEV(1, 1, "AXSLEN") != 0) return;
  VelGlobal& g = VELGLB;
  if (JQQVAL(nx, 2, g.pageExtentX) != 0 || JQQVAL(ny, 2, g.pageExtentY) != 0) return;
  g.axisLengthX = nx;
  g.axisLengthY = ny;
}

void AXSPOS(int nx, int ny) {
  if (JQQLEV(1, 1, "AXSPOS") != 0) return;
  VelGlobal& g = VELGLB;
  if (JQQVAL(nx, 0, g.pageExtentX) != 0 || JQQVAL(ny, 0, g.pageExtentY) != 0) return;
  g.axisPositionX = nx;
  g.axisPositionY = JQQYVL(ny);
  g.userOriginSetOn = 0;
}

void AXSORG(int nx, int ny) {
  if (JQQLEV(1, 1, "AXSORG") != 0) return;
  VelGlobal& g = VELGLB;
  if (JQQVAL(nx, 0, g.pageExtentX) != 0 || JQQVAL(ny, 0, g.pageExtentY) != 0) return;
  g.userOriginX = nx;
  g.userOriginY = JQQYVL(ny);
  g.userOriginSetOn = 1;
}

void AXSTYP(FStr copt) {
  CHKINI("AXSTYP");
  int i = lookupKeyword("RECT+CROS", copt);
  if (i != 0) VELGLB.axisTypeMode = i - 1;
}

void CENTER() {
  CHKINI("CENTER");
  if (VELGLB.centringState == 0) VELGLB.centringState = 1;
}

void NOGRAF() {
  CHKINI("NOGRAF");
  VELGLB.noAxesOn = 1;
}

void AX2GRF() {
  CHKINI("AX2GRF");
  VELGLB.twoAxesOnlyOn = 1;
}

void GRACE(int ngra) {
  CHKINI("GRACE");
  VELGLB.graceMargin = ngra;
}

void SETGRF(FStr c1, FStr c2, FStr c3, FStr c4) {
  if (JQQLEV(1, 1, "SETGRF") != 0) return;
  constexpr std::string_view kModes = "NONE+LINE+TICK+LABE+NAME";
  // Bottom, left, top and right, stored by AxisSide (bottom, right, top, left).
  const FStr keys[4] = {c1, c2, c3, c4};
  const int sides[4] = {0, 3, 2, 1};
  for (int i = 0; i < 4; ++i) {
    int mode = lookupKeyword(kModes, keys[i]);
    if (mode != 0) VELGLB.axisSideModes[sides[i]] = mode - 1;
  }
}

}  // namespace vel
