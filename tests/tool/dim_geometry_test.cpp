/*
 * Checks how the geometry of a dimension follows from four points and an axis angle. FindFeet
 * projects the first two points onto the dimension line through the third; PlaceValue then sets
 * the value box at the fourth against those feet, and ExtensionLines joins the measured points to
 * them. Both later steps take the result of FindFeet, so an error there shows up in their tests
 * too. At angle 0 the dimension line is upright, and lengths along it are plain differences of y.
 */
#include "tool/dim_geometry.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/tool/emitted_lines.hpp"
#include "tool/figure_writer.hpp"

namespace vesk {
namespace {

DimPoints Points(double theta, DPoint p1, DPoint p2, DPoint p3, DPoint p4) {
  return DimPoints{theta, p1, p2, p3, p4};
}

// The value box of «1000» in a 2.5 mm type at 1:1.
constexpr long double kHalfWidth = 2.5L;
// Four half-width characters of 1.25 each make a box 5 wide and 2.5 high; these are the halves.
constexpr long double kHalfHeight = 1.25L;

// Half and quarter turns are exact multiples, so they give the extended values nearest
// to pi and pi / 2 themselves.
TEST(DegreesToRadians, UsesTheTruePi) {
  // Compared for equality on purpose: a pi held as a double and widened is off by about 1.2e-16,
  // which an extended long double can tell from these literals.
  EXPECT_EQ(DegreesToRadians(180.0L), 3.14159265358979323846264338327950288L);
  EXPECT_EQ(DegreesToRadians(-180.0L), -3.14159265358979323846264338327950288L);
  EXPECT_EQ(DegreesToRadians(90.0L), 1.57079632679489661923132169163975144L);
  EXPECT_EQ(DegreesToRadians(0.0L), 0.0L);
}

// ---------------------------------------------------------------- FindFeet

TEST(FindFeet, FeetAreLevelWithTheMeasuredPoints) {
  struct Case {
    const char* name;
    DimPoints pts;
    DPoint a, b;
    double length;
    double tolerance;  // 0: exact
  };
  // At angle 0 the feet must be exact, hence tolerance 0; a turned axis brings in rounded sines
  // and cosines. For 30 degrees the line runs along (-0.5, 0.866). The third point lies 383.01
  // along it and the start 0, so A is (100, 500) - 383.01 * (-0.5, 0.866) = (291.51, 168.30). The
  // end lies 861.03 along it, which is also the length.
  const Case cases[] = {
      {"upright", Points(0, {0, 0}, {10, 1000}, {100, 500}, {}), {100, 0}, {100, 1000}, 1000, 0},
      {"start above end",
       Points(0, {0, 1000}, {0, 0}, {100, 500}, {}),
       {100, 1000},
       {100, 0},
       1000,
       0},
      {"line left of the points",
       Points(0, {0, 0}, {10, 1000}, {-100, 500}, {}),
       {-100, 0},
       {-100, 1000},
       1000,
       0},
      {"axis at 30",
       Points(30, {0, 0}, {10, 1000}, {100, 500}, {}),
       {291.50635094610965, 168.30127018922193},
       {-139.00635094610965, 913.97114317029974},
       861.02540378443865,
       1e-9},
      {"axis at 90: a horizontal line",
       Points(90, {0, 0}, {1000, 10}, {500, 100}, {}),
       {0, 100},
       {1000, 100},
       1000,
       1e-9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DimFeet f = FindFeet(c.pts);
    EXPECT_NEAR(f.A.x, c.a.x, c.tolerance);
    EXPECT_NEAR(f.A.y, c.a.y, c.tolerance);
    EXPECT_NEAR(f.B.x, c.b.x, c.tolerance);
    EXPECT_NEAR(f.B.y, c.b.y, c.tolerance);
    EXPECT_NEAR(f.L, c.length, c.tolerance);
  }
}

// ---------------------------------------------------------------- PlaceValue

TEST(PlaceValue, PlacementCaseAndExtensionLength) {
  struct Case {
    const char* name;
    DPoint p1, p2, p4;
    ValuePlace place;
    long double e;  // after the cut at the box
  };
  const DPoint low{0, 0};
  const DPoint high{10, 1000};
  // The extension runs from the foot to the near edge of the box: 1200 - 1000 - 1.25 = 198.75. At
  // 1001 the box already covers the foot, so nothing is cut and 1 remains. The tolerance at a foot
  // lies between 5e-11, still beyond, and 1e-9, inside; within it the extension can come out
  // slightly negative.
  const Case cases[] = {
      {"between the feet", low, high, {100, 500}, ValuePlace::kInside, 0},
      {"beyond the end, cut at the bottom", low, high, {100, 1200}, ValuePlace::kBeyondEnd, 198.75},
      {"level with the start", low, high, {100, 0}, ValuePlace::kBeyondStart, 0},
      {"below the start, cut at the top", low, high, {100, -50}, ValuePlace::kBeyondStart, 48.75},
      {"beyond the end, box not reached", low, high, {100, 1001}, ValuePlace::kBeyondEnd, 1},
      {"a hair below the end counts as beyond",
       low,
       high,
       {100, 1000 - 5e-11},
       ValuePlace::kBeyondEnd,
       (1000 - 5e-11) - 1000.0L},
      {"just inside the end", low, high, {100, 1000 - 1e-9}, ValuePlace::kInside, 0},
      {"start above, beyond the start",
       {0, 1000},
       {0, 0},
       {100, 1300},
       ValuePlace::kBeyondStart,
       298.75},
      {"start above, beyond the end",
       {0, 1000},
       {0, 0},
       {100, -300},
       ValuePlace::kBeyondEnd,
       298.75},
      {"start above, between", {0, 1000}, {0, 0}, {100, 700}, ValuePlace::kInside, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const DimPoints pts = Points(0, c.p1, c.p2, {100, 500}, c.p4);
    const ValueLayout v = PlaceValue(pts, FindFeet(pts), kHalfWidth, kHalfHeight);
    EXPECT_EQ(v.Place, c.place);
    EXPECT_EQ(v.E, c.e);
    // The value points already lie on the line x = 100, so projecting them must not move them.
    EXPECT_EQ(v.V.x, 100);
    EXPECT_EQ(v.V.y, c.p4.y);
  }
}

// P ends the piece that starts at A, Q the piece that ends at B, and K is the lower left corner of
// the box. An upright line is cut by the half height (500 - 1.25), a horizontal one by the half
// width (500 - 2.5).
TEST(PlaceValue, InsideCutEndsAtTheBox) {
  struct Case {
    const char* name;
    DimPoints pts;
    XPoint p, q, k;
  };
  const Case cases[] = {
      {"upright: bottom and top",
       Points(0, {0, 0}, {10, 1000}, {100, 500}, {100, 500}),
       {100, 498.75L},
       {100, 501.25L},
       {97.5L, 498.75L}},
      {"axis at 90: left and right",
       Points(90, {0, 0}, {1000, 10}, {500, 100}, {500, 100}),
       {497.5L, 100},
       {502.5L, 100},
       {497.5L, 98.75L}},
      // A box over both feet meets the line nowhere within it: both pieces stay whole.
      {"box over both feet",
       Points(0, {0, 0}, {0, 2}, {100, 1}, {100, 1}),
       {100, 2},
       {100, 0},
       {97.5L, -0.25L}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ValueLayout v = PlaceValue(c.pts, FindFeet(c.pts), kHalfWidth, kHalfHeight);
    EXPECT_EQ(v.Place, ValuePlace::kInside);
    EXPECT_NEAR(static_cast<double>(v.P.x), static_cast<double>(c.p.x), 1e-11);
    EXPECT_NEAR(static_cast<double>(v.P.y), static_cast<double>(c.p.y), 1e-11);
    EXPECT_NEAR(static_cast<double>(v.Q.x), static_cast<double>(c.q.x), 1e-11);
    EXPECT_NEAR(static_cast<double>(v.Q.y), static_cast<double>(c.q.y), 1e-11);
    EXPECT_NEAR(static_cast<double>(v.K.x), static_cast<double>(c.k.x), 1e-11);
    EXPECT_NEAR(static_cast<double>(v.K.y), static_cast<double>(c.k.y), 1e-11);
  }
}

// ---------------------------------------------------------------- EmitExtensionLines

TEST(EmitExtensionLines, FromTheGapToPastTheLine) {
  struct Case {
    const char* name;
    DPoint p3;
    double gap, over;
    std::vector<std::string> expected;
  };
  // Each line starts at the gap from its measured point and ends past the foot, both counted
  // towards the dimension line: with the point at x = 10 and the line at x = 100, from 12 to 102.
  // With the line at x = 1 and a gap of 5 the first runs from 5 back to 3. A point on the line
  // itself gives no direction, so only its flag line z3 is written.
  const Case cases[] = {
      {"line to the right", {100, 500}, 2, 2, {"z3", "2 0 102 0", "z3", "12 1000 102 1000"}},
      {"line to the left", {-100, 500}, 2, 2, {"z3", "-2 0 -102 0", "z3", "8 1000 -102 1000"}},
      {"gap past the line: drawn backwards",
       {1, 500},
       5,
       2,
       {"z3", "5 0 3 0", "z3", "5 1000 -1 1000"}},
      {"line through the start: its extension vanishes",
       {0, 500},
       2,
       2,
       {"z3", "z3", "8 1000 -2 1000"}},
      {"no gap, no overshoot", {100, 500}, 0, 0, {"z3", "0 0 100 0", "z3", "10 1000 100 1000"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata jg;
    jg.S_Init();
    const DimPoints pts = Points(0, {0, 0}, {10, 1000}, c.p3, {});
    for (const Segment& line : ExtensionLines(pts, FindFeet(pts), c.gap, c.over)) {
      WriteFlaggedLine(line, jg);
    }
    EXPECT_EQ(EmittedLines(jg), c.expected);
  }
}

}  // namespace
}  // namespace vesk
