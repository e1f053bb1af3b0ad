// Standard output and error for batch mode. On Windows the tool is a window program, so
// the streams are whatever its starter handed over: a redirected file or pipe, or the
// console of the command prompt it was started from.
#pragma once

#include <string_view>

namespace vesk::app {

enum class StdStream { kOut, kErr };

// Writes UTF-8 text to the stream. A console shows it in UTF-16 whatever its code page;
// a file or pipe gets the UTF-8 bytes. Nothing happens when there is no stream at all.
void WriteStd(StdStream stream, std::string_view utf8);

}  // namespace vesk::app
