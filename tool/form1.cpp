#include "tool/form1.hpp"

#include <span>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "common/numbers.hpp"
#include "tool/control_bindings.hpp"
#include "tool/layout.hpp"
#include "tool/messages.hpp"
#include "tool/trial_construction.hpp"

namespace vesk {
namespace {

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

// The OK checks, in the order they run; only the first failing one is reported.
struct EntryCheck {
  bool (*passes)(const TForm1&);
  std::u16string_view message;
  ControlId focus;
};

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
    std::visit([&](auto TForm1::*model) { LoadDesign(this->*model, Design(binding.id)); },
               binding.model);
  }
}

void TForm1::ShowSteps() {
  DatFile = ExePath + u"dorn.dat";
  LabelM.Caption.clear();
  OKflag = false;
  last_run_ = RunResult::kNotRun;
  JG = std::make_unique<TJGdata>();
  // Without Jw_cad's file there is nothing to measure; a dialog that opened anyway
  // would only end in a zero dimension.
  if (!JG->OpenTempFile(ExePath + u"JWC_TEMP.TXT")) {
    JG.reset();
    last_run_ = RunResult::kNoExchangeFile;
    host_.ShowMessage(std::u16string(kNotStartedByJwCadMessage), ui::MessageKind::kInformation);
    host_.Close();
    return;
  }
  JG->S_Init();
  BuildTextTypeItems();
  OpenDatFile();
  host_.SetWindowPos({Fmx, Fmy});
}

void TForm1::BuildTextTypeItems() {
  std::vector<std::u16string> items;
  items.push_back(CurrentTypeItem(JG->CurMjs));
  for (int32_t i = 1; i <= 10; ++i) {
    items.push_back(TextTypeItem(i, JG->Mojisyu[static_cast<size_t>(i)]));
  }
  ComboBox3.SetItems(std::move(items));
}

std::optional<TForm1::EntryFault> TForm1::FirstEntryFault() const {
  for (const EntryCheck& check : kEntryChecks) {
    if (!check.passes(*this)) {
      return EntryFault{check.message, check.focus};
    }
  }
  return std::nullopt;
}

void TForm1::OkSteps() {
  if (const std::optional<EntryFault> fault = FirstEntryFault()) {
    ShowEntryFault(std::u16string(fault->message), fault->focus);
    return;
  }
  // The focus stays where it is: the culprit may be any of the lengths, or the scale.
  if (!FigureIsDrawable()) {
    host_.ShowMessage(std::u16string(kFigureTooLargeMessage), ui::MessageKind::kInformation);
    return;
  }
  OKflag = true;
  host_.Close();
}

// A zero dimension passes: the construction reports it itself after closing. So does a
// trial that ran out of memory: it proves nothing about the figure.
bool TForm1::FigureIsDrawable() const {
  try {
    return !JG || IsFinite(TryConstruction(ReadDimSettings(), *JG));
  } catch (...) {
    return true;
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

void TForm1::CloseSteps() {
  if (OKflag && JG) {
    RunGaibuProc();
    const ui::WindowPos pos = host_.GetWindowPos();
    Fmx = pos.x;
    Fmy = pos.y;
    if (!QuickRun) {
      SaveDatFile();
    }
  }
  JG.reset();
}

void TForm1::SetStatus(const std::u16string& caption) {
  LabelM.Caption = caption;
  host_.RepaintLabel(ControlId::LabelM, caption);
}

}  // namespace vesk
