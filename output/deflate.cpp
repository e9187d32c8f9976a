/*
 * Compresses whole buffers into zlib streams through one libdeflate compressor that every call
 * shares, rebuilding it when a call asks for another level; release() frees it, and the next call
 * allocates a new one.
 */
#include "output/deflate.h"

#include <libdeflate.h>

#include "control/process_state.h"

namespace vel::deflate {

namespace {

libdeflate_compressor* compressor = nullptr;
int compressorLevel = 0;

// Clamps the level to 1..12, so 0 becomes 1 and 20 becomes 12, and frees the old compressor when
// the level changes; returns null when allocation fails.
libdeflate_compressor* compressorFor(int level) {
  if (level < 1) level = 1;
  if (level > 12) level = 12;
  if (compressor && compressorLevel != level) release();
  if (!compressor) {
    compressor = libdeflate_alloc_compressor(level);
    compressorLevel = level;
  }
  return compressor;
}

// Registered during static initialization, so that every reset frees the compressor.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] { release(); });

}  // namespace

size_t compress(const void* data, size_t n, void* out, size_t capacity, int level) {
  libdeflate_compressor* c = compressorFor(level);
  // A result of 0 sends the caller to the uncompressed path.
  if (!c || out == nullptr || (data == nullptr && n > 0)) return 0;
  return libdeflate_zlib_compress(c, data, n, out, capacity);
}

size_t bound(size_t n, int level) {
  libdeflate_compressor* c = compressorFor(level);
  // Without a compressor the worst case of stored blocks: 5 bytes per 65535,
  // the zlib header and the checksum.
  return c ? libdeflate_zlib_compress_bound(c, n) : n + 5 * (n / 65535 + 1) + 6;
}

void release() {
  libdeflate_free_compressor(compressor);
  compressor = nullptr;
  compressorLevel = 0;
}

}  // namespace vel::deflate
