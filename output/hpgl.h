// HP-GL and the printer language.
#pragma once

namespace vel {

void hpglStart();
void hpglPoint(int x, int y, int pen);
void printerStart(bool landscape);
void printerPoint(int x, int y, int pen);

}  // namespace vel
