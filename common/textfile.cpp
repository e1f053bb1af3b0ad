// Loading a file's lines and the public saves: each save is a source of bytes handed to
// the atomic save (atomic_save.hpp); the bytes of lines come from the codec
// (text_codec.hpp) and the system calls from file_calls.hpp.
#include "common/textfile.hpp"

#include <algorithm>

#include "common/atomic_save.hpp"
#include "common/file_calls.hpp"
#include "common/files.hpp"
#include "common/text_codec.hpp"

namespace vesk {
namespace {

// The file is encoded into one buffer of about this size at a time and written out
// piece by piece: the buffer stays in the cache, and a file of any size needs no
// second copy of itself in memory.
constexpr size_t kChunkBytes = size_t{1} << 20;
constexpr size_t kChunkSlack = size_t{64} << 10;  // room for the line that crosses

// Lines to save, encoded a chunk at a time.
class LinesSource : public detail::ByteSource {
 public:
  LinesSource(TextLineList lines, size_t count, TextEncoding encoding)
      : lines_(lines), count_(std::min(count, lines.size())), encoding_(encoding) {}

  bool WriteTo(detail::ByteSink& sink) override {
    std::string chunk;
    chunk.reserve(kChunkBytes + kChunkSlack);
    chunk = ByteOrderMark(encoding_);
    for (size_t i = 0; i < count_; ++i) {
      AppendEncodedLine(lines_[i], encoding_, chunk);
      if (chunk.size() >= kChunkBytes) {
        if (!sink.Write(chunk)) {
          return false;
        }
        chunk.clear();
      }
    }
    return sink.Write(chunk);
  }

 private:
  TextLineList lines_;
  size_t count_;
  TextEncoding encoding_;
};

// Blocks of bytes to save, one after another, as they are.
class BlocksSource : public detail::ByteSource {
 public:
  explicit BlocksSource(std::span<const std::string_view> blocks) : blocks_(blocks) {}

  // All at once, so that the file calls can gather them; an empty file still passes
  // the sink once, so that its write step is met.
  bool WriteTo(detail::ByteSink& sink) override { return sink.Write(blocks_); }

 private:
  std::span<const std::string_view> blocks_;
};

}  // namespace

std::optional<std::string> LoadFileBytes(const std::u16string& path) {
  try {
    if (path.empty()) {
      return std::nullopt;
    }
    return detail::ReadWholeFile(NativePath(path));
  } catch (...) {  // out of memory, or a name the platform cannot hold
    return std::nullopt;
  }
}

std::optional<TextLines> LoadTextLines(const std::u16string& path) {
  try {
    if (path.empty()) {
      return std::nullopt;
    }
    std::optional<std::string> bytes = detail::ReadWholeFile(NativePath(path));
    if (!bytes) {
      return std::nullopt;
    }
    return DecodeTextLines(*bytes);
  } catch (...) {  // out of memory, or a name the platform cannot hold
    return std::nullopt;
  }
}

bool SaveTextLines(const std::u16string& path, TextLineList lines, size_t count,
                   TextEncoding encoding) {
  SaveFailure failure = SaveFailure::kNone;
  return SaveTextLines(path, lines, count, encoding, failure);
}

bool SaveTextLines(const std::u16string& path, TextLineList lines, size_t count,
                   TextEncoding encoding, SaveFailure& failure) {
  LinesSource source(lines, count, encoding);
  failure = detail::SaveAtomically(path, source);
  return failure == SaveFailure::kNone;
}

bool SaveFileBlocks(const std::u16string& path, std::span<const std::string_view> blocks,
                    SaveFailure& failure) {
  BlocksSource source(blocks);
  failure = detail::SaveAtomically(path, source);
  return failure == SaveFailure::kNone;
}

bool SaveFileBytes(const std::u16string& path, std::string_view bytes) {
  SaveFailure failure = SaveFailure::kNone;
  return SaveFileBlocks(path, std::span(&bytes, 1), failure);
}

}  // namespace vesk
