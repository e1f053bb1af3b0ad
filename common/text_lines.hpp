// The lines of a text file and their encoding, as the tool reads and writes them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace vesk {

enum class TextEncoding {
  kAnsi,     // code page 932, no byte-order mark
  kUtf8,     // UTF-8 with byte-order mark
  kUtf16LE,  // with byte-order mark; met when reading, the tool never writes it
  kUtf16BE,  // with byte-order mark; met when reading, the tool never writes it
};

// A view of an array of texts to write, whatever allocator its strings use (the
// output buffer keeps its lines in an arena). Holds no copy: the array must outlive
// the call it is handed to.
class TextLineList {
 public:
  template <typename Alloc>
  TextLineList(  // NOLINT(google-explicit-constructor): stands in for the array itself
      const std::vector<std::basic_string<char16_t, std::char_traits<char16_t>, Alloc>>& lines)
      : data_(lines.data()), size_(lines.size()), at_(&At<Alloc>) {}

  size_t size() const { return size_; }
  std::u16string_view operator[](size_t i) const { return at_(data_, i); }

 private:
  template <typename Alloc>
  static std::u16string_view At(const void* data, size_t i) {
    using String = std::basic_string<char16_t, std::char_traits<char16_t>, Alloc>;
    return static_cast<const String*>(data)[i];
  }

  const void* data_;
  size_t size_;
  std::u16string_view (*at_)(const void*, size_t);
};

struct TextLines {
  TextEncoding encoding = TextEncoding::kAnsi;
  std::vector<std::u16string> lines;
};

}  // namespace vesk
