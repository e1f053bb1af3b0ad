// The line cursor: a file's bytes read in pieces (file_calls.hpp), split on their line
// breaks and decoded as the codec does (text_codec.hpp).
#include "common/text_line_cursor.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <utility>

#include "common/cp932.hpp"
#include "common/file_calls.hpp"
#include "common/files.hpp"
#include "common/text_codec.hpp"
#include "common/utf.hpp"

namespace vesk {
namespace {

using ByteDecoder = void (*)(std::string_view, std::u16string&);

const std::string_view kUtf8Mark = ByteOrderMark(TextEncoding::kUtf8);
constexpr size_t kUtf16MarkSize = 2;

bool StartsWithUtf16Mark(std::string_view bytes) {
  return bytes.starts_with(ByteOrderMark(TextEncoding::kUtf16LE)) ||
         bytes.starts_with(ByteOrderMark(TextEncoding::kUtf16BE));
}

}  // namespace

class TextLineCursor::File : public detail::PieceReader {};

TextLineCursor::TextLineCursor() = default;
TextLineCursor::TextLineCursor(TextLineCursor&&) noexcept = default;
TextLineCursor& TextLineCursor::operator=(TextLineCursor&&) noexcept = default;
TextLineCursor::~TextLineCursor() = default;

TextLineCursor::TextLineCursor(std::string_view bytes) { Start(bytes, true); }

bool TextLineCursor::OpenFile(const std::u16string& path, std::optional<TextLineCursor>& cursor,
                              size_t piece) {
  if (path.empty()) {
    return false;
  }
  TextLineCursor c;
  c.piece_ = std::max<size_t>(piece, 1);
  c.file_ = std::make_unique<File>();
  if (!c.file_->Open(NativePath(path))) {
    return false;
  }
  // Enough bytes for the byte-order mark, or the whole file when it is shorter; a
  // UTF-16 file is read whole.
  // A small file needs no buffer larger than itself (one more byte shows its end).
  c.piece_ = static_cast<size_t>(std::min<uint64_t>(c.piece_, c.file_->size() + 1));
  c.buffer_.resize(c.piece_);
  size_t have = 0;
  bool at_end = false;
  const auto utf16 = [&] {
    const std::string_view head(c.buffer_.data(), have);
    return StartsWithUtf16Mark(head);
  };
  while (!at_end && (have < kUtf8Mark.size() || utf16())) {
    if (have == c.buffer_.size()) {
      c.buffer_.resize(c.buffer_.size() * 2);
    }
    const ptrdiff_t got = c.file_->Read(c.buffer_.data() + have, c.buffer_.size() - have);
    if (got < 0) {
      return false;
    }
    at_end = got == 0;
    have += static_cast<size_t>(got);
  }
  c.Start(std::string_view(c.buffer_.data(), have), at_end);
  if (c.at_end_) {
    c.file_.reset();
  }
  if (c.encoding_ == TextEncoding::kUtf16LE || c.encoding_ == TextEncoding::kUtf16BE) {
    std::vector<char>().swap(c.buffer_);  // decoded: the bytes are no longer needed
  }
  cursor.emplace(std::move(c));
  return true;
}

// at_end: no bytes follow these.
void TextLineCursor::Start(std::string_view bytes, bool at_end) {
  at_end_ = at_end;
  if (StartsWithUtf16Mark(bytes)) {
    const bool big_endian = bytes.starts_with(ByteOrderMark(TextEncoding::kUtf16BE));
    encoding_ = big_endian ? TextEncoding::kUtf16BE : TextEncoding::kUtf16LE;
    wide_ = detail::Utf16FromBytes(bytes.substr(kUtf16MarkSize), big_endian);
    wide_.resize(std::min(wide_.find(u'\0'), wide_.size()));
    at_end_ = true;
    return;
  }
  if (bytes.starts_with(kUtf8Mark)) {
    encoding_ = TextEncoding::kUtf8;
    bytes.remove_prefix(kUtf8Mark.size());
  }
  rest_ = bytes;
  const size_t nul = rest_.find('\0');
  if (nul != std::string_view::npos) {
    rest_ = rest_.substr(0, nul);  // a NUL ends the text
    at_end_ = true;
  }
}

bool TextLineCursor::Refill() {
  if (at_end_ || !file_) {
    return false;
  }
  const size_t kept = rest_.size();
  const size_t offset = kept == 0 ? 0 : static_cast<size_t>(rest_.data() - buffer_.data());
  if (kept == buffer_.size()) {
    buffer_.resize(std::max(piece_, buffer_.size() * 2));  // one line fills the piece
  }
  std::memmove(buffer_.data(), buffer_.data() + offset, kept);
  const ptrdiff_t got = file_->Read(buffer_.data() + kept, buffer_.size() - kept);
  if (got < 0) {
    failed_ = true;
    at_end_ = true;
    rest_ = {};
    file_.reset();
    return false;
  }
  const std::string_view added(buffer_.data() + kept, static_cast<size_t>(got));
  const size_t nul = added.find('\0');
  if (got == 0 || nul != std::string_view::npos) {
    at_end_ = true;  // a NUL ends the text
    file_.reset();
  }
  rest_ = std::string_view(buffer_.data(), kept + std::min(nul, added.size()));
  return true;
}

bool TextLineCursor::NextWide(CursorLine& line) {
  if (wide_at_ >= wide_.size()) {
    return false;
  }
  const std::u16string_view text(wide_);
  size_t i = wide_at_;
  while (i < text.size() && !detail::IsLineBreak(text[i])) {
    ++i;
  }
  line.ascii = false;
  line.text = text.substr(wide_at_, i - wide_at_);
  wide_at_ = i + (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n' ? 2 : 1);
  return true;
}

bool TextLineCursor::Next(CursorLine& line) {
  if (encoding_ == TextEncoding::kUtf16LE || encoding_ == TextEncoding::kUtf16BE) {
    return NextWide(line);
  }
  for (;;) {
    if (rest_.empty()) {
      if (at_end_) {
        return false;
      }
      Refill();
      continue;
    }
    const char* const p = rest_.data();
    const char* const end = p + rest_.size();
    bool ascii = true;
    const char* const q = detail::FindLineBreak(p, end, ascii);
    // A line, or the CR of a CR LF, that reaches the end of the piece may go on.
    if (!at_end_ && (q == end || (q + 1 == end && *q == '\r'))) {
      Refill();
      continue;
    }
    const auto n = static_cast<size_t>(q - p);
    line.ascii = ascii;
    if (ascii) {
      line.bytes = rest_.substr(0, n);
    } else {
      const ByteDecoder decode =
          encoding_ == TextEncoding::kUtf8 ? ByteDecoder{Utf8ToUtf16} : ByteDecoder{Cp932ToUtf16};
      decode(rest_.substr(0, n), line_);  // into the one buffer: no string per line
      line.text = line_;
    }
    if (q == end) {
      rest_ = {};
    } else {
      rest_.remove_prefix(n + (*q == '\r' && q + 1 != end && q[1] == '\n' ? 2 : 1));
    }
    return true;
  }
}

}  // namespace vesk
