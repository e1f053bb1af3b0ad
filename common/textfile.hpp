// Whole text files as lines: the exchange file and the settings file.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/save_failure.hpp"
#include "common/save_faults.hpp"
#include "common/text_codec.hpp"
#include "common/text_lines.hpp"

namespace vesk {

// Loads a whole file: a byte-order mark selects UTF-8 or UTF-16 LE/BE, anything
// else is code page 932; a NUL ends the text; CR LF, LF and CR end lines; an empty
// last line after the final break does not count. nullopt when the file cannot be
// opened or read (a folder, no access); undecodable bytes never fail the load.
std::optional<TextLines> LoadTextLines(const std::u16string& path);

// A whole file's bytes, as LoadTextLines reads them: nullopt when it cannot be opened
// or read, or is no regular file (a folder, a pipe, a device). Never throws.
std::optional<std::string> LoadFileBytes(const std::u16string& path);

// Writes lines[0 .. count-1], each followed by CR LF, as UTF-8 with its byte-order
// mark or as code page 932 ("?" for what it cannot hold). The file is written to a
// temporary file in the same folder and renamed over path, so the old file stays
// whole until the new one is complete; on failure the old file is untouched and no
// temporary file remains. When another program holds the file (or the temporary one)
// the rename is tried again for about two seconds (common/save_retry.hpp). A path that
// is a symbolic link is saved through: the file the link ends at is replaced (or, on
// POSIX, created when the link dangles) and the link stays. A read-only file is never
// replaced (kNoPermission). Returns false on failure; never throws.
bool SaveTextLines(const std::u16string& path, TextLineList lines, size_t count,
                   TextEncoding encoding);
// The same, telling why it failed: failure is kNone after a save, else the reason.
bool SaveTextLines(const std::u16string& path, TextLineList lines, size_t count,
                   TextEncoding encoding, SaveFailure& failure);

// Writes bytes as they are, with the same atomic save as SaveTextLines (and the same
// fault steps): for files that are not lines of text in the tool's encodings.
bool SaveFileBytes(const std::u16string& path, std::string_view bytes);

// Writes the blocks one after another, as they are, with the same atomic save, retries
// and fault steps as SaveTextLines: for a file made in pieces that are never joined in
// memory. failure is kNone after a save, else the reason; never throws.
bool SaveFileBlocks(const std::u16string& path, std::span<const std::string_view> blocks,
                    SaveFailure& failure);

}  // namespace vesk
