// Shared by the fuzz targets of the file inclusion: a plot on the virtual
// raster (no output file) with warnings off, into which each input is
// included as a file, and the seed files.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "control/device.h"
#include "control/plot.h"
#include "control/warnings.h"
#include "output/include_file.h"

namespace fuzz {

// The scratch file and the plot it is included into, for the whole run.
struct IncludePlot {
  std::string file;
  IncludePlot() {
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
  ~IncludePlot() { std::filesystem::remove_all(std::filesystem::path(file).parent_path()); }
};

// Includes prefix + the input as one file.
inline void includeBytes(const std::string& prefix, const uint8_t* data, size_t size) {
  static IncludePlot plot;
  std::FILE* f = std::fopen(plot.file.c_str(), "wb");
  if (!f) std::abort();
  std::fwrite(prefix.data(), 1, prefix.size(), f);
  if (size > 0) std::fwrite(data, 1, size, f);
  std::fclose(f);
  vel::INCFIL(plot.file.c_str());
}

// The page header of an own metafile of the default page.
inline const std::string kMetafileHeader = "      29.7      21.0\n";

// A metafile body as the library writes it: colours (with continuation
// fields), moves, draws, a pen change and the end field.
inline const std::string kMetafileBody =
    "99.000000099.000000086.000000099.000000010.0000000 0.0000000 0.7069721 3.0000000\n"
    " 1.0000000 0.0000000 2.000000099.000000099.000000085.0000000 0.0000000 0.0000000\n"
    " 3.0000000 1.0000000 0.7069721 2.0000000 0.1234567 0.2345678 0.3456789 0.4567890\n"
    " 3.000000010.0000000 0.5000000 0.5000000 2.0000000 9.0000000\n";

// The first word of every CGM file: BEGIN METAFILE without parameters.
inline const std::string kCgmBegin("\x00\x20", 2);

// CGM elements after BEGIN METAFILE: a name, the colour selection mode,
// polylines (one in the long form, in two partitions), line colours, the end.
inline std::string cgmBody(bool direct) {
  std::string s;
  auto word = [&s](int w) {
    s.push_back(static_cast<char>((w >> 8) & 0xFF));
    s.push_back(static_cast<char>(w & 0xFF));
  };
  auto element = [&](int cls, int id, int length) { word((cls << 12) | (id << 5) | length); };
  element(1, 1, 2);  // METAFILE VERSION
  word(1);
  if (direct) {
    element(2, 2, 2);  // COLOUR SELECTION MODE
    word(1);
  }
  element(4, 1, 16);  // POLYLINE of four points
  for (int v : {0, 0, 4000, 0, 4000, 3000, 0, 3000}) word(v);
  element(5, 4, 3);  // LINE COLOUR
  word(0xFF00);
  word(0x0000);
  element(4, 1, 31);  // POLYLINE, long form
  word(0x8004);
  word(100);
  word(200);
  word(0x0004);
  word(5938);
  word(4198);
  element(0, 5, 0);  // END PICTURE
  element(0, 2, 0);  // END METAFILE
  return s;
}

}  // namespace fuzz
