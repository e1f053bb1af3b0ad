/*
 * Pins the exact text the SVG writer produces, from single numbers, colours and escaped strings up
 * to elements, paths, whole documents and laid-out text. Most tests walk a table of inputs and
 * expected strings, and compare character for character, so attribute order and spacing count too.
 * Drawing coordinates have y pointing up and SVG has it pointing down, so the geometry cases
 * expect y negated. The text cases first pass through draw::LayoutText, and so depend on its
 * character placement as well as on the writer.
 */
#include "tools/jwc2svg/svg_writer.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace vesk::svg {
namespace {

TEST(SvgNumber, ShortLocaleFreeForm) {
  struct Case {
    double value;
    const char* text;
  };
  // Values are rounded to six decimals, then trailing zeros go: 99.9999996 becomes 100.000000 and
  // is written "100". Large values get no exponent, and NaN and infinity become "0", so an
  // attribute still holds a plain number.
  const Case cases[] = {
      {0.0, "0"},
      {-0.0, "0"},
      {1.5, "1.5"},
      {-2.25, "-2.25"},
      {1234567.0, "1234567"},
      {2.0 / 3.0, "0.666667"},  // rounded at the sixth decimal
      {1.0 / 3.0, "0.333333"},
      {-1e-7, "0"},         // no "-0" after rounding
      {0.1 + 0.2, "0.3"},   // the binary noise is cut away
      {99.9999996, "100"},  // carry into the integer part
      {1e20, "100000000000000000000"},
      {std::numeric_limits<double>::quiet_NaN(), "0"},
      {std::numeric_limits<double>::infinity(), "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SvgNumber(c.value), c.text);
  }
}

TEST(SvgColor, PackedRedGreenBlue) {
  struct Case {
    int32_t packed;
    const char* text;
  };
  // Red is the lowest byte, the reverse of the order in "#rrggbb": 33023 is 0x80FF, so red is FF
  // and green 80. -1 has all its bits set and gives white.
  const Case cases[] = {
      {0, "#000000"},          {255, "#ff0000"},  // red in the low byte
      {33023, "#ff8000"},                         // r 255, g 128
      {12632064, "#00c0c0"},                      // colour number 1
      {0x7F0000FF, "#ff0000"},                    // the byte above blue is ignored
      {-1, "#ffffff"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SvgColor(c.packed), c.text);
  }
}

TEST(SvgEscape, EntitiesAndCharactersXmlCannotHold) {
  struct Case {
    std::u16string text;
    std::string escaped;
  };
  const Case cases[] = {
      {u"a&b<c>d\"e'f", "a&amp;b&lt;c&gt;d&quot;e&apos;f"},
      {u"&amp;", "&amp;amp;"},            // escaped again, not passed through
      {u"洋室　６帖", "洋室　６帖"},      // UTF-8
      {u"a\u0001b\u001Fc\td", "abc\td"},  // control characters dropped, tab kept
      {u"x\uFFFEy\uFFFF", "xy"},
      {std::u16string(u"p") + char16_t(0xD800) + u"q", "p\xEF\xBF\xBDq"},  // lone surrogate
      {u"\U0001F600", "\xF0\x9F\x98\x80"},  // a pair stays one character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.escaped);
    EXPECT_EQ(SvgEscape(c.text), c.escaped);
  }
}

TEST(SvgElements, FlipYAndWriteStrokes) {
  // Colour, width and dash lengths; with an empty dash list no stroke-dasharray is written.
  const Stroke solid{255, 0.5, {}};
  const Stroke dashed{0, 2, {6, 3}};
  struct Case {
    std::string element;
    std::string expected;
  };
  // The writer runs while this table is being built; the loop below only compares the finished
  // strings.
  const Case cases[] = {
      {SvgLine({10, 20}, {30, -40}, solid),
       R"(<line x1="10" y1="-20" x2="30" y2="40" stroke="#ff0000" stroke-width="0.5"/>)"},
      {SvgLine({0, 0}, {1, 1}, dashed),
       R"(<line x1="0" y1="0" x2="1" y2="-1" stroke="#000000" stroke-width="2" )"
       R"(stroke-dasharray="6 3"/>)"},
      {SvgPolyline({{0, 0}, {1, 2}, {3, -4}}, solid),
       R"(<polyline points="0,0 1,-2 3,4" fill="none" stroke="#ff0000" stroke-width="0.5"/>)"},
      {SvgPolygonFill({{0, 0}, {1, 0}, {0, 1}}, 65280),
       R"(<polygon points="0,0 1,0 0,-1" fill="#00ff00"/>)"},
      {SvgCircleStroke({5, 6}, 2, solid),
       R"(<circle cx="5" cy="-6" r="2" fill="none" stroke="#ff0000" stroke-width="0.5"/>)"},
      {SvgCircleFill({5, -6}, 1.25, 0), R"(<circle cx="5" cy="6" r="1.25" fill="#000000"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(c.element, c.expected);
  }
}

TEST(PathBuilder, ArcsTurnTheWayTheDrawingDoes) {
  PathBuilder path;
  path.MoveTo({10, 0});
  // Mirroring y reverses both the tilt and the turn: 30 becomes -30, and counter-clockwise gives
  // sweep flag 0.
  path.ArcTo({0, 10}, 10, 5, 30, false, true);  // counter-clockwise on the drawing
  path.LineTo({0, 0});
  // The large-arc flag passes through unchanged as 1, while clockwise becomes sweep flag 1.
  path.ArcTo({10, 0}, 10, 10, 0, true, false);
  path.Close();
  EXPECT_EQ(path.d(), "M10,0 A10,5 -30 0,0 0,-10 L0,0 A10,10 0 1,1 10,0 Z");
}

TEST(SvgDocument, FrameWhiteBackgroundAndPixelSize) {
  // The box spans y from -100 to 500, so its top edge becomes -500 in the viewBox. The factor
  // applies to the pixel size alone: 1100 gives 1200, and 600 gives 654.5…, written as 655.
  const std::string doc = SvgDocument({-50, -100, 1100, 600}, 1200.0 / 1100.0, "<g/>\n");
  EXPECT_EQ(doc,
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"1200\" height=\"655\" "
            "viewBox=\"-50 -500 1100 600\">\n"
            "<rect x=\"-50\" y=\"-500\" width=\"1100\" height=\"600\" fill=\"#ffffff\"/>\n"
            "<g/>\n"
            "</svg>\n");
}

TEST(SvgText, CharactersPlacedOneByOneUprightAndEscaped) {
  struct Case {
    std::u16string text;
    DPoint anchor;
    DPoint direction;
    draw::TextSize size;
    std::string expected;
  };
  const std::string font = std::string(" font-family=\"") + kFontFamily + "\"";
  // The horizontal scale is character width over height, 2 / 4 = 0.5 in the first case. The x list
  // is in units before that scale, so steps of 2 there are 1 on the drawing. The direction need
  // not have length 1: {10, 0} gives rotate(0), and {0, 1} gives -90 because y is flipped.
  const Case cases[] = {
      {u"1,0",
       {100, 200},
       {10, 0},
       {2, 4, 0, 0},
       "<text transform=\"translate(100,-200) rotate(0) scale(0.5,1)\" x=\"0 2 4\" "
       "y=\"-0.48\" font-size=\"4\"" +
           font + " fill=\"#000000\" xml:space=\"preserve\">1,0</text>"},
      {u"<&>",
       {0, 0},
       {0, 1},
       {4, 4, 0, 0},
       "<text transform=\"translate(0,0) rotate(-90) scale(1,1)\" x=\"0 2 4\" y=\"-0.48\" "
       "font-size=\"4\"" +
           font + " fill=\"#000000\" xml:space=\"preserve\">&lt;&amp;&gt;</text>"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    EXPECT_EQ(SvgText(draw::LayoutText(c.text, c.anchor, c.direction, c.size, 1), 0), c.expected);
  }
}

TEST(SvgText, NothingForAnEmptyTextOrABoxWithoutHeight) {
  EXPECT_EQ(SvgText(draw::LayoutText(u"", {0, 0}, {1, 0}, {2, 2, 0, 0}, 1), 0), "");
  // The scale divides by the height, so a height of 0 has no usable quotient and the element is
  // left out.
  EXPECT_EQ(SvgText(draw::LayoutText(u"a", {0, 0}, {1, 0}, {2, 0, 0, 0}, 1), 0), "");
  EXPECT_EQ(SvgText(draw::LayoutText(u"a", {0, 0}, {1, 0}, {2, 2, 0, 0}, 0), 0), "");
}

}  // namespace
}  // namespace vesk::svg
