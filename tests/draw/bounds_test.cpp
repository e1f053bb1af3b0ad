/*
 * Feeds shapes to AddBounds and compares the box it grows in the Bounds passed to it. Shapes with
 * an extent are held to their corners, while a label, a cross and a dot count only by their point,
 * whatever their size. An outline, or points that are not finite, must leave the box empty.
 */
#include "draw/bounds.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace vesk::draw {
namespace {

constexpr double kEps = 1e-9;

TEST(AddBounds, ShapesByTheirExtentNotesByTheirPoint) {
  struct Case {
    const char* name;
    Shape shape;
    Bounds expected;
  };
  // Each expected box is the empty flag, then x1, y1, x2, y2. The segment starts at 90 degrees and
  // sweeps another 90, so it runs from (0, 10) to (-10, 0).
  const Case cases[] = {
      {"line", Line{{-1, 2}, {3, -4}, {0, 1}}, {false, -1, -4, 3, 2}},
      {"circle", Circle{{{1, 1}, 2, 1, 0}, {0, 1}}, {false, -1, -1, 3, 3}},
      {"quarter arc", Arc{{{0, 0}, 10, 1, 0}, 0, 90, {0, 1}}, {false, 0, 0, 10, 10}},
      {"sector with its centre", FilledSector{{{0, 0}, 10, 1, 0}, 0, 90, 0}, {false, 0, 0, 10, 10}},
      {"segment without it", FilledSegment{{{0, 0}, 10, 1, 0}, 90, 90, 0}, {false, -10, 0, 0, 10}},
      {"text box",
       Text{LayoutText(u"ab", {1, 1}, {1, 0}, {2, 3, 0, 0}, 1), 0},
       {false, 1, 1, 3, 4}},
      {"circle of a marker",
       Marker{MarkerShape(4, {0, 0}, 0, 2), 0},
       {false, -2.5, -2.5, 2.5, 2.5}},
      {"label", Label{{5, 6}, u"1", 0, 100}, {false, 5, 6, 5, 6}},
      {"cross", Cross{{5, 6}, 0, 100}, {false, 5, 6, 5, 6}},
      {"dot", Dot{{5, 6}, 100, 0}, {false, 5, 6, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bounds b;
    AddBounds(c.shape, b);
    ASSERT_FALSE(b.empty);
    EXPECT_NEAR(b.x1, c.expected.x1, kEps);
    EXPECT_NEAR(b.y1, c.expected.y1, kEps);
    EXPECT_NEAR(b.x2, c.expected.x2, kEps);
    EXPECT_NEAR(b.y2, c.expected.y2, kEps);
  }
}

TEST(AddBounds, OutlinesAndPointsThatAreNotFiniteAddNothing) {
  const double inf = std::numeric_limits<double>::infinity();
  // Both calls share one box, so a point added by either would show.
  Bounds b;
  AddBounds(Outline{{{0, 0}, {1, 1}}, 0, 1}, b);
  AddBounds(Line{{inf, 0}, {0, std::numeric_limits<double>::quiet_NaN()}, {}}, b);
  EXPECT_TRUE(b.empty);
}

}  // namespace
}  // namespace vesk::draw
