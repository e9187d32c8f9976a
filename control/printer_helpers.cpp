#include "control/printer_helpers.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

// The table names passed to the helpers, by colour-table mode.
constexpr const char* kTableNames[] = {"SMAL", "RAIN", "SPEC", "GREY", "RRAI", "RSPE", "RGRE", "VGA", "TEMP"};

void warnText(std::string_view text) {
  QQSERR(text);
  WARNIN(101);
}

}  // namespace

int QQSYST(const char* const* argv) {
  if (!argv || !argv[0]) return -1;
  fio::flushStandardOutput();
  std::fflush(nullptr);  // nothing buffered is written twice by the child
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execvp(argv[0], const_cast<char* const*>(argv));
    _exit(127);
  }
  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void SYMFIL(FStr cdev, FStr cstat) {
  if (JQQLEV(0, 0, "SYMFIL") != 0) return;
  VelGlobal& g = VELGLB;
  const int code = g.deviceCode;
  if (code < 151) {
    WARNIN(20);
    return;
  }
  if (g.plotFinishedOn == 0) {
    WARNIN(21);
    return;
  }
  if (g.plotFinishedOn == -1) {
    WARNIN(22);
    return;
  }

  const std::string device = keyword4(cdev);
  std::string status = keyword4(cstat);
  if (status == "NODE") status = "KEEP";
  if (status != "KEEP" && status != "DELE") {
    WARNC1(2, cstat);
    status = "KEEP";
  }
  const bool deleteFile = status == "DELE";
  const std::string file(fieldTrimmed(g.plotFileName));

  if (device == "NONE") {
    if (!deleteFile) return;
    if (std::remove(file.c_str()) != 0 && errno != ENOENT) {
      WARNIN(36);  // the file is still there: it does not count as deleted
      return;
    }
    g.plotFinishedOn = -1;
    return;
  }

  // Every part is one argument, so that no character of a file name can
  // change what runs: helper, file, device, status, table, then the options.
  const bool raster = code >= 601 && code <= 700;
  const int tableMode = g.colourTableMode;
  std::string_view name = trimmed(device);
  while (!name.empty() && name.front() == ' ') name.remove_prefix(1);
  std::vector<std::string> args = {raster ? "velhpj" : "veldrv", file, std::string(name), status,
                                   tableMode >= 0 && tableMode <= 8 ? kTableNames[tableMode] : ""};
  if (g.activeScreenMode == 2) args.emplace_back("REVE");
  if (!raster) {
    args.emplace_back("-Q");
    if (g.x11StoreMode == 0) args.emplace_back("-BS");
    if (g.x11StoreMode == 1) args.emplace_back("-NB");
  }
  if (g.colourFileSavedOn == 1) args.push_back("V=" + std::string(fieldTrimmed(g.colourFileName)));

  std::vector<const char*> argv;
  bool whole = true;  // a name with a zero byte would reach the helper cut short
  for (const std::string& a : args) {
    if (a.find('\0') != std::string::npos) whole = false;
    if (!a.empty()) argv.push_back(a.c_str());
  }
  argv.push_back(nullptr);
  if (!whole || QQSYST(argv.data()) != 0) {
    warnText("Helper program failed");  // the plot file stays as it was
    return;
  }
  if (deleteFile) g.plotFinishedOn = -1;
}

}  // namespace vel
