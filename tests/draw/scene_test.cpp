/*
 * Follows a drawing from its text form to the calls a Painter receives. Read parses the text,
 * EntityShapes turns each entity into shapes using the settings taken from the same data, and
 * IndicatedPointShapes does this for the numbered points. A Scene holds these lists together with
 * an optional drawing underneath; PaintScene hands them to the painter in a fixed order, and
 * BoundsOf measures them all.
 */
#include "draw/scene.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vesk::draw {
namespace {

// A failed read is recorded but does not stop the test, because gtest's ASSERT macros cannot be
// used in a function that returns a value.
std::unique_ptr<TJGdata> Read(const std::string& content) {
  auto data = std::make_unique<TJGdata>();
  EXPECT_TRUE(data->ReadTempBytes(content));
  return data;
}

// Scale 50 in group 0 and 100 in group 1; text type 3 of 3 x 4 mm, spacing 0.5, colour 5.
const char kSettings[] =
    "hs 50 100 1 1 1 1 1 1 1 1 1 1 1 1 1 1\n"
    "hcw 2 2.5 3 4 5 6 7 8 9 6\n"
    "hch 2 2.5 4 4 5 6 7 8 9 3\n"
    "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1\n"
    "hcc 1 1 5 2 3 3 4 4 5 2\n";

// Read as 0xBBGGRR, with red in the lowest byte, the values match their names; as 0xRRGGBB,
// 0xC0C000 would be a dark yellow.
constexpr int32_t kBlack = 0x000000;
constexpr int32_t kCyan = 0xC0C000;    // colour 1, the reader's default
constexpr int32_t kGreen = 0x00C000;   // colour 3
constexpr int32_t kPurple = 0xC000C0;  // colour 5

// Each entity becomes its shapes, in its colour, sized by the drawing's table and the
// scale of its layer group.
TEST(EntityShapes, EachEntityItsShapes) {
  struct Case {
    const char* name;
    std::string lines;
    DrawnEntity expected;
  };
  // The expected shapes are built with LayoutText and MarkerShape themselves, so these cases check
  // the arguments passed on, not the geometry. For the text, cn3 picks the third value of each
  // table row (3, 4, 0.5 and 5) and lg1 the scale 100. The dimension's value takes the first
  // values instead, at scale 50. The markers' units are 2 * 50 = 100 and, with scale 0 counted as
  // 1, 1 * 50 = 50.
  const Case cases[] = {
      {"line in colour 3, type 2",
       "lc3\nlt2\n0 0 10 20\n",
       {kEntLine, {Line{{0, 0}, {10, 20}, {kGreen, 2}}}}},
      {"text of type 3 at scale 100",
       "lg1\ncn3\nch 0 0 1 0 \"AB\n",
       {kEntText, {Text{LayoutText(u"AB", {0, 0}, {1, 0}, {3, 4, 0.5, 5}, 100), kPurple}}}},
      {"dimension: its line and its value",
       "msg\n0 0 0 100\ncs 5 50 10 0 \"100\n",
       {kEntDim,
        {Line{{0, 0}, {0, 100}, {kCyan, 1}},
         Text{LayoutText(u"100", {5, 50}, {10, 0}, {2, 2, 0, 1}, 50), kCyan}}}},
      {"marker at its scale times the group's",
       "pn2\npt 0 0 2 0 7\n",
       {kEntMark, {Marker{MarkerShape(7, {0, 0}, 0, 100), kBlack}}}},
      {"marker of scale 0 drawn at 1",
       "pn2\npt 0 0 0 90 1\n",
       {kEntMark, {Marker{MarkerShape(1, {0, 0}, 90, 50), kBlack}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case reads into data of its own, so a colour or layer set by one cannot carry over into
    // the next.
    const auto data = Read(std::string(kSettings) + c.lines);
    const std::vector<DrawnEntity> shapes = EntityShapes(*data, SettingsOf(*data), {});
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_EQ(shapes[0], c.expected);
  }
}

TEST(EntityShapes, BoxesOnRequestAfterTheirText) {
  // The text's size and colour are given directly after cn0: width 2, height 4, spacing 0, colour
  // 6. With no scale table in the input, the layout expects scale 1.
  const auto data = Read("cn0 2 4 0 6\nch 0 0 1 0 \"AB\n");
  const TextLayout layout = LayoutText(u"AB", {0, 0}, {1, 0}, {2, 4, 0, 6}, 1);
  EXPECT_EQ(EntityShapes(*data, SettingsOf(*data), {}),
            (std::vector<DrawnEntity>{{kEntText, {Text{layout, 0xFF0000}}}}));
  const std::vector<DrawnEntity> boxed = EntityShapes(*data, SettingsOf(*data), {true});
  ASSERT_EQ(boxed.size(), 1u);
  // The count must hold before the box is fetched by index below.
  ASSERT_EQ(boxed[0].shapes.size(), 2u);
  EXPECT_EQ(std::get<Outline>(boxed[0].shapes[1]).points, TextBoxCorners(layout));
}

TEST(IndicatedPointShapes, GivenPointsUpToTheLastNumber) {
  const auto data = Read("hp1 0 0\nhp3 5 6\nhp4 7 8\n");
  // The 9 is the label's size; one 3 is the cross's size and the other the last number to show.
  // Each point gives its cross first, then its label.
  const std::vector<Shape> shapes = IndicatedPointShapes(*data, {kGreen, 3, 9, 3});
  const std::vector<Shape> expected = {
      Cross{{0, 0}, kGreen, 3}, Label{{0, 0}, u"1", kGreen, 9},  // point 2 not given
      Cross{{5, 6}, kGreen, 3}, Label{{5, 6}, u"3", kGreen, 9},  // point 4 past the last
  };
  EXPECT_EQ(shapes, expected);
}

// Writes down the order of what it is handed.
class Recorder final : public Painter {
 public:
  // Lines are recorded with their starting x, in the six decimals of std::to_string, so that the
  // line underneath can be told from the one among the entities.
  std::vector<std::string> calls;
  void Paint(const Line& s) override { calls.push_back("line " + std::to_string(s.a.x)); }
  void Paint(const Circle&) override { calls.push_back("circle"); }
  void Paint(const Arc&) override { calls.push_back("arc"); }
  void Paint(const FilledPolygon&) override { calls.push_back("polygon"); }
  void Paint(const FilledSector&) override { calls.push_back("sector"); }
  void Paint(const FilledSegment&) override { calls.push_back("segment"); }
  void Paint(const FilledRing&) override { calls.push_back("ring"); }
  void Paint(const Dot&) override { calls.push_back("dot"); }
  void Paint(const Marker&) override { calls.push_back("marker"); }
  void Paint(const Text&) override { calls.push_back("text"); }
  void Paint(const Outline&) override { calls.push_back("outline"); }
  void Paint(const Label&) override { calls.push_back("label"); }
  void Paint(const Cross&) override { calls.push_back("cross"); }
  void BeginFaint(double) override { calls.push_back("faint"); }
  void EndFaint() override { calls.push_back("end faint"); }
};

TEST(PaintScene, UnderFaintlyThenEntitiesThenPoints) {
  Scene scene;
  scene.under = {{kEntLine, {Line{{1, 0}, {2, 0}, {}}}}};
  scene.entities = {{kEntCircle, {Circle{}}}, {kEntLine, {Line{{3, 0}, {4, 0}, {}}}}};
  scene.points = {Cross{}, Label{}};
  Recorder recorder;
  PaintScene(scene, recorder);
  const std::vector<std::string> expected = {
      "faint", "line 1.000000", "end faint", "circle", "line 3.000000", "cross", "label"};
  EXPECT_EQ(recorder.calls, expected);

  // Without a drawing underneath, the faint pair must go too, so the first call is the circle. A
  // fresh recorder keeps the earlier calls out.
  scene.under.reset();
  Recorder without_under;
  PaintScene(scene, without_under);
  EXPECT_EQ(without_under.calls.front(), "circle");
}

TEST(BoundsOf, EverythingDrawnCounts) {
  // Each list supplies a side that no other reaches: the drawing underneath x1 = -5, the entities
  // y2 = 7, the point x2 = 9 and y1 = -2. Leaving one out would change the box. The cross's size
  // of 100 does not widen it.
  Scene scene;
  scene.under = {{kEntLine, {Line{{-5, 0}, {0, 0}, {}}}}};
  scene.entities = {{kEntLine, {Line{{0, 0}, {0, 7}, {}}}}};
  scene.points = {Cross{{9, -2}, 0, 100}};
  EXPECT_EQ(BoundsOf(scene), (Bounds{false, -5, -2, 9, 7}));
  EXPECT_TRUE(BoundsOf(Scene{}).empty);
}

}  // namespace
}  // namespace vesk::draw
