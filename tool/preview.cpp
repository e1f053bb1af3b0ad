#include "tool/preview.hpp"

#include <cmath>
#include <optional>

#include "common/numbers.hpp"
#include "tool/chain_writer.hpp"
#include "tool/figure_writer.hpp"
#include "tool/messages.hpp"

namespace vesk {
namespace {

// «同じ高さの点 2 個は省きます»: the points a chain leaves out, told beside its figure.
std::u16string ChainPreviewNote(const ChainFigure& chain) {
  if (chain.Dropped == 0) {
    return {};
  }
  return u"同じ高さの点 " + IntToText(static_cast<int32_t>(chain.Dropped)) + u" 個は省きます";
}

Preview Refused(std::u16string_view message) {
  Preview preview;
  preview.message = message;
  return preview;
}

// A figure of finite numbers can still reach so far that its extent overflows; no
// frame would show it.
bool SpansFinitely(const draw::Bounds& b) {
  return std::isfinite(b.x2 - b.x1) && std::isfinite(b.y2 - b.y1);
}

// The bytes SaveTempFile would write for the verdict's figure, written as OK writes it.
std::string FileBytes(const Verdict& verdict, const TJGdata& jg, TJGdata& answer) {
  answer.StopJwwGaibu();  // the last preview's lines go
  answer.S_InitAnswerFor(jg);
  if (verdict.IsChain) {
    WriteChain(verdict.chain, answer);
  } else {
    WriteFigure(verdict.figure, answer);
  }
  return answer.OutputBytes();  // the answer's encoding is the drawing's (S_InitAnswerFor)
}

Preview Figure(const TForm1& form, TJGdata& answer, TJGdata& written) {
  const TJGdata& jg = *form.JG;
  const Verdict verdict = form.Judge();
  if (verdict.kind != VerdictKind::kDrawable) {
    return Refused(verdict.message);
  }
  // Read back through the bytes Jw_cad would get: a character the file's code page
  // cannot hold shows as it will arrive.
  written.DataReset();
  if (!written.ReadTempBytes(FileBytes(verdict, jg, answer))) {
    return Refused(kPreviewCannotShowMessage);
  }
  Preview preview;
  preview.scene.entities = draw::EntityShapes(written, draw::SettingsOf(jg), {});
  draw::PointStyle points = kPreviewPoints;
  if (verdict.IsChain) {
    points.last_no = kChainPreviewLastPoint;  // every point given
    preview.note = ChainPreviewNote(verdict.chain);
  }
  preview.scene.points = draw::IndicatedPointShapes(jg, points);
  const draw::Bounds bounds = draw::BoundsOf(preview.scene);
  preview.frame = draw::FrameAround(bounds);
  if (!SpansFinitely(bounds) || !draw::IsDrawable(preview.frame)) {
    return Refused(kPreviewCannotShowMessage);
  }
  return preview;
}

}  // namespace

Preview PreviewBuilder::Build(const TForm1& form) {
  if (!form.JG) {
    return Refused(kNotStartedByJwCadMessage);
  }
  try {
    return Figure(form, answer_, read_back_);
  } catch (...) {  // only out of memory: the next keystroke tries again
    return Refused(kPreviewCannotShowMessage);
  }
}

Preview BuildPreview(const TForm1& form) { return PreviewBuilder().Build(form); }

}  // namespace vesk
