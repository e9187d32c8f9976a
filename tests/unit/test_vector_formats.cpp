// The SVG, CGM and WMF writers, driven the way the dispatcher, the colour
// path and the fill routines drive them, with the files read back.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "control/colour.h"
#include "control/device.h"
#include "control/level.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/line_style.h"
#include "output/cgm.h"
#include "output/dispatcher.h"
#include "output/pen_area.h"
#include "output/svg.h"
#include "output/wmf.h"
#include "support.h"
#include "text/device_text.h"
#include "text/text_settings.h"

using vel::real;
using vel::VELGLB;

namespace {

// Chooses the device before VELINI, runs the drawing while the plot is open, and reads the file
// back only after VELFIN has finished it.
std::string plotOn(const vt::ScratchDir& dir, const char* device, const std::function<void()>& draw,
                   const char* file) {
  vel::METAFL(device);
  vel::VELINI();
  draw();
  vel::VELFIN();
  return dir.read(file);
}

std::vector<std::string> lines(const std::string& s) {
  // Splits on newlines without keeping them; a final newline adds no empty last element.
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

// The records of an SVG file after its header and background.
std::vector<std::string> svgBody(const vt::ScratchDir& dir, const std::function<void()>& draw) {
  // Skips eleven leading records (header and background), so the returned body starts at the first
  // drawing record; the EXPECT_GE reports a file that is too short.
  std::vector<std::string> all = lines(plotOn(dir, "SVG", draw, "velumo.svg"));
  EXPECT_GE(all.size(), 11u);
  return {all.begin() + 11, all.end()};
}

size_t count(const std::vector<std::string>& v, const std::string& prefix) {
  size_t n = 0;
  // rfind with position 0 can only match at the start, so this counts the records that begin with
  // the prefix.
  for (const std::string& s : v) n += s.rfind(prefix, 0) == 0 ? 1 : 0;
  return n;
}

// ---------------------------------------------------------------------------
// SVG

TEST(Svg, MoveAndDrawGiveOneLineElement) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    // A code of 3 starts a line and 2 continues it; with only two points the writer uses a <line>
    // element, and coordinates get two decimals, so 30.5 becomes "30.50".
    vel::QQSVG2(10, 20, 3);
    vel::QQSVG2(30.5, 40.25, 2);
  });
  EXPECT_EQ(count(body, "<polyline"), 0u);
  ASSERT_EQ(count(body, "<line "), 1u);
  EXPECT_NE(std::find(body.begin(), body.end(), "<line x1=\"10.00\" y1=\"20.00\" x2=\"30.50\" y2=\"40.25\"/>"),
            body.end());
  // VELFIN leaves the closing tag as the file's last record.
  EXPECT_EQ(body.back(), "</svg>");
}

// Points of the polyline elements, in order, each element a list.
std::vector<std::vector<std::string>> polylines(const std::vector<std::string>& body) {
  std::vector<std::vector<std::string>> out;
  // `in` is true between a record that opens a polyline and the record ending in "/>"; every
  // record in between must start with a space.
  bool in = false;
  for (const std::string& r : body) {
    if (r == "<polyline points=\"") {
      out.emplace_back();
      in = true;
      continue;
    }
    if (!in) continue;
    EXPECT_EQ(r[0], ' ');
    std::string rest = r.substr(1);
    // A record ending in `"/>` closes the element; the three characters are cut off before the
    // points are split on blanks.
    bool last = rest.size() >= 3 && rest.compare(rest.size() - 3, 3, "\"/>") == 0;
    if (last) rest.resize(rest.size() - 3);
    std::istringstream points(rest);
    int inRecord = 0;
    // The increment sits in the loop header, so inRecord counts one per point read; full records
    // hold exactly five points and the last at most five.
    for (std::string p; points >> p; ++inRecord) out.back().push_back(p);
    EXPECT_LE(inRecord, 5);
    if (!last) {
      EXPECT_EQ(inRecord, 5);
    }
    in = !last;
  }
  return out;
}

TEST(Svg, LongLinesAreCutIntoPolylinesThatContinue) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    vel::QQSVG2(0, 0, 3);  // a line of 120 points
    for (int i = 1; i < 120; ++i) vel::QQSVG2(static_cast<real>(i), static_cast<real>(i % 7), 2);
  });
  // The 120 points split as 50, 50 and 22, because each piece repeats the last point of the one
  // before: points 0..49, then 49..98, then 98..119, which adds up to 120.
  auto p = polylines(body);
  ASSERT_EQ(p.size(), 3u);
  EXPECT_EQ(p[0].size(), 50u);
  EXPECT_EQ(p[1].size(), 50u);
  EXPECT_EQ(p[2].size(), 22u);
  EXPECT_EQ(p[1].front(), p[0].back());
  EXPECT_EQ(p[2].front(), p[1].back());
  // The last point is i = 119, and 119 % 7 is 0, so it is written as "119.00,0.00".
  EXPECT_EQ(p[2].back(), "119.00,0.00");
}

TEST(Svg, ColourChangeClosesTheGroupAndTheLineContinues) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    vel::QQSVG2(1, 1, 3);
    vel::QQSVG2(2, 2, 2);
    vel::QQSVG2(3, 3, 2);
    // The colour change writes the pending three-point polyline and closes its group. The new
    // group carries #ff8000 (255, 128, 0). The line goes on from (3,3), so its single new segment
    // becomes a <line>.
    vel::QQSVG3(255, 128, 0);
    vel::QQSVG2(4, 4, 2);
  });
  std::vector<std::string> expected = {
      "<polyline points=\"",
      " 1.00,1.00 2.00,2.00 3.00,3.00\"/>",
      "</g>",
      "<g fill=\"none\" stroke=\"#ff8000\" stroke-width=\"1.000\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\">",
      "<line x1=\"3.00\" y1=\"3.00\" x2=\"4.00\" y2=\"4.00\"/>",
      "</g>",
      "</svg>",
  };
  ASSERT_GE(body.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(body.end() - static_cast<long>(expected.size()), body.end()), expected);
}

TEST(Svg, StrokesInAPenAreaAreInAGroupCutToIt) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    // The box is written as a rect with width 110 - 10 = 100 and height 70 - 20 = 50. The ring is
    // written as a circle with radius 40.
    const vel::PenArea box{false, 10, 20, 110, 70}, ring{true, 50, 50, 40, 0};
    vel::svgPenArea(&box);
    vel::QQSVG2(1, 1, 3);
    vel::QQSVG2(2, 2, 2);
    vel::svgPenArea(nullptr);
    // Clearing the area does not close the group by itself; picking the same area again keeps pen1
    // open and writes no second clipPath.
    vel::svgPenArea(&box);  // the same area again: the same group
    vel::QQSVG2(3, 3, 3);
    vel::QQSVG2(4, 4, 2);
    vel::svgPenArea(nullptr);
    // A stroke with no area closes the clipped group and opens a plain one; the next area then
    // gets the next id, pen2.
    vel::QQSVG2(5, 5, 3);  // outside any area: a group of its own
    vel::QQSVG2(6, 6, 2);
    vel::svgPenArea(&ring);
    vel::QQSVG2(7, 7, 3);
    vel::QQSVG2(8, 8, 2);
    vel::svgPenArea(nullptr);
  });
  const std::string group = "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.000\" stroke-linecap=\"square\" "
                            "stroke-linejoin=\"bevel\"";
  std::vector<std::string> expected = {
      "<clipPath id=\"pen1\"><rect x=\"10.00\" y=\"20.00\" width=\"100.00\" height=\"50.00\"/></clipPath>",
      group + " clip-path=\"url(#pen1)\">",
      "<line x1=\"1.00\" y1=\"1.00\" x2=\"2.00\" y2=\"2.00\"/>",
      "<line x1=\"3.00\" y1=\"3.00\" x2=\"4.00\" y2=\"4.00\"/>",
      "</g>",
      group + ">",
      "<line x1=\"5.00\" y1=\"5.00\" x2=\"6.00\" y2=\"6.00\"/>",
      "</g>",
      "<clipPath id=\"pen2\"><circle cx=\"50.00\" cy=\"50.00\" r=\"40.00\"/></clipPath>",
      group + " clip-path=\"url(#pen2)\">",
      "<line x1=\"7.00\" y1=\"7.00\" x2=\"8.00\" y2=\"8.00\"/>",
      "</g>",
      "</svg>",
  };
  ASSERT_GE(body.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(body.end() - static_cast<long>(expected.size()), body.end()), expected);
}

TEST(Svg, WidthsAndNumbersThatDoNotFitTheirField) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    vel::LINWID(3);
    // Coordinates that do not fit a narrow field are still written in full, and tiny negative
    // values keep their sign: -0.004 becomes "-0.00" and 0.004 becomes "0.00".
    vel::QQSVG2(-1099511627776.0, static_cast<real>(0.004), 3);
    vel::QQSVG2(static_cast<real>(-0.004), 1048576.125, 2);
  });
  // LINWID(3) is 0.3 mm: three plot units in the document's own units.
  char w[vel::kSvgNumberMax];
  // The width is built with the same svgNumber call and three decimals, so the group string
  // follows deviceScale; "0.860" pins the result for the current scale.
  const std::string width(w, static_cast<size_t>(vel::svgNumber(w, 3 * VELGLB.deviceScale, 3)));
  EXPECT_EQ(width, "0.860");
  EXPECT_EQ(count(body, "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"" + width +
                            "\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\">"),
            1u);
  EXPECT_EQ(count(body, "<line x1=\"-1099511627776.00\" y1=\"0.00\" x2=\"-0.00\" y2=\"1048576.12\"/>"), 1u);
  char n[vel::kSvgNumberMax];
  // 1e300 with two decimals has 301 digits, a point and two decimals: 304 characters, which
  // kSvgNumberMax must hold.
  EXPECT_EQ(std::string(n, static_cast<size_t>(vel::svgNumber(n, 1e300, 2))).size(), 304u);
}

TEST(Svg, TextIsEscapedTurnedAndGrouped) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    VELGLB.characterHeight = 36;
    vel::QQSVG2(1, 1, 3);
    vel::QQSVG2(2, 2, 2);
    // XML-special characters come out as entities: '<' as &lt; and '&' as &amp;.
    vel::QQSVG5('<', 100, 200, 5, 0);
    vel::QQSVG5('&', 100, 200, 5, 0);
    vel::setTextAngle(30);
    // With an angle of 30 the text gets a transform with rotate(-30). The last argument, 10, moves
    // the origin by (-10·sin, -10·cos) before scaling.
    vel::QQSVG5(130, 100, 200, 5, 10);
    // A different fourth argument closes the Helvetica group and opens another font group.
    // Character code 7 is written as '?' under the still-active 30-degree rotation.
    vel::QQSVG5(7, 100, 200, 20, 0);
  });
  const real s = VELGLB.deviceScale;
  auto fixed = [](real v) {
    char b[vel::kSvgNumberMax];
    return std::string(b, static_cast<size_t>(vel::svgNumber(b, v, 2)));
  };
  const real sn = VELGLB.textAngleSin, cs = VELGLB.textAngleCos;
  std::vector<std::string> expected = {
      "<line x1=\"1.00\" y1=\"1.00\" x2=\"2.00\" y2=\"2.00\"/>",
      "</g>",
      "<g font-family=\"Helvetica\" font-weight=\"bold\" font-style=\"normal\"",
      "font-size=\"" + fixed(vel::postScriptFontSize() * s) +
          "\" stroke=\"none\" fill=\"#000000\">",
      "<text x=\"" + fixed(100 * s) + "\" y=\"" + fixed(200 * s) + "\">&lt;</text>",
      "<text x=\"" + fixed(100 * s) + "\" y=\"" + fixed(200 * s) + "\">&amp;</text>",
      "<text transform=\"translate(" + fixed((100 - 10 * sn) * s) + "," + fixed((200 - 10 * cs) * s) +
          ") rotate(-30)\">\xe4</text>",
      "</g>",
      "<g font-family=\"Courier\" font-weight=\"normal\" font-style=\"oblique\"",
  };
  // Finds the last stroke, then compares the slice that follows it exactly; the ASSERT_GE keeps
  // the slice inside the body.
  auto at = std::find(body.begin(), body.end(), expected[0]);
  ASSERT_NE(at, body.end());
  ASSERT_GE(body.end() - at, static_cast<long>(expected.size()));
  EXPECT_EQ(std::vector<std::string>(at, at + static_cast<long>(expected.size())), expected);
  // A control code is no XML character: it is not written as it is.
  EXPECT_EQ(count(body, "<text transform=\"translate(" + fixed(100 * s) + "," + fixed(200 * s) + ") rotate(-30)\">?</text>"),
            1u);
}

// Each character's frame is turned about its origin by the text angle, and
// by a quarter more on a page that the portrait mode turns.
TEST(Svg, TurnedFramesFollowTheAngleAndThePage) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    // 90, 180 and 270 give rotate(-angle) and -45 gives rotate(45). 360 and 720 are whole turns
    // and give plain x/y text with no transform.
    for (int angle : {90, 180, 270, -45, 360, 720}) {
      vel::setTextAngle(angle);
      vel::QQSVG5('A', 100, 200, 5, 0);
    }
    vel::setTextAngle(0);
    // In portrait mode the point (100,200) is written at (200, pageExtentX - 100). Angle 0 gains
    // rotate(-90), while 270 plus the quarter turn is a whole turn and is written plain.
    VELGLB.pageRotationMode = 1;
    vel::QQSVG5('B', 100, 200, 5, 0);
    vel::setTextAngle(270);
    vel::QQSVG5('C', 100, 200, 5, 0);
    VELGLB.pageRotationMode = 0;
  });
  const real s = VELGLB.deviceScale;
  auto fixed = [](real v) {
    char b[vel::kSvgNumberMax];
    return std::string(b, static_cast<size_t>(vel::svgNumber(b, v, 2)));
  };
  const std::string at = fixed(100 * s) + "," + fixed(200 * s);
  const std::string plain = "<text x=\"" + fixed(100 * s) + "\" y=\"" + fixed(200 * s) + "\">A</text>";
  const std::string turned = fixed(200 * s) + "," + fixed((static_cast<real>(VELGLB.pageExtentX) - 100) * s);
  const std::vector<std::string> expected = {
      "<text transform=\"translate(" + at + ") rotate(-90)\">A</text>",
      "<text transform=\"translate(" + at + ") rotate(-180)\">A</text>",
      "<text transform=\"translate(" + at + ") rotate(-270)\">A</text>",
      "<text transform=\"translate(" + at + ") rotate(45)\">A</text>",
      plain,
      plain,
      "<text transform=\"translate(" + turned + ") rotate(-90)\">B</text>",
      "<text x=\"" + fixed(200 * s) + "\" y=\"" + fixed((static_cast<real>(VELGLB.pageExtentX) - 100) * s) +
          "\">C</text>",
  };
  std::vector<std::string> texts;
  // Only the text records are kept, so the check covers their order and form and ignores group
  // records.
  for (const std::string& r : body)
    if (r.rfind("<text", 0) == 0) texts.push_back(r);
  EXPECT_EQ(texts, expected);
}

// Pen widths reach the document in its own units, as PostScript and PDF
// get them: below one plot unit thinner than the 0.25 mm floor of LINWID.
TEST(Svg, PenWidthsInTheDocumentsUnits) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    // PENWID(0.5), PENWID(20) and PENWID(1) give 1.25, 20 and 2.5 units, and LINWID(1) gives 2.5
    // as well. Four groups are expected, so the last line opens its own group even though the
    // width is the same.
    for (real w : {static_cast<real>(0.5), static_cast<real>(20), static_cast<real>(1)}) {
      vel::PENWID(w);
      vel::QQSVG2(1, 1, 3);
      vel::QQSVG2(2, 2, 2);
    }
    vel::LINWID(1);
    vel::QQSVG2(1, 1, 3);
    vel::QQSVG2(2, 2, 2);
  });
  const real s = VELGLB.deviceScale;
  std::vector<std::string> got, expected;
  for (real units : {static_cast<real>(1.25), static_cast<real>(20), static_cast<real>(2.5), static_cast<real>(2.5)}) {
    char b[vel::kSvgNumberMax];
    expected.push_back("<g fill=\"none\" stroke=\"#000000\" stroke-width=\"" +
                       std::string(b, static_cast<size_t>(vel::svgNumber(b, units * s, 3))) +
                       "\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\">");
  }
  for (const std::string& r : body)
    if (r.rfind("<g fill=", 0) == 0 && r.find("stroke-width") != std::string::npos) got.push_back(r);
  EXPECT_EQ(got, expected);
}

// Caps, joins and the miter limit live in the line group: a change writes
// the lines so far and the next group carries the new mode.
TEST(Svg, CapsJoinsAndMiterLimitsOpenANewGroup) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    auto line = [] {
      vel::QQSVG2(1, 1, 3);
      vel::QQSVG2(2, 2, 2);
    };
    // The default group has square caps and bevel joins; "CUT" writes butt caps.
    vel::LNCAP("CUT");
    line();
    // "SHARP" gives miter joins, and a miter limit of 2.000 is written even before LNMLT is
    // called.
    vel::LNJOIN("SHARP");
    line();
    vel::LNMLT(3);
    line();
    // Round joins write no stroke-miterlimit attribute; each mode change gives the next line a
    // group of its own.
    vel::LNCAP("ROUND");
    vel::LNJOIN("ROUND");
    line();
  });
  const std::string g = "<g fill=\"none\" stroke=\"#000000\" stroke-width=\"1.000\" ";
  const std::vector<std::string> expected = {
      g + "stroke-linecap=\"butt\" stroke-linejoin=\"bevel\">",
      g + "stroke-linecap=\"butt\" stroke-linejoin=\"miter\" stroke-miterlimit=\"2.000\">",
      g + "stroke-linecap=\"butt\" stroke-linejoin=\"miter\" stroke-miterlimit=\"3.000\">",
      g + "stroke-linecap=\"round\" stroke-linejoin=\"round\">",
  };
  std::vector<std::string> groups;
  for (const std::string& r : body)
    if (r.rfind("<g fill=", 0) == 0) groups.push_back(r);
  EXPECT_EQ(groups, expected);
  EXPECT_EQ(count(body, "<line "), 4u);
}

TEST(Svg, PolygonElementOfTheAreaFill) {
  vt::ScratchDir dir;
  auto body = svgBody(dir, [] {
    vel::QQSVG3(255, 0, 0);
    vel::QQSVG2(5, 5, 3);
    // The pending two-point line is written as a <line> ahead of the polygon, inside the same red
    // stroke group.
    vel::QQSVG2(6, 6, 2);  // held until the polygon comes, then written before it
    const real x[3] = {10, 30, 50}, y[3] = {20, 40, 60};
    vel::svgPolygon(x, y, 3);
    const real x7[7] = {1, 2, 3, 4, 5, 6, 7}, y7[7] = {7, 6, 5, 4, 3, 2, 1};
    // Polygon points also go five to a record, so seven points take two records; the fill takes
    // the current colour with the evenodd rule.
    vel::svgPolygon(x7, y7, 7);
  });
  std::vector<std::string> expected = {
      "<g fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1.000\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\">",
      "<line x1=\"5.00\" y1=\"5.00\" x2=\"6.00\" y2=\"6.00\"/>",
      "<polygon fill=\"#ff0000\" fill-rule=\"evenodd\" points=\"",
      " 10.00,20.00 30.00,40.00 50.00,60.00\"/>",
      "<polygon fill=\"#ff0000\" fill-rule=\"evenodd\" points=\"",
      " 1.00,7.00 2.00,6.00 3.00,5.00 4.00,4.00 5.00,3.00",
      " 6.00,2.00 7.00,1.00\"/>",
      "</g>",
      "</svg>",
  };
  ASSERT_GE(body.size(), expected.size());
  EXPECT_EQ(std::vector<std::string>(body.end() - static_cast<long>(expected.size()), body.end()), expected);
}

// ---------------------------------------------------------------------------
// CGM

struct CgmElement {
  // Class and id come from the element header; params holds the raw parameter bytes without the
  // padding byte.
  int cls, id;
  std::string params;
};

// Walks the elements of a CGM file up to END METAFILE; `end` receives the
// offset after it.
std::vector<CgmElement> cgmElements(const std::string& f, size_t* end = nullptr) {
  std::vector<CgmElement> out;
  size_t p = 0;
  // Reads a big-endian 16-bit word; CGM binary encoding stores words high byte first.
  auto word = [&](size_t at) { return (static_cast<unsigned char>(f[at]) << 8) | static_cast<unsigned char>(f[at + 1]); };
  while (p + 2 <= f.size()) {
    int h = word(p);
    p += 2;
    // The header packs the class in the top 4 bits, the id in the next 7 and the length in the low
    // 5. For example, 0x0020 gives class 0, id 1 and length 0. A length of 31 means the real
    // length follows in the next word.
    size_t len = static_cast<size_t>(h & 31);
    if (len == 31) {
      len = static_cast<size_t>(word(p));
      p += 2;
    }
    out.push_back({h >> 12, (h >> 5) & 127, f.substr(p, len)});
    // Odd-length parameter lists carry one padding byte, so p steps to the next even offset.
    p += len + (len % 2);
    // Stops after class 0, id 2 (END METAFILE), so the padding after it is not read as elements.
    if (out.back().cls == 0 && out.back().id == 2) break;
  }
  if (end) *end = p;
  return out;
}

std::vector<int> polylineSizes(const std::vector<CgmElement>& e) {
  std::vector<int> n;
  for (const auto& el : e)
    if (el.cls == 4 && el.id == 1) n.push_back(static_cast<int>(el.params.size() / 4));
  return n;
}

int word16(const std::string& s, size_t at) {
  // The cast to int16_t makes the value signed: bytes 0x80 0x00 give -32768.
  return static_cast<int16_t>((static_cast<unsigned char>(s[at]) << 8) | static_cast<unsigned char>(s[at + 1]));
}

TEST(Cgm, LongLinesAreCutIntoPolylinesThatContinue) {
  vt::ScratchDir dir;
  std::string f = plotOn(dir, "CGM", [] {
    vel::DRWCGM(0, 0, 3);  // a line of 120 points
    for (int i = 1; i < 120; ++i) vel::DRWCGM(static_cast<real>(10 * i), 20, 2);
  }, "velumo.cgm");
  // The file is padded with zero bytes after END METAFILE up to a multiple of 80 bytes.
  EXPECT_EQ(f.size() % 80, 0u);
  size_t end = 0;
  auto e = cgmElements(f, &end);
  EXPECT_EQ(f.substr(end), std::string(f.size() - end, '\0'));
  std::vector<const CgmElement*> lines;
  for (const auto& el : e)
    if (el.cls == 4 && el.id == 1) lines.push_back(&el);
  ASSERT_EQ(polylineSizes(e), (std::vector<int>{50, 50, 22}));
  // The first 4 bytes of each polyline are the previous polyline's last point, so the drawn line
  // has no gap.
  EXPECT_EQ(lines[1]->params.substr(0, 4), lines[0]->params.substr(lines[0]->params.size() - 4));
  EXPECT_EQ(lines[2]->params.substr(0, 4), lines[1]->params.substr(lines[1]->params.size() - 4));
  // The last x is 10 × 119 = 1190.
  EXPECT_EQ(word16(lines[2]->params, lines[2]->params.size() - 4), 1190);
}

TEST(Cgm, StringsAndValuesThatDoNotFit) {
  vt::ScratchDir dir;
  const std::string name(300, 'p');
  // The picture name is set before METAFL and VELINI, and the 300 characters are longer than the
  // element's single-byte count allows.
  vel::CGMPIC(vel::FStr(std::string_view(name)));
  std::string f = plotOn(dir, "CGM", [] {
    vel::DRWCGM(-40000, 70000, 3);
    vel::DRWCGM(40000.4f, -70000, 2);
  }, "velumo.cgm");
  auto e = cgmElements(f);
  const CgmElement* picture = nullptr;
  for (const auto& el : e)
    if (el.cls == 0 && el.id == 3) picture = &el;
  ASSERT_NE(picture, nullptr);
  // Cut to 254 characters, so that the count byte is right.
  EXPECT_EQ(picture->params, std::string(1, static_cast<char>(254)) + std::string(254, 'p'));
  auto lines = polylineSizes(e);
  ASSERT_EQ(lines.size(), 1u);
  for (const auto& el : e)
    if (el.cls == 4 && el.id == 1) {
      // Coordinates beyond 16 bits are clamped: -40000 to -32768, 70000 to 32767, 40000.4 to 32767
      // and -70000 to -32768.
      EXPECT_EQ(word16(el.params, 0), -32768);
      EXPECT_EQ(word16(el.params, 2), 32767);
      EXPECT_EQ(word16(el.params, 4), 32767);
      EXPECT_EQ(word16(el.params, 6), -32768);
    }
}

TEST(Cgm, OptionsAreChecked) {
  // Version 2 and background values outside 0..1 are refused with warning 2, leaving the version
  // at 1 and the background off.
  vel::CGMVER(2);
  vel::CGMBGD(static_cast<real>(1.1), 0, 0);
  vel::CGMBGD(0, -1, 0);
  EXPECT_EQ(VELGLB.cgmVersion, 1);
  EXPECT_EQ(VELGLB.cgmBackgroundOn, 0);
  // Background parts are scaled to 0..255: 0.5 × 255 = 127.5 becomes 128.
  vel::CGMBGD(1, static_cast<real>(0.5), 0);
  EXPECT_EQ(VELGLB.cgmBackgroundRgb[0], 255);
  EXPECT_EQ(VELGLB.cgmBackgroundRgb[1], 128);
  EXPECT_EQ(VELGLB.cgmBackgroundRgb[2], 0);
  vel::CGMVER(4);
  EXPECT_EQ(VELGLB.cgmVersion, 4);
  auto out = vt::takeLines();
  ASSERT_EQ(out.size(), 3u);
  for (const auto& l : out) EXPECT_NE(l.find("Warning   2"), std::string::npos) << l;
  vt::ScratchDir dir;
  vel::METAFL("CGM");
  vel::VELINI();
  // After VELINI the call gives warning 3 and leaves the version at 4.
  vel::CGMVER(1);  // level 0 only
  vel::VELFIN();
  EXPECT_NE(vt::out().find("Warning   3"), std::string::npos);
  EXPECT_EQ(VELGLB.cgmVersion, 4);
}

TEST(Cgm, PagesBeyondSixteenBitsAreScaledToFit) {
  // At scale 2, a length of 2969 gives 5938, and even 16383 gives 32766, which fits. 20000 would
  // give 40000, so the scale drops below 2 until 20000 maps to 32767.
  EXPECT_EQ(vel::cgmDeviceScale(1, 2969, 2099), 2);
  EXPECT_EQ(vel::cgmDeviceScale(1, 16383, 100), 2);
  EXPECT_LT(vel::cgmDeviceScale(1, 20000, 10000), 2);
  EXPECT_EQ(vel::roundHalfUp(20000 * vel::cgmDeviceScale(1, 20000, 10000)), 32767);
  vt::ScratchDir dir;
  vel::CGMVER(4);
  vel::PAGE(20000, 10000);
  std::string f = plotOn(dir, "CGM", [] {
    vel::XJDRAW(0, 0, 3);  // corner to corner: the page spans 0..19999 by 0..9999
    vel::XJDRAW(19999, 9999, 2);
  }, "velumo.cgm");
  const real d = VELGLB.deviceScale;
  auto e = cgmElements(f);
  for (const auto& el : e) {
    if (el.cls == 2 && el.id == 6) {
      // Class 2, id 6 is the VDC extent; its upper x corner is the page length, clamped at 32767.
      EXPECT_EQ(word16(el.params, 4), 32767);
      EXPECT_EQ(word16(el.params, 6), vel::roundHalfUp(9999 * d));
    }
    if (el.cls == 2 && el.id == 1) {
      // One VDC unit is now longer than 0.05 mm.
      uint32_t bits = 0;
      // Bytes 2..5 hold a big-endian 32-bit float, which is put back together bit by bit before it
      // is reinterpreted.
      for (int i = 2; i < 6; ++i) bits = bits << 8 | static_cast<unsigned char>(el.params[static_cast<size_t>(i)]);
      float factor;
      std::memcpy(&factor, &bits, 4);
      // With a scale of d VDC units per plot unit, one VDC unit is 0.05 × 2 / d mm, which is more
      // than 0.05 mm once d is below 2.
      EXPECT_NEAR(factor, 0.05 * 2 / d, 1e-5);
    }
    if (el.cls == 4 && el.id == 1) {
      // y is flipped against the page: plot (0,0) becomes (0, 9999·d) and plot (19999,9999)
      // becomes (19999·d, 0).
      EXPECT_EQ(word16(el.params, 0), 0);
      EXPECT_EQ(word16(el.params, 2), vel::roundHalfUp(9999 * d));
      EXPECT_EQ(word16(el.params, 4), vel::roundHalfUp(19999 * d));
      EXPECT_EQ(word16(el.params, 6), 0);
    }
  }
}

// ---------------------------------------------------------------------------
// WMF

struct WmfRecord {
  // `words` is the record size in 16-bit words, including the 6-byte size and function fields.
  uint32_t words;
  int function;
  std::vector<int> params;  // 16-bit parameters
};

uint32_t le16(const std::string& s, size_t at) {
  // WMF stores its numbers little-endian.
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
uint32_t le32(const std::string& s, size_t at) { return le16(s, at) | le16(s, at + 2) << 16; }

std::vector<WmfRecord> wmfRecords(const std::string& f, size_t start) {
  std::vector<WmfRecord> out;
  // Skips the 18-byte file header after `start`.
  size_t p = start + 18;
  while (p + 6 <= f.size()) {
    WmfRecord r{le32(f, p), static_cast<int>(le16(f, p + 4)), {}};
    // Parameters run from byte 6 to the record's end; the bound on f.size() stops a short last
    // record from reading past the file.
    for (size_t i = 6; i < 2 * r.words && p + i + 1 < f.size(); i += 2)
      r.params.push_back(static_cast<int16_t>(le16(f, p + i)));
    out.push_back(r);
    // Function 0 ends the file; a size below 3 words would not move p forward, so the walk stops
    // there too.
    if (r.function == 0 || r.words < 3) break;
    p += 2 * r.words;
  }
  return out;
}

TEST(Wmf, PolygonsHoldTheirAnnouncedPointsAndFitSixteenBits) {
  vt::ScratchDir dir;
  std::string f = plotOn(dir, "WMF", [] {
    // A code of 1 opens a polygon whose first argument is the announced point count; 2 adds a
    // point and 9 ends the polygon.
    vel::QQWMF6(4, 0, 1);
    vel::QQWMF6(1, 2, 2);
    vel::QQWMF6(3, 4, 2);  // two of four: the record still holds four
    vel::QQWMF6(0, 0, 9);
    // A count above kWmfMaxPolygonPoints cannot be written, so this polygon and its points are
    // left out.
    vel::QQWMF6(vel::kWmfMaxPolygonPoints + 1, 0, 1);  // no 16-bit count: left out
    vel::QQWMF6(5, 5, 2);
    vel::QQWMF6(0, 0, 9);
    // 0x0213 stores y before x, so x = 40000 clamps to 32767 and y = -40000 clamps to -32768,
    // giving {-32768, 32767}.
    vel::QQWMF4(40000, -40000, 2);
  }, "velumo.wmf");
  auto r = wmfRecords(f, 0);
  ASSERT_FALSE(r.empty());
  EXPECT_EQ(r.back().function, 0);
  int polygons = 0;
  for (const auto& rec : r) {
    if (rec.function == 0x0324) {
      ++polygons;
      // 12 words: 3 for size and function, 1 for the count, and 8 for four x,y pairs.
      EXPECT_EQ(rec.words, 2u * 4 + 4);
      // The two given points are (1,2) and (3,4); the last point fills the two unsent places, so
      // the record still matches its announced count of 4.
      EXPECT_EQ(rec.params, (std::vector<int>{4, 1, 2, 3, 4, 3, 4, 3, 4}));
    }
    if (rec.function == 0x0213) {
      EXPECT_EQ(rec.params, (std::vector<int>{-32768, 32767}));
    }
  }
  EXPECT_EQ(polygons, 1);
  // The header's size field at offset 6 is in words, so doubling it gives the file length in
  // bytes.
  EXPECT_EQ(le32(f, 6) * 2, f.size());
  // Offset 12 holds the largest record size, which must cover at least the 12-word polygon.
  EXPECT_GE(le32(f, 12), 12u);
}

TEST(Wmf, PagesBeyondSixteenBitsDeclareFewerUnitsPerInch) {
  // At 1440 units per inch, 2969 × 1440 / 254 ≈ 16832 units, which fits 16 bits.
  EXPECT_EQ(vel::wmfUnitsPerInch(1, 2969, 2099), 1440);
  const int upi = vel::wmfUnitsPerInch(1, 5940, 4200);
  EXPECT_LT(upi, 1440);
  // With 1440, 5940 would need about 33676 units, so fewer units per inch are declared until the
  // length plus 20 fits in 32767.
  EXPECT_LE(vel::roundHalfUp(5940 * static_cast<real>(upi) / 254) + 20, 32767);
  // Even a page far too large for 16 bits gets at least one unit per inch.
  EXPECT_GE(vel::wmfUnitsPerInch(1000, 100000, 100000), 1);
}

}  // namespace
