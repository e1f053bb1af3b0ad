// Picker-list positions to colour and line-type numbers, and display colours.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "exchange/jgdata.hpp"

namespace vesk {
namespace {

// Checks how a picker position becomes a colour or line-type number, and how a colour number
// becomes a packed display colour. The first two lookups read the object's current values for
// positions of 0 or less, while the display lookup is static and needs no object.
struct Mapping {
  int32_t in;
  int32_t out;
};

TEST(GetColorItems, MapsListPositionsToColourNumbers) {
  TJGdata g;
  g.CurCol = 6;
  // Positions 1 to 9 stay as they are and later ones gain 91, so 10 gives 101. INT32_MAX - 91 is
  // the last position that does not wrap.
  const Mapping cases[] = {
      {0, 6},    {-3, 6},   {INT32_MIN, 6}, {1, 1},    {9, 9},
      {10, 101}, {25, 116}, {40, 131},      {26, 117}, {INT32_MAX - 91, INT32_MAX}};
  for (const Mapping& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(g.GetColorItems(c.in), c.out);
  }
}

TEST(GetLtypeItems, MapsListPositionsToLineTypeNumbers) {
  TJGdata g;
  g.CurLtp = 4;
  // From 10 to 18 the shift is 1, and from 19 on it is 12, so 19 gives 31.
  const Mapping cases[] = {{0, 4},   {-1, 4},  {1, 1},
                           {9, 9},   {10, 11}, {18, 19},
                           {19, 31}, {25, 37}, {INT32_MAX - 12, INT32_MAX}};
  for (const Mapping& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(g.GetLtypeItems(c.in), c.out);
  }
}

TEST(ListPositions, FollowTheCurrentValuesAtTheTimeOfTheCall) {
  TJGdata g;
  g.CurCol = 3;
  g.CurLtp = 2;
  EXPECT_EQ(g.GetColorItems(0), 3);
  EXPECT_EQ(g.GetLtypeItems(-5), 2);
  // 105 comes back unchanged: a current value is already a number and is not shifted like a
  // position.
  g.CurCol = 105;
  g.CurLtp = 33;
  EXPECT_EQ(g.GetColorItems(0), 105);
  EXPECT_EQ(g.GetLtypeItems(-5), 33);
}

// Positions beyond the top of the 32-bit range wrap instead of overflowing.
TEST(ListPositions, WrapAtTheTopOfTheRange) {
  TJGdata g;
  EXPECT_EQ(g.GetColorItems(INT32_MAX), INT32_MIN + 90);
  EXPECT_EQ(g.GetLtypeItems(INT32_MAX), INT32_MIN + 11);
}

TEST(GetColorDisp, GivesTheDisplayColourOfEveryListedNumber) {
  // r + g * 256 + b * 65536
  const Mapping cases[] = {
      {1, 12632064},   {2, 0},          {3, 49152},      {4, 49344},      {5, 12583104},
      {6, 16711680},   {7, 8421376},    {8, 8388863},    {9, 16744703},   {101, 0},
      {102, 255},      {103, 65280},    {104, 16711680}, {105, 65535},    {106, 16711935},
      {107, 16776960}, {108, 0},        {109, 8388800},  {110, 4227264},  {111, 33023},
      {112, 8437888},  {113, 16744448}, {114, 16728192}, {115, 12632256}, {116, 8421504},
  };
  for (const Mapping& c : cases) {
    SCOPED_TRACE(c.in);
    EXPECT_EQ(TJGdata::GetColorDisp(c.in), c.out);
  }
}

TEST(GetColorDisp, GivesZeroForNumbersWithoutAnEntry) {
  // These lie around the two listed ranges, 1 to 9 and 101 to 116.
  for (int32_t col : {0, 10, 11, 100, 117, -1, 16777215, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(col);
    EXPECT_EQ(TJGdata::GetColorDisp(col), 0);
  }
}

}  // namespace
}  // namespace vesk
