/*
 * Checks Painter, which turns shapes into SVG elements and keeps the bounding box of what was
 * drawn, together with the dash patterns and the ellipse formula. The Painter tables hold a small
 * drawing function per row; it runs on a fresh Painter, whose svg() or bounds() is then compared.
 * Drawing coordinates have y pointing up and SVG has it pointing down, so (3, 4) is written as 3,
 * -4, while bounds() stays in drawing coordinates.
 */
#include "tools/jwc2svg/painter.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vesk::svg {
namespace {

// The sine and cosine of right angles are not exact in doubles: the cosine of 90 degrees comes out
// near 6e-17, so computed points cannot be compared for equality.
constexpr double kEps = 1e-9;

TEST(DashPixels, SolidOnlyForLineTypeOne) {
  // An empty pattern stands for a solid line.
  EXPECT_TRUE(DashPixels(1).empty());
  std::set<std::vector<double>> patterns;
  for (int32_t ltp = 2; ltp <= 9; ++ltp) {
    SCOPED_TRACE(ltp);
    EXPECT_FALSE(DashPixels(ltp).empty());
    // The set keeps equal patterns only once, so a size of 8 after types 2 to 9 proves that no two
    // of them look alike.
    patterns.insert(DashPixels(ltp));
  }
  EXPECT_EQ(patterns.size(), 8u);  // a pattern of its own for each basic type
  // Numbers outside the basic types, zero and negative ones included, must still give some
  // pattern, or they would be mistaken for type 1.
  for (int32_t ltp : {0, -1, 10, 11, 19, 31, 1000}) {
    SCOPED_TRACE(ltp);
    EXPECT_FALSE(DashPixels(ltp).empty());
  }
}

TEST(Ellipse, ParameterAngleInItsOwnAxes) {
  struct Case {
    Ellipse e;
    double t;
    Pt expected;
  };
  // An Ellipse is given as centre, major radius, ratio of minor to major, and tilt in degrees. The
  // angle is applied in the ellipse's own axes before the tilt: with radius 10, ratio 0.5 and tilt
  // 90, angle 90 is (0, 5) untilted and (-5, 0) once turned.
  const Case cases[] = {
      {{{0, 0}, 10, 1, 0}, 90, {0, 10}},
      {{{5, 5}, 10, 0.5, 0}, 90, {5, 10}},
      {{{0, 0}, 10, 0.5, 90}, 0, {0, 10}},  // the major axis turned up
      {{{0, 0}, 10, 0.5, 90}, 90, {-5, 0}},
      {{{0, 0}, 10, -0.5, 0}, 90, {0, -5}},  // a negative ratio mirrors
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.t);
    const Pt p = c.e.At(c.t);
    EXPECT_NEAR(p.x, c.expected.x, kEps);
    EXPECT_NEAR(p.y, c.expected.y, kEps);
  }
}

// The element each shape writes, at one drawing unit per pixel.
TEST(Painter, ElementsOfEachShape) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*draw)(Painter&);
    std::string expected;
  };
  // Arc takes a start and an end angle, so 270 to 90 is a half turn through zero. The fills take a
  // start and a sweep instead, where -90 runs clockwise. Flipping y reverses the turning sense: a
  // counter-clockwise arc gets sweep flag 0 and a tilt of 30 becomes -30. The whole ellipse starts
  // at 10 * (cos 30, sin 30) = (8.660254, 5), written as 8.660254,-5.
  const Case cases[] = {
      {"solid line",
       [](Painter& p) {
         p.Line({0, 0}, {3, 4}, {255, 1});
       },
       R"(<line x1="0" y1="0" x2="3" y2="-4" stroke="#ff0000" stroke-width="1"/>)"},
      {"dashed line",
       [](Painter& p) {
         p.Line({0, 0}, {3, 4}, {0, 2});
       },
       R"(<line x1="0" y1="0" x2="3" y2="-4" stroke="#000000" stroke-width="1" )"
       R"(stroke-dasharray="6 3"/>)"},
      {"quarter arc",
       [](Painter& p) {
         p.Arc({{0, 0}, 10, 1, 0}, 0, 90, {0, 1});
       },
       R"(<path d="M10,0 A10,10 0 0,0 0,-10" fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"arc over zero",
       [](Painter& p) {
         p.Arc({{0, 0}, 10, 1, 0}, 270, 90, {0, 1});
       },
       R"(<path d="M0,10 A10,10 0 0,0 0,-10" fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"large flat arc",
       [](Painter& p) {
         p.Arc({{0, 0}, 10, 0.5, 0}, 0, 270, {0, 1});
       },
       R"(<path d="M10,0 A10,5 0 1,0 0,5" fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"whole ellipse",
       [](Painter& p) {
         p.Arc({{0, 0}, 10, 0.5, 30}, 0, 360, {0, 1});
       },
       R"(<path d="M8.660254,-5 A10,5 -30 0,0 -8.660254,5 A10,5 -30 0,0 8.660254,-5" )"
       R"(fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"circle",
       [](Painter& p) {
         p.Circle({{1, 2}, 3, 1, 0}, {0, 1});
       },
       R"(<circle cx="1" cy="-2" r="3" fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"sector",
       [](Painter& p) {
         p.FillSector({{0, 0}, 10, 1, 0}, 0, 90, 255);
       },
       R"(<path d="M0,0 L10,0 A10,10 0 0,0 0,-10 Z" fill="#ff0000" fill-rule="evenodd"/>)"},
      {"clockwise sector",
       [](Painter& p) {
         p.FillSector({{0, 0}, 10, 1, 0}, 0, -90, 255);
       },
       R"(<path d="M0,0 L10,0 A10,10 0 0,1 0,10 Z" fill="#ff0000" fill-rule="evenodd"/>)"},
      {"disc",
       [](Painter& p) {
         p.FillSector({{0, 0}, 10, 1, 0}, 0, 360, 255);
       },
       R"(<path d="M10,0 A10,10 0 0,0 -10,0 A10,10 0 0,0 10,0 Z" fill="#ff0000" )"
       R"(fill-rule="evenodd"/>)"},
      {"segment",
       [](Painter& p) {
         p.FillSegment({{0, 0}, 10, 1, 0}, 0, 90, 255);
       },
       R"(<path d="M10,0 A10,10 0 0,0 0,-10 Z" fill="#ff0000" fill-rule="evenodd"/>)"},
      {"ring sector",
       [](Painter& p) {
         p.FillRing({{0, 0}, 10, 1, 0}, 5, 0, 90, 255);
       },
       R"(<path d="M10,0 A10,10 0 0,0 0,-10 L0,-5 A5,5 0 0,1 5,0 Z" fill="#ff0000" )"
       R"(fill-rule="evenodd"/>)"},
      {"whole ring",
       [](Painter& p) {
         p.FillRing({{0, 0}, 10, 1, 0}, 5, 0, 0, 255);
       },
       R"(<path d="M10,0 A10,10 0 0,0 -10,0 A10,10 0 0,0 10,0 Z M5,0 A5,5 0 0,0 -5,0 )"
       R"(A5,5 0 0,0 5,0 Z" fill="#ff0000" fill-rule="evenodd"/>)"},
      {"point",
       [](Painter& p) {
         p.Dot({1, 1}, 2, 0);
       },
       R"(<circle cx="1" cy="-1" r="2" fill="#000000"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // svg() accumulates what is painted, so each row needs a new Painter.
    Painter painter(1.0);
    c.draw(painter);
    EXPECT_EQ(painter.svg(), c.expected + "\n");
  }
}

TEST(Painter, PixelSizesFollowTheFrame) {
  // Stroke width, dashes and dot radius are given in pixels and multiplied by 50: the dash 6 3
  // becomes 300 150 and the radius 2 becomes 100. The line's end at 1000 is a drawing coordinate
  // and stays.
  Painter painter(50.0);  // 50 drawing units per pixel
  painter.Line({0, 0}, {1000, 0}, {0, 2});
  painter.Dot({0, 0}, 2, 0);
  EXPECT_EQ(painter.svg(),
            "<line x1=\"0\" y1=\"0\" x2=\"1000\" y2=\"0\" stroke=\"#000000\" "
            "stroke-width=\"50\" stroke-dasharray=\"300 150\"/>\n"
            "<circle cx=\"0\" cy=\"0\" r=\"100\" fill=\"#000000\"/>\n");
}

TEST(Painter, BoundsCoverShapesButNotLabels) {
  struct Case {
    const char* name;
    void (*draw)(Painter&);
    Bounds expected;
  };
  // Only the drawn part of an arc counts: the quarter gives 0 to 10, not the circle's -10 to 10.
  // In the text box "a" and "b" are half-width, so together they take one full width of 2, from x
  // 1 to 3, and the height 3 leads from y 1 to 4. Label and cross add just their anchor point.
  const Case cases[] = {
      {"line",
       [](Painter& p) {
         p.Line({-1, 2}, {3, -4}, {0, 1});
       },
       {false, -1, -4, 3, 2}},
      {"circle",
       [](Painter& p) {
         p.Circle({{1, 1}, 2, 1, 0}, {0, 1});
       },
       {false, -1, -1, 3, 3}},
      {"quarter arc",
       [](Painter& p) {
         p.Arc({{0, 0}, 10, 1, 0}, 0, 90, {0, 1});
       },
       {false, 0, 0, 10, 10}},
      {"text box",
       [](Painter& p) {
         p.Text(LayoutText(u"ab", {1, 1}, {1, 0}, {2, 3, 0, 0}, 1), 0);
       },
       {false, 1, 1, 3, 4}},
      {"label",
       [](Painter& p) {
         p.Label({5, 6}, u"1", 0, 100);
       },
       {false, 5, 6, 5, 6}},
      {"cross",
       [](Painter& p) {
         p.Cross({5, 6}, 0, 100);
       },
       {false, 5, 6, 5, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Painter painter(1.0);
    c.draw(painter);
    const Bounds& b = painter.bounds();
    ASSERT_FALSE(b.empty);
    EXPECT_NEAR(b.x1, c.expected.x1, kEps);
    EXPECT_NEAR(b.y1, c.expected.y1, kEps);
    EXPECT_NEAR(b.x2, c.expected.x2, kEps);
    EXPECT_NEAR(b.y2, c.expected.y2, kEps);
  }
}

}  // namespace
}  // namespace vesk::svg
