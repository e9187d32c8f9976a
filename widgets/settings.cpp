// The settings of the dialogs to come (WidgetSettings), the keyword check of
// the widget routines, and the dialog mode and title.
#include <algorithm>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"
#include "widgets/dialog_layer.h"
#include "widgets/widgets.h"

namespace vel {

WidgetSettings wgs;

namespace {

[[maybe_unused]] const bool resetRegistered = registerResetHook([] { wgs = WidgetSettings{}; });

}  // namespace

int JWGIND(std::string_view list, int n, std::string_view key, std::string_view name) {
  const std::string k = keyword4(key);
  for (int i = 0; i < n; ++i) {
    const size_t at = static_cast<size_t>(i) * 5;
    if (at >= list.size()) break;
    std::string entry(list.substr(at, 4));
    entry.resize(4, ' ');
    if (entry == k) return i + 1;
  }
  std::string line = " <<<< Warning: Not allowed parameter in ";
  line += trimmed(name);
  line += "!   (";
  line += trimmed(key);
  line += ")";
  fio::writeRecord(kStandardOutputUnit, line);
  return 0;
}

int defaultWidth() {
  if (wgs.ndchar > 0) return static_cast<int>(std::min<long long>(static_cast<long long>(wgs.ndchar) * dlg.nwchar, 32767));
  return truncInt(-static_cast<double>(wgs.ndchar) * dlg.nxres / 100.0);
}

void convertSpacings() {
  auto pixels = [](float v, int unit) {
    if (v < -0.001f) return truncInt(-static_cast<double>(v) * dlg.nxres / 100.0);
    return truncInt(static_cast<double>(v) * unit);
  };
  wgs.n_hspace = pixels(wgs.x_hspace, dlg.nwchar);
  wgs.n_vspace = pixels(wgs.x_vspace, dlg.nhchar);
}

void SWGMOD(FStr cmode) {
  const int k = JWGIND("AUTO+XWIN+ASCI", cmode.sv(), "SWGMOD");
  if (k > 0) VELGLB.dialogMode = k - 1;
}

void SWGTIT(FStr ctitle) {
  std::string t = argText(ctitle);
  if (t.size() > 80) t.resize(80);
  wgs.ctitle = t;
  wgs.ititle = 1;
}

}  // namespace vel
