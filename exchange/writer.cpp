// The output buffer and the exchange file Jw_cad reads back.
#include "exchange/jgdata.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.hpp"
#include "exchange/command_line.hpp"

namespace vesk {

namespace {

TextEncoding OutputEncoding(bool moji_code) {
  return moji_code ? TextEncoding::kUtf8 : TextEncoding::kAnsi;
}

// Jw_cad takes a file without any command as "nothing to add".
constexpr std::string_view kEmptyResult = "hq\r\n";

// The file SaveTempFile writes, as views of the output buffer's blocks (or of scratch).
std::vector<std::string_view> FileBlocks(const OutputLines& lines, int32_t count, bool moji_code,
                                         std::string& scratch) {
  if (count <= 0) {
    if (moji_code) {
      return {ByteOrderMark(TextEncoding::kUtf8), kEmptyResult};
    }
    return {kEmptyResult};
  }
  return lines.Bytes(static_cast<size_t>(count), OutputEncoding(moji_code), scratch);
}

}  // namespace

// The reader leaves its running state in the fields the writer compares against:
// writing starts from Jw_cad's defaults, each kind due once.
void TJGdata::S_Init() { ResetWriteState(); }

void TJGdata::SendMem(std::u16string_view s) { CloseLine(OpenLine(0, s.size()), s); }

void TJGdata::SendMem(std::string_view ascii) { detail::CommandLine(*this, ascii, 0).Send(); }

void TJGdata::S_Comment(const std::u16string& s) {
  detail::CommandLine(*this, "h#", 0, s.size()).Send(s);
}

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
