/*
 * Pins down the static description of the tool's dialog: the form itself, its rows of controls,
 * their captions, fonts and limits, and the order in which Tab visits them. The expected values
 * are written out again here, so a change to the layout tables has to be made in both places. Most
 * tests either walk DialogControls() to check a rule over the rows, or fetch one row by id through
 * Row(). No window is created; the checks read plain data and do not depend on each other's order.
 */
#include "tool/layout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/utf.hpp"

namespace vesk {
namespace {

// Lets expected texts be ordinary narrow literals and makes a failed comparison print as readable
// text.
std::string Utf8(std::u16string_view s) { return Utf16ToUtf8(s); }

// Looks a control up for tests that go on to read its fields. An unknown id is recorded as a
// failure with its number, and the caller then gets an empty row instead of a null dereference.
// EXPECT is used because gtest's ASSERT macros return without a value, which a function returning
// a reference cannot do.
const ControlLayout& Row(ui::ControlId id) {
  const ControlLayout* row = FindControl(id);
  EXPECT_NE(row, nullptr) << id.value();
  // Static because a reference to it leaves the function.
  static const ControlLayout kNone{};
  return row != nullptr ? *row : kNone;
}

TEST(DialogLayout, FormIsFixedAndMoneyGreen) {
  const FormLayout& form = DialogForm();
  EXPECT_EQ(Utf8(form.caption), "vesk－寸法値が水平な垂直寸法線Ｃ");
  EXPECT_EQ(form.client_w, 505);
  EXPECT_EQ(form.client_h, 406);
  EXPECT_EQ(form.font.face, u"Tahoma");
  EXPECT_EQ(form.font.height_px, 13);
  // The outer parentheses are needed: the preprocessor would otherwise split the macro argument at
  // the commas inside the braces.
  EXPECT_EQ(form.colour, (Rgb{192, 220, 192}));
  EXPECT_FALSE(form.resizable);
  EXPECT_TRUE(form.minimize_box);
  EXPECT_FALSE(form.maximize_box);
}

TEST(DialogLayout, EveryControlIdHasExactlyOneRow) {
  std::set<int> seen;
  for (const ControlLayout& c : DialogControls()) {
    // insert() reports false for an id already present, so a duplicate fails here; the set
    // comparison further down could not see it.
    EXPECT_TRUE(seen.insert(c.id.value()).second) << c.id.value();
  }
  // Ids that stand alone or in short groups; the loops add the longer runs.
  std::set<int> expected = {1, 2, 311, 501, 601, 701, 702, 703, 801};
  for (int id = 101; id <= 105; ++id) {
    expected.insert(id);
  }
  for (int id = 201; id <= 209; ++id) {
    expected.insert(id);
  }
  for (int id = 301; id <= 304; ++id) {
    expected.insert(id);
  }
  for (int id = 401; id <= 402; ++id) {
    expected.insert(id);
  }
  for (int id = 611; id <= 632; ++id) {  // Label1 .. Label22
    expected.insert(id);
  }
  // Equality catches a missing id as well as an unexpected one. The total is 9 + 5 + 9 + 4 + 2 +
  // 22 = 51 ids.
  EXPECT_EQ(seen, expected);
  // kNone stands for "no parent" in the rows, so it must not itself name a control.
  EXPECT_EQ(FindControl(ControlId::kNone), nullptr);
}

// Positions are relative to the parent panel, not to the form: Button1 at y 4 lies in PanelBottom,
// which itself starts at 365, so it appears at 369. The two main panels fill the form's height
// exactly, 365 + 41 = 406, and the preview pane starts at x 505, just where the form's client
// width ends.
TEST(DialogLayout, PlacesAndKinds) {
  struct Case {
    ControlId id;
    ControlKind kind;
    ControlId parent;
    int32_t x, y, w, h;
  };
  const ControlId kClient = ControlId::PanelClient;
  const ControlId kBottom = ControlId::PanelBottom;
  const Case cases[] = {
      {ControlId::PanelClient, ControlKind::kPanel, ControlId::kNone, 0, 0, 505, 365},
      {ControlId::PanelBottom, ControlKind::kPanel, ControlId::kNone, 0, 365, 505, 41},
      {ControlId::Button1, ControlKind::kButton, kBottom, 4, 4, 85, 35},
      {ControlId::Button2, ControlKind::kButton, kBottom, 100, 4, 130, 35},
      {ControlId::LabelM, ControlKind::kLabel, kClient, 0, 349, 505, 16},
      {ControlId::Label6, ControlKind::kLabel, kClient, 8, 8, 0, 0},
      {ControlId::ComboBox1, ControlKind::kComboBox, kClient, 48, 4, 81, 24},
      {ControlId::Label7, ControlKind::kLabel, kClient, 8, 32, 0, 0},
      {ControlId::ComboBox2, ControlKind::kComboBox, kClient, 48, 28, 81, 24},
      {ControlId::Label15, ControlKind::kLabel, kClient, 8, 52, 0, 0},
      {ControlId::Label17, ControlKind::kLabel, kClient, 8, 69, 0, 0},
      {ControlId::Edit7, ControlKind::kEdit, kClient, 48, 64, 33, 24},
      {ControlId::Label18, ControlKind::kLabel, kClient, 84, 69, 0, 0},
      {ControlId::Label16, ControlKind::kLabel, kClient, 8, 92, 0, 0},
      {ControlId::Edit8, ControlKind::kEdit, kClient, 48, 88, 33, 24},
      {ControlId::Label19, ControlKind::kLabel, kClient, 84, 90, 0, 0},
      {ControlId::Label1, ControlKind::kLabel, kClient, 8, 116, 0, 0},
      {ControlId::Edit1, ControlKind::kEdit, kClient, 72, 112, 57, 24},
      {ControlId::Label20, ControlKind::kLabel, kClient, 135, 116, 0, 0},
      {ControlId::Label2, ControlKind::kLabel, kClient, 136, 8, 0, 0},
      {ControlId::ComboBox3, ControlKind::kComboBox, kClient, 136, 28, 169, 24},
      {ControlId::Label11, ControlKind::kLabel, kClient, 136, 60, 0, 0},
      {ControlId::Edit2, ControlKind::kEdit, kClient, 200, 56, 105, 24},
      {ControlId::Label12, ControlKind::kLabel, kClient, 136, 84, 0, 0},
      {ControlId::Edit3, ControlKind::kEdit, kClient, 200, 80, 105, 24},
      {ControlId::Label13, ControlKind::kLabel, kClient, 8, 140, 0, 0},
      {ControlId::ComboBox4, ControlKind::kComboBox, kClient, 200, 136, 105, 24},
      {ControlId::Label21, ControlKind::kLabel, kClient, 8, 164, 0, 0},
      {ControlId::ComboBox5, ControlKind::kComboBox, kClient, 200, 160, 105, 24},
      {ControlId::RadioGroup1, ControlKind::kRadioGroup, kClient, 8, 184, 145, 41},
      {ControlId::RadioGroup2, ControlKind::kRadioGroup, kClient, 160, 184, 145, 41},
      {ControlId::CheckBox1, ControlKind::kCheckBox, kClient, 8, 232, 145, 17},
      {ControlId::CheckBox2, ControlKind::kCheckBox, kClient, 152, 232, 105, 17},
      {ControlId::CheckBox3, ControlKind::kCheckBox, kClient, 256, 232, 129, 17},
      {ControlId::CheckBox4, ControlKind::kCheckBox, kClient, 384, 232, 105, 17},
      {ControlId::Label3, ControlKind::kLabel, kClient, 8, 256, 0, 0},
      {ControlId::Edit4, ControlKind::kEdit, kClient, 200, 252, 57, 24},
      {ControlId::Label4, ControlKind::kLabel, kClient, 264, 256, 0, 0},
      {ControlId::Label5, ControlKind::kLabel, kClient, 8, 280, 0, 0},
      {ControlId::Edit5, ControlKind::kEdit, kClient, 200, 276, 57, 24},
      {ControlId::Label8, ControlKind::kLabel, kClient, 264, 280, 0, 0},
      {ControlId::Label9, ControlKind::kLabel, kClient, 8, 304, 0, 0},
      {ControlId::Edit6, ControlKind::kEdit, kClient, 200, 300, 57, 24},
      {ControlId::Label10, ControlKind::kLabel, kClient, 264, 304, 0, 0},
      {ControlId::Label14, ControlKind::kLabel, kClient, 8, 328, 0, 0},
      {ControlId::Edit9, ControlKind::kEdit, kClient, 200, 324, 57, 24},
      {ControlId::Label22, ControlKind::kLabel, kClient, 264, 328, 0, 0},
      {ControlId::Memo1, ControlKind::kMemo, kClient, 311, 1, 189, 225},
      // The preview: its switch beside the buttons, its pane to the right of the design.
      {ControlId::CheckBoxPreview, ControlKind::kCheckBox, kBottom, 244, 13, 100, 17},
      {ControlId::PanelPreview, ControlKind::kPanel, ControlId::kNone, 505, 0, 300, 406},
      {ControlId::PaintBoxPreview, ControlKind::kPaintBox, ControlId::PanelPreview, 0, 4, 296, 398},
  };
  // The loop visits only the cases listed above, so without this count a control added to the
  // layout but not to the table would go unnoticed.
  EXPECT_EQ(std::size(cases), DialogControls().size());
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.id));
    const ControlLayout& row = Row(c.id);
    EXPECT_EQ(row.kind, c.kind);
    EXPECT_EQ(row.parent, c.parent);
    EXPECT_EQ(row.x, c.x);
    EXPECT_EQ(row.y, c.y);
    EXPECT_EQ(row.w, c.w);
    EXPECT_EQ(row.h, c.h);
  }
}

TEST(DialogLayout, ControlsStayInsideTheirPanel) {
  for (const ControlLayout& c : DialogControls()) {
    // Top-level panels have no parent row to measure against, and Row(kNone) would report a
    // failure.
    if (c.parent == ControlId::kNone) {
      continue;
    }
    SCOPED_TRACE(c.id.value());
    const ControlLayout& panel = Row(c.parent);
    EXPECT_GE(c.x, 0);
    EXPECT_GE(c.y, 0);
    // Touching the panel's edge is allowed: LabelM spans 0 + 505 = 505 across and ends at 349 + 16
    // = 365 down, exactly the size of PanelClient. For a label with width and height 0 this checks
    // only its corner.
    EXPECT_LE(c.x + c.w, panel.w);
    EXPECT_LE(c.y + c.h, panel.h);
  }
}

// What a user sees: no two controls of one panel cover each other. The design lets the
// check boxes' boxes share one pixel column with the next one's left edge (its widths
// run 1 px past the next x); those three pairs are the only overlaps allowed, and only
// by that pixel. Labels sized to their caption (w, h 0) are checked on the screen by the
// Windows text-fit test instead.
TEST(DialogLayout, NoTwoControlsOfAPanelOverlap) {
  // Each pair is ordered as its controls appear in DialogControls(), because the loops below
  // always put the earlier row first.
  const std::set<std::pair<ui::ControlId, ui::ControlId>> kOnePixelShared = {
      {ControlId::CheckBox1, ControlId::CheckBox2},
      {ControlId::CheckBox2, ControlId::CheckBox3},
      {ControlId::CheckBox3, ControlId::CheckBox4},
  };
  const auto controls = DialogControls();
  for (size_t i = 0; i < controls.size(); ++i) {
    // Starting after i compares each pair once and never a control with itself.
    for (size_t j = i + 1; j < controls.size(); ++j) {
      const ControlLayout& a = controls[i];
      const ControlLayout& b = controls[j];
      // Coordinates under different parents have different origins and cannot be compared.
      if (a.parent != b.parent || a.parent == ControlId::kNone || a.w == 0 || b.w == 0) {
        continue;
      }
      // Width of the shared strip: nearest right edge minus furthest left edge, negative when
      // there is a gap. CheckBox1 ends at 8 + 145 = 153 and CheckBox2 starts at 152, which gives
      // 1.
      const int32_t across = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
      const int32_t down = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
      // Zero means the edges only meet, as with ComboBox1, which ends at 4 + 24 = 28 where
      // ComboBox2 begins. Both directions must be positive for a real overlap.
      if (across <= 0 || down <= 0) {
        continue;
      }
      SCOPED_TRACE(std::to_string(a.id.value()) + " and " + std::to_string(b.id.value()));
      EXPECT_TRUE(kOnePixelShared.contains({a.id, b.id}));
      EXPECT_EQ(across, 1);
    }
  }
}

TEST(DialogLayout, Captions) {
  struct Case {
    ControlId id;
    std::string caption;
  };
  const Case cases[] = {
      {ControlId::Button1, "ＯＫ (&Y)"},
      {ControlId::Button2, "キャンセル (&N)"},
      {ControlId::LabelM, ""},
      {ControlId::Label6, "始点"},
      {ControlId::Label7, "終点"},
      {ControlId::Label15, "（線矢印）"},
      {ControlId::Label17, "長さ"},
      {ControlId::Label18, "図寸mm"},
      {ControlId::Label16, "角度"},
      {ControlId::Label19, "°"},
      {ControlId::Label1, "端点倍率"},
      {ControlId::Label20, "（点マーカ\u3000線矢印を除く）"},
      {ControlId::Label2, "寸法値の文字種"},
      {ControlId::Label11, "接頭文字"},
      {ControlId::Label12, "接尾文字"},
      {ControlId::Label13, "寸法値の精度"},
      {ControlId::Label21, "寸法値の丸め"},
      {ControlId::RadioGroup1, "小数点以下の０表示"},
      {ControlId::RadioGroup2, "寸法値の単位"},
      {ControlId::CheckBox1, "３桁毎カンマ付加"},
      {ControlId::CheckBox2, "単位の付加"},
      {ControlId::CheckBox3, "寸法値を全角化"},
      {ControlId::CheckBox4, "寸法図形化"},
      {ControlId::Label3, "寸法値と水平線との距離"},
      {ControlId::Label4, "図寸mm"},
      {ControlId::Label5, "計測点と寸法補助線の距離"},
      {ControlId::Label8, "図寸mm"},
      {ControlId::Label9, "寸法補助線のはみ出し距離"},
      {ControlId::Label10, "図寸mm"},
      {ControlId::Label14, "逆矢印の寸法はみだし距離"},
      {ControlId::Label22, "図寸mm"},
      {ControlId::CheckBoxPreview, "プレビュー"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.caption);
    EXPECT_EQ(Utf8(Row(c.id).caption), c.caption);
  }
  // The radio buttons inside a group take ids from these numbers; they have no rows of their own,
  // which is why neither 411 nor 421 is among the expected ids above.
  EXPECT_EQ(Row(ControlId::RadioGroup1).first_item_id, 411);
  EXPECT_EQ(Row(ControlId::RadioGroup2).first_item_id, 421);
  EXPECT_TRUE(Row(ControlId::Button1).default_button);
  EXPECT_TRUE(Row(ControlId::Button2).cancel_button);
  EXPECT_EQ(Row(ControlId::LabelM).align, TextAlign::kCenter);
}

TEST(DialogLayout, HelpTextLinesAndTheirIdeographicSpaces) {
  const auto lines = Row(ControlId::Memo1).items;
  // ASSERT stops the test here, since the fixed indexes below would read past the end of a shorter
  // list.
  ASSERT_EQ(lines.size(), 23u);
  EXPECT_EQ(Utf8(lines[0]), "◇垂直寸法線の設定は");
  EXPECT_EQ(Utf8(lines[19]), "\u3000Jw_cadのインストール・");
  EXPECT_EQ(Utf8(lines[22]), "\u3000場合があります。");
  // Lines 2-5, 8, 9, 11, 13 and 16-23 begin with U+3000; 6 and 14 are that space alone.
  const std::set<size_t> indented = {2,  3,  4,  5,  6,  8,  9,  11, 13,
                                     14, 16, 17, 18, 19, 20, 21, 22, 23};
  // Counts from 1 to match the line numbers in the set, hence no - 1 as the index. front()
  // requires a non-empty line, so a blank line in the help text must hold at least one character.
  for (size_t no = 1; no <= lines.size(); ++no) {
    SCOPED_TRACE(no);
    // Comparing the two truth values catches a lost indent and an unwanted one alike.
    EXPECT_EQ(lines[no - 1].front() == u'\u3000', indented.count(no) == 1);
  }
  EXPECT_EQ(lines[5], u"\u3000");
  EXPECT_EQ(lines[13], u"\u3000");
  // The loop sees only the first character; this also fixes the ideographic space in the middle of
  // the line.
  EXPECT_EQ(lines[12], u"\u3000中中点基準\u3000となります");
}

TEST(DialogLayout, FontsAndColours) {
  const Rgb kGreen{192, 220, 192};
  for (const ControlLayout& c : DialogControls()) {
    SCOPED_TRACE(c.id.value());
    // Label15 is the one control with a different font; a new control must use Tahoma at 13 or be
    // added as an exception here.
    if (c.id == ControlId::Label15) {
      EXPECT_EQ(Utf8(c.font.face), "ＭＳ ゴシック");
      EXPECT_EQ(c.font.height_px, 11);
      EXPECT_EQ(c.font.charset, FontCharset::kShiftJis);
    } else {
      EXPECT_EQ(c.font.face, u"Tahoma");
      EXPECT_EQ(c.font.height_px, 13);
    }
  }
  // The colour is optional, and an unset one never equals a plain Rgb, so these lines also prove
  // that it is set.
  EXPECT_EQ(Row(ControlId::PanelClient).colour, kGreen);
  EXPECT_EQ(Row(ControlId::PanelBottom).colour, kGreen);
  EXPECT_EQ(Row(ControlId::PanelPreview).colour, kGreen);
  EXPECT_EQ(Row(ControlId::Memo1).colour, (Rgb{187, 235, 244}));
  EXPECT_FALSE(Row(ControlId::Edit1).colour.has_value());  // the system's edit colour
}

TEST(DialogLayout, EditLimitsAndInputMethod) {
  for (const ControlLayout& c : DialogControls()) {
    SCOPED_TRACE(c.id.value());
    if (c.kind == ControlKind::kComboBox) {
      EXPECT_TRUE(c.ime_off);
    }
  }
  EXPECT_EQ(Row(ControlId::Edit7).max_length, 8);
  EXPECT_EQ(Row(ControlId::Edit2).max_length, 32);
  // Edit2 and Edit3 stand beside the captions for prefix and suffix characters, so the input
  // method stays available there; Edit4 takes a distance and has it off.
  EXPECT_FALSE(Row(ControlId::Edit2).ime_off);
  EXPECT_FALSE(Row(ControlId::Edit3).ime_off);
  EXPECT_TRUE(Row(ControlId::Edit4).ime_off);
}

// The order does not follow the positions on screen: Edit7 at y 64 comes after ComboBox4 at y 136.
// Labels, panels, the memo and the paint box are not stops.
TEST(DialogLayout, TabOrder) {
  const std::vector<ui::ControlId> expected = {
      ControlId::ComboBox1, ControlId::ComboBox2,       ControlId::ComboBox3,
      ControlId::Edit1,     ControlId::Edit2,           ControlId::Edit3,
      ControlId::Edit4,     ControlId::ComboBox4,       ControlId::Edit7,
      ControlId::Edit8,     ControlId::CheckBox1,       ControlId::CheckBox2,
      ControlId::ComboBox5, ControlId::RadioGroup1,     ControlId::RadioGroup2,
      ControlId::CheckBox3, ControlId::CheckBox4,       ControlId::Edit5,
      ControlId::Edit6,     ControlId::Edit9,           ControlId::Button1,
      ControlId::Button2,   ControlId::CheckBoxPreview,
  };
  const auto order = DialogTabOrder();
  // Comparing whole vectors checks sequence and length together, so a missing, extra or swapped
  // stop fails.
  EXPECT_EQ(std::vector<ui::ControlId>(order.begin(), order.end()), expected);
}

}  // namespace
}  // namespace vesk
