// Support of the axis tests: the library at level 1 on the default page with
// the default settings of a new plot.
#pragma once

#include <string>
#include <vector>

#include "control/defaults.h"
#include "control/level.h"
#include "control/velglb.h"

namespace at {

// The strings that reached DTEXT while recordingTexts was set (the unit tests
// wrap DTEXT; test_axis_drawing.cpp records).
struct Text {
  std::string text;
  int x, y, angle, height;
};
extern std::vector<Text> texts;
extern bool recordingTexts;

inline void atLevel1() {
  using vel::VELGLB;
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.unitFactor = 1;
  VELGLB.pageExtentX = 2969;
  VELGLB.pageExtentY = 2099;
  vel::DEFVAR();
  vel::RESALL();
  VELGLB.level = 1;
  VELGLB.checkingOn = 1;
}

// The strings that DTEXT draws between recordTexts(true) and
// recordTexts(false), with their places, angles and heights.
struct DrawnText {
  std::string text;
  int x, y, angle, height;
};
void recordTexts(bool on);
std::vector<DrawnText> recordedTexts();

}  // namespace at
