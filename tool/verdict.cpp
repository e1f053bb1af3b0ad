#include "tool/verdict.hpp"

#include "tool/construction.hpp"
#include "tool/messages.hpp"

namespace vesk {

Verdict Judge(const std::optional<EntryFault>& fault, const DimSettings& settings,
              const TJGdata* jg) {
  Verdict verdict;
  if (jg == nullptr) {
    verdict.message = kNotStartedByJwCadMessage;
    return verdict;
  }
  if (fault) {
    verdict.kind = VerdictKind::kEntryFault;
    verdict.message = fault->message;
    verdict.focus = fault->focus;
    return verdict;
  }
  verdict.figure = BuildFigure(settings, *jg);
  if (IsZeroDimension(verdict.figure)) {
    verdict.kind = VerdictKind::kZeroDimension;
    verdict.message = kZeroDimensionMessage;
  } else if (!IsFinite(verdict.figure)) {
    verdict.kind = VerdictKind::kTooLarge;
    verdict.message = kFigureTooLargeMessage;
  } else {
    verdict.kind = VerdictKind::kDrawable;
  }
  return verdict;
}

}  // namespace vesk
