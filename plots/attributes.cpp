#include "plots/attributes.h"

#include "control/velglb.h"

namespace vel {

void RESATT() {
  VelGlobal& g = VELGLB;
  g.sameAttributeCurveCount = 1;
  g.legendEntryPendingOn = 1;
  g.attributeCycleIndex = 1;
  g.symbolNumber = 0;
}

}  // namespace vel
