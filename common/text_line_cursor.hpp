// The lines of a text file one at a time, read once from the disk in pieces: what lets
// the exchange reader take a file of millions of lines without a string per line.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_lines.hpp"

namespace vesk {

// One line as a TextLineCursor hands it out. A line whose bytes are all below 0x80
// is those characters in code page 932 and in UTF-8 alike: it comes as its bytes,
// undecoded; any other line as its decoded text.
struct CursorLine {
  bool ascii = true;
  std::string_view bytes;    // when ascii
  std::u16string_view text;  // when not
};

// The lines of a text one at a time, exactly as LoadTextLines and DecodeTextLines
// split and decode them, from bytes in memory or from a file read piece by piece: a
// file of millions of lines is read once, without a string per line and without
// holding the whole file (a UTF-16 file, which the tool never writes, is read whole).
class TextLineCursor {
 public:
  // Over bytes in memory, which must outlive the cursor. May throw std::bad_alloc
  // (a UTF-16 text is decoded here).
  explicit TextLineCursor(std::string_view bytes);
  // Over the file at path, read piece bytes at a time (tests cut lines anywhere with
  // small pieces): false when it cannot be opened or read (a folder, no access),
  // nothing handed out yet. May throw std::bad_alloc.
  static bool OpenFile(const std::u16string& path, std::optional<TextLineCursor>& cursor,
                       size_t piece = size_t{128} << 10);
  TextLineCursor(TextLineCursor&&) noexcept;
  TextLineCursor& operator=(TextLineCursor&&) noexcept;
  TextLineCursor(const TextLineCursor&) = delete;
  TextLineCursor& operator=(const TextLineCursor&) = delete;
  ~TextLineCursor();

  TextEncoding encoding() const { return encoding_; }
  // The next line, valid until the next call; false after the last line, and when
  // reading the file failed (failed() tells). May throw std::bad_alloc.
  bool Next(CursorLine& line);
  // Whether reading the file failed part-way: the lines handed out are not the whole.
  bool failed() const { return failed_; }

 private:
  class File;
  TextLineCursor();
  void Start(std::string_view bytes, bool at_end);
  bool Refill();  // more bytes of the file behind rest_; false at the end
  bool NextWide(CursorLine& line);

  TextEncoding encoding_ = TextEncoding::kAnsi;
  std::unique_ptr<File> file_;  // null over bytes in memory, and once the file is read
  std::vector<char> buffer_;    // the piece of the file being split (a move keeps it in place)
  size_t piece_ = 0;            // its size, unless a longer line made it grow
  std::string_view rest_;       // code page 932 and UTF-8: the bytes not yet split
  bool at_end_ = true;          // no bytes follow rest_
  bool failed_ = false;
  std::u16string wide_;  // UTF-16: the whole text, cut at its first NUL
  size_t wide_at_ = 0;   // UTF-16: where the next line starts in wide_
  std::u16string line_;  // the reused buffer of a decoded line
};

}  // namespace vesk
