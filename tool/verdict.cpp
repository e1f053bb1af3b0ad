/*
 * Reduces the dialog's values and the drawing to one Verdict, through two entry points that differ
 * in the figure they build. Both run the same early test first; jg is dereferenced and a figure
 * built and classified only when that test gives no verdict.
 */
#include "tool/verdict.hpp"

#include "tool/chain.hpp"
#include "tool/construction.hpp"
#include "tool/messages.hpp"

namespace vesk {

namespace {

// The steps before any figure: no drawing, then the entry checks. True when the verdict
// is given by them.
bool JudgedBeforeTheFigure(const std::optional<EntryFault>& fault, const TJGdata* jg,
                           Verdict& verdict) {
  if (jg == nullptr) {
    // The kind is not set here: it keeps its default, kNoDrawing, so the verdict must arrive
    // freshly constructed.
    verdict.message = kNotStartedByJwCadMessage;
    return true;
  }
  if (fault) {
    verdict.kind = VerdictKind::kEntryFault;
    verdict.message = fault->message;
    verdict.focus = fault->focus;
    return true;
  }
  return false;
}

void JudgeFigure(bool zero, bool finite, Verdict& verdict) {
  // Zero is tested first, so a figure that is also not finite still counts as a zero dimension.
  if (zero) {
    verdict.kind = VerdictKind::kZeroDimension;
    verdict.message = kZeroDimensionMessage;
  } else if (!finite) {
    verdict.kind = VerdictKind::kTooLarge;
    verdict.message = kFigureTooLargeMessage;
  } else {
    verdict.kind = VerdictKind::kDrawable;
  }
}

}  // namespace

Verdict Judge(const std::optional<EntryFault>& fault, const DimSettings& settings,
              const TJGdata* jg) {
  Verdict verdict;
  if (!JudgedBeforeTheFigure(fault, jg, verdict)) {
    verdict.figure = BuildFigure(settings, *jg);
    JudgeFigure(IsZeroDimension(verdict.figure), IsFinite(verdict.figure), verdict);
  }
  return verdict;
}

Verdict JudgeChain(const std::optional<EntryFault>& fault, const DimSettings& settings,
                   const ChainSettings& chain, const TJGdata* jg) {
  Verdict verdict;
  verdict.IsChain = true;
  if (!JudgedBeforeTheFigure(fault, jg, verdict)) {
    verdict.chain = BuildChain(settings, chain, *jg);
    // A chain is zero when it has no spans.
    JudgeFigure(verdict.chain.Spans.empty(), IsFinite(verdict.chain), verdict);
  }
  return verdict;
}

}  // namespace vesk
