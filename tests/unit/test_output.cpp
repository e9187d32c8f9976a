#include <cmath>
#include <limits>
#include <string>

#include "control/defaults.h"
#include "control/fortran_io.h"
#include "control/level.h"
#include "control/page.h"
#include "control/strings.h"
#include "control/velglb.h"
#include "output/dispatcher.h"
#include "output/driver_start.h"
#include "output/record_buffer.h"
#include "support.h"

using vel::VELGLB;

namespace {

// A plot of the given device with its record buffer written to `records`.
void plotOn(int device, std::string& records, int capacity = 80) {
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.level = 1;
  VELGLB.deviceCode = device;
  VELGLB.recordCapacity = capacity;
  VELGLB.recordLength = 0;
  VELGLB.plotUnit = 15;
  vel::fio::captureUnit(15, &records);
}

// The own metafile on a landscape A4 page: fractions of its longer side.
void metafileOnA4(std::string& records) {
  plotOn(201, records);
  VELGLB.pageExtentX = 2969;
  VELGLB.pageExtentY = 2099;
  VELGLB.deviceScale = static_cast<vel::real>(1.0 / 2969.0);
}

std::string held() { return std::string(VELGLB.recordBuffer, static_cast<size_t>(VELGLB.recordLength)); }

}  // namespace

TEST(RecordBuffer, MetafileFieldsAreSplitAcrossRecords) {
  std::string records;
  plotOn(201, records);
  vel::QQSBUF(std::string(70, 'a'));
  vel::QQSBUF("0123456789ABCDEFGHIJ");
  EXPECT_EQ(records, std::string(70, 'a') + "0123456789\n");
  EXPECT_EQ(held(), "ABCDEFGHIJ");
  vel::fio::captureUnit(15, nullptr);
}

TEST(RecordBuffer, HpglPiecesAreNeverSplit) {
  std::string records;
  plotOn(401, records);
  vel::QQSBUF(std::string(75, 'h'));
  vel::QQSBUF("PD123,45;");
  EXPECT_EQ(records, std::string(75, 'h') + "\n");
  EXPECT_EQ(held(), "PD123,45;");
  vel::fio::captureUnit(15, nullptr);
}

TEST(RecordBuffer, TektronixRecordsRestartWithThePrefix) {
  std::string records;
  plotOn(151, records);
  const char prefix[6] = {29, 'a', 'b', 'c', 'd', 'e'};
  std::copy(prefix, prefix + 6, VELGLB.tektronixPrefix);
  vel::QQSBUF(std::string(78, 't'));
  vel::QQSBUF("xyz");
  EXPECT_EQ(records, std::string(78, 't') + "\n");  // no leading blank on a file
  EXPECT_EQ(held(), std::string("\x1d" "abcdxyz"));

  std::string console;
  plotOn(101, console, 79);
  vel::fio::captureUnit(6, &console);
  VELGLB.plotUnit = 6;
  vel::QQSBUF(std::string(79, 'c'));
  vel::QQSBUF("q");
  EXPECT_EQ(console, " " + std::string(79, 'c') + "\n");
  vel::fio::captureUnit(15, nullptr);
}

TEST(RecordBuffer, PostScriptTokensAreKeptWhole) {
  std::string records;
  plotOn(504, records);
  vel::QPSBUF("  x y u ", 8);
  EXPECT_EQ(held(), "x y u ");
  vel::QPSBUF(std::string(75, 'z') + " ", 76);
  EXPECT_EQ(records, "x y u \n");
  EXPECT_EQ(held(), std::string(75, 'z') + " ");
  vel::QPSBUF("", -1);
  vel::QPSBUF("", -1);  // an empty pending line is written too
  EXPECT_EQ(records, "x y u \n" + std::string(75, 'z') + " \n\n");
  EXPECT_EQ(VELGLB.recordLength, 0);
  vel::fio::captureUnit(15, nullptr);
}

namespace {

double scaleFor(int device, void (*setup)() = nullptr) {
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.unitFactor = 1;
  VELGLB.scalingMode = 0;
  if (setup) setup();
  vel::DEFVAR();
  VELGLB.deviceCode = device;
  VELGLB.plotUnit = 0;  // headers go nowhere
  VELGLB.currentWindowRect[2] = 853;
  VELGLB.currentWindowRect[3] = 603;
  vel::VELI03();
  return VELGLB.deviceScale;
}

}  // namespace

TEST(DriverStart, DeviceScales) {
  EXPECT_NEAR(scaleFor(151), 0.344560, 1e-5);
  EXPECT_NEAR(scaleFor(504), 3900.0 / 2100.0, 1e-5);
  EXPECT_EQ(VELGLB.scaleFactor, 1);  // the header's scale factor does not outlive the start
  EXPECT_EQ(VELGLB.colourBits, 24);
  EXPECT_NEAR(scaleFor(402), 3.620771, 1e-5);
  EXPECT_NEAR(scaleFor(402, [] { VELGLB.scalingMode = 1; }), 7600.0 / 2099.0, 1e-4);
  EXPECT_NEAR(scaleFor(201), 1.0 / 2969.0, 1e-9);
  EXPECT_NEAR(scaleFor(604), 0.286803, 1e-5);
  EXPECT_NEAR(scaleFor(211), 2.0, 1e-9);
  EXPECT_NEAR(scaleFor(401, [] { vel::UNITS("INCH"); }), 4 * 2.54, 1e-4);
  // PDF: points, landscape page turned onto upright paper.
  {
    vt::ScratchDir dir;  // the PDF writer opens its file at the start
    EXPECT_NEAR(scaleFor(511, [] { vel::setField(VELGLB.plotFileName, "scale.pdf"); }), 0.26334, 1e-5);
  }
  double none = scaleFor(402, [] { vel::SCLMOD("NONE"); });
  double full = scaleFor(402, [] { vel::SCLMOD("FULL"); });
  EXPECT_EQ(none, full);
}

TEST(Dispatcher, EveryCallIsCounted) {
  vel::JQQLEV(0, 0, "TEST");
  VELGLB.deviceCode = 9999;  // no driver: only the count grows
  vel::XJDRAW(1, 2, 3);
  vel::XJDRAW(1, 2, 6);
  EXPECT_EQ(VELGLB.vectorCount, 2);
}

TEST(Dispatcher, MetafilePointsAndPens) {
  std::string records;
  metafileOnA4(records);
  vel::XJDRAW(0, 2099, 3);
  vel::XJDRAW(2969, 2099, 2);
  vel::XJDRAW(0, 2099, 2);  // the pen stays: no pen field
  EXPECT_EQ(held(), " 0.0000000 0.0000000 3.0000000 1.0000000 0.0000000 2.0000000 0.0000000 0.0000000");
  vel::fio::captureUnit(15, nullptr);
}

// A field above 1 reads back as a code: a point beyond the page, such as the
// end of a line reaching half a unit past its edge, is held at the edge.
TEST(Dispatcher, MetafilePointsBeyondThePageAreHeldAtItsEdge) {
  std::string records;
  metafileOnA4(records);
  vel::XJDRAW(static_cast<vel::real>(-0.5), static_cast<vel::real>(2099.5), 3);
  vel::XJDRAW(static_cast<vel::real>(2969.5), -40000, 2);
  vel::XJDRAW(std::numeric_limits<vel::real>::quiet_NaN(), 1e30f, 2);
  EXPECT_EQ(held(), " 0.0000000 0.0000000 3.0000000 1.0000000 1.0000000 2.0000000 0.0000000 0.0000000");
  vel::fio::captureUnit(15, nullptr);
}
