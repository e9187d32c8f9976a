#include "output/record_buffer.h"

namespace vel {

void QQSBUF(std::string_view) {}
void QPSBUF(std::string_view, int) {}
void SENDBF() {}

}  // namespace vel
