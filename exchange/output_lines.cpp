#include "exchange/output_lines.hpp"

#include <algorithm>
#include <cstring>

#include "common/cp932.hpp"
#include "common/utf.hpp"

namespace vesk {

namespace {

// A block is never larger than this unless one line needs more; a new block is a
// sixteenth of what the buffer holds, so the room left unused in the last block stays a
// small part of the whole at every size, and a small file is saved from a few blocks,
// not dozens. The largest is a huge page (large_block.hpp).
constexpr size_t kLargestBlock = kHugePageBytes;
constexpr size_t kSmallestBlock = size_t{64} << 10;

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

void OutputLines::LineEnds::AddPiece() {
  if (pieces_.size() == pieces_.capacity()) {
    pieces_.reserve(std::max<size_t>(8, pieces_.size() * 2));
  }
  pieces_.push_back(std::make_unique<uint32_t[]>(kPiece));  // reserved: cannot throw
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
  for (const Block& block : blocks_) {
    bytes += block.capacity;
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
    Close(Open(lines(), 0, 0, encoding_));
  }
}

void OutputLines::Put(size_t index, std::u16string_view line, TextEncoding encoding) {
  Close(Open(index, 0, line.size(), encoding), line);
}

void OutputLines::Put(size_t index, std::string_view ascii, TextEncoding encoding) {
  char* const out = Open(index, ascii.size(), 0, encoding);
  if (!ascii.empty()) {  // an empty view may have no data to copy from
    std::memcpy(out, ascii.data(), ascii.size());
  }
  Close(out + ascii.size());
}

char* OutputLines::OpenSlot(size_t index, size_t most, TextEncoding encoding) {
  PrepareSlot(index, encoding);
  Reserve(most);
  return blocks_.back().end();
}

// The bytes are in place; what can fail (the text's scratch, the record of an inexact
// line, the line end) comes before the block takes them, and is taken back.
void OutputLines::CloseWithText(char* end, std::u16string_view text) {
  Block& block = blocks_.back();
  const size_t index = lines();
  const size_t before = block.size;
  bool non_ascii = false;
  bool exact = true;
  try {
    char* p = end;
    if (!text.empty()) {
      p = EncodeText(text, p, non_ascii, exact);
    }
    *p++ = '\r';
    *p++ = '\n';
    if (!exact) {
      const std::string_view head(block.end(), static_cast<size_t>(end - block.end()));
      std::u16string line(head.begin(), head.end());
      line += text;
      exact_.emplace_back(index, std::move(line));
    }
    ends_.push_back(static_cast<uint32_t>(p - block.bytes.get()));  // on failure it adds nothing
    block.size = static_cast<size_t>(p - block.bytes.get());
  } catch (...) {
    if (!exact && !exact_.empty() && exact_.back().first == index) {
      exact_.pop_back();
    }
    DropEmptyLastBlock();
    throw;
  }
  Count(index);
  non_ascii_ = non_ascii_ || non_ascii;
  held_ += block.size - before;
}

char* OutputLines::EncodeText(std::u16string_view text, char* out, bool& non_ascii, bool& exact) {
  size_t i = 0;
  for (; i < text.size() && text[i] < 0x80; ++i) {
    out[i] = static_cast<char>(text[i]);
  }
  if (i == text.size()) {
    return out + i;
  }
  // The rest starts at a code unit of 0x80 or more, so no surrogate pair is cut, and
  // its bytes decode apart from the ASCII before them.
  const std::u16string_view rest = text.substr(i);
  scratch_.clear();
  AppendEncodedLine(rest, encoding_, scratch_);
  const std::string_view bytes(scratch_.data(), scratch_.size() - 2);  // without CR LF
  non_ascii = true;
  exact = Decode(bytes, encoding_) == rest;
  std::memcpy(out + i, bytes.data(), bytes.size());
  return out + i + bytes.size();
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
    out.emplace_back(blocks_[b].bytes.get(), whole ? blocks_[b].size : ends_[held - 1]);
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
  std::string().swap(scratch_);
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
  return std::string_view(blocks_[b].bytes.get() + begin, ends_[i] - 2 - begin);
}

void OutputLines::Reserve(size_t bytes) {
  if (!blocks_.empty() && blocks_.back().capacity - blocks_.back().size >= bytes) {
    return;
  }
  first_line_.reserve(first_line_.size() + 1);
  blocks_.reserve(blocks_.size() + 1);
  const size_t capacity = std::max(bytes, std::clamp(held_ / 16, kSmallestBlock, kLargestBlock));
  Block block{AllocateBlock(capacity), 0, capacity};
  // Room reserved above: neither can throw.
  blocks_.push_back(std::move(block));
  first_line_.push_back(lines());
}

void OutputLines::DropEmptyLastBlock() {
  if (!blocks_.empty() && blocks_.back().size == 0) {
    blocks_.pop_back();
    first_line_.pop_back();
  }
}

// Cannot throw: every container only shrinks.
void OutputLines::DropFrom(size_t index) {
  if (index >= lines()) {
    return;
  }
  size_t b = BlockOf(index);
  const size_t begin = index == first_line_[b] ? 0 : ends_[index - 1];
  blocks_[b].size = begin;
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
  for (const Block& block : blocks_) {
    held_ += block.size;
  }
}

}  // namespace vesk
