// Generated exchange files for the benchmarks: a mix of every entity kind with
// attribute lines between them, as a large Jw_cad selection looks.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vesk::bench {

// The lines of an exchange file with about `entities` entities (settings first).
std::vector<std::u16string> GenerateExchangeLines(int32_t entities);

// Writes them to a file in the system's temporary folder, UTF-8 (with byte-order
// mark) or code page 932; returns its path. The same arguments give the same file.
std::string WriteExchangeFile(int32_t entities, bool utf8);

}  // namespace vesk::bench
