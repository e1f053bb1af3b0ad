// The entity echo: the exact lines written for entities read from exchange lines,
// the overrides of each operation, polyline frames and the Escape abort.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <initializer_list>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "command_cases.hpp"
#include "common/keyboard.hpp"
#include "exchange/jgdata.hpp"
#include "jgdata_probe.hpp"

namespace vesk {
namespace {

using P = JGdataProbe;
using testing::WrittenLines;
using G = TJGdata;
using Lines = std::vector<std::string>;

// The default font's line: "cn", a double quote, "$", then the name.
const std::string kFontLine = "cn\"$<ＭＳ ゴシック>";

// Presses Escape through the test hook for the life of the object and counts the
// polls; pressed_from is the 1-based poll from which the key is held, 0 for never,
// so that no test depends on the keyboard of the machine it runs on.
class EscapeKey {
 public:
  // The lambda increments the counter before it tests anything, so polls are counted even when
  // pressed_from is 0. With 2, the first poll returns false and the second and later ones return
  // true.
  explicit EscapeKey(int pressed_from) {
    SetEscPressedForTesting(
        [this, pressed_from] { return ++polls_ >= pressed_from && pressed_from > 0; });
  }
  // The installed lambda holds a pointer to this object, so the hook has to be emptied before the
  // object goes; otherwise a later poll would call into a dead object.
  ~EscapeKey() { SetEscPressedForTesting({}); }
  // Copying is ruled out because the lambda counts into the original object, and because a copy's
  // destructor would remove the hook while the original is still in use.
  EscapeKey(const EscapeKey&) = delete;
  EscapeKey& operator=(const EscapeKey&) = delete;
  int polls() const { return polls_; }

 private:
  int polls_ = 0;
};

struct EchoCase {
  const char* name;
  std::vector<std::u16string_view> input;  // exchange lines, read as the reader does
  std::function<void(G&)> calls;           // run right after S_Init
  Lines lines;                             // exactly the lines buffered
};

// Runs each case on a new TJGdata, so attributes read or written by one case cannot hide or add
// lines in the next. The whole buffer is compared, so a surplus attribute line fails a case just
// as a wrong one does.
void ExpectEcho(const std::vector<EchoCase>& cases) {
  for (const EchoCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Escape is held released for every case, because the S_EntAll and S_EntAllp echoes poll the
    // key and a real key press would change the lines.
    const EscapeKey released(0);
    G g;
    for (const std::u16string_view line : c.input) {
      P::ParseTempFile(g, std::u16string(line));
    }
    // The order is fixed: read all lines, call S_Init, then echo. Hand edits of the entity tables
    // elsewhere in these tests are likewise made before S_Init.
    g.S_Init();
    c.calls(g);
    EXPECT_EQ(WrittenLines(g), c.lines);
  }
}

// Passing -1 in all eight places leaves each entity its own attributes, so the result shows what
// was read and not what was overridden.
void All(G& g) { g.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1); }
void AllGrouped(G& g) { g.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1); }

// One entity of every kind, a block among them, with text types whose sizes differ.
const std::vector<std::u16string_view> kEveryKind = {
    u"hcw 1 2 3 4.5 5 6 7 8 9 10",
    u"hch 1 2 3 5.5 5 6 7 8 9 10",
    u"hcd 0 0 0 0.5 0 0 0 0 0 0",
    u"hcc 1 1 1 6 1 1 1 1 1 1",
    u"lg1",
    u"ly2",
    u"lc3",
    u"lt4",
    u"lw5",
    u"0 0 10 0",
    u"ci 0 0 5",
    u"ci 0 0 5 0 90 1 0",
    u"cn4",
    u"cc1",
    u"ch 1 2 1 0 \"abc",
    u"pn6",
    u"pt 1 2",
    u"pt 3 4 2 45 3",
    u"msg",
    u"0 -10 100 -10",
    u"cs 40 -8 1 0 \"100",
    u"BL 0 0 door",
    u"lc10 255",
    u"sl 0 0 5 5",
    u"sl 0 0 1 0 1 1",
    u"sl 0 0 1 0 1 1 0 1",
    u"sc 0 0 5 1 0 0 360 0",
    u"se 0 0 5 1 0 0 360 100",
    u"so 0 0 5 1 0 0 360 2",
    u"sg 0 0 5 1 0 0 360 2",
};

// The header lines hcw, hch, hcd and hcc come back as no lines of their own, and the BL line
// leaves no trace. Nothing follows the last solid because group 1 and layer 2 are still in force
// when the echo closes.
TEST(SEntAll, EveryKindWithItsOwnAttributes) {
  ExpectEcho({
      {"own attributes",
       kEveryKind,
       All,
       {"lg1",
        "ly2",
        "lc3",
        "lt4",
        "lw5",
        "0 0 10 0",
        "ci 0 0 5",
        "ci 0 0 5 0 90 1 0",
        "cn4",
        "cc1",
        kFontLine,
        "ch 1 2 1 0 \"abc",
        "pn6",
        "pt 1 2",
        "pt 3 4 2 45 3",
        "msg",
        "0 -10 100 -10",
        "cs 40 -8 1 0 \"100",
        "lc10 255",
        "sl 0 0 5 5",
        "sl 0 0 1 0 1 1",
        "sl 0 0 1 0 1 1 0 1",
        "sc 0 0 5 1 0 0 360 0",
        "se 0 0 5 1 0 0 360 100",
        "so 0 0 5 1 0 0 360 2",
        "sg 0 0 5 1 0 0 360 2"}},
  });
}

// a1 to a8 each reach only the kinds of their column; the text colour turns a text
// of a drawing text type into a free-size text of the same size.
TEST(SEntAll, EveryOverrideReachesItsKindsOnly) {
  // A worked text size: type 4 takes the fourth value of each header line, 4.5, 5.5 and 0.5, and
  // a6 supplies colour 3, giving "cn0 4.5 5.5 0.5 3". Layer 15 is written as the hex digit F. The
  // value 255 in a8 has no effect while a3 is 7; the second case passes 10, so the solids get
  // "lc10 77" while lines get a bare "lc10". The trailing "lg1" and "ly2" put back the layer that
  // the overrides had changed.
  ExpectEcho({
      {"all eight overrides",
       kEveryKind,
       [](G& g) { g.S_EntAll(0, 15, 7, 2, 9, 3, 5, 255); },
       {"lg0",
        "lyF",
        "lc7",
        "lt2",
        "lw9",
        "0 0 10 0",
        "ci 0 0 5",
        "ci 0 0 5 0 90 1 0",
        "cn0 4.5 5.5 0.5 3",
        "cc5",
        kFontLine,
        "ch 1 2 1 0 \"abc",
        "pn7",
        "pt 1 2",
        "pt 3 4 2 45 3",
        "msg",
        "0 -10 100 -10",
        "cs 40 -8 1 0 \"100",
        "sl 0 0 5 5",
        "sl 0 0 1 0 1 1",
        "sl 0 0 1 0 1 1 0 1",
        "sc 0 0 5 1 0 0 360 0",
        "se 0 0 5 1 0 0 360 100",
        "so 0 0 5 1 0 0 360 2",
        "sg 0 0 5 1 0 0 360 2",
        "lg1",
        "ly2"}},
      {"colour 10 with a solid colour value",
       kEveryKind,
       [](G& g) { g.S_EntAll(-1, -1, 10, -1, -1, -1, -1, 77); },
       {"lg1",
        "ly2",
        "lc10",
        "lt4",
        "lw5",
        "0 0 10 0",
        "ci 0 0 5",
        "ci 0 0 5 0 90 1 0",
        "cn4",
        "cc1",
        kFontLine,
        "ch 1 2 1 0 \"abc",
        "pn10",
        "pt 1 2",
        "pt 3 4 2 45 3",
        "msg",
        "0 -10 100 -10",
        "cs 40 -8 1 0 \"100",
        "lc10 77",
        "sl 0 0 5 5",
        "sl 0 0 1 0 1 1",
        "sl 0 0 1 0 1 1 0 1",
        "sc 0 0 5 1 0 0 360 0",
        "se 0 0 5 1 0 0 360 100",
        "so 0 0 5 1 0 0 360 2",
        "sg 0 0 5 1 0 0 360 2"}},
  });
}

TEST(SEntAll, LayerOverridesOutsideTheRangeKeepTheEntitysOwn) {
  // Group 2 and layer 3 differ from the default 0, so a kept value can be told from a reset one.
  // No colour or line type is given, hence the defaults "lc1" and "lt1" in the results.
  const std::vector<std::u16string_view> input = {u"lg2", u"ly3", u"0 0 1 1"};
  // Valid layer and group overrides run from 0 to 15; 16 and -5 fall outside and count as no
  // override. When the group changes, the layer line is written again even if its number stays the
  // same: a1 0 gives "lg0", "ly3" and later "lg2", "ly3", while a2 15 needs only "ly3" to return.
  ExpectEcho({
      {"a1 16, a2 -1", input, [](G& g) { g.S_EntAll(16, -1, -1, -1, -1, -1, -1, -1); },
       Lines{"lg2", "ly3", "lc1", "lt1", "0 0 1 1"}},
      {"a1 -5, a2 16", input, [](G& g) { g.S_EntAll(-5, 16, -1, -1, -1, -1, -1, -1); },
       Lines{"lg2", "ly3", "lc1", "lt1", "0 0 1 1"}},
      {"a1 0 moves to group 0", input, [](G& g) { g.S_EntAll(0, -1, -1, -1, -1, -1, -1, -1); },
       Lines{"lg0", "ly3", "lc1", "lt1", "0 0 1 1", "lg2", "ly3"}},
      {"a2 15", input, [](G& g) { g.S_EntAll(-1, 15, -1, -1, -1, -1, -1, -1); },
       Lines{"lg2", "lyF", "lc1", "lt1", "0 0 1 1", "ly3"}},
      // Only exactly -1 keeps the own value of the other overrides.
      {"a3 -2 is a colour", input, [](G& g) { g.S_EntAll(-1, -1, -2, -1, -1, -1, -1, -1); },
       Lines{"lg2", "ly3", "lc-2", "lt1", "0 0 1 1"}},
  });
}

TEST(SEntAll, FramingAndOrder) {
  // Attribute lines are written only when the value differs from the one in force, whereas flags
  // belong to a single entity: z1 and z4 stand before "1 1 2 2" and are not carried over to "2 2 3
  // 3". Attributes go out before the geometry is judged, which is why a circle of radius 0 still
  // leaves its "lc5" behind.
  ExpectEcho({
      {"nothing held: the closing layer lines", {}, All, Lines{"lg0", "ly0"}},
      {"bz first", {u"bz", u"0 0 1 1"}, All, Lines{"bz", "lg0", "ly0", "lc1", "lt1", "0 0 1 1"}},
      {"equal attributes are written once, flags every time",
       {u"lc4", u"0 0 1 1", u"z1", u"z4", u"1 1 2 2", u"2 2 3 3"},
       All,
       Lines{"lg0", "ly0", "lc4", "lt1", "0 0 1 1", "z1", "z4", "1 1 2 2", "2 2 3 3"}},
      {"z5 suppresses z4",
       {u"z4", u"z5", u"0 0 1 1"},
       All,
       Lines{"lg0", "ly0", "lc1", "lt1", "z5", "0 0 1 1"}},
      {"widths only after a width line was read",
       {u"0 0 1 1"},
       [](G& g) { g.S_EntAll(-1, -1, -1, -1, 7, -1, -1, -1); },
       Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 1"}},
      {"a block is skipped, its neighbours written",
       {u"0 0 1 1", u"BL 0 0 door", u"ci 0 0 5"},
       All,
       Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 1", "ci 0 0 5"}},
      {"a degenerate entity keeps its attribute lines",
       {u"lc5", u"ci 0 0 0", u"lc6", u"0 0 1 1"},
       All,
       Lines{"lg0", "ly0", "lc5", "lt1", "lc6", "0 0 1 1"}},
      {"grouped lines are plain lines",
       {u"pl", u"0 0 1 0", u"1 0 1 1", u"#"},
       All,
       Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "1 0 1 1"}},
  });
}

// Each per-kind operation takes its overrides in its own order.
TEST(PerKindOperations, TakeTheirOverridesByPosition) {
  // Only the widths are given, so for type 4 the height 3 and spacing 0 in "cn0 4.5 3 0 2" are
  // defaults, and the final 2 is the text colour passed in.
  const std::vector<std::u16string_view> text = {u"hcw 1 2 3 4.5 5 6 7 8 9 10", u"cn4",
                                                 u"ch 1 2 1 0 \"abc"};
  // The leading "lw1" is needed: a width override is written only once a width line has been read,
  // so without it the width argument would leave nothing to compare.
  const std::vector<std::u16string_view> solid2 = {u"lw1", u"lc5", u"sl 0 0 5 5"};
  const std::vector<std::u16string_view> solidE = {u"lw1", u"lc5", u"se 0 0 5 1 0 0 360 0"};
  // A dimension is read from three lines, "msg", a line and a "cs" text, and echoed as one entity.
  // Colour 3 is set so that its own colour differs from the default 1.
  const std::vector<std::u16string_view> dim = {u"lc3", u"msg", u"0 0 0 1000",
                                                u"cs 5 500 10 0 \"R"};
  ExpectEcho({
      {"text: a3 text colour, a4 cc", text, [](G& g) { g.S_EntText(0, 4, 5, 2, 7); },
       Lines{"lg4", "ly5", "cn0 4.5 3 0 2", "cc7", kFontLine, "ch 1 2 1 0 \"abc"}},
      {"text: own text type", text, [](G& g) { g.S_EntText(0, -1, -1, -1, -1); },
       Lines{"lg0", "ly0", "cn4", "cc0", kFontLine, "ch 1 2 1 0 \"abc"}},
      {"text: cc out of range is 0", text, [](G& g) { g.S_EntText(0, -1, -1, -1, 9); },
       Lines{"lg0", "ly0", "cn4", "cc0", kFontLine, "ch 1 2 1 0 \"abc"}},
      {"point: a3 point colour, a5 width",
       {u"lw1", u"pn5", u"pt 1 2"},
       [](G& g) { g.S_EntTen(0, -1, -1, 3, 8); },
       Lines{"lg0", "ly0", "pn3", "lw8", "pt 1 2"}},
      {"marker: own point colour and width",
       {u"lw1", u"pn5", u"pt 1 2 0 45 12"},
       [](G& g) { g.S_EntMark(0, -1, -1, -1, -1); },
       Lines{"lg0", "ly0", "pn5", "lw1", "pt 1 2 1 45 -3"}},
      {"solid2: a4 solid value, a5 width", solid2,
       [](G& g) { g.S_EntSolid2(0, -1, -1, 10, 99, 8); },
       Lines{"lg0", "ly0", "lc10 99", "lw8", "sl 0 0 5 5"}},
      {"se: a4 solid value, a5 width", solidE, [](G& g) { g.S_EntSolidD(0, -1, -1, 10, 99, 8); },
       Lines{"lg0", "ly0", "lc10 99", "lw8", "se 0 0 5 1 0 0 360 0"}},
      {"se: own colour and width", solidE, [](G& g) { g.S_EntSolidD(0, -1, -1, -1, 99, -1); },
       Lines{"lg0", "ly0", "lc5", "lw1", "se 0 0 5 1 0 0 360 0"}},
      {"sc: a4 is ignored without a3 10",
       {u"lc5", u"sc 0 0 5 1 0 0 360 5"},
       [](G& g) { g.S_EntSolidC(0, -1, -1, 4, 99); },
       Lines{"lg0", "ly0", "lc4", "sc 0 0 5 1 0 0 360 5"}},
      {"dimension: a6 text colour, a7 cc", dim, [](G& g) { g.S_EntDim(0, 1, 2, 4, 5, -1, 6, 3); },
       Lines{"lg1", "ly2", "lc4", "lt5", "cn0 3 3 0 6", "cc3", kFontLine, "msg", "0 0 0 1000",
             "cs 5 500 10 0 \"R"}},
      {"dimension: its own attributes", dim,
       [](G& g) { g.S_EntDim(0, -1, -1, -1, -1, -1, -1, -1); },
       Lines{"lg0", "ly0", "lc3", "lt1", "cn1", "cc0", kFontLine, "msg", "0 0 0 1000",
             "cs 5 500 10 0 \"R"}},
      {"an index past the count writes nothing",
       {u"0 0 1 1"},
       [](G& g) {
         // One line is held, so index 1 is just past the end; no circle is held, so even 0 is too
         // high; -1 is too low. The expected list is empty, so the index has to be checked before
         // any attribute line is written.
         g.S_EntLine(1, -1, -1, -1, -1, -1);
         g.S_EntCircle(0, -1, -1, -1, -1, -1);
         g.S_EntText(-1, -1, -1, -1, -1);
       },
       Lines{}},
  });
}

// Jw_cad's solid colour: colour 10 means the record's own RGB value.
TEST(PerKindOperations, SolidColourRule) {
  // The a3 and a4 arguments are the colour override and the solid colour value. A case lists only
  // the colour line it expects, since the layer lines and the entity line are the same for all
  // cases and are added in the loop.
  struct Case {
    const char* name;
    std::u16string_view colour_line;
    int32_t a3, a4;
    Lines lines;
  };
  // With a3 at -1 the value 7 in a4 is ignored and the record's own colour wins. The out-of-range
  // value 16777216 is 2 to the power 24, one more than three bytes can hold, and it is written as
  // 0.
  const Case cases[] = {
      {"own colour 10: its value", u"lc10 255", -1, 7, {"lc10 255"}},
      {"own plain colour", u"lc5", -1, 7, {"lc5"}},
      {"a3 10: the value a4", u"lc5", 10, 7, {"lc10 7"}},
      {"a3 10, a4 out of range", u"lc5", 10, 16777216, {"lc10 0"}},
      {"other a3: a plain colour", u"lc10 255", 3, 7, {"lc3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every solid kind takes the same rule.
    const std::array<std::pair<std::u16string_view, std::function<void(G&)>>, 7> kinds = {{
        {u"sl 0 0 5 5", [&](G& g) { g.S_EntSolid2(0, -1, -1, c.a3, c.a4, -1); }},
        {u"sl 0 0 1 0 1 1", [&](G& g) { g.S_EntSolid3(0, -1, -1, c.a3, c.a4); }},
        {u"sl 0 0 1 0 1 1 0 1", [&](G& g) { g.S_EntSolid4(0, -1, -1, c.a3, c.a4); }},
        {u"sc 0 0 5 1 0 0 360 0", [&](G& g) { g.S_EntSolidC(0, -1, -1, c.a3, c.a4); }},
        {u"se 0 0 5 1 0 0 360 0", [&](G& g) { g.S_EntSolidD(0, -1, -1, c.a3, c.a4, -1); }},
        {u"so 0 0 5 1 0 0 360 2", [&](G& g) { g.S_EntSolidO(0, -1, -1, c.a3, c.a4); }},
        {u"sg 0 0 5 1 0 0 360 2", [&](G& g) { g.S_EntSolidG(0, -1, -1, c.a3, c.a4); }},
    }};
    for (const auto& [line, echo] : kinds) {
      // Every kind gets its own object; on a shared one the colour line would already be in force
      // after the first kind and would not be written again.
      G g;
      P::Feed(g, {c.colour_line, line});
      g.S_Init();
      echo(g);
      Lines expected = {"lg0", "ly0"};
      expected.insert(expected.end(), c.lines.begin(), c.lines.end());
      // These solids are written exactly as they were read, so the input line, converted to UTF-8
      // like the buffered lines, serves as the expected last line.
      expected.push_back(Utf16ToUtf8(std::u16string(line)));
      EXPECT_EQ(WrittenLines(g), expected);
    }
  }
}

// Flags before "msg" belong to the dimension line when read; they are written back
// before "msg", where they came from.
TEST(PerKindOperations, DimensionKeepsItsFlags) {
  // A dimension has one set of flags, written ahead of the whole entity. In the second case z2 is
  // read after the line but comes back before "msg", so the position of a flag inside a dimension
  // is not kept.
  ExpectEcho({
      {"flags before msg",
       {u"z3", u"msg", u"0 0 1 0", u"cs 0 0 1 0 \"1"},
       All,
       Lines{"lg0", "ly0", "lc1", "lt1", "cn1", "cc0", kFontLine, "z3", "msg", "0 0 1 0",
             "cs 0 0 1 0 \"1"}},
      {"flags between line and value",
       {u"msg", u"0 0 1 0", u"z2", u"cs 0 0 1 0 \"1"},
       All,
       Lines{"lg0", "ly0", "lc1", "lt1", "cn1", "cc0", kFontLine, "z2", "msg", "0 0 1 0",
             "cs 0 0 1 0 \"1"}},
  });
}

// ---------------------------------------------------------------- polyline groups

TEST(PolylineOverload, OpensAndClosesByTheNextCandidate) {
  const EscapeKey released(0);
  // Positions: 0 line of group 1, 1 circle, 2 line of group 1, 3 line of group 2.
  const auto setup = [](G& g) {
    // Order positions and line indexes differ here because the circle takes position 1: EntLine[1]
    // stands at position 2 and EntLine[2] at position 3.
    P::Feed(g, {u"0 0 1 0", u"ci 0 0 5", u"1 0 1 1", u"2 0 2 1"});
    g.EntLine[0].CrvNo = 1;
    g.EntLine[1].CrvNo = 1;
    g.EntLine[2].CrvNo = 2;
    g.S_Init();
    // The four attribute lines are written beforehand with the values the lines themselves have,
    // so S_EntLine finds nothing to change and each case shows only frame and geometry.
    g.S_LGrp(0);
    g.S_Lay(0);
    g.S_Col(1, 0);
    g.S_Ltp(1, 0);
  };
  struct Case {
    const char* name;
    // The index i selects the line in EntLine, while j is a position in the order list whose
    // successor, j + 1, is the next candidate. The group whose frame is open is passed in cn, with
    // 0 for none, and is updated by the call.
    int32_t i, j, cn_before;
    Lines lines;
    int32_t cn_after;
  };
  const Case cases[] = {
      {"next member follows: stays open", 0, 1, 0, {"pl", "0 0 1 0"}, 1},
      {"next candidate is a circle: closes", 0, 0, 0, {"pl", "0 0 1 0", "#"}, 0},
      {"next candidate in another group: closes", 1, 2, 1, {"1 0 1 1", "#"}, 0},
      {"past the order list: closes", 1, 5, 1, {"1 0 1 1", "#"}, 0},
      {"j far below the list: closes", 1, -7, 1, {"1 0 1 1", "#"}, 0},
      {"a new group opens its own frame", 2, 5, 1, {"pl", "2 0 2 1", "#"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G g;
    setup(g);
    // The line count is taken after the setup, so the attribute lines it wrote can be cut off
    // before comparing.
    const int32_t before = g.t_MemN;
    int32_t cn = c.cn_before;
    g.S_EntLine(c.i, c.j, cn, -1, -1, -1, -1, -1);
    const Lines all = WrittenLines(g);
    EXPECT_EQ(Lines(all.begin() + before, all.end()), c.lines);
    EXPECT_EQ(cn, c.cn_after);
  }
  // An ungrouped line opens and closes nothing, whatever follows.
  G g;
  P::Feed(g, {u"0 0 1 0", u"1 0 1 1"});
  g.S_Init();
  int32_t cn = 0;
  // The candidate, position 1, is also a line and also has group number 0; equal zeros must not be
  // taken for a shared group.
  g.S_EntLine(0, 0, cn, -1, -1, -1, -1, -1);
  EXPECT_EQ(WrittenLines(g), (Lines{"lg0", "ly0", "lc1", "lt1", "0 0 1 0"}));
  EXPECT_EQ(cn, 0);
}

// Hand-set group numbers: the reader only makes groups of adjacent lines, Jw_cad's
// own selections do not.
TEST(SEntAllp, FramesEachGroupOnceWhereverItsMembersStand) {
  const EscapeKey released(0);
  const auto circle_inside = [](G& g) {
    P::Feed(g, {u"pl", u"0 0 1 0", u"1 0 1 1", u"#", u"ci 5 5 1", u"1 1 0 1"});
    // Relies on the reader giving its first "pl" group the number 1. The last line joins that
    // group although a circle stands between them.
    g.EntLine[2].CrvNo = 1;
  };
  const auto interleaved = [](G& g) {
    P::Feed(g, {u"0 0 1 0", u"0 1 1 1", u"0 2 1 2", u"0 3 1 3"});
    g.EntLine[0].CrvNo = 1;
    g.EntLine[1].CrvNo = 2;
    g.EntLine[2].CrvNo = 1;
    g.EntLine[3].CrvNo = 0;
  };
  struct Case {
    const char* name;
    std::function<void(G&)> setup;
    std::function<void(G&)> echo;
    Lines lines;
  };
  // S_EntAll keeps the order of the list and writes no frames. S_EntAllp writes ungrouped entities
  // first, then the groups by ascending number, each with its members in list order.
  const Case cases[] = {
      {"circle between members, S_EntAll",
       circle_inside,
       All,
       {"lg0", "ly0", "lc1", "lt1", "0 0 1 0", "1 0 1 1", "ci 5 5 1", "1 1 0 1"}},
      {"circle between members, S_EntAllp",
       circle_inside,
       AllGrouped,
       {"lg0", "ly0", "lc1", "lt1", "ci 5 5 1", "pl", "0 0 1 0", "1 0 1 1", "1 1 0 1", "#"}},
      {"interleaved groups",
       interleaved,
       AllGrouped,
       {"lg0", "ly0", "lc1", "lt1", "0 3 1 3", "pl", "0 0 1 0", "0 2 1 2", "#", "pl", "0 1 1 1",
        "#"}},
      {"group numbers with gaps",
       [](G& g) {
         P::Feed(g, {u"0 0 1 0", u"0 1 1 1"});
         // Group 4 is written before group 9 although its line stands later, and the unused
         // numbers in between leave no empty frames.
         g.EntLine[0].CrvNo = 9;
         g.EntLine[1].CrvNo = 4;
       },
       AllGrouped,
       {"lg0", "ly0", "lc1", "lt1", "pl", "0 1 1 1", "#", "pl", "0 0 1 0", "#"}},
      {"attribute lines of later members inside the frame",
       [](G& g) {
         P::Feed(g, {u"pl", u"0 0 1 0", u"z2", u"1 0 1 1", u"#"});
         // Attribute lines of the first member come before "pl", but a change at a later member
         // has to be written where it applies, inside the frame.
         g.EntLine[1].att.Col = 4;
       },
       AllGrouped,
       {"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0", "lc4", "z2", "1 0 1 1", "#"}},
      {"a degenerate member keeps the frame",
       [](G& g) {
         // The second member has no length and is not written, yet it is still the last member, so
         // its call must close the frame with "#".
         P::Feed(g, {u"pl", u"0 0 1 0", u"1 0 1 0", u"#"});
       },
       AllGrouped,
       {"lg0", "ly0", "lc1", "lt1", "pl", "0 0 1 0", "#"}},
      {"bz first, closing layer lines last",
       [](G& g) {
         P::Feed(g, {u"bz", u"lg3", u"ly4", u"pl", u"0 0 1 0", u"#", u"lg5", u"ci 0 0 1"});
       },
       AllGrouped,
       {"bz", "lg5", "ly4", "lc1", "lt1", "ci 0 0 1", "lg3", "ly4", "pl", "0 0 1 0", "#"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    G g;
    c.setup(g);
    g.S_Init();
    c.echo(g);
    EXPECT_EQ(WrittenLines(g), c.lines);
  }
}

// ---------------------------------------------------------------- a slow reference

// A second S_EntAllp, written the slow and plain way as a reference: ungrouped
// entities in one pass, then one scan of the whole order list per group number, and
// for each member another scan for the next one. The echo finds the members through
// an index instead; it must write the same lines.
void EntAllpByRescanning(G& g, const std::array<int32_t, 8>& a) {
  const auto& [a1, a2, a3, a4, a5, a6, a7, a8] = a;
  // Entities other than lines report group 0, so a circle or text is not mistaken for a member.
  const auto group_of = [&g](int32_t k) {
    const TJwwEntNo e = g.EntNo[static_cast<size_t>(k)];
    return e.yn == kEntLine ? g.EntLine[static_cast<size_t>(e.no)].CrvNo : 0;
  };
  int32_t cn = 0;
  int32_t maxc = 0;
  bool aborted = false;
  if (g.Zusun) {
    g.SendMem(u"bz");
  }
  for (int32_t k = 0; k < g.EntN; ++k) {
    // The key is polled before entities 0, 100, 200 and so on, so an empty list is not polled at
    // all.
    if (k % 100 == 0 && EscPressed()) {
      aborted = true;
      break;
    }
    const TJwwEntNo e = g.EntNo[static_cast<size_t>(k)];
    const int32_t i = e.no;
    switch (e.yn) {
      case 1:
        // Grouped lines are only noted here, by raising maxc, and are written in the second pass.
        // A number of 0 or below means ungrouped; such a line is written at once and leaves cn at
        // 0.
        if (group_of(k) > 0) {
          maxc = std::max(maxc, group_of(k));
        } else {
          g.S_EntLine(i, k, cn, a1, a2, a3, a4, a5);
        }
        break;
      case 2:
        g.S_EntCircle(i, a1, a2, a3, a4, a5);
        break;
      case 3:
        g.S_EntArc(i, a1, a2, a3, a4, a5);
        break;
      case 4:
        g.S_EntText(i, a1, a2, a6, a7);
        break;
      case 5:
        g.S_EntTen(i, a1, a2, a3, a5);
        break;
      case 6:
        g.S_EntMark(i, a1, a2, a3, a5);
        break;
      case 7:
        g.S_EntDim(i, a1, a2, a3, a4, a5, a6, a7);
        break;
      case 9:
        g.S_EntSolid2(i, a1, a2, a3, a8, a5);
        break;
      case 10:
        g.S_EntSolid3(i, a1, a2, a3, a8);
        break;
      case 11:
        g.S_EntSolid4(i, a1, a2, a3, a8);
        break;
      case 12:
        g.S_EntSolidC(i, a1, a2, a3, a8);
        break;
      case 13:
        g.S_EntSolidD(i, a1, a2, a3, a8, a5);
        break;
      case 14:
        g.S_EntSolidO(i, a1, a2, a3, a8);
        break;
      case 15:
        g.S_EntSolidG(i, a1, a2, a3, a8);
        break;
      // Kinds without a case of their own, number 8 among them, write nothing.
      default:
        break;
    }
  }
  if (!aborted && maxc > 0) {
    // Counting up from 1 gives the ascending order of the frames. A number without members costs a
    // poll and a scan but writes nothing.
    for (int32_t c = 1; c <= maxc; ++c) {
      if (EscPressed()) {
        aborted = true;
        break;
      }
      cn = 0;
      for (int32_t k = 0; k < g.EntN; ++k) {
        if (g.EntNo[static_cast<size_t>(k)].yn != 1 || group_of(k) != c) {
          continue;
        }
        // S_EntLine looks at position j + 1, so j is set to one before the next member. For
        // members at positions 0 and 2 of four entities, the first call gets j 1 and keeps the
        // frame open; the second finds no successor, gets 5, which lies past the list, and closes
        // it.
        int32_t j = g.EntN + 1;
        for (int32_t m = k + 1; m < g.EntN; ++m) {
          if (g.EntNo[static_cast<size_t>(m)].yn == 1 && group_of(m) == c) {
            j = m - 1;
            break;
          }
        }
        g.S_EntLine(g.EntNo[static_cast<size_t>(k)].no, j, cn, a1, a2, a3, a4, a5);
      }
    }
  }
  if (aborted) {
    g.StopJwwGaibu();
  }
  // The closing layer calls run after an abort as well as after a full echo, and they write only
  // what is not already in force.
  g.S_LGrp(g.CurLGrp);
  g.S_Lay(g.CurLay);
}

// A random small selection built by the appenders, lines in random groups 0 to 5.
void RandomSelection(G& g, std::mt19937& rng) {
  const auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(rng); };
  g.Zusun = pick(0, 1) == 1;
  g.CurLGrp = pick(0, 15);
  g.CurLay = pick(0, 15);
  g.WidF = pick(0, 1) == 1;
  const int n = pick(0, 40);
  // Attributes come from very small ranges so that neighbours often share them, which exercises
  // both the writing and the leaving out of attribute lines.
  for (int e = 0; e < n; ++e) {
    g.A_LGrp(pick(0, 2));
    g.A_Lay(pick(0, 2));
    g.A_Col(pick(1, 3), 0);
    g.A_Ltp(pick(1, 2), 0);
    g.A_Wid(pick(0, 1));
    g.A_Attr(pick(0, 31));
    g.A_Mjs(pick(0, 3), 2, 2.5, 0, pick(1, 2), 0);
    g.A_SCol(pick(0, 1) * 255);
    const double x = pick(0, 9);
    // Values 6 to 9 fall to the default, so about four in ten entities are lines and groups often
    // have several members with other kinds between them.
    switch (pick(0, 9)) {
      case 0:
        g.A_Circle(x, 0, 1 + x);
        break;
      case 1:
        g.A_Text(pick(0, 9), x, 0, 1, 0, u"t");
        break;
      case 2:
        g.A_Mark(x, 1, 1, 0, 3);
        break;
      case 3:
        g.A_Dim(0, 0, x + 1, 0, 0, 1, 1, 0, u"");
        break;
      case 4:
        g.A_Solid2(0, 0, x + 1, 1);
        break;
      case 5:
        g.A_SolidD(x, 0, 1, 1, 0, 0, 360, 0);
        break;
      default:
        g.A_Line(x, 0, x, 1);
        // The line just appended is the last in EntLine. Both -1 and 0 stand for ungrouped, so
        // negative numbers are covered too.
        g.EntLine[static_cast<size_t>(g.EntLineN) - 1].CrvNo = pick(-1, 5);
    }
  }
}

TEST(SEntAllp, WritesWhatTheSlowReferenceWrites) {
  const EscapeKey released(0);
  // A fixed seed makes every run produce the same rounds, so a failing round number can be
  // reproduced.
  std::mt19937 rng(7);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    std::array<int32_t, 8> a;
    for (int32_t& v : a) {
      // Each override is -1 two times out of three and otherwise 0 to 3, so most rounds mix own
      // and overridden attributes.
      v = std::uniform_int_distribution(0, 2)(rng) == 0 ? std::uniform_int_distribution(0, 3)(rng)
                                                        : -1;
    }
    G fast;
    G plain;
    // The generator is copied before the first selection draws from it, so both objects are filled
    // identically. Only rng itself moves on, which gives the next round new data.
    std::mt19937 copy = rng;
    RandomSelection(fast, rng);
    RandomSelection(plain, copy);
    fast.S_Init();
    plain.S_Init();
    fast.S_EntAllp(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]);
    EntAllpByRescanning(plain, a);
    ASSERT_EQ(WrittenLines(fast), WrittenLines(plain));
  }
}

// ---------------------------------------------------------------- Escape

TEST(Escape, HeldAtTheStartDropsEverything) {
  for (const auto& echo : {All, AllGrouped}) {
    EscapeKey esc(1);
    G g;
    P::Feed(g, {u"bz", u"lg2", u"ly3", u"0 0 1 1", u"pl", u"1 1 2 2", u"#"});
    g.S_Init();
    // This line is buffered before the echo starts and is gone afterwards too: an abort empties
    // the whole buffer, not just what the echo added.
    g.S_Comment(u"written before the echo");
    echo(g);
    // The layer lines are written after the buffer was dropped. No layer line had been written
    // before the abort, so both are needed here.
    EXPECT_EQ(WrittenLines(g), (Lines{"lg2", "ly3"}));
    EXPECT_EQ(esc.polls(), 1);
  }
}

// 250 lines: polls before entities 0, 100 and 200; S_EntAllp adds one per group.
TEST(Escape, PolledEveryHundredEntitiesAndOncePerGroup) {
  const auto fill = [](G& g, int32_t groups) {
    for (int32_t k = 0; k < 250; ++k) {
      g.A_Line(0, k, 1, k);
      g.EntLine[static_cast<size_t>(k)].CrvNo = k < groups ? k + 1 : 0;
    }
    g.S_Init();
  };
  struct Case {
    const char* name;
    std::function<void(G&)> echo;
    int32_t groups;
    int pressed_from;
    int polls;
    int32_t lines;  // t_MemN afterwards
  };
  // Without groups the count is 4 attribute lines plus 250 lines, 254. With three groups, 247
  // plain lines and three frames of "pl", line and "#" follow the 4. Polls 1 to 3 fall in the
  // entity pass and 4 to 6 before the groups, so pressing from the fifth stops at group 2.
  const Case cases[] = {
      {"never pressed", All, 0, 0, 3, 254},
      // The layer lines of the first entity were written and are still in force.
      {"pressed at entity 100", All, 0, 2, 2, 0},
      {"pressed at entity 200", All, 0, 3, 3, 0},
      {"grouped, never pressed", AllGrouped, 3, 0, 6, 4 + 247 + 3 * 3},
      {"grouped, pressed at the second group", AllGrouped, 3, 5, 5, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EscapeKey esc(c.pressed_from);
    G g;
    fill(g, c.groups);
    c.echo(g);
    EXPECT_EQ(esc.polls(), c.polls);
    EXPECT_EQ(g.t_MemN, c.lines);
  }
}

}  // namespace
}  // namespace vesk
