#include <string>

#include "common/numbers.hpp"
#include "tool/construction.hpp"
#include "tool/dim_value.hpp"
#include "tool/form1.hpp"
#include "tool/messages.hpp"
#include "tool/quick_run.hpp"

namespace vesk {
namespace {

double Number(const ui::TEdit& edit) { return TextToFloat(edit.Text); }

// What the user is told when JWC_TEMP.TXT could not be replaced: what failed, why in
// words a user can act on, and that Jw_cad will find nothing drawn.
std::u16string SaveFailureMessage(SaveFailure failure) {
  std::u16string text = u"寸法を JWC_TEMP.TXT に書き込めませんでした。";
  switch (failure) {
    case SaveFailure::kNoPermission:
      text += u"このフォルダーまたはファイルに書き込む権限がありません。";
      break;
    case SaveFailure::kDiskFull:
      text += u"ディスクの空き容量が足りません。";
      break;
    case SaveFailure::kInUse:
      text += u"ファイルが他のプログラムで使用中です。";
      break;
    case SaveFailure::kNone:
    case SaveFailure::kOther:
      break;
  }
  return text + u"何も作図されていません。";
}

}  // namespace

DimSettings TForm1::ReadDimSettings() const {
  DimSettings s;
  s.StartMark = ComboBox1.ItemIndex();
  s.EndMark = ComboBox2.ItemIndex();
  s.MarkScale = Number(Edit1);
  s.ArrowLength = Number(Edit7);
  s.ArrowAngle = Number(Edit8);
  s.TextTypeItem = ComboBox3.ItemIndex();
  s.Prefix = FramingText(Edit2.Text);
  s.Suffix = FramingText(Edit3.Text);
  s.Decimals = ComboBox4.ItemIndex();
  s.Rounding = ComboBox5.ItemIndex();
  s.ZeroDisplay = RadioGroup1.ItemIndex();
  s.Unit = RadioGroup2.ItemIndex();
  s.Grouping = CheckBox1.Checked;
  s.UnitSuffix = CheckBox2.Checked;
  s.FullWidth = CheckBox3.Checked;
  s.DimEntity = CheckBox4.Checked;
  s.Gap = Number(Edit5);
  s.Overshoot = Number(Edit6);
  s.ReverseOvershoot = Number(Edit9);
  return s;
}

// The zero test comes before anything else, so that the user sees the message and
// not a progress text for a run that will draw nothing. Jw_cad's file then keeps
// what Jw_cad wrote.
void TForm1::RunGaibuProc() {
  if (!JG) {
    return;
  }
  const auto report_zero = [this] {
    host_.ShowMessage(std::u16string(kZeroDimensionMessage), ui::MessageKind::kConfirmation);
    last_run_ = RunResult::kZeroDimension;
  };
  if (IsZeroDimension(*JG)) {
    report_zero();
    return;
  }
  SetStatus(u"処理中です");
  const DimSettings settings = ReadDimSettings();
  if (QuickRun) {
    // First, since Jw_cad shows only the last notice and one between coordinates
    // would break them.
    JG->S_Comment(QuickNotice(DimensionValueText(settings, *JG)));
  }
  // Decided by the same feet as IsZeroDimension; checked all the same, so that a
  // buffer without a figure never replaces Jw_cad's file.
  if (ConstructDimension(settings, *JG) == ConstructResult::kZeroDimension) {
    report_zero();
    return;
  }
  SetStatus(u"ファイル生成中です");
  if (!JG->SaveTempFile(ExePath + u"JWC_TEMP.TXT")) {
    ReportSaveFailure(JG->LastSaveFailure());
    return;
  }
  last_run_ = RunResult::kDrawn;
}

// Jw_cad's file stays as Jw_cad wrote it, so Jw_cad reports that nothing was done; the
// user learns why here.
void TForm1::ReportSaveFailure(SaveFailure failure) {
  host_.ShowMessage(SaveFailureMessage(failure), ui::MessageKind::kInformation);
  last_run_ = RunResult::kSaveFailed;
}

}  // namespace vesk
