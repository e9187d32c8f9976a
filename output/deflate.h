// Deflate compression of whole buffers into zlib streams (RFC 1950, the
// FlateDecode of PDF and the image data of PNG), through libdeflate, with one
// compressor object kept from call to call.
#pragma once

#include <cstddef>

namespace vel::deflate {

// The level that makes streams no larger than zlib's default level and takes
// a fraction of its time, measured on the content streams of plotted curves.
constexpr int kDefaultLevel = 5;

// Compresses n bytes of data into out, which holds capacity bytes, at the
// given level (1..12); returns the size of the zlib stream, or 0 when it does
// not fit into capacity or no compressor could be made (the caller then
// writes the data uncompressed).
size_t compress(const void* data, size_t n, void* out, size_t capacity, int level = kDefaultLevel);
// The capacity that every input of n bytes fits into.
size_t bound(size_t n, int level = kDefaultLevel);
// Frees the compressor (a writer calls it when its file is finished; the
// next call makes a new one).
void release();

}  // namespace vel::deflate
