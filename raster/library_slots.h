// The machinery behind the entry-point tables of raster/x11_loader.h and
// widgets/motif_loader.h: a library is opened by its versioned name, the one
// a program linked against it would have recorded, and its names go into a
// table only when every one of them was found. Internal to the two loaders.
#pragma once

#include <dlfcn.h>

#include <cstddef>
#include <cstring>

namespace vel::library_slots {

// A name of a library and the table entry it fills. A routine's address is
// stored in its entry; a widget class variable's value is copied.
struct Slot {
  const char* name;
  void* entry;
  bool isVariable;
};

enum class LoadState { kNotTried, kLoaded, kFailed };

// Opens the library and resolves every slot; on any failure no entry
// changes. The library stays loaded for the process either way: a library
// that was found is never unloaded, as its callbacks may still be queued.
template <size_t N>
bool resolve(const char* soname, const Slot (&slots)[N]) {
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) return false;
  void* found[N];
  for (size_t i = 0; i < N; ++i) {
    found[i] = dlsym(library, slots[i].name);
    if (!found[i]) return false;
  }
  for (size_t i = 0; i < N; ++i) {
    void* value = found[i];
    if (slots[i].isVariable) std::memcpy(&value, found[i], sizeof value);
    std::memcpy(slots[i].entry, &value, sizeof value);
  }
  return true;
}

}  // namespace vel::library_slots

#define VEL_ROUTINE_SLOT(name) ::vel::library_slots::Slot{#name, &name, false},
#define VEL_CLASS_SLOT(name) ::vel::library_slots::Slot{#name, &name, true},
