/*
 * Checks how a TJGdata starts, is cleared and is released, and how entity attributes are copied.
 * ExpectDefaults is the common yardstick: it must hold for a new object and again after DataInit.
 * The clearing tests first disturb an object with exchange lines, SendMem or direct assignment,
 * then call one method and look at what is left. The ways of clearing differ in memory: DataInit
 * releases the entity arrays, DataReset keeps their blocks, and DataFree drops the group, layer
 * and point tables as well.
 */
#include "exchange/jgdata.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/files.hpp"
#include "exchange/jgdata_probe.hpp"
#include "exchange/json_dump.hpp"
#include "exchange/write_state_defaults.hpp"

namespace vesk {
namespace {

using P = JGdataProbe;

// Looks at capacity and not at size, so an array that was only cleared and still holds its block
// fails. It therefore suits a new object, DataInit and DataFree, but not DataReset, which keeps
// the blocks.
void ExpectEntityListsEmpty(const TJGdata& g) {
  EXPECT_EQ(g.EntN, 0);
  EXPECT_EQ(g.EntLineN + g.EntCircN + g.EntArcN + g.EntTextN + g.EntPntN + g.EntMarkN + g.EntDimN +
                g.EntBlkN + g.EntSld2N + g.EntSld3N + g.EntSld4N + g.EntSldCN + g.EntSldEN +
                g.EntSldON + g.EntSldGN,
            0);
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_EQ(g.t_PLineN, 0);
  EXPECT_EQ(g.EntNo.capacity(), 0u);
  EXPECT_EQ(g.EntLine.capacity(), 0u);
  EXPECT_EQ(g.EntCirc.capacity(), 0u);
  EXPECT_EQ(g.EntArc.capacity(), 0u);
  EXPECT_EQ(g.EntText.capacity(), 0u);
  EXPECT_EQ(g.EntPnt.capacity(), 0u);
  EXPECT_EQ(g.EntMark.capacity(), 0u);
  EXPECT_EQ(g.EntDim.capacity(), 0u);
  EXPECT_EQ(g.EntBlk.capacity(), 0u);
  EXPECT_EQ(g.EntSld2.capacity(), 0u);
  EXPECT_EQ(g.EntSld3.capacity(), 0u);
  EXPECT_EQ(g.EntSld4.capacity(), 0u);
  EXPECT_EQ(g.EntSldC.capacity(), 0u);
  EXPECT_EQ(g.EntSldE.capacity(), 0u);
  EXPECT_EQ(g.EntSldO.capacity(), 0u);
  EXPECT_EQ(g.EntSldG.capacity(), 0u);
  EXPECT_EQ(g.t_Mem.capacity(), 0u);
  EXPECT_EQ(g.t_PLine.capacity(), 0u);
}

// Everything DataInit promises, field by field.
void ExpectDefaults(TJGdata& g) {
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.Jikukaku, 0.0);
  EXPECT_EQ(g.ZumenFile, u"");
  for (const double scale : g.LGrpScale) {
    EXPECT_EQ(scale, 1.0);
  }
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.ZumenYsize, 841.0);
  // Text types are numbered from 1 to 10, so index 0 is left out.
  for (size_t k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.Mojisyu[k].mw, 3.0);
    EXPECT_EQ(g.Mojisyu[k].mh, 3.0);
    EXPECT_EQ(g.Mojisyu[k].md, 0.0);
    EXPECT_EQ(g.Mojisyu[k].mc, 2);
  }
  EXPECT_FALSE(g.Zusun);
  EXPECT_EQ(g.AreaX1, 0.0);
  EXPECT_EQ(g.AreaY1, 0.0);
  EXPECT_EQ(g.AreaX2, 0.0);
  EXPECT_EQ(g.AreaY2, 0.0);

  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_EQ(g.CurLay, 0);
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_EQ(g.CurLtp, 1);
  EXPECT_EQ(g.CurWid, 0);
  EXPECT_EQ(g.CurMjs, 1);
  // The free text size starts at 2 by 2, unlike the numbered types above, which start at 3 by 3.
  EXPECT_EQ(g.CurMjsW, 2.0);
  EXPECT_EQ(g.CurMjsH, 2.0);
  EXPECT_EQ(g.CurMjsD, 0.0);
  EXPECT_EQ(g.CurMjsC, 1);
  EXPECT_EQ(g.CurFont, u"");

  // The sizes are asserted first, because the loops below would pass over an empty table without
  // checking anything. The 256 layers are 16 groups of 16: layer 10 of group 14 sits at 14 * 16 +
  // 10 = 234.
  ASSERT_EQ(g.LGrpStat.size(), 16u);
  ASSERT_EQ(g.LGrpName.size(), 16u);
  ASSERT_EQ(g.LayStat.size(), 256u);
  ASSERT_EQ(g.LayName.size(), 256u);
  for (const int32_t s : g.LGrpStat) {
    EXPECT_EQ(s, 0);
  }
  for (const auto& n : g.LGrpName) {
    EXPECT_EQ(n, u"");
  }
  for (const int32_t s : g.LayStat) {
    EXPECT_EQ(s, 0);
  }
  for (const auto& n : g.LayName) {
    EXPECT_EQ(n, u"");
  }
  // Indicated points use their own number as index, and the numbers taken are 1 to 99, hence 100
  // entries.
  ASSERT_EQ(g.IPoints.size(), 100u);
  for (const TJwwIndPoint& p : g.IPoints) {
    EXPECT_FALSE(p.flg);
    EXPECT_EQ(p.x, 0.0);
    EXPECT_EQ(p.y, 0.0);
    EXPECT_EQ(p.sta, 0);
  }
  EXPECT_EQ(g.IPointN, 0);
  EXPECT_FALSE(g.WidF);

  ExpectWriteStateDefaults(g);
  EXPECT_EQ(P::w_IPNo(g), 0);
  EXPECT_EQ(P::w_Attr(g), 0);
  EXPECT_EQ(P::w_CrvNo(g), 0);
  EXPECT_FALSE(P::w_CrvFl(g));
  EXPECT_FALSE(P::w_DimFl(g));

  // The default is a line of length 1 along the x axis, from (0, 0) to (1, 0), not an all-zero
  // record.
  const TJwwEntLine& sun = g.EntSunLine;
  EXPECT_EQ(sun.att.IPNo, 0);
  EXPECT_EQ(sun.att.LGrp, 0);
  EXPECT_EQ(sun.att.Lay, 0);
  EXPECT_EQ(sun.att.Col, 1);
  EXPECT_EQ(sun.att.Ltp, 1);
  EXPECT_EQ(sun.att.Wid, 0);
  EXPECT_EQ(sun.att.Attr, 0);
  EXPECT_EQ(sun.CrvNo, 0);
  EXPECT_EQ(sun.x1, 0.0);
  EXPECT_EQ(sun.y1, 0.0);
  EXPECT_EQ(sun.x2, 1.0);
  EXPECT_EQ(sun.y2, 0.0);

  ExpectEntityListsEmpty(g);
  EXPECT_EQ(g.aCol, 0);
  EXPECT_EQ(g.aSCol, 0);
}

TEST(TJGdataCreate, FreshObjectHoldsEveryDefault) {
  TJGdata g;
  ExpectDefaults(g);
  // RGB is checked here and not in ExpectDefaults, because DataInit leaves that table alone and
  // ExpectDefaults has to hold after it too.
  for (const int32_t v : g.RGB) {
    EXPECT_EQ(v, 0);
  }
}

TEST(TJGdataCreate, DefaultFontIsFullWidthMsPlainSpaceGothic) {
  TJGdata g;
  EXPECT_EQ(P::w_Font(g), u"<ＭＳ ゴシック>");
  // The angle brackets belong to the name: two brackets, two full-width letters, one ordinary
  // space and four kana make nine UTF-16 units.
  EXPECT_EQ(P::w_Font(g).size(), 9u);
  EXPECT_EQ(P::w_Font(g)[3], u' ');
}

TEST(TJGdataDataInit, RestoresDefaultsAndReleasesArraysButLeavesRgb) {
  TJGdata g;
  P::Feed(g, {u"hk 30", u"hzs 420 297", u"lg3 1", u"lyn Doors", u"lc5", u"lw2", u"z2", u"hp1 5 6",
              u"pl", u"0 0 1 1", u"ci 0 0 5", u"msg", u"0 0 9 0", u"cn\"$Arial"});
  g.RGB[5] = 7;
  g.SendMem(u"lc1");
  // Set by hand so that DataInit has a block and a count to take away here.
  g.t_PLineN = 1;
  g.t_PLine.resize(1000);
  g.aCol = 3;
  g.aSCol = 4;
  g.MojiCode = true;
  // Only the line after pl and the circle count. The four numbers after msg wait for a text line
  // that never comes, so they add no entity.
  ASSERT_EQ(g.EntN, 2);

  g.DataInit();

  ExpectDefaults(g);
  EXPECT_EQ(g.RGB[5], 7);
}

// The preview reads a small figure back on every keystroke into one object: after
// DataReset it must read exactly what a fresh object reads, with no record of the
// previous figure showing through, and without giving its blocks back.
TEST(TJGdataDataReset, ReadsAgainAsAFreshObjectAndKeepsTheArrays) {
  const std::string first =
      "hk 30\nhs 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5\nhp1 5 6\nlg3\nlc5\nlt2\nlw2\n"
      "cn\"$Arial\ncn0 2.5 3 0.5 6\n0 0 1 1\n2 2 3 3\nci 0 0 5\nch 1 2 3 4 \"first text\n"
      "msg\n0 0 9 0\ncs 1 1 1 0 \"9\npn4\npt 1 1 2 45 7\npt 2 2\n";
  const std::string second = "cn3\ncs 7 8 1 0 \"2\n5 6 7 8\n";
  TJGdata g;
  ASSERT_TRUE(g.ReadTempBytes(first));
  // Two lines, a circle, a text, a dimension and two points; the msg line, its four numbers and
  // its cs text together count once.
  ASSERT_EQ(g.EntN, 7);

  g.DataReset();
  EXPECT_EQ(DumpJson(g), DumpJson(TJGdata()));
  // The size of an array is its block, not its number of entities; that number is in the counters,
  // which the JSON comparison above covers.
  EXPECT_EQ(g.EntText.size(), 1000u);
  EXPECT_EQ(g.EntDim.size(), 1000u);
  EXPECT_EQ(g.EntText[0].st, u"");
  // The second line of the first figure had left 3 here, so a record that was kept but not blanked
  // would show.
  EXPECT_EQ(g.EntLine[1].x2, 0.0);

  ASSERT_TRUE(g.ReadTempBytes(second));
  TJGdata fresh;
  ASSERT_TRUE(fresh.ReadTempBytes(second));
  EXPECT_EQ(DumpJson(g), DumpJson(fresh));
}

TEST(TJGdataSetEntAttr, CopiesTheRunningAttributes) {
  TJGdata g;
  P::w_IPNo(g) = 3;
  P::w_LGrp(g) = 4;
  P::w_Lay(g) = 5;
  P::w_Col(g) = 6;
  P::w_Ltp(g) = 7;
  P::w_Wid(g) = 8;
  // Equals the flags z1 and z3 together, 1 + 4.
  P::w_Attr(g) = 5;
  TJwwEntAttr at;
  g.SetEntAttr(at);
  EXPECT_EQ(at.IPNo, 3);
  EXPECT_EQ(at.LGrp, 4);
  EXPECT_EQ(at.Lay, 5);
  EXPECT_EQ(at.Col, 6);
  EXPECT_EQ(at.Ltp, 7);
  EXPECT_EQ(at.Wid, 8);
  EXPECT_EQ(at.Attr, 5);
}

TEST(TJGdataCopyEntAttr, CopiesIPNoAndTheSixAttributes) {
  const TJwwEntAttr from{11, 12, 13, 14, 15, 16, 17};
  // The target starts with other values than the source in every field, so a field that is not
  // copied shows up.
  TJwwEntAttr to{1, 2, 3, 4, 5, 6, 7};
  TJGdata::CopyEntAttr(to, from);
  EXPECT_EQ(to.IPNo, 11);
  EXPECT_EQ(to.LGrp, 12);
  EXPECT_EQ(to.Lay, 13);
  EXPECT_EQ(to.Col, 14);
  EXPECT_EQ(to.Ltp, 15);
  EXPECT_EQ(to.Wid, 16);
  EXPECT_EQ(to.Attr, 17);
}

TEST(TJGdataStopJwwGaibu, DropsTheBufferAndSavingWritesTheEmptyForm) {
  TJGdata g;
  g.SendMem(u"lc3");
  g.SendMem(u"0 0 1 1");
  g.StopJwwGaibu();
  EXPECT_EQ(g.t_MemN, 0);
  EXPECT_EQ(g.t_Mem.capacity(), 0u);

  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / "vesk_jgdata_test_stop";
  std::filesystem::create_directories(dir);
  const std::filesystem::path file = dir / "JWC_TEMP.TXT";
  ASSERT_TRUE(g.SaveTempFile(PathText(file)));
  std::ifstream in(file, std::ios::binary);
  // The extra parentheses around the first argument keep the compiler from reading this line as a
  // function declaration.
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(bytes, "hq\r\n");
  // Windows does not delete a file that is still open, so the stream is closed before the folder
  // goes.
  in.close();
  std::filesystem::remove_all(dir);
}

TEST(TJGdataDataFree, ReleasesEverythingAndLeavesNoCountBehind) {
  TJGdata g;
  P::Feed(g, {u"0 0 1 1", u"ci 0 0 5"});
  g.SendMem(u"lc1");
  g.DataFree();
  EXPECT_EQ(g.LGrpStat.capacity(), 0u);
  EXPECT_EQ(g.LGrpName.capacity(), 0u);
  EXPECT_EQ(g.LayStat.capacity(), 0u);
  EXPECT_EQ(g.LayName.capacity(), 0u);
  EXPECT_EQ(g.IPoints.capacity(), 0u);
  ExpectEntityListsEmpty(g);
}

}  // namespace
}  // namespace vesk
