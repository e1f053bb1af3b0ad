/*
 * Drives the dialog through whole runs without a window: a scratch folder holds the exchange file
 * and the settings, and the headless host records messages, focus, repaints and closing for the
 * tests to compare. A run goes through FormShow, which reads the folder, then Button1Click, which
 * checks the entries and returns a Verdict, then RunConfirmed, which draws and saves, and last
 * FormClose. The tests hand RunConfirmed the verdict of an accepted OK only; a refused or
 * cancelled run goes straight to FormClose and must leave the files as they were.
 */
#include "tool/form1.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "tests/tool/scratch_folder.hpp"
#include "tool/control_id.hpp"
#include "ui/headless/headless_host.hpp"

namespace vesk {
namespace {

using testing::CrLf;
using testing::ScratchFolder;

// θ = 0, scale 1: start (0, 0), end (10, 1000), the dimension line through (100, 500)
// and the value at its middle. Nothing here is level, so it always draws.
const std::string kDrawing = CrLf({
    "hk 0",
    "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
    "hp1 0 0",
    "hp2 10 1000",
    "hp3 100 500",
    "hp4 100 500",
});

// Lets a failing comparison print Japanese messages as readable text.
std::string Utf8(const std::u16string& s) { return Utf16ToUtf8(s); }

// Directory entries come in no fixed order, so lists of names are sorted before they are compared.
std::vector<std::string> Sorted(std::vector<std::string> names) {
  std::sort(names.begin(), names.end());
  return names;
}

// A form shown on a folder, with the headless host recording what it asks for.
struct Dialog {
  // The order of these members matters: form is built from host and folder, so both must be
  // declared before it. They are destroyed in reverse, so the form goes first.
  ScratchFolder folder;
  ui::HeadlessHost host;
  TForm1 form{host, folder.ExePath()};

  // The drawing has to be in the folder before FormShow, which otherwise reports a missing
  // exchange file and closes.
  explicit Dialog(const std::string& drawing = kDrawing) {
    folder.Write("JWC_TEMP.TXT", drawing);
    form.FormShow();
  }
  // Every entry valid: the design defaults plus a text type, which has none.
  void MakeValid() { form.ComboBox3.SetItemIndex(1); }
};

TEST(TForm1Design, EveryControlStartsAtItsDesignDefault) {
  ui::HeadlessHost host;
  TForm1 f(host, u"/nowhere/");
  const std::vector<std::u16string> marks = {u"線矢印", u"△", u"□",  u"Ｏ", u"○",  u"■",
                                             u"▲",      u"●", u"～", u"＞", u"／", u"△"};
  EXPECT_EQ(f.ComboBox1.Items, marks);
  EXPECT_EQ(f.ComboBox2.Items, marks);
  EXPECT_EQ(f.ComboBox1.ItemIndex(), 0);
  EXPECT_EQ(f.ComboBox2.ItemIndex(), 0);
  // The text types come from the drawing, so this list stays empty until FormShow fills it; -1
  // means that nothing is chosen.
  EXPECT_TRUE(f.ComboBox3.Items.empty());
  EXPECT_EQ(f.ComboBox3.ItemIndex(), -1);
  EXPECT_EQ(f.ComboBox4.Items.size(), 9u);
  EXPECT_EQ(f.ComboBox4.Items.back(), u"0.00000001");
  // The index is the number of decimals: 3 by default, up to 8 for the last item, 0.00000001.
  EXPECT_EQ(f.ComboBox4.ItemIndex(), 3);
  EXPECT_EQ(f.ComboBox5.Items,
            (std::vector<std::u16string>{u"切り捨て", u"切り上げ", u"四捨五入"}));
  EXPECT_EQ(f.ComboBox5.ItemIndex(), 2);
  EXPECT_EQ(f.RadioGroup1.Caption, u"小数点以下の０表示");
  EXPECT_EQ(f.RadioGroup1.Items, (std::vector<std::u16string>{u"無", u"有"}));
  EXPECT_EQ(f.RadioGroup1.ItemIndex(), 0);
  EXPECT_EQ(f.RadioGroup2.Items, (std::vector<std::u16string>{u"mm", u"ｍ"}));
  EXPECT_EQ(f.RadioGroup2.ItemIndex(), 0);
  EXPECT_EQ(f.RadioGroup2.Columns, 2);
  EXPECT_EQ(f.CheckBox1.Caption, u"３桁毎カンマ付加");
  EXPECT_EQ(f.CheckBox4.Caption, u"寸法図形化");
  for (const ui::TCheckBox* box : {&f.CheckBox1, &f.CheckBox2, &f.CheckBox3, &f.CheckBox4}) {
    EXPECT_FALSE(box->Checked);
  }
  EXPECT_EQ(f.LabelM.Caption, u"");
  EXPECT_EQ(f.Memo1.Lines.size(), 23u);
  // The wide blanks are written as escapes because a leading or trailing one would be invisible in
  // the source.
  EXPECT_EQ(f.Memo1.Lines[12], u"\u3000中中点基準\u3000となります");
  EXPECT_EQ(f.Memo1.Lines[13], u"\u3000");
}

TEST(TForm1Design, EditsHaveTheirTextLengthAndInputMethod) {
  ui::HeadlessHost host;
  TForm1 f(host, u"/nowhere/");
  // Each row refers to an edit of f itself, so f has to outlive the table. Only Edit2 and Edit3,
  // the free texts for prefix and suffix, leave the input method on.
  struct Case {
    const char* name;
    const ui::TEdit& edit;
    std::u16string text;
    int32_t max_length;
    bool ime_off;
  };
  const Case cases[] = {
      {"Edit1", f.Edit1, u"1", 16, true}, {"Edit2", f.Edit2, u"", 32, false},
      {"Edit3", f.Edit3, u"", 32, false}, {"Edit4", f.Edit4, u"0.5", 16, true},
      {"Edit5", f.Edit5, u"2", 16, true}, {"Edit6", f.Edit6, u"2", 16, true},
      {"Edit7", f.Edit7, u"3", 8, true},  {"Edit8", f.Edit8, u"15", 8, true},
      {"Edit9", f.Edit9, u"2", 16, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.edit.Text, c.text);
    EXPECT_EQ(c.edit.MaxLength, c.max_length);
    EXPECT_EQ(c.edit.ImeOff, c.ime_off);
  }
}

// An exchange file without anything in it is still Jw_cad's: the dialog opens.
TEST(TForm1Show, WithoutSettingsOpensAt50AndAsksForTheTextType) {
  ScratchFolder folder;
  // Empty but present: that is enough for the dialog to open, while a missing file ends the start
  // with a message.
  folder.Write("JWC_TEMP.TXT", "");
  ui::HeadlessHost host;
  TForm1 f(host, folder.ExePath());
  f.FormShow();
  EXPECT_EQ(host.pos.x, 50);
  EXPECT_EQ(host.pos.y, 50);
  EXPECT_FALSE(f.OKflag);
  EXPECT_EQ(f.DatFile, folder.ExePath() + u"dorn.dat");
  // The current type comes first, followed by the ten numbered types, so an item's index is also
  // its type number.
  ASSERT_EQ(f.ComboBox3.Items.size(), 11u);
  EXPECT_EQ(f.ComboBox3.Items[0], u"現在の文字種(No1)");
  EXPECT_EQ(f.ComboBox3.Items[1], u"No1: W3 H3 D0");
  EXPECT_EQ(f.ComboBox3.Items[10], u"No10: W3 H3 D0");
  EXPECT_EQ(f.ComboBox3.ItemIndex(), -1);

  // The entries checked before the text type pass with their defaults, so the missing type is the
  // first thing OK reports.
  f.Button1Click();
  ASSERT_EQ(host.messages.size(), 1u);
  EXPECT_EQ(Utf8(host.messages[0].text), "寸法値の文字種類を指定して下さい");
  EXPECT_EQ(host.focused, ControlId::ComboBox3);
  EXPECT_FALSE(host.closed);
}

TEST(TForm1Show, TextTypeItemsFollowTheDrawing) {
  struct Case {
    std::string drawing;
    std::u16string item0;
    std::u16string item1;
  };
  // The first cn line decides: cn0 before cn3 gives the free size, cn3 before cn0 gives type 3,
  // and no cn line at all gives type 1. A missing size line leaves 3 for width and height and 0
  // for spacing. Small values keep a short form, as in D1E-7.
  const Case cases[] = {
      {CrLf({"cn0 2 2 0 1", "cn3"}), u"現在の文字種(Free)", u"No1: W3 H3 D0"},
      {CrLf({"cn3", "cn0 2 2 0 1"}), u"現在の文字種(No3)", u"No1: W3 H3 D0"},
      {CrLf({"lg0"}), u"現在の文字種(No1)", u"No1: W3 H3 D0"},
      {CrLf({"cn5", "hcw 2.5 1 1 1 1 1 1 1 1 1", "hch 2.5 1 1 1 1 1 1 1 1 1",
             "hcd 0 1 1 1 1 1 1 1 1 1"}),
       u"現在の文字種(No5)", u"No1: W2.5 H2.5 D0"},
      {CrLf({"hcw 0.1 1 1 1 1 1 1 1 1 1", "hcd 1E-7 1 1 1 1 1 1 1 1 1"}), u"現在の文字種(No1)",
       u"No1: W0.1 H3 D1E-7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.drawing);
    Dialog d(c.drawing);
    ASSERT_EQ(d.form.ComboBox3.Items.size(), 11u);
    EXPECT_EQ(d.form.ComboBox3.Items[0], c.item0);
    EXPECT_EQ(d.form.ComboBox3.Items[1], c.item1);
  }
}

// Each check of OK, with the limits on both sides.
TEST(TForm1Ok, EachCheckWithItsLimits) {
  // One row changes one thing in a form that would otherwise pass, so the message can only come
  // from that change. The last row alone touches three edits, none of which is checked.
  struct Case {
    const char* what;
    std::function<void(TForm1&)> change;
    std::u16string message;  // empty: the entries pass
    ControlId focus;
  };
  const std::u16string kMark1 = u"始点側の端点・矢印を指定して下さい";
  const std::u16string kMark2 = u"終点側の端点・矢印を指定して下さい";
  const std::u16string kScale = u"端点（点マーカ）の倍率を指定して下さい";
  const std::u16string kLength = u"矢印の長さを入力して下さい";
  const std::u16string kAngle = u"矢印の角度を入力して下さい";
  const std::u16string kType = u"寸法値の文字種類を指定して下さい";
  const std::u16string kPrecision = u"寸法値の精度を指定して下さい";
  const std::u16string kRounding = u"寸法値の丸め方法を指定して下さい";
  const std::u16string kZeros = u"寸法値の小数点以下０表示を無しか有りか指定して下さい";
  const std::u16string kUnit = u"寸法値の単位をmmかｍか指定して下さい";
  const std::u16string kGap = u"計測点と寸法補助線の距離\u3000を入力して下さい";
  const std::u16string kOver = u"寸法補助線のはみ出し距離\u3000を入力して下さい";
  const std::u16string kReverse = u"逆矢印の寸法はみだし距離\u3000を入力して下さい";
  // The marker scale must be above 0, the length above 0 and up to 1000, the angle above 0 and
  // below 180, and the three distances 0 or more. Text that is no number counts as 0, so "abc"
  // passes as a distance in Edit5 but fails as a scale or an angle. A leading blank is accepted; a
  // trailing one spoils the number, so "15 " is refused.
  const Case cases[] = {
      {"defaults", [](TForm1&) {}, u"", ControlId::kNone},
      {"ComboBox1 none", [](TForm1& f) { f.ComboBox1.SetItemIndex(-1); }, kMark1,
       ControlId::ComboBox1},
      {"ComboBox1 last", [](TForm1& f) { f.ComboBox1.SetItemIndex(11); }, u"", ControlId::kNone},
      {"ComboBox2 none", [](TForm1& f) { f.ComboBox2.SetItemIndex(-1); }, kMark2,
       ControlId::ComboBox2},
      {"Edit1 0", [](TForm1& f) { f.Edit1.Text = u"0"; }, kScale, ControlId::Edit1},
      {"Edit1 -1", [](TForm1& f) { f.Edit1.Text = u"-1"; }, kScale, ControlId::Edit1},
      {"Edit1 abc", [](TForm1& f) { f.Edit1.Text = u"abc"; }, kScale, ControlId::Edit1},
      {"Edit1 0.001", [](TForm1& f) { f.Edit1.Text = u"0.001"; }, u"", ControlId::kNone},
      {"Edit7 1000", [](TForm1& f) { f.Edit7.Text = u"1000"; }, u"", ControlId::kNone},
      {"Edit7 1000.1", [](TForm1& f) { f.Edit7.Text = u"1000.1"; }, kLength, ControlId::Edit7},
      {"Edit7 0", [](TForm1& f) { f.Edit7.Text = u"0"; }, kLength, ControlId::Edit7},
      {"Edit7 1e-9", [](TForm1& f) { f.Edit7.Text = u"1e-9"; }, u"", ControlId::kNone},
      {"Edit8 179.9", [](TForm1& f) { f.Edit8.Text = u"179.9"; }, u"", ControlId::kNone},
      {"Edit8 180", [](TForm1& f) { f.Edit8.Text = u"180"; }, kAngle, ControlId::Edit8},
      {"Edit8 0", [](TForm1& f) { f.Edit8.Text = u"0"; }, kAngle, ControlId::Edit8},
      {"Edit8 abc", [](TForm1& f) { f.Edit8.Text = u"abc"; }, kAngle, ControlId::Edit8},
      {"Edit8 ' 15' (leading blank)", [](TForm1& f) { f.Edit8.Text = u" 15"; }, u"",
       ControlId::kNone},
      {"Edit8 '15 ' (trailing blank)", [](TForm1& f) { f.Edit8.Text = u"15 "; }, kAngle,
       ControlId::Edit8},
      {"ComboBox3 none", [](TForm1& f) { f.ComboBox3.SetItemIndex(-1); }, kType,
       ControlId::ComboBox3},
      {"ComboBox4 none", [](TForm1& f) { f.ComboBox4.SetItemIndex(-1); }, kPrecision,
       ControlId::ComboBox4},
      {"ComboBox5 none", [](TForm1& f) { f.ComboBox5.SetItemIndex(-1); }, kRounding,
       ControlId::ComboBox5},
      {"RadioGroup1 none", [](TForm1& f) { f.RadioGroup1.SetItemIndex(-1); }, kZeros,
       ControlId::RadioGroup1},
      {"RadioGroup2 none", [](TForm1& f) { f.RadioGroup2.SetItemIndex(-1); }, kUnit,
       ControlId::RadioGroup2},
      {"Edit5 0", [](TForm1& f) { f.Edit5.Text = u"0"; }, u"", ControlId::kNone},
      {"Edit5 -0.1", [](TForm1& f) { f.Edit5.Text = u"-0.1"; }, kGap, ControlId::Edit5},
      {"Edit5 abc", [](TForm1& f) { f.Edit5.Text = u"abc"; }, u"", ControlId::kNone},
      {"Edit6 -1", [](TForm1& f) { f.Edit6.Text = u"-1"; }, kOver, ControlId::Edit6},
      {"Edit6 0", [](TForm1& f) { f.Edit6.Text = u"0"; }, u"", ControlId::kNone},
      {"Edit9 -1E-300", [](TForm1& f) { f.Edit9.Text = u"-1E-300"; }, kReverse, ControlId::Edit9},
      {"Edit9 0", [](TForm1& f) { f.Edit9.Text = u"0"; }, u"", ControlId::kNone},
      {"Edit2 Edit3 Edit4 unchecked",
       [](TForm1& f) {
         f.Edit2.Text = u"\u3000";
         f.Edit3.Text = u"-";
         f.Edit4.Text = u"abc";
       },
       u"", ControlId::kNone},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A new dialog for each row, so that messages, focus and OKflag start out clear.
    Dialog d;
    d.MakeValid();
    c.change(d.form);
    const Verdict verdict = d.form.Button1Click();
    // OKflag and the returned verdict must agree in both branches.
    if (c.message.empty()) {
      EXPECT_TRUE(d.host.messages.empty());
      EXPECT_TRUE(d.form.OKflag);
      EXPECT_TRUE(verdict.Confirms());
    } else {
      ASSERT_EQ(d.host.messages.size(), 1u);
      EXPECT_EQ(Utf8(d.host.messages[0].text), Utf8(c.message));
      EXPECT_EQ(d.host.messages[0].kind, ui::MessageKind::kInformation);
      EXPECT_EQ(d.host.focused, c.focus);
      EXPECT_FALSE(d.form.OKflag);
      EXPECT_FALSE(verdict.Confirms());
      EXPECT_FALSE(d.host.closed);
    }
  }
}

// With check k and every later one failing, only check k speaks: so the checks run in
// exactly this order.
TEST(TForm1Ok, OnlyTheFirstFailingCheckIsReported) {
  // Listed in the order in which the checks must run; each entry makes one check fail and names
  // the control that should then get the focus.
  const std::vector<std::pair<std::function<void(TForm1&)>, ControlId>> breakers = {
      {[](TForm1& f) { f.ComboBox1.SetItemIndex(-1); }, ControlId::ComboBox1},
      {[](TForm1& f) { f.ComboBox2.SetItemIndex(-1); }, ControlId::ComboBox2},
      {[](TForm1& f) { f.Edit1.Text = u"0"; }, ControlId::Edit1},
      {[](TForm1& f) { f.Edit7.Text = u"0"; }, ControlId::Edit7},
      {[](TForm1& f) { f.Edit8.Text = u"0"; }, ControlId::Edit8},
      {[](TForm1& f) { f.ComboBox3.SetItemIndex(-1); }, ControlId::ComboBox3},
      {[](TForm1& f) { f.ComboBox4.SetItemIndex(-1); }, ControlId::ComboBox4},
      {[](TForm1& f) { f.ComboBox5.SetItemIndex(-1); }, ControlId::ComboBox5},
      {[](TForm1& f) { f.RadioGroup1.SetItemIndex(-1); }, ControlId::RadioGroup1},
      {[](TForm1& f) { f.RadioGroup2.SetItemIndex(-1); }, ControlId::RadioGroup2},
      {[](TForm1& f) { f.Edit5.Text = u"-1"; }, ControlId::Edit5},
      {[](TForm1& f) { f.Edit6.Text = u"-1"; }, ControlId::Edit6},
      {[](TForm1& f) { f.Edit9.Text = u"-1"; }, ControlId::Edit9},
  };
  for (size_t k = 0; k < breakers.size(); ++k) {
    SCOPED_TRACE(k + 1);
    Dialog d;
    d.MakeValid();
    // Entries before k stay valid. For k = 3 everything from Edit7 on is broken, so the focus must
    // land on Edit7; if the checks of Edit7 and Edit8 changed places, it would land on Edit8.
    for (size_t i = k; i < breakers.size(); ++i) {
      breakers[i].first(d.form);
    }
    d.form.Button1Click();
    EXPECT_EQ(d.host.messages.size(), 1u);
    EXPECT_EQ(d.host.focused, breakers[k].second);
  }
}

TEST(TForm1Ok, CorrectingTheEntryLetsOkThrough) {
  Dialog d;
  EXPECT_FALSE(d.form.Button1Click().Confirms());  // no text type yet
  EXPECT_FALSE(d.host.closed);
  d.MakeValid();
  EXPECT_TRUE(d.form.Button1Click().Confirms());
  EXPECT_TRUE(d.form.OKflag);
  // Still the one message of the first click: the accepted OK added none.
  EXPECT_EQ(d.host.messages.size(), 1u);
}

// Settings whose figure overflows to infinity: Jw_cad cannot draw «INF», so OK refuses
// them like a failed entry, the dialog stays open with the focus where it was, and the
// user can mend the entry. A figure that is only huge is drawn as always.
TEST(TForm1Ok, FigureTooLargeToDrawIsRefusedAndTheDialogStaysOpen) {
  using Run = RunOutcome;
  // Lengths on paper are multiplied by the drawing scale, so 1e300 at scale 1e10 makes 1e310, past
  // the largest double of about 1.8e308. At scale 1 the same entry stays finite and is drawn.
  const std::string huge_scale = "hs 1E10 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1";
  const std::string points = CrLf({"hp1 0 0", "hp2 10 1000", "hp3 100 500", "hp4 100 500"});
  // Both measured points have the same height, which makes the dimension zero. That has to be
  // found before the size of the figure counts, so OK accepts the huge gap here.
  const std::string level_points = CrLf({"hp1 0 0", "hp2 10 0", "hp3 100 500"});
  const auto gap = [](TForm1& f) { f.Edit5.Text = u"1e300"; };
  struct Case {
    const char* what;
    std::string drawing;
    std::function<void(TForm1&)> change;
    Run run;  // kRejected: refused at OK
  };
  // The row with hcw enlarges type 1, the one MakeValid selects. In the row with points at -1e308
  // and 1e308 each coordinate fits a double but their distance of 2e308 does not, so the length
  // overflows without any large setting.
  const Case cases[] = {
      {"gap 1e300 at scale 1e10", CrLf({huge_scale}) + points, gap, Run::kRejected},
      {"overshoot 1e300 at scale 1e10", CrLf({huge_scale}) + points,
       [](TForm1& f) { f.Edit6.Text = u"1e300"; }, Run::kRejected},
      {"overshoot at the reversed ends 1e300 at scale 1e10", CrLf({huge_scale}) + points,
       [](TForm1& f) { f.Edit9.Text = u"1e300"; }, Run::kRejected},
      {"a text type 1e300 wide at scale 1e10",
       CrLf({huge_scale, "hcw 1E300 1 1 1 1 1 1 1 1 1"}) + points, [](TForm1&) {}, Run::kRejected},
      {"gap 1e300 at scale 1: huge but finite", points, gap, Run::kDrawn},
      {"prefix INF and suffix NAN: texts, not numbers", points,
       [](TForm1& f) {
         f.Edit2.Text = u"INF";
         f.Edit3.Text = u" NAN";
       },
       Run::kDrawn},
      {"points at -1e308 and 1e308: a length beyond a double",
       CrLf({"hp1 0 -1E308", "hp2 0 1E308", "hp3 100 0", "hp4 100 0"}), [](TForm1&) {},
       Run::kRejected},
      {"level points: the zero dimension speaks after closing", CrLf({huge_scale}) + level_points,
       gap, Run::kNotDrawn},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const bool refused = c.run == Run::kRejected;
    Dialog d(c.drawing);
    d.MakeValid();
    c.change(d.form);
    const Verdict verdict = d.form.Button1Click();
    EXPECT_EQ(verdict.Confirms(), !refused);
    // False for accepted entries too: Button1Click only returns its verdict and leaves the closing
    // to its caller.
    EXPECT_EQ(d.host.closed, false);
    EXPECT_EQ(d.form.OKflag, !refused);
    if (refused) {
      ASSERT_EQ(d.host.messages.size(), 1u);
      EXPECT_EQ(
          Utf8(d.host.messages[0].text),
          "設定値が大きすぎるため寸法を作図できません。図寸mm の長さの設定を見直して下さい。");
      // The size of the figure is not the fault of a single entry that could be pointed at, so no
      // control gets the focus.
      EXPECT_EQ(d.host.focused, ControlId::kNone);
      // The user gives up after the refusal; the run then ends through FormClose like any
      // cancelled one.
      d.form.Button2Click();
    } else {
      EXPECT_TRUE(d.host.messages.empty());
    }
    // A refused verdict is not passed on to RunConfirmed, so its outcome is set by hand for the
    // comparison below.
    const Run run = refused ? Run::kRejected : d.form.RunConfirmed(verdict, {});
    d.form.FormClose();
    EXPECT_EQ(run, c.run);
    const auto written = d.folder.Read("JWC_TEMP.TXT");
    ASSERT_TRUE(written.has_value());
    // Checks both directions: a drawn figure must change the file, and every other outcome must
    // leave it as it was.
    EXPECT_EQ(*written != c.drawing, c.run == Run::kDrawn);
    // The blank in front aims at a coordinate within a line, where numbers are separated by
    // blanks; the row with INF as its prefix has to get through this check as well.
    EXPECT_EQ(written->find(" INF"), std::string::npos);
  }
}

TEST(TForm1Ok, MendingTheTooLargeEntryLetsOkThrough) {
  Dialog d(
      CrLf({"hs 1E10 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "hp1 0 0", "hp2 10 1000", "hp3 100 500"}));
  d.MakeValid();
  d.form.Edit5.Text = u"1e300";
  EXPECT_FALSE(d.form.Button1Click().Confirms());
  EXPECT_FALSE(d.host.closed);
  // 2 at scale 1e10 gives 2e10, well within range, and the same dialog accepts it without being
  // reopened.
  d.form.Edit5.Text = u"2";
  const Verdict verdict = d.form.Button1Click();
  EXPECT_TRUE(verdict.Confirms());
  EXPECT_EQ(d.form.RunConfirmed(verdict, {}), RunOutcome::kDrawn);
  d.form.FormClose();
  // The one message is the earlier refusal; drawing added none.
  EXPECT_EQ(d.host.messages.size(), 1u);
}

// A dimension that cannot be written is not passed off as drawn: the user reads why,
// Jw_cad's file stays as Jw_cad wrote it (so Jw_cad reports that nothing was done), no
// temporary file is left, and the settings are saved as after any confirmed run.
TEST(TForm1Close, FailedSaveIsReportedAndKeepsJwCadsFile) {
  struct Case {
    SaveFailure why;
    int step;
    std::string message;
  };
  const std::string head = "寸法を JWC_TEMP.TXT に書き込めませんでした。";
  const std::string tail = "何も作図されていません。";
  // Each known cause puts its own sentence between head and tail. kOther has none to offer, so the
  // two parts follow each other directly.
  const Case cases[] = {
      {SaveFailure::kNoPermission, detail::kSaveStepCreate,
       head + "このフォルダーまたはファイルに書き込む権限がありません。" + tail},
      {SaveFailure::kDiskFull, detail::kSaveStepWrite,
       head + "ディスクの空き容量が足りません。" + tail},
      {SaveFailure::kInUse, detail::kSaveStepCreate,
       head + "ファイルが他のプログラムで使用中です。" + tail},
      {SaveFailure::kOther, detail::kSaveStepRename, head + tail},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    Dialog d;
    d.MakeValid();
    const Verdict verdict = d.form.Button1Click();
    // Set after OK was accepted and just before the run, so that it hits the save of the exchange
    // file. The settings must still be written in spite of it, as the end of the loop checks.
    detail::SetSaveFaultForTesting(c.step, c.why);
    EXPECT_EQ(d.form.RunConfirmed(verdict, {}), RunOutcome::kSaveFailed);
    d.form.FormClose();
    ASSERT_EQ(d.host.messages.size(), 1u);
    EXPECT_EQ(Utf8(d.host.messages[0].text), c.message);
    EXPECT_EQ(d.host.messages[0].kind, ui::MessageKind::kInformation);
    EXPECT_EQ(d.folder.Read("JWC_TEMP.TXT"), kDrawing);
    // Capitals sort before small letters, hence this order. Comparing the whole list also shows up
    // any leftover file.
    EXPECT_EQ(Sorted(d.folder.Names()), (std::vector<std::string>{"JWC_TEMP.TXT", "dorn.dat"}));
    const auto settings = d.folder.Read("dorn.dat");
    ASSERT_TRUE(settings.has_value());
    // Three bytes of byte order mark and eight of text: the window position, one number a line,
    // each with its two-byte line end.
    EXPECT_EQ(settings->substr(0, 3 + 8), testing::kUtf8Bom + "50\r\n50\r\n");
  }
}

TEST(TForm1Close, CancelAndCloseBoxLeaveBothFilesByteForByte) {
  const std::string settings = testing::kUtf8Bom + CrLf({"120", "80", "1", "1", "2"});
  struct Case {
    const char* how;
    std::function<void(TForm1&)> close;
  };
  // The close box calls nothing on the form before FormClose, so its step is empty. The last row
  // makes sure that a rejected OK leaves nothing behind that FormClose would take for a confirmed
  // run.
  const Case cases[] = {
      {"Cancel", [](TForm1& f) { f.Button2Click(); }},
      {"close box", [](TForm1&) {}},
      {"OK rejected, then the close box",
       [](TForm1& f) {
         f.Edit8.Text = u"180";
         f.Button1Click();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.how);
    Dialog d;
    d.folder.Write("dorn.dat", settings);
    // The constructor of Dialog has already shown the form, before dorn.dat existed. Showing it
    // again makes it open with the settings in place, as it would for a returning user.
    d.form.FormShow();
    c.close(d.form);
    d.form.FormClose();
    EXPECT_EQ(d.folder.Read("JWC_TEMP.TXT"), kDrawing);
    EXPECT_EQ(d.folder.Read("dorn.dat"), settings);
    EXPECT_EQ(d.form.JG, nullptr);
    // No repaint means that no progress text was shown, so no drawing was begun.
    EXPECT_TRUE(d.host.repaints.empty());
  }
}

TEST(TForm1Close, OkDrawsSavesAndShowsItsProgress) {
  Dialog d;
  d.MakeValid();
  const Verdict verdict = d.form.Button1Click();
  // Moved after OK but before the run: the position saved in dorn.dat must be the one the window
  // has at the end, not the one it opened with.
  d.host.pos = {120, 80};  // the user moved the window
  EXPECT_EQ(d.form.RunConfirmed(verdict, {}), RunOutcome::kDrawn);
  d.form.FormClose();

  EXPECT_TRUE(d.host.messages.empty());
  // One repaint for each stage, in this order; the label keeps the last text because nothing
  // clears it.
  EXPECT_EQ(d.host.repaints, (std::vector<std::u16string>{u"処理中です", u"ファイル生成中です"}));
  EXPECT_EQ(d.form.LabelM.Caption, u"ファイル生成中です");
  const auto written = d.folder.Read("JWC_TEMP.TXT");
  ASSERT_TRUE(written.has_value());
  EXPECT_NE(*written, kDrawing);
  // The figure starts with its attribute preamble; code page 932 like the file read.
  EXPECT_EQ(written->substr(0, 5), "lg0\r\n");
  // With a line end on both sides, z3 must stand as a line of its own and cannot match inside a
  // longer one.
  EXPECT_NE(written->find("\r\nz3\r\n"), std::string::npos);
  const auto settings = d.folder.Read("dorn.dat");
  ASSERT_TRUE(settings.has_value());
  // Nine bytes this time, as 120 has one digit more than 80.
  EXPECT_EQ(settings->substr(0, 3 + 9), testing::kUtf8Bom + "120\r\n80\r\n");
  EXPECT_EQ(d.form.JG, nullptr);
}

// Level points have nothing to measure: the message comes before any progress text,
// Jw_cad's file keeps what Jw_cad wrote, and the settings are saved all the same.
TEST(TForm1Close, ZeroDimensionReportsAndWritesOnlyTheSettings) {
  struct Case {
    const char* what;
    std::vector<std::string> points;
    bool zero;
  };
  // The measured length is the distance along the axis, not between the points. In the frame
  // turned by 30 degrees, (866.03, 500) lies at -0.5 * 866.03 + 0.866 * 500 = 0 along it, so
  // nothing is left to measure; with the sheet's own axes the same points are 500 apart. The limit
  // for zero lies between 5e-11 and 2e-10.
  const Case cases[] = {
      {"same height", {"hp1 0 0", "hp2 0 0", "hp3 100 500"}, true},
      {"far apart but level", {"hp1 -5000 7", "hp2 90000 7", "hp3 100 500"}, true},
      {"no points at all", {}, true},
      {"5e-11 apart", {"hp1 0 0", "hp2 0 5E-11", "hp3 100 500"}, true},
      {"2e-10 apart", {"hp1 0 0", "hp2 0 2E-10", "hp3 100 500"}, false},
      {"level in a frame turned by 30 degrees",
       {"hk 30", "hp1 0 0", "hp2 866.025403784439 500", "hp3 0 100"},
       true},
      {"the same points with the sheet's axes",
       {"hp1 0 0", "hp2 866.025403784439 500", "hp3 0 100"},
       false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string drawing = CrLf(c.points);
    Dialog d(drawing);
    d.MakeValid();
    const Verdict verdict = d.form.Button1Click();
    // OK lets a zero dimension through, because the entries themselves are in order; it is
    // RunConfirmed that reports it.
    EXPECT_TRUE(verdict.Confirms());
    const RunOutcome outcome = d.form.RunConfirmed(verdict, {});
    d.form.FormClose();
    EXPECT_TRUE(d.folder.Read("dorn.dat").has_value());
    if (c.zero) {
      ASSERT_EQ(d.host.messages.size(), 1u);
      EXPECT_EQ(Utf8(d.host.messages[0].text), "寸法が「0」になりますので作図出来ません");
      // A different kind from the kInformation used for refused entries.
      EXPECT_EQ(d.host.messages[0].kind, ui::MessageKind::kConfirmation);
      EXPECT_TRUE(d.host.repaints.empty());
      EXPECT_EQ(d.folder.Read("JWC_TEMP.TXT"), drawing);
      EXPECT_EQ(outcome, RunOutcome::kNotDrawn);
    } else {
      // A tiny but real length has to go all the way: no message, a changed file and kDrawn.
      EXPECT_TRUE(d.host.messages.empty());
      EXPECT_NE(d.folder.Read("JWC_TEMP.TXT"), drawing);
      EXPECT_EQ(outcome, RunOutcome::kDrawn);
    }
  }
}

// Started without Jw_cad (the program double-clicked, or the batch file copied
// elsewhere): no dialog that would only end in a zero dimension, but a message that says
// how the tool is started, and nothing written, not even the settings.
TEST(TForm1Show, WithoutAnExchangeFileTellsHowToStartAndCloses) {
  const std::string settings = testing::kUtf8Bom + CrLf({"120", "80", "1", "1", "2"});
  struct Case {
    const char* what;
    std::function<void(const ScratchFolder&)> prepare;
  };
  // The second row puts a directory under the file's name, so the path exists but cannot be read
  // as a file; it must end just like a missing one.
  const Case cases[] = {
      {"no JWC_TEMP.TXT", [](const ScratchFolder&) {}},
      {"a folder in its place",
       [](const ScratchFolder& f) { std::filesystem::create_directory(f.Path("JWC_TEMP.TXT")); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    folder.Write("dorn.dat", settings);
    c.prepare(folder);
    // Taken after prepare, so the directory made by the second row belongs to the expected names.
    const std::vector<std::string> before = Sorted(folder.Names());
    ui::HeadlessHost host;
    TForm1 f(host, folder.ExePath());
    f.FormShow();
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_EQ(Utf8(host.messages[0].text),
              "JWC_TEMP.TXT が見つからないか読み込めません。このツールは Jw_cad の「外部変形」"
              "から vesk.bat を選んで起動して下さい。");
    // FormShow itself closes the host here; no button is involved.
    EXPECT_TRUE(host.closed);
    // Asked without any click: with no drawing loaded, the verdict is kNoDrawing whatever the
    // entries hold.
    EXPECT_EQ(f.Judge().kind, VerdictKind::kNoDrawing);
    EXPECT_EQ(f.JG, nullptr);
    // FormClose still runs after a failed start, without a drawing to work on, and must not touch
    // dorn.dat.
    f.FormClose();
    EXPECT_EQ(folder.Read("dorn.dat"), settings);
    EXPECT_EQ(Sorted(folder.Names()), before);
  }
}

TEST(TForm1Construction, ReadsTheControlsAsTheConstructionNeedsThem) {
  Dialog d;
  TForm1& f = d.form;
  // The values differ from the design defaults, so a setting that ignored its control would show.
  // Item 11 has the same caption as item 1, so only the index can tell kTriangleAlt from the other
  // triangle.
  f.ComboBox1.SetItemIndex(7);
  f.ComboBox2.SetItemIndex(11);
  f.ComboBox3.SetItemIndex(4);
  f.ComboBox4.SetItemIndex(0);
  f.ComboBox5.SetItemIndex(1);
  f.RadioGroup1.SetItemIndex(1);
  f.RadioGroup2.SetItemIndex(1);
  // Ticking the first and third box while the second and fourth stay clear makes a mix-up between
  // neighbouring boxes visible in the four flags.
  f.CheckBox1.Checked = true;
  f.CheckBox3.Checked = true;
  f.Edit1.Text = u"1.5";
  f.Edit4.Text = u"abc";
  f.Edit5.Text = u"abc";
  f.Edit6.Text = u" 0.25";
  // Both "1e1" and "30." are accepted spellings of 10 and 30, and " 0.25" shows again that a
  // leading blank does no harm. The "-0" entry may give a negative zero, which still compares
  // equal to 0.0.
  f.Edit7.Text = u"1e1";
  f.Edit8.Text = u"30.";
  f.Edit9.Text = u"-0";
  const DimSettings s = f.ReadDimSettings();
  EXPECT_EQ(s.StartMark, EndMarkKind::kFilledCircle);
  EXPECT_EQ(s.EndMark, EndMarkKind::kTriangleAlt);
  EXPECT_EQ(s.TextType, 4);
  EXPECT_EQ(s.Decimals, 0);
  EXPECT_EQ(s.Rounding, ValueRounding::kUp);
  EXPECT_TRUE(s.KeepZeros);
  EXPECT_EQ(s.Unit, ValueUnit::kMetre);
  EXPECT_TRUE(s.Grouping);
  EXPECT_FALSE(s.UnitSuffix);
  EXPECT_TRUE(s.FullWidth);
  EXPECT_FALSE(s.DimEntity);
  EXPECT_EQ(s.MarkScale, 1.5);
  // The unreadable "abc" in Edit5 turns into a gap of 0, in line with OK letting it pass.
  EXPECT_EQ(s.Gap, 0.0);
  EXPECT_EQ(s.Overshoot, 0.25);
  EXPECT_EQ(s.ArrowLength, 10.0);
  EXPECT_EQ(s.ArrowAngle, 30.0);
  EXPECT_EQ(s.ReverseOvershoot, 0.0);
}

TEST(TForm1Construction, BlankPrefixAndSuffixCountAsNone) {
  struct Case {
    std::u16string typed;
    std::u16string used;
  };
  // Only a text made up entirely of blanks, tabs or wide blanks becomes empty. One other character
  // is enough to keep everything as typed, including the blank before "L=" and the one after the
  // closing bracket.
  const Case cases[] = {
      {u"", u""},          {u"   ", u""},    {u"\u3000", u""},
      {u" \t\u3000", u""}, {u" L=", u" L="}, {u"(参考) ", u"(参考) "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Utf8(c.typed));
    Dialog d;
    d.form.Edit2.Text = c.typed;
    d.form.Edit3.Text = c.typed;
    const DimSettings s = d.form.ReadDimSettings();
    EXPECT_EQ(s.Prefix, c.used);
    EXPECT_EQ(s.Suffix, c.used);
  }
}

}  // namespace
}  // namespace vesk
