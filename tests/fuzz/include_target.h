// What the fuzz targets of the file inclusion share: a plot on the virtual
// raster (no output file), warnings off, and the input written to a private
// scratch file that INCFIL then reads.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// Includes `prefix` followed by the fuzz input as a file.
void includeBytes(const std::string& prefix, const uint8_t* data, size_t size);

}  // namespace fuzz
