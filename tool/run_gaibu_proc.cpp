#include <string>

#include "tool/chain_writer.hpp"
#include "tool/figure_writer.hpp"
#include "tool/form1.hpp"
#include "tool/messages.hpp"
#include "tool/notice.hpp"

namespace vesk {
namespace {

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

// A zero dimension is told before anything else, so that the user sees the message and
// not a progress text for a run that will draw nothing. Jw_cad's file then keeps what
// Jw_cad wrote.
RunOutcome TForm1::RunGaibuProc(const Verdict& verdict, bool notice) {
  if (!JG) {
    return RunOutcome::kNotDrawn;
  }
  if (verdict.kind == VerdictKind::kZeroDimension) {
    host_.ShowMessage(std::u16string(kZeroDimensionMessage), ui::MessageKind::kConfirmation);
    return RunOutcome::kNotDrawn;
  }
  if (verdict.kind != VerdictKind::kDrawable) {
    return RunOutcome::kRejected;  // no OK confirms it
  }
  SetStatus(u"処理中です");
  if (notice) {
    // First, since Jw_cad shows only the last notice and one between coordinates
    // would break them.
    const ChainFigure& chain = verdict.chain;
    JG->S_Comment(verdict.IsChain
                      ? ChainNotice(chain.Spans.size(), chain.TotalText, chain.Dropped)
                      : QuickNotice(verdict.figure.Value.Text));
  }
  if (verdict.IsChain) {
    WriteChain(verdict.chain, *JG);
  } else {
    WriteFigure(verdict.figure, *JG);
  }
  SetStatus(u"ファイル生成中です");
  if (!JG->SaveTempFile(ExePath + u"JWC_TEMP.TXT")) {
    ReportSaveFailure(JG->LastSaveFailure());
    return RunOutcome::kSaveFailed;
  }
  return RunOutcome::kDrawn;
}

// Jw_cad's file stays as Jw_cad wrote it, so Jw_cad reports that nothing was done; the
// user learns why here.
void TForm1::ReportSaveFailure(SaveFailure failure) {
  host_.ShowMessage(SaveFailureMessage(failure), ui::MessageKind::kInformation);
}

}  // namespace vesk
