// Attribute lines: what each command writes, and when it stays silent.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "command_cases.hpp"
#include "exchange/jgdata.hpp"
#include "jgdata_probe.hpp"

namespace vesk {
namespace {

using P = JGdataProbe;
using testing::CommandCase;
using testing::ExpectLines;
using testing::WrittenLines;
using G = TJGdata;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

// Each case pairs calls with the exact lines expected from them, so an empty list demands silence.
// What decides is the last value written for that kind of attribute.
TEST(AttributeCommands, WriteOnlyOnChangeOrWhenTheFlagIsSet) {
  ExpectLines({
      {"first colour after S_Init, even the default 1", [](G& g) { g.S_Col(1, 0); }, {"lc1"}},
      {"same colour twice",
       [](G& g) {
         g.S_Col(5, 0);
         g.S_Col(5, 0);
       },
       {"lc5"}},
      {"colour changes",
       [](G& g) {
         // Just the last value is remembered, not all that were used, so going back to 5 needs a
         // new line.
         g.S_Col(5, 0);
         g.S_Col(6, 0);
         g.S_Col(5, 0);
       },
       {"lc5", "lc6", "lc5"}},
      {"colours pass unchecked",
       [](G& g) {
         g.S_Col(-5, 0);
         g.S_Col(100000, 0);
       },
       {"lc-5", "lc100000"}},
      {"line type",
       [](G& g) {
         g.S_Ltp(3, 0);
         g.S_Ltp(3, 0);
         g.S_Ltp(4, 0);
       },
       {"lt3", "lt4"}},
      {"point colour",
       [](G& g) {
         g.S_PCol(1, 0);
         g.S_PCol(1, 0);
         g.S_PCol(2, 0);
       },
       {"pn1", "pn2"}},
      {"cc code",
       [](G& g) {
         g.S_Mbs(0);
         g.S_Mbs(0);
         g.S_Mbs(8);
       },
       {"cc0", "cc8"}},
      {"cc code out of range is 0",
       [](G& g) {
         // Both 9 and -1 turn into 0 before the comparison: the first call writes cc0 and the
         // other two are repeats of it.
         g.S_Mbs(9);
         g.S_Mbs(-1);
         g.S_Mbs(0);
       },
       {"cc0"}},
      {"kinds are independent",
       [](G& g) {
         // The last call stays silent although lt2 and pn2 came in between, as each kind has its
         // own last value.
         g.S_Col(2, 0);
         g.S_Ltp(2, 0);
         g.S_PCol(2, 0);
         g.S_Col(2, 0);
       },
       {"lc2", "lt2", "pn2"}},
      {"stopping keeps the last-written state",
       [](G& g) {
         // Not even the first lc5 is expected: the stop drops what was written, while 5 still
         // counts as the last colour and silences the second call.
         g.S_Col(5, 0);
         g.StopJwwGaibu();
         g.S_Col(5, 0);
       },
       {}},
  });
}

TEST(AttributeCommands, ListPositionsWithModeOne) {
  // With mode 1 the number is a position in a list. Colour position 10 gives 101 and point colour
  // position 25 gives 116, both 91 higher, whereas position 3 stays 3 and line-type position 10
  // gives 11.
  ExpectLines({
      {"colour position 3", [](G& g) { g.S_Col(3, 1); }, {"lc3"}},
      {"colour position 10", [](G& g) { g.S_Col(10, 1); }, {"lc101"}},
      {"colour position 0 is CurCol",
       [](G& g) {
         // Position 0 stands for the current value, which is set to 7 here so that it cannot be
         // mistaken for a default.
         g.CurCol = 7;
         g.S_Col(0, 1);
       },
       {"lc7"}},
      {"mode 2 takes the number itself", [](G& g) { g.S_Col(10, 2); }, {"lc10"}},
      {"line-type position 10", [](G& g) { g.S_Ltp(10, 1); }, {"lt11"}},
      {"line-type position 0 is CurLtp",
       [](G& g) {
         g.CurLtp = 9;
         g.S_Ltp(0, 1);
       },
       {"lt9"}},
      {"point colour position 25", [](G& g) { g.S_PCol(25, 1); }, {"pn116"}},
      {"free-size colour position 10", [](G& g) { g.S_Mjs(0, 2, 2, 0, 10, 1); }, {"cn0 2 2 0 101"}},
  });
}

TEST(AttributeCommands, LayerGroupAndLayerInHexadecimal) {
  ExpectLines({
      {"a layer line follows every layer-group change",
       [](G& g) {
         // The repeated pair writes nothing, but lg4 makes the next layer line due even though the
         // layer is still 2.
         g.S_LGrp(3);
         g.S_Lay(2);
         g.S_LGrp(3);
         g.S_Lay(2);
         g.S_LGrp(4);
         g.S_Lay(2);
       },
       {"lg3", "ly2", "lg4", "ly2"}},
      {"unchanged layer group does not force the layer",
       [](G& g) {
         // Both zeros are written the first time after S_Init. The second S_LGrp(0) changes
         // nothing and so does not make the layer due again.
         g.S_LGrp(0);
         g.S_Lay(0);
         g.S_LGrp(0);
         g.S_Lay(0);
       },
       {"lg0", "ly0"}},
      {"10 and 15",
       [](G& g) {
         g.S_LGrp(10);
         g.S_Lay(15);
       },
       {"lgA", "lyF"}},
      {"16 and 255",
       [](G& g) {
         // There is no range check: 16 becomes two digits and is not cut to one.
         g.S_LGrp(16);
         g.S_Lay(255);
       },
       {"lg10", "lyFF"}},
      {"negatives as 32-bit patterns",
       [](G& g) {
         g.S_LGrp(-1);
         g.S_Lay(std::numeric_limits<int32_t>::min());
       },
       {"lgFFFFFFFF", "ly80000000"}},
      {"largest", [](G& g) { g.S_LGrp(std::numeric_limits<int32_t>::max()); }, {"lg7FFFFFFF"}},
  });
}

TEST(SWid, WritesOnlyWhenTheInputCarriedWidths) {
  ExpectLines({
      {"no width line read",
       [](G& g) {
         // WidF is not set, so neither an explicit width nor the current one may produce a line.
         g.CurWid = 5;
         g.S_Wid(3);
         g.S_Wid(-1);
       },
       {}},
      {"-1 is CurWid",
       [](G& g) {
         g.WidF = true;
         g.CurWid = 5;
         g.S_Wid(-1);
       },
       {"lw5"}},
      {"30000 is kept",
       [](G& g) {
         // With the next case this pins the upper limit: 30000 is the last width kept and 30001
         // falls to 0.
         g.WidF = true;
         g.S_Wid(30000);
       },
       {"lw30000"}},
      {"30001 is 0",
       [](G& g) {
         g.WidF = true;
         g.S_Wid(30001);
       },
       {"lw0"}},
      {"-2 is 0",
       [](G& g) {
         // Only -1 stands for the current width; other negative numbers count as out of range, so
         // CurWid 5 must not show up.
         g.WidF = true;
         g.CurWid = 5;
         g.S_Wid(-2);
       },
       {"lw0"}},
      {"a CurWid out of range is 0 too",
       [](G& g) {
         // The current width is put in first and checked afterwards, so 40000 falls to 0 like a
         // width passed directly.
         g.WidF = true;
         g.CurWid = 40000;
         g.S_Wid(-1);
       },
       {"lw0"}},
      {"-1 equal to the last width",
       [](G& g) {
         // -1 becomes 5 before the comparison, so it repeats the last width. The final 6 shows
         // that writing still works.
         g.WidF = true;
         g.CurWid = 5;
         g.S_Wid(5);
         g.S_Wid(-1);
         g.S_Wid(6);
       },
       {"lw5", "lw6"}},
  });
}

TEST(SWid, WithoutWidthLinesChangesNoState) {
  TJGdata g;
  g.S_Init();
  g.S_Wid(3);
  // A call that writes nothing must not record 3 as written or clear the flag, or a later width
  // line could be wrongly left out.
  EXPECT_EQ(P::w_Wid(g), 0);
  EXPECT_TRUE(P::w_FlgWid(g));
  EXPECT_EQ(g.t_MemN, 0);
}

TEST(SMjs, TextTypesAndFreeSizes) {
  ExpectLines({
      {"first text type after S_Init, even the default 1",
       [](G& g) { g.S_Mjs(1, 0, 0, 0, 0, 0); },
       {"cn1"}},
      {"a text type ignores the sizes",
       [](G& g) {
         // Any sizes may come with a text type: they are neither written nor compared, so the
         // second call is a repeat.
         g.S_Mjs(3, 9, 8, 7, 6, 0);
         g.S_Mjs(3, 1, 1, 1, 1, 0);
       },
       {"cn3"}},
      {"free size, repeated, then a new width",
       [](G& g) {
         g.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
         g.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
         g.S_Mjs(0, 3, 2.5, 0, 1, 0);
       },
       {"cn0 2.5 2.5 0 1", "cn0 3 2.5 0 1"}},
      {"each free-size field counts",
       [](G& g) {
         // Each call changes a single field, which shows that none of the four is left out of the
         // comparison.
         g.S_Mjs(0, 1, 1, 1, 1, 0);
         g.S_Mjs(0, 1, 2, 1, 1, 0);
         g.S_Mjs(0, 1, 2, 3, 1, 0);
         g.S_Mjs(0, 1, 2, 3, 4, 0);
       },
       {"cn0 1 1 1 1", "cn0 1 2 1 1", "cn0 1 2 3 1", "cn0 1 2 3 4"}},
      {"sizes compared exactly, not as written",
       [](G& g) {
         // nextafter gives the closest double above 2.5. Both print as 2.5, yet the values differ,
         // so the same line is expected twice.
         g.S_Mjs(0, 2.5, 2.5, 0, 1, 0);
         g.S_Mjs(0, std::nextafter(2.5, 3.0), 2.5, 0, 1, 0);
       },
       {"cn0 2.5 2.5 0 1", "cn0 2.5 2.5 0 1"}},
      {"a text type keeps the last free size",
       [](G& g) {
         // The third call has the same sizes as the first, but the type went from 0 to 3 in
         // between, so the line is due again. The fourth is a true repeat.
         g.S_Mjs(0, 4, 4, 0, 2, 0);
         g.S_Mjs(3, 9, 9, 9, 9, 0);
         g.S_Mjs(0, 4, 4, 0, 2, 0);
         g.S_Mjs(0, 4, 4, 0, 2, 0);
       },
       {"cn0 4 4 0 2", "cn3", "cn0 4 4 0 2"}},
      {"the colour as a real",
       [](G& g) { g.S_Mjs(0, 1, 1, 0, -2147483647 - 1, 0); },
       {"cn0 1 1 0 -2147483648"}},
      {"NaN and infinite sizes",
       [](G& g) {
         // NaN is unequal even to itself, so an exact comparison sees a change each time and the
         // line is repeated.
         g.S_Mjs(0, kNaN, kInf, -kInf, 1, 0);
         g.S_Mjs(0, kNaN, kInf, -kInf, 1, 0);
       },
       {"cn0 NAN INF -INF 1", "cn0 NAN INF -INF 1"}},
  });
}

TEST(SMjs, OutOfRangeTakesTheCurrentTextType) {
  ExpectLines({
      {"11 with a free current size",
       [](G& g) {
         // Type 11 is out of range, so the type and its sizes come from the CurMjs fields together
         // and the 5s passed are ignored.
         g.CurMjs = 0;
         g.CurMjsW = 2;
         g.CurMjsH = 2;
         g.CurMjsD = 0;
         g.CurMjsC = 1;
         g.S_Mjs(11, 5, 5, 5, 5, 0);
       },
       {"cn0 2 2 0 1"}},
      {"-1 with text type 4",
       [](G& g) {
         g.CurMjs = 4;
         g.S_Mjs(-1, 5, 5, 5, 5, 0);
       },
       {"cn4"}},
      {"10 is a text type",
       [](G& g) {
         // 10 is the highest text type: it is written as it is, and the current type 4 is not
         // used.
         g.CurMjs = 4;
         g.S_Mjs(10, 5, 5, 5, 5, 0);
       },
       {"cn10"}},
  });
}

TEST(SMjs, TextTypeLinesKeepTheFreeSizeState) {
  TJGdata g;
  g.S_Init();
  g.S_Mjs(0, 4, 5, 6, 7, 0);
  g.S_Mjs(3, 9, 9, 9, 9, 0);
  // The type moves on to 3, while the sizes stay those of the free-size call, 4 to 7, and not the
  // 9s passed along with the text type.
  EXPECT_EQ(P::w_Mjs(g), 3);
  EXPECT_EQ(P::w_MjsW(g), 4);
  EXPECT_EQ(P::w_MjsH(g), 5);
  EXPECT_EQ(P::w_MjsD(g), 6);
  EXPECT_EQ(P::w_MjsC(g), 7);
}

TEST(SFont, WritesThePrefixAndTheName) {
  ExpectLines({
      {"the default font, first after S_Init",
       [](G& g) {
         // Angle brackets with a name inside are part of the name; just the bare <> has a special
         // meaning.
         g.S_Font(u"<ＭＳ ゴシック>");
         g.S_Font(u"<ＭＳ ゴシック>");
       },
       {"cn\"$<ＭＳ ゴシック>"}},
      {"<> is the current font",
       [](G& g) {
         g.CurFont = u"Arial";
         g.S_Font(u"<>");
       },
       {"cn\"$Arial"}},
      {"empty is the current font",
       [](G& g) {
         // The empty name becomes Arial before the comparison, so naming Arial outright afterwards
         // is a repeat.
         g.CurFont = u"Arial";
         g.S_Font(u"");
         g.S_Font(u"Arial");
       },
       {"cn\"$Arial"}},
      {"no current font either: the prefix alone", [](G& g) { g.S_Font(u""); }, {"cn\"$"}},
      {"the empty name is compared like any other",
       [](G& g) {
         // No current font is set, so "" stays empty: it differs from x and writes the bare
         // prefix. <> then leads to the same empty name and is silent.
         g.S_Font(u"x");
         g.S_Font(u"");
         g.S_Font(u"<>");
       },
       {"cn\"$x", "cn\"$"}},
      {"case counts",
       [](G& g) {
         g.S_Font(u"Arial");
         g.S_Font(u"arial");
       },
       {"cn\"$Arial", "cn\"$arial"}},
      {"spaces are kept", [](G& g) { g.S_Font(u" MS Mincho "); }, {"cn\"$ MS Mincho "}},
  });
}

TEST(SolidColour, SelectsColourTenWithItsValue) {
  // The value is red + 256 * green + 65536 * blue, so 255, 128, 0 gives 255 + 32768 = 33023.
  // Values outside 0 to 16777215 become 0, and so does each bad component by itself: -1, 2, 256
  // leaves 2 * 256 = 512.
  ExpectLines({
      {"negative value", [](G& g) { g.S_SCol(-5); }, {"lc10 0"}},
      {"above FFFFFF", [](G& g) { g.S_SCol(16777216); }, {"lc10 0"}},
      {"FFFFFF", [](G& g) { g.S_SCol(16777215); }, {"lc10 16777215"}},
      {"components", [](G& g) { g.S_SColRGB(255, 128, 0); }, {"lc10 33023"}},
      {"blue", [](G& g) { g.S_SColRGB(0, 0, 255); }, {"lc10 16711680"}},
      {"component out of range", [](G& g) { g.S_SColRGB(300, 0, 0); }, {"lc10 0"}},
      {"each component alone", [](G& g) { g.S_SColRGB(-1, 2, 256); }, {"lc10 512"}},
      {"first solid colour after S_Init, even 0", [](G& g) { g.S_SCol(0); }, {"lc10 0"}},
      {"same value twice, by either command",
       [](G& g) {
         // Red 5 alone packs to the value 5, so the last call repeats the first two although it is
         // a different command.
         g.S_SCol(5);
         g.S_SCol(5);
         g.S_SColRGB(5, 0, 0);
       },
       {"lc10 5"}},
      {"value changes",
       [](G& g) {
         g.S_SCol(5);
         g.S_SColRGB(0, 1, 0);
       },
       {"lc10 5", "lc10 256"}},
  });
}

TEST(SolidColour, CountsAsTheLastColourLine) {
  ExpectLines({
      {"colour 10 after a solid colour is already written",
       [](G& g) {
         // A solid colour records 10 as the last colour, so a plain colour 10 has nothing to add.
         g.S_SCol(5);
         g.S_Col(10, 0);
       },
       {"lc10 5"}},
      {"another colour after a solid colour",
       [](G& g) {
         g.S_SCol(5);
         g.S_Col(3, 0);
       },
       {"lc10 5", "lc3"}},
      {"the same solid colour after another colour",
       [](G& g) {
         // The value 5 has not changed, but the colour has gone from 10 to 3, and that alone makes
         // the line due again.
         g.S_SCol(5);
         g.S_Col(3, 0);
         g.S_SCol(5);
       },
       {"lc10 5", "lc3", "lc10 5"}},
      {"a plain lc10 takes the place of the first solid colour 0",
       [](G& g) {
         // After the plain lc10 the colour is 10 and the stored solid value is still 0, so
         // S_SCol(0) counts as written, unlike right after S_Init. The 7 differs and is written.
         g.S_Col(10, 0);
         g.S_SCol(0);
         g.S_SCol(7);
       },
       {"lc10", "lc10 7"}},
  });
}

TEST(SolidColour, LeavesColourTenAndClearsBothFlags) {
  TJGdata g;
  g.S_Init();
  g.S_SColRGB(1, 2, 3);
  EXPECT_EQ(P::w_Col(g), 10);
  // 1 + 512 + 196608 = 197121, with red in the lowest byte.
  EXPECT_EQ(P::w_SlCol(g), 1 + 2 * 256 + 3 * 65536);
  // With the flags still set, the next equal colour would be written once more.
  EXPECT_FALSE(P::w_FlgCol(g));
  EXPECT_FALSE(P::w_FlgSCol(g));
}

TEST(SAttr, WritesOneLinePerFlagAndZ5SuppressesZ4) {
  // The bits 1, 2, 4, 8 and 16 stand for z1 to z5. 24 is 8 + 16, where z5 displaces z4, and -1 has
  // all bits set and so gives the same lines as 31. The forms with five arguments take one flag
  // each and follow the same rule.
  ExpectLines({
      {"4", [](G& g) { g.S_Attr(4); }, {"z3"}},
      {"8", [](G& g) { g.S_Attr(8); }, {"z4"}},
      {"24", [](G& g) { g.S_Attr(24); }, {"z5"}},
      {"31", [](G& g) { g.S_Attr(31); }, {"z1", "z2", "z3", "z5"}},
      {"15", [](G& g) { g.S_Attr(15); }, {"z1", "z2", "z3", "z4"}},
      {"0", [](G& g) { g.S_Attr(0); }, {}},
      {"other bits ignored", [](G& g) { g.S_Attr(32 | 64 | 2); }, {"z2"}},
      {"-1", [](G& g) { g.S_Attr(-1); }, {"z1", "z2", "z3", "z5"}},
      {"every call writes",
       [](G& g) {
         // No last value is kept for these lines, unlike colours and line types, so a repeat is
         // written again.
         g.S_Attr(4);
         g.S_Attr(4);
       },
       {"z3", "z3"}},
      {"booleans", [](G& g) { g.S_Attr(true, false, false, true, false); }, {"z1", "z4"}},
      {"booleans, z5 with z4",
       [](G& g) { g.S_Attr(false, true, false, true, true); },
       {"z2", "z5"}},
      {"integers, any non-zero", [](G& g) { g.S_Attr(0, -7, 2, 1, 0); }, {"z2", "z3", "z4"}},
      {"integers, z5 with z4", [](G& g) { g.S_Attr(1, 0, 0, 1, 9); }, {"z1", "z5"}},
  });
}

TEST(SArea, WritesTheAreaCornersEveryTime) {
  ExpectLines({
      {"corners",
       [](G& g) {
         // X1 and Y1 are left at their initial 0. The second call writes the same line again, as
         // nothing is compared.
         g.AreaX2 = 100.5;
         g.AreaY2 = 50;
         g.S_Area();
         g.S_Area();
       },
       {"hn 0 0 100.5 50", "hn 0 0 100.5 50"}},
      {"negative and small",
       [](G& g) {
         // Covers the number format: 15 significant digits, so 1.0 / 3 ends after fifteen 3s, and
         // an exponent without a plus sign or leading zeros.
         g.AreaX1 = -1e-7;
         g.AreaY1 = -2;
         g.AreaX2 = 1e15;
         g.AreaY2 = 1.0 / 3;
         g.S_Area();
       },
       {"hn -1E-7 -2 1E15 0.333333333333333"}},
      {"not finite",
       [](G& g) {
         // AreaY2 is not set and shows its initial 0; the other three are written as words, not
         // refused.
         g.AreaX1 = kNaN;
         g.AreaY1 = kInf;
         g.AreaX2 = -kInf;
         g.S_Area();
       },
       {"hn NAN INF -INF 0"}},
  });
}

}  // namespace
}  // namespace vesk
