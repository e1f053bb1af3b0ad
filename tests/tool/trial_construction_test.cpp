#include "tool/trial_construction.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/utf.hpp"
#include "tests/tool/emitted_lines.hpp"
#include "tests/tool/scratch_folder.hpp"

namespace vesk {
namespace {

using testing::CrLf;
using testing::ScratchFolder;

// A drawing that sets everything the construction reads: layer group 2 at scale 50,
// axis angle 30, current layer, colour, line type, width, font, a free text size, a
// text-type table, and entities that the construction ignores.
const std::string kDrawing = CrLf({
    "hk 30",
    "hs 1 1 50 1 1 1 1 1 1 1 1 1 1 1 1 1",
    "hcw 2 2.5 3 4 5 6 7 8 9 6",
    "hch 2 2.5 3 4 5 6 7 8 9 3",
    "hcd 0 0 0.5 0.5 0.5 1 1 1 1 1",
    "hp1 0 0",
    "hp2 866.025403784439 1500",
    "hp3 -910 1820",
    "hp4 -910 1000",
    "lg2",
    "ly5",
    "lc3",
    "lt2",
    "lw4",
    "cn0 2.5 3 0.5 2",
    "cn\"$<ＭＳ 明朝>",
    " 0 0 5460 0",
    "ch 0 0 1 0 \"text",
});

// The exchange object as the dialog holds it after FormShow.
struct Shown {
  ScratchFolder folder;
  TJGdata jg;
  explicit Shown(const std::string& drawing) {
    folder.Write("JWC_TEMP.TXT", drawing);
    jg.OpenTempFile(folder.ExePath() + u"JWC_TEMP.TXT");
    jg.S_Init();
  }
};

std::vector<std::string> Utf8Lines(const std::vector<std::u16string>& lines) {
  std::vector<std::string> out;
  for (const auto& line : lines) {
    out.push_back(Utf16ToUtf8(line));
  }
  return out;
}

// The trial must give the very lines the real run writes, and leave the real exchange
// object as it found it, or the check would judge another figure than the one saved.
TEST(TryConstruction, GivesTheLinesOfTheRealRunAndLeavesTheDrawingAlone) {
  struct Case {
    const char* what;
    void (*change)(DimSettings&);
  };
  const Case cases[] = {
      {"current free type, plain lines", [](DimSettings&) {}},
      {"text type 3, a dimension entity, point markers",
       [](DimSettings& s) {
         s.TextTypeItem = 3;
         s.DimEntity = true;
         s.StartMark = 7;
         s.EndMark = 2;
       }},
      {"value beyond the end, reversed arrows",
       [](DimSettings& s) {
         s.ArrowLength = 1000;
         s.Prefix = u"L=";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Shown shown(kDrawing);
    DimSettings settings;
    c.change(settings);

    const TrialFigure trial = TryConstruction(settings, shown.jg);
    EXPECT_EQ(shown.jg.t_MemN, 0);
    EXPECT_EQ(ConstructDimension(settings, shown.jg), trial.result);
    EXPECT_EQ(Utf8Lines(trial.lines), EmittedLines(shown.jg));
    EXPECT_EQ(trial.result, ConstructResult::kDrawn);
  }
}

TEST(TryConstruction, LevelPointsGiveNoLines) {
  Shown shown(CrLf({"hp1 0 0", "hp2 1000 0", "hp3 0 100"}));
  const TrialFigure trial = TryConstruction(DimSettings{}, shown.jg);
  EXPECT_EQ(trial.result, ConstructResult::kZeroDimension);
  EXPECT_TRUE(trial.lines.empty());
  EXPECT_TRUE(IsFinite(trial));
}

TEST(TryConstruction, OverflowShowsAsANonFiniteFigure) {
  Shown shown(
      CrLf({"hs 1E10 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "hp1 0 0", "hp2 0 1000", "hp3 100 500"}));
  DimSettings settings;
  EXPECT_TRUE(IsFinite(TryConstruction(settings, shown.jg)));
  settings.Gap = 1e300;
  EXPECT_FALSE(IsFinite(TryConstruction(settings, shown.jg)));
}

TEST(HasNonFiniteNumber, OnlyNumbersBeforeTheTextCount) {
  struct Case {
    std::u16string line;
    bool non_finite;
  };
  const Case cases[] = {
      {u"1E300 0 102 0", false},
      {u"INF 0 102 0", true},
      {u"0 -INF 102 0", true},
      {u"0 0 102 NAN", true},
      {u"pt 100 0 1 NAN 7", true},
      {u"ci INF 0 1", true},
      {u"cn0 INF 2.5 0 1", true},
      {u"cs 99.375 -1.25 10 0 \"INF1000", false},
      {u"cs 99.375 -1.25 10 0 \"L= INF NAN", false},
      {u"cs INF -1.25 10 0 \"1000", true},
      {u"cn\"$INF", false},
      {u"INFO 0 NANA -INFX", false},
      {u"inf 0 nan 0", false},
      {u"", false},
      {u"z3", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf16ToUtf8(c.line));
    EXPECT_EQ(HasNonFiniteNumber(c.line), c.non_finite);
  }
}

}  // namespace
}  // namespace vesk
