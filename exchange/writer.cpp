// The output buffer and the exchange file Jw_cad reads back.
#include "exchange/jgdata.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.hpp"

namespace vesk {

namespace {

// Jw_cad's default font: full-width "ＭＳ", a plain space, then "ゴシック".
constexpr char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

TextEncoding OutputEncoding(bool moji_code) {
  return moji_code ? TextEncoding::kUtf8 : TextEncoding::kAnsi;
}

// Jw_cad takes a file without any command as "nothing to add".
constexpr std::string_view kEmptyResult = "hq\r\n";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

// The file SaveTempFile writes, as views of the output buffer's blocks (or of scratch).
std::vector<std::string_view> FileBlocks(const OutputLines& lines, int32_t count, bool moji_code,
                                         std::string& scratch) {
  if (count <= 0) {
    if (moji_code) {
      return {kUtf8Mark, kEmptyResult};
    }
    return {kEmptyResult};
  }
  return lines.Bytes(static_cast<size_t>(count), OutputEncoding(moji_code), scratch);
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

// The count goes up only once the line is stored: a line that runs out of memory
// leaves the buffer as it was.
void TJGdata::SendMem(std::u16string_view s) {
  if (t_MemN < 0) {
    t_MemN = 0;
  }
  t_Mem.Put(static_cast<size_t>(t_MemN), s, OutputEncoding(MojiCode));
  ++t_MemN;
}

void TJGdata::S_Comment(const std::u16string& s) { SendMem(u"h#" + s); }

// A failed save leaves the old file byte for byte as it was rather than deleting it:
// Jw_cad must never find a half-written file, and an intact one is worth more to the
// user than none.
bool TJGdata::SaveTempFile(const std::u16string& fn) {
  last_save_failure_ = SaveFailure::kOther;
  try {
    std::string scratch;
    const std::vector<std::string_view> blocks = FileBlocks(t_Mem, t_MemN, MojiCode, scratch);
    return SaveFileBlocks(fn, blocks, last_save_failure_);
  } catch (...) {
    last_save_failure_ = SaveFailure::kOther;
    return false;
  }
}

std::string TJGdata::OutputBytes() const {
  std::string scratch;
  std::string bytes;
  for (const std::string_view block : FileBlocks(t_Mem, t_MemN, MojiCode, scratch)) {
    bytes += block;
  }
  return bytes;
}

}  // namespace vesk
