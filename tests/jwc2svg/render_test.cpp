/*
 * Checks RenderSvg from exchange-file text to the finished document. Read parses a string into a
 * TJGdata, and Render does so for the input and the optional base, then passes both on with the
 * switch for text boxes. Most tests search for a piece of the document, as its frame and pixel
 * sizes depend on the content; others compare the order of pieces or whole documents.
 */
#include "tools/jwc2svg/render.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace vesk::svg {
namespace {

// An exchange object read from content, as the tool would read a file of it.
std::unique_ptr<TJGdata> Read(const std::string& content) {
  auto data = std::make_unique<TJGdata>();
  // ASSERT_TRUE would not compile here, since it returns without a value; a failed read is
  // reported and the test goes on.
  EXPECT_TRUE(data->ReadTempBytes(content));
  return data;
}

std::string Render(const std::string& in, const std::string& base = "", bool boxes = false) {
  const auto in_data = Read(in);
  // An empty base string means no base file, which RenderSvg gets as a null pointer.
  const auto base_data = base.empty() ? nullptr : Read(base);
  return RenderSvg(*in_data, base_data.get(), {boxes});
}

// What Jw_cad wrote: scale 50 in group 0 and 100 in group 1, text type 3 of 3 x 4 mm
// with spacing 0.5 in colour 5, two indicated points and a line.
const char kJwFile[] =
    "hk 30\n"
    "hs 50 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
    "hcw 2 2.5 3 4 5 6 7 8 9 6\n"
    "hch 2 2.5 4 4 5 6 7 8 9 3\n"
    "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1\n"
    "hcc 1 1 5 2 3 3 4 4 5 2\n"
    "hp1 0 0\n"
    "hp2 0 500\n"
    "lc3\n"
    "0 0 1000 0\n";

TEST(RenderSvg, EntityElements) {
  struct Case {
    const char* name;
    std::string in;
    std::string expected;  // a piece of the document
  };
  // "cn0 2 4 0 6" sets a free size of width 2, height 4, spacing 0 and colour 6. Half-width
  // characters advance by 1, but the glyphs are squeezed by 2/4, so the positions inside the
  // element are 0 2 4; the baseline offset is 0.12 * 4 = 0.48. The marker's radius is 1.25 times
  // the factor 2 in its pt line.
  const Case cases[] = {
      {"y flipped", "10 20 30 40\n", R"(<line x1="10" y1="-20" x2="30" y2="-40" stroke=)"},
      {"colour 3", "lc3\n0 0 1 1\n", R"(stroke="#00c000")"},
      {"colour 1", "lc1\n0 0 1 1\n", R"(stroke="#00c0c0")"},
      {"extended colour", "lc102\n0 0 1 1\n", R"(stroke="#ff0000")"},
      {"colour without entry", "lc50\n0 0 1 1\n", R"(stroke="#000000")"},
      {"arc", "ci 0 0 10 0 90 1 0\n", R"(<path d="M10,0 A10,10 0 0,0 0,-10" fill="none")"},
      {"circle", "ci 1 2 3\n", R"(<circle cx="1" cy="-2" r="3" fill="none")"},
      {"point in the point colour", "lc3\npn6\npt 1 2\n", R"(cy="-2" r=)"},
      {"free-size text", "cn0 2 4 0 6\nch 0 0 1 0 \"A B\n", R"(x="0 2 4" y="-0.48" font-size="4")"},
      {"text colour of the free size", "cn0 2 4 0 6\nch 0 0 1 0 \"A\n", R"(fill="#0000ff")"},
      {"solid in its RGB colour", "lc10 255\nsl 0 0 10 0 10 10\n",
       R"(<polygon points="0,0 10,0 10,-10" fill="#ff0000"/>)"},
      {"solid in a colour number", "lc3\nsl 0 0 10 0 10 10 0 10\n",
       R"(<polygon points="0,0 10,0 10,-10 0,-10" fill="#00c000"/>)"},
      {"sector solid", "lc10 255\nsc 0 0 10 1 0 0 90 0\n",
       R"(<path d="M0,0 L10,0 A10,10 0 0,0 0,-10 Z" fill="#ff0000")"},
      {"ring solid", "lc10 255\nso 0 0 10 1 0 0 90 5\n",
       R"(<path d="M10,0 A10,10 0 0,0 0,-10 L0,-5 A5,5 0 0,1 5,0 Z" fill="#ff0000")"},
      {"dimension line", "msg\n0 0 0 100\ncs 5 50 10 0 \"100\n",
       R"(<line x1="0" y1="0" x2="0" y2="-100")"},
      {"dimension value", "msg\n0 0 0 100\ncs 5 50 10 0 \"100\n", R"(>100</text>)"},
      {"escaped text", "ch 0 0 1 0 \"a<b&c\n", R"(>a&lt;b&amp;c</text>)"},
      {"marker", "pn2\npt 0 0 2 0 7\n", R"(<circle cx="0" cy="0" r="2.5" fill="#000000"/>)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string svg = Render(c.in);
    EXPECT_NE(svg.find(c.expected), std::string::npos) << svg;
  }
}

TEST(RenderSvg, LineTypesOneSolidOthersDashed) {
  struct Case {
    const char* ltp;
    bool dashed;
  };
  // The presence of a pattern is all that is tested; numbers beyond the basic types must be dashed
  // too.
  const Case cases[] = {
      {"lt1", false}, {"lt2", true}, {"lt9", true}, {"lt11", true}, {"lt31", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.ltp);
    const std::string svg = Render(std::string(c.ltp) + "\n0 0 100 0\n");
    EXPECT_EQ(svg.find("stroke-dasharray") != std::string::npos, c.dashed);
  }
}

// The tool's output names text types and layer groups only by number: their sizes come
// from the file Jw_cad wrote.
TEST(RenderSvg, SizesFromTheBaseFile) {
  // In group 0 at scale 50, text type 3 measures 150 x 200 with a spacing of 25. The half-width
  // "A" takes half of width and spacing, 75 + 12.5 = 87.5, and dividing by the glyph scale 150/200
  // gives the 116.666667 expected for "B". The baseline is 0.12 * 200 = 24. The marker after lg1
  // uses the scale of group 1 instead.
  const std::string out = "cn3\ncs 0 0 10 0 \"AB\nlg1\npn2\npt 0 0 1 0 7\n";
  const std::string with_base = Render(out, kJwFile);
  EXPECT_NE(with_base.find(R"(x="0 116.666667" y="-24" font-size="200")"), std::string::npos)
      << with_base;
  EXPECT_NE(with_base.find(R"(fill="#c000c0")"), std::string::npos);  // colour 5 of type 3
  EXPECT_NE(with_base.find(R"(<circle cx="0" cy="0" r="125" fill="#000000"/>)"),
            std::string::npos);  // 1.25 mm at scale 100
  EXPECT_NE(with_base.find("<desc>axis angle 30; layer-group scales 50 100 1"), std::string::npos);
  // Alone, the output knows only the defaults: types 3 x 3 mm, scale 1.
  const std::string alone = Render(out);
  EXPECT_NE(alone.find(R"(x="0 1.5" y="-0.36" font-size="3")"), std::string::npos) << alone;
  EXPECT_NE(alone.find(R"(r="1.25" fill="#000000"/>)"), std::string::npos);
}

TEST(RenderSvg, BaseDrawnFaintlyUnderneathWithItsIndicatedPoints) {
  // The input's line reaches down to y -500 and the base's second point up to y 500, so neither
  // file alone would give the expected frame.
  const std::string svg = Render("lc2\n0 0 0 -500\n", kJwFile);
  const size_t faint = svg.find("<g opacity=\"0.35\">");
  const size_t base_line = svg.find(R"(<line x1="0" y1="0" x2="1000" y2="0" stroke="#00c000")");
  const size_t group_end = svg.find("</g>");
  const size_t in_line = svg.find(R"(<line x1="0" y1="0" x2="0" y2="500" stroke="#000000")");
  ASSERT_NE(faint, std::string::npos);
  // SVG paints in document order: the faint group has to be closed before the input's line is
  // written, or the line would be faded with it or covered.
  EXPECT_LT(faint, base_line);
  EXPECT_LT(base_line, group_end);
  EXPECT_LT(group_end, in_line);
  EXPECT_NE(svg.find(">1</text>"), std::string::npos);
  // The indicated points hp1 and hp2 of the base are labelled with their numbers.
  EXPECT_NE(svg.find(">2</text>"), std::string::npos);
  // Framed on both files: x 0 to 1000, y -500 to 500, and 5 % of 1000 around.
  EXPECT_NE(svg.find(R"(viewBox="-50 -550 1100 1100")"), std::string::npos) << svg;
}

TEST(RenderSvg, TextBoxesOnRequest) {
  // Two half-width characters of a 2 x 4 type fill a box 2 wide and 4 high, which is drawn as an
  // outline without fill.
  const std::string in = "cn0 2 4 0 6\nch 0 0 1 0 \"AB\n";
  EXPECT_EQ(Render(in).find("<polygon"), std::string::npos);
  EXPECT_NE(Render(in, "", true).find(R"(<polygon points="0,0 2,0 2,-4 0,-4" fill="none")"),
            std::string::npos);
}

TEST(RenderSvg, SameInputSameBytes) {
  // Each call parses its strings anew, so the result must not depend on addresses, the time or
  // anything kept from the previous run.
  EXPECT_EQ(Render("cn3\ncs 0 0 10 0 \"AB\n", kJwFile), Render("cn3\ncs 0 0 10 0 \"AB\n", kJwFile));
}

}  // namespace
}  // namespace vesk::svg
