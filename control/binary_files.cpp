/*
 * Keeps a fixed table of 100 stdio streams addressed by slot number. OPENFL fills a slot and
 * CLOSFL or the reset hook empties it; the read, write, skip, position and tell calls find their
 * stream through openSlot and answer -1 for a slot out of range or closed. A fork hook drops the
 * child's copy of unwritten output, and binaryFileWrites tells other code whether a descriptor is
 * being written through a slot. Positions are kept within what an int can report.
 */
#include "control/binary_files.h"

#include <stdio_ext.h>
#include <sys/types.h>

#include <array>
#include <climits>
#include <cstdio>
#include <string>

#include "control/fortran_io.h"
#include "control/level.h"
#include "control/process_state.h"
#include "control/strings.h"
#include "control/warnings.h"

namespace vel {

namespace {

constexpr int kSlots = 100;
// Longer names are refused rather than cut, so that no other file is opened.
constexpr size_t kMaxName = 256;

// kRead, kWrite and kAppend equal irw + 1 for irw 0, 1 and 2, which OPENFL relies on when it
// stores the mode; kClosed marks a free slot.
enum SlotMode : int { kClosed = 0, kRead = 1, kWrite = 2, kAppend = 3 };

struct Slot {
  std::FILE* file = nullptr;
  int mode = kClosed;
};

std::array<Slot, kSlots> slots;

// Resetting a slot to Slot{} after closing leaves it as a fresh, free slot that OPENFL accepts
// again.
void closeAll() {
  for (Slot& s : slots) {
    if (s.file) std::fclose(s.file);
    s = Slot{};
  }
}

[[maybe_unused]] const bool resetRegistered = registerResetHook(closeAll);

// In the child of a fork the bytes a file has buffered are the parent's: the
// child drops them, so that its exit does not write them a second time.
[[maybe_unused]] const bool forkRegistered = registerForkHook([] {
  for (Slot& s : slots)
    if (s.file && s.mode != kRead) __fpurge(s.file);
});

// The open slot nu, or nullptr.
Slot* openSlot(int nu) {
  if (nu < 0 || nu >= kSlots || slots[static_cast<size_t>(nu)].mode == kClosed) return nullptr;
  return &slots[static_cast<size_t>(nu)];
}

void fileWarning(std::string_view text) {
  QQSERR(text);
  WARNIN(101);
}

// Moves to an absolute position that an int can report back.
int seekTo(std::FILE* f, long long position) {
  // Refusing targets above INT_MAX keeps TELLFL able to report every position reached here; for
  // example, here = 2147483000 and offset 1000 gives -1 without moving.
  if (position < 0 || position > INT_MAX) return -1;
  return fseeko(f, static_cast<off_t>(position), SEEK_SET) == 0 ? 0 : -1;
}

}  // namespace

void OPENFL(FStr cfil, int nu, int irw, int& iret) {
  iret = -1;
  if (JQQLEV(0, 3, "OPENFL") != 0) return;
  if (nu < 0 || nu >= kSlots) {
    WARNI1(2, nu);
    return;
  }
  if (irw < 0 || irw > 2) {
    WARNI1(2, irw);
    return;
  }
  Slot& s = slots[static_cast<size_t>(nu)];
  if (s.mode != kClosed) {
    fileWarning("File is already open");
    iret = 2;
    return;
  }
  const std::string_view name = trimmed(cfil.sv());
  static constexpr const char* kModes[] = {"rb", "wb", "ab"};
  std::FILE* f = nullptr;
  // A name over 256 bytes or holding a NUL leaves f null, so it takes the open-error path with
  // iret 1.
  if (name.size() <= kMaxName && name.find('\0') == std::string_view::npos)
    f = std::fopen(std::string(name).c_str(), kModes[irw]);
  if (!f) {
    fileWarning("Open error");
    iret = 1;
    return;
  }
  s.file = f;
  s.mode = irw + 1;
  iret = 0;
}

bool binaryFileWrites(int fd) {
  for (const Slot& s : slots)
    if (s.file && s.mode != kRead && fio::sameFile(fileno(s.file), fd)) return true;
  return false;
}

void CLOSFL(int nu) {
  if (JQQLEV(0, 3, "CLOSFL") != 0) return;
  if (nu < 0 || nu >= kSlots) {
    WARNIN(2);
    return;
  }
  Slot& s = slots[static_cast<size_t>(nu)];
  if (s.mode == kClosed) {
    fileWarning("File is not open");
    return;
  }
  std::fclose(s.file);
  s = Slot{};
}

void READFL(int nu, char* buf, int n, int& nret) {
  Slot* s = openSlot(nu);
  // n = 0 with a null buffer is accepted and moves nothing, so nret is 0.
  if (!s || s->mode != kRead || n < 0 || (n > 0 && !buf)) {
    nret = -1;
    return;
  }
  nret = static_cast<int>(std::fread(buf, 1, static_cast<size_t>(n), s->file));
}

void WRITFL(int nu, const char* buf, int n, int& nret) {
  Slot* s = openSlot(nu);
  if (!s || s->mode == kRead || n < 0 || (n > 0 && !buf)) {
    nret = -1;
    return;
  }
  nret = static_cast<int>(std::fwrite(buf, 1, static_cast<size_t>(n), s->file));
}

void SKIPFL(int nu, int offset, int& iret) {
  Slot* s = openSlot(nu);
  // A closed slot or a failed ftello gives -1 before any seek is tried.
  const long long here = s ? static_cast<long long>(ftello(s->file)) : -1;
  iret = here < 0 ? -1 : seekTo(s->file, here + offset);
}

void POSIFL(int nu, int position, int& iret) {
  Slot* s = openSlot(nu);
  iret = s ? seekTo(s->file, position) : -1;
}

void TELLFL(int nu, int& position) {
  Slot* s = openSlot(nu);
  const long long here = s ? static_cast<long long>(ftello(s->file)) : -1;
  position = here < 0 || here > INT_MAX ? -1 : static_cast<int>(here);
}

}  // namespace vel
