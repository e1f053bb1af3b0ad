// The output buffer: the command lines handed to SendMem, kept as the bytes the
// exchange file will hold. Each line is encoded once, when it arrives, and appended
// with its CR LF to blocks of up to 2 MiB, so a large echo holds neither a string per
// line nor a second copy of the file, and saving writes the blocks as they are. The
// commands write their lines straight into the last block (Open, Close), so a line is
// not built elsewhere and copied. The encoding is UTF-8 or code page 932.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/large_block.hpp"
#include "common/text_codec.hpp"

namespace vesk {

class OutputLines {
 public:
  // The line slots: the lines held since the last Release, rounded up to the next
  // thousand (the buffer grows by a thousand lines at a time): 1 line gives 1000,
  // 1001 lines 2000.
  size_t size() const { return slots_; }
  // The bytes reserved for lines; 0 after Release.
  size_t capacity() const;
  // Line i exactly as it was handed to Put; "" for a slot that holds none.
  std::u16string operator[](size_t i) const;
  // The number of lines held.
  size_t lines() const { return ends_.size(); }

  // Stores line as line number index (0-based), encoded in the buffer's encoding:
  // the one given with the first line into an empty buffer. Lines from index on are
  // dropped first; empty lines fill a gap before it. On std::bad_alloc the buffer
  // stays as it was.
  void Put(size_t index, std::u16string_view line, TextEncoding encoding);
  // The same for a line of bytes below 0x80, which are its code units: stored as they
  // are, since they are the same bytes in either encoding.
  void Put(size_t index, std::string_view ascii, TextEncoding encoding);

  // A line written in place: room for line number index (made as Put makes it: lines
  // from index on dropped, empty lines up to it) for at most ascii_room bytes below 0x80,
  // written from the returned pointer on, followed by a text of at most text_units code
  // units. Close(end, text) then stores the bytes up to end with text after them, as
  // Put would store that line. Nothing new is held before Close, and no other call may
  // come between the two. On std::bad_alloc from either the buffer stays as it was.
  // The everyday case, the next line with room left in the last block, inline: a
  // command's line costs little more than its numbers.
  char* Open(size_t index, size_t ascii_room, size_t text_units, TextEncoding encoding) {
    const size_t most = ascii_room + MostBytes(text_units);
    if (index != lines() || index == 0 || blocks_.back().capacity - blocks_.back().size < most) {
      return OpenSlot(index, most, encoding);
    }
    return blocks_.back().end();
  }
  void Close(char* end, std::u16string_view text = {}) {
    if (!text.empty() || !ends_.has_room()) {
      return CloseWithText(end, text);
    }
    end[0] = '\r';
    end[1] = '\n';
    Block& block = blocks_.back();
    const size_t index = lines();
    const auto size = static_cast<size_t>(end + 2 - block.bytes.get());
    ends_.push_back(static_cast<uint32_t>(size));  // room checked above: cannot throw
    held_ += size - block.size;
    block.size = size;
    Count(index);
  }

  // The most bytes a line of n code units takes in either encoding, CR LF included:
  // three per unit in UTF-8, two in code page 932.
  static constexpr size_t MostBytes(size_t n) { return 3 * n + 2; }

  // What SaveTextLines would write for the first count slots in encoding (UTF-8 or
  // code page 932): the byte-order mark, then each line with CR LF. Views of the
  // blocks where they hold those bytes already, of scratch otherwise (empty slots
  // beyond the last line, or lines kept in the other encoding). May throw
  // std::bad_alloc.
  std::vector<std::string_view> Bytes(size_t count, TextEncoding encoding,
                                      std::string& scratch) const;

  // Drops every line and gives the memory back.
  void Release();

 private:
  // The block holding line i (i < lines()).
  size_t BlockOf(size_t i) const;
  // Line i's bytes without its CR LF.
  std::string_view LineBytes(size_t i) const;
  // Open and Close for every other case: the slot made as Put makes it, a new block,
  // a text to encode, a new piece of the line index.
  char* OpenSlot(size_t index, size_t most, TextEncoding encoding);
  void CloseWithText(char* end, std::u16string_view text);
  // Line index stored: the slots reach past it.
  void Count(size_t index) { slots_ = std::max(slots_, (index + 1000) / 1000 * 1000); }
  // Makes room for `bytes` more in the last block, opening a new one when needed.
  void Reserve(size_t bytes);
  // Gives back a last block that holds no line (one Open made for a line never stored).
  void DropEmptyLastBlock();
  void DropFrom(size_t index);
  // Writes text in the buffer's encoding at out, within the room Open made; returns the
  // end. non_ascii tells whether it held more than ASCII, exact whether its bytes
  // decode to it again. May throw std::bad_alloc, having changed nothing but scratch_.
  char* EncodeText(std::u16string_view text, char* out, bool& non_ascii, bool& exact);
  // Lines from index on dropped, the encoding taken when the buffer is empty, empty
  // lines up to index: where Put stores its line.
  void PrepareSlot(size_t index, TextEncoding encoding);

  // Each block is allocated once and never grows, so views stay valid; the bytes
  // beyond size are not initialised (a line is written there before it counts).
  struct Block {
    LargeBlock bytes;
    size_t size = 0;
    size_t capacity = 0;
    char* end() const { return bytes.get() + size; }
  };
  std::vector<Block> blocks_;
  std::vector<size_t> first_line_;  // per block: the number of its first line
  // Per line: where its CR LF ends in its block. Kept in pieces of a fixed size that
  // never move, so the index needs no doubled copy of itself while it grows.
  class LineEnds {
   public:
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint32_t operator[](size_t i) const { return pieces_[i / kPiece][i % kPiece]; }
    // Whether push_back has room without a new piece (and so cannot throw).
    bool has_room() const { return size_ < pieces_.size() * kPiece; }
    // On std::bad_alloc nothing is added.
    void push_back(uint32_t end) {
      if (!has_room()) {
        AddPiece();
      }
      pieces_[size_ / kPiece][size_ % kPiece] = end;
      ++size_;
    }
    // Keeps the first n (n <= size()); cannot throw.
    void shrink_to(size_t n);
    void Release();

   private:
    void AddPiece();
    static constexpr size_t kPiece = 4096;
    std::vector<std::unique_ptr<uint32_t[]>> pieces_;
    size_t size_ = 0;
  };
  LineEnds ends_;
  // Lines whose bytes do not decode to them again (code page 932 has no "?" back),
  // by line number in ascending order.
  std::vector<std::pair<size_t, std::u16string>> exact_;
  TextEncoding encoding_ = TextEncoding::kAnsi;
  bool non_ascii_ = false;  // a line's bytes depend on the encoding
  std::string scratch_;     // the bytes of a text's non-ASCII part, encoded
  size_t slots_ = 0;
  size_t held_ = 0;  // bytes in all blocks
};

}  // namespace vesk
