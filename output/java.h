// Java applet source.
#pragma once

namespace vel {

void javaHeader(int width, int height);
void javaLine(int x1, int y1, int x2, int y2);
void javaFillRect(int x, int y, int w, int h);
void javaClearRect(int w, int h);

}  // namespace vel
