#include "tool/form1.hpp"

#include <array>
#include <new>
#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/numbers.hpp"
#include "tool/control_bindings.hpp"
#include "tool/dim_value.hpp"
#include "tool/layout.hpp"
#include "tool/messages.hpp"

namespace vesk {
namespace {

// An id without a row yields an all-default record, so the loaders below need no null check.
// kNothing is static because the returned reference outlives the call.
const ControlLayout& Design(ControlId id) {
  static const ControlLayout kNothing{};
  const ControlLayout* row = FindControl(id);
  return row != nullptr ? *row : kNothing;
}

std::vector<std::u16string> Texts(std::span<const std::u16string_view> items) {
  return {items.begin(), items.end()};
}

// A model at its control's design default (its row in tool/layout.cpp).
void LoadDesign(ui::TComboBox& box, const ControlLayout& d) {
  box.SetItems(Texts(d.items));
  box.SetItemIndex(d.item_index);
}

void LoadDesign(ui::TEdit& edit, const ControlLayout& d) {
  edit.Text = d.caption;
  edit.MaxLength = d.max_length;
  edit.ImeOff = d.ime_off;
}

void LoadDesign(ui::TCheckBox& box, const ControlLayout& d) {
  box.Caption = d.caption;
  box.Checked = d.checked;
}

void LoadDesign(ui::TRadioGroup& group, const ControlLayout& d) {
  group.Caption = d.caption;
  group.Items = Texts(d.items);
  group.Columns = d.columns;
  group.SetItemIndex(d.item_index);
}

void LoadDesign(ui::TLabel& label, const ControlLayout& d) { label.Caption = d.caption; }

void LoadDesign(ui::TMemo& memo, const ControlLayout& d) { memo.Lines = Texts(d.items); }

double Number(const ui::TEdit& edit) { return TextToFloat(edit.Text); }

// TextToFloat gives 0 for a text that is no number; a text that is a zero («0», «-0.0»,
// « 0e5») is told apart by its characters: only zeros among its digits.
bool IsNumberText(std::u16string_view text) {
  if (TextToFloat(text) != 0.0) {
    return true;
  }
  const size_t start = text.find_first_not_of(u' ');
  if (start == std::u16string_view::npos) {
    return false;
  }
  std::u16string_view rest = text.substr(start);
  if (rest.front() == u'+' || rest.front() == u'-') {
    rest.remove_prefix(1);
  }
  const std::u16string_view mantissa = rest.substr(0, rest.find_first_of(u"eE"));
  return mantissa.find(u'0') != std::u16string_view::npos &&
         mantissa.find_first_not_of(u"0.") == std::u16string_view::npos &&
         mantissa.find(u'.') == mantissa.rfind(u'.') &&
         TextToFloat(std::u16string(u"1") + std::u16string(rest.substr(mantissa.size()))) != 0.0;
}

// The OK checks, in the order they run; only the first failing one is reported.
struct EntryCheck {
  // A lambda without captures converts to a plain function pointer, which lets the whole table be
  // constexpr.
  bool (*passes)(const TForm1&);
  std::u16string_view message;
  ControlId focus;
};

// Limits differ by field: Edit7 takes values above 0 up to and including 1000, Edit8 strictly
// between 0 and 180, and Edit1 anything above 0, while Edit5, Edit6 and Edit9 also accept 0. With
// Edit7 at 0 and Edit8 at 180 both rows fail, but only Edit7 is reported because its row comes
// first. Edit2, Edit3 and Edit4 have no row, so OK never refuses them by themselves.
constexpr EntryCheck kEntryChecks[] = {
    {[](const TForm1& f) { return f.ComboBox1.ItemIndex() >= 0; },
     u"始点側の端点・矢印を指定して下さい", ControlId::ComboBox1},
    {[](const TForm1& f) { return f.ComboBox2.ItemIndex() >= 0; },
     u"終点側の端点・矢印を指定して下さい", ControlId::ComboBox2},
    {[](const TForm1& f) { return Number(f.Edit1) > 0.0; },
     u"端点（点マーカ）の倍率を指定して下さい", ControlId::Edit1},
    {[](const TForm1& f) { return Number(f.Edit7) > 0.0 && Number(f.Edit7) <= 1000.0; },
     u"矢印の長さを入力して下さい", ControlId::Edit7},
    {[](const TForm1& f) { return Number(f.Edit8) > 0.0 && Number(f.Edit8) < 180.0; },
     u"矢印の角度を入力して下さい", ControlId::Edit8},
    {[](const TForm1& f) { return f.ComboBox3.ItemIndex() >= 0; },
     u"寸法値の文字種類を指定して下さい", ControlId::ComboBox3},
    {[](const TForm1& f) { return f.ComboBox4.ItemIndex() >= 0; }, u"寸法値の精度を指定して下さい",
     ControlId::ComboBox4},
    {[](const TForm1& f) { return f.ComboBox5.ItemIndex() >= 0; },
     u"寸法値の丸め方法を指定して下さい", ControlId::ComboBox5},
    {[](const TForm1& f) { return f.RadioGroup1.ItemIndex() >= 0; },
     u"寸法値の小数点以下０表示を無しか有りか指定して下さい", ControlId::RadioGroup1},
    {[](const TForm1& f) { return f.RadioGroup2.ItemIndex() >= 0; },
     u"寸法値の単位をmmかｍか指定して下さい", ControlId::RadioGroup2},
    {[](const TForm1& f) { return Number(f.Edit5) >= 0.0; },
     u"計測点と寸法補助線の距離\u3000を入力して下さい", ControlId::Edit5},
    {[](const TForm1& f) { return Number(f.Edit6) >= 0.0; },
     u"寸法補助線のはみ出し距離\u3000を入力して下さい", ControlId::Edit6},
    {[](const TForm1& f) { return Number(f.Edit9) >= 0.0; },
     u"逆矢印の寸法はみだし距離\u3000を入力して下さい", ControlId::Edit9},
};

// The end-mark lists' items, in the dialog's order.
constexpr std::array<EndMarkKind, 12> kEndMarkItems = {
    EndMarkKind::kLineArrow,      EndMarkKind::kTriangle,     EndMarkKind::kSquare,
    EndMarkKind::kRing,           EndMarkKind::kCircle,       EndMarkKind::kFilledSquare,
    EndMarkKind::kFilledTriangle, EndMarkKind::kFilledCircle, EndMarkKind::kTilde,
    EndMarkKind::kChevron,        EndMarkKind::kSlash,        EndMarkKind::kTriangleAlt,
};

// The rounding list: 切り捨て, 切り上げ, 四捨五入.
constexpr std::array<ValueRounding, 3> kRoundingItems = {ValueRounding::kDown, ValueRounding::kUp,
                                                         ValueRounding::kHalfUp};

// No item is taken only while an entry check refuses OK; the settings are not used then.
EndMarkKind EndMarkOfItem(int32_t item) {
  return item >= 0 && item < static_cast<int32_t>(kEndMarkItems.size())
             ? kEndMarkItems[static_cast<size_t>(item)]
             : EndMarkKind::kLineArrow;
}

ValueRounding RoundingOfItem(int32_t item) {
  return item >= 0 && item < static_cast<int32_t>(kRoundingItems.size())
             ? kRoundingItems[static_cast<size_t>(item)]
             : ValueRounding::kHalfUp;
}

// The zero-display group: 無 (trimmed), 有 (kept); the unit group: mm, ｍ.
constexpr int32_t kZerosKeptItem = 1;
constexpr int32_t kMetreItem = 1;

// «現在の文字種(No5)», or «現在の文字種(Free)» for the free size.
std::u16string CurrentTypeItem(int32_t cur_mjs) {
  std::u16string item = u"現在の文字種(";
  item += cur_mjs != 0 ? u"No" + IntToText(cur_mjs) + u")" : std::u16string(u"Free)");
  return item;
}

// «No1: W3 H3 D0».
std::u16string TextTypeItem(int32_t no, const TJwwMojisyu& type) {
  return u"No" + IntToText(no) + u":" + u" W" + FloatToText(type.mw) + u" H" +
         FloatToText(type.mh) + u" D" + FloatToText(type.md);
}

}  // namespace

TForm1::TForm1(ui::Host& host, std::u16string exe_path)
    : ExePath(std::move(exe_path)), host_(host) {
  SetDesignDefaults();
}

TForm1::~TForm1() = default;

void TForm1::SetDesignDefaults() {
  for (const ControlBinding& binding : kForm1Bindings) {
    std::visit([&](auto Form1Controls::*model) { LoadDesign(this->*model, Design(binding.id)); },
               binding.model);
  }
}

// temp_bytes and settings: the files' contents as read already, or nullptr to read
// them here.
void TForm1::ShowSteps(const std::optional<std::string>* temp_bytes,
                       const std::optional<TextLines>* settings) {
  DatFile = ExePath + u"dorn.dat";
  LabelM.Caption.clear();
  OKflag = false;
  JG = std::make_unique<TJGdata>();
  // Without Jw_cad's file there is nothing to measure; a dialog that opened anyway
  // would only end in a zero dimension.
  const bool read = temp_bytes == nullptr ? JG->OpenTempFile(ExePath + u"JWC_TEMP.TXT")
                                          : temp_bytes->has_value() && ReadWhole(**temp_bytes);
  if (!read) {
    JG.reset();
    host_.ShowMessage(std::u16string(kNotStartedByJwCadMessage), ui::MessageKind::kInformation);
    host_.Close();
    return;
  }
  JG->S_Init();
  BuildTextTypeItems();
  if (settings == nullptr) {
    OpenDatFile();
  } else {
    RestoreSettings(*settings);
  }
  host_.SetWindowPos({Fmx, Fmy});
}

// A part of a drawing must not pass for the whole: a read from memory that ran out of
// it stops the step as the file's read would.
bool TForm1::ReadWhole(const std::string& temp_bytes) {
  if (!JG->ReadTempBytes(temp_bytes)) {
    throw std::bad_alloc();
  }
  return true;
}

// Builds eleven items. Item 0 is the current type and items 1 to 10 are No1 to No10, so the item
// index equals the text type's number. Mojisyu must therefore reach index 10.
void TForm1::BuildTextTypeItems() {
  std::vector<std::u16string> items;
  items.push_back(CurrentTypeItem(JG->CurMjs));
  for (int32_t i = 1; i <= 10; ++i) {
    items.push_back(TextTypeItem(i, JG->Mojisyu[static_cast<size_t>(i)]));
  }
  ComboBox3.SetItems(std::move(items));
}

std::optional<EntryFault> TForm1::FirstEntryFault() const {
  for (const EntryCheck& check : kEntryChecks) {
    if (!check.passes(*this)) {
      return EntryFault{check.message, check.focus};
    }
  }
  // Chain mode's own, after every check the single dimension shares.
  if (ChainMode && !(IsNumberText(EditOverall.Text) && Number(EditOverall) >= 0.0)) {
    return EntryFault{kOverallDistanceMessage, ControlId::EditOverall};
  }
  return std::nullopt;
}

ChainSettings TForm1::ReadChainSettings() const {
  return {CheckBoxOverall.Checked, Number(EditOverall)};
}

DimSettings TForm1::ReadDimSettings() const {
  DimSettings s;
  s.StartMark = EndMarkOfItem(ComboBox1.ItemIndex());
  s.EndMark = EndMarkOfItem(ComboBox2.ItemIndex());
  s.MarkScale = Number(Edit1);
  s.ArrowLength = Number(Edit7);
  s.ArrowAngle = Number(Edit8);
  s.TextType = ComboBox3.ItemIndex();  // item 0 is the current type, k is type k
  s.Prefix = FramingText(Edit2.Text);
  s.Suffix = FramingText(Edit3.Text);
  s.Decimals = ComboBox4.ItemIndex();  // item k shows k decimals
  s.Rounding = RoundingOfItem(ComboBox5.ItemIndex());
  s.KeepZeros = RadioGroup1.ItemIndex() == kZerosKeptItem;
  s.Unit = RadioGroup2.ItemIndex() == kMetreItem ? ValueUnit::kMetre : ValueUnit::kMillimetre;
  s.Grouping = CheckBox1.Checked;
  s.UnitSuffix = CheckBox2.Checked;
  s.FullWidth = CheckBox3.Checked;
  s.DimEntity = CheckBox4.Checked;
  s.Gap = Number(Edit5);
  s.Overshoot = Number(Edit6);
  s.ReverseOvershoot = Number(Edit9);
  return s;
}

Verdict TForm1::Judge() const {
  if (!JG) {
    return vesk::Judge(std::nullopt, DimSettings(), nullptr);
  }
  if (ChainMode) {
    return JudgeChain(FirstEntryFault(), ReadDimSettings(), ReadChainSettings(), JG.get());
  }
  return vesk::Judge(FirstEntryFault(), ReadDimSettings(), JG.get());
}

// A zero dimension confirms: the run after OK reports it, and dorn.dat keeps the
// settings all the same. The focus stays where it is for a figure too large: the
// culprit may be any of the lengths, or the scale.
Verdict TForm1::OkSteps() {
  Verdict verdict = Judge();
  switch (verdict.kind) {
    case VerdictKind::kEntryFault:
      ShowEntryFault(std::u16string(verdict.message), verdict.focus);
      break;
    case VerdictKind::kTooLarge:
      host_.ShowMessage(std::u16string(verdict.message), ui::MessageKind::kInformation);
      break;
    case VerdictKind::kNoDrawing:
      break;
    case VerdictKind::kZeroDimension:
    case VerdictKind::kDrawable:
      OKflag = true;
      break;
  }
  return verdict;
}

// The outcome is set as soon as it is known, so that running out of memory afterwards
// (saving dorn.dat) does not pass a drawn answer off as nothing drawn.
void TForm1::ConfirmedSteps(const Verdict& verdict, const RunOptions& options,
                            RunOutcome& outcome) {
  if (!OKflag || !JG) {
    return;
  }
  outcome = RunGaibuProc(verdict, options.Notice);
  const ui::WindowPos pos = host_.GetWindowPos();
  Fmx = pos.x;
  Fmy = pos.y;
  DatSaveFailed = options.SaveSettings;
  if (options.SaveSettings) {
    DatSaveFailed = !SaveDatFile();
  }
}

void TForm1::ShowEntryFault(const std::u16string& message, ui::ControlId focus) {
  host_.ShowMessage(message, ui::MessageKind::kInformation);
  host_.FocusControl(focus);
}

void TForm1::Button2Click() {
  OKflag = false;
  host_.Close();
}

void TForm1::CloseSteps() { JG.reset(); }

// Changing the model alone does not reach the screen, so the host is told to repaint the label as
// well.
void TForm1::SetStatus(const std::u16string& caption) {
  LabelM.Caption = caption;
  host_.RepaintLabel(ControlId::LabelM, caption);
}

}  // namespace vesk
