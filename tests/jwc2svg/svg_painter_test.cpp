/*
 * Checks SvgPainter, which appends an SVG element for every shape painted and returns the
 * collected text from svg(). The shapes are plain values of the draw namespace. One test sends
 * them through draw::PaintShape, which takes the general draw::Shape and paints what it holds; the
 * other calls Paint directly with concrete shape types.
 */
#include "tools/jwc2svg/svg_painter.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vesk::svg {
namespace {

// The element each shape writes, at one drawing unit per pixel.
TEST(SvgPainter, ElementsOfEachShape) {
  struct Case {
    const char* name;
    // One type that can hold any of the shapes, so a single table and loop cover them all.
    draw::Shape shape;
    std::string expected;
  };
  // An SVG arc whose start and end coincide is not drawn, so a full turn is written as two half
  // arcs; the disc then has no edge to the centre. For the ring a sweep of 0 means the full turn.
  // Its two outlines run the same way, and only the evenodd rule leaves the inside open. The ring
  // sector is a single outline: out along the outer arc, then back along the inner one with the
  // opposite sweep flag.
  const Case cases[] = {
      {"solid line", draw::Line{{0, 0}, {3, 4}, {255, 1}},
       R"(<line x1="0" y1="0" x2="3" y2="-4" stroke="#ff0000" stroke-width="1"/>)"},
      {"dashed line", draw::Line{{0, 0}, {3, 4}, {0, 2}},
       R"(<line x1="0" y1="0" x2="3" y2="-4" stroke="#000000" stroke-width="1" )"
       R"(stroke-dasharray="6 3"/>)"},
      {"quarter arc", draw::Arc{{{0, 0}, 10, 1, 0}, 0, 90, {0, 1}},
       R"(<path d="M10,0 A10,10 0 0,0 0,-10" fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"arc over zero", draw::Arc{{{0, 0}, 10, 1, 0}, 270, 90, {0, 1}},
       R"(<path d="M0,10 A10,10 0 0,0 0,-10" fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"large flat arc", draw::Arc{{{0, 0}, 10, 0.5, 0}, 0, 270, {0, 1}},
       R"(<path d="M10,0 A10,5 0 1,0 0,5" fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"whole ellipse", draw::Arc{{{0, 0}, 10, 0.5, 30}, 0, 360, {0, 1}},
       R"(<path d="M8.660254,-5 A10,5 -30 0,0 -8.660254,5 A10,5 -30 0,0 8.660254,-5" )"
       R"(fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"circle", draw::Circle{{{1, 2}, 3, 1, 0}, {0, 1}},
       R"(<circle cx="1" cy="-2" r="3" fill="none" stroke="#000000" stroke-width="1"/>)"},
      {"sector", draw::FilledSector{{{0, 0}, 10, 1, 0}, 0, 90, 255},
       R"(<path d="M0,0 L10,0 A10,10 0 0,0 0,-10 Z" fill="#ff0000" fill-rule="evenodd"/>)"},
      {"clockwise sector", draw::FilledSector{{{0, 0}, 10, 1, 0}, 0, -90, 255},
       R"(<path d="M0,0 L10,0 A10,10 0 0,1 0,10 Z" fill="#ff0000" fill-rule="evenodd"/>)"},
      {"disc", draw::FilledSector{{{0, 0}, 10, 1, 0}, 0, 360, 255},
       R"(<path d="M10,0 A10,10 0 0,0 -10,0 A10,10 0 0,0 10,0 Z" fill="#ff0000" )"
       R"(fill-rule="evenodd"/>)"},
      {"segment", draw::FilledSegment{{{0, 0}, 10, 1, 0}, 0, 90, 255},
       R"(<path d="M10,0 A10,10 0 0,0 0,-10 Z" fill="#ff0000" fill-rule="evenodd"/>)"},
      {"ring sector", draw::FilledRing{{{0, 0}, 10, 1, 0}, 5, 0, 90, 255},
       R"(<path d="M10,0 A10,10 0 0,0 0,-10 L0,-5 A5,5 0 0,1 5,0 Z" fill="#ff0000" )"
       R"(fill-rule="evenodd"/>)"},
      {"whole ring", draw::FilledRing{{{0, 0}, 10, 1, 0}, 5, 0, 0, 255},
       R"(<path d="M10,0 A10,10 0 0,0 -10,0 A10,10 0 0,0 10,0 Z M5,0 A5,5 0 0,0 -5,0 )"
       R"(A5,5 0 0,0 5,0 Z" fill="#ff0000" fill-rule="evenodd"/>)"},
      {"point", draw::Dot{{1, 1}, 2, 0}, R"(<circle cx="1" cy="-1" r="2" fill="#000000"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh painter per row keeps the text of earlier shapes out of the comparison.
    SvgPainter painter(1.0);
    draw::PaintShape(c.shape, painter);
    // Each element ends with a line feed that the table leaves out.
    EXPECT_EQ(painter.svg(), c.expected + "\n");
  }
}

TEST(SvgPainter, PixelSizesFollowTheFrame) {
  // The factor applies to the line's width of one pixel, its dashes and the dot's radius: 6 * 50 =
  // 300, 3 * 50 = 150, 2 * 50 = 100. Coordinates are left alone. The two elements must appear in
  // the order in which they were painted.
  SvgPainter painter(50.0);  // 50 drawing units per pixel
  painter.Paint(draw::Line{{0, 0}, {1000, 0}, {0, 2}});
  painter.Paint(draw::Dot{{0, 0}, 2, 0});
  EXPECT_EQ(painter.svg(),
            "<line x1=\"0\" y1=\"0\" x2=\"1000\" y2=\"0\" stroke=\"#000000\" "
            "stroke-width=\"50\" stroke-dasharray=\"300 150\"/>\n"
            "<circle cx=\"0\" cy=\"0\" r=\"100\" fill=\"#000000\"/>\n");
}

}  // namespace
}  // namespace vesk::svg
