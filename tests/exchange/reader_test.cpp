/*
 * Feeds exchange text to TJGdata and checks the settings, tables, running attributes, points,
 * entities and replies that result. Text enters at three levels: OpenTempFile reads a file,
 * ReadTempBytes takes the same bytes from memory, and the probe's ParseTempFile applies a single
 * decoded line. The file tests deal with encodings, line ends and cutting into pieces, while the
 * table tests hand a new object to each case and feed it a few lines. Where the whole outcome
 * matters, DumpJson of two objects is compared. Malformed and random input comes last.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "common/text_line_cursor.hpp"
#include "common/textfile.hpp"
#include "exchange/jgdata.hpp"
#include "exchange/jgdata_probe.hpp"
#include "exchange/json_dump.hpp"

namespace vesk {
namespace {

using P = JGdataProbe;

// All bytes of a literal, NULs included, without its terminator.
template <size_t N>
std::string Bytes(const char (&literal)[N]) {
  // Built from the pointer alone, the string would end at the first NUL; the explicit length keeps
  // inner NULs, and the - 1 drops the terminator.
  return std::string(literal, N - 1);
}

std::u16string Fixture(const char* name) {
  return PathText(std::filesystem::path(VESK_FIXTURES_DIR) / "reader" / name);
}

// A folder of its own per test, removed afterwards.
class ReaderFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test name keeps different tests apart, and the counter keeps apart repeated runs of one
    // test within a process.
    static std::atomic<int> serial{0};
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           ("vesk_reader_" + std::string(info->name()) + "_" + std::to_string(++serial));
    // The counter starts again in each process, so a folder left by an earlier, aborted run can
    // bear the same name and is cleared first.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  // Each call replaces the file of the one before, since the name is fixed. Binary mode keeps CR,
  // LF and NUL exactly as given; text mode on Windows would turn each LF into CR LF.
  std::u16string Write(const std::string& bytes) {
    const std::filesystem::path file = dir_ / "JWC_TEMP.TXT";
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return PathText(file);
  }

  std::filesystem::path dir_;
};

// A few defaults that any applied line would be likely to disturb.
void ExpectUntouched(const TJGdata& g) {
  EXPECT_EQ(g.Jikukaku, 0.0);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
  EXPECT_EQ(g.CurLGrp, 0);
  EXPECT_EQ(g.CurCol, 1);
  EXPECT_EQ(g.CurMjs, 1);
  EXPECT_EQ(g.CurFont, u"");
  EXPECT_EQ(g.IPointN, 0);
  EXPECT_EQ(g.EntN, 0);
  EXPECT_FALSE(g.Zusun);
}

// ---------------------------------------------------------------- loading

TEST_F(ReaderFile, MissingFileKeepsDefaultsAndClearsMojiCode) {
  TJGdata g;
  // Starts at the opposite value, so the test shows that a failed open still clears the flag and
  // does not merely leave it alone.
  g.MojiCode = true;
  EXPECT_FALSE(g.OpenTempFile(PathText(dir_ / "JWC_TEMP.TXT")));
  EXPECT_FALSE(g.MojiCode);
  ExpectUntouched(g);
}

TEST_F(ReaderFile, FolderInsteadOfFileIsNotRead) {
  TJGdata g;
  EXPECT_FALSE(g.OpenTempFile(PathText(dir_)));
  ExpectUntouched(g);
}

TEST_F(ReaderFile, EmptyOrBlankFileKeepsDefaults) {
  // A file without any content is still a successful read: the result is true and the defaults
  // stay. The last case holds a byte order mark and nothing else.
  for (const std::string bytes : {"", "\r\n\r\n", "   \r\n\t\n \r", "\xEF\xBB\xBF"}) {
    SCOPED_TRACE(bytes);
    TJGdata g;
    EXPECT_TRUE(g.OpenTempFile(Write(bytes)));
    ExpectUntouched(g);
  }
}

// Raw file contents with the MojiCode value they must lead to; used for reading from a file and
// from memory.
struct EncodingCase {
  const char* name;
  std::string bytes;
  bool moji_code;
};

TEST_F(ReaderFile, OnlyUtf8ByteOrderMarkSetsMojiCode) {
  // The UTF-16 literals are broken wherever a digit follows a NUL, because \0 followed by 2 inside
  // one literal would be read as the single octal escape \02. Escapes are resolved before the
  // pieces are joined.
  const EncodingCase cases[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBFhk 2\r\nhzs 3 4\r\n", true},
      {"no mark", "hk 2\r\nhzs 3 4\r\n", false},
      {"UTF-16 LE",
       Bytes("\xFF\xFEh\0k\0 \0"
             "2\0\r\0\n\0h\0z\0s\0 \0"
             "3\0 \0"
             "4\0"),
       false},
      {"UTF-16 BE",
       Bytes("\xFE\xFF\0h\0k\0 \0"
             "2\0\n\0h\0z\0s\0 \0"
             "3\0 \0"
             "4"),
       false},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    EXPECT_TRUE(g.OpenTempFile(Write(c.bytes)));
    EXPECT_EQ(g.MojiCode, c.moji_code);
    EXPECT_EQ(g.Jikukaku, 2.0);  // the mark is not part of the first keyword
    EXPECT_EQ(g.ZumenXsize, 3.0);
    EXPECT_EQ(g.ZumenYsize, 4.0);
  }
}

TEST_F(ReaderFile, NulEndsTheText) {
  TJGdata g;
  // The text ends inside the second line, leaving just hz, which changes nothing. The paper size
  // keeps its default, and the hk 5 after the NUL never replaces the 1.
  g.OpenTempFile(Write(Bytes("hk 1\r\nhz\0s 1 2\r\nhk 5\r\n")));
  EXPECT_EQ(g.Jikukaku, 1.0);
  EXPECT_EQ(g.ZumenXsize, 1189.0);
}

TEST_F(ReaderFile, LineEndsCrLfLfAndCr) {
  TJGdata g;
  // Four lines, one for each kind of line end and a last one with none. If a lone CR did not end a
  // line, hk and hzs would run together and the paper size would stay at its default.
  g.OpenTempFile(Write("hk 1\rhzs 2 3\nbz\r\nhn 1 2 3 4"));
  EXPECT_EQ(g.Jikukaku, 1.0);
  EXPECT_EQ(g.ZumenXsize, 2.0);
  EXPECT_TRUE(g.Zusun);
  EXPECT_EQ(g.AreaX2, 3.0);
}

// The preview reads the tool's own lines back without a file: from memory the same bytes
// must give the same object, whatever their encoding and line ends.
TEST_F(ReaderFile, BytesInMemoryReadAsTheFileOfThem) {
  std::ifstream selection(std::filesystem::path(VESK_FIXTURES_DIR) / "reader" / "selection.txt",
                          std::ios::binary);
  // The empty braces make a default iterator, which stands for the end of the stream.
  const std::string selection_bytes{std::istreambuf_iterator<char>(selection), {}};
  // Without this check, a fixture that could not be opened would compare one empty text with
  // another and pass.
  ASSERT_FALSE(selection_bytes.empty());
  const EncodingCase cases[] = {
      {"UTF-8 with mark", "\xEF\xBB\xBFhk 2\r\ncs 0 0 1 0 \"\xE5\xAF\xB8\r\n", true},
      {"code page 932", "hk 2\r\ncs 0 0 1 0 \"\x90\xA1\r\n", false},
      {"UTF-16 LE",
       Bytes("\xFF\xFEh\0k\0 \0"
             "2\0\r\0\n\0"),
       false},
      {"NUL ends the text", Bytes("hk 1\r\nhz\0s 1 2\r\nhk 5\r\n"), false},
      {"CR, LF and no end", "hk 1\rhzs 2 3\nbz\r\nhn 1 2 3 4", false},
      {"a selection with entities", selection_bytes, false},
  };
  for (const EncodingCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata from_file;
    ASSERT_TRUE(from_file.OpenTempFile(Write(c.bytes)));
    TJGdata from_memory;
    // The opposite of the expected value, so that a reading which leaves the flag alone fails in
    // each case.
    from_memory.MojiCode = !c.moji_code;  // set anew by the bytes
    ASSERT_TRUE(from_memory.ReadTempBytes(c.bytes));
    EXPECT_EQ(from_memory.MojiCode, c.moji_code);
    EXPECT_EQ(DumpJson(from_memory), DumpJson(from_file));
  }
}

TEST(ReaderSample, FourPointsAsJwCadWritesThem) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(Fixture("four-points.txt")));
  EXPECT_FALSE(g.MojiCode);
  EXPECT_EQ(g.Jikukaku, 0.0);
  for (const double scale : g.LGrpScale) {
    EXPECT_EQ(scale, 250.0);
  }
  // Plain arrays counted from 0, while the text types count from 1; hence the k - 1 below.
  const double mw[] = {2, 2.5, 3, 4, 5, 6, 7, 8, 9, 6};
  const double mh[] = {2, 2.5, 3, 4, 5, 6, 7, 8, 9, 3};
  const double md[] = {0, 0, 0.5, 0.5, 0.5, 1, 1, 1, 1, 1};
  const int32_t mc[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 2};
  for (size_t k = 1; k <= 10; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.Mojisyu[k].mw, mw[k - 1]);
    EXPECT_EQ(g.Mojisyu[k].mh, mh[k - 1]);
    EXPECT_EQ(g.Mojisyu[k].md, md[k - 1]);
    EXPECT_EQ(g.Mojisyu[k].mc, mc[k - 1]);
  }
  struct Point {
    double x, y;
    int32_t sta;
  };
  // The coordinates are compared for equality, with no tolerance, so the reader has to arrive at
  // the same double as the compiler does for the same digits.
  const Point points[] = {{-39902.7596123089, -21231.6354329471, 1},
                          {-16512.3573276753, -18964.6813169972, 0},
                          {-14714.617057897, -16781.076516939, 1},
                          {-18760.5782182327, 27691.4185697456, 0}};
  EXPECT_EQ(g.IPointN, 4);
  for (size_t n = 1; n <= 4; ++n) {
    SCOPED_TRACE(n);
    EXPECT_TRUE(g.IPoints[n].flg);
    EXPECT_EQ(g.IPoints[n].x, points[n - 1].x);
    EXPECT_EQ(g.IPoints[n].y, points[n - 1].y);
    EXPECT_EQ(g.IPoints[n].sta, points[n - 1].sta);
  }
  // The entry after the last point read must still be unset.
  EXPECT_FALSE(g.IPoints[5].flg);
  EXPECT_EQ(g.CurLGrp, 2);
  EXPECT_EQ(g.CurLay, 6);
  EXPECT_EQ(g.CurCol, 2);
  EXPECT_EQ(g.CurLtp, 1);
  EXPECT_EQ(g.CurMjs, 3);
  EXPECT_EQ(g.CurWid, 0);
  EXPECT_FALSE(g.WidF);
  EXPECT_EQ(g.CurFont, u"<ＭＳ ゴシック>");
  EXPECT_EQ(g.EntN, 0);  // "hn 0 0 0 0" has five tokens: an area, not a line
}

TEST(ReaderSample, SelectionWithEntities) {
  TJGdata g;
  ASSERT_TRUE(g.OpenTempFile(Fixture("selection.txt")));
  EXPECT_EQ(g.ZumenXsize, 420.0);
  EXPECT_EQ(g.IPoints[1].sta, 2);
  EXPECT_EQ(g.IPoints[2].x, 30.0);
  EXPECT_EQ(g.CurLGrp, 1);
  EXPECT_EQ(g.CurLay, 2);
  EXPECT_EQ(g.CurCol, 3);
  EXPECT_EQ(g.CurMjs, 3);
  EXPECT_TRUE(g.WidF);

  // EntNo keeps the order of the file across all types: yn is the type and no the index in the
  // array of that type. The second line is therefore entry 1 of the lines, while the circle after
  // it is entry 0 of the circles.
  const TJwwEntNo order[] = {{kEntLine, 0}, {kEntLine, 1},   {kEntCircle, 0}, {kEntText, 0},
                             {kEntDim, 0},  {kEntSolid4, 0}, {kEntPoint, 0}};
  ASSERT_EQ(g.EntN, 7);
  for (size_t i = 0; i < 7; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(g.EntNo[i].yn, order[i].yn);
    EXPECT_EQ(g.EntNo[i].no, order[i].no);
  }
  // Both lines carry the number of the same polyline group, the first one in the file.
  EXPECT_EQ(g.EntLine[0].CrvNo, 1);
  EXPECT_EQ(g.EntLine[1].CrvNo, 1);
  EXPECT_EQ(g.EntLine[1].y2, 50.0);
  EXPECT_EQ(g.EntLine[0].att.LGrp, 1);
  EXPECT_EQ(g.EntLine[0].att.Lay, 2);
  EXPECT_EQ(g.EntLine[0].att.Col, 3);
  // The lines before have colour 3 and the circle has 2: an entity keeps the colour that was
  // running when it was read, whatever later lines set.
  EXPECT_EQ(g.EntCirc[0].att.Col, 2);
  EXPECT_EQ(g.EntText[0].st, u"寸法 A");
  EXPECT_EQ(g.EntText[0].cn, 2);
  EXPECT_EQ(g.EntText[0].mw, 2.5);
  EXPECT_EQ(g.EntText[0].att.Col, 1);
  EXPECT_EQ(g.EntText[0].fo, u"<ＭＳ ゴシック>");
  // A dimension holds a line and a text of its own, but takes one place in EntNo and adds nothing
  // to the line or text arrays.
  EXPECT_EQ(g.EntDim[0].lin.y1, -10.0);
  EXPECT_EQ(g.EntDim[0].lin.x2, 100.0);
  EXPECT_EQ(g.EntDim[0].txt.st, u"100");
  EXPECT_EQ(g.EntDim[0].txt.no, 2);
  EXPECT_EQ(g.EntSld4[0].Color, 255);
  EXPECT_EQ(g.EntSld4[0].x3, 10.0);
  EXPECT_EQ(g.EntPnt[0].att.Col, 5);
}

// ---------------------------------------------------------------- line tables

struct LineCase {
  const char* name;
  std::vector<std::u16string> lines;
  std::function<void(TJGdata&)> expect;
};

void RunLines(const std::vector<LineCase>& cases) {
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new object for each case, so no running attribute or open group carries over from the case
    // before.
    TJGdata g;
    for (const std::u16string& line : c.lines) {
      P::ParseTempFile(g, line);
    }
    c.expect(g);
  }
}

TEST(ReaderSettings, Lines) {
  // A setting takes effect only if its line has enough values, and surplus values are ignored. A
  // line with too few leaves the old values whole; it never sets part of a table.
  RunLines({
      {"file name keeps its blanks",
       {u"file=C:\\a b\\c.jww"},
       [](TJGdata& g) { EXPECT_EQ(g.ZumenFile, u"C:\\a b\\c.jww"); }},
      {"file= alone", {u"file="}, [](TJGdata& g) { EXPECT_EQ(g.ZumenFile, u""); }},
      {"axis angle", {u"hk 30.5"}, [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 30.5); }},
      {"axis angle with trailing blank",
       {u"hk 2 "},
       [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 2.0); }},
      {"axis angle not a number", {u"hk abc"}, [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 0.0); }},
      {"keyword alone", {u"hk"}, [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 0.0); }},
      {"keywords are case-sensitive", {u"HK 2"}, [](TJGdata& g) { EXPECT_EQ(g.Jikukaku, 0.0); }},
      {"sixteen scales",
       {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17"},
       [](TJGdata& g) {
         // Group scales count from 0, as the groups do. The seventeenth value has no place and is
         // dropped.
         for (size_t k = 0; k < 16; ++k) {
           EXPECT_EQ(g.LGrpScale[k], static_cast<double>(k + 1));
         }
       }},
      {"fifteen scales change nothing",
       {u"hs 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15"},
       [](TJGdata& g) {
         for (const double s : g.LGrpScale) {
           EXPECT_EQ(s, 1.0);
         }
       }},
      {"paper size",
       {u"hzs 420 297"},
       [](TJGdata& g) {
         EXPECT_EQ(g.ZumenXsize, 420.0);
         EXPECT_EQ(g.ZumenYsize, 297.0);
       }},
      {"paper size needs both", {u"hzs 420"}, [](TJGdata& g) { EXPECT_EQ(g.ZumenXsize, 1189.0); }},
      {"text types",
       {u"hcw 1 2 3 4 5 6 7 8 9 10", u"hch 11 12 13 14 15 16 17 18 19 20",
        u"hcd 0.1 0.2 0.3 0.4 0.5 0.6 0.7 0.8 0.9 1", u"hcc 1 2 3 4 5 6 7 8 9 10"},
       [](TJGdata& g) {
         // The first value after the keyword goes to type 1, so 14, the fourth value of the hch
         // line, belongs to type 4.
         EXPECT_EQ(g.Mojisyu[1].mw, 1.0);
         EXPECT_EQ(g.Mojisyu[10].mw, 10.0);
         EXPECT_EQ(g.Mojisyu[4].mh, 14.0);
         EXPECT_EQ(g.Mojisyu[3].md, 0.3);
         EXPECT_EQ(g.Mojisyu[7].mc, 7);
       }},
      {"text types with nine values change nothing",
       {u"hcw 1 2 3 4 5 6 7 8 9", u"hcc 1 2 3 4 5 6 7 8 9"},
       [](TJGdata& g) {
         EXPECT_EQ(g.Mojisyu[1].mw, 3.0);
         EXPECT_EQ(g.Mojisyu[1].mc, 2);
       }},
      {"real scale", {u"bz"}, [](TJGdata& g) { EXPECT_TRUE(g.Zusun); }},
      {"area",
       {u"hn 1 2 3 4"},
       [](TJGdata& g) {
         EXPECT_EQ(g.AreaX1, 1.0);
         EXPECT_EQ(g.AreaY1, 2.0);
         EXPECT_EQ(g.AreaX2, 3.0);
         EXPECT_EQ(g.AreaY2, 4.0);
       }},
      {"hrgb with seven values is skipped",
       {u"hrgb 1 2 3 4 5 6 7"},
       [](TJGdata& g) {
         // Eight values are the least that hrgb accepts, so this line must leave the table all
         // zero.
         for (const int32_t v : g.RGB) {
           EXPECT_EQ(v, 0);
         }
       }},
      {"hrgb with eight values fills from index 0",
       {u"hrgb 1 2 3 4 5 6 7 8"},
       [](TJGdata& g) {
         for (size_t k = 0; k < 8; ++k) {
           EXPECT_EQ(g.RGB[k], static_cast<int32_t>(k + 1));
         }
         // The table is longer than the line; entries without a value keep what they had.
         EXPECT_EQ(g.RGB[8], 0);
       }},
  });
}

TEST(ReaderSettings, HrgbNeverWritesBeyondItsTable) {
  // The line is put together digit by digit because std::to_string gives narrow text. Digits are
  // ASCII, so widening each character is enough.
  std::u16string line = u"hrgb";
  for (int32_t k = 1; k <= 500; ++k) {
    line += u' ';
    for (const char c : std::to_string(k)) {
      line += static_cast<char16_t>(c);
    }
  }
  TJGdata g;
  P::ParseTempFile(g, line);
  EXPECT_EQ(g.RGB[0], 1);
  // Filling starts at index 0, so value k lands at k - 1, and index 355 holds 356. The remaining
  // values up to 500 must be dropped.
  EXPECT_EQ(g.RGB[355], 356);
  // A setting that hrgb has no business with; it must still hold its default after the overlong
  // line.
  EXPECT_EQ(g.Jikukaku, 0.0);
}

TEST(ReaderTables, LayerGroupsLayersAndNames) {
  RunLines({
      {"later group line changes only the running value",
       {u"lg5", u"lg3 1"},
       [](TJGdata& g) {
         // The first lg line fixes CurLGrp at 5. The second moves only the running group to 3, and
         // its status goes to the group it names itself, not to the current one.
         EXPECT_EQ(g.CurLGrp, 5);
         EXPECT_EQ(P::w_LGrp(g), 3);
         EXPECT_EQ(g.LGrpStat[3], 1);
         EXPECT_EQ(g.LGrpStat[5], 0);
       }},
      {"non-hex digit selects group 0",
       {u"lg7", u"lgz 4"},
       [](TJGdata& g) {
         // An unreadable digit does not keep group 7; it selects group 0, and the status still
         // applies there.
         EXPECT_EQ(P::w_LGrp(g), 0);
         EXPECT_EQ(g.LGrpStat[0], 4);
       }},
      {"no digit selects group 0",
       {u"lg4", u"lg 9"},
       [](TJGdata& g) {
         // The blank ends the keyword before any digit, so the 9 is read as the status and not as
         // the group number.
         EXPECT_EQ(P::w_LGrp(g), 0);
         EXPECT_EQ(g.LGrpStat[0], 9);
       }},
      {"upper-case hex", {u"lgA"}, [](TJGdata& g) { EXPECT_EQ(g.CurLGrp, 10); }},
      {"lower-case hex", {u"lgf"}, [](TJGdata& g) { EXPECT_EQ(g.CurLGrp, 15); }},
      {"only one digit is read", {u"lg12"}, [](TJGdata& g) { EXPECT_EQ(P::w_LGrp(g), 1); }},
      {"sign is no digit", {u"lg-1"}, [](TJGdata& g) { EXPECT_EQ(P::w_LGrp(g), 0); }},
      {"layer before any group is in group 0",
       {u"ly2 7"},
       [](TJGdata& g) {
         EXPECT_EQ(g.LayStat[2], 7);
         EXPECT_EQ(g.CurLay, 2);
       }},
      {"layer status indexed by group",
       {u"lge", u"lya 3"},
       [](TJGdata& g) {
         // The layer tables are indexed by group * 16 + layer, here 14 * 16 + 10 = 234. The layer
         // line therefore depends on the lg line before it.
         EXPECT_EQ(g.LayStat[14 * 16 + 10], 3);
         EXPECT_EQ(g.CurLGrp, 14);
         EXPECT_EQ(g.CurLay, 10);
       }},
      {"names join their words with one space",
       {u"lg2", u"lgnWalls  and\tdoors", u"ly3", u"lynFirst floor"},
       [](TJGdata& g) {
         // Without a quote the name is rebuilt from the tokens, so two blanks or a tab shrink to
         // one space. After a quote the text is kept as it stands.
         EXPECT_EQ(g.LGrpName[2], u"Walls and doors");
         // Index 2 * 16 + 3 = 35: the name goes to the running layer of the running group.
         EXPECT_EQ(g.LayName[2 * 16 + 3], u"First floor");
       }},
      {"a blank after the keyword starts the name with a space",
       {u"lgn A"},
       [](TJGdata& g) { EXPECT_EQ(g.LGrpName[0], u" A"); }},
      {"name after a quote",
       {u"ly1", u"lyn\"a  b"},
       [](TJGdata& g) { EXPECT_EQ(g.LayName[1], u"a  b"); }},
      {"group lines close a polyline group",
       {u"pl", u"lg1"},
       [](TJGdata& g) { EXPECT_FALSE(P::w_CrvFl(g)); }},
      {"names do not close a polyline group",
       {u"pl", u"lgnX", u"lynY"},
       [](TJGdata& g) { EXPECT_TRUE(P::w_CrvFl(g)); }},
  });
}

TEST(ReaderAttributes, ColourLineTypeWidth) {
  RunLines({
      {"colour 10 takes the solid colour",
       {u"lc10 16711680"},
       [](TJGdata& g) {
         // Colour 10 is the one that reads a second value, here 16711680, and keeps it as the
         // solid colour.
         EXPECT_EQ(P::w_Col(g), 10);
         EXPECT_EQ(P::w_SlCol(g), 16711680);
       }},
      {"other colours ignore the value",
       {u"lc3 99"},
       [](TJGdata& g) {
         EXPECT_EQ(P::w_Col(g), 3);
         EXPECT_EQ(P::w_SlCol(g), 0);
       }},
      {"first line sets the current value",
       {u"lc5", u"lc6", u"lt2", u"lt3", u"lw4", u"lw7"},
       [](TJGdata& g) {
         // For each of the three keywords the first line sets both the current and the running
         // value, and the second changes only the running one.
         EXPECT_EQ(g.CurCol, 5);
         EXPECT_EQ(P::w_Col(g), 6);
         EXPECT_EQ(g.CurLtp, 2);
         EXPECT_EQ(P::w_Ltp(g), 3);
         EXPECT_EQ(g.CurWid, 4);
         EXPECT_EQ(P::w_Wid(g), 7);
         EXPECT_TRUE(g.WidF);
       }},
      {"multi-digit values",
       {u"lc105", u"lt31"},
       [](TJGdata& g) {
         // Colour and line type are read as whole numbers, unlike group and layer, which take a
         // single digit.
         EXPECT_EQ(g.CurCol, 105);
         EXPECT_EQ(g.CurLtp, 31);
       }},
      {"no number is 0", {u"lc"}, [](TJGdata& g) { EXPECT_EQ(g.CurCol, 0); }},
      {"width 0 still counts as a width line", {u"lw0"}, [](TJGdata& g) { EXPECT_TRUE(g.WidF); }},
      {"close a polyline group", {u"pl", u"lt2"}, [](TJGdata& g) { EXPECT_FALSE(P::w_CrvFl(g)); }},
  });
}

TEST(ReaderAttributes, FontTextTypeAndCc) {
  RunLines({
      {"font as Jw_cad writes it",
       {u"cn\"$<ＭＳ ゴシック>"},
       [](TJGdata& g) {
         // The quote keeps the blank in the name, and the brackets stay part of it.
         EXPECT_EQ(g.CurFont, u"<ＭＳ ゴシック>");
         EXPECT_EQ(P::w_Font(g), u"<ＭＳ ゴシック>");
       }},
      {"without the quote the name ends at a blank",
       {u"cn$MS Mincho"},
       [](TJGdata& g) { EXPECT_EQ(P::w_Font(g), u"MS"); }},
      {"current font is the first non-empty one",
       {u"cn$", u"cn$Arial", u"cn$Times"},
       [](TJGdata& g) {
         // The empty cn$ does not use up the first place, so Arial becomes the current font
         // although it is on the second line. Times then replaces only the running font.
         EXPECT_EQ(g.CurFont, u"Arial");
         EXPECT_EQ(P::w_Font(g), u"Times");
       }},
      {"free size",
       {u"cn0 2.5 2.5 0.5 1"},
       [](TJGdata& g) {
         // Type 0 means the free size, and the four values after it fill width, height, gap and
         // colour. As the first type line, it sets the current values too.
         EXPECT_EQ(P::w_Mjs(g), 0);
         EXPECT_EQ(P::w_MjsW(g), 2.5);
         EXPECT_EQ(P::w_MjsH(g), 2.5);
         EXPECT_EQ(P::w_MjsD(g), 0.5);
         EXPECT_EQ(P::w_MjsC(g), 1);
         EXPECT_EQ(g.CurMjs, 0);
         EXPECT_EQ(g.CurMjsW, 2.5);
         EXPECT_EQ(g.CurMjsD, 0.5);
       }},
      {"numbered type keeps the free size",
       {u"cn3 2.5 2.5 0.5 9"},
       [](TJGdata& g) {
         // The values after a numbered type are ignored, so the free size stays at its default 2.0
         // and not 2.5.
         EXPECT_EQ(P::w_Mjs(g), 3);
         EXPECT_EQ(P::w_MjsW(g), 2.0);
         EXPECT_EQ(P::w_MjsC(g), 1);
         EXPECT_EQ(g.CurMjs, 3);
         EXPECT_EQ(g.CurMjsW, 2.0);
       }},
      {"free size needs four values",
       {u"cn0 5 5 5"},
       [](TJGdata& g) {
         // With only three values the type still changes to 0, but the size stays. The line has
         // four tokens and yet makes no line entity, because cn has already taken it.
         EXPECT_EQ(P::w_Mjs(g), 0);
         EXPECT_EQ(P::w_MjsW(g), 2.0);
         EXPECT_EQ(g.EntN, 0);
       }},
      {"only the first type line sets the current free size",
       {u"cn4", u"cn0 7 8 9 3"},
       [](TJGdata& g) {
         // Any first type line settles the current free size, even a numbered one: after cn4, the
         // cn0 line changes the running size to 7 and leaves CurMjsW at 2.0.
         EXPECT_EQ(g.CurMjs, 4);
         EXPECT_EQ(g.CurMjsW, 2.0);
         EXPECT_EQ(P::w_MjsW(g), 7.0);
         EXPECT_EQ(P::w_MjsC(g), 3);
       }},
      {"cc digit", {u"cc5"}, [](TJGdata& g) { EXPECT_EQ(P::w_Mbs(g), 5); }},
      {"cc 8", {u"cc8"}, [](TJGdata& g) { EXPECT_EQ(P::w_Mbs(g), 8); }},
      {"cc 9 is out of range", {u"cc4", u"cc9"}, [](TJGdata& g) { EXPECT_EQ(P::w_Mbs(g), 0); }},
      {"cc reads one digit", {u"cc12"}, [](TJGdata& g) { EXPECT_EQ(P::w_Mbs(g), 1); }},
      {"cc without digit", {u"cc3", u"cc"}, [](TJGdata& g) { EXPECT_EQ(P::w_Mbs(g), 0); }},
      {"font, type and cc close a polyline group",
       {u"pl", u"cc1"},
       [](TJGdata& g) { EXPECT_FALSE(P::w_CrvFl(g)); }},
  });
}

TEST(ReaderAttributes, FlagsPointColourAndGroups) {
  // Flags are set as bits and not added up, so the repeated z1 counts once: 1 + 4 + 16 = 21. No
  // line in this table clears a flag again.
  RunLines({
      {"flags add bits",
       {u"z1", u"z3", u"z5", u"z1"},
       [](TJGdata& g) { EXPECT_EQ(P::w_Attr(g), 1 + 4 + 16); }},
      {"z2 and z4", {u"z2", u"z4"}, [](TJGdata& g) { EXPECT_EQ(P::w_Attr(g), 2 + 8); }},
      {"z6 is no flag", {u"z6", u"z0", u"z12"}, [](TJGdata& g) { EXPECT_EQ(P::w_Attr(g), 0); }},
      {"point colour",
       {u"pl", u"pn5"},
       [](TJGdata& g) {
         // The point colour is kept apart from the drawing colour, and its line closes a polyline
         // group as the other attribute lines do.
         EXPECT_EQ(P::w_PtCol(g), 5);
         EXPECT_FALSE(P::w_CrvFl(g));
       }},
      {"pl counts groups and ends a pending dimension",
       {u"msg", u"pl", u"#", u"pl"},
       [](TJGdata& g) {
         // The # closes the first group without touching the count, so the second pl makes it 2.
         // The pending dimension was already dropped by the first pl.
         EXPECT_EQ(P::w_CrvNo(g), 2);
         EXPECT_TRUE(P::w_CrvFl(g));
         EXPECT_FALSE(P::w_DimFl(g));
       }},
      {"msg ends a polyline group",
       {u"pl", u"msg"},
       [](TJGdata& g) {
         // A pending dimension and an open polyline group exclude each other; the later of the two
         // lines wins.
         EXPECT_TRUE(P::w_DimFl(g));
         EXPECT_FALSE(P::w_CrvFl(g));
       }},
      {"# ends both",
       {u"msg", u"#"},
       [](TJGdata& g) {
         EXPECT_FALSE(P::w_DimFl(g));
         EXPECT_FALSE(P::w_CrvFl(g));
       }},
  });
}

// The suffix after the number decides sta: none gives 0, a minus sign 1, ln 2, ci 3 and ch 4.
struct PointCase {
  std::u16string line;
  int32_t n;  // 0: the line has no effect
  int32_t sta;
  double x, y;
};

TEST(ReaderPoints, IndicatedPoints) {
  const PointCase cases[] = {
      {u"hp1 10 20", 1, 0, 10, 20},
      {u"hp2- 0 5", 2, 1, 0, 5},
      {u"hp3ln 1 1", 3, 2, 1, 1},
      {u"hp4ci 2 3", 4, 3, 2, 3},
      {u"hp5ch 3 4", 5, 4, 3, 4},
      {u"hp1-  45508.9249064654 81199.0395873703", 1, 1, 45508.9249064654, 81199.0395873703},
      {u"hp99 1 2", 99, 0, 1, 2},
      {u"hp7ch- 1 2", 7, 4, 1, 2},   // "ch" comes later in the list than "-"
      {u"hp12 1 2 3", 12, 0, 1, 2},  // four tokens: still a point, not a line
      {u"hp0 1 1", 0, 0, 0, 0},
      {u"hp100 1 1", 0, 0, 0, 0},
      {u"hp-1 1 1", 0, 0, 0, 0},
      {u"hpx 1 1", 0, 0, 0, 0},
      {u"hp 1 1", 0, 0, 0, 0},
  };
  for (const PointCase& c : cases) {
    // The lines are plain ASCII, so cutting each unit down to a char loses nothing in the message.
    SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
    TJGdata g;
    P::ParseTempFile(g, c.line);
    EXPECT_EQ(g.EntN, 0);
    if (c.n == 0) {
      EXPECT_EQ(g.IPointN, 0);
      // The loop covers the whole table, index 0 included, so a rejected number that ended up in
      // some other entry would be noticed.
      for (const TJwwIndPoint& p : g.IPoints) {
        EXPECT_FALSE(p.flg);
      }
      continue;
    }
    EXPECT_EQ(g.IPointN, 1);
    // The number in the line is the index itself, with no shift: hp99 goes to entry 99, the last
    // one.
    const TJwwIndPoint& p = g.IPoints[static_cast<size_t>(c.n)];
    EXPECT_TRUE(p.flg);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
    EXPECT_EQ(p.sta, c.sta);
  }
}

TEST(ReaderPoints, RepeatedNumberKeepsTheLaterAndCountsBoth) {
  TJGdata g;
  P::Feed(g, {u"hp2 1 1", u"hp2ln 5 6", u"hp3 1"});
  // IPointN counts accepted lines, not different points: the two hp2 lines give 2 although one
  // entry is set. It is therefore no upper bound for the indexes in use; flg tells which entries
  // count.
  EXPECT_EQ(g.IPointN, 2);
  EXPECT_EQ(g.IPoints[2].x, 5.0);
  EXPECT_EQ(g.IPoints[2].sta, 2);
  EXPECT_FALSE(g.IPoints[3].flg);  // two tokens are too few
}

TEST(ReaderPoints, PointNumberOfTheNextEntity) {
  // The number ends at the first character that is not a digit, so the ci, ln or ch after it has
  // no effect here. Without a number the result is 0, and a further token such as the 9 is
  // ignored.
  const std::pair<std::u16string, int32_t> cases[] = {
      {u"hhp12ci", 12}, {u"hhp3", 3}, {u"hhp5ln", 5}, {u"hhp6ch", 6},
      {u"hhp", 0},      {u"hhpx", 0}, {u"hhp8 9", 8},
  };
  for (const auto& [line, n] : cases) {
    SCOPED_TRACE(std::string(line.begin(), line.end()));
    TJGdata g;
    P::ParseTempFile(g, line);
    EXPECT_EQ(P::w_IPNo(g), n);
  }
}

// ---------------------------------------------------------------- dispatch

struct DispatchCase {
  std::u16string line;
  bool line_entity;  // ends as a four-number line
};

// A keyword whose token count does not fit lets the line go on down the keywords;
// four tokens that nothing else took make a line entity.
TEST(ReaderDispatch, FallThroughToTheFourNumberLine) {
  // hs needs sixteen values, so with three it passes on and becomes a line, whereas hk is content
  // with one and keeps its line. Three tokens or five without a keyword make nothing.
  const DispatchCase cases[] = {
      {u"hs 1 2 3", true},    {u"hcw 1 2 3", true}, {u"hrgb 1 2 3", true}, {u"pt 1 2 3", true},
      {u"sl 1 2 3", true},    {u"sc 1 2 3", true},  {u"BL 1 2 3", false},  {u"hk 1 2 3", false},
      {u"hzs 1 2 3", false},  {u"bz 1 2 3", false}, {u"msg 1 2 3", false}, {u"# 1 2 3", false},
      {u"z1 1 2 3", false},   {u"z6 1 2 3", true},  {u"cn0 1 2 3", false}, {u"lgn 1 2 3", false},
      {u"hhp1 1 2 3", false}, {u"Hk 1 2 3", true},  {u"ch 1 2 3", true},   {u"file= 1 2 3", false},
      {u"x 1 2 3", true},     {u"hn 1 2 3", true},  {u"ci 1 2 3", false},  {u"1 2 3", false},
      {u"1 2 3 4 5", false},  {u"hk 2 ", false},
  };
  for (const DispatchCase& c : cases) {
    SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
    TJGdata g;
    P::ParseTempFile(g, c.line);
    // Counts line entities only. A ci line, for one, is expected to give 0 here even though it may
    // add an entity of another type.
    EXPECT_EQ(g.EntLineN, c.line_entity ? 1 : 0);
  }
}

// The texts expected in each of the two lists; an empty list means that nothing may be collected
// there.
struct ReplyCase {
  std::u16string line;
  std::vector<std::u16string> notices;
  std::vector<std::u16string> errors;
};

// The lines of a tool's answer are taken as such, whatever their words: a notice of
// four words drew a line from (0, its second word) before. The text keeps its blanks.
// Keywords that only begin like them are still line entities.
TEST(ReaderDispatch, ReplyLinesAreNoticesAndErrorsNeverLines) {
  // Blanks before the keyword are skipped, but those after it belong to the text, and so does a
  // quote. A bare h# still counts as a notice, with an empty text, while hd, hr and hq leave no
  // text behind.
  const ReplyCase cases[] = {
      {u"h#1 2 3", {u"1 2 3"}, {}},
      {u"  h#a  b c d", {u"a  b c d"}, {}},
      {u"h#", {u""}, {}},
      {u"he1 2 3", {}, {u"1 2 3"}},
      {u"he vesk 2 3", {}, {u" vesk 2 3"}},
      {u"he\"a b c", {}, {u"\"a b c"}},
      {u"hd 1 2 3", {}, {}},
      {u"hr 1 2 3", {}, {}},
      {u"hq 1 2 3", {}, {}},
  };
  for (const ReplyCase& c : cases) {
    SCOPED_TRACE(std::string(c.line.begin(), c.line.end()));
    TJGdata g;
    P::ParseTempFile(g, c.line);
    EXPECT_EQ(g.EntLineN, 0);
    EXPECT_EQ(g.ReplyNotices, c.notices);
    EXPECT_EQ(g.ReplyErrors, c.errors);
  }
  // Each of these has a letter directly after the reply keyword, so it no longer matches, and its
  // four tokens fall through to a line.
  for (const char16_t* line : {u"hdx 1 2 3", u"hrx 1 2 3", u"hqq 1 2 3"}) {
    TJGdata g;
    P::ParseTempFile(g, line);
    EXPECT_EQ(g.EntLineN, 1) << std::string(line, line + 3);
    EXPECT_TRUE(g.ReplyNotices.empty() && g.ReplyErrors.empty());
  }
}

// Every notice and error in the order of the file; a new reading starts without them.
TEST(ReaderDispatch, RepliesCollectInOrderAndResetWithTheData) {
  TJGdata g;
  for (const char16_t* line : {u"hd", u"h#first", u"0 0 1 1", u"h#second", u"heone", u"hetwo"}) {
    P::ParseTempFile(g, line);
  }
  EXPECT_EQ(g.EntLineN, 1);
  // Notices and errors go to separate lists, so order is kept within each list but not between
  // them. The hd line and the drawn line in between add nothing to either.
  EXPECT_EQ(g.ReplyNotices, (std::vector<std::u16string>{u"first", u"second"}));
  EXPECT_EQ(g.ReplyErrors, (std::vector<std::u16string>{u"one", u"two"}));
  g.DataReset();
  EXPECT_TRUE(g.ReplyNotices.empty() && g.ReplyErrors.empty());
  P::ParseTempFile(g, u"h#again");
  // Both ways of clearing must empty the lists, so a notice is read again after DataReset to give
  // DataInit something to remove.
  g.DataInit();
  EXPECT_TRUE(g.ReplyNotices.empty());
}

TEST(ReaderDispatch, KeywordReadsAsZeroInTheLine) {
  TJGdata g;
  P::ParseTempFile(g, u"pt 1 2 3");
  ASSERT_EQ(g.EntLineN, 1);
  // The four tokens are x1, y1, x2 and y2 in turn. The word pt is no number and gives 0, so the
  // line runs from (0, 1) to (2, 3).
  EXPECT_EQ(g.EntLine[0].x1, 0.0);
  EXPECT_EQ(g.EntLine[0].y1, 1.0);
  EXPECT_EQ(g.EntLine[0].x2, 2.0);
  EXPECT_EQ(g.EntLine[0].y2, 3.0);
}

// ---------------------------------------------------------------- hostile input

TEST_F(ReaderFile, HostileBytesLoadWithoutHarm) {
  std::string huge_line(2'000'000, 'x');
  std::string many_tokens = "hrgb";
  for (int i = 0; i < 5000; ++i) {
    many_tokens += " 1";
  }
  // Each entry strains a different step: very long lines and token lists, numbers beyond the range
  // of int or double, broken UTF-16 and UTF-8, and double-byte characters cut off by a line end.
  const std::string files[] = {
      huge_line,
      many_tokens + "\r\n" + many_tokens + " \"" + huge_line,
      "hk 1e999999\r\nhs " + std::string(100000, '9') + "\r\nlc99999999999999999999\r\n",
      "hp99999999999999 1 2\r\nhhp" + std::string(500, '9') + "\r\ncc\xFF\r\n",
      Bytes("\xFF\xFE\x00\xD8 \x00\x00\xDC\x00\x00"),  // lone surrogates, then NUL
      Bytes("\xFE\xFF\xD8\x00\x00 \xDC\x00"),
      "\xEF\xBB\xBF\xC0\xAF\xED\xA0\x80\xFF lg\xF0\x9F\x98\x80\r\n",
      "\x81\r\n\x82\xA0\x82\r\n\xA0\xDF\xFC\xFC\x80 \"\x81",
  };
  for (const std::string& bytes : files) {
    TJGdata g;
    // Bad content is not a read error: the open must still succeed for each of these files.
    EXPECT_TRUE(g.OpenTempFile(Write(bytes)));
    // The group table must keep its sixteen entries, since group numbers are used as its index.
    EXPECT_EQ(g.LGrpStat.size(), 16u);
  }
}

// The file is read in pieces, and every line is taken where the piece holds it. Cut
// anywhere (inside a line, between CR and LF, inside a character, before a NUL), the
// pieces must give the lines of the whole text decoded at once, and the drawing must be
// the one those lines give one by one.
TEST_F(ReaderFile, PiecesGiveTheLinesOfTheWholeText) {
  std::ifstream selection(std::filesystem::path(VESK_FIXTURES_DIR) / "reader" / "selection.txt",
                          std::ios::binary);
  const std::string selection_bytes{std::istreambuf_iterator<char>(selection), {}};
  // Among the cases are the empty file, a byte order mark that breaks off, NULs next to line ends,
  // and a line of 70000 characters, which is longer than the largest piece used below.
  const std::string files[] = {
      "",
      "\r\n",
      "hk 1\rhzs 2 3\nbz\r\nhn 1 2 3 4",
      "\r\r\n\n\r",
      Bytes("hk 1\r\nhz\0s 1 2\r\nhk 5\r\n"),
      Bytes("hk 1\r\0\nhk 2"),
      "\xEF\xBB\xBFhk 2\r\ncs 0 0 1 0 \"\xE5\xAF\xB8\r\n\xC0\xAF\xED\xA0\x80\xFF lg\r",
      "\xEF\xBB",
      "\x81\r\n\x82\xA0\x82\r\n\xA0\xDF\xFC\xFC\x80 \"\x81",
      Bytes("\xFF\xFEh\0k\0 \0"
            "2\0\r\0\n\0\r"),
      Bytes("\xFE\xFF\xD8\x00\x00 \xDC\x00\x00\x0A\x00h"),
      std::string(70000, 'x') + "\r\nhk 3",
      selection_bytes,
  };
  for (const std::string& bytes : files) {
    SCOPED_TRACE(bytes.substr(0, 40));
    const std::u16string file = Write(bytes);
    // The reference: the same bytes decoded in one go, with no pieces involved.
    const TextLines whole = DecodeTextLines(bytes);
    // With pieces of one byte, every place in the file is a cut, including inside the byte order
    // mark and between CR and LF. The small odd sizes shift the cuts, and 4096 holds several short
    // lines at once.
    for (const size_t piece : {size_t{1}, size_t{2}, size_t{3}, size_t{5}, size_t{4096}}) {
      SCOPED_TRACE(piece);
      std::optional<TextLineCursor> cursor;
      ASSERT_TRUE(TextLineCursor::OpenFile(file, cursor, piece));
      EXPECT_EQ(cursor->encoding(), whole.encoding);
      std::vector<std::u16string> lines;
      CursorLine line;
      while (cursor->Next(line)) {
        // A cursor line comes in one of two forms: ASCII lines as bytes, which can be widened one
        // by one, and others as UTF-16 text. Both are brought to u16string, and copied, before the
        // next call to Next.
        lines.push_back(line.ascii ? std::u16string(line.bytes.begin(), line.bytes.end())
                                   : std::u16string(line.text));
      }
      // The loop ends when Next returns false; this makes sure that it ended without a read
      // failure.
      EXPECT_FALSE(cursor->failed());
      // Compared inside EXPECT_TRUE, so a mismatch does not print the 70000-character line.
      EXPECT_TRUE(lines == whole.lines);
    }
    TJGdata by_lines;
    // Single lines carry no encoding, so the flag that OpenTempFile derives from the whole file
    // has to be set by hand here.
    by_lines.MojiCode = whole.encoding == TextEncoding::kUtf8;
    for (const std::u16string& line : whole.lines) {
      P::ParseTempFile(by_lines, line);
    }
    TJGdata read;
    ASSERT_TRUE(read.OpenTempFile(file));
    EXPECT_EQ(read.MojiCode, by_lines.MojiCode);
    EXPECT_EQ(DumpJson(read), DumpJson(by_lines));
  }
}

// Random lines made of the reader's own vocabulary, so that they reach every
// keyword with every token count.
TEST(ReaderHostile, RandomLinesKeepTheInvariants) {
  // Besides keywords, the list holds a quote, a tab, a lone surrogate and 1e400, which is too
  // large for a double.
  const std::u16string words[] = {
      u"hk",  u"hs", u"hzs", u"hcw",  u"hcc", u"bz",     u"hn",   u"hrgb", u"lgn",
      u"lyn", u"lg", u"lyf", u"lc10", u"lt",  u"lw",     u"cn$",  u"cn0",  u"cc9",
      u"z3",  u"pn", u"pl",  u"msg",  u"#",   u"hp",     u"hp5-", u"hhp",  u"ci",
      u"ch",  u"cs", u"pt",  u"BL",   u"sl",  u"sc",     u"so",   u"0",    u"1e-13",
      u"-5",  u"\"", u"=",   u"\t",   u"x",   u"\xD800", u"1e400"};
  // The start value is fixed, so each run produces the same 20000 lines and a failure can be
  // repeated.
  uint32_t state = 12345;
  auto next = [&state](uint32_t n) {
    // Unsigned arithmetic wraps at 32 bits by definition, which this generator relies on.
    state = state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat after short cycles, so the lowest eight are thrown
    // away before the remainder is taken.
    return (state >> 8) % n;
  };
  // One object takes all the lines, so open groups, pending dimensions and running attributes from
  // earlier lines meet whatever comes next.
  TJGdata g;
  for (int line = 0; line < 20000; ++line) {
    std::u16string text;
    // From 0 to 11 words; 0 gives an empty line, which must be accepted too.
    const uint32_t count = next(12);
    for (uint32_t i = 0; i < count; ++i) {
      text += words[next(std::size(words))];
      // One time in four no blank follows, so words grow together: lg and 0 become lg0, a group
      // line with a digit.
      if (next(4) != 0) {
        text += u' ';
      }
    }
    P::ParseTempFile(g, text);
    // With group and layer both within 0 to 15, group * 16 + layer is at most 255, the last index
    // of the layer tables. ASSERT stops at the first line that breaks a range.
    ASSERT_GE(P::w_LGrp(g), 0);
    ASSERT_LE(P::w_LGrp(g), 15);
    ASSERT_GE(P::w_Lay(g), 0);
    ASSERT_LE(P::w_Lay(g), 15);
    ASSERT_GE(P::w_Mbs(g), 0);
    ASSERT_LE(P::w_Mbs(g), 8);
  }
  int32_t total = g.EntLineN + g.EntCircN + g.EntArcN + g.EntTextN + g.EntPntN + g.EntMarkN +
                  g.EntDimN + g.EntBlkN + g.EntSld2N + g.EntSld3N + g.EntSld4N + g.EntSldCN +
                  g.EntSldEN + g.EntSldON + g.EntSldGN;
  // Each entity must be counted once in EntN and once under its own type.
  EXPECT_EQ(g.EntN, total);
  // Indexed by the type code yn. Codes start at 1, so entry 0 is only a filler.
  const int32_t counts[16] = {0,          g.EntLineN, g.EntCircN, g.EntArcN,
                              g.EntTextN, g.EntPntN,  g.EntMarkN, g.EntDimN,
                              g.EntBlkN,  g.EntSld2N, g.EntSld3N, g.EntSld4N,
                              g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN};
  for (int32_t i = 0; i < g.EntN; ++i) {
    const TJwwEntNo& e = g.EntNo[static_cast<size_t>(i)];
    ASSERT_GE(e.yn, 1);
    ASSERT_LE(e.yn, 15);
    // An index has to lie below the count of its own type; the array can be longer than that,
    // because it grows in blocks.
    ASSERT_LT(e.no, counts[e.yn]);
  }
}

}  // namespace
}  // namespace vesk
