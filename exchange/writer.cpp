// The output buffer and the exchange file Jw_cad reads back.
#include "exchange/jgdata.hpp"

#include <memory>
#include <utility>

#include "common/textfile.hpp"
#include "exchange/block_growth.hpp"

namespace vesk {

namespace {

// Jw_cad takes a file without any command as "nothing to add".
const std::vector<std::u16string>& EmptyResult() {
  static const std::vector<std::u16string> lines{u"hq"};
  return lines;
}

}  // namespace

// The reader leaves its running state in the fields the writer compares against:
// writing starts from Jw_cad's defaults, each kind due once.
void TJGdata::S_Init() { ResetWriteState(); }

void TJGdata::SendMem(std::u16string_view s) {
  if (t_MemN < 0) {
    t_MemN = 0;
  }
  ++t_MemN;
  detail::GrowForCount(t_Mem, t_MemN);
  // The block rule alone trusts that nobody else touched t_MemN or t_Mem.
  if (t_Mem.size() < static_cast<size_t>(t_MemN)) {
    t_Mem.resize(static_cast<size_t>(t_MemN) + 999);
  }
  // Assigning would copy into the slot's own (heap) allocator: the slot is made anew
  // on the arena instead.
  std::pmr::u16string line(s, &t_MemChars);  // may throw; the slot is still whole
  std::pmr::u16string& slot = t_Mem[static_cast<size_t>(t_MemN) - 1];
  std::destroy_at(&slot);
  std::construct_at(&slot, std::move(line));  // the move keeps the arena
}

void TJGdata::S_Comment(const std::u16string& s) { SendMem(u"h#" + s); }

// A failed save leaves the old file byte for byte as it was rather than deleting it:
// Jw_cad must never find a half-written file, and an intact one is worth more to the
// user than none.
bool TJGdata::SaveTempFile(const std::u16string& fn) {
  const TextEncoding encoding = MojiCode ? TextEncoding::kUtf8 : TextEncoding::kAnsi;
  last_save_failure_ = SaveFailure::kOther;
  try {
    if (t_MemN <= 0) {
      return SaveTextLines(fn, EmptyResult(), 1, encoding, last_save_failure_);
    }
    return SaveTextLines(fn, t_Mem, static_cast<size_t>(t_MemN), encoding, last_save_failure_);
  } catch (...) {
    last_save_failure_ = SaveFailure::kOther;
    return false;
  }
}

}  // namespace vesk
