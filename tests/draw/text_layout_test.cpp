/*
 * Checks text layout from the record to the box on the drawing. TextSizeOf picks the character
 * size, LayoutText turns text, anchor, direction, size and scale into a box with one offset per
 * character, and TextBoxCorners and HasGlyphs read that layout. The expected numbers are worked
 * out by hand, so a change to the width rule shows here.
 */
#include "draw/text_layout.hpp"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace vesk::draw {
namespace {

constexpr double kEps = 1e-9;

std::array<TJwwMojisyu, 11> Types() {
  // Slots 3 and 10 are filled and the others stay zero, so a lookup in a wrong slot does not match
  // the expected sizes.
  std::array<TJwwMojisyu, 11> types{};
  types[3] = {3.0, 4.0, 0.5, 5};
  types[10] = {6.0, 3.0, 1.0, 2};
  return types;
}

TEST(TextSizeOf, TextTypesFromTheTableFreeSizeFromTheRecord) {
  struct Case {
    int32_t cn;
    TextSize expected;
  };
  const Case cases[] = {
      {3, {3.0, 4.0, 0.5, 5}},   {10, {6.0, 3.0, 1.0, 2}}, {0, {2.0, 2.5, 0.25, 7}},  // free size
      {11, {2.0, 2.5, 0.25, 7}},  // no such type: the record's own size
      {-1, {2.0, 2.5, 0.25, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cn);
    TJwwEntText text;
    text.cn = c.cn;
    text.mw = 2.0;
    text.mh = 2.5;
    text.md = 0.25;
    text.att.Col = 7;
    const TextSize size = TextSizeOf(text, Types());
    EXPECT_EQ(size.mw, c.expected.mw);
    EXPECT_EQ(size.mh, c.expected.mh);
    EXPECT_EQ(size.md, c.expected.md);
    EXPECT_EQ(size.col, c.expected.col);
  }
}

// The box is as wide as the tool's value box: half-width characters take half a width
// and half a spacing, the others a whole one, every character its spacing.
TEST(LayoutText, BoxAndCharacterOffsetsFollowTheWidthRule) {
  struct Case {
    std::u16string text;
    TextSize size;
    double scale;
    double width;
    double height;
    std::vector<double> offsets;
  };
  // A full-width character advances by (mw + md) * scale and a half-width one by half of that. In
  // the third case (3 + 0.5) * 50 is 175, so two full and two half advances make 2 * 175 + 2 *
  // 87.5 = 525. The last character's spacing is part of the width, and the height is mh * scale.
  const Case cases[] = {
      {u"1,235", {2.5, 2.5, 0, 0}, 1, 6.25, 2.5, {0, 1.25, 2.5, 3.75, 5}},
      {u"１，２３５mm", {2.5, 2.5, 0.5, 0}, 1, 18, 2.5, {0, 3, 6, 9, 12, 15, 16.5}},
      {u"洋室 6", {3, 3, 0.5, 0}, 50, 525, 150, {0, 175, 350, 437.5}},
      {u"a\U0001F600b", {2, 2, 0, 0}, 1, 4, 2, {0, 1, 3}},  // a pair is one character
      {u"", {2, 2, 0, 0}, 1, 0, 2, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width);
    // The direction has length 10 to show that its length does not stretch the box.
    const TextLayout layout = LayoutText(c.text, {1, 2}, {10, 0}, c.size, c.scale);
    EXPECT_NEAR(layout.width, c.width, kEps);
    EXPECT_NEAR(layout.height, c.height, kEps);
    ASSERT_EQ(layout.offsets.size(), c.offsets.size());
    for (size_t i = 0; i < c.offsets.size(); ++i) {
      EXPECT_NEAR(layout.offsets[i], c.offsets[i], kEps);
    }
  }
}

TEST(LayoutText, DirectionTurnsTheBoxAboutItsAnchor) {
  struct Case {
    DPoint direction;
    double angle;
    std::vector<DPoint> corners;
  };
  // Two half-width characters of size 4 make a box 4 wide and 2 high. Its corners start at the
  // anchor, follow the text direction, then go up and back. For (0, 3) the text runs up and its
  // own up points to -x, so the box reaches from x = 1 to x = -1.
  const Case cases[] = {
      {{10, 0}, 0, {{1, 2}, {5, 2}, {5, 4}, {1, 4}}},
      {{0, 3}, 90, {{1, 2}, {1, 6}, {-1, 6}, {-1, 2}}},
      {{-1, 0}, 180, {{1, 2}, {-3, 2}, {-3, 0}, {1, 0}}},
      {{0, 0}, 0, {{1, 2}, {5, 2}, {5, 4}, {1, 4}}},  // no direction: along x
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    const TextLayout layout = LayoutText(u"ab", {1, 2}, c.direction, {4, 2, 0, 0}, 1);
    EXPECT_NEAR(layout.angle, c.angle, kEps);
    const std::vector<DPoint> corners = TextBoxCorners(layout);
    ASSERT_EQ(corners.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(corners[i].x, c.corners[i].x, kEps);
      EXPECT_NEAR(corners[i].y, c.corners[i].y, kEps);
    }
  }
}

TEST(HasGlyphs, NothingForAnEmptyTextOrABoxWithoutHeight) {
  EXPECT_TRUE(HasGlyphs(LayoutText(u"a", {0, 0}, {1, 0}, {2, 2, 0, 0}, 1)));
  EXPECT_FALSE(HasGlyphs(LayoutText(u"", {0, 0}, {1, 0}, {2, 2, 0, 0}, 1)));
  EXPECT_FALSE(HasGlyphs(LayoutText(u"a", {0, 0}, {1, 0}, {2, 0, 0, 0}, 1)));
  // The size has a height of 2, but a scale of 0 brings the box's height to 0.
  EXPECT_FALSE(HasGlyphs(LayoutText(u"a", {0, 0}, {1, 0}, {2, 2, 0, 0}, 0)));
}

}  // namespace
}  // namespace vesk::draw
