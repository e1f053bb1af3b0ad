// The output buffer and the exchange file Jw_cad reads back.
#include "exchange/jgdata.hpp"

#include <memory>
#include <utility>

#include "common/textfile.hpp"
#include "exchange/block_growth.hpp"

namespace vesk {

namespace {

// Jw_cad's default font: full-width "ＭＳ", a plain space, then "ゴシック".
constexpr char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// Jw_cad takes a file without any command as "nothing to add".
const std::vector<std::u16string>& EmptyResult() {
  static const std::vector<std::u16string> lines{u"hq"};
  return lines;
}

}  // namespace

void TJGdata::S_Init() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = kDefaultFont;
  w_PtCol = 1;
  w_SlCol = 0;
}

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
