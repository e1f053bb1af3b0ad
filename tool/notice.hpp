// The notice line that opens quick mode's answer: Jw_cad shows it while it draws.
#pragma once

#include <cstddef>
#include <string>

namespace vesk {

// Jw_cad shows one line: a line break would end the message, a NUL the file. Each of
// them becomes a space.
std::u16string SingleLine(std::u16string text);

// The notice of a drawn answer, one line: «寸法 3,640 を前回の設定で作図しました（設定の
// 変更は vesk.bat）» for the value text «3,640».
std::u16string QuickNotice(const std::u16string& value_text);

// The notice of a drawn chain: «連続寸法 4 区間（全体 9,850）を前回の設定で作図しました（設定の
// 変更は vesk-chain.bat）», and how many points were left out as level with another.
std::u16string ChainNotice(size_t spans, const std::u16string& total_text, size_t dropped);

}  // namespace vesk
