// Colour cells of the window driver: which cell a colour index is drawn in,
// which table entry a cell shows, and the nearest-colour search.
#include <gtest/gtest.h>

#include "raster/raster_fields.h"
#include "raster/window_state.h"

namespace {

using vel::CellMappingContext;

constexpr int kSmall = 0, kRainbow = 1, kVga = 7;
constexpr int kNone = 0, kFull = 1, kCont = 2;

TEST(WindowColour, IndexToCell) {
  struct Case {
    CellMappingContext c;
    int index, cell;
  };
  const Case cases[] = {
      // 129 shared cells: neighbours share a cell; 255 is the last cell.
      {{kRainbow, 8, 129, kNone}, 0, 0},
      {{kRainbow, 8, 129, kNone}, 1, 1},
      {{kRainbow, 8, 129, kNone}, 2, 1},
      {{kRainbow, 8, 129, kNone}, 255, 128},
      {{kRainbow, 8, 129, kCont}, 200, 72},
      // 65 cells: indices 1, 2 and 3 share cell 1.
      {{kRainbow, 8, 65, kNone}, 1, 1},
      {{kRainbow, 8, 65, kNone}, 2, 1},
      {{kRainbow, 8, 65, kNone}, 3, 1},
      {{kRainbow, 8, 65, kNone}, 255, 64},
      {{kRainbow, 8, 65, kCont}, 70, 6},
      {{kRainbow, 8, 256, kFull}, 300, 44},
      // 4-bit screens.
      {{kRainbow, 4, 16, kNone}, 128, 8},
      {{kRainbow, 4, 16, kNone}, 255, 15},
      {{kRainbow, 4, 16, kNone}, 1, 1},
      {{kRainbow, 4, 16, kFull}, 20, 4},
      // The small and the VGA table, and true colour.
      {{kSmall, 24, 256, kNone}, 8, 8},
      {{kSmall, 24, 256, kNone}, 16, 8},
      {{kSmall, 24, 256, kNone}, 9, 1},
      {{kSmall, 24, 256, kNone}, 0, 0},
      {{kVga, 24, 256, kNone}, 17, 1},
      {{kRainbow, 24, 256, kNone}, 257, 1},
      // Values no caller should pass still give a cell of the table.
      {{kRainbow, 24, 256, kNone}, -1, 255},
      {{kRainbow, 8, 129, kNone}, -3, 127},
      {{kRainbow, 4, 16, kNone}, -300, 12},
  };
  for (const auto& t : cases) {
    EXPECT_EQ(vel::cellForIndex(t.c, t.index), t.cell)
        << "depth " << t.c.depth << " cells " << t.c.cellCount << " mode " << t.c.colourCellMode << " index "
        << t.index;
  }
}

TEST(WindowColour, CellShowsTableEntry) {
  struct Case {
    CellMappingContext c;
    int cell, entry;
  };
  const Case cases[] = {
      {{kRainbow, 8, 129, kNone}, 0, 0},    {{kRainbow, 8, 129, kNone}, 1, 1},
      {{kRainbow, 8, 129, kNone}, 128, 255}, {{kRainbow, 8, 65, kNone}, 1, 3},
      {{kRainbow, 8, 65, kNone}, 64, 255},   {{kRainbow, 8, 129, kCont}, 5, 5},
      {{kRainbow, 4, 16, kNone}, 1, 1},      {{kRainbow, 4, 16, kNone}, 14, 254},
      {{kRainbow, 4, 16, kNone}, 15, 255},   {{kRainbow, 4, 16, kCont}, 9, 9},
      {{kSmall, 8, 129, kNone}, 5, 5},       {{kRainbow, 24, 256, kNone}, 77, 77},
  };
  for (const auto& t : cases) EXPECT_EQ(vel::tableEntryForCell(t.c, t.cell), t.entry) << t.cell;
}

TEST(WindowColour, IndexMappingBothWays) {
  EXPECT_EQ(vel::indexMappingFor({kRainbow, 8, 129, kNone}), 1);
  EXPECT_EQ(vel::indexMappingFor({kRainbow, 8, 129, kCont}), 2);
  EXPECT_EQ(vel::indexMappingFor({kRainbow, 8, 65, kNone}), 3);
  EXPECT_EQ(vel::indexMappingFor({kRainbow, 8, 65, kCont}), 4);
  EXPECT_EQ(vel::indexMappingFor({kRainbow, 4, 16, kNone}), 5);
  EXPECT_EQ(vel::indexMappingFor({kRainbow, 4, 16, kFull}), 6);
  EXPECT_EQ(vel::indexMappingFor({kVga, 8, 129, kNone}), 0);
  EXPECT_EQ(vel::indexMappingFor({kRainbow, 24, 256, kNone}), 0);
  // Each mapping agrees with the drawing rule, and a cell read back gives the
  // index whose colour the cell shows.
  for (int index = 0; index < 256; ++index) {
    EXPECT_EQ(vel::indexToCell(1, index), vel::cellForIndex({kRainbow, 8, 129, kNone}, index));
    EXPECT_EQ(vel::indexToCell(3, index), vel::cellForIndex({kRainbow, 8, 65, kNone}, index));
    EXPECT_EQ(vel::indexToCell(5, index), vel::cellForIndex({kRainbow, 4, 16, kNone}, index));
  }
  EXPECT_EQ(vel::cellToIndex(1, 1), 1);
  EXPECT_EQ(vel::cellToIndex(1, 128), 255);
  EXPECT_EQ(vel::cellToIndex(3, 2), 7);
  EXPECT_EQ(vel::cellToIndex(5, 14), 254);
  EXPECT_EQ(vel::cellToIndex(5, 15), 255);
  EXPECT_EQ(vel::cellToIndex(7, 200), 200);
}

void setEntry(int i, int r, int g, int b) {
  vel::rasterColourTable.red[i] = static_cast<unsigned char>(r);
  vel::rasterColourTable.green[i] = static_cast<unsigned char>(g);
  vel::rasterColourTable.blue[i] = static_cast<unsigned char>(b);
}

TEST(WindowColour, NearestTableColour) {
  vel::rasterColourTable = {};
  vel::rasterColourTable.kind = kRainbow;
  for (int i = 0; i < 256; ++i) setEntry(i, 100, 100, 100);
  setEntry(0, 0, 0, 0);
  setEntry(7, 0, 0, 0);
  setEntry(255, 255, 255, 255);
  setEntry(10, 200, 10, 0);
  setEntry(20, 210, 0, 0);
  setEntry(30, 0, 0, 90);
  setEntry(40, 0, 0, 110);
  // Black is entry 0 though entry 7 is black too; white the last entry.
  EXPECT_EQ(vel::qqgind(0, 0, 0), 0);
  EXPECT_EQ(vel::qqgind(255, 255, 255), 255);
  // Blue 0: searched from the top; of the equally distant 10 and 20 the higher wins.
  EXPECT_EQ(vel::qqgind(205, 5, 0), 20);
  // Blue above 0: searched from the bottom; of 30 and 40 (distance 10) the lower wins.
  EXPECT_EQ(vel::qqgind(0, 0, 100), 30);
  // Exact matches end the search where it starts.
  setEntry(50, 100, 100, 0);
  setEntry(60, 100, 100, 0);
  EXPECT_EQ(vel::qqgind(100, 100, 0), 60);
  EXPECT_EQ(vel::qqgind(100, 100, 100), 1);
  // The small table searches entries 0..8 only.
  vel::rasterColourTable.kind = kSmall;
  EXPECT_EQ(vel::qqgind(205, 5, 0), 7);
  setEntry(0, 255, 255, 255);
  setEntry(8, 0, 0, 0);
  EXPECT_EQ(vel::qqgind(0, 0, 0), 8);
  EXPECT_EQ(vel::qqgind(255, 255, 255), 0);
}

}  // namespace
