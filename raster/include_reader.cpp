/*
 * Opens the files of the file inclusion on units and reads them either as text records or, for
 * mode 2, as big-endian 16-bit words taken from one shared block buffer. Only one binary unit is
 * tracked at a time, so a later mode-2 open takes the reader over. GBYTE2 works only on the unit
 * that QQOPEN opened last in mode 2.
 */
#include <cstdio>
#include <memory>
#include <new>

#include "control/fortran_io.h"
#include "control/process_state.h"
#include "raster/file_include.h"

namespace vel {

namespace {

// The words of a binary file are read in large blocks; the sequence of words
// is the same as record by record.
constexpr size_t kBlock = 1 << 16;

struct WordReader {
  int unit = -1;
  std::unique_ptr<unsigned char[]> data;
  size_t length = 0;
  size_t position = 0;
  bool atEnd = false;
};

WordReader reader;

// The reset hook replaces the reader with a fresh one, which frees the block and forgets the unit.
[[maybe_unused]] const bool resetRegistered = registerResetHook([] { reader = WordReader{}; });

// Refills the block, keeping an odd byte left from the previous one.
bool refill(std::FILE* f) {
  if (reader.atEnd) return false;
  // Callers refill only when fewer than two bytes remain, so at most one byte is kept. Moving it
  // to the front joins a word split across blocks: with length 65536 and position 65535, that byte
  // goes to index 0 and up to 65535 more are read.
  size_t kept = reader.length - reader.position;
  if (kept > 0) reader.data[0] = reader.data[reader.position];
  const size_t got = std::fread(reader.data.get() + kept, 1, kBlock - kept, f);
  // After a read of nothing, every later refill fails at once. An odd last byte of the file is
  // never returned as a word.
  if (got == 0) reader.atEnd = true;
  reader.length = kept + got;
  reader.position = 0;
  return got > 0;
}

}  // namespace

void QQOPEN(int unit, std::string_view name, int mode, int& status) {
  // For any other mode, status is left untouched.
  if (mode != 1 && mode != 2) return;
  status = 1;
  // A name containing a NUL character gives status 1 without any attempt to open it.
  if (name.find('\0') != std::string_view::npos) return;
  status = fio::openInputUnit(unit, std::string(name)) == 0 ? 0 : 1;
  if (mode == 2 && status == 0) {
    // The block is allocated once and is kept for later binary opens.
    if (!reader.data) reader.data.reset(new (std::nothrow) unsigned char[kBlock]);
    if (!reader.data) {
      fio::closeInputUnit(unit);
      status = 1;
      return;
    }
    reader.unit = unit;
    reader.length = reader.position = 0;
    reader.atEnd = false;
  }
}

bool GBYTE2(int unit, int16_t& word, int& first) {
  std::FILE* f = fio::inputUnit(unit);
  if (!f || unit != reader.unit || !reader.data) return false;
  // A first call rewinds the file and drops any buffered bytes. The caller's flag is cleared so
  // that the next calls continue from there.
  if (first == 1) {
    first = 0;
    std::clearerr(f);
    if (std::fseek(f, 0, SEEK_SET) != 0) return false;
    reader.length = reader.position = 0;
    reader.atEnd = false;
  }
  while (reader.length - reader.position < 2) {
    if (!refill(f)) return false;
  }
  const unsigned char* p = reader.data.get() + reader.position;
  // The high byte comes first: 0x12 0x34 gives 0x1234, and 0xFF 0xFE gives -2.
  word = static_cast<int16_t>(static_cast<uint16_t>((p[0] << 8) | p[1]));
  reader.position += 2;
  return true;
}

bool readTextRecord(int unit, std::string& record, size_t maxLength) {
  std::FILE* f = fio::inputUnit(unit);
  record.clear();
  if (!f) return false;
  // The result is false only when the end comes before any character. Longer lines are cut at
  // maxLength but read to their end, and a carriage return before the newline is dropped.
  int c = getc_unlocked(f);
  if (c == EOF) return false;
  for (; c != EOF && c != '\n'; c = getc_unlocked(f))
    if (record.size() < maxLength) record.push_back(static_cast<char>(c));
  if (!record.empty() && record.back() == '\r') record.pop_back();
  return true;
}

void closeIncludeUnit(int unit) {
  fio::closeInputUnit(unit);
  // The reader forgets the unit so that GBYTE2 refuses it until a new binary open.
  if (unit == reader.unit) reader.unit = -1;
}

}  // namespace vel
