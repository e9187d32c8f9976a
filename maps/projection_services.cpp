#include "maps/projection_services.h"

namespace vel {

// Placeholders until the map projections land: points pass unchanged, and no
// application projection is registered.
void CYLPRJ(real&, real&) {}
void ELLPRJ(real&, real&) {}
void CONPRJ(real&, real&) {}
void AZIPXY(real&, real&) {}
void AZIPRJ(real&) {}
void QQWPRJCB(real&, real&) {}

}  // namespace vel
