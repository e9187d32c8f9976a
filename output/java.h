// Java applet source: the plot as the paint method of an applet class.
#pragma once

#include <string>
#include <string_view>

namespace vel {

// The header lines, for a window of width x height pixels.
void javaHeader(int width, int height);
void javaLine(int x1, int y1, int x2, int y2);
void javaColour(int r, int g, int b);
void javaFillRect(int x, int y, int w, int h);
void javaClearRect(int w, int h);

// The class name of a plot file: the name without its directory, cut at its
// first dot, made a valid Java identifier.
std::string javaClassName(std::string_view fileName);

}  // namespace vel
