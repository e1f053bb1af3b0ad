/*
 * Feeds exchange-format lines to the parser and checks the records and the order list they leave
 * in TJGdata. Setting lines such as lc, cn or hhp change running state, and an entity line copies
 * that state into its record, so the order of the lines in a test decides the outcome. The groups
 * cover lines and polylines, circles, points and blocks, texts, dimensions, and solids.
 * JGdataProbe drives the parser and exposes the state held between lines, which carries over from
 * one Feed call to the next on the same object.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/jgdata.hpp"
#include "exchange/jgdata_probe.hpp"

namespace vesk {
namespace {

using P = JGdataProbe;

// Converts unit by unit, which is enough for the ASCII keywords and solid lines used as trace
// labels; it is no general UTF-16 conversion.
std::string Narrow(std::u16string_view s) { return std::string(s.begin(), s.end()); }

// Compares field by field so that a failure names the field. Braced values at the call sites run
// in the order IPNo, LGrp, Lay, Col, Ltp, Wid, Attr.
void ExpectAttr(const TJwwEntAttr& at, const TJwwEntAttr& want) {
  EXPECT_EQ(at.IPNo, want.IPNo);
  EXPECT_EQ(at.LGrp, want.LGrp);
  EXPECT_EQ(at.Lay, want.Lay);
  EXPECT_EQ(at.Col, want.Col);
  EXPECT_EQ(at.Ltp, want.Ltp);
  EXPECT_EQ(at.Wid, want.Wid);
  EXPECT_EQ(at.Attr, want.Attr);
}

// ---------------------------------------------------------------- lines

TEST(EntityLines, FourNumbersMakeALineWithTheAttributesInForce) {
  TJGdata g;
  // Each setting has its own value, so a swapped pair of fields would show: group 1, layer 2,
  // colour 3, line type 4, width 5.
  P::Feed(g, {u"lg1", u"ly2", u"lc3", u"lt4", u"lw5", u"10 20 30 40"});
  ASSERT_EQ(g.EntLineN, 1);
  const TJwwEntLine& l = g.EntLine[0];
  EXPECT_EQ(l.CrvNo, 0);
  EXPECT_EQ(l.x1, 10.0);
  EXPECT_EQ(l.y1, 20.0);
  EXPECT_EQ(l.x2, 30.0);
  EXPECT_EQ(l.y2, 40.0);
  ExpectAttr(l.att, {0, 1, 2, 3, 4, 5, 0});
  EXPECT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntNo[0].yn, kEntLine);
  EXPECT_EQ(g.EntNo[0].no, 0);
}

TEST(EntityLines, NonNumbersReadAsZeroAndTheEntityStays) {
  TJGdata g;
  // The leading blank does not shift the numbers: a and b read as 0 and the 2 still lands in y1.
  // The circle is kept although its radius becomes 0.
  P::Feed(g, {u" a 2 b 4", u"ci x y z"});
  ASSERT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntLine[0].x1, 0.0);
  EXPECT_EQ(g.EntLine[0].y1, 2.0);
  ASSERT_EQ(g.EntCircN, 1);
  EXPECT_EQ(g.EntCirc[0].cr, 0.0);
}

struct GroupCase {
  const char* name;
  std::vector<std::u16string_view> lines;
  // The size of this list is also the expected number of lines, so a line that is dropped or added
  // by mistake stops the case before the numbers are compared.
  std::vector<int32_t> crv_no;  // of the line entities, in order
};

// Lines drawn while a group is open carry its number, others 0. The number counts up with each pl,
// whether the group before it was closed by # or not, and a group that was ended by another entity
// is not resumed by the next line.
TEST(EntityLines, PolylineGroups) {
  const GroupCase cases[] = {
      {"one group then none",
       {u"pl", u"0 0 1 0", u"1 0 1 1", u"1 1 0 1", u"#", u"0 0 5 5"},
       {1, 1, 1, 0}},
      {"second group numbered 2", {u"pl", u"0 0 1 0", u"#", u"pl", u"1 0 1 1", u"#"}, {1, 2}},
      {"a circle ends the group", {u"pl", u"0 0 1 0", u"ci 0 0 5", u"1 0 1 1"}, {1, 0}},
      {"a point ends the group", {u"pl", u"pt 3 3", u"1 0 1 1"}, {0}},
      {"attribute lines end the group", {u"pl", u"0 0 1 0", u"lc2", u"1 0 1 1"}, {1, 0}},
      {"names, points, hhp and flags do not",
       {u"pl", u"0 0 1 0", u"lgnA", u"hp1 1 1", u"hhp1", u"z2", u"hk 3", u"1 0 1 1"},
       {1, 1}},
      {"a group without # ends at the next pl", {u"pl", u"0 0 1 0", u"pl", u"1 0 1 1"}, {1, 2}},
  };
  for (const GroupCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh object per case restarts the group numbering at 1.
    TJGdata g;
    for (const std::u16string_view line : c.lines) {
      P::ParseTempFile(g, std::u16string(line));
    }
    ASSERT_EQ(g.EntLineN, static_cast<int32_t>(c.crv_no.size()));
    for (size_t i = 0; i < c.crv_no.size(); ++i) {
      EXPECT_EQ(g.EntLine[i].CrvNo, c.crv_no[i]);
    }
  }
}

TEST(EntityLines, FlagsAndPointNumberGoToTheNextEntityOnly) {
  TJGdata g;
  // Two lines follow the flags: the first takes Attr 1 and point number 3, the second shows that
  // both were reset once used.
  P::Feed(g, {u"z1", u"hhp3", u"0 0 1 0", u"0 0 2 0"});
  ASSERT_EQ(g.EntLineN, 2);
  EXPECT_EQ(g.EntLine[0].att.Attr, 1);
  EXPECT_EQ(g.EntLine[0].att.IPNo, 3);
  EXPECT_EQ(g.EntLine[1].att.Attr, 0);
  EXPECT_EQ(g.EntLine[1].att.IPNo, 0);
}

// The pending state is read between Feed calls, because the records alone would not show when a
// group or a dimension ended. A line leaves it standing; the block ends the group and the solid
// ends the dimension.
TEST(EntityLines, LineEntityKeepsGroupAndPendingDimensionOtherEntitiesEndThem) {
  TJGdata g;
  P::Feed(g, {u"pl", u"0 0 1 0"});
  EXPECT_TRUE(P::w_CrvFl(g));
  P::Feed(g, {u"BL 0 0 door"});
  EXPECT_FALSE(P::w_CrvFl(g));
  P::Feed(g, {u"msg", u"0 0 1 0"});
  EXPECT_TRUE(P::w_DimFl(g));
  P::Feed(g, {u"sl 0 0 1 1"});
  EXPECT_FALSE(P::w_DimFl(g));
}

// yn is the kind and no the index within that kind's own array, so the second circle is
// {kEntCircle, 1} although it is the sixth entity in the file.
TEST(EntityLines, OrderListIndexesEachKindFromZero) {
  TJGdata g;
  P::Feed(g, {u"0 0 1 0", u"ci 0 0 5", u"ch 0 0 1 0 a", u"0 0 2 0", u"pt 1 1", u"ci 1 1 1"});
  const TJwwEntNo want[] = {{kEntLine, 0}, {kEntCircle, 0}, {kEntText, 0},
                            {kEntLine, 1}, {kEntPoint, 0},  {kEntCircle, 1}};
  ASSERT_EQ(g.EntN, 6);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(g.EntNo[i].yn, want[i].yn);
    EXPECT_EQ(g.EntNo[i].no, want[i].no);
  }
}

// ---------------------------------------------------------------- circles, points, blocks

TEST(EntityLines, CirclesAndArcs) {
  TJGdata g;
  // The token count picks the record: three values give a circle, seven or more an arc. Five and
  // six values give nothing, and neither does "ci 0 0 5 ", whose trailing blank adds an empty
  // fifth token. Six lines thus leave one circle and two arcs.
  P::Feed(g, {u"lc4", u"ci 1 2 3", u"ci 1 2 3 10 20 0.5 45", u"ci 1 2 3 4 5 6 7 8", u"ci 0 0 5 ",
              u"ci 1 2 3 4 5", u"ci 1 2 3 4 5 6"});
  ASSERT_EQ(g.EntCircN, 1);
  EXPECT_EQ(g.EntCirc[0].cx, 1.0);
  EXPECT_EQ(g.EntCirc[0].cy, 2.0);
  EXPECT_EQ(g.EntCirc[0].cr, 3.0);
  EXPECT_EQ(g.EntCirc[0].att.Col, 4);
  ASSERT_EQ(g.EntArcN, 2);
  const TJwwEntArc& a = g.EntArc[0];
  EXPECT_EQ(a.cx, 1.0);
  EXPECT_EQ(a.cy, 2.0);
  EXPECT_EQ(a.cr, 3.0);
  EXPECT_EQ(a.sa, 10.0);
  EXPECT_EQ(a.ea, 20.0);
  EXPECT_EQ(a.he, 0.5);
  EXPECT_EQ(a.ka, 45.0);
  EXPECT_EQ(g.EntArc[1].ka, 7.0);  // tokens beyond the seventh value are ignored
  EXPECT_EQ(g.EntN, 3);
  EXPECT_EQ(g.EntLineN, 0);
}

TEST(EntityLines, PointsAndMarkersTakeThePointColour) {
  TJGdata g;
  // Two values make a point and five or more a marker; four make nothing. The colour is 4 from
  // pn4, not 7 from lc7, which applies to lines.
  P::Feed(g, {u"lc7", u"pn4", u"pt 5 6", u"pt 5 6 2 45 3", u"pt 1 2 3 4", u"pt 1 2 3 4 5 6 7"});
  ASSERT_EQ(g.EntPntN, 1);
  EXPECT_EQ(g.EntPnt[0].px, 5.0);
  EXPECT_EQ(g.EntPnt[0].py, 6.0);
  EXPECT_EQ(g.EntPnt[0].att.Col, 4);
  EXPECT_EQ(g.EntPnt[0].att.Ltp, 1);
  ASSERT_EQ(g.EntMarkN, 2);
  const TJwwEntMark& m = g.EntMark[0];
  EXPECT_EQ(m.px, 5.0);
  EXPECT_EQ(m.py, 6.0);
  EXPECT_EQ(m.bai, 2.0);
  EXPECT_EQ(m.ang, 45.0);
  EXPECT_EQ(m.cod, 3);
  EXPECT_EQ(m.att.Col, 4);
  EXPECT_EQ(g.EntMark[1].cod, 5);
  EXPECT_EQ(g.EntN, 3);  // five tokens make nothing
}

TEST(EntityLines, PointColourDefaultsToOne) {
  TJGdata g;
  P::Feed(g, {u"lc7", u"pt 5 6"});
  ASSERT_EQ(g.EntPntN, 1);
  EXPECT_EQ(g.EntPnt[0].att.Col, 1);
}

TEST(EntityLines, Blocks) {
  TJGdata g;
  // A quoted name runs to the end of the line and keeps its double blank. The last two lines add
  // nothing: one has no name, and the keyword is case-sensitive, so "bl" is not a block.
  P::Feed(g, {u"BL 1 2 door", u"BL 3 4 \"big  door", u"BL 1 2", u"bl 1 2 x y"});
  ASSERT_EQ(g.EntBlkN, 2);
  EXPECT_EQ(g.EntBlk[0].px, 1.0);
  EXPECT_EQ(g.EntBlk[0].py, 2.0);
  EXPECT_EQ(g.EntBlk[0].nam, u"door");
  EXPECT_EQ(g.EntBlk[1].nam, u"big  door");
  EXPECT_EQ(g.EntN, 2);
}

// ---------------------------------------------------------------- texts

struct TextKindCase {
  std::u16string key;
  int32_t no;
};

TEST(EntityTexts, KeywordGivesTheTextKind) {
  // No msg precedes these lines, so cs is stored here as an ordinary text of kind 2 and not as the
  // value of a dimension.
  const TextKindCase cases[] = {{u"ch", 0}, {u"cv", 1}, {u"cs", 2}, {u"cr", 3}, {u"co", 4},
                                {u"cp", 5}, {u"ct", 6}, {u"ck", 7}, {u"cz", 8}, {u"c2", 9}};
  for (const TextKindCase& c : cases) {
    SCOPED_TRACE(Narrow(c.key));
    TJGdata g;
    P::ParseTempFile(g, c.key + u" 1 2 3 4 abc");
    ASSERT_EQ(g.EntTextN, 1);
    EXPECT_EQ(g.EntText[0].no, c.no);
    EXPECT_EQ(g.EntNo[0].yn, kEntText);
  }
}

TEST(EntityTexts, FieldsFromTokensAndRunningState) {
  TJGdata g;
  // cn$Arial changes the font and leaves the text type at 1, which is why cn is still 1 below.
  // cc4, z2 and hhp4 come from running state as well.
  P::Feed(g, {u"lg2", u"lc7", u"lt3", u"cc4", u"cn$Arial", u"z2", u"hhp4",
              u"ch 1 2 3 4 \"寸法  100 mm"});
  ASSERT_EQ(g.EntTextN, 1);
  const TJwwEntText& t = g.EntText[0];
  EXPECT_EQ(t.x1, 1.0);
  EXPECT_EQ(t.y1, 2.0);
  EXPECT_EQ(t.x2, 3.0);
  EXPECT_EQ(t.y2, 4.0);
  EXPECT_EQ(t.st, u"寸法  100 mm");
  EXPECT_EQ(t.fo, u"Arial");
  EXPECT_EQ(t.cc, 4);
  EXPECT_EQ(t.cn, 1);
  ExpectAttr(t.att, {4, 2, 0, 2, 3, 0, 2});  // colour of text type 1, not of "lc7"
}

// Text records take the running font without a copy of their own: each shares it with
// the records before it, a dimension's value among them, until a font line changes it.
TEST(EntityTexts, RecordsShareTheFontUntilItChanges) {
  TJGdata g;
  // Equality alone would pass for separate copies, so SharesWith checks that the storage is the
  // same. The repeated cn$Arial matters: setting an equal font must not start a new copy, while
  // cn$Times must.
  P::Feed(g, {u"ch 0 0 1 0 \"a", u"msg", u"0 0 9 0", u"cs 0 0 1 0 \"9", u"cn$Arial",
              u"ch 0 0 1 0 \"b", u"cn$Arial", u"cv 0 0 1 0 \"c", u"cn$Times", u"ch 0 0 1 0 \"d"});
  ASSERT_EQ(g.EntTextN, 4);
  ASSERT_EQ(g.EntDimN, 1);
  const auto& t = g.EntText;
  EXPECT_EQ(t[0].fo, u"<ＭＳ ゴシック>");
  EXPECT_TRUE(g.EntDim[0].txt.fo.SharesWith(t[0].fo));
  EXPECT_EQ(t[1].fo, u"Arial");
  EXPECT_TRUE(t[2].fo.SharesWith(t[1].fo));  // the same font once more keeps the copy
  EXPECT_EQ(t[3].fo, u"Times");
  EXPECT_FALSE(t[3].fo.SharesWith(t[2].fo));
}

TEST(EntityTexts, UnquotedTextIsItsFirstWord) {
  TJGdata g;
  // An opening quote makes the rest of the line the text, blanks included; a closing quote is not
  // stripped and ends up in st.
  P::Feed(g, {u"ch 0 0 1 0 hello world", u"ch 0 0 1 0 \"a b\""});
  ASSERT_EQ(g.EntTextN, 2);
  EXPECT_EQ(g.EntText[0].st, u"hello");
  EXPECT_EQ(g.EntText[1].st, u"a b\"");
}

TEST(EntityTexts, FiveTokensAreNoText) {
  TJGdata g;
  P::Feed(g, {u"ch 1 2 3 4", u"ch 1 2 3 4 "});
  EXPECT_EQ(g.EntTextN, 1);  // the trailing blank makes a sixth, empty token
  EXPECT_EQ(g.EntText[0].st, u"");
}

// md comes from the hcd line or from the third value of a cn0 line; the setting lines run first,
// and then one plain text is parsed to read the result.
struct TextSizeCase {  // cn and col, then mw, mh, md of the text
  const char* name;
  std::vector<std::u16string_view> lines;
  int32_t cn;
  int32_t col;
  double mw, mh, md;
};

TEST(EntityTexts, SizeAndColourFromTheTextType) {
  // In the numbered case cn2 takes the second value of each table line: 2 from hcw, 12 from hch,
  // 0.2 from hcd and 6 from hcc, and lc3 has no effect. Types 1 to 10 use these tables; 0 and
  // numbers outside the range use the free size, which is 2 by 2 in colour 1 until a cn0 line with
  // values changes it. A numbered type in between does not erase it.
  const TextSizeCase cases[] = {
      {"numbered type",
       {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20",
        u"hcd 0 0.2 0 0 0 0 0 0 0 0", u"hcc 1 6 1 1 1 1 1 1 1 1", u"lc3", u"cn2"},
       2,
       6,
       2,
       12,
       0.2},
      {"default types", {u"lc5", u"cn10"}, 10, 2, 3, 3, 0},
      {"free size", {u"cn0 3 4 0.5 6"}, 0, 6, 3, 4, 0.5},
      {"free size kept by a numbered type", {u"cn0 3 4 0.5 6", u"cn3", u"cn0"}, 0, 6, 3, 4, 0.5},
      {"type 11 takes the free size", {u"cn11"}, 11, 1, 2, 2, 0},
      {"negative type takes the free size", {u"cn-1"}, -1, 1, 2, 2, 0},
  };
  for (const TextSizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    for (const std::u16string_view line : c.lines) {
      P::ParseTempFile(g, std::u16string(line));
    }
    P::ParseTempFile(g, u"ch 0 0 1 0 x");
    ASSERT_EQ(g.EntTextN, 1);
    const TJwwEntText& t = g.EntText[0];
    EXPECT_EQ(t.cn, c.cn);
    EXPECT_EQ(t.mw, c.mw);
    EXPECT_EQ(t.mh, c.mh);
    EXPECT_EQ(t.md, c.md);
    EXPECT_EQ(t.att.Col, c.col);
  }
}

// ---------------------------------------------------------------- dimensions

TEST(EntityDims, MsgLineAndCsTextMakeOneDimension) {
  TJGdata g;
  // Three colours tell apart when each part was captured: the line keeps 3, in force when it was
  // read, the dimension takes 5 from the later lc5, and the text takes 4 from the free size set by
  // cn0. The flag and point number go to the line alone.
  P::Feed(g, {u"lg1", u"lc3", u"z1", u"hhp2", u"msg", u"0 0 100 0", u"lc5", u"cn0 2 3 0 4",
              u"cs 40 1 1 0 \"100"});
  EXPECT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntLineN, 0);
  EXPECT_EQ(g.EntTextN, 0);
  ASSERT_EQ(g.EntN, 1);
  EXPECT_EQ(g.EntNo[0].yn, kEntDim);
  EXPECT_EQ(g.EntNo[0].no, 0);
  const TJwwEntDim& d = g.EntDim[0];
  ExpectAttr(d.att, {0, 1, 0, 5, 1, 0, 0});
  ExpectAttr(d.lin.att, {2, 1, 0, 3, 1, 0, 1});  // as in force at the dimension line
  EXPECT_EQ(d.lin.CrvNo, 0);
  EXPECT_EQ(d.lin.x1, 0.0);
  EXPECT_EQ(d.lin.y1, 0.0);
  EXPECT_EQ(d.lin.x2, 100.0);
  EXPECT_EQ(d.lin.y2, 0.0);
  EXPECT_EQ(d.txt.no, 2);
  EXPECT_EQ(d.txt.st, u"100");
  EXPECT_EQ(d.txt.x1, 40.0);
  EXPECT_EQ(d.txt.y1, 1.0);
  EXPECT_EQ(d.txt.cn, 0);
  EXPECT_EQ(d.txt.mw, 2.0);
  EXPECT_EQ(d.txt.mh, 3.0);
  ExpectAttr(d.txt.att, {0, 1, 0, 4, 1, 0, 0});
  EXPECT_FALSE(P::w_DimFl(g));
  EXPECT_FALSE(P::w_CrvFl(g));
}

TEST(EntityDims, DimensionLineClearsFlagsButKeepsTheDimensionPending) {
  TJGdata g;
  // The line is held in EntSunLine until a cs text completes the dimension, so nothing is in the
  // order list yet. The flag and point number are already used up by it: z4 sets the fourth bit, 1
  // << 3 = 8, and hhp9 gives point number 9.
  P::Feed(g, {u"msg", u"z4", u"hhp9", u"0 0 100 0"});
  EXPECT_EQ(P::w_Attr(g), 0);
  EXPECT_EQ(P::w_IPNo(g), 0);
  EXPECT_TRUE(P::w_DimFl(g));
  EXPECT_EQ(g.EntSunLine.att.Attr, 8);
  EXPECT_EQ(g.EntSunLine.att.IPNo, 9);
  EXPECT_EQ(g.EntN, 0);
}

TEST(EntityDims, SecondDimensionLineReplacesTheFirst) {
  TJGdata g;
  // Both lines arrive before the text, and the held line is overwritten rather than queued: the
  // dimension runs from 5, 6 to 7, 8, and the first line leaves no record.
  P::Feed(g, {u"msg", u"0 0 100 0", u"5 6 7 8", u"cs 0 0 1 0 x"});
  ASSERT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntDim[0].lin.x1, 5.0);
  EXPECT_EQ(g.EntDim[0].lin.y2, 8.0);
}

TEST(EntityDims, WithoutDimensionLineTheLastOneIsUsed) {
  // Before a dimension line has been read, the held line is a unit line from 0, 0 to 1, 0 with
  // default attributes.
  TJGdata g;
  P::Feed(g, {u"msg", u"cs 0 0 1 0 a"});
  ASSERT_EQ(g.EntDimN, 1);
  EXPECT_EQ(g.EntDim[0].lin.x1, 0.0);
  EXPECT_EQ(g.EntDim[0].lin.x2, 1.0);
  EXPECT_EQ(g.EntDim[0].lin.y2, 0.0);
  ExpectAttr(g.EntDim[0].lin.att, {0, 0, 0, 1, 1, 0, 0});
  // The last msg has no line of its own, and the held line survives the dimension made before it,
  // so the third dimension ends at x 9 again.
  P::Feed(g, {u"msg", u"3 3 9 3", u"cs 0 0 1 0 b", u"msg", u"cs 0 0 1 0 c"});
  ASSERT_EQ(g.EntDimN, 3);
  EXPECT_EQ(g.EntDim[2].lin.x2, 9.0);
}

TEST(EntityDims, OtherTextEndsThePendingDimension) {
  TJGdata g;
  // ch is stored as a plain text and cancels the msg; the line after it is therefore an ordinary
  // line entity, not a dimension line.
  P::Feed(g, {u"msg", u"ch 0 0 1 0 a", u"0 0 100 0", u"cs 0 0 1 0 b"});
  EXPECT_EQ(g.EntDimN, 0);
  ASSERT_EQ(g.EntTextN, 2);
  EXPECT_EQ(g.EntText[0].no, 0);
  EXPECT_EQ(g.EntText[1].no, 2);  // "cs" without "msg" is a plain text
  EXPECT_EQ(g.EntLineN, 1);
}

TEST(EntityDims, HashEndsThePendingDimension) {
  TJGdata g;
  // The # that closes a polyline group also cancels a pending dimension, so the line and the cs
  // text become two separate entities.
  P::Feed(g, {u"msg", u"#", u"0 0 100 0", u"cs 0 0 1 0 b"});
  EXPECT_EQ(g.EntDimN, 0);
  EXPECT_EQ(g.EntLineN, 1);
  EXPECT_EQ(g.EntTextN, 1);
}

// ---------------------------------------------------------------- solids

struct SolidCase {
  std::u16string line;
  int32_t kind;  // 0: nothing added
  std::vector<double> corners;
};

// Reads record 0 of the given kind, so it needs an object holding at least one solid of that kind;
// other kinds give an empty list.
std::vector<double> Corners(const TJGdata& g, int32_t kind) {
  switch (kind) {
    case kEntSolid2: {
      const TJwwEntSld2& s = g.EntSld2[0];
      return {s.x1, s.y1, s.x2, s.y2};
    }
    case kEntSolid3: {
      const TJwwEntSld3& s = g.EntSld3[0];
      return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3};
    }
    case kEntSolid4: {
      const TJwwEntSld4& s = g.EntSld4[0];
      return {s.x1, s.y1, s.x2, s.y2, s.x3, s.y3, s.x4, s.y4};
    }
    default:
      return {};
  }
}

TEST(EntitySolids, RepeatedCornersReduceTheSolid) {
  // Corners count as equal when both coordinates differ by at most 1e-12: 1e-12 merges, 1e-11 does
  // not. Four corners shrink to three when any two coincide, and to two when only two distinct
  // ones remain in the listed patterns, as 0 0, 0 0, 5 5, 5 5 does. Three corners whose last
  // repeats the first stay a three-corner solid. Odd counts of values make nothing, and values
  // past the eighth are ignored.
  const SolidCase cases[] = {
      {u"sl 1 2 3 4", kEntSolid2, {1, 2, 3, 4}},
      // three corners
      {u"sl 0 0 0 0 5 5", kEntSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 5 5 5 5", kEntSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 1 0 0 0", kEntSolid3, {0, 0, 1, 0, 0, 0}},
      {u"sl 0 0 1 0 1 1", kEntSolid3, {0, 0, 1, 0, 1, 1}},
      // four corners, one case per rule
      {u"sl 0 0 0 0 0 0 5 5", kEntSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 5 5 5 5 5 5", kEntSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 0 0 5 5 5 5", kEntSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 1 0 1 1 1 1", kEntSolid3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 1 0 0", kEntSolid3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 1 1 0", kEntSolid3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 0 0 1 1", kEntSolid3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 0 1 1", kEntSolid3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 0 0 1 0 1 1", kEntSolid3, {0, 0, 1, 0, 1, 1}},
      {u"sl 0 0 1 0 1 1 0 1", kEntSolid4, {0, 0, 1, 0, 1, 1, 0, 1}},
      {u"sl 0 0 1 0 1 1 0 1 9 9", kEntSolid4, {0, 0, 1, 0, 1, 1, 0, 1}},
      // tolerance, both sides
      {u"sl 0 0 1e-13 0 5 5", kEntSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 1e-12 -1e-12 5 5", kEntSolid2, {0, 0, 5, 5}},
      {u"sl 0 0 1e-11 0 5 5", kEntSolid3, {0, 0, 1e-11, 0, 5, 5}},
      {u"sl 0 0 0 1e-11 5 5", kEntSolid3, {0, 0, 0, 1e-11, 5, 5}},
      {u"sl 1 1 1 1.0000000000009 1 1 7 7", kEntSolid2, {1, 1, 7, 7}},
      // token counts that make no solid
      {u"sl 0 0 1 1 2", 0, {}},
      {u"sl 0 0 1 1 2 2 3", 0, {}},
      {u"sl 1 2", 0, {}},
      {u"sl", 0, {}},
  };
  for (const SolidCase& c : cases) {
    SCOPED_TRACE(Narrow(c.line));
    TJGdata g;
    // The second number of an lc10 line is the colour solids take, so it must be fed before the
    // solid; 255 is then expected in whichever record the line produces.
    P::Feed(g, {u"lc10 255"});
    P::ParseTempFile(g, c.line);
    if (c.kind == 0) {
      EXPECT_EQ(g.EntN, 0);
      continue;
    }
    ASSERT_EQ(g.EntN, 1);
    EXPECT_EQ(g.EntNo[0].yn, c.kind);
    // Exact comparison is intended: merged corners are dropped, not averaged, so the survivors
    // keep the values written in the line.
    EXPECT_EQ(Corners(g, c.kind), c.corners);
    const int32_t color = c.kind == kEntSolid2   ? g.EntSld2[0].Color
                          : c.kind == kEntSolid3 ? g.EntSld3[0].Color
                                                 : g.EntSld4[0].Color;
    EXPECT_EQ(color, 255);
  }
}

TEST(EntitySolids, ArcShapedSolids) {
  TJGdata g;
  // Each of the four keywords needs eight values. The last two lines have seven and five and must
  // add nothing, which the count of 4 confirms.
  P::Feed(g, {u"lc10 99", u"sc 1 2 3 4 5 6 7 8", u"se 1 2 3 4 5 6 7 2.5", u"so 1 2 3 4 5 6 7 8.5",
              u"sg 1 2 3 4 5 6 7 9", u"sc 1 2 3 4 5 6 7", u"so 1 2 3 4 5"});
  ASSERT_EQ(g.EntN, 4);
  const TJwwEntNo want[] = {{kEntSolidC, 0}, {kEntSolidE, 0}, {kEntSolidO, 0}, {kEntSolidG, 0}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(g.EntNo[i].yn, want[i].yn);
    EXPECT_EQ(g.EntNo[i].no, want[i].no);
  }
  ASSERT_EQ(g.EntSldCN, 1);
  const TJwwEntSldC& c = g.EntSldC[0];
  EXPECT_EQ(c.Color, 99);
  EXPECT_EQ(c.cx, 1.0);
  EXPECT_EQ(c.cy, 2.0);
  EXPECT_EQ(c.cr, 3.0);
  EXPECT_EQ(c.he, 4.0);
  EXPECT_EQ(c.ka, 5.0);
  EXPECT_EQ(c.sa, 6.0);
  EXPECT_EQ(c.da, 7.0);
  // The eighth value has a different meaning by keyword: sc and se store it as the integer fl, so
  // and sg as the floating-point ri, which is why 8.5 survives below.
  EXPECT_EQ(c.fl, 8);
  ASSERT_EQ(g.EntSldEN, 1);
  EXPECT_EQ(g.EntSldE[0].fl, 0);  // an integer flag: "2.5" is no integer
  ASSERT_EQ(g.EntSldON, 1);
  EXPECT_EQ(g.EntSldO[0].ri, 8.5);
  EXPECT_EQ(g.EntSldO[0].Color, 99);
  ASSERT_EQ(g.EntSldGN, 1);
  EXPECT_EQ(g.EntSldG[0].ri, 9.0);
  EXPECT_EQ(g.EntSldG[0].da, 7.0);
  EXPECT_EQ(g.EntLineN, 0);
}

}  // namespace
}  // namespace vesk
