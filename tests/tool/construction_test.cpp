#include "tool/construction.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tool/emitted_lines.hpp"
#include "tool/dim_value.hpp"
#include "tool/figure_writer.hpp"

namespace vesk {
namespace {

using Lines = std::vector<std::string>;

// Brace-initialised coordinates in drawing units, so that the case tables can write a point as {x,
// y}.
struct Pt {
  double x, y;
};

// A drawing with text type 1 of 2.5 × 2.5 mm, current text type 3 (so that the
// closing text-type line shows) and a named current font.
class ConstructionTest : public ::testing::Test {
 protected:
  ConstructionTest() {
    jg.Mojisyu[1] = TJwwMojisyu{2.5, 2.5, 0.0, 1};
    jg.CurMjs = 3;
    jg.CurFont = u"ＭＳ ゴシック";
    settings.TextType = 1;
  }

  // Loads a whole figure: P1 and P2 are the measured points, P3 fixes where the dimension line
  // runs, P4 where the value sits. IPoints is filled from index 1, so pts[0] lands in IPoints[1].
  void SetPoints(double theta, Pt p1, Pt p2, Pt p3, Pt p4) {
    jg.Jikukaku = theta;
    const Pt pts[] = {p1, p2, p3, p4};
    for (size_t i = 0; i < 4; ++i) {
      // Marks all four points as given. A test of a missing point must clear the flag after this
      // call, or it is set again here.
      jg.IPoints[i + 1].flg = true;
      jg.IPoints[i + 1].x = pts[i].x;
      jg.IPoints[i + 1].y = pts[i].y;
    }
  }

  Lines Run() {
    jg.S_Init();
    const DimFigure figure = BuildFigure(settings, jg);
    drawn = !IsZeroDimension(figure);
    if (drawn) {
      WriteFigure(figure, jg);
    }
    return EmittedLines(jg);
  }

  // The cs line of the value, whatever comes before it.
  std::string ValueLine() {
    // Does a full Run, so result is fresh after this call too. The prefix test finds the first
    // line starting with "cs ", which skips cn and cc lines.
    for (const std::string& line : Run()) {
      if (line.rfind("cs ", 0) == 0) {
        return line;
      }
    }
    return "(no value line)";
  }

  TJGdata jg;
  DimSettings settings;
  bool drawn = false;  // the figure measured something and was written
};

// What the fixture's attributes give: lc and pn both follow CurCol, lt follows CurLtp, and the
// quoted name is CurFont. The lw line is absent because WidF is not set; ScaleAndCurrentAttributes
// covers it.
const Lines kPreamble = {"lg0", "ly0", "lc1", "pn1", "lt1", "cn\"$ＭＳ ゴシック"};
// Restores the fixture's CurMjs of 3 after the value was written in type 1.
const Lines kClosing = {"cn3"};

// The figure P1 (0, 0), P2 (10, 1000), P3 (100, 500): feet A (100, 0), B (100, 1000).
const Lines kExtensionLines = {"z3", "2 0 102 0", "z3", "12 1000 102 1000"};
// Arrows of 3 mm at 15°, tips on the feet, opening towards the other foot...
const Lines kStartArrowIn = {"z3", "100 0 99.2235428646924 2.89777747886721", "z3",
                             "100 0 100.776457135308 2.8977774788672"};
// Each stroke covers 3·cos 15° = 2.8978 along the line and 3·sin 15° = 0.7765 across it, so from
// the foot at y = 1000 it ends at 997.1022, with x at 100 ± 0.7765.
const Lines kEndArrowIn = {"z3", "100 1000 100.776457135308 997.102222521133", "z3",
                           "100 1000 99.2235428646924 997.102222521133"};
// ...and reversed, opening away from it.
const Lines kStartArrowOut = {"z3", "100 0 100.776457135308 -2.89777747886721", "z3",
                              "100 0 99.2235428646924 -2.8977774788672"};
// The same strokes pointing the other way along the line: 1000 + 2.8978 = 1002.8978.
const Lines kEndArrowOut = {"z3", "100 1000 99.2235428646924 1002.89777747887", "z3",
                            "100 1000 100.776457135308 1002.89777747887"};

TEST_F(ConstructionTest, InsideValueCutsTheLineAndArrowsPointOut) {
  SetPoints(0, {0, 0}, {10, 1000}, {100, 500}, {100, 500});
  EXPECT_EQ(Run(), Joined({kPreamble,
                           kExtensionLines,
                           {"z3", "100 0 100 498.75", "z3", "100 501.25 100 1000"},
                           {"cn1", "cc0", "z3", "cs 97.5 498.75 10 0 \"1000"},
                           kStartArrowIn,
                           kEndArrowIn,
                           kClosing}));
  EXPECT_TRUE(drawn);
}

// With P4 above the end foot nothing is cut: the line runs whole from foot to foot. The end away
// from the value gets a tail of 2, down to y = -2, and both arrows change to the reversed form.
TEST_F(ConstructionTest, ValueBeyondTheEndExtendsTheLineAndReversesTheEnds) {
  SetPoints(0, {0, 0}, {10, 1000}, {100, 500}, {100, 1200});
  // The extension stops at the box's bottom, 198.75 up; its direction comes back
  // from a decimal-pi angle, hence the residue in x.
  EXPECT_EQ(Run(), Joined({kPreamble,
                           kExtensionLines,
                           {"z3", "100 0 100 1000"},
                           {"cn1", "cc0", "z3", "cs 97.5 1198.75 10 0 \"1000"},
                           {"z3", "100 0 100 -2"},
                           kStartArrowOut,
                           {"z3", "100 1000 99.9999999999997 1198.75"},
                           kEndArrowOut,
                           kClosing}));
}

// The line and the value follow msg as one entity, without z3 before either. The line stays whole
// although the value sits on it: compare the pieces ending at 498.75 and starting at 501.25 in the
// first test.
TEST_F(ConstructionTest, DimensionEntityKeepsTheWholeLineWithoutFlags) {
  settings.DimEntity = true;
  SetPoints(0, {0, 0}, {10, 1000}, {100, 500}, {100, 500});
  EXPECT_EQ(Run(), Joined({kPreamble,
                           kExtensionLines,
                           {"cn1", "msg", "100 0 100 1000", "cs 97.5 498.75 10 0 \"1000"},
                           kStartArrowIn,
                           kEndArrowIn,
                           kClosing}));
}

// The entity's own line still ends at the feet. The tail at the start and the extension up to the
// box are ordinary lines after it, each with its z3.
TEST_F(ConstructionTest, DimensionEntityBeyondTheEndStillGetsItsExtension) {
  settings.DimEntity = true;
  SetPoints(0, {0, 0}, {10, 1000}, {100, 500}, {100, 1200});
  EXPECT_EQ(Run(), Joined({kPreamble,
                           kExtensionLines,
                           {"cn1", "msg", "100 0 100 1000", "cs 97.5 1198.75 10 0 \"1000"},
                           {"z3", "100 0 100 -2"},
                           kStartArrowOut,
                           {"z3", "100 1000 99.9999999999997 1198.75"},
                           kEndArrowOut,
                           kClosing}));
}

TEST_F(ConstructionTest, StartAboveEndWithTheValueBeyondEitherFoot) {
  // Both figures below share these blocks; they differ in the cs line and in the two lines beyond
  // the feet. The extension line of P1 comes first although P1 is now the higher point: output
  // follows start and end, not up and down.
  const Lines extension = {"z3", "2 1000 102 1000", "z3", "2 0 102 0"};
  const Lines upper = {"z3", "100 1000 99.2235428646924 1002.89777747887", "z3",
                       "100 1000 100.776457135308 1002.89777747887"};
  const Lines lower = {"z3", "100 0 100.776457135308 -2.89777747886721", "z3",
                       "100 0 99.2235428646924 -2.8977774788672"};
  const Lines value = {"cn1", "cc0", "z3"};
  const Lines line = {"z3", "100 1000 100 0"};

  // The box around y = 1300 has its bottom at 1298.75, so the line is extended 298.75 up from the
  // start foot, while the end foot gets the tail of 2.
  SetPoints(0, {0, 1000}, {0, 0}, {100, 500}, {100, 1300});
  EXPECT_EQ(Run(), Joined({kPreamble,
                           extension,
                           line,
                           value,
                           {"cs 97.5 1298.75 10 0 \"1000"},
                           {"z3", "100 1000 99.9999999999996 1298.75"},
                           upper,
                           {"z3", "100 0 100 -2"},
                           lower,
                           kClosing}))
      << "beyond the start: upward from A";

  // This figure reuses the jg of the one above, and the list expected below holds the lines of the
  // second figure alone.
  jg.t_MemN = 0;
  // Mirrored: the box around y = -300 has its top at -298.75, where the extension from the end
  // foot stops, and the start foot gets the tail, up to 1002.
  SetPoints(0, {0, 1000}, {0, 0}, {100, 500}, {100, -300});
  EXPECT_EQ(Run(), Joined({kPreamble,
                           extension,
                           line,
                           value,
                           {"cs 97.5 -301.25 10 0 \"1000"},
                           {"z3", "100 1000 100 1002"},
                           upper,
                           {"z3", "100 0 99.9999999999994 -298.75"},
                           lower,
                           kClosing}))
      << "beyond the end: downward from B";
}

// Gap and overshoot follow the direction from the measured point to the line, here negative x: the
// second extension line starts at 10 - 2 = 8 and ends at -100 - 2 = -102. The value box and the
// cut are those of a line on the right.
TEST_F(ConstructionTest, DimensionLineLeftOfThePointsTurnsTheExtensionLines) {
  SetPoints(0, {0, 0}, {10, 1000}, {-100, 500}, {-100, 500});
  EXPECT_EQ(Run(), Joined({kPreamble,
                           {"z3", "-2 0 -102 0", "z3", "8 1000 -102 1000"},
                           {"z3", "-100 0 -100 498.75", "z3", "-100 501.25 -100 1000"},
                           {"cn1", "cc0", "z3", "cs -102.5 498.75 10 0 \"1000"},
                           {"z3", "-100 0 -100.776457135308 2.89777747886721", "z3",
                            "-100 0 -99.2235428646924 2.8977774788672"},
                           {"z3", "-100 1000 -99.2235428646924 997.102222521133", "z3",
                            "-100 1000 -100.776457135308 997.102222521133"},
                           kClosing}));
}

// The length is 1000·cos 30° - 10·sin 30° = 861.025. That text has seven half-width characters,
// 8.75 wide, so the upright value starts at 100 - 4.375 = 95.625. The tilted line is cut where it
// crosses y = 498.75 and 501.25, at x = 100 ± 1.25·tan 30°. The two extension lines run in
// opposite directions, because P1 and P2 lie on different sides of the line.
TEST_F(ConstructionTest, AxisAngle30TiltsTheLinesButNotTheValue) {
  SetPoints(30, {0, 0}, {10, 1000}, {100, 500}, {100, 500});
  EXPECT_EQ(Run(),
            Joined({kPreamble,
                    {"z3", "1.73205080756888 0.999999999999999 293.238401753678 169.301270189222",
                     "z3", "8.26794919243112 999 -140.738401753678 912.9711431703"},
                    {"z3", "291.50635094611 168.301270189222 100.721687836487 498.75", "z3",
                     "99.2783121635129 501.25 -139.006350946109 913.9711431703"},
                    {"cn1", "cc0", "z3", "cs 95.625 498.75 10 0 \"861.025"},
                    {"z3", "291.50635094611 168.301270189222 289.38503060255 170.422590532781",
                     "z3", "291.50635094611 168.301270189222 290.729893810802 171.199047668089"},
                    {"z3", "-139.006350946109 913.9711431703 -136.88503060255 911.84982282674",
                     "z3", "-139.006350946109 913.9711431703 -138.229893810802 911.073365691433"},
                    kClosing}));
}

// At 90° the dimension line runs along the sheet's x axis and the upright value box
// cuts it at its left and right sides. RotatePoint's decimal pi leaves residues of
// about 1e-15 per unit, which the 15 digits of the output show.
TEST_F(ConstructionTest, AxisAngle90CutsAtTheBoxSides) {
#ifdef _WIN32
  // The residues of the decimal pi (about 1e-13 here) come from the C library's
  // long double sine and cosine, which MinGW's and glibc's round differently in the
  // last bits; every other line of the figure agrees on both.
  GTEST_SKIP() << "residues near 90 degrees follow the platform's sinl/cosl";
#endif
  // The cut is half the text's width to each side of x = 500, at 497.5 and 502.5, instead of half
  // its height as on an upright line.
  SetPoints(90, {0, 0}, {1000, 10}, {500, 100}, {500, 100});
  EXPECT_EQ(
      Run(),
      Joined({kPreamble,
              {"z3", "3.23846172363807E-15 2 1.65161547905543E-13 102.000000000001", "z3",
               "1000 12 1000 101.999999999999"},
              {"z3", "1.61923086181905E-13 100.000000000001 497.5 100.000000000001", "z3",
               "502.5 99.9999999999991 1000 99.9999999999991"},
              {"cn1", "cc0", "z3", "cs 497.5 98.75 10 0 \"1000"},
              {"z3", "1.61923086181905E-13 100.000000000001 2.89777747886737 100.776457135308",
               "z3", "1.61923086181905E-13 100.000000000001 2.89777747886737 99.2235428646933"},
              {"z3", "1000 99.9999999999991 997.102222521133 99.2235428646915", "z3",
               "1000 99.9999999999991 997.102222521133 100.776457135307"},
              kClosing}));
}

// The value sits on the line x = 100 at y = 0, which is below the start foot at y = 100, so this
// is a value beyond the start: the line is extended from 100 down to the box's top at 1.25. The
// text 900 is 3.75 wide, hence the anchor at 100 - 1.875 = 98.125.
TEST_F(ConstructionTest, MissingPointFourCentresTheValueAtTheOriginsLevel) {
  SetPoints(0, {0, 100}, {0, 1000}, {100, 500}, {0, 0});
  // Has to follow SetPoints, which marks all four points as given.
  jg.IPoints[4].flg = false;
  EXPECT_EQ(Run(), Joined({kPreamble,
                           {"z3", "2 100 102 100", "z3", "2 1000 102 1000"},
                           {"z3", "100 100 100 1000"},
                           {"cn1", "cc0", "z3", "cs 98.125 -1.25 10 0 \"900"},
                           {"z3", "100 100 99.9999999999998 1.25"},
                           {"z3", "100 100 100.776457135308 97.1022225211328", "z3",
                            "100 100 99.2235428646924 97.1022225211328"},
                           {"z3", "100 1000 100 1002"},
                           kEndArrowOut,
                           kClosing}));
}

// Layer group A at 1:100: gaps, overshoots, the value box and the arrows scale with
// it; the attribute preamble writes the drawing's current attributes.
TEST_F(ConstructionTest, ScaleAndCurrentAttributes) {
  // Group and layer numbers are written as one hexadecimal digit: 10 gives lgA and 15 gives lyF.
  jg.CurLGrp = 10;
  // The scale is taken from the current group's entry. At 100 the gap of 2 becomes 200 and half
  // the box height 125, so the cut is at 5000 ± 125. The text 10000 is 625 wide, which puts the
  // anchor at 1000 - 312.5 = 687.5.
  jg.LGrpScale[10] = 100;
  jg.CurLay = 15;
  jg.CurCol = 5;
  jg.CurLtp = 2;
  // Makes the preamble carry the lw line with CurWid.
  jg.WidF = true;
  jg.CurWid = 3;
  SetPoints(0, {0, 0}, {0, 10000}, {1000, 5000}, {1000, 5000});
  EXPECT_EQ(Run(), Joined({{"lgA", "lyF", "lc5", "pn5", "lt2", "lw3", "cn\"$ＭＳ ゴシック"},
                           {"z3", "200 0 1200 0", "z3", "200 10000 1200 10000"},
                           {"z3", "1000 0 1000 4875", "z3", "1000 5125 1000 10000"},
                           {"cn1", "cc0", "z3", "cs 687.5 4875 10 0 \"10000"},
                           {"z3", "1000 0 922.354286469244 289.777747886721", "z3",
                            "1000 0 1077.64571353076 289.77774788672"},
                           {"z3", "1000 10000 1077.64571353076 9710.22225211328", "z3",
                            "1000 10000 922.354286469244 9710.22225211328"},
                           kClosing}));
}

TEST_F(ConstructionTest, ValueInTheCurrentTypeNeedsNoClosingLine) {
  settings.TextType = 0;
  jg.CurMjs = 1;
  SetPoints(0, {0, 0}, {10, 1000}, {100, 500}, {100, 500});
  const Lines lines = Run();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "100 1000 99.2235428646924 997.102222521133");
}

// Type 0 has to be restored together with its sizes: the closing line is cn0 followed by four
// values, where a numbered type needs just cn3.
TEST_F(ConstructionTest, FreeSizeCurrentTypeIsRestoredAtTheEnd) {
  jg.CurMjs = 0;
  SetPoints(0, {0, 0}, {10, 1000}, {100, 500}, {100, 500});
  const Lines lines = Run();
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), "cn0 2 2 0 1");
}

// The box is as wide as the finished text: framing, units and full width move the
// anchor left of the centre x = 100 by half the text's width.
TEST_F(ConstructionTest, ValueTextAndItsWidthPlaceTheAnchor) {
  struct Case {
    const char* name;
    std::u16string prefix;
    std::u16string suffix;
    bool fullWidth;
    bool unitSuffix;
    std::string expected;
  };
  const Case cases[] = {
      {"plain", u"", u"", false, false, "cs 97.5 498.75 10 0 \"1000"},
      {"blank prefix dropped", u"   ", u"\u3000", false, false, "cs 97.5 498.75 10 0 \"1000"},
      {"prefix with a space kept", u" L=", u"", false, false, "cs 95.625 498.75 10 0 \" L=1000"},
      {"full width", u"", u"", true, false, "cs 95 498.75 10 0 \"１０００"},
      {"unit and suffix", u"", u"(参考)", false, true, "cs 92.5 498.75 10 0 \"1000mm(参考)"},
  };
  SetPoints(0, {0, 0}, {10, 1000}, {100, 500}, {100, 500});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    settings.Prefix = FramingText(c.prefix);  // as the form reads its edits
    settings.Suffix = FramingText(c.suffix);
    settings.FullWidth = c.fullWidth;
    settings.UnitSuffix = c.unitSuffix;
    jg.t_MemN = 0;
    EXPECT_EQ(ValueLine(), c.expected);
  }
}

// Only the distance along the construction's vertical counts, unrounded: level
// points, however far apart, give nothing at all; 0.0004 is drawn as «0».
TEST_F(ConstructionTest, ZeroDimensionEmitsNothing) {
  struct Case {
    const char* name;
    double theta;
    Pt p1, p2;
  };
  const Case cases[] = {
      {"same height", 0, {0, 0}, {1000, 0}},
      {"far apart, same height", 0, {-1e9, 5}, {1e9, 5}},
      {"all points missing", 0, {0, 0}, {0, 0}},
      {"level in a frame at 90", 90, {0, 0}, {0, 1000}},
      {"a hair below the limit", 0, {0, 0}, {0, 9e-11}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jg.t_MemN = 0;
    SetPoints(c.theta, c.p1, c.p2, {100, 500}, {100, 500});
    EXPECT_TRUE(Run().empty());
    EXPECT_FALSE(drawn);
  }

  jg.t_MemN = 0;
  SetPoints(0, {0, 0}, {0, 0.0004}, {100, 0}, {100, 0});
  EXPECT_EQ(ValueLine(), "cs 99.375 -1.25 10 0 \"0");
  EXPECT_TRUE(drawn);
}

// Nothing the exchange file or the dialog can hold makes the construction crash or
// hang: the values may be useless, but the run ends and returns.
TEST_F(ConstructionTest, HugeValuesFinish) {
  struct Case {
    const char* name;
    double scale;
    Pt p1, p2, p3, p4;
  };
  const Case cases[] = {
      {"points 1e300 apart", 1, {0, -1e300}, {0, 1e300}, {1e300, 0}, {-1e300, 1e300}},
      {"length beyond double", 1, {0, -1.7e308}, {0, 1.7e308}, {1e308, 0}, {0, 0}},
      {"huge scale", 1e300, {0, 0}, {10, 1000}, {100, 500}, {100, 500}},
      {"huge scale and points", 1e300, {0, -1e300}, {1e300, 1e300}, {-1e300, 0}, {5, 5}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    jg.t_MemN = 0;
    jg.LGrpScale[0] = c.scale;
    settings.Gap = 1e300;
    settings.Grouping = true;
    settings.Decimals = 8;
    SetPoints(30, c.p1, c.p2, c.p3, c.p4);
    const Lines lines = Run();
    EXPECT_TRUE(drawn);
    EXPECT_GT(lines.size(), kPreamble.size());
  }
}

}  // namespace
}  // namespace vesk
