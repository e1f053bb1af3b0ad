/*
 * Checks the arithmetic that turns the dialog's 96 DPI design into pixels at another DPI. A
 * reported DPI is first reduced to a usable one, and a single length is then scaled with halves
 * rounded up. Rectangles are built by scaling their edges rather than their widths, and fonts by
 * scaling only their height. Small tables pin down worked values, while two exhaustive loops cover
 * the whole range from kMinDpi to kMaxDpi.
 */
#include "ui/dpi_scale.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace vesk::ui {
namespace {

// Both limits, 48 and 960, are still accepted. A value outside them is replaced by 96 and not
// pulled to the nearer limit, so 47 gives 96 and not 48.
TEST(SaneDpi, KeepsWhatAScreenMayReportAndFallsBackTo96) {
  struct Case {
    // 64 bits wide, so that both negative values and the largest unsigned 32-bit value arrive
    // unchanged.
    int64_t reported;
    int32_t dpi;
  };
  const Case cases[] = {
      {96, 96},
      {120, 120},
      {144, 144},
      {192, 192},
      {480, 480},
      {48, 48},
      {47, 96},
      {960, 960},
      {961, 96},
      {0, 96},
      {-96, 96},
      {100000, 96},
      {std::numeric_limits<uint32_t>::max(), 96},  // (UINT)-1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.reported);
    EXPECT_EQ(SaneDpi(c.reported), c.dpi);
  }
}

// A half goes towards the larger number, also below zero: -3 at 144 DPI is -4.5 and gives -4,
// where rounding away from zero would give -5.
TEST(ScaleLength, HalvesRoundUp) {
  struct Case {
    int32_t v;
    int32_t dpi;
    int32_t scaled;
  };
  const Case cases[] = {
      {13, 96, 13},  {13, 120, 16},   {13, 144, 20},   {13, 192, 26},  // 16.25, 19.5
      {11, 120, 14}, {11, 144, 17},   {11, 192, 22},                   // 13.75, 16.5
      {1, 120, 1},   {2, 120, 3},     {6, 120, 8},     {10, 120, 13},  // 1.25, 2.5, 7.5, 12.5
      {1, 144, 2},   {505, 144, 758}, {505, 120, 631},                 // 1.5, 757.5, 631.25
      {0, 144, 0},   {-1, 144, -1},   {-3, 144, -4},                   // -1.5 up, -4.5 up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.v) + " at " + std::to_string(c.dpi));
    EXPECT_EQ(ScaleLength(c.v, c.dpi), c.scaled);
  }
}

// The integer formula against the plain arithmetic: a true half is exact in a double
// and every other value lies at least 1/96 away from one, so lround decides alike.
TEST(ScaleLength, AgreesWithRoundedDivisionOverEveryCoordinateAndDpi) {
  for (int32_t dpi = kMinDpi; dpi <= kMaxDpi; ++dpi) {
    // Only lengths from 0 up are compared, because lround takes halves away from zero: for -1 at
    // 144 DPI it gives -2, while ScaleLength gives -1.
    for (int32_t v = 0; v <= 2000; ++v) {
      const auto expected = static_cast<int32_t>(std::lround(double(v) * dpi / kDesignDpi));
      // FAIL leaves the test at the first mismatch, so one wrong formula does not print a message
      // for every pair.
      if (ScaleLength(v, dpi) != expected) {
        FAIL() << v << " at " << dpi << ": " << ScaleLength(v, dpi) << " not " << expected;
      }
    }
  }
}

TEST(ScaleRect, ControlsAtTheCommonDpis) {
  struct Case {
    const char* what;
    Rect design;  // x, y, x + w, y + h
    int32_t dpi;
    Rect scaled;
  };
  const Case cases[] = {
      {"client area", {0, 0, 505, 406}, 96, {0, 0, 505, 406}},
      {"client area", {0, 0, 505, 406}, 120, {0, 0, 631, 508}},
      {"client area", {0, 0, 505, 406}, 144, {0, 0, 758, 609}},
      {"client area", {0, 0, 505, 406}, 192, {0, 0, 1010, 812}},
      {"Edit7", {48, 64, 81, 88}, 96, {48, 64, 81, 88}},
      {"Edit7", {48, 64, 81, 88}, 120, {60, 80, 101, 110}},
      {"Edit7", {48, 64, 81, 88}, 144, {72, 96, 122, 132}},
      {"Edit7", {48, 64, 81, 88}, 192, {96, 128, 162, 176}},
      {"CheckBox1", {8, 232, 153, 249}, 120, {10, 290, 191, 311}},
      {"CheckBox1", {8, 232, 153, 249}, 144, {12, 348, 230, 374}},
      {"CheckBox1", {8, 232, 153, 249}, 192, {16, 464, 306, 498}},
      {"Memo1", {311, 1, 500, 226}, 120, {389, 1, 625, 283}},
      {"Memo1", {311, 1, 500, 226}, 144, {467, 2, 750, 339}},
      {"Memo1", {311, 1, 500, 226}, 192, {622, 2, 1000, 452}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " at " + std::to_string(c.dpi));
    const Rect& d = c.design;
    // The table holds edges, but ScaleRect takes a width and height and has to scale x + w itself.
    // Memo1 at 144 DPI runs from 466.5, rounded to 467, to 750. Its width of 189 scaled alone
    // would be 284 and end at 751.
    EXPECT_EQ(ScaleRect(d.left, d.top, d.width(), d.height(), c.dpi), c.scaled);
  }
}

// Scaling x and w each on its own would give 2 + 2 at 144 DPI for a control at x 1, w 1,
// running one pixel into its neighbour at x 2 (3).
TEST(ScaleRect, EdgesThatTouchInTheDesignTouchAtEveryDpi) {
  for (int32_t dpi = kMinDpi; dpi <= kMaxDpi; ++dpi) {
    for (int32_t x = 0; x <= 120; ++x) {
      for (int32_t w = 1; w <= 40; ++w) {
        // The two rectangles share the vertical edge x + w and the horizontal edge 365, each
        // reached once as a start and once as a start plus a size. Both ways must round to the
        // same pixel.
        const Rect left = ScaleRect(x, 365, w, 41, dpi);
        const Rect right = ScaleRect(x + w, 0, 7, 365, dpi);
        ASSERT_EQ(left.right, right.left) << x << " + " << w << " at " << dpi;
        ASSERT_EQ(right.bottom, left.top) << x << " + " << w << " at " << dpi;
      }
    }
  }
}

TEST(ScaledPlace, IsTheRowsRectangleScaled) {
  // A layout row stores a width and height, so the right edge is 311 + 189 = 500, which is 750 at
  // 144 DPI, and the bottom is 1 + 225 = 226, which is 339.
  const ControlLayout memo{.x = 311, .y = 1, .w = 189, .h = 225};
  EXPECT_EQ(ScaledPlace(memo, 144), (Rect{467, 2, 750, 339}));
  EXPECT_EQ(ScaledPlace(memo, 96), (Rect{311, 1, 500, 226}));
}

TEST(ScaleFont, PixelHeightScalesAndTheFaceStays) {
  struct Case {
    int32_t dpi;
    int32_t tahoma;
    int32_t gothic;
  };
  // Heights round like any other length: at 120 DPI 13 becomes 16.25 and so 16, while 11 becomes
  // 13.75 and so 14. The face name and the character set must come through unchanged.
  const Case cases[] = {{96, 13, 11}, {120, 16, 14}, {144, 20, 17}, {192, 26, 22}};
  const FontDesign tahoma{u"Tahoma", 13, FontCharset::kDefault};
  const FontDesign gothic{u"ＭＳ ゴシック", 11, FontCharset::kShiftJis};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    EXPECT_EQ(ScaleFont(tahoma, c.dpi), (FontDesign{u"Tahoma", c.tahoma, FontCharset::kDefault}));
    EXPECT_EQ(ScaleFont(gothic, c.dpi),
              (FontDesign{u"ＭＳ ゴシック", c.gothic, FontCharset::kShiftJis}));
  }
}

}  // namespace
}  // namespace vesk::ui
