#include "tool/end_marks.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/tool/emitted_lines.hpp"
#include "tool/figure_writer.hpp"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

// Feet A (100, 0) and B (100, length): B straight above A.
DimFeet Upright(double length) {
  DimFeet f;
  f.A = {100, 0};
  f.B = {100, length};
  f.L = length;
  return f;
}

ValueLayout Placed(ValuePlace place, long double e = 0) {
  ValueLayout v;
  v.Place = place;
  v.E = e;
  return v;
}

EndMarkSettings Marks(int32_t start, int32_t end, long double overshoot = 2) {
  EndMarkSettings m;
  m.Start = static_cast<EndMarkKind>(start);  // the list item is the marker code
  m.End = static_cast<EndMarkKind>(end);
  m.Overshoot = overshoot;
  return m;
}

Lines Emit(const DimFeet& feet, const ValueLayout& layout, const EndMarkSettings& marks) {
  TJGdata jg;
  jg.S_Init();
  for (const EndMark& end : BuildEndMarks(feet, layout, marks)) {
    WriteEndMark(end, jg);
  }
  return EmittedLines(jg);
}

// ---------------------------------------------------------------- EndMarkRoom

// The room of each end mark at marker scale 2 and drawing scale 10. The line arrow
// needs its stroke's length along the line, 3 cos 15° = 3 (sqrt 6 + sqrt 2) / 4, times 10;
// the slanted markers ～ and ／ the diagonal of a 1.25 square, 1.25 sqrt 2, times 20;
// the others 7.5 or 1.25, times 20. Worked out to 36 digits (bc -l); the extended
// arithmetic must come within a few units of its last place.
TEST(EndMarkRoom, ByItemTimesScale) {
  EndMarkSettings m;
  m.MarkScale = 2;
  m.Scale = 10;
  const long double arrow = 28.9777747886720486024922959918669210L;
  const long double slanted = 35.3553390593273762200422181052424520L;
  const long double expected[12] = {arrow, 150, 25,      25,  25,      25,
                                    150,   25,  slanted, 150, slanted, 150};
  for (int32_t item = 0; item < 12; ++item) {
    SCOPED_TRACE(item);
    const long double room = EndMarkRoom(static_cast<EndMarkKind>(item), m);
    EXPECT_LE(std::fabs(room - expected[item]), expected[item] * 1e-18L)
        << static_cast<double>(room);
  }
}

// ---------------------------------------------------------------- EndsReversed

TEST(EndsReversed, WhenTheMarksNeedMoreThanTheLineOrTheValueIsOutside) {
  struct Case {
    const char* name;
    int32_t start, end;
    long double scale;
    double length;
    ValuePlace place;
    bool reversed;
  };
  const Case cases[] = {
      {"arrows, room enough", 0, 0, 1, 1000, ValuePlace::kInside, false},
      {"arrows, 5 < 5.7956", 0, 0, 1, 5, ValuePlace::kInside, true},
      {"arrows, just enough", 0, 0, 1, 5.796, ValuePlace::kInside, false},
      {"dots, exactly the room", 7, 7, 1, 2.5, ValuePlace::kInside, false},
      {"dots, a hair short", 7, 7, 1, 2.4999999, ValuePlace::kInside, true},
      {"arrow and triangle at 1:100, short", 0, 1, 100, 1039.7, ValuePlace::kInside, true},
      {"arrow and triangle at 1:100, enough", 0, 1, 100, 1039.8, ValuePlace::kInside, false},
      {"value beyond the start", 0, 0, 1, 1000, ValuePlace::kBeyondStart, true},
      {"value beyond the end", 7, 7, 1, 1000, ValuePlace::kBeyondEnd, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EndMarkSettings m = Marks(c.start, c.end);
    m.Scale = c.scale;
    EXPECT_EQ(EndsReversed(m, c.length, c.place), c.reversed);
  }
}

// ---------------------------------------------------------------- EmitEndMarks

// A point marker carries the item as its code, the unscaled marker scale and the
// direction from the other foot. The angles come from the decimal pi of
// LineAngleDeg: 269.99999999999991 prints as «270», 90.00000000000009 does not.
TEST(EmitEndMarks, PointMarkersCarryTheirCodeAndDirection) {
  for (int32_t item = 1; item <= 11; ++item) {
    SCOPED_TRACE(item);
    const std::string code = std::to_string(item);
    EXPECT_EQ(
        Emit(Upright(1000), Placed(ValuePlace::kInside), Marks(item, item)),
        (Lines{"z3", "pt 100 0 1 270 " + code, "z3", "pt 100 1000 1 90.0000000000001 " + code}))
        << "room enough";
    EXPECT_EQ(Emit(Upright(2), Placed(ValuePlace::kInside), Marks(item, item, 0)),
              (Lines{"z3", "pt 100 0 1 89.9999999999999 " + code, "z3", "pt 100 2 1 270 " + code}))
        << "reversed";
  }
}

TEST(EmitEndMarks, MarkerScaleIsNotMultipliedByTheDrawingScale) {
  EndMarkSettings m = Marks(7, 11, 0);
  m.MarkScale = 2;
  m.Scale = 100;  // rooms 250 and 1500: reversed at 1000
  EXPECT_EQ(Emit(Upright(1000), Placed(ValuePlace::kInside), m),
            (Lines{"z3", "pt 100 0 2 89.9999999999999 7", "z3", "pt 100 1000 2 270 11"}));
}

TEST(EmitEndMarks, LineArrowsOvershootsAndExtensions) {
  const Lines startIn = {"z3", "100 0 99.2235428646924 2.89777747886721", "z3",
                         "100 0 100.776457135308 2.8977774788672"};
  const Lines endIn = {"z3", "100 1000 100.776457135308 997.102222521133", "z3",
                       "100 1000 99.2235428646924 997.102222521133"};
  const Lines startOut = {"z3", "100 0 100.776457135308 -2.89777747886721", "z3",
                          "100 0 99.2235428646924 -2.8977774788672"};
  const Lines endOut = {"z3", "100 1000 99.2235428646924 1002.89777747887", "z3",
                        "100 1000 100.776457135308 1002.89777747887"};
  const Lines shortEndOut = {"z3", "100 5 99.2235428646924 7.8977774788672", "z3",
                             "100 5 100.776457135308 7.89777747886721"};
  struct Case {
    const char* name;
    double length;
    ValueLayout layout;
    long double overshoot;
    Lines expected;
  };
  const Case cases[] = {
      {"room enough: no overshoot", 1000, Placed(ValuePlace::kInside), 2, Joined({startIn, endIn})},
      {"reversed: overshoot before the strokes", 5, Placed(ValuePlace::kInside), 2,
       Joined({{"z3", "100 0 100 -2"}, startOut, {"z3", "100 5 100 7"}, shortEndOut})},
      {"reversed without overshoot", 5, Placed(ValuePlace::kInside), 0,
       Joined({startOut, shortEndOut})},
      {"beyond the end: extension at B, overshoot at A", 1000,
       Placed(ValuePlace::kBeyondEnd, 198.75L), 2,
       Joined({{"z3", "100 0 100 -2"},
               startOut,
               {"z3", "100 1000 99.9999999999997 1198.75"},
               endOut})},
      {"beyond the end, r = 0: no overshoot at A", 1000, Placed(ValuePlace::kBeyondEnd, 198.75L), 0,
       Joined({startOut, {"z3", "100 1000 99.9999999999997 1198.75"}, endOut})},
      // The extension of zero length is dropped by S_Line; its flag line stays.
      {"level with the start: empty extension", 1000, Placed(ValuePlace::kBeyondStart, 0), 2,
       Joined({{"z3"}, startOut, {"z3", "100 1000 100 1002"}, endOut})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Emit(Upright(c.length), c.layout, Marks(0, 0, c.overshoot)), c.expected);
  }
}

}  // namespace
}  // namespace vesk
