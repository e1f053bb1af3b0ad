// The tool's messages that more than one place shows: the message box after OK and the
// preview pane say the same thing about the same values.
#pragma once

#include <string_view>

namespace vesk {

inline constexpr std::u16string_view kZeroDimensionMessage =
    u"寸法が「0」になりますので作図出来ません";

// Absurd lengths (a gap of 1e300 at a scale of 1e10) overflow to infinity; Jw_cad
// cannot draw such a figure, and the lengths in 図寸mm are what the user can mend.
inline constexpr std::u16string_view kFigureTooLargeMessage =
    u"設定値が大きすぎるため寸法を作図できません。図寸mm の長さの設定を見直して下さい。";

inline constexpr std::u16string_view kNotStartedByJwCadMessage =
    u"JWC_TEMP.TXT が見つからないか読み込めません。このツールは Jw_cad の「外部変形」から "
    u"vesk.bat を選んで起動して下さい。";

// Chain mode's own entry check: the overall dimension's distance, a number of at least 0.
inline constexpr std::u16string_view kOverallDistanceMessage =
    u"全体寸法の連続寸法線からの距離\u3000を入力して下さい";

// The preview's own: a figure whose numbers are finite but whose picture is not (its
// extent overflows), or a preview that ran out of memory.
inline constexpr std::u16string_view kPreviewCannotShowMessage =
    u"この設定では寸法をプレビューできません";

}  // namespace vesk
