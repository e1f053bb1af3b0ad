/*
 * Builds the notices of drawn answers by joining fixed wording with value texts and counts, then
 * passing the whole line through SingleLine.
 */
#include "tool/notice.hpp"

#include "common/numbers.hpp"

namespace vesk {

std::u16string SingleLine(std::u16string text) {
  // Replaced one for one, so the length stays and CR LF becomes two spaces.
  for (char16_t& c : text) {
    if (c == u'\r' || c == u'\n' || c == u'\0') {
      c = u' ';
    }
  }
  return text;
}

std::u16string QuickNotice(const std::u16string& value_text) {
  return SingleLine(u"寸法 " + value_text +
                    u" を前回の設定で作図しました（設定の変更は vesk.bat）");
}

std::u16string ChainNotice(size_t spans, const std::u16string& total_text, size_t dropped) {
  std::u16string text = u"連続寸法 " + IntToText(static_cast<int32_t>(spans)) + u" 区間（全体 " +
                        total_text + u"）を前回の設定で作図しました";
  // Zero dropped points add no clause; 2 gives «2 個».
  if (dropped > 0) {
    text += u"（同じ高さの点 " + IntToText(static_cast<int32_t>(dropped)) + u" 個は省きました）";
  }
  return SingleLine(text + u"（設定の変更は vesk-chain.bat）");
}

}  // namespace vesk
