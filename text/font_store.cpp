#include "text/font_store.h"

namespace vel {

void VELALF() {}

}  // namespace vel
