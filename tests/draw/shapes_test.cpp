#include "draw/shapes.hpp"

#include <gtest/gtest.h>

namespace vesk::draw {
namespace {

// A label stands above and to the right of its point, as large in pixels whatever the
// drawing's size.
TEST(LabelLayout, BesideItsPointSizedInPixels) {
  const Label label{{100, 200}, u"12", 0, 10};
  const TextLayout at_one = LabelLayout(label, 1.0);
  EXPECT_EQ(at_one, LayoutText(u"12", {104, 204}, {1, 0}, {1, 1, 0, 0}, 10));
  const TextLayout at_fifty = LabelLayout(label, 50.0);
  EXPECT_EQ(at_fifty.anchor, (DPoint{300, 400}));
  EXPECT_EQ(at_fifty.height, 500);
  EXPECT_EQ(at_fifty.offsets, (std::vector<double>{0, 250}));
}

}  // namespace
}  // namespace vesk::draw
