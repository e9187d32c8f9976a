// The case table of the isosurfaces, checked independently of the tool that
// generates it: classes, triangle counts, the edges the triangles lie on, and
// that the triangles of each case make surface pieces that end on the faces
// of the cell.
#include "graf3d/iso_cases.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

const int kClasses[128] = {
    0, 1, 1, 2, 1, 3, 2, 5, 1, 2, 3, 5, 2, 5, 5, 8, 1, 2, 3, 5, 4, 6, 6, 11, 3, 5, 7, 9, 6, 14, 12, 5,
    1, 3, 2, 5, 3, 7, 5, 9, 4, 6, 6, 14, 6, 12, 11, 5, 2, 5, 5, 8, 6, 12, 14, 5, 6, 11, 12, 5, 10, 6, 6, 2,
    1, 4, 3, 6, 2, 6, 5, 14, 3, 6, 7, 12, 5, 11, 9, 5, 3, 6, 7, 12, 6, 10, 12, 6, 7, 12, 13, 7, 12, 6, 7, 3,
    2, 6, 5, 11, 5, 12, 8, 5, 6, 10, 12, 6, 14, 6, 5, 2, 5, 14, 9, 5, 11, 6, 5, 2, 12, 6, 7, 3, 6, 4, 3, 1};

// Corner positions (x, y, z) of corners 1..8 and the corners of edges 1..12.
const int kCorner[9][3] = {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0},
                           {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
const int kEdge[13][2] = {{0, 0}, {1, 2}, {2, 3}, {3, 4}, {4, 1}, {5, 6}, {6, 7},
                          {7, 8}, {8, 5}, {1, 5}, {2, 6}, {3, 7}, {4, 8}};

bool below(int f, int corner) { return ((f >> (corner - 1)) & 1) != 0; }

std::vector<std::vector<int>> triangles(int f) {
  const std::int8_t* row = vel::isoCaseRow(f);
  std::vector<std::vector<int>> t;
  for (int k = 0; k < 4 && row[1 + 3 * k] != 0; ++k) t.push_back({row[1 + 3 * k], row[2 + 3 * k], row[3 + 3 * k]});
  return t;
}

// True when the midpoints of the two edges lie on one face of the cell.
bool onOneFace(int e1, int e2) {
  for (int axis = 0; axis < 3; ++axis) {
    const int a = kCorner[kEdge[e1][0]][axis] + kCorner[kEdge[e1][1]][axis];
    const int b = kCorner[kEdge[e2][0]][axis] + kCorner[kEdge[e2][1]][axis];
    if (a == b && (a == 0 || a == 2)) return true;
  }
  return false;
}

}  // namespace

TEST(IsoCases, EveryRowHasItsClassAndCutsTheCrossedEdges) {
  for (int f = 0; f < 128; ++f) {
    const std::int8_t* row = vel::isoCaseRow(f);
    ASSERT_EQ(row[0], kClasses[f]) << "case " << f;
    const auto t = triangles(f);
    EXPECT_EQ(static_cast<int>(t.size()), vel::NTRRAY[row[0]]) << "case " << f;
    for (size_t k = 1 + 3 * t.size(); k < 13; ++k) EXPECT_EQ(row[k], 0) << "case " << f;
    std::set<int> used, crossed;
    for (const auto& tri : t) {
      EXPECT_EQ(std::set<int>(tri.begin(), tri.end()).size(), 3u) << "case " << f;
      for (int e : tri) {
        ASSERT_GE(e, 1);
        ASSERT_LE(e, 12);
        // Every triangle edge joins a corner below and one not below.
        EXPECT_NE(below(f, kEdge[e][0]), below(f, kEdge[e][1])) << "case " << f << " edge " << e;
        used.insert(e);
      }
    }
    for (int e = 1; e <= 12; ++e) {
      if (below(f, kEdge[e][0]) != below(f, kEdge[e][1])) crossed.insert(e);
    }
    EXPECT_EQ(used, crossed) << "case " << f;
  }
}

TEST(IsoCases, TrianglesCloseUpInsideTheCell) {
  // A side shared by no other triangle of the case is an outline of the
  // surface piece and must lie on a face of the cell; inside the cell every
  // side is shared by exactly two triangles.
  for (int f = 1; f < 128; ++f) {
    std::map<std::pair<int, int>, int> sides;
    for (const auto& t : triangles(f)) {
      for (int k = 0; k < 3; ++k) {
        const int a = t[k], b = t[(k + 1) % 3];
        ++sides[{a < b ? a : b, a < b ? b : a}];
      }
    }
    for (const auto& [side, n] : sides) {
      if (n == 1) {
        EXPECT_TRUE(onOneFace(side.first, side.second)) << "case " << f << " side " << side.first << "-" << side.second;
      } else {
        EXPECT_EQ(n, 2) << "case " << f;
        EXPECT_FALSE(onOneFace(side.first, side.second)) << "case " << f;
      }
    }
  }
}

TEST(IsoCases, BaseRowsAndGivenRowsStandAsTheyAre) {
  const std::map<int, std::vector<std::vector<int>>> rows = {
      {1, {{1, 4, 9}}},
      {3, {{4, 2, 10}, {10, 4, 9}}},
      {5, {{1, 4, 9}, {2, 3, 11}}},
      {20, {{5, 8, 9}, {2, 3, 11}}},
      {7, {{4, 3, 9}, {9, 10, 11}, {11, 9, 3}}},
      {21, {{8, 4, 1}, {1, 8, 5}, {2, 3, 11}}},
      {26, {{5, 8, 9}, {1, 2, 10}, {3, 4, 12}}},
      {15, {{9, 10, 11}, {11, 12, 9}}},
      {27, {{8, 5, 10}, {10, 8, 2}, {2, 8, 12}, {12, 2, 3}}},
      {60, {{2, 4, 12}, {12, 2, 11}, {8, 6, 10}, {10, 8, 9}}},
      {23, {{3, 4, 8}, {8, 3, 10}, {10, 8, 5}, {10, 11, 3}}},
      {30, {{5, 8, 9}, {1, 4, 10}, {10, 4, 12}, {12, 11, 10}}},
      {90, {{1, 4, 9}, {2, 3, 11}, {5, 6, 10}, {7, 8, 12}}},
      {29, {{2, 11, 12}, {12, 8, 5}, {5, 12, 2}, {2, 5, 1}}},
      {2, {{1, 2, 10}}},
      {4, {{2, 3, 11}}},
      {8, {{3, 4, 12}}},
      {16, {{5, 8, 9}}},
      {32, {{5, 6, 10}}},
      {64, {{6, 7, 11}}},
      {127, {{7, 8, 12}}},
      {63, {{6, 8, 12}, {12, 6, 11}}},
      {85, {{1, 5, 4}, {4, 8, 5}, {2, 6, 3}, {3, 7, 6}}},
  };
  for (const auto& [f, expected] : rows) EXPECT_EQ(triangles(f), expected) << "case " << f;
  EXPECT_TRUE(triangles(0).empty());
  const int counts[15] = {0, 1, 2, 2, 2, 3, 3, 3, 2, 4, 4, 4, 4, 4, 4};
  for (int c = 0; c < 15; ++c) EXPECT_EQ(vel::NTRRAY[c], counts[c]);
}
