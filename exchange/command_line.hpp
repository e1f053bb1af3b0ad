// Building the command lines the writers hand to SendMem.
//
// Every command assembles its line in one buffer that lives for the whole thread and
// is only cleared between lines, so numbers are appended in place and no temporary
// text is made per number. A command line is ASCII (keywords, numbers, blanks), so it
// is built as bytes, which the output buffer stores as they are, in either encoding;
// only a text's own characters come after it as code units (entity_commands.cpp).
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace vesk::detail {

// The line buffer, cleared and holding keyword. The reference stays valid until the
// next call; a command finishes its line before it starts another one.
std::string& StartCommandLine(std::string_view keyword);

// Plain decimal: -3 gives «-3».
void AppendInt(std::string& line, int32_t value);

// Upper-case hexadecimal without leading zeros; a negative value as its 32-bit
// two's-complement pattern: 10 gives «A», 16 «10», -1 «FFFFFFFF».
void AppendHex(std::string& line, int32_t value);

// Each value in the general format (FloatToText), preceded by one space unless the
// line is still empty: on «pt», 1 and 2.5 give «pt 1 2.5»; on «», 0 and 1 give «0 1».
void AppendReals(std::string& line, std::initializer_list<double> values);

}  // namespace vesk::detail
