/*
 * SHDMOD picks a setting group by the keyword in copt (SURF, CONT, CURV, CELL, COLO). It then
 * stores the position of cmode's keyword in that group's list, less one, in the group's global
 * field.
 */
#include "graf3d/shading_options.h"

#include "control/level.h"
#include "control/velglb.h"

namespace vel {

void SHDMOD(FStr cmode, FStr copt) {
  CHKINI("SHDMOD");  // stores at every level after the level warning
  VelGlobal& g = VELGLB;
  struct Group {
    const char* modes;
    int* field;
  };
  const Group groups[] = {
      {"FLAT+SMOO", &g.surfaceShadingMode},         {"CELL+POLY", &g.contourShadingMode},
      {"RECT+SYMB", &g.colourPointMode},            {"BOTH+UPPE+LOWE+NONE", &g.outerBandFillMode},
      {"LOWE+MIDD+UPPE", &g.bandColourMode},
  };
  const int group = lookupKeyword("SURF+CONT+CURV+CELL+COLO", copt.sv());
  if (group == 0) return;
  const Group& chosen = groups[group - 1];
  const int mode = lookupKeyword(chosen.modes, cmode.sv());
  // Example: CONT with POLY stores 1.
  if (mode != 0) *chosen.field = mode - 1;
}

}  // namespace vel
