// Shared pieces of the reader fuzz targets.
#pragma once

namespace fuzzreader {

// Makes a fresh scratch directory the working directory and the library's
// installation directory, so that a target writes nothing elsewhere.
void enterScratchDirectory();

}  // namespace fuzzreader
