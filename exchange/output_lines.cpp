#include "exchange/output_lines.hpp"

#include <algorithm>

#include "common/cp932.hpp"
#include "common/utf.hpp"

namespace vesk {

namespace {

// A block is never larger than this unless one line needs more; a new block is a
// sixteenth of what the buffer holds, so the room left unused in the last block stays a
// small part of the whole at every size.
constexpr size_t kLargestBlock = size_t{1} << 20;
constexpr size_t kSmallestBlock = size_t{4} << 10;

// The most bytes a line of n code units takes in either encoding, CR LF included:
// three per unit in UTF-8, two in code page 932.
size_t MostBytes(size_t n) { return 3 * n + 2; }

bool IsAscii(std::u16string_view line) {
  char16_t high = 0;
  for (const char16_t unit : line) {
    high |= unit;
  }
  return high < 0x80;
}

bool IsAscii(std::string_view bytes) {
  unsigned high = 0;
  for (const char byte : bytes) {
    high |= static_cast<unsigned char>(byte);
  }
  return high < 0x80;
}

std::u16string Decode(std::string_view bytes, TextEncoding encoding) {
  if (IsAscii(bytes)) {
    return std::u16string(bytes.begin(), bytes.end());
  }
  return encoding == TextEncoding::kUtf8 ? Utf8ToUtf16(bytes) : Cp932ToUtf16(bytes);
}

template <typename T>
void GiveBack(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

}  // namespace

void OutputLines::LineEnds::push_back(uint32_t end) {
  if (size_ == pieces_.size() * kPiece) {
    if (pieces_.size() == pieces_.capacity()) {
      pieces_.reserve(std::max<size_t>(8, pieces_.size() * 2));
    }
    pieces_.push_back(std::make_unique<uint32_t[]>(kPiece));  // reserved: cannot throw
  }
  pieces_[size_ / kPiece][size_ % kPiece] = end;
  ++size_;
}

void OutputLines::LineEnds::shrink_to(size_t n) {
  size_ = n;
  pieces_.resize(std::min(pieces_.size(), (n + kPiece - 1) / kPiece));
}

void OutputLines::LineEnds::Release() {
  GiveBack(pieces_);
  size_ = 0;
}

size_t OutputLines::capacity() const {
  size_t bytes = ends_.size() * sizeof(uint32_t);
  for (const std::string& block : blocks_) {
    bytes += block.capacity();
  }
  return bytes;
}

std::u16string OutputLines::operator[](size_t i) const {
  if (i >= lines()) {
    return {};
  }
  const auto it = std::lower_bound(exact_.begin(), exact_.end(), i,
                                   [](const auto& kept, size_t n) { return kept.first < n; });
  if (it != exact_.end() && it->first == i) {
    return it->second;
  }
  return Decode(LineBytes(i), encoding_);
}

void OutputLines::PrepareSlot(size_t index, TextEncoding encoding) {
  DropFrom(index);
  if (lines() == 0) {
    encoding_ = encoding;
    non_ascii_ = false;
  }
  while (lines() < index) {
    AppendLine(std::string_view());
  }
}

void OutputLines::Put(size_t index, std::u16string_view line, TextEncoding encoding) {
  PrepareSlot(index, encoding);
  AppendLine(line);
  slots_ = std::max(slots_, (index + 1000) / 1000 * 1000);
}

void OutputLines::Put(size_t index, std::string_view ascii, TextEncoding encoding) {
  PrepareSlot(index, encoding);
  AppendLine(ascii);
  slots_ = std::max(slots_, (index + 1000) / 1000 * 1000);
}

std::vector<std::string_view> OutputLines::Bytes(size_t count, TextEncoding encoding,
                                                 std::string& scratch) const {
  const size_t n = std::min(count, slots_);
  const size_t held = std::min(n, lines());
  const std::string_view mark = ByteOrderMark(encoding);
  scratch.clear();
  if (non_ascii_ && encoding != encoding_) {
    // Only a buffer that was filled under the other encoding: encoded anew, line by line.
    scratch = mark;
    for (size_t i = 0; i < held; ++i) {
      AppendEncodedLine((*this)[i], encoding, scratch);
    }
    for (size_t i = held; i < n; ++i) {
      scratch += "\r\n";
    }
    return {scratch};
  }
  std::vector<std::string_view> out;
  out.reserve(blocks_.size() + 2);
  if (!mark.empty()) {
    out.push_back(mark);
  }
  for (size_t b = 0; b < blocks_.size() && first_line_[b] < held; ++b) {
    const bool whole = b + 1 == blocks_.size() || first_line_[b + 1] <= held;
    out.emplace_back(blocks_[b].data(), whole ? blocks_[b].size() : ends_[held - 1]);
  }
  for (size_t i = held; i < n; ++i) {
    scratch += "\r\n";
  }
  if (!scratch.empty()) {
    out.emplace_back(scratch);
  }
  return out;
}

void OutputLines::Release() {
  GiveBack(blocks_);
  GiveBack(first_line_);
  ends_.Release();
  GiveBack(exact_);
  non_ascii_ = false;
  slots_ = 0;
  held_ = 0;
}

size_t OutputLines::BlockOf(size_t i) const {
  return static_cast<size_t>(std::upper_bound(first_line_.begin(), first_line_.end(), i) -
                             first_line_.begin()) -
         1;
}

std::string_view OutputLines::LineBytes(size_t i) const {
  const size_t b = BlockOf(i);
  const size_t begin = i == first_line_[b] ? 0 : ends_[i - 1];
  return std::string_view(blocks_[b]).substr(begin, ends_[i] - 2 - begin);
}

bool OutputLines::Reserve(size_t bytes) {
  if (!blocks_.empty() && blocks_.back().capacity() - blocks_.back().size() >= bytes) {
    return false;
  }
  first_line_.reserve(first_line_.size() + 1);
  std::string block;
  block.reserve(std::max(bytes, std::clamp(held_ / 16, kSmallestBlock, kLargestBlock)));
  blocks_.push_back(std::move(block));
  first_line_.push_back(lines());  // room reserved above: cannot throw
  return true;
}

// Cannot throw: every container only shrinks.
void OutputLines::DropFrom(size_t index) {
  if (index >= lines()) {
    return;
  }
  size_t b = BlockOf(index);
  const size_t begin = index == first_line_[b] ? 0 : ends_[index - 1];
  blocks_[b].resize(begin);
  if (begin != 0) {
    ++b;
  }
  blocks_.resize(b);
  first_line_.resize(b);
  ends_.shrink_to(index);
  while (!exact_.empty() && exact_.back().first >= index) {
    exact_.pop_back();
  }
  held_ = 0;
  for (const std::string& block : blocks_) {
    held_ += block.size();
  }
}

// On std::bad_alloc nothing is changed: the room is made before the bytes are written,
// and what was added is taken back when a later step fails.
void OutputLines::AppendLine(std::u16string_view line) {
  const bool opened = Reserve(MostBytes(line.size()));
  std::string& block = blocks_.back();
  const size_t before = block.size();
  const bool ascii = IsAscii(line);
  try {
    AppendEncodedLine(line, encoding_, block);  // within the reserved room: never moves
    if (!ascii) {
      const std::string_view bytes(block.data() + before, block.size() - before - 2);
      if (Decode(bytes, encoding_) != line) {
        exact_.emplace_back(lines(), line);
      }
    }
    ends_.push_back(static_cast<uint32_t>(block.size()));  // on failure it adds nothing
  } catch (...) {
    if (!exact_.empty() && exact_.back().first == lines()) {
      exact_.pop_back();
    }
    block.resize(before);
    if (opened) {
      blocks_.pop_back();
      first_line_.pop_back();
    }
    throw;
  }
  non_ascii_ = non_ascii_ || !ascii;
  held_ += block.size() - before;
}

// On std::bad_alloc nothing is changed, as above.
void OutputLines::AppendLine(std::string_view ascii) {
  const bool opened = Reserve(ascii.size() + 2);
  std::string& block = blocks_.back();
  const size_t before = block.size();
  block.append(ascii);  // within the reserved room: never moves, never throws
  block.append("\r\n");
  try {
    ends_.push_back(static_cast<uint32_t>(block.size()));  // on failure it adds nothing
  } catch (...) {
    block.resize(before);
    if (opened) {
      blocks_.pop_back();
      first_line_.pop_back();
    }
    throw;
  }
  held_ += block.size() - before;
}

}  // namespace vesk
