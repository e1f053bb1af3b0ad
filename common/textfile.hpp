// Whole text files as lines: the exchange file and the settings file.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace vesk {

enum class TextEncoding {
  kAnsi,     // code page 932, no byte-order mark
  kUtf8,     // UTF-8 with byte-order mark
  kUtf16LE,  // read only
  kUtf16BE,  // read only
};

struct TextLines {
  TextEncoding encoding = TextEncoding::kAnsi;
  std::vector<std::u16string> lines;
};

// Loads a whole file: a byte-order mark selects UTF-8 or UTF-16 LE/BE, anything
// else is code page 932; a NUL ends the text; CR LF, LF and CR end lines; an empty
// last line after the final break does not count. nullopt when the file cannot be
// opened or read (a folder, no access); undecodable bytes never fail the load.
std::optional<TextLines> LoadTextLines(const std::u16string& path);

// Writes lines[0 .. count-1], each followed by CR LF, as UTF-8 with its byte-order
// mark or as code page 932 ("?" for what it cannot hold). The file is written to a
// temporary file in the same folder and renamed over path, so the old file stays
// whole until the new one is complete; on failure the old file is untouched and no
// temporary file remains. Returns false on failure; never throws.
bool SaveTextLines(const std::u16string& path, const std::vector<std::u16string>& lines,
                   size_t count, TextEncoding encoding);

}  // namespace vesk
