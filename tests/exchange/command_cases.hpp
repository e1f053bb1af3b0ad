// Tables of (commands -> exact output lines) for the exchange object's writers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/utf.hpp"
#include "exchange/jgdata.hpp"

namespace vesk::testing {

// The buffered lines t_Mem[0 .. t_MemN-1], as UTF-8 for readable failures.
inline std::vector<std::string> WrittenLines(const TJGdata& g) {
  std::vector<std::string> out;
  out.reserve(static_cast<size_t>(std::max(g.t_MemN, 0)));
  for (int32_t i = 0; i < g.t_MemN; ++i) {
    out.push_back(Utf16ToUtf8(g.t_Mem[static_cast<size_t>(i)]));
  }
  return out;
}

struct CommandCase {
  const char* name;
  std::function<void(TJGdata&)> calls;  // run on a fresh object right after S_Init
  std::vector<std::string> lines;       // exactly the lines they must buffer
};

inline void ExpectLines(const std::vector<CommandCase>& cases) {
  for (const CommandCase& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.S_Init();
    c.calls(g);
    EXPECT_EQ(WrittenLines(g), c.lines);
  }
}

}  // namespace vesk::testing
