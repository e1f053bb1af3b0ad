// Whole text files as lines: the exchange file and the settings file.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/save_failure.hpp"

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

// Loads a whole file: a byte-order mark selects UTF-8 or UTF-16 LE/BE, anything
// else is code page 932; a NUL ends the text; CR LF, LF and CR end lines; an empty
// last line after the final break does not count. nullopt when the file cannot be
// opened or read (a folder, no access); undecodable bytes never fail the load.
std::optional<TextLines> LoadTextLines(const std::u16string& path);

// The lines of a file's bytes, as LoadTextLines takes them: "a\r\n" is one line,
// "a\r\nb" two, "\r\n" one empty line, "" none. Ill-formed UTF-8 becomes U+FFFD; the
// last byte of a UTF-16 file of odd length is ignored.
TextLines DecodeTextLines(std::string_view bytes);

// The whole file as it is on the disk, read once: a file that grows or shrinks while
// it is read is read to its end. nullopt when it cannot be opened or read (a folder,
// no access); never throws.
std::optional<std::string> LoadFileBytes(const std::u16string& path);

// One line as a TextLineCursor hands it out. A line whose bytes are all below 0x80
// is those characters in code page 932 and in UTF-8 alike: it comes as its bytes,
// undecoded; any other line as its decoded text.
struct CursorLine {
  bool ascii = true;
  std::string_view bytes;    // when ascii
  std::u16string_view text;  // when not
};

// The lines of a text one at a time, exactly as LoadTextLines and DecodeTextLines
// split and decode them, from bytes in memory or from a file read piece by piece: a
// file of millions of lines is read once, without a string per line and without
// holding the whole file (a UTF-16 file, which the tool never writes, is read whole).
class TextLineCursor {
 public:
  // Over bytes in memory, which must outlive the cursor. May throw std::bad_alloc
  // (a UTF-16 text is decoded here).
  explicit TextLineCursor(std::string_view bytes);
  // Over the file at path, read piece bytes at a time (tests cut lines anywhere with
  // small pieces): false when it cannot be opened or read (a folder, no access),
  // nothing handed out yet. May throw std::bad_alloc.
  static bool OpenFile(const std::u16string& path, std::optional<TextLineCursor>& cursor,
                       size_t piece = size_t{128} << 10);
  TextLineCursor(TextLineCursor&&) noexcept;
  TextLineCursor& operator=(TextLineCursor&&) noexcept;
  TextLineCursor(const TextLineCursor&) = delete;
  TextLineCursor& operator=(const TextLineCursor&) = delete;
  ~TextLineCursor();

  TextEncoding encoding() const { return encoding_; }
  // The next line, valid until the next call; false after the last line, and when
  // reading the file failed (failed() tells). May throw std::bad_alloc.
  bool Next(CursorLine& line);
  // Whether reading the file failed part-way: the lines handed out are not the whole.
  bool failed() const { return failed_; }

 private:
  class File;
  TextLineCursor();
  void Start(std::string_view bytes, bool at_end);
  bool Refill();  // more bytes of the file behind rest_; false at the end
  bool NextWide(CursorLine& line);

  TextEncoding encoding_ = TextEncoding::kAnsi;
  std::unique_ptr<File> file_;  // null over bytes in memory, and once the file is read
  std::vector<char> buffer_;    // the piece of the file being split (a move keeps it in place)
  size_t piece_ = 0;            // its size, unless a longer line made it grow
  std::string_view rest_;       // code page 932 and UTF-8: the bytes not yet split
  bool at_end_ = true;          // no bytes follow rest_
  bool failed_ = false;
  std::u16string wide_;  // UTF-16: the whole text, cut at its first NUL
  size_t wide_at_ = 0;   // UTF-16: where the next line starts in wide_
  std::u16string line_;  // the reused buffer of a decoded line
};

// Appends line and CR LF to out as SaveTextLines encodes them.
void AppendEncodedLine(std::u16string_view line, TextEncoding encoding, std::string& out);

// The bytes SaveTextLines writes: the encoding's byte-order mark (none for kAnsi),
// then lines[0 .. count-1] (count is capped at lines.size()), each followed by CR LF.
std::string EncodeTextLines(TextLineList lines, size_t count, TextEncoding encoding);

// Writes lines[0 .. count-1], each followed by CR LF, as UTF-8 with its byte-order
// mark or as code page 932 ("?" for what it cannot hold). The file is written to a
// temporary file in the same folder and renamed over path, so the old file stays
// whole until the new one is complete; on failure the old file is untouched and no
// temporary file remains. When another program holds the file (or the temporary one)
// the rename is tried again for about two seconds (common/save_retry.hpp). Returns
// false on failure; never throws.
bool SaveTextLines(const std::u16string& path, TextLineList lines, size_t count,
                   TextEncoding encoding);
// The same, telling why it failed: failure is kNone after a save, else the reason.
bool SaveTextLines(const std::u16string& path, TextLineList lines, size_t count,
                   TextEncoding encoding, SaveFailure& failure);

// Writes bytes as they are, with the same atomic save as SaveTextLines (and the same
// fault steps): for files that are not lines of text in the tool's encodings.
bool SaveFileBytes(const std::u16string& path, std::string_view bytes);

// Writes the blocks one after the other as one file, with the same atomic save,
// retries and fault steps as SaveTextLines (an armed write fault lets half of the
// first block through). failure is kNone after a save, else the reason; never throws.
bool SaveFileBlocks(const std::u16string& path, std::span<const std::string_view> blocks,
                    SaveFailure& failure);

}  // namespace vesk

namespace vesk::detail {

// The steps of SaveTextLines, in order, for fault-injection tests.
enum SaveStep : int {
  kSaveStepCreate = 1,  // create the temporary file
  kSaveStepWrite,       // write the bytes (a failure leaves half of them written)
  kSaveStepFlush,       // flush them to the disk
  kSaveStepClose,       // close the temporary file
  kSaveStepRename,      // rename it over the target
  kSaveStepCount = kSaveStepRename,
};

// Makes the next SaveTextLines fail at the given step as if the system had refused
// it for the reason `why`; 0 disarms. At the rename step the refusal repeats for the
// first `times` attempts (the rename is retried while the file is in use), so that a
// hold that ends and one that outlasts the retries can both be shown. The fault is used
// up by that one call, whether or not it got so far.
void SetSaveFaultForTesting(int step, SaveFailure why = SaveFailure::kOther, int times = 1);

}  // namespace vesk::detail
