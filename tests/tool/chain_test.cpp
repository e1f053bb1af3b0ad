#include "tool/chain.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "tests/tool/emitted_lines.hpp"
#include "tool/chain_writer.hpp"
#include "tool/construction.hpp"
#include "tool/figure_writer.hpp"
#include "tool/value_boxes.hpp"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

// A drawing with text type 1 of 2.5 x 2.5 mm and current text type 3, at a scale.
struct Drawing {
  TJGdata jg;
  explicit Drawing(double scale, double theta = 0) {
    jg.Mojisyu[1] = TJwwMojisyu{2.5, 2.5, 0.0, 1};
    jg.CurMjs = 3;
    jg.LGrpScale[0] = scale;
    jg.Jikukaku = theta;
  }
};

// Point 1, then the measured points as points 2, 3, ...
void SetPoints(TJGdata& jg, DPoint line, const std::vector<DPoint>& measured) {
  jg.IPoints[1] = TJwwIndPoint{true, line.x, line.y, 0};
  for (size_t k = 0; k < measured.size(); ++k) {
    jg.IPoints[k + 2] = TJwwIndPoint{true, measured[k].x, measured[k].y, 0};
  }
}

DimSettings Settings() {
  DimSettings s;
  s.TextType = 1;
  s.Decimals = 0;
  return s;
}

Lines Written(const ChainFigure& chain) {
  TJGdata jg;
  jg.S_Init();
  WriteChain(chain, jg);
  return EmittedLines(jg);
}

// The lines of one single dimension, as a run with these four points writes them.
Lines SingleRun(double theta, const DimSettings& s, DPoint p1, DPoint p2, DPoint p3, DPoint p4) {
  Drawing d(1, theta);
  TJGdata& jg = d.jg;
  SetPoints(jg, p1, {p2, p3, p4});
  jg.S_Init();
  WriteFigure(BuildFigure(s, jg), jg);
  return EmittedLines(jg);
}

Lines WrittenAlone(const DimFigure& f) {
  TJGdata jg;
  jg.S_Init();
  WriteFigure(f, jg);
  return EmittedLines(jg);
}

ValueArea Area(const DimFigure& f) {
  return {f.Value.Centre.x, f.Value.Centre.y, f.Value.HalfWidth, f.Value.HalfHeight};
}

std::vector<const DimFigure*> AllDimensions(const ChainFigure& c) {
  std::vector<const DimFigure*> all;
  for (const DimFigure& f : c.Spans) {
    all.push_back(&f);
  }
  for (const DimFigure& f : c.Overall) {
    all.push_back(&f);
  }
  return all;
}

void ExpectNoValuesOverlap(const ChainFigure& c) {
  const std::vector<const DimFigure*> all = AllDimensions(c);
  for (size_t i = 0; i < all.size(); ++i) {
    for (size_t j = i + 1; j < all.size(); ++j) {
      EXPECT_FALSE(Overlap(Area(*all[i]), Area(*all[j]))) << i << " and " << j;
    }
  }
}

// GL, 1FL, 2FL, eaves, top at 1:1, the line to the right of the points.
const std::vector<DPoint> kLevels = {{0, 0}, {0, 3500}, {0, 6500}, {0, 9850}};

// A chain whose values all fit writes each span exactly as the single dimension of its
// two points with point 1 on the line and the value at the span's middle, but for the
// preamble, which comes once, and what the spans share, which is written once.
TEST(BuildChain, EverySpanIsTheSingleDimensionOfItsPoints) {
  for (const double theta : {0.0, 30.0}) {
    SCOPED_TRACE(theta);
    Drawing d(1, theta);
    TJGdata& jg = d.jg;
    SetPoints(jg, {1000, 0}, kLevels);
    const ChainFigure chain = BuildChain(Settings(), {}, jg);
    ASSERT_EQ(chain.Spans.size(), 3u);
    ASSERT_TRUE(chain.Overall.empty());
    for (size_t k = 0; k < chain.Spans.size(); ++k) {
      const DPoint lo = kLevels[k];
      const DPoint hi = kLevels[k + 1];
      const DPoint mid{(lo.x + hi.x) / 2, (lo.y + hi.y) / 2};
      EXPECT_EQ(WrittenAlone(chain.Spans[k]), SingleRun(theta, Settings(), lo, hi, {1000, 0}, mid))
          << k;
    }
  }
}

// The written chain: one preamble, every measured point's extension line once, each
// span's value, the arrows of the shared feet, one closing text type.
TEST(WriteChain, OncePreambleSharedPartsOnceClosingOnce) {
  Drawing d(1);
  TJGdata& jg = d.jg;
  SetPoints(jg, {1000, 0}, {{0, 0}, {0, 3500}, {0, 6500}});
  const Lines expected = {
      "lg0", "ly0", "lc1", "pn1", "lt1", "cn\"$",
      // the first span: both extension lines, the line cut at the value, its arrows
      "z3", "2 0 1002 0", "z3", "2 3500 1002 3500", "z3", "1000 0 1000 1748.75", "z3",
      "1000 1751.25 1000 3500", "cn1", "cc0", "z3", "cs 997.5 1748.75 10 0 \"3500", "z3",
      "1000 0 999.223542864692 2.89777747886721", "z3", "1000 0 1000.77645713531 2.8977774788672",
      "z3", "1000 3500 1000.77645713531 3497.10222252113", "z3",
      "1000 3500 999.223542864692 3497.10222252113",
      // the second: only its upper extension line is new
      "z3", "2 6500 1002 6500", "z3", "1000 3500 1000 4998.75", "z3", "1000 5001.25 1000 6500",
      "z3", "cs 997.5 4998.75 10 0 \"3000", "z3", "1000 3500 999.223542864692 3502.89777747887",
      "z3", "1000 3500 1000.77645713531 3502.89777747887", "z3",
      "1000 6500 1000.77645713531 6497.10222252113", "z3",
      "1000 6500 999.223542864692 6497.10222252113", "cn3"};
  EXPECT_EQ(Written(BuildChain(Settings(), {}, jg)), expected);
}

// Taken by level, lowest first, whatever the order the file gives them in; a point level
// with one below it is left out and counted.
TEST(BuildChain, LevelsInOrderLevelPointsDropped) {
  struct Case {
    const char* what;
    double theta;
    std::vector<DPoint> measured;
    size_t spans;
    size_t dropped;
  };
  const Case cases[] = {
      {"in order", 0, kLevels, 3, 0},
      {"shuffled", 0, {{0, 6500}, {0, 0}, {0, 9850}, {0, 3500}}, 3, 0},
      {"a level twice", 0, {{0, 0}, {0, 3500}, {50, 3500}, {0, 9850}}, 2, 1},
      {"within 1e-10", 0, {{0, 0}, {0, 1000}, {0, 1000 + 5e-11}}, 1, 1},
      {"all on one level", 0, {{0, 7}, {100, 7}, {-5, 7}}, 0, 2},
      {"one point", 0, {{0, 7}}, 0, 0},
      {"no points", 0, {}, 0, 0},
      {"level in a frame turned by 90", 90, {{0, 0}, {0, 500}, {300, 0}}, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d(1, c.theta);
    TJGdata& jg = d.jg;
    SetPoints(jg, {1000, 0}, c.measured);
    const ChainFigure chain = BuildChain(Settings(), {}, jg);
    EXPECT_EQ(chain.Spans.size(), c.spans);
    EXPECT_EQ(chain.Dropped, c.dropped);
    EXPECT_EQ(chain.Points, c.measured.size());
    for (size_t k = 1; k < chain.Spans.size(); ++k) {
      EXPECT_EQ(chain.Spans[k].A, chain.Spans[k - 1].B);
    }
  }
}

// A value too tall for its span stands beside the line, away from the measured points,
// its box the gap from the line, and the line is not cut; values beside the line that
// would overlap move up the line just clear of each other.
TEST(BuildChain, ValuesThatDoNotFitStandBesideTheLine) {
  Drawing d(100);
  TJGdata& jg = d.jg;  // 2.5 mm text is 250 high: spans of 100 do not hold it
  SetPoints(jg, {1000, 0}, {{0, 0}, {0, 100}, {0, 200}, {0, 300}, {0, 3300}});
  DimSettings s = Settings();
  const ChainFigure chain = BuildChain(s, {}, jg);
  ASSERT_EQ(chain.Spans.size(), 4u);
  const double gap = s.Gap * 100;
  for (size_t k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    const DimFigure& f = chain.Spans[k];
    ASSERT_EQ(f.DimensionLine.size(), 1u);    // whole
    EXPECT_EQ(f.Value.Anchor.x, 1000 + gap);  // the box's left side the gap from the line
    EXPECT_GE(f.Value.Centre.y, 50 + 100.0 * static_cast<double>(k));  // never down the line
  }
  EXPECT_EQ(chain.Spans[0].Value.Centre.y, 50);        // the first stays at its span's middle
  EXPECT_EQ(chain.Spans[3].DimensionLine.size(), 2u);  // 3000 fits, cut as always
  ExpectNoValuesOverlap(chain);
  // Points to the right of the line: the values go to its left.
  SetPoints(jg, {-1000, 0}, {{0, 0}, {0, 100}});
  const ChainFigure left = BuildChain(s, {}, jg);
  EXPECT_EQ(left.Spans[0].Value.Anchor.x + 2 * left.Spans[0].Value.HalfWidth, -1000 - gap);
}

// The overall dimension: outside the chain by at least its distance, further where its
// value would meet a chain value; the lowest and highest extension lines run on to it.
TEST(BuildChain, OverallDimensionOutsideTheChain) {
  struct Case {
    const char* what;
    double distance;
    DPoint line;
    std::vector<DPoint> levels;
    double expected_x;  // of the overall line
  };
  // A chain value at the overall's middle: «2850» at 4925, five wide like «9850».
  const std::vector<DPoint> middle = {{0, 0}, {0, 3500}, {0, 6350}, {0, 9850}};
  const Case cases[] = {
      {"8 mm to the right", 8, {1000, 0}, kLevels, 1008},
      {"points right of the line: to the left", 8, {-1000, 0}, kLevels, -1008},
      {"0 mm, nothing in the way: on the chain's line", 0, {1000, 0}, kLevels, 1000},
      {"8 mm, a chain value at the middle but not in the way", 8, {1000, 0}, middle, 1008},
      {"3 mm, a chain value at the middle: out to 5", 3, {1000, 0}, middle, 1005},
      {"0 mm, a chain value at the middle: out to 5", 0, {1000, 0}, middle, 1005},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d(1);
    TJGdata& jg = d.jg;
    SetPoints(jg, c.line, c.levels);
    const ChainFigure chain = BuildChain(Settings(), {true, c.distance}, jg);
    ASSERT_EQ(chain.Overall.size(), 1u);
    const DimFigure& over = chain.Overall[0];
    EXPECT_NEAR(over.A.x, c.expected_x, 1e-6);
    EXPECT_EQ(over.Length, 9850);
    EXPECT_EQ(chain.Spans.front().ExtensionLines[0].to, over.ExtensionLines[0].to);
    EXPECT_EQ(chain.Spans.back().ExtensionLines[1].to, over.ExtensionLines[1].to);
    EXPECT_EQ(chain.Spans[1].ExtensionLines[0].to.x, c.line.x + (c.line.x > 0 ? 2 : -2));
    ExpectNoValuesOverlap(chain);
  }
}

// Every measured point has exactly one extension line in the file, and nothing is
// written twice, at any axis angle, with markers or arrows, overall or not.
TEST(WriteChain, EachExtensionLineOnceNothingTwice) {
  for (const double theta : {0.0, 30.0, 90.0, 359.9}) {
    for (const EndMarkKind mark : {EndMarkKind::kLineArrow, EndMarkKind::kFilledCircle}) {
      for (const bool overall : {false, true}) {
        SCOPED_TRACE(std::to_string(theta) + " " + std::to_string(static_cast<int>(mark)) +
                     (overall ? " overall" : ""));
        Drawing d(100, theta);
        TJGdata& jg = d.jg;
        SetPoints(jg, {1000, 0}, {{0, 0}, {0, 100}, {0, 3500}, {0, 3600}, {0, 6500}});
        DimSettings s = Settings();
        s.StartMark = mark;
        s.EndMark = mark;
        const Lines lines = Written(BuildChain(s, {overall, 8}, jg));
        std::set<std::string> entities;
        for (size_t i = 0; i + 1 < lines.size(); ++i) {
          if (lines[i] == "z3" && lines[i + 1].rfind("cs ", 0) != 0) {
            EXPECT_TRUE(entities.insert(lines[i + 1]).second) << lines[i + 1];
          }
        }
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "lg0"), 1);
        EXPECT_EQ(lines.back(), "cn3");
        EXPECT_EQ(std::count(lines.begin(), lines.end(), "cn3"), 1);
      }
    }
  }
}

// Hostile points: far apart, coinciding, on the line, 98 of them at random levels.
// Nothing crashes or hangs, every number is finite, no two values overlap.
TEST(BuildChain, HostilePointsFinishFinite) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> level(-20000, 20000);
  std::vector<DPoint> many;
  for (int k = 0; k < 98; ++k) {
    many.push_back({level(random) / 10, level(random)});
  }
  struct Case {
    const char* what;
    DPoint line;
    std::vector<DPoint> measured;
  };
  const Case cases[] = {
      {"1e12 apart", {0, 0}, {{0, -1e12}, {5, 1e12}, {0, 3}}},
      {"coinciding", {100, 0}, {{0, 0}, {0, 0}, {0, 0}, {0, 500}}},
      {"point 1 on a measured point", {0, 0}, {{0, 0}, {0, 500}}},
      {"98 random levels", {3000, 0}, many},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d(100, 30);
    TJGdata& jg = d.jg;
    SetPoints(jg, c.line, c.measured);
    const ChainFigure chain = BuildChain(Settings(), {true, 8}, jg);
    EXPECT_TRUE(IsFinite(chain));
    EXPECT_GE(chain.Spans.size(), 1u);
    ExpectNoValuesOverlap(chain);
    for (const std::string& line : Written(chain)) {
      EXPECT_EQ(line.find("INF"), std::string::npos);
      EXPECT_EQ(line.find("NAN"), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vesk
