#include "tool/preview.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "common/utf.hpp"
#include "tests/tool/scratch_folder.hpp"
#include "tool/messages.hpp"
#include "ui/headless/headless_host.hpp"

namespace vesk {
namespace {

using testing::CrLf;
using testing::ScratchFolder;

// θ = 0, scale 1: start (0, 0), end (10, 1000), the dimension line through (100, 500).
const std::string kDrawing = CrLf({
    "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
    "hp1 0 0",
    "hp2 10 1000",
    "hp3 100 500",
    "hp4 100 500",
});
const std::string kHugeScale = "hs 1E10 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n";

struct Dialog {
  ScratchFolder folder;
  ui::HeadlessHost host;
  TForm1 form{host, folder.ExePath()};

  explicit Dialog(const std::string& drawing = kDrawing) {
    folder.Write("JWC_TEMP.TXT", drawing);
    form.FormShow();
    form.ComboBox3.SetItemIndex(1);  // the one entry without a design default
  }
};

std::string Utf8(std::u16string_view s) { return Utf16ToUtf8(std::u16string(s)); }

// What the user learns from OK and the close after it: the first message shown, or ""
// when the dimension was drawn.
std::string OkMessage(const std::string& drawing, const std::function<void(TForm1&)>& change) {
  Dialog d(drawing);
  change(d.form);
  const Verdict verdict = d.form.Button1Click();
  if (verdict.Confirms()) {
    d.form.RunConfirmed(verdict, {});
  }
  d.form.FormClose();
  return d.host.messages.empty() ? "" : Utf8(d.host.messages[0].text);
}

// The pane says what OK would say, for the same values: entry checks in OK's order, a
// zero dimension, a figure too large; and shows a figure exactly where OK draws one.
TEST(BuildPreview, RefusesWhereOkRefusesWithOkMessage) {
  struct Case {
    const char* what;
    std::string drawing;
    std::function<void(TForm1&)> change;
  };
  const auto none = [](TForm1&) {};
  const Case cases[] = {
      {"defaults draw", kDrawing, none},
      {"scale not a number", kDrawing, [](TForm1& f) { f.Edit1.Text = u"abc"; }},
      {"scale zero", kDrawing, [](TForm1& f) { f.Edit1.Text = u"0"; }},
      {"scale negative", kDrawing, [](TForm1& f) { f.Edit1.Text = u"-1"; }},
      {"arrow length 1e300", kDrawing, [](TForm1& f) { f.Edit7.Text = u"1e300"; }},
      {"arrow length NaN", kDrawing, [](TForm1& f) { f.Edit7.Text = u"NaN"; }},
      {"arrow angle 180", kDrawing, [](TForm1& f) { f.Edit8.Text = u"180"; }},
      {"no text type", kDrawing, [](TForm1& f) { f.ComboBox3.SetItemIndex(-1); }},
      {"gap negative", kDrawing, [](TForm1& f) { f.Edit5.Text = u"-0.1"; }},
      {"two faults: the first in OK's order", kDrawing,
       [](TForm1& f) {
         f.Edit9.Text = u"-1";
         f.Edit8.Text = u"0";
       }},
      {"gap 1e300 at scale 1e10: too large", kHugeScale + kDrawing,
       [](TForm1& f) { f.Edit5.Text = u"1e300"; }},
      {"gap 1e300 at scale 1: huge but drawn", kDrawing,
       [](TForm1& f) { f.Edit5.Text = u"1e300"; }},
      {"no indicated points", "", none},
      {"start and end coincide", CrLf({"hp1 5 5", "hp2 5 5", "hp3 100 500"}), none},
      {"start and end level", CrLf({"hp1 0 0", "hp2 10 0", "hp3 100 500"}), none},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Dialog d(c.drawing);
    c.change(d.form);
    const Preview preview = BuildPreview(d.form);
    EXPECT_EQ(Utf8(preview.message), OkMessage(c.drawing, c.change));
    EXPECT_EQ(preview.HasFigure(), !preview.scene.entities.empty());
    // Nothing shown, no focus moved, nothing written into the real output.
    EXPECT_TRUE(d.host.messages.empty());
    EXPECT_TRUE(d.host.focused.none());
    EXPECT_EQ(d.form.JG->t_MemN, 0);
  }
}

TEST(BuildPreview, FigureWithTheFourPointsMarkedFaintly) {
  Dialog d;
  const Preview preview = BuildPreview(d.form);
  ASSERT_TRUE(preview.HasFigure());
  const std::vector<draw::Shape> points = {
      draw::Cross{{0, 0}, kPreviewPoints.color, 4},
      draw::Label{{0, 0}, u"1", kPreviewPoints.color, 9},
      draw::Cross{{10, 1000}, kPreviewPoints.color, 4},
      draw::Label{{10, 1000}, u"2", kPreviewPoints.color, 9},
      draw::Cross{{100, 500}, kPreviewPoints.color, 4},
      draw::Label{{100, 500}, u"3", kPreviewPoints.color, 9},
      draw::Cross{{100, 500}, kPreviewPoints.color, 4},
      draw::Label{{100, 500}, u"4", kPreviewPoints.color, 9},
  };
  EXPECT_EQ(preview.scene.points, points);
  EXPECT_FALSE(preview.scene.under.has_value());
  // Framed on everything with a margin: the extension lines reach past x = 100.
  EXPECT_EQ(preview.frame, draw::FrameAround(draw::BoundsOf(preview.scene)));
  EXPECT_LT(preview.frame.left, 0.0);
  EXPECT_GT(preview.frame.left + preview.frame.width, 100.0);
  EXPECT_GT(preview.frame.bottom + preview.frame.height, 1000.0);
}

// Values that give the picture nothing to show, or a text without size: an empty frame
// or a message, never a failure.
TEST(BuildPreview, DegenerateFiguresGiveAMessageOrAnEmptyFrame) {
  {
    SCOPED_TRACE("points so far apart that the figure's extent overflows");
    // OK writes this figure (its numbers are finite); no frame can show it.
    Dialog d(CrLf({"hp1 1.7E308 0", "hp2 1.7E308 1000", "hp3 -1.7E308 500"}));
    EXPECT_EQ(
        OkMessage(CrLf({"hp1 1.7E308 0", "hp2 1.7E308 1000", "hp3 -1.7E308 500"}), [](TForm1&) {}),
        "");
    EXPECT_EQ(BuildPreview(d.form).message, kPreviewCannotShowMessage);
  }
  {
    SCOPED_TRACE("a text type of size 0");
    Dialog d(CrLf({"hcw 0 0 0 0 0 0 0 0 0 0", "hch 0 0 0 0 0 0 0 0 0 0"}) + kDrawing);
    const Preview preview = BuildPreview(d.form);
    ASSERT_TRUE(preview.HasFigure());
    for (const draw::DrawnEntity& e : preview.scene.entities) {
      for (const draw::Shape& s : e.shapes) {
        if (const auto* text = std::get_if<draw::Text>(&s)) {
          EXPECT_FALSE(draw::HasGlyphs(text->layout));
        }
      }
    }
  }
  {
    SCOPED_TRACE("no drawing");
    ui::HeadlessHost host;
    const TForm1 form(host, u"/nowhere/");
    EXPECT_EQ(BuildPreview(form).message, kNotStartedByJwCadMessage);
  }
}

// The dialog keeps one builder for all its updates: each preview equals one built
// afresh, whatever came before (a larger figure, a dimension entity, a refusal).
TEST(PreviewBuilder, EachPreviewAsIfBuiltAfresh) {
  Dialog d;
  PreviewBuilder builder;
  const std::function<void(TForm1&)> steps[] = {
      [](TForm1& f) {
        f.CheckBox4.Checked = true;
        f.Edit2.Text = u"全長 ";
        f.ComboBox1.SetItemIndex(7);
      },
      [](TForm1& f) { f.Edit8.Text = u"0"; },
      [](TForm1& f) {
        f.Edit8.Text = u"15";
        f.CheckBox4.Checked = false;
        f.Edit2.Text = u"";
      },
      [](TForm1& f) { f.ComboBox2.SetItemIndex(11); },
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    SCOPED_TRACE(i);
    steps[i](d.form);
    const Preview reused = builder.Build(d.form);
    const Preview fresh = BuildPreview(d.form);
    EXPECT_EQ(reused.message, fresh.message);
    EXPECT_EQ(reused.scene.entities, fresh.scene.entities);
    EXPECT_EQ(reused.frame, fresh.frame);
  }
}

// However often the pane was drawn, OK writes the bytes it writes without it.
TEST(BuildPreview, OkWritesTheSameBytesAfterAnyNumberOfPreviews) {
  std::string without;
  for (int previews : {0, 3}) {
    SCOPED_TRACE(previews);
    Dialog d;
    d.form.ComboBox1.SetItemIndex(7);
    d.form.CheckBox4.Checked = true;
    for (int i = 0; i < previews; ++i) {
      ASSERT_TRUE(BuildPreview(d.form).HasFigure());
    }
    const Verdict verdict = d.form.Button1Click();
    EXPECT_EQ(d.form.RunConfirmed(verdict, {}), RunOutcome::kDrawn);
    d.form.FormClose();
    const auto written = d.folder.Read("JWC_TEMP.TXT");
    ASSERT_TRUE(written.has_value());
    if (previews == 0) {
      without = *written;
    } else {
      EXPECT_EQ(*written, without);
    }
  }
  EXPECT_NE(without, kDrawing);
}

}  // namespace
}  // namespace vesk
