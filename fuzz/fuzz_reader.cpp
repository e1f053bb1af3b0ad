// Any bytes as an exchange file: the reader must load them without a crash, a hang
// or undefined behaviour. The same bytes read from memory into one object that is
// reset between inputs (as the dialog's preview does) must give the same drawing as
// the file read into a fresh object: a field the reset forgets shows up as a difference.
// The file read in pieces of a few bytes, so that lines and CR LF pairs are cut
// anywhere, must give the lines of the whole text decoded at once, and the drawing
// must be the one the line-list reader builds.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "common/text_line_cursor.hpp"
#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "exchange/jgdata.hpp"
#include "exchange/json_dump.hpp"

// The reader as it was before it streamed: the whole text decoded into one string per
// line first, each line then read. Kept here while the streaming reader is new.
struct vesk::JGdataProbe {
  static void ReadByLines(TJGdata& g, std::string_view bytes) {
    TextLines text = DecodeTextLines(bytes);
    g.MojiCode = text.encoding == TextEncoding::kUtf8;
    for (const std::u16string& line : text.lines) {
      g.ParseTempFile(line);
    }
  }
};

namespace {

// The file each input is written to, removed when the program ends.
class ScratchFile {
 public:
  ScratchFile() {
    const char* dir = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    path_ = std::string(dir) + "/vesk_fuzz_reader_" + std::to_string(getpid()) + ".txt";
  }
  ~ScratchFile() { std::remove(path_.c_str()); }
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// What a drawing read from a file comes to, in numbers.
auto Summary(const vesk::TJGdata& g) {
  return std::make_tuple(g.MojiCode, g.IPointN, g.EntN, g.EntLineN, g.EntCircN, g.EntArcN,
                         g.EntTextN, g.EntPntN, g.EntMarkN, g.EntDimN, g.EntBlkN, g.EntSld2N,
                         g.EntSld3N, g.EntSld4N, g.EntSldCN, g.EntSldEN, g.EntSldON, g.EntSldGN,
                         g.CurLGrp, g.CurLay, g.CurCol, g.CurLtp, g.Zusun);
}

// The file's lines through the cursor, read a few bytes at a time, as whole texts.
std::vector<std::u16string> LinesInPieces(const std::string& path, size_t piece,
                                          vesk::TextEncoding& encoding) {
  std::optional<vesk::TextLineCursor> cursor;
  std::vector<std::u16string> lines;
  if (!vesk::TextLineCursor::OpenFile(vesk::Utf8ToUtf16(path), cursor, piece)) {
    std::abort();
  }
  encoding = cursor->encoding();
  vesk::CursorLine line;
  while (cursor->Next(line)) {
    lines.push_back(line.ascii ? std::u16string(line.bytes.begin(), line.bytes.end())
                               : std::u16string(line.text));
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFile scratch;
  const std::string& path = scratch.path();
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    return 0;
  }
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  vesk::TJGdata jg;
  jg.OpenTempFile(vesk::Utf8ToUtf16(path));

  static vesk::TJGdata reused;
  reused.DataReset();
  reused.ReadTempBytes(std::string_view(reinterpret_cast<const char*>(data), size));
  if (Summary(reused) != Summary(jg)) {
    std::abort();
  }
  const vesk::TextLines whole =
      vesk::DecodeTextLines(std::string_view(reinterpret_cast<const char*>(data), size));
  vesk::TextEncoding encoding = vesk::TextEncoding::kAnsi;
  const size_t piece = size == 0 ? 1 : 1 + data[size - 1] % 8;
  if (LinesInPieces(path, piece, encoding) != whole.lines || encoding != whole.encoding) {
    std::abort();
  }
  vesk::TJGdata old;
  vesk::JGdataProbe::ReadByLines(old, std::string_view(reinterpret_cast<const char*>(data), size));
  if (vesk::DumpJson(old) != vesk::DumpJson(jg)) {
    std::abort();
  }
  return 0;
}
