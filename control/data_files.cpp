/*
 * Finds the installation directory from the environment variable VELUMO, falling back to
 * /usr/local/velumo when it is unset or blank, and caches it until the reset hook clears it.
 * SOPNFL maps a data-file number to a path below that directory, or to the user map file name, and
 * opens it for reading on the data unit. The usage log instead opens for appending on the plot
 * unit.
 */
#include "control/data_files.h"

#include <cstdlib>
#include <cstring>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "control/warnings.h"

namespace vel {

namespace {

constexpr int kEnvBufferSize = 132;
constexpr int kMaxDirectoryLength = 132;

bool directoryKnown = false;
std::string directory;

// Clears the cached directory when the reset hooks run, so the next call reads VELUMO again.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] {
  directoryKnown = false;
  directory.clear();
});

std::string mapFilePath(int number) {
  return installationDirectory() + "/map/map" + std::to_string(number) + ".dat";
}

}  // namespace

void QGENVC(const char* name, char* buffer, int size) {
  if (!buffer || size <= 0) return;
  const char* value = name ? std::getenv(name) : nullptr;
  size_t n = value ? std::strlen(value) : 0;
  // Values longer than size - 1 are cut; with size 132, at most 131 characters are kept.
  if (n > static_cast<size_t>(size - 1)) n = static_cast<size_t>(size - 1);
  if (n) std::memcpy(buffer, value, n);
  buffer[n] = '\0';
}

void QQGETENV(FStr name, FBuf value) {
  int n = trimmedLength(name.sv());
  // Trailing blanks are dropped first, and a longer name is cut to 131 characters before the
  // lookup.
  if (n > kEnvBufferSize - 1) n = kEnvBufferSize - 1;
  char cname[kEnvBufferSize];
  std::memcpy(cname, name.p, static_cast<size_t>(n));
  cname[n] = '\0';
  char buffer[kEnvBufferSize];
  QGENVC(cname, buffer, kEnvBufferSize);
  value.assign(std::string_view(buffer, std::strlen(buffer)));
}

void QQDISK(FBuf name, int& number) {
  name.assign("");
  number = 0;
}

const std::string& installationDirectory() {
  if (!directoryKnown) {
    directoryKnown = true;
    char value[kMaxDirectoryLength];
    QQGETENV("VELUMO", FBuf(value, kMaxDirectoryLength));
    int n = trimmedLength(std::string_view(value, kMaxDirectoryLength));
    directory = n > 0 ? std::string(value, static_cast<size_t>(n)) : std::string("/usr/local/velumo");
  }
  return directory;
}

void SOPNFL(int number, int& unit, int& status) {
  std::string path;
  bool isMap = false;
  if ((number >= 1 && number <= 17) || number == 20) {
    path = mapFilePath(number);
    isMap = true;
  } else if (number == 18) {
    path = installationDirectory() + "/velumo.log";
  } else if (number == 19) {
    path = installationDirectory() + "/device.dat";
  } else if (number >= 21 && number <= 24) {
    static constexpr const char* kGshhs[] = {"gshhs_l.b", "gshhs_i.b", "gshhs_h.b", "gshhs_f.b"};
    path = installationDirectory() + "/map/" + kGshhs[number - 21];
    isMap = true;
  } else if (number == 25) {
    path = std::string(fieldTrimmed(VELGLB.mapFileName));
    isMap = true;
  } else {
    // Unknown numbers return without touching unit or status, so callers keep whatever those held.
    return;  // no such file number
  }
  if (path.size() > 256) path.resize(256);

  if (number == 18) {
    unit = kPlotUnit;
    status = fio::openUnit(kPlotUnit, path, fio::OutFile::Mode::Append);
    return;
  }
  unit = kDataUnit;
  status = fio::openInputUnit(kDataUnit, path);
  if (isMap) {
    // The map record counter restarts for every map file except the user file 25 when
    // mapFileFormat is not 1.
    if (number != 25 || VELGLB.mapFileFormat == 1) VELGLB.mapRecordNumber = 0;
    // Open errors are reported only for map files; for the log and device.dat, only the status
    // reports the error.
    if (status != 0) writeWarningRecord(fio::Rec().A(" <<<< Open error: ").A(trimmed(path)));
  }
}

}  // namespace vel
