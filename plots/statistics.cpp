/*
 * MOMENT returns one statistic of an array, chosen by keyword: the mean, the mean absolute
 * deviation, the sample variance, the standard deviation, the skewness or the excess kurtosis.
 * HISTOG sorts a copy of the array and counts how often each distinct value occurs, treating
 * values within VELGLB.epsilon as equal. Both first call JQQLEV and warn on empty input.
 */
#include "plots/statistics.h"

#include <algorithm>
#include <cmath>

#include "control/level.h"
#include "control/utilities.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

void MOMENT(real* xray, int n, FStr copt, real& xv) {
  JQQLEV(0, 3, "MOMENT");
  // key is the position of copt among the alternatives. A key of 0 returns at once and leaves xv
  // unchanged.
  const int key = lookupKeyword("MEAN+AVER+VARI+STAN+THIR+FOUR", copt);
  if (key == 0) return;
  // Every moment needs a value, and all but the first two a spread over
  // n - 1: what cannot be calculated is 0 after the warning.
  if (n < 1 || !xray || (key >= 3 && n == 1)) {
    WARNI1(2, n);
    xv = 0;
    return;
  }
  const real count = static_cast<real>(n);
  real sum = 0;
  for (int i = 0; i < n; ++i) sum += xray[i];
  const real mean = sum / count;
  if (key == 1) {
    xv = mean;
    return;
  }
  if (key == 2) {
    real s = 0;
    for (int i = 0; i < n; ++i) s += std::fabs(xray[i] - mean);
    xv = s / count;
    return;
  }
  real squares = 0;
  for (int i = 0; i < n; ++i) squares += (xray[i] - mean) * (xray[i] - mean);
  // Dividing by n - 1 gives the sample variance; n == 1 was rejected above, so this never divides
  // by zero. For example, {1, 2, 3} has mean 2 and squares 2, so the variance is 1.
  const real variance = squares / (count - 1);
  if (key == 3) {
    xv = variance;
    return;
  }
  const real sd = std::sqrt(variance);
  if (key == 4) {
    xv = sd;
    return;
  }
  if (std::fabs(sd) < VELGLB.epsilon) {
    QQSERR("Variance = 0. Value cannot be calculated");
    WARNIN(101);
    xv = 0;
    return;
  }
  real s = 0;
  for (int i = 0; i < n; ++i) {
    const real d = (xray[i] - mean) / sd;
    s += key == 5 ? d * d * d : d * d * d * d;
  }
  // Key 5 is the mean cubed z-score. Key 6 is the mean fourth power minus 3, so normally
  // distributed data gives about 0.
  xv = key == 5 ? s / count : s / count - 3;
}

void HISTOG(real* xray, int n, real* xhst, real* yhst, int& nhst) {
  JQQLEV(0, 3, "HISTOG");
  if (n < 1 || !xray || !xhst || !yhst) {
    WARNI1(2, n);
    return;
  }
  std::copy(xray, xray + n, xhst);
  SORTR1(xhst, n, "A");
  const real eps = VELGLB.epsilon;
  int k = 1;
  yhst[0] = 1;
  real current = xhst[0];
  for (int i = 1; i < n; ++i) {
    // Each value is compared with the first value of its group, not with its neighbour. With eps
    // 0.1, the values 1.0, 1.05 and 1.12 make two groups, because 1.12 - 1.0 > 0.1.
    if (std::fabs(xhst[i] - current) > eps) {
      ++k;
      // This compacts in place: k - 1 never exceeds i, so no entry is overwritten before it is
      // read.
      xhst[k - 1] = xhst[i];
      yhst[k - 1] = 1;
      current = xhst[i];
    } else {
      yhst[k - 1] += 1;
    }
  }
  // nhst is written only here; on rejected input it keeps its old value.
  nhst = k;
}

}  // namespace vel
