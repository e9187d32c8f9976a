// Support of the drawing tests: the library at level 1 on the default page
// (without a plot file) and a record of every call of the device dispatcher.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/types.h"

namespace dt {

struct Draw {
  double x, y;
  int pen;
};

// Everything that reached the dispatcher since the test started.
std::vector<Draw>& draws();
// The draws, then forgets them.
std::vector<Draw> takeDraws();
// Moves (pen 3) among them.
int moveCount(const std::vector<Draw>& d);
// The pieces of a recording: each move starts a new one.
std::vector<std::vector<Draw>> pieces(const std::vector<Draw>& d);

// Level 1 on the page DA4L in CM, device code 201, drawing defaults.
void atLevel(int level = 1);

// Level 2 inside a linear axis system: user (x, y) at plot
// (originX + scaleX x, originY - scaleY y), clipped to the page, not checked.
void linearAxes(double scaleX, double scaleY, double originX, double originY);

class DrawTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
};

// "x y pen" of each draw, coordinates rounded to 0.01, for readable failures.
std::string show(const std::vector<Draw>& d);
// Same pens and coordinates within tol.
bool sameDraws(const std::vector<Draw>& a, const std::vector<Draw>& b, double tol);

}  // namespace dt

// Compares recorded draws with expected ones within a tolerance.
#define EXPECT_DRAWS(actual, ...)                                               \
  do {                                                                          \
    const std::vector<dt::Draw> expected_ = __VA_ARGS__;                        \
    const std::vector<dt::Draw> actual_ = (actual);                             \
    EXPECT_TRUE(dt::sameDraws(actual_, expected_, 0.01))                        \
        << "actual:   " << dt::show(actual_) << "\nexpected: " << dt::show(expected_); \
  } while (0)
