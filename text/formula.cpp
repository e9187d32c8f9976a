#include "text/formula.h"

#include "control/velglb.h"
#include "text/character_engine.h"

namespace vel {

// Until the formula parser takes this place, a formula is written as plain
// characters, so that its text at least shows and measures.
void QQPARSE(int, int n, int& err) {
  const VelGlobal& g = VELGLB;
  for (int i = 0; i < n && i < kStringBufferLength; ++i) ALFCHA(static_cast<unsigned char>(g.stringBuffer[i]));
  err = 0;
}

void formulaExtent(real& top, real& bottom) {
  top = static_cast<real>(VELGLB.characterHeight);
  bottom = 0;
}

}  // namespace vel
