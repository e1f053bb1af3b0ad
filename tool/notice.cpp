#include "tool/notice.hpp"

namespace vesk {

std::u16string SingleLine(std::u16string text) {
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

}  // namespace vesk
