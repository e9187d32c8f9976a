// File inclusion: own metafiles and CGM files written by the library are
// replayed into the page through the dispatcher; other files are recognised
// and refused with the right warning.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "axes/axis_settings.h"
#include "control/binary_files.h"
#include "control/colour.h"
#include "control/device.h"
#include "control/fortran_io.h"
#include "control/page.h"
#include "control/plot.h"
#include "control/velglb.h"
#include "draw/stroke.h"
#include "draw_support.h"
#include "output/dispatcher.h"
#include "output/include_file.h"
#include "raster/file_include.h"
#include "support.h"

using vel::real;
using vel::VELGLB;

namespace {

using Points = std::vector<dt::Draw>;

// The picture every round trip draws: the two page corners, colours and a
// polyline, straight through the dispatcher.
const Points kPicture = {{0, 0, 3},          {2969, 2099, 2},   {100, 2099, 3}, {2969, 0, 2},
                         {500.5, 500.25, 3}, {800, 600, 2},     {900, 1200, 2}, {1234.5, 321, 2}};

void drawPicture() {
  for (size_t i = 0; i < kPicture.size(); ++i) {
    if (i == 2) vel::SETCLR(90);
    if (i == 4) vel::SETRGB(1, 0, 0);
    vel::XJDRAW(static_cast<real>(kPicture[i].x), static_cast<real>(kPicture[i].y), kPicture[i].pen);
  }
}

class Include : public dt::DrawTest {
 protected:
  // A whole plot from level 0: device, file name, drawing.
  void plot(const char* device, const char* file, const std::function<void()>& draw) {
    VELGLB.level = 0;
    vel::METAFL(device);
    vel::SETFIL(file);
    vel::VELINI();
    draw();
    vel::VELFIN();
  }

  // What INCFIL sends to the dispatcher in a plot on the own metafile (no
  // frame around the box unless before() asks for one).
  Points include(const char* file, const std::function<void()>& before = [] {}) {
    Points got;
    plot("GKSM", "out.met", [&] {
      vel::FRAME(0);
      before();
      dt::takeDraws();
      vel::INCFIL(file);
      vel::QQSTRK();
      got = dt::takeDraws();
    });
    return got;
  }


  vt::ScratchDir dir;
};

Points scaled(const Points& p, double bx, double by, double s) {
  Points out;
  for (const dt::Draw& d : p) out.push_back({bx + s * d.x, by + s * d.y, d.pen});
  return out;
}

void writeBytes(const std::string& name, const std::string& bytes) {
  int iret = -1, n = 0;
  vel::OPENFL(name.c_str(), 60, 1, iret);
  vel::WRITFL(60, bytes.data(), static_cast<int>(bytes.size()), n);
  vel::CLOSFL(60);
}

// The ten-character fields of a metafile body.
std::vector<double> metafileFields(const std::string& text) {
  std::vector<double> v;
  std::istringstream in(text);
  std::string record;
  std::getline(in, record);  // header
  while (std::getline(in, record)) {
    for (size_t at = 0; at < record.size(); at += 10) {
      double x = 0;
      EXPECT_TRUE(vel::fio::readF(record.substr(at, 10), 7, x)) << record;
      v.push_back(x);
    }
  }
  return v;
}

// CGM bytes, element by element.
struct Cgm {
  std::string bytes;
  Cgm& word(int w) {
    bytes.push_back(static_cast<char>((w >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(w & 0xFF));
    return *this;
  }
  Cgm& element(int cls, int id, int length) { return word((cls << 12) | (id << 5) | length); }
  Cgm& begin() { return element(0, 1, 0); }
  Cgm& end() { return element(0, 2, 0); }
  Cgm& direct() { return element(2, 2, 2).word(1); }
  Cgm& polyline(const std::vector<int>& xy) {
    element(4, 1, static_cast<int>(2 * xy.size()));
    for (int v : xy) word(v);
    return *this;
  }
};

}  // namespace

TEST_F(Include, OwnMetafileReplaysWhereItWasDrawn) {
  plot("GKSM", "in.met", drawPicture);
  EXPECT_DRAWS(include("in.met"), kPicture);
  // The file holds table indices: the last colour is the entry nearest to red.
  EXPECT_EQ(VELGLB.currentColour, vel::deviceColourOf(vel::INTRGB(1, 0, 0)).index);
  EXPECT_TRUE(vt::takeWarnings().empty());

  // Included into a metafile on the same page, it writes the same fields
  // again, after the colour that VELINI wrote.
  const std::vector<double> in = metafileFields(dir.read("in.met"));
  const std::vector<double> out = metafileFields(dir.read("out.met"));
  const size_t start = vel::metafileColourFields(255).size();
  ASSERT_EQ(in.size() + start, out.size());
  for (size_t i = 0; i < in.size(); ++i) EXPECT_NEAR(in[i], out[i + start], 2e-7) << "field " << i;
}

TEST_F(Include, MetafilesOfAnyScaleFactorReplayWhereTheyWereDrawn) {
  // The header states the page at the factor: in F10.1 where INCFIL reads
  // it back as the page (the extents plus one plot unit, in tenths of a
  // millimetre), else exactly, with more decimals or an exponent. One decimal
  // kept "1.5 1.0" at 0.05 and drew the picture 139 plot units off; below
  // 0.0024 it kept no digit and the file was refused.
  struct Case {
    double factor;
    const char* header;
    double tol;  // plot units: the fixed form keeps six digits or more
  };
  std::vector<Case> cases = {
      {1, "      29.7      21.0", 0.01},         {0.05, " 1.4845000 1.0495000", 0.01},
      {0.5, " 14.845000 10.495000", 0.01},        {2, " 59.380000 41.980000", 0.01},
      {0.25, " 7.4225000 5.2475000", 0.01},       {0.0005, " 0.0148450 0.0104950", 0.01},
      {4096, " 121610.24 85975.040", 0.01},       {1.0 / 16384, " 1.8121E-3 1.2811E-3", 0.2},
      {3.4e6, " 1.0095E+8 7.1366E+7", 0.2},       {1e-30, " 2.969E-29 2.099E-29", 1.5},
      {1e30, " 2.969E+31 2.099E+31", 1.5},
  };
  if (sizeof(real) == sizeof(double)) {
    cases.push_back({1e300, " 2.969+301 2.099+301", 1.5});
    cases.push_back({std::numeric_limits<double>::denorm_min(), " 1.467-322 1.037-322", 1.5});
  }
  for (const Case& c : cases) {
    const std::string name = "scaled" + std::to_string(&c - cases.data()) + ".met";
    VELGLB.level = 0;
    vel::SCLFAC(static_cast<real>(c.factor));
    plot("GKSM", name.c_str(), drawPicture);
    const std::string text = dir.read(name);
    EXPECT_EQ(text.substr(0, text.find('\n')), c.header) << c.factor;
    // Included at the factor it was written at and at the factor 1.
    for (double at : {c.factor, 1.0}) {
      vel::SCLFAC(static_cast<real>(at));
      const Points got = include(name.c_str());
      EXPECT_TRUE(dt::sameDraws(got, kPicture, c.tol)) << c.factor << " at " << at << "\n" << dt::show(got);
    }
    vel::SCLFAC(1);
  }
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Include, PagesOfOtherUnitsAndSizesReplayWhereTheyWereDrawn) {
  // F10.1 is kept where the extents end in 9 at the factor 1 in CM, the
  // page formats and PAGE in whole centimetres; pages of points, inches and
  // other sizes, whose one decimal is not their extents plus one, are
  // written exactly.
  struct Case {
    const char* units;
    int nx, ny;  // PAGE, or 0 for DA4L
    const char* header;  // nullptr: its digits depend on the precision
  };
  const Case cases[] = {
      {"CM", 3000, 2000, "      30.0      20.0"},
      {"CM", 1234, 567, " 12.330000 5.6600000"},
      {"INCH", 0, 0, " 29.692600 20.980400"},
      {"POIN", 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    const std::string name = std::string(c.units) + std::to_string(c.nx) + ".met";
    auto page = [&c] {
      VELGLB.level = 0;
      vel::UNITS(c.units);
      if (c.nx > 0)
        vel::PAGE(c.nx, c.ny);
      else
        vel::SETPAG("DA4L");
    };
    page();
    // The page's corners and a point inside.
    Points drawn;
    plot("GKSM", name.c_str(), [&] {
      const double px = VELGLB.pageExtentX, py = VELGLB.pageExtentY;
      drawn = {{0, 0, 3}, {px, py, 2}, {px, 0, 3}, {0, py, 2}, {px / 3, py / 7, 3}, {px / 2, py / 5, 2}};
      for (const dt::Draw& d : drawn) vel::XJDRAW(static_cast<real>(d.x), static_cast<real>(d.y), d.pen);
    });
    const std::string text = dir.read(name);
    const std::string header = text.substr(0, text.find('\n'));
    if (c.header)
      EXPECT_EQ(header, c.header) << name;
    else
      EXPECT_EQ(header.substr(3, 1) + header.substr(13, 1), "..") << header;  // " 29.689795 20.990290"
    page();
    EXPECT_TRUE(dt::sameDraws(include(name.c_str()), drawn, 0.01)) << name;
  }
  VELGLB.level = 0;
  vel::UNITS("CM");
  vel::SETPAG("DA4L");
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Include, OldRecordsOfOtherFactorsOnThisPage) {
  // Earlier versions wrote one decimal at every factor. A record that this
  // plot would write so itself, on its page at its factor, is taken for
  // this page; any other is read as it always was: to the millimetre, the
  // page plus one plot unit.
  plot("GKSM", "body.met", drawPicture);
  std::string body = dir.read("body.met");
  body.erase(0, body.find('\n') + 1);
  struct Case {
    const char* header;
    double factor;  // of the plot that includes it
    bool inPlace;
  };
  const Case cases[] = {
      {"       1.5       1.0", 0.05, true},   // A4 at 0.05: 1.4845 x 1.0495 cm
      {"       5.9       4.2", 0.2, true},    // 5.938 x 4.198 cm
      {"      14.8      10.5", 0.5, true},
      {"      59.4      42.0", 2, true},
      {"       1.5       1.0", 1, false},     // not this plot's record: as before
      {"      14.8      10.5", 0.45, false},  // nor this, A4 at 0.45 is "13.4 9.4"
      {"      29.7      21.0", 1, true},      // the page plus one plot unit
  };
  for (const Case& c : cases) {
    writeBytes("old.met", std::string(c.header) + "\n" + body);
    VELGLB.level = 0;
    vel::SCLFAC(static_cast<real>(c.factor));
    const Points got = include("old.met");
    // The rounded reading: the file page plus one plot unit fitted into the
    // page's box, its last coordinate one less, and held on the page.
    double a = 0, b = 0;
    ASSERT_TRUE(vel::fio::readF(std::string_view(c.header).substr(0, 10), 1, a));
    ASSERT_TRUE(vel::fio::readF(std::string_view(c.header).substr(10, 10), 1, b));
    const double wf = 100 * a, hf = 100 * b, s = std::min(2970 / wf, 2100 / hf);
    Points rounded;
    for (const dt::Draw& d : kPicture) {
      const double unit = (std::max(wf, hf) - 1) * s;
      const double y = s * (hf - 1) - (2099 - d.y) / 2969 * unit;
      rounded.push_back({std::min(d.x / 2969 * unit, 2969.0), std::clamp(y, 0.0, 2099.0), d.pen});
    }
    EXPECT_TRUE(dt::sameDraws(got, c.inPlace ? kPicture : rounded, 0.01))
        << c.header << " at " << c.factor << "\n" << dt::show(got);
  }
  VELGLB.level = 0;
  vel::SCLFAC(1);
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Include, FileBoxScalesTheFilePageIntoTheBox) {
  plot("GKSM", "in.met", drawPicture);
  const double s = std::min(1000.0 / 2970, 1000.0 / 2100);
  EXPECT_DRAWS(include("in.met", [] { vel::FILBOX(1000, 500, 1000, 1000); }), scaled(kPicture, 1000, 500, s));

  // A box at the page's far corner: no point leaves the page, so the
  // metafile written has no coordinate above 1 (which would read as a colour).
  const Points edge = include("in.met", [] { vel::FILBOX(1970, 1100, 1000, 1000); });
  ASSERT_EQ(edge.size(), kPicture.size());
  for (const dt::Draw& d : edge) {
    EXPECT_GE(d.x, 1970);
    EXPECT_LE(d.x, 2969);
    EXPECT_GE(d.y, 1100);
    EXPECT_LE(d.y, 2099);
  }
  for (double v : metafileFields(dir.read("out.met"))) EXPECT_FALSE(v > 1.0 && v < 1.9) << v;
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Include, FileColoursOrTheCurrentColour) {
  plot("GKSM", "in.met", drawPicture);
  int colour = -1;
  plot("GKSM", "out2.met", [&] {
    vel::SETCLR(7);
    vel::FILCLR("NONE");
    vel::INCFIL("in.met");
    vel::GETCLR(colour);
  });
  EXPECT_EQ(colour, 7);
  vel::FILCLR("BLUE");
  EXPECT_EQ(vt::takeWarnings(), (std::vector<std::string>{" <<<< Warning   3: Incorrect level in FILCLR!   (   0)"}));
}

TEST_F(Include, RefusedAndDamagedFiles) {
  const std::string header = "      29.7      21.0\n";
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> warnings;
    size_t draws;
  };
  const std::string w56 = " <<<< Warning  56: Incorrect file format in INCFIL!";
  const std::vector<Case> cases = {
      {"doc.ps", "%!PS-Adobe-3.0\n%%EndComments\n", {w56}, 0},
      {"page.prn", "!R! RES;\n", {w56}, 0},
      {"plot.hpgl", " SP1;PU0,0;\n", {w56}, 0},
      {"note.txt", "hello world\n", {w56}, 0},
      {"empty.met", "", {w56}, 0},
      {"nopage.met", "       0.0      21.0\n 9.0000000\n", {w56}, 0},
      {"cut.met", header + " 0.1000000 0.1000000 3.0000000 0.2000000 0.2000000 2.0000000\n",
       {" <<<< Warning 101: The GKSMET file is not complete! in INCFIL!"}, 1},
      {"colourcut.met", header + " 0.1000000 0.1000000 3.000000099.0000000 10.0000000 0.2000000",
       {" <<<< Warning 101: The GKSMET file is not complete! in INCFIL!"}, 1},
      {"bad.met", header + " 0.1000000 0.1000000 3.0000000 0.2000000 0.2000000 2.0000000 junk\n", {w56}, 1},
      {"cut.cgm", Cgm().begin().direct().polyline({0, 0, 100, 100}).element(4, 1, 8).word(5).bytes,
       {" <<<< Warning 101: The CGM file is not complete! in INCFIL!"}, 0},
      {"noend.cgm", Cgm().begin().direct().polyline({0, 0, 100, 100}).bytes,
       {" <<<< Warning 101: The CGM file is not complete! in INCFIL!"}, 0},
      {"image.bmp", "BM" + std::string(60, '\0'),
       {" <<<< Warning  40: Fileformat and output device are incompatible in INCFIL!"}, 0},
      {"image.gif", "GIF89a" + std::string(20, '\0'),
       {" <<<< Warning  40: Fileformat and output device are incompatible in INCFIL!"}, 0},
  };
  for (const Case& c : cases) {
    writeBytes(c.name, c.bytes);
    const Points got = include(c.name);
    EXPECT_EQ(vt::takeWarnings(), c.warnings) << c.name;
    EXPECT_EQ(got.size(), c.draws) << c.name;
  }
  EXPECT_TRUE(include("missing.met").empty());
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning  36: File error in INCFIL!"});
  VELGLB.level = 0;
  vel::INCFIL("cut.met");
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{" <<<< Warning   3: Incorrect level in INCFIL!   (   0)"});
}

TEST_F(Include, ApplicationSlotSixteenIsLeftAlone) {
  plot("GKSM", "in.met", drawPicture);
  writeBytes("data.bin", "0123456789");
  int iret = -1, n = 0, pos = -1;
  vel::OPENFL("data.bin", 16, 0, iret);
  char buf[4];
  vel::READFL(16, buf, 3, n);
  EXPECT_EQ(include("in.met").size(), kPicture.size());
  vel::TELLFL(16, pos);
  EXPECT_EQ(pos, 3);
  vel::READFL(16, buf, 2, n);
  EXPECT_EQ(std::string(buf, 2), "34");
  vel::CLOSFL(16);
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Include, CgmOfTheLibraryReplaysInTwoPasses) {
  plot("CGM", "in.cgm", drawPicture);
  // The VDC of the writer are half plot units, rounded.
  EXPECT_DRAWS(include("in.cgm"), (Points{{0, 0, 3},
                                          {2969, 2099, 2},
                                          {100, 2099, 3},
                                          {2969, 0, 2},
                                          {500.5, 500, 3},
                                          {800, 600, 2},
                                          {900, 1200, 2},
                                          {1234.5, 321, 2}}));
  EXPECT_EQ(VELGLB.currentColour, vel::INTRGB(1, 0, 0));
  EXPECT_EQ(vt::takeWarnings(), std::vector<std::string>{});
}

TEST_F(Include, CgmExtentComesFromItsPolylines) {
  // Direct colour: plain signed VDC. The extent 101 x 51 plot units fills the page width.
  writeBytes("small.cgm", Cgm().begin().direct().polyline({0, 0, 200, 100}).end().bytes);
  const double s = std::min(2970.0 / 101, 2100.0 / 51);
  EXPECT_DRAWS(include("small.cgm"), (Points{{0, s * 50, 3}, {s * 100, 0, 2}}));

  // Indexed colour, the format's default: coordinates are offset by 32767.
  writeBytes("indexed.cgm", Cgm().begin().polyline({-32767, -32767, 200 - 32767, 100 - 32767}).end().bytes);
  EXPECT_DRAWS(include("indexed.cgm"), (Points{{0, s * 50, 3}, {s * 100, 0, 2}}));

  // A long-form polyline in two partitions is one polyline.
  writeBytes("long.cgm", Cgm().begin().direct().element(4, 1, 31).word(0x8004).word(0).word(0).word(4).word(200).word(100).end().bytes);
  EXPECT_DRAWS(include("long.cgm"), (Points{{0, s * 50, 3}, {s * 100, 0, 2}}));

  // Nothing to draw without polylines; colours alone are no error.
  writeBytes("empty.cgm", Cgm().begin().direct().element(5, 4, 3).word(0xFF00).word(0).end().bytes);
  EXPECT_TRUE(include("empty.cgm").empty());
  EXPECT_TRUE(vt::takeWarnings().empty());
}

TEST_F(Include, FrameAndPointsIgnoreTheOrigin) {
  writeBytes("small.cgm", Cgm().begin().direct().polyline({0, 0, 200, 100}).end().bytes);
  const double s = std::min(1000.0 / 101, 500.0 / 51);
  Points got = include("small.cgm", [] {
    vel::ORIGIN(100, 50);
    vel::FILBOX(200, 300, 1000, 500);
    vel::FRAME(1);
  });
  // The replay, then the frame around the box once the line is stroked.
  EXPECT_DRAWS(got, (Points{{200, 300 + s * 50, 3},
                            {200 + s * 100, 300, 2},
                            {200, 300, 3},
                            {1199, 300, 2},
                            {1199, 799, 2},
                            {200, 799, 2},
                            {200, 300, 2}}));
}
