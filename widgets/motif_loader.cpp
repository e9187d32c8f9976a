// Loading of Xt and Motif at run time for the dialogs, after Xlib.
#include "widgets/motif_loader.h"

#include "raster/library_slots.h"

namespace vel {

namespace {

library_slots::LoadState motifState = library_slots::LoadState::kNotTried;

}  // namespace

bool loadMotif() {
  using library_slots::LoadState;
  if (motifState == LoadState::kNotTried) {
    const library_slots::Slot xt[] = {VEL_XT_ROUTINES(VEL_ROUTINE_SLOT) VEL_XT_CLASSES(VEL_CLASS_SLOT)};
    const library_slots::Slot xm[] = {VEL_XM_ROUTINES(VEL_ROUTINE_SLOT) VEL_XM_CLASSES(VEL_CLASS_SLOT)};
    // Motif before Xt: Motif replaces Xt's vendor shell class, and Xt's own
    // references to it reach Motif's only when Xt is loaded and relocated
    // as a dependency of Motif, which comes first in that search order.
    const bool ok = loadX11() && library_slots::resolve("libXm.so.4", xm) && library_slots::resolve("libXt.so.6", xt);
    motifState = ok ? LoadState::kLoaded : LoadState::kFailed;
  }
  return motifState == LoadState::kLoaded;
}

}  // namespace vel
