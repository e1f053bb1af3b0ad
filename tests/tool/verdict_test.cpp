#include "tool/verdict.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "common/utf.hpp"
#include "tests/tool/emitted_lines.hpp"
#include "tests/tool/scratch_folder.hpp"
#include "tool/construction.hpp"
#include "tool/control_id.hpp"
#include "tool/figure_writer.hpp"
#include "tool/messages.hpp"

namespace vesk {
namespace {

using testing::CrLf;
using testing::ScratchFolder;

// A drawing that sets everything the figure and its writer read: layer group 2 at
// scale 50, axis angle 30, current layer, colour, line type, width, font, a free text
// size, a text-type table, and entities that the construction ignores.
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

const std::string kHugeScale = "hs 1E10 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";
const std::string kPoints = CrLf({"hp1 0 0", "hp2 0 1000", "hp3 100 500", "hp4 100 500"});

// Each step in its order: no drawing before a failed entry, a failed entry before the
// points, level points before a figure too large, and only then a drawable figure.
TEST(Judge, FirstOfNoDrawingEntryZeroTooLargeDrawable) {
  const EntryFault fault{u"矢印の長さを入力して下さい", ControlId::Edit7};
  const auto gap = [](DimSettings& s) { s.Gap = 1e300; };
  struct Case {
    const char* what;
    std::string drawing;  // empty: no exchange file read
    bool entry_fault;
    std::function<void(DimSettings&)> change;
    VerdictKind kind;
    std::u16string_view message;
  };
  const Case cases[] = {
      {"no drawing, a failed entry", "", true, gap, VerdictKind::kNoDrawing,
       kNotStartedByJwCadMessage},
      {"a failed entry, level points", CrLf({"hp1 0 0", "hp2 9 0"}), true, gap,
       VerdictKind::kEntryFault, fault.message},
      {"level points at a huge scale", CrLf({kHugeScale, "hp1 0 0", "hp2 9 0"}), false, gap,
       VerdictKind::kZeroDimension, kZeroDimensionMessage},
      {"no points at all", CrLf({"hk 0"}), false, [](DimSettings&) {}, VerdictKind::kZeroDimension,
       kZeroDimensionMessage},
      {"gap 1e300 at scale 1e10", CrLf({kHugeScale}) + kPoints, false, gap, VerdictKind::kTooLarge,
       kFigureTooLargeMessage},
      {"a length beyond a double", CrLf({"hp1 0 -1E308", "hp2 0 1E308", "hp3 1 0"}), false,
       [](DimSettings&) {}, VerdictKind::kTooLarge, kFigureTooLargeMessage},
      {"gap 1e300 at scale 1: huge but finite", kPoints, false, gap, VerdictKind::kDrawable, u""},
      {"the sample drawing", kDrawing, false, [](DimSettings&) {}, VerdictKind::kDrawable, u""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DimSettings settings;
    c.change(settings);
    const std::optional<EntryFault> given =
        c.entry_fault ? std::optional<EntryFault>(fault) : std::nullopt;
    const Shown shown(c.drawing);
    const Verdict verdict = Judge(given, settings, c.drawing.empty() ? nullptr : &shown.jg);
    EXPECT_EQ(verdict.kind, c.kind);
    EXPECT_EQ(verdict.message, c.message);
    EXPECT_EQ(verdict.Confirms(),
              c.kind == VerdictKind::kDrawable || c.kind == VerdictKind::kZeroDimension);
    if (c.kind == VerdictKind::kEntryFault) {
      EXPECT_EQ(verdict.focus, fault.focus);
    }
  }
}

// Every number the figure writes is looked at: one infinity anywhere refuses it.
TEST(IsFinite, EveryNumberOfTheFigureCounts) {
  constexpr double kInf = std::numeric_limits<double>::infinity();
  Shown shown(kDrawing);
  DimSettings settings;
  settings.StartMark = EndMarkKind::kFilledCircle;  // a marker at A, arrow strokes at B
  const DimFigure good = BuildFigure(settings, shown.jg);
  ASSERT_TRUE(IsFinite(good));
  ASSERT_FALSE(good.DimensionLine.empty());
  ASSERT_EQ(good.Ends[0].marker.size(), 1u);
  ASSERT_EQ(good.Ends[1].strokes.size(), 2u);
  const std::vector<std::pair<const char*, std::function<void(DimFigure&)>>> breaks = {
      {"length", [](DimFigure& f) { f.Length = kInf; }},
      {"foot A", [](DimFigure& f) { f.A.x = -kInf; }},
      {"foot B", [](DimFigure& f) { f.B.y = std::nan(""); }},
      {"extension line", [](DimFigure& f) { f.ExtensionLines[1].to.y = kInf; }},
      {"dimension line piece", [](DimFigure& f) { f.DimensionLine.back().from.x = kInf; }},
      {"value anchor", [](DimFigure& f) { f.Value.Anchor.y = kInf; }},
      {"value box", [](DimFigure& f) { f.Value.HalfWidth = kInf; }},
      {"value text type", [](DimFigure& f) { f.Value.Type.W = kInf; }},
      {"closing text type", [](DimFigure& f) { f.Attributes.TextType.H = kInf; }},
      {"marker place", [](DimFigure& f) { f.Ends[0].marker[0].at.x = kInf; }},
      {"marker scale", [](DimFigure& f) { f.Ends[0].marker[0].Scale = kInf; }},
      {"arrow stroke", [](DimFigure& f) { f.Ends[1].strokes[1].to.x = kInf; }},
      {"turned-out piece",
       [](DimFigure& f) {
         f.Ends[1].turnout.push_back({{}, {kInf, 0}});
       }},
  };
  for (const auto& [what, change] : breaks) {
    SCOPED_TRACE(what);
    DimFigure figure = good;
    change(figure);
    EXPECT_FALSE(IsFinite(figure));
  }
}

// An answer written on an object of its own (the preview's) gives the very lines that
// the real run writes into the drawing, or the preview would show another figure.
TEST(SInitAnswerFor, WritesTheLinesOfTheRealRun) {
  struct Case {
    const char* what;
    void (*change)(DimSettings&);
  };
  const Case cases[] = {
      {"current free type, plain lines", [](DimSettings&) {}},
      {"text type 3, a dimension entity, point markers",
       [](DimSettings& s) {
         s.TextType = 3;
         s.DimEntity = true;
         s.StartMark = EndMarkKind::kFilledCircle;
         s.EndMark = EndMarkKind::kSquare;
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
    const DimFigure figure = BuildFigure(settings, shown.jg);

    TJGdata answer;
    answer.S_InitAnswerFor(shown.jg);
    WriteFigure(figure, answer);
    WriteFigure(figure, shown.jg);
    EXPECT_EQ(EmittedLines(answer), EmittedLines(shown.jg));
    EXPECT_EQ(answer.MojiCode, shown.jg.MojiCode);
  }
}

}  // namespace
}  // namespace vesk
