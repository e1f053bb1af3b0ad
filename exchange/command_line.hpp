// Building the command lines the writers send.
//
// A command writes its line straight into the output buffer: the room for the longest
// line it can make is taken at the end of the last block, the keyword and the numbers
// are written there in place, and Send stores the line. A command line is ASCII
// (keywords, numbers, blanks), so it is written as bytes, the same in either encoding;
// only a text's own characters come after it as code units (entity_commands.cpp).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string_view>

#include "common/numbers.hpp"

namespace vesk::detail {

// Plain decimal at out (room for 11 bytes): -3 gives «-3». Returns the end.
char* WriteInt(char* out, int32_t value);
// Upper-case hexadecimal without leading zeros at out (room for 8 bytes); a negative
// value as its 32-bit two's-complement pattern: 10 gives «A», 16 «10», -1 «FFFFFFFF».
char* WriteHex(char* out, int32_t value);

// Output is the exchange object (TJGdata), which hands out the room (OpenLine) and
// stores the line (CloseLine); a parameter only so that this header needs not its.
template <typename Output>
class CommandLine {
 public:
  // A line that starts with keyword and holds at most `numbers` numbers (reals and
  // integers together), a few blanks and marks besides, and after them a text of at
  // most text_units code units. May throw std::bad_alloc, with the output as it was.
  CommandLine(Output& g, std::string_view keyword, size_t numbers, size_t text_units = 0)
      : g_(g),
        begin_(g.OpenLine(keyword.size() + numbers * kNumberRoom + kPunctuationRoom, text_units)),
        end_(begin_) {
    Ascii(keyword);
  }
  CommandLine(const CommandLine&) = delete;
  CommandLine& operator=(const CommandLine&) = delete;

  CommandLine& Int(int32_t value) {
    end_ = WriteInt(end_, value);
    return *this;
  }
  CommandLine& Hex(int32_t value) {
    end_ = WriteHex(end_, value);
    return *this;
  }
  // Each value in the general format (FloatToText), preceded by one space unless the
  // line is still empty: on «pt», 1 and 2.5 give «pt 1 2.5»; on «», 0 and 1 give «0 1».
  CommandLine& Reals(std::initializer_list<double> values) {
    for (const double v : values) {
      *end_ = ' ';
      end_ += end_ != begin_ ? 1 : 0;
      end_ = WriteFloatText(end_, v);
    }
    return *this;
  }
  // One value in the general format, with nothing before it.
  CommandLine& Real(double value) {
    end_ = WriteFloatText(end_, value);
    return *this;
  }
  // Bytes below 0x80, as they are.
  CommandLine& Ascii(std::string_view ascii) {
    if (!ascii.empty()) {  // an empty view may have no data to copy from
      std::memcpy(end_, ascii.data(), ascii.size());
      end_ += ascii.size();
    }
    return *this;
  }
  // Stores the line, text after what was written, as the next output line (SendMem).
  // Called once; a line never sent is not stored. May throw std::bad_alloc, with the
  // output as it was.
  void Send(std::u16string_view text = {}) { g_.CloseLine(end_, text); }

 private:
  // The room a number takes in a line: a real with the space before it is the longest.
  static constexpr size_t kNumberRoom = kFloatTextRoom + 1;
  // For the blanks and marks between the numbers and the text (« "», «0»).
  static constexpr size_t kPunctuationRoom = 8;

  Output& g_;
  char* begin_;
  char* end_;
};

}  // namespace vesk::detail
