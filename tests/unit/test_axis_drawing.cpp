// GRAF and the drawing of axes: the level changes and warnings of GRAF, the
// texts and places of labels (recorded at DTEXT), the ticks (the draws that
// reach the dispatcher), and the axis setters.
#include <cmath>
#include <string>
#include <vector>

#include "axes/axis_drawing.h"
#include "axes/axis_labels.h"
#include "axes/axis_services.h"
#include "axes/axis_system_settings.h"
#include "axes/calendar.h"
#include "axes/graf.h"
#include "axes_support.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "draw/clip_window.h"
#include "draw/line_routines.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "support.h"
#include "text/messages.h"

using vel::real;
using vel::VELGLB;

namespace at {

std::vector<Text> texts;
bool recordingTexts = false;

}  // namespace at

using at::recordingTexts;
using at::Text;
using at::texts;

// The unit tests are linked with --wrap for DTEXT: while an axis test runs,
// every string an axis draws is recorded, then drawn.
void realDTEXT(vel::FStr, int, int, int, int) __asm__("__real__ZN3vel5DTEXTENS_4FStrEiiii");
void wrappedDTEXT(vel::FStr, int, int, int, int) __asm__("__wrap__ZN3vel5DTEXTENS_4FStrEiiii");

void wrappedDTEXT(vel::FStr cstr, int nx, int ny, int nang, int nh) {
  if (recordingTexts) texts.push_back({std::string(cstr.sv()), nx, ny, nang, nh});
  realDTEXT(cstr, nx, ny, nang, nh);
}

void at::recordTexts(bool on) {
  texts.clear();
  recordingTexts = on;
}

std::vector<at::DrawnText> at::recordedTexts() {
  std::vector<DrawnText> r;
  for (const Text& t : texts) r.push_back({t.text, t.x, t.y, t.angle, t.height});
  return r;
}

namespace {

class AxisDrawing : public dt::DrawTest {
 protected:
  void SetUp() override {
    dt::DrawTest::SetUp();
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    VELGLB.deviceScale = 1;
    vt::takeLines();
    dt::takeDraws();
    texts.clear();
    recordingTexts = true;
  }
  void TearDown() override {
    recordingTexts = false;
    if (VELGLB.level == 2) vel::ENDGRF();
    dt::DrawTest::TearDown();
  }
  static std::vector<std::string> textsOf(const std::vector<Text>& t) {
    std::vector<std::string> s;
    for (const auto& e : t) s.push_back(e.text);
    return s;
  }
  // The numbers of the warnings written since the last call.
  static std::vector<int> warnings() {
    std::vector<int> n;
    for (const std::string& l : vt::takeLines())
      if (l.find("Warning") != std::string::npos) n.push_back(std::stoi(l.substr(13, 4)));
    return n;
  }
  // Tick lines of one axis drawn alone: no labels, no line, no name.
  static int tickCount(real a, real e, real o, real step, int length, int scaling) {
    vel::LABELS("NONE", "X");
    VELGLB.axisLineSwitches[0] = 0;
    dt::takeDraws();
    vel::DAXIS(a, e, o, step, length, "", 0, 100, 1000, scaling, 1);
    vel::QQSTRK();
    return dt::moveCount(dt::takeDraws());
  }
};

TEST_F(AxisDrawing, GrafDrawsLabelsAtTheirPlaces) {
  vel::grafOfValues(0, 10, 0, 2, 0, 5, 0, 1);
  EXPECT_EQ(VELGLB.level, 2);
  EXPECT_EQ(VELGLB.axisSystemKind, 0);
  EXPECT_TRUE(warnings().empty());
  // Bottom labels first, then the left ones; top and right have none.
  ASSERT_EQ(textsOf(texts), std::vector<std::string>({"0.0", "2.0", "4.0", "6.0", "8.0", "10.0", "0.0", "1.0", "2.0",
                                                     "3.0", "4.0", "5.0"}));
  const int nx = VELGLB.axisPositionX, ny = VELGLB.axisPositionY, h = VELGLB.characterHeight;
  const int lx = VELGLB.axisLengthX, ly = VELGLB.axisLengthY;
  const int gap = VELGLB.labelDistances[0] + VELGLB.majorTickLength;
  EXPECT_EQ(VELGLB.labelDistances[0], 24);  // SETTIC left the distances positive
  for (int i = 0; i < 6; ++i) {
    const Text& t = texts[i];
    const int w = vel::NLMESS(std::string_view(t.text));
    const double tick = nx + (lx - 1) * i / 5.0;
    EXPECT_NEAR(t.x + w / 2.0, tick, 1.0) << t.text;
    EXPECT_EQ(t.y, ny + gap) << t.text;
    EXPECT_EQ(t.angle, 0);
  }
  for (int i = 0; i < 6; ++i) {
    const Text& t = texts[6 + i];
    const int w = vel::NLMESS(std::string_view(t.text));
    const double tick = ny - (ly - 1) * i / 5.0;
    EXPECT_EQ(t.x + w, nx - gap) << t.text;  // right-aligned at the label line
    EXPECT_NEAR(t.y + h / 2, tick, 2.0) << t.text;  // the label's middle at the tick
  }
  vel::ENDGRF();
  EXPECT_EQ(VELGLB.level, 1);
}

TEST_F(AxisDrawing, LevelsAndWarningsOfGraf) {
  vel::grafOfValues(0, 10, 11, 2, 0, 5, 0, 1);  // first label outside the scaling
  EXPECT_EQ(warnings(), std::vector<int>({12}));
  EXPECT_EQ(VELGLB.level, 2);
  vel::grafOfValues(0, 10, 0, 2, 0, 5, 0, 1);  // already at level 2
  EXPECT_EQ(warnings(), std::vector<int>({3}));
  vel::ENDGRF();
  EXPECT_EQ(VELGLB.level, 1);
  texts.clear();
  vel::grafOfValues(5, 5, 5, 1, 0, 5, 0, 1);
  EXPECT_EQ(warnings(), std::vector<int>({10, 50}));
  EXPECT_EQ(VELGLB.level, 1);
  EXPECT_TRUE(texts.empty());
  vel::AXSTYP("CROS");
  vel::grafOfValues(-5, 5, -5, 1, 1, 10, 1, 1);
  EXPECT_EQ(warnings(), std::vector<int>({101}));
  EXPECT_EQ(VELGLB.level, 1);
  // Crossed axes meet at the user origin; 0 gets no label.
  vel::grafOfValues(-4, 4, -4, 2, -2, 2, -2, 1);
  EXPECT_EQ(VELGLB.level, 2);
  EXPECT_EQ(textsOf(texts), std::vector<std::string>({"-4.0", "-2.0", "2.0", "4.0", "-2.0", "-1.0", "1.0", "2.0"}));
  EXPECT_NEAR(VELGLB.userOriginX, VELGLB.axisPositionX + (VELGLB.axisLengthX - 1) / 2.0, 0.5);
}

TEST_F(AxisDrawing, GrafRestoresClippingAndNograf) {
  vel::NOGRAF();
  vel::grafOfValues(0, 10, 0, 2, 0, 5, 0, 1);
  EXPECT_EQ(VELGLB.level, 2);
  EXPECT_TRUE(texts.empty());
  EXPECT_TRUE(dt::takeDraws().empty());
  const int saved[4] = {VELGLB.clipXMin, VELGLB.clipYMin, VELGLB.clipXMax, VELGLB.clipYMax};
  vel::CLPBOR("AXIS");
  EXPECT_EQ(VELGLB.clipXMin, VELGLB.axisClipXMin);
  vel::ENDGRF();
  EXPECT_EQ(VELGLB.clipBorderMode, 0);
  EXPECT_EQ(VELGLB.clipXMin, saved[0]);
  EXPECT_EQ(VELGLB.clipYMax, saved[3]);
}

TEST_F(AxisDrawing, LabelTexts) {
  vel::BASDAT(1, 1, 2000);
  struct Case {
    const char* name;
    void (*setup)();
    real a, e, o, step;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"integers", [] { vel::LABDIG(-1, "XY"); }, 0, 10, 0, 2, {"0", "2", "4", "6", "8", "10"}},
      {"logarithmic", [] { vel::SCALE("LOG", "X"); }, 0, 3, 0, 1, {"1.0", "10.0", "100.0", "1000.0"}},
      {"dates", [] { vel::LABELS("DATE", "X"); }, 0, 20, 0, 5, {"1-Jan-2000", "6-Jan-2000", "11-Jan-2000", "16-Jan-2000", "21-Jan-2000"}},
      {"times", [] { vel::LABELS("TIME", "X"); }, 0, 86400, 0, 21600, {"0000", "0600", "1200", "1800", "0000"}},
      {"time before midnight", [] { vel::LABELS("TIME", "X"); }, -3600, 3600, -3600, 3600, {"2300", "0000", "0100"}},
      {"dates every month", [] { vel::LABELS("DATE", "X"); vel::LABMOD("STEP", "MONT", "X"); }, 0, 100, 0, 1,
       {"1-Jan-2000", "1-Feb-2000", "1-Mar-2000", "1-Apr-2000"}},
      {"no ends", [] { vel::AXENDS("NOEN", "X"); }, 0, 10, 0, 2, {"2.0", "4.0", "6.0", "8.0"}},
      {"ends", [] { vel::AXENDS("ENDS", "X"); }, 0, 10, 0, 2, {"0.0", "10.0"}},
      {"ends of one label", [] { vel::AXENDS("ENDS", "X"); }, 0, 1, 0, 2, {"0.0"}},
      {"centred", [] { vel::LABPOS("CENT", "X"); }, 0, 10, 0, 5, {"0.0", "5.0"}},
  };
  for (const Case& c : cases) {
    VELGLB.level = 0;
    at::atLevel1();
    VELGLB.deviceCode = 201;
    vel::BASDAT(1, 1, 2000);
    c.setup();
    vel::SETGRF("LABE", "NONE", "NONE", "NONE");
    texts.clear();
    vel::grafOfValues(c.a, c.e, c.o, c.step, 0, 1, 0, 1);
    EXPECT_EQ(textsOf(texts), c.labels) << c.name;
    EXPECT_EQ(vt::takeLines(), std::vector<std::string>()) << c.name;
    vel::ENDGRF();
  }
}

TEST_F(AxisDrawing, TicksOfLinearAndLogarithmicAxes) {
  EXPECT_EQ(tickCount(0, 10, 0, 2, 1000, 0), 11);  // a minor tick between labels
  vel::TICKS(1, "X");
  EXPECT_EQ(tickCount(0, 10, 0, 2, 1000, 0), 6);
  vel::TICKS(0, "X");
  EXPECT_EQ(tickCount(0, 10, 0, 2, 1000, 0), 0);
  vel::TICKS(2, "X");
  // Every decade: four major ticks and eight minor ones in each decade.
  EXPECT_EQ(tickCount(0, 3, 0, 1, 1000, 1), 4 + 24);
  // Every second decade: its exponents ticked, decades only with FULL.
  EXPECT_EQ(tickCount(0, 4, 0, 2, 1000, 1), 5);
  vel::LOGTIC("FULL");
  EXPECT_EQ(tickCount(0, 4, 0, 2, 1000, 1), 5 + 32);
  // A step far below the axis range: at most one tick per plot unit.
  const int n = tickCount(0, 1, 0, static_cast<real>(1e-4), 1980, 0);
  EXPECT_GT(n, 1000);
  EXPECT_LE(n, 1982);
  EXPECT_LE(tickCount(0, 1, 0, static_cast<real>(1e-30), 500, 0), 502);
  // An axis of two billion plot units is ticked in at most 2^20 stretches
  // (those on the page reach the device), not unit by unit.
  EXPECT_GT(tickCount(0, 1, 0, static_cast<real>(1e-30), 2000000000, 0), 0);
  // The labels of such a step: at most one per plot unit too.
  vel::LABELS("FLOA", "X");
  vel::SETGRF("LABE", "NONE", "NONE", "NONE");
  texts.clear();
  vel::grafOfValues(0, 1, 0, static_cast<real>(1e-4), 0, 1, 0, 1);
  EXPECT_GT(texts.size(), 1000u);
  EXPECT_LE(texts.size(), 1982u);
  EXPECT_EQ(texts.front().text, "0.0");
  // On an axis of two billion plot units, at most 65536 labels stand for
  // the others (a million strings, each with its warnings, took half a minute).
  texts.clear();
  vel::DAXIS(0, 1, 0, static_cast<real>(1e-30), 2000000000, "", 0, 100, 1000, 0, 1);
  EXPECT_GT(texts.size(), 60000u);
  EXPECT_LE(texts.size(), 65538u);
}

TEST_F(AxisDrawing, TickDirectionAndReversedTicks) {
  vel::LABELS("NONE", "X");
  VELGLB.axisLineSwitches[0] = 0;
  vel::TICKS(1, "X");
  vel::DAXIS(0, 1, 0, 1, 101, "", 0, 100, 1000, 0, 1);
  vel::QQSTRK();
  auto d = dt::takeDraws();
  ASSERT_EQ(d.size(), 4u);
  // Outside below the axis; the second line drawn the other way round.
  EXPECT_EQ(std::min(d[0].y, d[1].y), 1000);
  EXPECT_EQ(std::max(d[0].y, d[1].y), 1024);
  EXPECT_NE(d[0].y, d[2].y);
  vel::TICPOS("REVE", "X");
  vel::DAXIS(0, 1, 0, 1, 101, "", 0, 100, 1000, 0, 1);
  vel::QQSTRK();
  d = dt::takeDraws();
  ASSERT_EQ(d.size(), 4u);
  EXPECT_EQ(std::min(d[0].y, d[1].y), 1000 - 24);
  EXPECT_EQ(VELGLB.majorTickLength, 24);
}

TEST_F(AxisDrawing, NamesAndSideModes) {
  vel::NAME("Distance", "X");
  vel::NAME("Height", "Y");
  vel::grafOfValues(0, 10, 0, 2, 0, 5, 0, 1);
  ASSERT_EQ(texts.size(), 14u);
  const Text& x = texts[6];
  EXPECT_EQ(x.text, "Distance");
  EXPECT_EQ(x.height, VELGLB.nameHeight);
  EXPECT_EQ(x.angle, 0);
  EXPECT_GT(x.y, texts[0].y + VELGLB.characterHeight);
  const Text& y = texts[13];
  EXPECT_EQ(y.text, "Height");
  EXPECT_EQ(y.angle, 90);
  EXPECT_LT(y.x, texts[7].x);
  vel::ENDGRF();
  // SETGRF: the left axis draws nothing, the right one its labels and name
  // reading downwards; the user's settings stay.
  texts.clear();
  vel::SETGRF("NAME", "NONE", "LINE", "NAME");
  vel::grafOfValues(0, 10, 0, 2, 0, 5, 0, 1);
  ASSERT_EQ(texts.size(), 14u);
  EXPECT_EQ(texts[13].text, "Height");
  EXPECT_EQ(texts[13].angle, 270);
  EXPECT_GT(texts[7].x, VELGLB.axisPositionX + VELGLB.axisLengthX);
  EXPECT_EQ(vel::fieldTrimmed(VELGLB.axisNames[1]), "Height");
  EXPECT_EQ(VELGLB.labelTypes[1], 1);
}

TEST_F(AxisDrawing, CalendarSteps) {
  vel::BASDAT(31, 1, 2000);
  real nominal = 0;
  // Months from 31 January: February is 29 days long in 2000.
  EXPECT_EQ(vel::JQQNLB(0, 100, 1), 3);
  EXPECT_FLOAT_EQ(vel::QQXLAB(0, 100, 1, 1, nominal), 31);
  EXPECT_FLOAT_EQ(nominal, 30);
  EXPECT_FLOAT_EQ(vel::QQXLAB(0, 100, 2, 1, nominal), 31 + 29);
  EXPECT_FLOAT_EQ(vel::QQXLAB(0, -100, 1, 1, nominal), -31);  // back through December
  EXPECT_FLOAT_EQ(vel::QQXLAB(0, 1000, 1, 4, nominal), 366);
  EXPECT_FLOAT_EQ(nominal, 365);
  EXPECT_EQ(vel::JQQNLB(0, 400, 2), 4);
  EXPECT_EQ(vel::JQQNLB(0, 1e9, 4), 2737907);  // far ends cost no more than near ones
  int i1 = 0, i2 = 0, is = 0;
  vel::ENDPAR(0, 4, i1, i2, is);
  EXPECT_EQ(is, 1);
  vel::ENDPAR(5, 3, i1, i2, is);
  EXPECT_EQ(i1 * 100 + i2 * 10 + is, 141);
}

TEST_F(AxisDrawing, Setters) {
  vel::TICKS(1001, "X");
  vel::TICLEN(0, 5);
  vel::TICPOS("WHAT", "X");
  vel::LABCLR(3, "AXS");
  EXPECT_EQ(warnings(), std::vector<int>({2, 2, 2, 2}));
  EXPECT_EQ(VELGLB.tickCounts[0], 2);
  EXPECT_EQ(VELGLB.majorTickLength, 24);
  vel::AXCLRS(2, "ALL", "XY");
  vel::AXCLRS(5, "TICK", "z");
  EXPECT_EQ(VELGLB.axisColoursX[3] + VELGLB.axisColoursY[0], 4);
  EXPECT_EQ(VELGLB.axisColoursZ[1] * 10 + VELGLB.axisColoursZ[0], 49);
  vel::LABPOS("BELO", "BAR");
  vel::LABPOS("EXTE", "PIE");
  vel::LABDIS(700, "CON");
  vel::NOLINE("Y");
  vel::HNAME(50);
  EXPECT_EQ(VELGLB.barLabelPositionMode, 23);
  EXPECT_EQ(VELGLB.pieLabelPositionMode, 1);
  EXPECT_FLOAT_EQ(VELGLB.contourLabelDistance, 700);
  EXPECT_EQ(VELGLB.axisLineSwitches[1] * 10 + VELGLB.axisLineSwitches[0], 1);
  EXPECT_EQ(VELGLB.nameHeight, 50);
  // Axis colours: the whole axis in colour 2, the current colour back after.
  vel::AXCLRS(2, "ALL", "XY");
  const int colour = VELGLB.currentColour;
  vel::grafOfValues(0, 10, 0, 2, 0, 5, 0, 1);
  EXPECT_EQ(VELGLB.currentColour, colour);
}

}  // namespace
