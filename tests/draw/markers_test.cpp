#include "draw/markers.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace vesk::draw {
namespace {

using Kind = MarkerPart::Kind;
constexpr double kEps = 1e-9;

void ExpectPoints(const std::vector<DPoint>& actual, const std::vector<DPoint>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(actual[i].x, expected[i].x, kEps);
    EXPECT_NEAR(actual[i].y, expected[i].y, kEps);
  }
}

struct Part {
  Kind kind;
  bool filled;
  std::vector<DPoint> points;
  double r;
};

struct Case {
  int32_t cod;
  DPoint at;
  double ang;
  double unit;
  std::vector<Part> parts;
};

TEST(MarkerShape, ExactOutlinesByCodeAndAngle) {
  const Case cases[] = {
      // Arrows: tip at the point, body back against the direction.
      {1, {0, 0}, 0, 1, {{Kind::kPolygon, false, {{0, 0}, {-7.5, 2}, {-7.5, -2}}, 0}}},
      {1, {10, 20}, 90, 2, {{Kind::kPolygon, false, {{10, 20}, {6, 5}, {14, 5}}, 0}}},
      {6, {0, 0}, 180, 1, {{Kind::kPolygon, true, {{0, 0}, {7.5, -2}, {7.5, 2}}, 0}}},
      {9, {0, 0}, 270, 10, {{Kind::kPolyline, false, {{20, 75}, {0, 0}, {-20, 75}}, 0}}},
      {11,
       {0, 0},
       0,
       1,
       {{Kind::kPolygon, false, {{0, 0}, {-7.5, 2}, {-7.5, -2}}, 0},
        {Kind::kPolyline, false, {{-7.5, 3}, {-7.5, -3}}, 0}}},
      // Centred marks: the room of 1.25 to each side.
      {2,
       {1, 1},
       0,
       2,
       {{Kind::kPolygon, false, {{-1.5, -1.5}, {3.5, -1.5}, {3.5, 3.5}, {-1.5, 3.5}}, 0}}},
      {5,
       {0, 0},
       90,
       1,
       {{Kind::kPolygon, true, {{1.25, -1.25}, {1.25, 1.25}, {-1.25, 1.25}, {-1.25, -1.25}}, 0}}},
      {3,
       {4, 5},
       30,
       2,
       {{Kind::kCircle, false, {{4, 5}}, 2.5}, {Kind::kCircle, true, {{4, 5}}, 0.7}}},
      {4, {4, 5}, 30, 2, {{Kind::kCircle, false, {{4, 5}}, 2.5}}},
      {7, {0, 0}, 0, 50, {{Kind::kCircle, true, {{0, 0}}, 62.5}}},
      // The slash at 45 degrees to the direction, half-length 1.25 * sqrt 2.
      {10, {0, 0}, 0, 1, {{Kind::kPolyline, false, {{-1.25, -1.25}, {1.25, 1.25}}, 0}}},
      {10, {0, 0}, 90, 1, {{Kind::kPolyline, false, {{1.25, -1.25}, {-1.25, 1.25}}, 0}}},
      // Unknown codes: a small cross.
      {-3,
       {0, 0},
       0,
       1,
       {{Kind::kPolyline, false, {{-1, -1}, {1, 1}}, 0},
        {Kind::kPolyline, false, {{-1, 1}, {1, -1}}, 0}}},
      {12,
       {0, 0},
       0,
       1,
       {{Kind::kPolyline, false, {{-1, -1}, {1, 1}}, 0},
        {Kind::kPolyline, false, {{-1, 1}, {1, -1}}, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.cod << " angle " << c.ang);
    const std::vector<MarkerPart> parts = MarkerShape(c.cod, c.at, c.ang, c.unit);
    ASSERT_EQ(parts.size(), c.parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
      EXPECT_EQ(parts[i].kind, c.parts[i].kind);
      EXPECT_EQ(parts[i].filled, c.parts[i].filled);
      EXPECT_NEAR(parts[i].r, c.parts[i].r, kEps);
      ExpectPoints(parts[i].points, c.parts[i].points);
    }
  }
}

// The tilde runs from one end of the slash to the other, stays within the room of
// 1.25 * sqrt 2 and is not straight.
TEST(MarkerShape, TildeStaysWithinItsRoom) {
  const std::vector<MarkerPart> parts = MarkerShape(8, {0, 0}, 0, 1);
  ASSERT_EQ(parts.size(), 1u);
  const std::vector<DPoint>& p = parts[0].points;
  ASSERT_GE(p.size(), 3u);
  ExpectPoints({p.front(), p.back()}, {{-1.25, -1.25}, {1.25, 1.25}});
  double off_diagonal = 0.0;
  for (const DPoint& q : p) {
    EXPECT_LE(std::hypot(q.x, q.y), 1.25 * std::numbers::sqrt2 + kEps);
    off_diagonal = std::max(off_diagonal, std::abs(q.x - q.y));
  }
  EXPECT_GT(off_diagonal, 0.1);
}

// Back along the dimension line each mark reaches as far as the tool's room for it
// (times the marker scale), so a mark that overruns the line's cut shows. The slash and
// the tilde lie at 45 degrees: their room 1.25 * sqrt 2 is their half-length, their
// reach along the line 1.25.
TEST(MarkerShape, ReachBackAlongTheLineIsTheRoom) {
  const double rooms[] = {0, 7.5, 1.25, 1.25, 1.25, 1.25, 7.5, 1.25, 1.25, 7.5, 1.25, 7.5};
  for (int32_t cod = 1; cod <= 11; ++cod) {
    SCOPED_TRACE(cod);
    double reach = 0.0;
    for (const MarkerPart& part : MarkerShape(cod, {0, 0}, 0, 2)) {
      for (const DPoint& p : part.points) {
        reach = std::max(reach, -p.x + part.r);
      }
    }
    EXPECT_NEAR(reach, rooms[cod] * 2, kEps);
  }
}

}  // namespace
}  // namespace vesk::draw
