// What jwcdump prints: every field of every record kind with its name and value, and
// strings and reals written so that any JSON reader takes them back exactly.
#include "exchange/json_dump.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "common/files.hpp"
#include "exchange/jgdata.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;

// One member of the expected top-level object. The test joins these into a single string, so their
// order in the list is part of what is checked.
struct Field {
  // Written without quotes, which the loop in the test adds.
  const char* key;
  // Pasted in as it stands, so a string value has to bring its own quotes and escapes.
  std::string value;  // as JSON
};

// every-kind.txt holds one entity of each of the fifteen kinds after settings, points
// and layer tables; each value below is the number or text of its line in the file.
// The line carries the point number of «hhp2» and the flag of «z1», which hold for the
// next entity only; the text takes size and colour 2 from its type «cn3», the point
// and the mark colour 5 from «pn5», the solids the value 255 of «lc10 255».
TEST(DumpJson, EveryFieldOfAFileWithEveryKind) {
  // The list must follow the order in which DumpJson writes its members, because one string is
  // compared with another. In EntNo each pair is the kind and the index within that kind's own
  // array. With one entity per kind the index is 0 fifteen times, while the kind runs from 1 to
  // 15. The status and name tables show just the entries that the file sets, each with its group
  // or layer number.
  const std::vector<Field> fields = {
      {"MojiCode", R"(true)"},
      {"ZumenFile", R"("")"},
      {"Jikukaku", R"(30)"},
      {"LGrpScale", R"([100,100,100,100,100,100,100,100,100,100,100,100,100,100,100,50])"},
      {"ZumenXsize", R"(420)"},
      {"ZumenYsize", R"(297)"},
      {"Mojisyu",
       R"([{"no":1,"mw":2,"mh":2,"md":0,"mc":1},{"no":2,"mw":2.5,"mh":2.5,"md":0,)"
       R"("mc":1},{"no":3,"mw":3,"mh":3,"md":0.5,"mc":2},{"no":4,"mw":4,"mh":4,"md":0.5,)"
       R"("mc":2},{"no":5,"mw":5,"mh":5,"md":0.5,"mc":3},{"no":6,"mw":6,"mh":6,"md":1,)"
       R"("mc":3},{"no":7,"mw":7,"mh":7,"md":1,"mc":4},{"no":8,"mw":8,"mh":8,"md":1,)"
       R"("mc":4},{"no":9,"mw":9,"mh":9,"md":1,"mc":5},{"no":10,"mw":6,"mh":3,"md":1,)"
       R"("mc":2}])"},
      {"RGB", R"([1,2,3,4,5,6,7,8])"},
      {"Zusun", R"(false)"},
      {"AreaX1", R"(-10)"},
      {"AreaY1", R"(-20)"},
      {"AreaX2", R"(410)"},
      {"AreaY2", R"(287)"},
      {"CurLGrp", R"(1)"},
      {"CurLay", R"(3)"},
      {"CurCol", R"(3)"},
      {"CurLtp", R"(4)"},
      {"CurWid", R"(5)"},
      {"CurMjs", R"(3)"},
      {"CurMjsW", R"(2)"},
      {"CurMjsH", R"(2)"},
      {"CurMjsD", R"(0)"},
      {"CurMjsC", R"(1)"},
      {"CurFont", R"("<ＭＳ 明朝>")"},
      {"IPoints", R"([{"no":1,"x":10,"y":20,"sta":1},{"no":2,"x":30,"y":40,"sta":0}])"},
      {"IPointN", R"(2)"},
      {"WidF", R"(true)"},
      {"LGrpStat", R"([{"LGrp":1,"stat":2}])"},
      {"LGrpName", R"([{"LGrp":0,"name":"壱 号棟"}])"},
      {"LayStat", R"([{"LGrp":1,"Lay":3,"stat":1}])"},
      {"LayName", R"([{"LGrp":1,"Lay":3,"name":"通り芯"}])"},
      {"EntN", R"(15)"},
      {"EntNo",
       R"([[1,0],[2,0],[3,0],[4,0],[5,0],[6,0],[7,0],[8,0],[9,0],[10,0],[11,0],[12,0],[13,0],[14,0],[15,0]])"},
      {"EntLineN", R"(1)"},
      {"EntLine", R"([{"att":{"IPNo":2,"LGrp":1,"Lay":3,"Col":3,"Ltp":4,"Wid":5,"Attr":1},)"
                  R"("CrvNo":0,"x1":0,"y1":0,"x2":100,"y2":0}])"},
      {"EntCircN", R"(1)"},
      {"EntCirc", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":3,"Ltp":4,"Wid":5,"Attr":0},"cx":50,)"
                  R"("cy":25,"cr":10}])"},
      {"EntArcN", R"(1)"},
      {"EntArc", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":3,"Ltp":4,"Wid":5,"Attr":0},"cx":1,)"
                 R"("cy":2,"cr":3,"sa":10,"ea":20,"he":0.5,"ka":45}])"},
      {"EntTextN", R"(1)"},
      {"EntText", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":2,"Ltp":4,"Wid":5,"Attr":0},"no":0,)"
                  R"("cc":2,"cn":3,"mw":3,"mh":3,"md":0.5,"x1":10,"y1":10,"x2":1,"y2":0,)"
                  R"("fo":"<ＭＳ 明朝>","st":"寸法 \"A\\B\""}])"},
      {"EntPntN", R"(1)"},
      {"EntPnt", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":5,"Ltp":4,"Wid":5,"Attr":0},"px":1,)"
                 R"("py":1}])"},
      {"EntMarkN", R"(1)"},
      {"EntMark", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":5,"Ltp":4,"Wid":5,"Attr":0},"px":5,)"
                  R"("py":6,"bai":2,"ang":45,"cod":3}])"},
      {"EntDimN", R"(1)"},
      {"EntDim", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":3,"Ltp":4,"Wid":5,"Attr":0},)"
                 R"("lin":{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":3,"Ltp":4,"Wid":5,"Attr":0},)"
                 R"("CrvNo":0,"x1":0,"y1":-10,"x2":100,"y2":-10},"txt":{"att":{"IPNo":0,"LGrp":1,)"
                 R"("Lay":3,"Col":2,"Ltp":4,"Wid":5,"Attr":0},"no":2,"cc":2,"cn":3,"mw":3,"mh":3,)"
                 R"("md":0.5,"x1":40,"y1":-8,"x2":1,"y2":0,"fo":"<ＭＳ 明朝>","st":"100"}}])"},
      {"EntBlkN", R"(1)"},
      {"EntBlk", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":3,"Ltp":4,"Wid":5,"Attr":0},"px":7,)"
                 R"("py":8,"nam":"door"}])"},
      {"EntSld2N", R"(1)"},
      {"EntSld2", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":10,"Ltp":4,"Wid":5,"Attr":0},)"
                  R"("Color":255,"x1":1,"y1":2,"x2":3,"y2":4}])"},
      {"EntSld3N", R"(1)"},
      {"EntSld3", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":10,"Ltp":4,"Wid":5,"Attr":0},)"
                  R"("Color":255,"x1":0,"y1":0,"x2":1,"y2":0,"x3":1,"y3":1}])"},
      {"EntSld4N", R"(1)"},
      {"EntSld4", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":10,"Ltp":4,"Wid":5,"Attr":0},)"
                  R"("Color":255,"x1":0,"y1":0,"x2":10,"y2":0,"x3":10,"y3":10,"x4":0,"y4":10}])"},
      {"EntSldCN", R"(1)"},
      {"EntSldC", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":10,"Ltp":4,"Wid":5,"Attr":0},)"
                  R"("Color":255,"cx":1,"cy":2,"cr":3,"he":4,"ka":5,"sa":6,"da":7,"fl":5}])"},
      {"EntSldEN", R"(1)"},
      {"EntSldE", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":10,"Ltp":4,"Wid":5,"Attr":0},)"
                  R"("Color":255,"cx":1,"cy":2,"cr":3,"he":4,"ka":5,"sa":6,"da":7,"fl":100}])"},
      {"EntSldON", R"(1)"},
      {"EntSldO", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":10,"Ltp":4,"Wid":5,"Attr":0},)"
                  R"("Color":255,"cx":1,"cy":2,"cr":3,"he":4,"ka":5,"sa":6,"da":7,"ri":1.5}])"},
      {"EntSldGN", R"(1)"},
      {"EntSldG", R"([{"att":{"IPNo":0,"LGrp":1,"Lay":3,"Col":10,"Ltp":4,"Wid":5,"Attr":0},)"
                  R"("Color":255,"cx":1,"cy":2,"cr":3,"he":4,"ka":5,"sa":6,"da":7,"ri":2}])"},
  };
  // The opening brace alone has size 1, and the loop relies on this to tell whether a member has
  // already been written.
  std::string expected = "{";
  for (const Field& f : fields) {
    // The first pass sees size 1 and adds `"MojiCode":true` without a comma. From the second pass
    // on the size is larger, so the text grows by `,"ZumenFile":""` and so on. A comma before the
    // first member or after the last would be invalid JSON.
    expected += (expected.size() > 1 ? ",\"" : "\"") + std::string(f.key) + "\":" + f.value;
  }
  // The dump ends with one line feed after the closing brace, and the comparison includes it.
  expected += "}\n";
  TJGdata g;
  // A fatal check, because after a failed load the comparison below would just print a long
  // difference that hides the cause.
  ASSERT_TRUE(g.OpenTempFile(PathText(fs::path(VESK_FIXTURES_DIR) / "reader" / "every-kind.txt")));
  // Comparing the whole text also catches a member that is missing, added, renamed or moved, as
  // well as stray blanks between tokens.
  EXPECT_EQ(DumpJson(g), expected);
}

// The dump of a text field: `"ZumenFile":` and then this.
std::string DumpedText(const std::u16string& text) {
  // No file is read: the text goes straight into the field, so the escaping is tested apart from
  // the reader's decoding.
  TJGdata g;
  g.ZumenFile = text;
  const std::string dump = DumpJson(g);
  const std::string key = "\"ZumenFile\":";
  // Moves past the key and its colon, to the opening quote of the value.
  const size_t start = dump.find(key) + key.size();
  // Relies on Jikukaku being the member right after ZumenFile. The end marker cannot match inside
  // the value, since a quote there is written with a backslash before it. The slice keeps both
  // quotes, so an empty text gives `""`.
  return dump.substr(start, dump.find(",\"Jikukaku\"") - start);
}

TEST(DumpJson, EscapesWhatJsonDoesNotAllowInAString) {
  struct Case {
    const char* name;
    std::u16string text;
    std::string json;
  };
  const Case cases[] = {
      {"empty", u"", R"("")"},
      {"quote and backslash", u"a\"b\\c", R"("a\"b\\c")"},
      {"control characters", u"\x01\t\n\r\x1F", R"("\u0001\u0009\u000a\u000d\u001f")"},
      {"DEL and space stay", u"\x7F ", "\"\x7F \""},
      {"kanji as UTF-8", u"寸法", "\"\xE5\xAF\xB8\xE6\xB3\x95\""},
      {"pair as one UTF-8 character", u"\U0001F600", "\"\xF0\x9F\x98\x80\""},
      {"last code unit of the plane", u"\uFFFF", "\"\xEF\xBF\xBF\""},
      {"edges of the two- and three-byte forms", u"\u0080\u07FF\u0800",
       "\"\xC2\x80\xDF\xBF\xE0\xA0\x80\""},
      {"first and last pair", u"\U00010000\U0010FFFF", "\"\xF0\x90\x80\x80\xF4\x8F\xBF\xBF\""},
      // Lone surrogates have no UTF-8 form: escaped, they keep the code units held.
      {"lone high surrogate at the end", u"a\xD800", R"("a\ud800")"},
      {"lone low surrogate",
       u"\xDC00"
       u"a",
       R"("\udc00a")"},
      {"pair in the wrong order", u"\xDC00\xD83D", R"("\udc00\ud83d")"},
      {"high surrogate before a letter", u"\xD83Dx", R"("\ud83dx")"},
      {"last low surrogate alone", u"\xDFFF", R"("\udfff")"},
      {"last high surrogate alone", u"\xDBFF", R"("\udbff")"},
  };
  for (const Case& c : cases) {
    // Names the case in a failure message, where control characters and lone surrogates would be
    // hard to tell apart.
    SCOPED_TRACE(c.name);
    EXPECT_EQ(DumpedText(c.text), c.json);
  }
}

// Seventeen significant digits read back as the same double; JSON has no infinity or
// NaN, so they are null.
TEST(DumpJson, RealsReadBackExactlyAndNonFiniteIsNull) {
  // The json text serves both as the expected value and as the label of the case.
  struct Case {
    double value;
    std::string json;
  };
  // 0.1 shows the seventeen digits, while 30 shows that trailing zeros and a bare decimal point
  // are dropped. Negative zero keeps its sign, which a comparison of the numbers could not reveal,
  // since -0.0 equals 0.0. The smallest denormal and 1e300 cover both signs of the exponent.
  const Case cases[] = {
      {30, "30"},
      {-1.5, "-1.5"},
      {0.1, "0.10000000000000001"},
      {-0.0, "-0"},
      {1e300, "1.0000000000000001e+300"},
      {std::numeric_limits<double>::denorm_min(), "4.9406564584124654e-324"},
      {std::numeric_limits<double>::infinity(), "null"},
      {-std::numeric_limits<double>::infinity(), "null"},
      {std::numeric_limits<double>::quiet_NaN(), "null"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TJGdata g;
    g.Jikukaku = c.value;
    const std::string dump = DumpJson(g);
    // Searching with both neighbours pins the whole number: looking for 30 alone would also accept
    // 30.5 or 130. The 80 characters in the message reach past this field, which starts about 44
    // characters into the dump.
    EXPECT_NE(dump.find(",\"Jikukaku\":" + c.json + ",\"LGrpScale\":"), std::string::npos)
        << dump.substr(0, 80);
  }
}

}  // namespace
}  // namespace vesk
