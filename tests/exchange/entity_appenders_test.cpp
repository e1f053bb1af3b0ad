// The entity appenders: attribute setters, what each appender stores or refuses, the
// block growth of the lists, and the attributes the forms with at stamp.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "command_cases.hpp"
#include "exchange/jgdata.hpp"
#include "jgdata_probe.hpp"

namespace vesk {
namespace {

using P = JGdataProbe;
using G = TJGdata;

// The order of the arguments is that of the fields in the aggregate, so a change to the field
// order of TJwwEntAttr would silently shift the values in the tests below.
TJwwEntAttr Attr(int32_t ipno, int32_t lgrp, int32_t lay, int32_t col, int32_t ltp, int32_t wid,
                 int32_t attr) {
  return TJwwEntAttr{ipno, lgrp, lay, col, ltp, wid, attr};
}

// Compares field by field with EXPECT, so a failure names the field and the remaining ones are
// still checked.
void ExpectAttr(const TJwwEntAttr& got, const TJwwEntAttr& want) {
  EXPECT_EQ(got.IPNo, want.IPNo);
  EXPECT_EQ(got.LGrp, want.LGrp);
  EXPECT_EQ(got.Lay, want.Lay);
  EXPECT_EQ(got.Col, want.Col);
  EXPECT_EQ(got.Ltp, want.Ltp);
  EXPECT_EQ(got.Wid, want.Wid);
  EXPECT_EQ(got.Attr, want.Attr);
}

// ---------------------------------------------------------------- attribute setters

TEST(AttributeSetters, NormaliseAndStoreWithoutWriting) {
  // Each case calls one setter on a fresh object and then looks at the state through the probe,
  // since the w_ values are not part of what the appenders return.
  struct Case {
    const char* name;
    std::function<void(G&)> set;
    std::function<void(G&)> check;
  };
  // Results named "current" come from the Cur values that the loop below sets. The flags case adds
  // up as 31 = 1 + 2 + 4 + 8 + 16; 16 being set removes 8, which leaves 23, while 8 alone stays.
  const Case cases[] = {
      {"layer group unchecked", [](G& g) { g.A_LGrp(20); },
       [](G& g) { EXPECT_EQ(P::w_LGrp(g), 20); }},
      {"layer unchecked", [](G& g) { g.A_Lay(-3); }, [](G& g) { EXPECT_EQ(P::w_Lay(g), -3); }},
      {"colour number", [](G& g) { g.A_Col(5, 0); },
       [](G& g) {
         // With 0 as second argument the number is stored as it is. The display colour is a
         // separate value with red in the lowest byte: 192 + 192 * 65536 has red and blue but no
         // green.
         EXPECT_EQ(P::w_Col(g), 5);
         EXPECT_EQ(g.aCol, 192 + 192 * 65536);  // colour 5 is shown magenta
       }},
      {"colour list position", [](G& g) { g.A_Col(11, 1); },
       [](G& g) {
         // With 1 as second argument the first one is a place in the list: place 11 stands for
         // colour 102. Place 0 stands for the current value, as the line type and point colour
         // cases show.
         EXPECT_EQ(P::w_Col(g), 102);
         EXPECT_EQ(g.aCol, 255);  // colour 102 is shown red
       }},
      {"line type list position", [](G& g) { g.A_Ltp(0, 1); },
       [](G& g) { EXPECT_EQ(P::w_Ltp(g), g.CurLtp); }},
      {"line type number", [](G& g) { g.A_Ltp(12, 0); }, [](G& g) { EXPECT_EQ(P::w_Ltp(g), 12); }},
      {"width -1 is the current width", [](G& g) { g.A_Wid(-1); },
       [](G& g) { EXPECT_EQ(P::w_Wid(g), 5); }},
      {"width 30000 stays", [](G& g) { g.A_Wid(30000); },
       [](G& g) { EXPECT_EQ(P::w_Wid(g), 30000); }},
      {"width 30001 is 0", [](G& g) { g.A_Wid(30001); }, [](G& g) { EXPECT_EQ(P::w_Wid(g), 0); }},
      {"width -2 is 0", [](G& g) { g.A_Wid(-2); }, [](G& g) { EXPECT_EQ(P::w_Wid(g), 0); }},
      {"cc 8 stays", [](G& g) { g.A_Mbs(8); }, [](G& g) { EXPECT_EQ(P::w_Mbs(g), 8); }},
      {"cc 9 is 0", [](G& g) { g.A_Mbs(9); }, [](G& g) { EXPECT_EQ(P::w_Mbs(g), 0); }},
      {"cc -1 is 0", [](G& g) { g.A_Mbs(-1); }, [](G& g) { EXPECT_EQ(P::w_Mbs(g), 0); }},
      {"font <> is the current font", [](G& g) { g.A_Font(u"<>"); },
       [](G& g) { EXPECT_EQ(P::w_Font(g), u"Cur"); }},
      {"empty font is the current font", [](G& g) { g.A_Font(u""); },
       [](G& g) { EXPECT_EQ(P::w_Font(g), u"Cur"); }},
      {"font", [](G& g) { g.A_Font(u"<ＭＳ 明朝>"); },
       [](G& g) { EXPECT_EQ(P::w_Font(g), u"<ＭＳ 明朝>"); }},
      {"point colour", [](G& g) { g.A_PCol(3, 0); },
       [](G& g) {
         // The point colour is kept apart from the line colour, yet its setter updates the same
         // display value aCol.
         EXPECT_EQ(P::w_PtCol(g), 3);
         EXPECT_EQ(g.aCol, 192 * 256);  // colour 3 is shown green
       }},
      {"point colour list position", [](G& g) { g.A_PCol(0, 1); },
       [](G& g) { EXPECT_EQ(P::w_PtCol(g), g.CurCol); }},
      {"solid colour FFFFFF stays", [](G& g) { g.A_SCol(16777215); },
       [](G& g) {
         // 16777215 is 255 + 255 * 256 + 255 * 65536, the largest value that three bytes hold and
         // the last one accepted.
         EXPECT_EQ(P::w_SlCol(g), 16777215);
         EXPECT_EQ(g.aSCol, 16777215);
       }},
      {"solid colour past FFFFFF is 0", [](G& g) { g.A_SCol(16777216); },
       [](G& g) {
         // One step further the value becomes 0; it is not cut down to the largest colour. The
         // display colour follows what was stored.
         EXPECT_EQ(P::w_SlCol(g), 0);
         EXPECT_EQ(g.aSCol, 0);
       }},
      {"solid colour -5 is 0", [](G& g) { g.A_SCol(-5); },
       [](G& g) { EXPECT_EQ(P::w_SlCol(g), 0); }},
      {"RGB", [](G& g) { g.A_SColRGB(255, 128, 0); },
       [](G& g) {
         // 255 + 128 * 256 + 0 * 65536 = 33023.
         EXPECT_EQ(P::w_SlCol(g), 33023);
         EXPECT_EQ(g.aSCol, 33023);
       }},
      {"RGB component past 255 is 0", [](G& g) { g.A_SColRGB(300, 0, 0); },
       [](G& g) {
         // A component of 300 counts as 0, neither 255 nor a carry into the green byte. The next
         // case shows that the other components survive: 1, -1, 2 gives 1 + 2 * 65536.
         EXPECT_EQ(P::w_SlCol(g), 0);
         EXPECT_EQ(g.aSCol, 0);
       }},
      {"RGB component below 0 is 0", [](G& g) { g.A_SColRGB(1, -1, 2); },
       [](G& g) { EXPECT_EQ(P::w_SlCol(g), 1 + 2 * 65536); }},
      {"flags 31: z5 suppresses z4", [](G& g) { g.A_Attr(31); },
       [](G& g) { EXPECT_EQ(P::w_Attr(g), 23); }},
      {"flag z4", [](G& g) { g.A_Attr(8); }, [](G& g) { EXPECT_EQ(P::w_Attr(g), 8); }},
      {"higher bits dropped", [](G& g) { g.A_Attr(32 + 64 + 2); },
       [](G& g) { EXPECT_EQ(P::w_Attr(g), 2); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G g;
    // The numbers 5, 4 and 6 differ from each other and from 0, so a setter that took the wrong
    // current value, or none, would be noticed.
    g.CurWid = 5;
    g.CurFont = u"Cur";
    g.CurCol = 4;
    g.CurLtp = 6;
    g.S_Init();
    c.set(g);
    c.check(g);
    // Setters of the A_ family only change memory: no line is buffered and no entity is added.
    EXPECT_EQ(g.t_MemN, 0);
    EXPECT_EQ(g.EntN, 0);
  }
}

TEST(AttributeSetters, TextTypeKeepsSizeAndColourForEveryType) {
  struct Case {
    const char* name;
    // The type asked for, the current type, and the colour with its mode; the sizes passed are the
    // same in every case, 1.5, 1.75 and 0.25.
    int32_t mjs, cur_mjs, col, mode;
    int32_t want_mjs;
    // 1.5 when the width passed is kept, 2 when the current free size replaces it.
    double want_w;
    int32_t want_col;
    int32_t want_shown;  // the display colour, r + g * 256 + b * 65536
  };
  // Current free size: 2 x 2.5, spacing 0.5, colour 7. Colour 4 is shown yellow (192,
  // 192, 0), 7 teal (0, 128, 128), 102 red.
  const Case cases[] = {
      {"drawing text type keeps the sizes given", 3, 1, 4, 0, 3, 1.5, 4, 192 + 192 * 256},
      {"free size", 0, 1, 4, 0, 0, 1.5, 4, 192 + 192 * 256},
      {"10 is a text type", 10, 1, 4, 0, 10, 1.5, 4, 192 + 192 * 256},
      {"11 is the current type", 11, 5, 4, 0, 5, 1.5, 4, 192 + 192 * 256},
      {"-1 with a free current size", -1, 0, 4, 0, 0, 2, 7, 128 * 256 + 128 * 65536},
      {"colour as list position", 3, 1, 11, 1, 3, 1.5, 102, 255},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G g;
    // The current free size differs from the arguments in width and colour, so the result tells
    // the source. Type -1 with current type 0 takes width 2 and colour 7 from here, whereas type
    // 11 with current type 5 takes just the type and keeps the 1.5 and 4 that were passed.
    g.CurMjs = c.cur_mjs;
    g.CurMjsW = 2;
    g.CurMjsH = 2.5;
    g.CurMjsD = 0.5;
    g.CurMjsC = 7;
    g.A_Mjs(c.mjs, 1.5, 1.75, 0.25, c.col, c.mode);
    EXPECT_EQ(P::w_Mjs(g), c.want_mjs);
    EXPECT_EQ(P::w_MjsW(g), c.want_w);
    EXPECT_EQ(P::w_MjsC(g), c.want_col);
    // Follows the colour that was stored, not the one passed: in the case of -1 it is the teal of
    // colour 7, 128 * 256 + 128 * 65536.
    EXPECT_EQ(g.aCol, c.want_shown);
    EXPECT_EQ(g.t_MemN, 0);
  }
}

// A value set in memory was never written: the next command of its kind must write,
// or the entity after it would take the colour of the one before.
TEST(AttributeSetters, TheNextCommandOfTheKindWrites) {
  // The S_ calls write and the A_ calls don't, so the expected lines show what an S_ call compares
  // its value with: the value last written, not the one in memory.
  testing::ExpectLines({
      {"colour",
       [](G& g) {
         // Only the first and the last call write. At the last one memory already holds 5, but the
         // output still stands at 3, so lc5 has to appear.
         g.S_Col(3, 0);
         g.A_Col(5, 0);
         g.S_Col(5, 0);
       },
       {"lc3", "lc5"}},
      {"colour set to the value last written: nothing to repeat",
       [](G& g) {
         // Setting the value in memory must not force a repeat when the output already stands at
         // it.
         g.S_Col(3, 0);
         g.A_Col(3, 0);
         g.S_Col(3, 0);
       },
       {"lc3"}},
      {"layer group",
       [](G& g) {
         // The layer is written again after the new group although it is still 0: a group change
         // makes the next layer command write.
         g.S_LGrp(2);
         g.S_Lay(0);
         g.A_LGrp(4);
         g.S_LGrp(4);
         g.S_Lay(0);
       },
       {"lg2", "ly0", "lg4", "ly0"}},
      {"solid colour",
       [](G& g) {
         // The same rule for the solid colour, whose lines carry the value after lc10.
         g.S_SCol(9);
         g.A_SCol(7);
         g.S_SCol(7);
       },
       {"lc10 9", "lc10 7"}},
      {"text type",
       [](G& g) {
         g.S_Mjs(2, 0, 0, 0, 0, 0);
         g.A_Mjs(3, 0, 0, 0, 0, 0);
         g.S_Mjs(3, 0, 0, 0, 0, 0);
       },
       {"cn2", "cn3"}},
  });
}

// ---------------------------------------------------------------- appenders

struct AppendCase {
  const char* name;
  std::function<void(G&)> append;
  // Otherwise the kind expected in the order list's only entry.
  int32_t kind;  // 0: nothing appended
};

// Gives each case a new object, so the entity looked for is at index 0 of both the order list and
// its kind's list.
void ExpectAppends(const std::vector<AppendCase>& cases) {
  for (const AppendCase& c : cases) {
    SCOPED_TRACE(c.name);
    G g;
    c.append(g);
    if (c.kind == 0) {
      EXPECT_EQ(g.EntN, 0);
      // A refused call must not even give the order list its first block; a count of 0 alone would
      // not show that.
      EXPECT_TRUE(g.EntNo.empty());
    } else {
      // Stops before EntNo[0] is read from an empty list. ASSERT leaves this helper, so the cases
      // after the failing one don't run.
      ASSERT_EQ(g.EntN, 1);
      EXPECT_EQ(g.EntNo[0].yn, c.kind);
      EXPECT_EQ(g.EntNo[0].no, 0);
    }
    EXPECT_EQ(g.t_MemN, 0);
  }
}

// Both sides of every limit: 1e-10 as a double lies just above the tolerance.
TEST(Appenders, RefuseDegenerateGeometry) {
  // Equal points are judged by each coordinate, not by distance: the line to 9.9e-11, -9.9e-11 is
  // about 1.4e-10 long and still refused. The solids differ in the codes they take: A_SolidC
  // refuses 1 but accepts -1, 5 and 100, while A_SolidD accepts 100 and refuses 5 and -1. A ring
  // needs an inner radius above 0 and below the outer one by more than the tolerance, so 5 - 5e-11
  // fails and 5 - 1e-9 passes.
  ExpectAppends({
      {"line of equal ends", [](G& g) { g.A_Line(1, 2, 1, 2); }, 0},
      {"line 9.9e-11 long", [](G& g) { g.A_Line(0, 0, 9.9e-11, -9.9e-11); }, 0},
      {"line 1e-10 long", [](G& g) { g.A_Line(0, 0, 1e-10, 0); }, kEntLine},
      {"line 1e-9 long", [](G& g) { g.A_Line(0, 0, 1e-9, 0); }, kEntLine},
      {"point anywhere", [](G& g) { g.A_Ten(0, 0); }, kEntPoint},
      {"marker of scale 0", [](G& g) { g.A_Mark(0, 0, 0, 0, 0); }, kEntMark},
      {"circle of radius 0", [](G& g) { g.A_Circle(0, 0, 0); }, 0},
      {"circle of radius -1", [](G& g) { g.A_Circle(0, 0, -1); }, 0},
      {"circle of radius 9.9e-11", [](G& g) { g.A_Circle(0, 0, 9.9e-11); }, 0},
      {"circle of radius 1e-10", [](G& g) { g.A_Circle(0, 0, 1e-10); }, kEntCircle},
      {"arc of radius 0", [](G& g) { g.A_Arc(0, 0, 0, 0, 90, 1, 0); }, 0},
      {"arc of flatness 0", [](G& g) { g.A_Arc(0, 0, 5, 0, 90, 0, 0); }, kEntArc},
      {"text without direction", [](G& g) { g.A_Text(0, 0, 0, 9e-11, -9.9e-11, u"a"); }, 0},
      {"text with direction 1e-10", [](G& g) { g.A_Text(0, 0, 0, 0, 1e-10, u"a"); }, kEntText},
      {"empty text", [](G& g) { g.A_Text(0, 0, 0, 1, 0, u""); }, 0},
      {"text of spaces", [](G& g) { g.A_Text(0, 0, 0, 1, 0, u" \u3000 \t"); }, 0},
      {"dimension of zero length", [](G& g) { g.A_Dim(1, 1, 1, 1, 0, 0, 1, 0, u"x"); }, 0},
      {"dimension without text direction", [](G& g) { g.A_Dim(0, 0, 1, 0, 0, 0, 0, 0, u"x"); }, 0},
      {"dimension with a blank value", [](G& g) { g.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u" "); },
       kEntDim},
      {"two-point solid of equal points", [](G& g) { g.A_Solid2(0, 0, 5e-11, 0); }, 0},
      {"two-point solid", [](G& g) { g.A_Solid2(0, 0, 1e-10, 0); }, kEntSolid2},
      {"triangle, p1 = p2", [](G& g) { g.A_Solid3(0, 0, 0, 0, 1, 1); }, 0},
      {"triangle, p2 = p3", [](G& g) { g.A_Solid3(0, 0, 1, 1, 1, 1); }, 0},
      {"triangle, p3 = p1", [](G& g) { g.A_Solid3(0, 0, 1, 1, 0, 0); }, 0},
      {"collinear triangle", [](G& g) { g.A_Solid3(0, 0, 1, 0, 2, 0); }, kEntSolid3},
      {"sc code 1", [](G& g) { g.A_SolidC(0, 0, 5, 1, 0, 0, 360, 1); }, 0},
      {"sc code -1", [](G& g) { g.A_SolidC(0, 0, 5, 1, 0, 0, 360, -1); }, kEntSolidC},
      {"sc code 5", [](G& g) { g.A_SolidC(0, 0, 5, 1, 0, 0, 360, 5); }, kEntSolidC},
      {"sc code 100", [](G& g) { g.A_SolidC(0, 0, 5, 1, 0, 0, 360, 100); }, kEntSolidC},
      {"sc flatness 0", [](G& g) { g.A_SolidC(0, 0, 5, 0, 0, 0, 360, 0); }, 0},
      {"sc radius 0", [](G& g) { g.A_SolidC(0, 0, 0, 1, 0, 0, 360, 0); }, 0},
      {"se code 5", [](G& g) { g.A_SolidD(0, 0, 5, 1, 0, 0, 360, 5); }, 0},
      {"se code -1", [](G& g) { g.A_SolidD(0, 0, 5, 1, 0, 0, 360, -1); }, 0},
      {"se code 100", [](G& g) { g.A_SolidD(0, 0, 5, 1, 0, 0, 360, 100); }, kEntSolidE},
      {"se flatness -1e-11", [](G& g) { g.A_SolidD(0, 0, 5, -1e-11, 0, 0, 360, 0); }, 0},
      {"so inner radius = radius", [](G& g) { g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 5); }, 0},
      {"so inner radius 5e-11 below", [](G& g) { g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 5e-11); },
       0},
      {"so inner radius 1e-9 below", [](G& g) { g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 5 - 1e-9); },
       kEntSolidO},
      {"so inner radius 0", [](G& g) { g.A_SolidO(0, 0, 5, 1, 0, 0, 360, 0); }, 0},
      {"so flatness 0", [](G& g) { g.A_SolidO(0, 0, 5, 0, 0, 0, 360, 2); }, 0},
      {"sg inner radius 4.9", [](G& g) { g.A_SolidG(0, 0, 5, 1, 0, 0, 360, 4.9); }, kEntSolidG},
      {"sg inner radius 5", [](G& g) { g.A_SolidG(0, 0, 5, 1, 0, 0, 360, 5); }, 0},
  });
}

// Jw_cad's quadrilateral with repeated corners: the first rule that fits decides.
TEST(Appenders, Solid4ReducesLikeTheSolidCommand) {
  struct Case {
    const char* name;
    // x and y of the four corners in turn.
    double p[8];
    int32_t kind;
    // Six numbers for a triangle, eight for a quadrilateral, none when nothing is appended.
    std::vector<double> corners;
  };
  // A result of the first fitting rule can still be refused. With p2 = p1 and p4 = p3 the first
  // rule leaves the triangle p1 p3 p4, here 0,0 and 1,1 and 1,1; its last two corners are equal,
  // so the triangle's own check drops it.
  const Case cases[] = {
      {"p2 = p1: triangle p1 p3 p4", {0, 0, 0, 0, 1, 0, 1, 1}, kEntSolid3, {0, 0, 1, 0, 1, 1}},
      {"p3 = p1: nothing", {0, 0, 1, 0, 0, 0, 0, 1}, 0, {}},
      {"p4 = p1: triangle p1 p2 p3", {0, 0, 1, 0, 1, 1, 0, 0}, kEntSolid3, {0, 0, 1, 0, 1, 1}},
      {"p3 = p2: triangle p1 p2 p4", {0, 0, 1, 0, 1, 0, 0, 1}, kEntSolid3, {0, 0, 1, 0, 0, 1}},
      {"p4 = p2: nothing", {0, 0, 1, 0, 1, 1, 1, 0}, 0, {}},
      {"p4 = p3: triangle p1 p2 p3", {0, 0, 1, 0, 1, 1, 1, 1}, kEntSolid3, {0, 0, 1, 0, 1, 1}},
      {"p2 = p1 and p4 = p3: the triangle collapses", {0, 0, 0, 0, 1, 1, 1, 1}, 0, {}},
      {"corners 1e-10 apart are distinct",
       {0, 0, 1e-10, 0, 1, 1, 0, 1},
       kEntSolid4,
       {0, 0, 1e-10, 0, 1, 1, 0, 1}},
      {"four corners", {0, 0, 1, 0, 1, 1, 0, 1}, kEntSolid4, {0, 0, 1, 0, 1, 1, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G g;
    // Set before the call so that the colour can be checked on both outcomes, the triangle and the
    // quadrilateral.
    g.A_SCol(255);
    const double* p = c.p;
    g.A_Solid4(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]);
    if (c.kind == 0) {
      EXPECT_EQ(g.EntN, 0);
      // Nothing was appended, so there is no entry 0 to look at.
      continue;
    }
    ASSERT_EQ(g.EntN, 1);
    EXPECT_EQ(g.EntNo[0].yn, c.kind);
    if (c.kind == kEntSolid3) {
      const TJwwEntSld3& s = g.EntSld3[0];
      EXPECT_EQ(s.Color, 255);
      // The extra parentheses are needed: the preprocessor would take the commas inside the braces
      // as separators between macro arguments.
      EXPECT_EQ((std::vector<double>{s.x1, s.y1, s.x2, s.y2, s.x3, s.y3}), c.corners);
    } else {
      const TJwwEntSld4& s = g.EntSld4[0];
      EXPECT_EQ(s.Color, 255);
      EXPECT_EQ((std::vector<double>{s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4}), c.corners);
    }
  }
}

// The current state set through the setters, with point number 3.
void SetState(G& g) {
  // Shared by several tests, which compare with kState. The point colour 7 differs from the colour
  // 4, so a point that took the wrong one is caught.
  g.A_LGrp(2);
  g.A_Lay(3);
  g.A_Col(4, 0);
  g.A_Ltp(5, 0);
  g.A_Wid(6);
  g.A_Attr(4);
  g.A_PCol(7, 0);
  g.A_SCol(33023);
  g.A_Mbs(3);
  g.A_Font(u"<F>");
  // The probe hands out a reference, so the point number is set directly instead of through a
  // setter.
  P::w_IPNo(g) = 3;
}

// Must match SetState: point number 3, group 2, layer 3, colour 4, line type 5, width 6, flags 4.
// Records with a colour of their own, such as points and texts, are compared with a copy that
// differs in Col.
const TJwwEntAttr kState = Attr(3, 2, 3, 4, 5, 6, 4);

// Calls ten appenders, each of a different kind, on one object and then compares the records with
// the arguments, including those that are changed on the way in.
TEST(Appenders, StoreTheirFieldsWithTheCurrentAttributes) {
  G g;
  SetState(g);
  g.A_Line(1, 2, 3, 4);
  g.A_Circle(1, 2, 3);
  // The 0 passed as sixth argument is stored as 1, as the check of he below shows; the call is not
  // refused.
  g.A_Arc(1, 2, 3, 10, 20, 0, 30);
  g.A_Ten(5, 6);
  // Both the scale 0 and the code 12 are replaced: the record holds 1 and -3.
  g.A_Mark(5, 6, 0, 45, 12);
  g.A_Solid2(0, 0, 1, 1);
  g.A_SolidC(1, 2, 3, 4, 5, 6, 7, 100);
  g.A_SolidD(1, 2, 3, 4, 5, 6, 7, 0);
  g.A_SolidO(1, 2, 3, 4, 5, 6, 7, 2);
  g.A_SolidG(1, 2, 3, 4, 5, 6, 7, 1);

  ASSERT_EQ(g.EntN, 10);
  const int32_t kinds[] = {kEntLine,   kEntCircle, kEntArc,    kEntPoint,  kEntMark,
                           kEntSolid2, kEntSolidC, kEntSolidE, kEntSolidO, kEntSolidG};
  // Each kind occurs once, so its entity is number 0 in its own list, while its place in the order
  // list is that of the call.
  for (int32_t k = 0; k < 10; ++k) {
    EXPECT_EQ(g.EntNo[static_cast<size_t>(k)].yn, kinds[k]);
    EXPECT_EQ(g.EntNo[static_cast<size_t>(k)].no, 0);
  }
  const TJwwEntLine& l = g.EntLine[0];
  ExpectAttr(l.att, kState);
  EXPECT_EQ(l.CrvNo, 0);
  EXPECT_EQ((std::vector<double>{l.x1, l.y1, l.x2, l.y2}), (std::vector<double>{1, 2, 3, 4}));
  EXPECT_EQ(g.EntCirc[0].cr, 3);
  const TJwwEntArc& a = g.EntArc[0];
  EXPECT_EQ((std::vector<double>{a.cx, a.cy, a.cr, a.sa, a.ea, a.he, a.ka}),
            (std::vector<double>{1, 2, 3, 10, 20, 1, 30}));
  // Points and markers take the point colour.
  ExpectAttr(g.EntPnt[0].att, Attr(3, 2, 3, 7, 5, 6, 4));
  const TJwwEntMark& m = g.EntMark[0];
  ExpectAttr(m.att, Attr(3, 2, 3, 7, 5, 6, 4));
  EXPECT_EQ(m.bai, 1);
  EXPECT_EQ(m.ang, 45);
  EXPECT_EQ(m.cod, -3);
  ExpectAttr(g.EntSld2[0].att, kState);
  EXPECT_EQ(g.EntSld2[0].Color, 33023);
  const TJwwEntSldC& sc = g.EntSldC[0];
  // The argument order differs from that of A_Arc: here he and ka come right after cr and before
  // the angles, there they come last.
  EXPECT_EQ((std::vector<double>{sc.cx, sc.cy, sc.cr, sc.he, sc.ka, sc.sa, sc.da}),
            (std::vector<double>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(sc.fl, 100);
  EXPECT_EQ(sc.Color, 33023);
  EXPECT_EQ(g.EntSldE[0].fl, 0);
  // The inner radius has to stay below the radius 3 passed with it, or the ring would be refused.
  EXPECT_EQ(g.EntSldO[0].ri, 2);
  EXPECT_EQ(g.EntSldG[0].ri, 1);
  EXPECT_EQ(g.EntSldG[0].Color, 33023);
  // Appending changes no attribute state.
  EXPECT_EQ(P::w_Attr(g), 4);
  // Stamping reads the point number without advancing it.
  EXPECT_EQ(P::w_IPNo(g), 3);
  EXPECT_EQ(g.t_MemN, 0);
}

// Scale and code are corrected independently of each other, and no value here makes the call fail.
TEST(Appenders, MarkerCodeAndScale) {
  struct Case {
    double bai;
    int32_t cod;
    double want_bai;
    int32_t want_cod;
  };
  // A scale within the tolerance of 0 becomes 1, so 9e-11 does and 1e-10 doesn't; a negative scale
  // keeps its sign. Codes -7 and 11 are the outermost that stay, and the next ones, -8 and 12,
  // become -3.
  const Case cases[] = {{0, 12, 1, -3}, {-1e-10, -8, -1e-10, -3}, {1e-10, -7, 1e-10, -7},
                        {2, 11, 2, 11}, {-2, 0, -2, 0},           {9e-11, 3, 1, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cod);
    G g;
    g.A_Mark(0, 0, c.bai, 0, c.cod);
    ASSERT_EQ(g.EntMarkN, 1);
    EXPECT_EQ(g.EntMark[0].bai, c.want_bai);
    EXPECT_EQ(g.EntMark[0].cod, c.want_cod);
  }
}

// A text of a drawing text type takes that type's size and colour; the free size
// takes the current free size.
TEST(Appenders, TextTakesItsTypeOrTheFreeSize) {
  struct Case {
    const char* name;
    // ano is the first argument of A_Text and ends up in the record's no; values outside 0 to 9
    // are stored as 0.
    int32_t mjs, ano;
    std::u16string am;
    int32_t want_no;
    double want_mw, want_mh, want_md;
    int32_t want_col;
  };
  // Type 3 reads 4, 5, 0.5 and colour 6 from Mojisyu[3] and ignores the sizes and the colour 8
  // given to A_Mjs. The free size has no such entry and uses exactly those.
  const Case cases[] = {
      {"text type 3", 3, 1, u"abc", 1, 4, 5, 0.5, 6},
      {"free size", 0, 9, u"abc", 9, 1.5, 1.75, 0.25, 8},
      {"kind 10 is 0", 3, 10, u"abc", 0, 4, 5, 0.5, 6},
      {"kind -1 is 0", 3, -1, u"abc", 0, 4, 5, 0.5, 6},
      {"leading space kept", 3, 0, u" x", 0, 4, 5, 0.5, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G g;
    // Filled with values unlike those passed to A_Mjs below, so the record shows which of the two
    // it took.
    g.Mojisyu[3] = TJwwMojisyu{4, 5, 0.5, 6};
    SetState(g);
    g.A_Mjs(c.mjs, 1.5, 1.75, 0.25, 8, 0);
    g.A_Text(c.ano, 1, 2, 0, 10, c.am);
    ASSERT_EQ(g.EntTextN, 1);
    const TJwwEntText& t = g.EntText[0];
    EXPECT_EQ(t.no, c.want_no);
    EXPECT_EQ(t.cc, 3);
    EXPECT_EQ(t.cn, c.mjs);
    EXPECT_EQ(t.mw, c.want_mw);
    EXPECT_EQ(t.mh, c.want_mh);
    EXPECT_EQ(t.md, c.want_md);
    // Only the colour comes from the text type or the free size; the rest is the current state.
    ExpectAttr(t.att, Attr(3, 2, 3, c.want_col, 5, 6, 4));
    // The direction 0, 10 is stored as given and not reduced to length 1.
    EXPECT_EQ((std::vector<double>{t.x1, t.y1, t.x2, t.y2}), (std::vector<double>{1, 2, 0, 10}));
    EXPECT_EQ(t.fo, u"<F>");
    EXPECT_EQ(t.st, c.am);
  }
}

TEST(Appenders, DimensionValueAndRecords) {
  struct Case {
    // lx2 and ly2 are the far end of a line from 0,0; m is the value passed and want the text
    // stored.
    const char* name;
    double lx2, ly2;
    std::u16string m;
    std::u16string want;
  };
  // The ends 3, 4 give the length 5, written without decimals. A value made of blanks, the
  // ideographic space U+3000 included, counts as empty, but blanks around other characters stay.
  const Case cases[] = {
      {"empty value: the length", 3, 4, u"", u"5"},
      {"blank value: the length", 3, 4, u" \u3000", u"5"},
      {"length rounded to 1e-10", 1, 1, u"", u"1.4142135624"},
      {"value kept as given", 3, 4, u" R 5 ", u" R 5 "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G g;
    g.Mojisyu[3] = TJwwMojisyu{4, 5, 0.5, 6};
    SetState(g);
    g.A_Mjs(3, 0, 0, 0, 0, 0);
    g.A_Dim(0, 0, c.lx2, c.ly2, 7, 8, 1, 0, c.m);
    ASSERT_EQ(g.EntDimN, 1);
    const TJwwEntDim& d = g.EntDim[0];
    // The dimension carries three sets of attributes, its own, its line's and its text's; only the
    // last differs, by the colour 6 of text type 3.
    ExpectAttr(d.att, kState);
    ExpectAttr(d.lin.att, kState);
    EXPECT_EQ(d.lin.CrvNo, 0);
    EXPECT_EQ((std::vector<double>{d.lin.x1, d.lin.y1, d.lin.x2, d.lin.y2}),
              (std::vector<double>{0, 0, c.lx2, c.ly2}));
    ExpectAttr(d.txt.att, Attr(3, 2, 3, 6, 5, 6, 4));
    // The value text gets the number 2, which the caller does not pass.
    EXPECT_EQ(d.txt.no, 2);
    EXPECT_EQ(d.txt.cn, 3);
    EXPECT_EQ(d.txt.cc, 3);
    EXPECT_EQ(d.txt.mw, 4);
    EXPECT_EQ((std::vector<double>{d.txt.x1, d.txt.y1, d.txt.x2, d.txt.y2}),
              (std::vector<double>{7, 8, 1, 0}));
    EXPECT_EQ(d.txt.fo, u"<F>");
    EXPECT_EQ(d.txt.st, c.want);
  }
}

// An appended text or dimension value shares the font with the records before it,
// read or appended, until the font changes.
TEST(Appenders, TextsShareTheFontOfTheRecordsBefore) {
  G g;
  // Reading the cn$ line makes Arial the current font, so the appended text and dimension below
  // use it without a call to A_Font.
  P::Feed(g, {u"cn$Arial", u"ch 0 0 1 0 \"read"});
  g.A_Text(0, 0, 0, 1, 0, u"t");
  g.A_Dim(0, 0, 1, 0, 0, 0, 1, 0, u"");
  g.A_Font(u"Times");
  g.A_Text(0, 0, 0, 1, 0, u"u");
  ASSERT_EQ(g.EntTextN, 3);
  // SharesWith tells one common font from two equal copies, which a comparison of the names could
  // not.
  EXPECT_TRUE(g.EntText[1].fo.SharesWith(g.EntText[0].fo));
  EXPECT_TRUE(g.EntDim[0].txt.fo.SharesWith(g.EntText[0].fo));
  // The change to Times must leave the records that share the old font as they were.
  EXPECT_EQ(g.EntText[0].fo, u"Arial");
  EXPECT_EQ(g.EntText[2].fo, u"Times");
}

// ---------------------------------------------------------------- order

// Appended after the entities read, in the order of the calls.
TEST(Appenders, FollowTheEntitiesRead) {
  G g;
  P::Feed(g, {u"0 0 1 1", u"ci 0 0 1"});
  g.A_Line(2, 2, 3, 3);
  ASSERT_EQ(g.EntN, 3);
  // Third in the order list but second among the lines, because the circle read before it counts
  // only in its own list.
  EXPECT_EQ(g.EntNo[2].yn, kEntLine);
  EXPECT_EQ(g.EntNo[2].no, 1);
  EXPECT_EQ(g.EntLine[1].x1, 2);
}

// ---------------------------------------------------------------- the forms with at

TEST(AppendersWithAt, StampTheGivenAttributes) {
  // Each value differs from the one SetState gives that field, so a field still taken from the
  // current state is caught.
  const TJwwEntAttr at = Attr(9, 10, 11, 12, 13, 14, 16);
  G g;
  g.Mojisyu[3] = TJwwMojisyu{4, 5, 0.5, 6};
  SetState(g);
  // Type 3 has the colour 6, yet the text below must show the 12 of at: for a text, at overrides
  // the type's colour.
  g.A_Mjs(3, 0, 0, 0, 0, 0);
  g.A_Line(at, 0, 0, 1, 1);
  g.A_Ten(at, 0, 0);
  g.A_Mark(at, 0, 0, 1, 0, 0);
  g.A_Circle(at, 0, 0, 1);
  g.A_Arc(at, 0, 0, 1, 0, 90, 1, 0);
  g.A_Text(at, 0, 0, 0, 1, 0, u"t");
  g.A_Solid2(at, 0, 0, 1, 1);
  g.A_Solid3(at, 0, 0, 1, 0, 1, 1);
  g.A_Solid4(at, 0, 0, 1, 0, 1, 1, 0, 1);
  g.A_SolidC(at, 0, 0, 1, 1, 0, 0, 360, 0);
  g.A_SolidD(at, 0, 0, 1, 1, 0, 0, 360, 0);
  g.A_SolidO(at, 0, 0, 2, 1, 0, 0, 360, 1);
  g.A_SolidG(at, 0, 0, 2, 1, 0, 0, 360, 1);
  ASSERT_EQ(g.EntN, 13);
  // The thirteen forms except the dimension's, whose value text follows a colour rule of its own.
  for (const TJwwEntAttr* got :
       {&g.EntLine[0].att, &g.EntPnt[0].att, &g.EntMark[0].att, &g.EntCirc[0].att, &g.EntArc[0].att,
        &g.EntText[0].att, &g.EntSld2[0].att, &g.EntSld3[0].att, &g.EntSld4[0].att,
        &g.EntSldC[0].att, &g.EntSldE[0].att, &g.EntSldO[0].att, &g.EntSldG[0].att}) {
    ExpectAttr(*got, at);
  }
  // Only the attributes: a solid keeps the current solid colour.
  EXPECT_EQ(g.EntSld4[0].Color, 33023);
  // The size still comes from text type 3.
  EXPECT_EQ(g.EntText[0].mw, 4);
  // The current state is left as it was.
  EXPECT_EQ(P::w_Col(g), 4);
  EXPECT_EQ(P::w_IPNo(g), 3);
}

// A stamp put on the newest record without asking whether the call had appended one would
// overwrite the line that was there before.
TEST(AppendersWithAt, RejectedCallsStampNothing) {
  const TJwwEntAttr at = Attr(9, 10, 11, 12, 13, 14, 16);
  G g;
  g.A_Line(0, 0, 1, 1);
  g.A_Line(at, 5, 5, 5, 5);
  // The third corner equals the first, which for a quadrilateral means that nothing is appended.
  g.A_Solid4(at, 0, 0, 1, 0, 0, 0, 0, 1);
  EXPECT_EQ(g.EntN, 1);
  // The attributes of an object on which no setter was called: colour 1, line type 1 and 0
  // elsewhere.
  ExpectAttr(g.EntLine[0].att, Attr(0, 0, 0, 1, 1, 0, 0));
}

// The value text of a drawing text type keeps its type's colour; a free-size one
// takes the colour of at, as a text does in every case.
TEST(AppendersWithAt, DimensionValueKeepsItsTextTypesColour) {
  struct Case {
    const char* name;
    int32_t mjs;
    int32_t want_text_col;
  };
  // Type 3 gives its colour 6. The free size takes the 7 of at, not the 9 passed to A_Mjs. Type 10
  // gives 2, the colour its entry has in an object where only entry 3 was set.
  const Case cases[] = {{"text type 3", 3, 6}, {"free size", 0, 7}, {"text type 10", 10, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const TJwwEntAttr at = Attr(1, 2, 3, 7, 5, 6, 0);
    G g;
    g.Mojisyu[3] = TJwwMojisyu{4, 5, 0.5, 6};
    g.A_Mjs(c.mjs, 1, 1, 0, 9, 0);
    g.A_Dim(at, 0, 0, 10, 0, 0, 1, 1, 0, u"");
    g.A_Text(at, 0, 0, 0, 1, 0, u"t");
    ASSERT_EQ(g.EntDimN, 1);
    ExpectAttr(g.EntDim[0].att, at);
    ExpectAttr(g.EntDim[0].lin.att, at);
    ExpectAttr(g.EntDim[0].txt.att, Attr(1, 2, 3, c.want_text_col, 5, 6, 0));
    // Holds in all three cases, in contrast to the value text of the dimension.
    EXPECT_EQ(g.EntText[0].att.Col, 7);
  }
}

// An at read from a record of the list being grown stamps the values it held at the
// call, also across the append at 1001, which gives the list a block.
TEST(AppendersWithAt, AtFromTheGrowingListKeepsItsValues) {
  G g;
  // Fills the first block exactly, so that the next append is the one that adds a block.
  for (int32_t k = 0; k < 1000; ++k) {
    g.A_Attr(k % 32);
    // A different point number for each record makes its attributes unique, so a stamp taken from
    // a neighbour fails.
    P::w_IPNo(g) = k;
    g.A_Text(0, k, 0, 1, 0, u"text " + std::u16string(40, u'x'));
  }
  // A copy taken before the call, because the comparison has to use the values from before the
  // list grew.
  const TJwwEntAttr before = g.EntText[5].att;
  // Both the attributes and the text come from the list that this call extends.
  g.A_Text(g.EntText[5].att, 1, 0, 0, 1, 0, g.EntText[6].st);
  ASSERT_EQ(g.EntTextN, 1001);
  EXPECT_EQ(g.EntText.size(), 2000u);
  ExpectAttr(g.EntText[1000].att, before);
  EXPECT_EQ(g.EntText[1000].st, g.EntText[6].st);

  for (int32_t k = 0; k < 1000; ++k) {
    P::w_IPNo(g) = k;
    // The lines are 1 to 1000 long and the values empty, so record k holds the text of k + 1.
    g.A_Dim(0, 0, 1 + k, 0, 0, 0, 1, 0, u"");
  }
  const TJwwEntAttr dim_before = g.EntDim[7].lin.att;
  // The text of record 8 is "9" and is stored as given; an empty value would have yielded the
  // length of this line, "1".
  g.A_Dim(g.EntDim[7].lin.att, 0, 0, 1, 0, 0, 0, 1, 0, g.EntDim[8].txt.st);
  ASSERT_EQ(g.EntDimN, 1001);
  ExpectAttr(g.EntDim[1000].lin.att, dim_before);
  EXPECT_EQ(g.EntDim[1000].txt.st, u"9");

  // A quadrilateral that became a triangle takes at from the triangles' own list.
  for (int32_t k = 0; k < 1000; ++k) {
    P::w_IPNo(g) = k;
    // The corners 0,0 and 1 + k,0 and 0,1 are distinct for every k, so the list reaches exactly
    // 1000.
    g.A_Solid3(0, 0, 1 + k, 0, 0, 1);
  }
  const TJwwEntAttr solid_before = g.EntSld3[9].att;
  // The second corner equals the first, so the triangle 0,0 and 1,0 and 1,1 goes to entry 1000 of
  // EntSld3, the very list that at is read from.
  g.A_Solid4(g.EntSld3[9].att, 0, 0, 0, 0, 1, 0, 1, 1);
  ASSERT_EQ(g.EntSld3N, 1001);
  ExpectAttr(g.EntSld3[1000].att, solid_before);
}

}  // namespace
}  // namespace vesk
