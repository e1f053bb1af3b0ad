/*
 * Describes the dialog as constant tables worked out at compile time: one row per control with its
 * place, caption, list items and starting value, plus the form and the tab order. Small builder
 * functions fill in what rows of one kind share, and kControls strings the rows together into the
 * plain design. The chain mode's design is computed from those same rows, so a change to a shared
 * control reaches both designs. The functions at the end hand out references, spans and pointers
 * into these constants; they stay valid for the whole run, and the functions can be called in any
 * order.
 */
#include "tool/layout.hpp"

#include <array>

namespace vesk {
namespace {

// Panels, labels, check boxes and radio groups repeat this colour in their own rows, so a new
// control of these kinds needs it too if it is to blend with the panel behind it.
constexpr Rgb kMoneyGreen{192, 220, 192};  // the form and both panels
constexpr Rgb kMemoBlue{187, 235, 244};
constexpr FontDesign kTahoma{u"Tahoma", 13, FontCharset::kDefault};
// The only label in another font: a fixed-pitch Japanese face for the bracketed hint.
constexpr FontDesign kMsGothic{u"ＭＳ ゴシック", 11, FontCharset::kShiftJis};

// The client panel and the bottom panel are stacked, 365 + 41 = 406 high together. The status line
// takes no height of its own: it lies inside the client panel, from 349 to 365.
constexpr int32_t kClientH = 365;
constexpr int32_t kBottomH = 41;
constexpr int32_t kStatusH = 16;
// The preview stands to the right of the design, as high as the form; hidden, the form
// is the design's size.
constexpr int32_t kDesignW = 505;
// Added to the right of the design's 505, so the form with the preview is 805 wide.
constexpr int32_t kPreviewW = 300;
constexpr int32_t kPreviewMargin = 4;  // the form's colour around the preview

// The size is that of the form without the preview, 505 by 406; the preview's panel starts at x =
// 505, just outside it. Both designs use this one form, so caption and size are the same in chain
// mode.
constexpr FormLayout kForm{
    .caption = u"vesk－寸法値が水平な垂直寸法線Ｃ",
    .client_w = kDesignW,
    .client_h = kClientH + kBottomH,
    .font = kTahoma,
    .colour = kMoneyGreen,
};

// Both end-mark lists. Items 1 and 11 show the same triangle; they send different
// marker codes, so they stay two items.
constexpr std::array<std::u16string_view, 12> kMarkItems = {
    u"線矢印", u"△", u"□", u"Ｏ", u"○", u"■", u"▲", u"●", u"～", u"＞", u"／", u"△",
};
// Item n stands for n decimal places: the design's index 3 selects 0.001. The rows in kControls
// pick their default by position, so an item put in front of it shifts the default.
constexpr std::array<std::u16string_view, 9> kPrecisionItems = {
    u"1",       u"0.1",      u"0.01",      u"0.001",      u"0.0001",
    u"0.00001", u"0.000001", u"0.0000001", u"0.00000001",
};
// The design selects index 2, rounding half up; reordering the items means changing that index in
// kControls as well.
constexpr std::array<std::u16string_view, 3> kRoundingItems = {u"切り捨て", u"切り上げ",
                                                               u"四捨五入"};
constexpr std::array<std::u16string_view, 2> kZeroItems = {u"無", u"有"};
constexpr std::array<std::u16string_view, 2> kUnitItems = {u"mm", u"ｍ"};

// The memo's text, one entry per line, broken by hand to suit its narrow width. The ideographic
// spaces indent continuation lines under the text that follows a mark. The array's length is
// written out: a line added without raising 23 does not compile, while a line removed without
// lowering it leaves an empty one at the end.
constexpr std::array<std::u16string_view, 23> kHelpLines = {
    u"◇垂直寸法線の設定は",
    u"\u3000水平寸法線の設定とは",
    u"\u3000別に呼出・登録しており",
    u"\u3000水平寸法線の設定を",
    u"\u3000共有利用していません",
    u"\u3000",
    u"◇寸法値の水平位置を",
    u"\u3000指定出来る垂直寸法線",
    u"\u3000を作図します",
    u"◇寸法値は水平向き",
    u"\u3000となります",
    u"◇寸法値の位置指定は",
    u"\u3000中中点基準\u3000となります",
    u"\u3000",
    u"◆ブロック図形内のもの",
    u"\u3000は処理出来ませんので",
    u"\u3000御注意下さい。",
    u"\u3000ブロック編集内で行う",
    u"\u3000場合には、本ソフトを",
    u"\u3000Jw_cadのインストール・",
    u"\u3000フォルダに配置して",
    u"\u3000実行を行う必要がある",
    u"\u3000場合があります。",
};

// A panel across the design's full width, standing directly on the form since no parent is set.
// The preview's and the chain's panels have another x and width, so they are written out as rows.
constexpr ControlLayout Panel(ControlId id, int32_t y, int32_t h) {
  return {.id = id,
          .kind = ControlKind::kPanel,
          .x = 0,
          .y = y,
          .w = kForm.client_w,
          .h = h,
          .colour = kMoneyGreen,
          .font = kTahoma};
}

// No width or height is given, so these stay at the row type's defaults; a label that needs a
// fixed box, as LabelM does for centring, is written out in full.
constexpr ControlLayout Label(ControlId id, int32_t x, int32_t y, std::u16string_view caption,
                              FontDesign font = kTahoma) {
  return {.id = id,
          .kind = ControlKind::kLabel,
          .parent = ControlId::PanelClient,
          .x = x,
          .y = y,
          .caption = caption,
          .colour = kMoneyGreen,
          .font = font};
}

// text: the design text. max_length: what the user may type.
constexpr ControlLayout Edit(ControlId id, int32_t x, int32_t y, int32_t w,
                             std::u16string_view text, int32_t max_length, bool ime_off = true) {
  // The starting text travels in caption, the same field that holds a label's wording. ime_off is
  // passed as false for the prefix and suffix, which may hold Japanese text; the other edits take
  // figures.
  return {.id = id,
          .kind = ControlKind::kEdit,
          .parent = ControlId::PanelClient,
          .x = x,
          .y = y,
          .w = w,
          .h = 24,
          .caption = text,
          .max_length = max_length,
          .font = kTahoma,
          .ime_off = ime_off};
}

// item_index counts from 0; -1 starts with nothing selected, as ComboBox3 must while its list is
// still empty.
constexpr ControlLayout Combo(ControlId id, int32_t x, int32_t y, int32_t w,
                              std::span<const std::u16string_view> items, int32_t item_index) {
  return {.id = id,
          .kind = ControlKind::kComboBox,
          .parent = ControlId::PanelClient,
          .x = x,
          .y = y,
          .w = w,
          .h = 24,
          .items = items,
          .item_index = item_index,
          .font = kTahoma,
          .ime_off = true};
}

// The check boxes built here share one line at y = 232, so a caller gives just the place and width
// along it.
constexpr ControlLayout Check(ControlId id, int32_t x, int32_t w, std::u16string_view caption) {
  return {.id = id,
          .kind = ControlKind::kCheckBox,
          .parent = ControlId::PanelClient,
          .x = x,
          .y = 232,
          .w = w,
          .h = 17,
          .caption = caption,
          .colour = kMoneyGreen,
          .font = kTahoma};
}

// Both groups stand side by side at the same height, their two items in two columns. Index 0 is
// preselected, which means no trailing zeros and mm. first_item_id is the id of the group's first
// button, derived from the group's own id.
constexpr ControlLayout Radio(ControlId id, int32_t x, std::u16string_view caption,
                              std::span<const std::u16string_view> items) {
  return {.id = id,
          .kind = ControlKind::kRadioGroup,
          .parent = ControlId::PanelClient,
          .x = x,
          .y = 184,
          .w = 145,
          .h = 41,
          .caption = caption,
          .items = items,
          .item_index = 0,
          .columns = 2,
          .colour = kMoneyGreen,
          .font = kTahoma,
          .first_item_id = RadioButtonId(id, 0)};
}

// Positions count from the parent panel's corner, or from the form's when a row names no parent:
// Button1 at y = 4 on the bottom panel is at 365 + 4 = 369 in the form. Each panel's row comes
// before the rows of the controls on it; keep that order when adding rows.
constexpr ControlLayout kControls[] = {
    Panel(ControlId::PanelClient, 0, kClientH),
    Panel(ControlId::PanelBottom, kClientH, kBottomH),
    {.id = ControlId::Button1,
     .kind = ControlKind::kButton,
     .parent = ControlId::PanelBottom,
     .x = 4,
     .y = 4,
     .w = 85,
     .h = 35,
     .caption = u"ＯＫ (&Y)",
     .font = kTahoma,
     .default_button = true},
    {.id = ControlId::Button2,
     .kind = ControlKind::kButton,
     .parent = ControlId::PanelBottom,
     .x = 100,
     .y = 4,
     .w = 130,
     .h = 35,
     .caption = u"キャンセル (&N)",
     .font = kTahoma,
     .cancel_button = true},
    // The status line along the bottom of the client panel; empty while the dialog is open.
    {.id = ControlId::LabelM,
     .kind = ControlKind::kLabel,
     .parent = ControlId::PanelClient,
     .x = 0,
     .y = kClientH - kStatusH,
     .w = kForm.client_w,
     .h = kStatusH,
     .align = TextAlign::kCenter,
     .colour = kMoneyGreen,
     .font = kTahoma},
    Label(ControlId::Label6, 8, 8, u"始点"),
    Combo(ControlId::ComboBox1, 48, 4, 81, kMarkItems, 0),
    Label(ControlId::Label7, 8, 32, u"終点"),
    Combo(ControlId::ComboBox2, 48, 28, 81, kMarkItems, 0),
    Label(ControlId::Label15, 8, 52, u"（線矢印）", kMsGothic),
    Label(ControlId::Label17, 8, 69, u"長さ"),
    Edit(ControlId::Edit7, 48, 64, 33, u"3", 8),
    Label(ControlId::Label18, 84, 69, u"図寸mm"),
    Label(ControlId::Label16, 8, 92, u"角度"),
    Edit(ControlId::Edit8, 48, 88, 33, u"15", 8),
    Label(ControlId::Label19, 84, 90, u"°"),
    Label(ControlId::Label1, 8, 116, u"端点倍率"),
    Edit(ControlId::Edit1, 72, 112, 57, u"1", 16),
    Label(ControlId::Label20, 135, 116, u"（点マーカ\u3000線矢印を除く）"),
    Label(ControlId::Label2, 136, 8, u"寸法値の文字種"),
    // Its items are the drawing's text types, built when the dialog is shown.
    Combo(ControlId::ComboBox3, 136, 28, 169, {}, -1),
    Label(ControlId::Label11, 136, 60, u"接頭文字"),
    Edit(ControlId::Edit2, 200, 56, 105, u"", 32, false),
    Label(ControlId::Label12, 136, 84, u"接尾文字"),
    Edit(ControlId::Edit3, 200, 80, 105, u"", 32, false),
    Label(ControlId::Label13, 8, 140, u"寸法値の精度"),
    Combo(ControlId::ComboBox4, 200, 136, 105, kPrecisionItems, 3),
    Label(ControlId::Label21, 8, 164, u"寸法値の丸め"),
    Combo(ControlId::ComboBox5, 200, 160, 105, kRoundingItems, 2),
    Radio(ControlId::RadioGroup1, 8, u"小数点以下の０表示", kZeroItems),
    Radio(ControlId::RadioGroup2, 160, u"寸法値の単位", kUnitItems),
    Check(ControlId::CheckBox1, 8, 145, u"３桁毎カンマ付加"),
    Check(ControlId::CheckBox2, 152, 105, u"単位の付加"),
    Check(ControlId::CheckBox3, 256, 129, u"寸法値を全角化"),
    Check(ControlId::CheckBox4, 384, 105, u"寸法図形化"),
    Label(ControlId::Label3, 8, 256, u"寸法値と水平線との距離"),
    Edit(ControlId::Edit4, 200, 252, 57, u"0.5", 16),
    Label(ControlId::Label4, 264, 256, u"図寸mm"),
    Label(ControlId::Label5, 8, 280, u"計測点と寸法補助線の距離"),
    Edit(ControlId::Edit5, 200, 276, 57, u"2", 16),
    Label(ControlId::Label8, 264, 280, u"図寸mm"),
    Label(ControlId::Label9, 8, 304, u"寸法補助線のはみ出し距離"),
    Edit(ControlId::Edit6, 200, 300, 57, u"2", 16),
    Label(ControlId::Label10, 264, 304, u"図寸mm"),
    Label(ControlId::Label14, 8, 328, u"逆矢印の寸法はみだし距離"),
    Edit(ControlId::Edit9, 200, 324, 57, u"2", 16),
    Label(ControlId::Label22, 264, 328, u"図寸mm"),
    // Beside the two buttons, clear of their captions.
    {.id = ControlId::CheckBoxPreview,
     .kind = ControlKind::kCheckBox,
     .parent = ControlId::PanelBottom,
     .x = 244,
     .y = 13,
     .w = 100,
     .h = 17,
     .caption = u"プレビュー",
     .checked = true,  // the one check box ticked by design
     .colour = kMoneyGreen,
     .font = kTahoma},
    {.id = ControlId::PanelPreview,
     .kind = ControlKind::kPanel,
     .x = kDesignW,
     .y = 0,
     .w = kPreviewW,
     .h = kClientH + kBottomH,
     .colour = kMoneyGreen,
     .font = kTahoma},
    {.id = ControlId::PaintBoxPreview,
     .kind = ControlKind::kPaintBox,
     .parent = ControlId::PanelPreview,
     .x = 0,
     .y = kPreviewMargin,
     .w = kPreviewW - kPreviewMargin,
     .h = kClientH + kBottomH - 2 * kPreviewMargin,
     .font = kTahoma},
    {.id = ControlId::Memo1,
     .kind = ControlKind::kMemo,
     .parent = ControlId::PanelClient,
     .x = 311,
     .y = 1,
     .w = 189,
     .h = 225,
     .items = kHelpLines,
     .colour = kMemoBlue,
     .font = kTahoma},
};

// The order does not follow the places on the screen: Edit4, near the bottom, comes before
// ComboBox4 further up. Labels, panels, the memo and the preview's paint box are left out.
constexpr ui::ControlId kTabOrder[] = {
    ControlId::ComboBox1, ControlId::ComboBox2,   ControlId::ComboBox3,       ControlId::Edit1,
    ControlId::Edit2,     ControlId::Edit3,       ControlId::Edit4,           ControlId::ComboBox4,
    ControlId::Edit7,     ControlId::Edit8,       ControlId::CheckBox1,       ControlId::CheckBox2,
    ControlId::ComboBox5, ControlId::RadioGroup1, ControlId::RadioGroup2,     ControlId::CheckBox3,
    ControlId::CheckBox4, ControlId::Edit5,       ControlId::Edit6,           ControlId::Edit9,
    ControlId::Button1,   ControlId::Button2,     ControlId::CheckBoxPreview,
};

constexpr ui::DialogDesign kDesign{kForm, kControls, kTabOrder};

// Chain mode: the same dialog, the preview pane shortened for the overall dimension's
// controls below it, in the preview's column.
constexpr int32_t kChainH = 56;

// Written out in full because the builders above fix the client panel as parent. The panel covers
// y = 350 to 406, and its lowest control, the edit, ends at 29 + 24 = 53 of its 56.
constexpr ControlLayout kChainRows[] = {
    {.id = ControlId::PanelChain,
     .kind = ControlKind::kPanel,
     .x = kDesignW,
     .y = kClientH + kBottomH - kChainH,
     .w = kPreviewW,
     .h = kChainH,
     .colour = kMoneyGreen,
     .font = kTahoma},
    {.id = ControlId::CheckBoxOverall,
     .kind = ControlKind::kCheckBox,
     .parent = ControlId::PanelChain,
     .x = 8,
     .y = 6,
     .w = 280,
     .h = 17,
     .caption = u"全体寸法（最下点から最上点まで）を作図",
     .colour = kMoneyGreen,
     .font = kTahoma},
    {.id = ControlId::LabelOverall,
     .kind = ControlKind::kLabel,
     .parent = ControlId::PanelChain,
     .x = 8,
     .y = 33,
     .w = 150,
     .h = 13,
     .caption = u"連続寸法線からの距離",
     .colour = kMoneyGreen,
     .font = kTahoma},
    {.id = ControlId::EditOverall,
     .kind = ControlKind::kEdit,
     .parent = ControlId::PanelChain,
     .x = 160,
     .y = 29,
     .w = 57,
     .h = 24,
     .caption = u"8",
     .max_length = 16,
     .font = kTahoma,
     .ime_off = true},
    {.id = ControlId::LabelOverallUnit,
     .kind = ControlKind::kLabel,
     .parent = ControlId::PanelChain,
     .x = 224,
     .y = 33,
     .w = 60,
     .h = 13,
     .caption = u"図寸mm",
     .colour = kMoneyGreen,
     .font = kTahoma},
};

// The array's size is the sum of both tables, so new rows in either are taken in without a change
// here.
constexpr auto kChainControls = [] {
  std::array<ControlLayout, std::size(kControls) + std::size(kChainRows)> rows{};
  size_t n = 0;
  // Each row is taken by value, so shortening it leaves the plain design's table as it is.
  for (ControlLayout row : kControls) {
    if (row.id == ControlId::PanelPreview) {
      // 406 - 56 = 350, exactly where the chain panel begins.
      row.h -= kChainH;
    } else if (row.id == ControlId::PaintBoxPreview) {
      // Shortened by 52 rather than 56: 398 - 52 = 346, which with the margin of 4 above ends at
      // 350, flush with the panel. The margin below is dropped here, since the chain panel follows
      // in the form's colour.
      row.h -= kChainH - kPreviewMargin;
    }
    rows[n++] = row;
  }
  for (const ControlLayout& row : kChainRows) {
    rows[n++] = row;
  }
  return rows;
}();

// The two overall controls come last, after the preview's check box. The 2 in the size must match
// the ids appended below: a smaller number does not compile, a larger one leaves a default id at
// the end.
constexpr auto kChainTabOrder = [] {
  std::array<ui::ControlId, std::size(kTabOrder) + 2> order{};
  size_t n = 0;
  for (const ui::ControlId id : kTabOrder) {
    order[n++] = id;
  }
  order[n++] = ControlId::CheckBoxOverall;
  order[n++] = ControlId::EditOverall;
  return order;
}();

constexpr ui::DialogDesign kChainDesign{kForm, kChainControls, kChainTabOrder};

}  // namespace

const ui::DialogDesign& Form1Design() { return kDesign; }

const ui::DialogDesign& Form1ChainDesign() { return kChainDesign; }

// Serves chain mode too, as both designs hold the same form.
const FormLayout& DialogForm() { return kDesign.form; }

// The plain design's rows, without the chain panel and its controls; chain mode's are reached
// through Form1ChainDesign.
std::span<const ControlLayout> DialogControls() { return kDesign.controls; }

// Looks in the plain design first, then in chain mode's, so the overall dimension's controls are
// found in either mode. An id that both hold gives the plain row: PanelPreview comes back 406
// high, not 350. The result is null when neither design has the id.
const ControlLayout* FindControl(ui::ControlId id) {
  const ControlLayout* row = kDesign.Find(id);
  return row != nullptr ? row : kChainDesign.Find(id);
}

// The plain order, which ends at CheckBoxPreview; chain mode's longer one is in Form1ChainDesign.
std::span<const ui::ControlId> DialogTabOrder() { return kDesign.tab_order; }

}  // namespace vesk
