#include "include_target.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "control/device.h"
#include "control/plot.h"
#include "control/warnings.h"
#include "output/include_file.h"

namespace vel {
extern const bool kFortran77 = false;
}

namespace fuzz {

namespace {

struct Plot {
  std::string file;
  Plot() {
    // In memory where there is a tmpfs: a file rewritten on disk for every
    // input would be flushed at each close.
    char shm[] = "/dev/shm/velumo-fuzz-XXXXXX";
    char tmp[] = "/tmp/velumo-fuzz-XXXXXX";
    const char* dir = mkdtemp(shm);
    if (!dir) dir = mkdtemp(tmp);
    if (!dir) std::abort();
    file = std::string(dir) + "/input";
    vel::METAFL("VIRT");
    vel::VELINI();
    vel::ERRMOD("ALL", "OFF");
  }
  ~Plot() { std::filesystem::remove_all(std::filesystem::path(file).parent_path()); }
};

}  // namespace

void includeBytes(const std::string& prefix, const uint8_t* data, size_t size) {
  static Plot plot;
  std::FILE* f = std::fopen(plot.file.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(prefix.data(), 1, prefix.size(), f);
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  vel::INCFIL(plot.file.c_str());
}

}  // namespace fuzz
