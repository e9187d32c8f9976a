// Loading of the window system at run time: Xlib for the window driver and
// the X11 fonts, Xt and Motif in addition for the dialogs. Each library is
// opened by its versioned name, the one a program linked against it would
// have recorded; its names go into the tables of raster/x11_loader.h and
// widgets/motif_loader.h only when every one of them was found.
#include "raster/x11_loader.h"

#include <dlfcn.h>

#include <cstddef>
#include <cstring>

#include "widgets/motif_loader.h"

namespace vel {

namespace {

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

#define VEL_ROUTINE_SLOT(name) Slot{#name, &name, false},
#define VEL_CLASS_SLOT(name) Slot{#name, &name, true},

LoadState x11State = LoadState::kNotTried;
LoadState motifState = LoadState::kNotTried;

}  // namespace

bool loadX11() {
  if (x11State == LoadState::kNotTried) {
    static_assert(sizeof(void*) == sizeof(&XOpenDisplay), "routine entries hold plain addresses");
    const Slot slots[] = {VEL_X11_ROUTINES(VEL_ROUTINE_SLOT)};
    x11State = resolve("libX11.so.6", slots) ? LoadState::kLoaded : LoadState::kFailed;
  }
  return x11State == LoadState::kLoaded;
}

bool loadMotif() {
  if (motifState == LoadState::kNotTried) {
    const Slot xt[] = {VEL_XT_ROUTINES(VEL_ROUTINE_SLOT) VEL_XT_CLASSES(VEL_CLASS_SLOT)};
    const Slot xm[] = {VEL_XM_ROUTINES(VEL_ROUTINE_SLOT) VEL_XM_CLASSES(VEL_CLASS_SLOT)};
    // Motif before Xt: Motif replaces Xt's vendor shell class, and Xt's own
    // references to it reach Motif's only when Xt is loaded and relocated
    // as a dependency of Motif, which comes first in that search order.
    const bool ok = loadX11() && resolve("libXm.so.4", xm) && resolve("libXt.so.6", xt);
    motifState = ok ? LoadState::kLoaded : LoadState::kFailed;
  }
  return motifState == LoadState::kLoaded;
}

}  // namespace vel
