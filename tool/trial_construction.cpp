/*
 * Builds a figure on a scratch exchange object and hands back its command lines as text, which are
 * then searched for numbers that are not finite. A result without lines also counts as finite, so
 * callers look at the construction's result first.
 */
#include "tool/trial_construction.hpp"

#include <algorithm>

namespace vesk {
namespace {

constexpr std::u16string_view kNonFiniteTokens[] = {u"INF", u"-INF", u"NAN"};

// Everything ConstructDimension and the commands it calls read from the drawing.
void CopyConstructionInputs(const TJGdata& from, TJGdata& to) {
  // An input that ConstructDimension starts to read has to be copied here too, or the trial would
  // differ from the real run.
  to.MojiCode = from.MojiCode;
  to.Jikukaku = from.Jikukaku;
  to.LGrpScale = from.LGrpScale;
  to.Mojisyu = from.Mojisyu;
  to.WidF = from.WidF;
  to.CurLGrp = from.CurLGrp;
  to.CurLay = from.CurLay;
  to.CurCol = from.CurCol;
  to.CurLtp = from.CurLtp;
  to.CurWid = from.CurWid;
  to.CurMjs = from.CurMjs;
  to.CurMjsW = from.CurMjsW;
  to.CurMjsH = from.CurMjsH;
  to.CurMjsD = from.CurMjsD;
  to.CurMjsC = from.CurMjsC;
  to.CurFont = from.CurFont;
  to.IPoints = from.IPoints;
  to.IPointN = from.IPointN;
}

bool IsNonFiniteToken(std::u16string_view token) {
  return std::find(std::begin(kNonFiniteTokens), std::end(kNonFiniteTokens), token) !=
         std::end(kNonFiniteTokens);
}

}  // namespace

TrialFigure TryConstruction(const DimSettings& settings, const TJGdata& jg) {
  TJGdata scratch;
  CopyConstructionInputs(jg, scratch);
  scratch.S_Init();
  TrialFigure figure;
  figure.result = ConstructDimension(settings, scratch);
  // A negative count would turn into a huge size_t, hence the clamp before the cast.
  const size_t count = static_cast<size_t>(std::max(scratch.t_MemN, 0));
  figure.lines.reserve(count);
  for (size_t i = 0; i < count && i < scratch.t_Mem.size(); ++i) {
    figure.lines.emplace_back(scratch.t_Mem[i]);
  }
  return figure;
}

bool HasNonFiniteNumber(std::u16string_view line) {
  const std::u16string_view numbers = line.substr(0, line.find(u'"'));
  size_t start = 0;
  while (start < numbers.size()) {
    // Without a further space the token runs to the end: «0 INF» gives «0», then «INF» at 2 to 5.
    // Doubled spaces give an empty token, which matches nothing.
    const size_t space = std::min(numbers.find(u' ', start), numbers.size());
    if (IsNonFiniteToken(numbers.substr(start, space - start))) {
      return true;
    }
    start = space + 1;
  }
  return false;
}

bool IsFinite(const TrialFigure& figure) {
  return std::none_of(figure.lines.begin(), figure.lines.end(),
                      [](const std::u16string& line) { return HasNonFiniteNumber(line); });
}

}  // namespace vesk
