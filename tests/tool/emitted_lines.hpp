// What a TJGdata has collected in its output buffer, as UTF-8 so that a failing
// comparison shows readable lines.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "common/utf.hpp"
#include "exchange/jgdata.hpp"

namespace vesk {

inline std::vector<std::string> EmittedLines(const TJGdata& jg) {
  std::vector<std::string> lines;
  lines.reserve(static_cast<size_t>(jg.t_MemN > 0 ? jg.t_MemN : 0));
  for (int32_t i = 0; i < jg.t_MemN; ++i) {
    lines.push_back(Utf16ToUtf8(jg.t_Mem[static_cast<size_t>(i)]));
  }
  return lines;
}

// The listings joined in order.
inline std::vector<std::string> Joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> all;
  for (const auto& part : parts) {
    all.insert(all.end(), part.begin(), part.end());
  }
  return all;
}

}  // namespace vesk
