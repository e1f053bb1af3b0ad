// Entity lines: the exact line of each command, and the degenerate geometry it drops.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "command_cases.hpp"
#include "exchange/jgdata.hpp"

namespace vesk {
namespace {

using testing::ExpectLines;
using testing::WrittenLines;
using G = TJGdata;

// Neither value is turned away by the commands below: a NaN or infinite argument ends up in the
// line as NAN, INF or -INF.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// The tolerance is 1e-10 compared in extended precision, where the double 1e-10 lies
// just above it: 1e-10 is a length, 9.9e-11 is nothing.
TEST(SLine, DropsCoincidingEnds) {
  // A case is a name, the calls to make and the lines they must write, where {} expects nothing.
  // The axes are tested one by one and not by distance: 9.9e-11 apart in both x and y is about
  // 1.4e-10 in length, yet the line is dropped. With NaN or infinite ends no difference counts as
  // small, so the line stays.
  ExpectLines({
      {"zero length", [](G& g) { g.S_Line(0, 0, 0, 0); }, {}},
      {"1e-10 apart", [](G& g) { g.S_Line(0, 0, 1e-10, 0); }, {"0 0 1E-10 0"}},
      {"-1e-10 apart in y", [](G& g) { g.S_Line(0, 0, 0, -1e-10); }, {"0 0 0 -1E-10"}},
      {"9.9e-11 apart", [](G& g) { g.S_Line(0, 0, 9.9e-11, 0); }, {}},
      {"9.9e-11 apart in both", [](G& g) { g.S_Line(5, 5, 5 + 9.9e-11, 5 - 9.9e-11); }, {}},
      {"plain", [](G& g) { g.S_Line(1.5, 2, 3, 4); }, {"1.5 2 3 4"}},
      {"NaN", [](G& g) { g.S_Line(kNaN, 0, 0, 0); }, {"NAN 0 0 0"}},
      {"infinite ends", [](G& g) { g.S_Line(kInf, 0, kInf, -kInf); }, {"INF 0 INF -INF"}},
  });
}

// A scale within the tolerance of zero becomes 1, while a negative one such as -2 is kept. Codes
// from -7 to 11 are kept and those outside become -3, so the cases take the last accepted and the
// first refused value at both ends.
TEST(PointsAndMarkers, NormaliseCodeAndScale) {
  ExpectLines({
      {"point", [](G& g) { g.S_Ten(1, 2); }, {"pt 1 2"}},
      {"point at the origin", [](G& g) { g.S_Ten(0, 0); }, {"pt 0 0"}},
      {"scale 0 is 1", [](G& g) { g.S_Mark(1, 2, 0, 45, 3); }, {"pt 1 2 1 45 3"}},
      {"code 12 is -3", [](G& g) { g.S_Mark(1, 2, 2, 0, 12); }, {"pt 1 2 2 0 -3"}},
      {"code -8 is -3", [](G& g) { g.S_Mark(1, 2, 2, 0, -8); }, {"pt 1 2 2 0 -3"}},
      {"codes -7 and 11 stay",
       [](G& g) {
         // Both ends of the accepted code range, written by two calls in one case, so the expected
         // lines follow the order of the calls.
         g.S_Mark(1, 2, 2, 0, -7);
         g.S_Mark(1, 2, 2, 0, 11);
       },
       {"pt 1 2 2 0 -7", "pt 1 2 2 0 11"}},
      {"scale -5e-11 is 1", [](G& g) { g.S_Mark(0, 0, -5e-11, 0, 0); }, {"pt 0 0 1 0 0"}},
      {"scale 1e-10 stays", [](G& g) { g.S_Mark(0, 0, 1e-10, 0, 0); }, {"pt 0 0 1E-10 0 0"}},
      {"negative scale stays", [](G& g) { g.S_Mark(0, 0, -2, 0, 0); }, {"pt 0 0 -2 0 0"}},
      {"coordinates and angle untested",
       [](G& g) { g.S_Mark(kNaN, kInf, 1, kNaN, 1); },
       {"pt NAN INF 1 NAN 1"}},
  });
}

// The two tests differ. The radius must reach 1e-10, so -5 is dropped like 0, whereas h is dropped
// just for being near zero, so -1 stays. A NaN radius is written, which means that the drop test
// must be phrased so that NaN does not satisfy it; turning the comparison round would lose this
// line.
TEST(CirclesAndArcs, DropZeroRadiusAndZeroH) {
  ExpectLines({
      {"circle", [](G& g) { g.S_Circle(1, 2, 3); }, {"ci 1 2 3"}},
      {"radius 0", [](G& g) { g.S_Circle(1, 2, 0); }, {}},
      {"radius -5", [](G& g) { g.S_Circle(1, 2, -5); }, {}},
      {"radius 1e-10", [](G& g) { g.S_Circle(0, 0, 1e-10); }, {"ci 0 0 1E-10"}},
      {"radius 9.9e-11", [](G& g) { g.S_Circle(0, 0, 9.9e-11); }, {}},
      {"radius NaN", [](G& g) { g.S_Circle(0, 0, kNaN); }, {"ci 0 0 NAN"}},
      {"arc", [](G& g) { g.S_Arc(0, 0, 5, 0, 90, 1, 0); }, {"ci 0 0 5 0 90 1 0"}},
      {"arc with h 0", [](G& g) { g.S_Arc(0, 0, 5, 0, 90, 0, 0); }, {}},
      {"arc with h -1e-11", [](G& g) { g.S_Arc(0, 0, 5, 0, 90, -1e-11, 0); }, {}},
      {"arc with h -1", [](G& g) { g.S_Arc(0, 0, 5, 0, 90, -1, 30); }, {"ci 0 0 5 0 90 -1 30"}},
      {"arc with radius 0", [](G& g) { g.S_Arc(0, 0, 0, 0, 90, 1, 0); }, {}},
  });
}

// The kind indexes the keyword table. Kinds outside 0 to 9 fall back to "ch", which is why the
// table ends with a second "ch" for 10. The text follows a single opening quote and no closing one
// is written.
TEST(SText, KeywordByTextKind) {
  const char* const keywords[] = {"ch", "cv", "cs", "cr", "co", "cp", "ct", "ck", "cz", "c2", "ch"};
  for (int32_t no = 0; no <= 10; ++no) {
    SCOPED_TRACE(no);
    // A new object for each kind, so that the written lines hold nothing from the kind before.
    TJGdata g;
    g.S_Text(no, 0, 0, 1, 0, u"abc");
    EXPECT_EQ(WrittenLines(g),
              std::vector<std::string>{std::string(keywords[no]) + " 0 0 1 0 \"abc"});
  }
  // Kind -1 cannot index the keyword table, so the lower side of the fallback is tested apart from
  // the loop.
  TJGdata g;
  g.S_Text(-1, 0, 0, 1, 0, u"abc");
  EXPECT_EQ(WrittenLines(g), std::vector<std::string>{"ch 0 0 1 0 \"abc"});
}

// The direction is dropped when both components are within the tolerance: (9e-11, -9e-11) goes
// although its length is about 1.3e-10, and one component of 1e-10 is enough to keep the text. A
// text needs one character other than spaces and control characters; with that it is written
// whole, leading blanks and control characters included.
TEST(SText, DropsZeroDirectionAndBlankText) {
  ExpectLines({
      {"plain", [](G& g) { g.S_Text(1, 0, 0, 1, 0, u"abc"); }, {"cv 0 0 1 0 \"abc"}},
      {"direction (0, 0)", [](G& g) { g.S_Text(1, 0, 0, 0, 0, u"abc"); }, {}},
      {"direction below the tolerance", [](G& g) { g.S_Text(1, 0, 0, 9e-11, -9e-11, u"abc"); }, {}},
      {"direction 1e-10",
       [](G& g) { g.S_Text(1, 0, 0, 0, 1e-10, u"abc"); },
       {"cv 0 0 0 1E-10 \"abc"}},
      {"empty text", [](G& g) { g.S_Text(1, 0, 0, 1, 0, u""); }, {}},
      {"spaces only", [](G& g) { g.S_Text(1, 0, 0, 1, 0, u"   "); }, {}},
      {"ideographic space, tab and control",
       [](G& g) { g.S_Text(1, 0, 0, 1, 0, u"\u3000\t\x01 "); },
       {}},
      {"spaces kept", [](G& g) { g.S_Text(0, 0, 0, 1, 0, u" a "); }, {"ch 0 0 1 0 \" a "}},
      {"shown only after a control character",
       [](G& g) { g.S_Text(0, 0, 0, 1, 0, u"\x01x"); },
       {"ch 0 0 1 0 \"\x01x"}},
      {"quotes are not escaped or closed",
       [](G& g) { g.S_Text(2, 5, 6, 10, 0, u"say \"hi\""); },
       {"cs 5 6 10 0 \"say \"hi\""}},
      {"non-ASCII", [](G& g) { g.S_Text(2, 0, 0, 10, 0, u"寸法"); }, {"cs 0 0 10 0 \"寸法"}},
      {"NaN reference point",
       [](G& g) { g.S_Text(2, kNaN, 0, 10, 0, u"a"); },
       {"cs NAN 0 10 0 \"a"}},
  });
}

// A dimension is written whole or not at all: a line without length or a text without direction
// also suppresses msg and the other part. A blank value, whether empty or made of ordinary and
// ideographic spaces, is replaced by the measured length, so (0, 0) to (3, 4) gives 5, but a value
// with a visible character keeps its spaces.
TEST(SDim, WritesMsgTheLineAndTheValue) {
  ExpectLines({
      {"value from the length",
       [](G& g) { g.S_Dim(0, 0, 0, 1000, 5, 500, 10, 0, u""); },
       {"msg", "0 0 0 1000", "cs 5 500 10 0 \"1000"}},
      {"given value",
       [](G& g) { g.S_Dim(0, 0, 0, 1000, 5, 500, 10, 0, u"R"); },
       {"msg", "0 0 0 1000", "cs 5 500 10 0 \"R"}},
      {"blank value is measured",
       [](G& g) { g.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, u" \u3000"); },
       {"msg", "0 0 3 4", "cs 0 0 1 0 \"5"}},
      {"value kept with its spaces",
       [](G& g) { g.S_Dim(0, 0, 3, 4, 0, 0, 1, 0, u" 5 "); },
       {"msg", "0 0 3 4", "cs 0 0 1 0 \" 5 "}},
      {"zero-length line", [](G& g) { g.S_Dim(1, 1, 1, 1, 5, 500, 10, 0, u""); }, {}},
      {"zero text direction", [](G& g) { g.S_Dim(0, 0, 0, 1000, 5, 500, 0, 5e-11, u"R"); }, {}},
      {"NaN end",
       [](G& g) { g.S_Dim(kNaN, 0, 1, 0, 0, 0, 1, 0, u""); },
       {"msg", "NAN 0 1 0", "cs 0 0 1 0 \"NAN"}},
      {"infinite end",
       [](G& g) { g.S_Dim(0, 0, kInf, 0, 0, 0, 1, 0, u""); },
       {"msg", "0 0 INF 0", "cs 0 0 1 0 \"INF"}},
  });
}

// The measured value is the length rounded to a multiple of 1e-10, so the binary
// noise of the distance never reaches the drawing.
TEST(SDim, RoundsTheMeasuredLengthToTenDecimals) {
  // The dimension starts at the origin, so x2 and y2 are also the differences from which the
  // length is measured. The value is the text expected after the quote.
  struct Case {
    double x2, y2;
    const char* value;
  };
  // Zeros at the end are not written: 0.123456789012345 rounds to 0.1234567890 and appears as
  // 0.123456789. For 1e12 the number of steps of 1e-10 is 1e22, while a signed 64-bit integer ends
  // near 9.2e18, so rounding by way of such an integer would overflow.
  const Case cases[] = {
      {1, 1, "1.4142135624"},                 // 1.4142135623730951
      {0.1 + 0.2, 0, "0.3"},                  // 0.30000000000000004
      {0.123456789012345, 0, "0.123456789"},  // rounded down
      {0.12345678905, 0, "0.1234567891"},     // rounded up
      {1e-10, 0, "1E-10"},                    // shortest length drawn
      {1e12, 0, "1000000000000"},             // quotient beyond 64-bit integers
      {-1000.1, 0, "1000.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    TJGdata g;
    g.S_Dim(0, 0, c.x2, c.y2, 0, 0, 1, 0, u"");
    // This has to stop the test on failure, because the next line takes the third written line,
    // the text after msg and the dimension line, without checking that it exists.
    ASSERT_EQ(g.t_MemN, 3);
    EXPECT_EQ(WrittenLines(g)[2], std::string("cs 0 0 1 0 \"") + c.value);
  }
}

// Each of the three pairs of corners is tested, the closing pair p3 and p1 included, and one
// coinciding pair drops the triangle.
TEST(Solids, CornerSolids) {
  ExpectLines({
      {"two corners", [](G& g) { g.S_Solid2(0, 0, 1, 1); }, {"sl 0 0 1 1"}},
      {"two corners together", [](G& g) { g.S_Solid2(1, 1, 1, 1 + 5e-11); }, {}},
      {"three corners", [](G& g) { g.S_Solid3(0, 0, 1, 0, 0, 1); }, {"sl 0 0 1 0 0 1"}},
      {"p1 with p2", [](G& g) { g.S_Solid3(0, 0, 0, 0, 0, 1); }, {}},
      {"p2 with p3", [](G& g) { g.S_Solid3(0, 0, 1, 0, 1, 0); }, {}},
      {"p3 with p1", [](G& g) { g.S_Solid3(0, 0, 1, 0, 0, 0); }, {}},
  });
}

// The rules are tried in order; the first that matches decides.
TEST(Solids, FourCornersReduceOrDrop) {
  // Neighbouring corners that coincide (rules 1, 3, 4 and 6) leave a triangle; opposite ones
  // (rules 2 and 5) drop the solid. The triangle left over is tested again: with p4 = p1 and p3 =
  // p2, rule 3 keeps (0, 0), (1, 0), (1, 0), whose last two corners coincide, so nothing is
  // written.
  ExpectLines({
      {"four corners", [](G& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 1); }, {"sl 0 0 1 0 1 1 0 1"}},
      {"1: p2 = p1 keeps p1 p3 p4",
       [](G& g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 0, 1); },
       {"sl 0 0 1 1 0 1"}},
      {"2: p3 = p1 drops", [](G& g) { g.S_Solid4(0, 0, 1, 0, 0, 0, 0, 1); }, {}},
      {"3: p4 = p1 keeps p1 p2 p3",
       [](G& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 0, 0); },
       {"sl 0 0 1 0 1 1"}},
      {"4: p3 = p2 keeps p1 p2 p4",
       [](G& g) { g.S_Solid4(0, 0, 1, 0, 1, 0, 0, 1); },
       {"sl 0 0 1 0 0 1"}},
      {"5: p4 = p2 drops", [](G& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 0); }, {}},
      {"6: p4 = p3 keeps p1 p2 p3",
       [](G& g) { g.S_Solid4(0, 0, 1, 0, 1, 1, 1, 1); },
       {"sl 0 0 1 0 1 1"}},
      {"1 before 2: p2 = p1 = p3 gives a degenerate triangle",
       [](G& g) { g.S_Solid4(0, 0, 0, 0, 0, 0, 0, 1); },
       {}},
      {"1 then the triangle test: p3 = p4", [](G& g) { g.S_Solid4(0, 0, 0, 0, 1, 1, 1, 1); }, {}},
      {"3 before 4: p4 = p1 and p3 = p2", [](G& g) { g.S_Solid4(0, 0, 1, 0, 1, 0, 0, 0); }, {}},
  });
}

// For sc and se the last argument is a code out of a fixed set, and a call with another code
// writes nothing. The radius and h follow the rules of arcs: a negative radius is dropped, a
// negative h is kept.
TEST(Solids, ArcSolids) {
  ExpectLines({
      {"sc codes 0, 5, 100, -1",
       [](G& g) {
         for (int32_t cod : {0, 5, 100, -1}) {
           g.S_SolidC(0, 0, 5, 1, 0, 0, 360, cod);
         }
       },
       {"sc 0 0 5 1 0 0 360 0", "sc 0 0 5 1 0 0 360 5", "sc 0 0 5 1 0 0 360 100",
        "sc 0 0 5 1 0 0 360 -1"}},
      {"sc other codes",
       [](G& g) {
         // Neighbours of the accepted codes, to show that the set is a list of single values and
         // not a range.
         for (int32_t cod : {1, 2, 99, -2}) {
           g.S_SolidC(0, 0, 5, 1, 0, 0, 360, cod);
         }
       },
       {}},
      {"se codes 0 and 100",
       [](G& g) {
         // The codes 5 and -1, which sc accepts, are refused by se, so four calls give two lines.
         // The two sets must not be merged.
         for (int32_t cod : {0, 100, 5, -1}) {
           g.S_SolidD(1, 2, 3, 0.5, 10, 20, 30, cod);
         }
       },
       {"se 1 2 3 0.5 10 20 30 0", "se 1 2 3 0.5 10 20 30 100"}},
      {"zero radius or h",
       [](G& g) {
         // Radius and h are tried in turn. The S_SolidO call also has an inner radius of 1 above
         // its radius of 0, so two rules would drop it.
         g.S_SolidC(0, 0, 0, 1, 0, 0, 360, 0);
         g.S_SolidC(0, 0, 5, 0, 0, 0, 360, 0);
         g.S_SolidD(0, 0, -1, 1, 0, 0, 360, 0);
         g.S_SolidD(0, 0, 5, 5e-11, 0, 0, 360, 0);
         g.S_SolidO(0, 0, 0, 1, 0, 0, 360, 1);
         g.S_SolidG(0, 0, 5, -5e-11, 0, 0, 360, 1);
       },
       {}},
      {"negative h",
       [](G& g) { g.S_SolidC(0, 0, 5, -1, 0, 0, 360, 0); },
       {"sc 0 0 5 -1 0 0 360 0"}},
  });
}

TEST(Solids, RingSolidsNeedAnInnerRadiusBetweenZeroAndR) {
  ExpectLines({
      {"so ri 4.9",
       [](G& g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 4.9); },
       {"so 0 0 5 1 0 0 360 4.9"}},
      {"sg ri 4.9",
       [](G& g) { g.S_SolidG(0, 0, 5, 1, 0, 0, 360, 4.9); },
       {"sg 0 0 5 1 0 0 360 4.9"}},
      {"ri = r",
       [](G& g) {
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 5);
         g.S_SolidG(0, 0, 5, 1, 0, 0, 360, 5);
       },
       {}},
      {"ri above r", [](G& g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 6); }, {}},
      {"ri within the tolerance below r",
       [](G& g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 4.99999999995); },
       {}},
      {"ri just beyond it",
       [](G& g) { g.S_SolidG(0, 0, 5, 1, 0, 0, 360, 4.9999999998); },
       {"sg 0 0 5 1 0 0 360 4.9999999998"}},
      {"ri 0 or negative",
       [](G& g) {
         g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 0);
         g.S_SolidG(0, 0, 5, 1, 0, 0, 360, -1);
       },
       {}},
      {"ri 1e-10",
       [](G& g) { g.S_SolidO(0, 0, 5, 1, 0, 0, 360, 1e-10); },
       {"so 0 0 5 1 0 0 360 1E-10"}},
  });
}

// S_PLineSet gathers without writing and S_PLine writes what was gathered. Degenerate segments are
// left out, and the pl and # frame appears when more than one segment remains; a single one is
// written as a plain line.
TEST(Polylines, GatheredSegments) {
  ExpectLines({
      {"none", [](G& g) { g.S_PLine(); }, {}},
      {"one segment is a plain line",
       [](G& g) {
         g.S_PLineSet(0, 0, 1, 0);
         g.S_PLine();
       },
       {"0 0 1 0"}},
      {"one degenerate segment",
       [](G& g) {
         g.S_PLineSet(1, 1, 1, 1);
         g.S_PLine();
       },
       {}},
      {"three, the middle one degenerate",
       [](G& g) {
         g.S_PLineSet(0, 0, 1, 0);
         g.S_PLineSet(1, 0, 1, 0);
         g.S_PLineSet(1, 0, 1, 1);
         g.S_PLine();
       },
       {"pl", "0 0 1 0", "1 0 1 1", "#"}},
      {"written again, the list is kept",
       [](G& g) {
         // The second S_PLine writes the same segment again, so a caller that starts another
         // polyline must call S_PLineReset first.
         g.S_PLineSet(0, 0, 1, 0);
         g.S_PLine();
         g.S_PLine();
       },
       {"0 0 1 0", "0 0 1 0"}},
      {"after a reset",
       [](G& g) {
         g.S_PLineSet(0, 0, 1, 0);
         g.S_PLineSet(1, 0, 1, 1);
         g.S_PLineReset();
         g.S_PLine();
       },
       {}},
      {"frame markers",
       [](G& g) {
         // The two marker calls write the frame even with nothing gathered, unlike S_PLine, which
         // writes nothing for an empty list.
         g.S_PLineStart();
         g.S_PLineEnd();
       },
       {"pl", "#"}},
  });
}

// The count t_PLineN and the size of t_PLine must stay equal after every call, with no spare
// elements, and a reset clears both.
TEST(Polylines, ListGrowsByOnePerSegment) {
  TJGdata g;
  for (int32_t i = 1; i <= 3; ++i) {
    g.S_PLineSet(i, 0, i, 1);
    EXPECT_EQ(g.t_PLineN, i);
    EXPECT_EQ(g.t_PLine.size(), static_cast<size_t>(i));
  }
  // The index counts from zero, so 2 is the third segment, whose x1 was set to 3.
  EXPECT_EQ(g.t_PLine[2].x1, 3);
  g.S_PLineReset();
  EXPECT_EQ(g.t_PLineN, 0);
  EXPECT_TRUE(g.t_PLine.empty());
}

// Entity lines take the attributes last written; they neither consult nor change them.
TEST(EntityCommands, LeaveTheAttributeStateAlone) {
  ExpectLines({
      {"colour around entities",
       [](G& g) {
         g.S_Col(5, 0);
         g.S_Line(0, 0, 1, 1);
         g.S_SolidC(0, 0, 5, 1, 0, 0, 360, 0);
         g.S_Text(1, 0, 0, 1, 0, u"a");
         // Colour 5 is still in force here, so this call writes nothing and the expected lines
         // hold a single lc5. Had an entity changed the state in between, a second lc5 would
         // appear.
         g.S_Col(5, 0);
       },
       {"lc5", "0 0 1 1", "sc 0 0 5 1 0 0 360 0", "cv 0 0 1 0 \"a"}},
  });
}

}  // namespace
}  // namespace vesk
