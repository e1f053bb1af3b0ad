#include "common/textfile.hpp"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <utility>

#include "common/cp932.hpp"
#include "common/files.hpp"
#include "common/save_retry.hpp"
#include "common/utf.hpp"
#include "common/write_faults.hpp"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace vesk {
namespace {

using NativeName = std::filesystem::path;

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

struct ArmedFault {
  int step = 0;
  SaveFailure why = SaveFailure::kOther;
  int times = 0;
};

// Set by tests only, before the save they mean; the tool never arms it.
std::mutex g_save_fault_mutex;
ArmedFault g_save_fault;

// The fault armed for this save, taken over (and so used up) when the save begins.
class FaultPlan {
 public:
  FaultPlan() {
    const std::lock_guard<std::mutex> lock(g_save_fault_mutex);
    fault_ = std::exchange(g_save_fault, ArmedFault{});
  }
  // Whether the step is to fail now; each failed rename uses up one of its repeats.
  bool Fails(detail::SaveStep step) {
    if (fault_.step != step || fault_.times <= 0) {
      return false;
    }
    if (step == detail::kSaveStepRename) {
      --fault_.times;
    }
    return true;
  }
  SaveFailure why() const { return fault_.why; }

 private:
  ArmedFault fault_;
};

// ---- Operating-system calls: whole-file read, and the steps of an atomic save. ----

#ifdef _WIN32

using FileHandle = HANDLE;
const FileHandle kNoFile = INVALID_HANDLE_VALUE;

// Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened, so a folder is refused.
std::optional<std::string> ReadWholeFile(const NativeName& name) {
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  std::optional<std::string> bytes;
  LARGE_INTEGER size;
  if (GetFileSizeEx(file, &size) && size.QuadPart >= 0) {
    bytes.emplace(static_cast<size_t>(size.QuadPart), '\0');
    size_t done = 0;
    DWORD got = 0;
    while (done < bytes->size()) {
      const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes->size() - done, 1u << 30));
      if (!ReadFile(file, bytes->data() + done, want, &got, nullptr)) {
        bytes.reset();
        break;
      }
      if (got == 0) {
        bytes->resize(done);  // the file shrank while we read it
        break;
      }
      done += got;
    }
  }
  CloseHandle(file);
  return bytes;
}

// A file read piece by piece, as ReadWholeFile reads it: up to the size it had when
// it was opened.
class PieceReader {
 public:
  PieceReader() = default;
  PieceReader(const PieceReader&) = delete;
  PieceReader& operator=(const PieceReader&) = delete;
  ~PieceReader() {
    if (file_ != INVALID_HANDLE_VALUE) {
      CloseHandle(file_);
    }
  }
  bool Open(const NativeName& name) {
    file_ = CreateFileW(name.c_str(), GENERIC_READ,
                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                        OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    LARGE_INTEGER size;
    if (file_ == INVALID_HANDLE_VALUE || !GetFileSizeEx(file_, &size) || size.QuadPart < 0) {
      return false;
    }
    remaining_ = static_cast<uint64_t>(size.QuadPart);
    size_ = remaining_;
    return true;
  }
  // The size when it was opened.
  uint64_t size() const { return size_; }
  // Bytes read into p (at most n); 0 at the end, -1 when reading fails.
  ptrdiff_t Read(char* p, size_t n) {
    const DWORD want = static_cast<DWORD>(std::min<uint64_t>({n, remaining_, 1u << 30}));
    DWORD got = 0;
    if (want == 0) {
      return 0;
    }
    if (!ReadFile(file_, p, want, &got, nullptr)) {
      return -1;
    }
    remaining_ -= got;
    return static_cast<ptrdiff_t>(got);
  }

 private:
  HANDLE file_ = INVALID_HANDLE_VALUE;
  uint64_t remaining_ = 0;
  uint64_t size_ = 0;
};

FileHandle CreateNewFile(const NativeName& name) {
  return CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

bool NameTaken() { return GetLastError() == ERROR_FILE_EXISTS; }

// Why the last call on the temporary file failed.
SaveFailure LastFailure() {
  return SaveFailureOfWindowsError(GetLastError(), RefusedTarget::kNewFile);
}

bool WriteBytes(FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    size_t size = std::min<size_t>(bytes.size(), 1u << 30);
    if (!detail::TakeWriteCall(size)) {
      SetLastError(ERROR_DISK_FULL);
      return false;
    }
    const DWORD want = static_cast<DWORD>(size);
    DWORD written = 0;
    if (!WriteFile(file, bytes.data(), want, &written, nullptr) || written == 0) {
      return false;
    }
    bytes.remove_prefix(written);
  }
  return true;
}

bool FlushFile(FileHandle file) { return FlushFileBuffers(file) != 0; }

bool CloseFile(FileHandle file) { return CloseHandle(file) != 0; }

// What a refused rename met at the target: "access denied" means something else on a
// read-only file than on one another program holds.
RefusedTarget TargetKind(const NativeName& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    return RefusedTarget::kNewFile;  // no target: the folder itself refused
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) {
    return RefusedTarget::kFolder;
  }
  return (attributes & FILE_ATTRIBUTE_READONLY) != 0 ? RefusedTarget::kReadOnlyFile
                                                     : RefusedTarget::kFile;
}

// Windows never replaces a read-only file; Wine does (it renames as Unix does), so the
// rule is kept here for users who run the tool under Wine.
SaveFailure ReplaceFile(const NativeName& from, const NativeName& to) {
  const RefusedTarget target = TargetKind(to);
  if (target == RefusedTarget::kReadOnlyFile) {
    return SaveFailure::kNoPermission;
  }
  if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return SaveFailure::kNone;
  }
  return SaveFailureOfWindowsError(GetLastError(), target);
}

void RemoveFile(const NativeName& name) { DeleteFileW(name.c_str()); }

unsigned long ProcessId() { return GetCurrentProcessId(); }

#else

using FileHandle = int;
constexpr FileHandle kNoFile = -1;

// Only regular files: a folder cannot be read, and a pipe or device could block for ever.
bool ReadAll(int fd, std::string& bytes) {
  struct stat info {};
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  // The size is a hint only: a file that grows while we read is read to its end.
  bytes.resize(static_cast<size_t>(info.st_size > 0 ? info.st_size : 0) + 1);
  size_t done = 0;
  for (;;) {
    if (done == bytes.size()) {
      bytes.resize(bytes.size() * 2);
    }
    const ssize_t got = read(fd, bytes.data() + done, bytes.size() - done);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    if (got < 0) {
      return false;
    }
    if (got == 0) {
      break;
    }
    done += static_cast<size_t>(got);
  }
  bytes.resize(done);
  return true;
}

std::optional<std::string> ReadWholeFile(const NativeName& name) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return std::nullopt;
  }
  std::optional<std::string> bytes(std::in_place);
  if (!ReadAll(fd, *bytes)) {
    bytes.reset();
  }
  close(fd);
  return bytes;
}

// A file read piece by piece, as ReadWholeFile reads it: a regular file only, to its
// end, however it grows or shrinks meanwhile.
class PieceReader {
 public:
  PieceReader() = default;
  PieceReader(const PieceReader&) = delete;
  PieceReader& operator=(const PieceReader&) = delete;
  ~PieceReader() {
    if (fd_ >= 0) {
      close(fd_);
    }
  }
  bool Open(const NativeName& name) {
    fd_ = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    struct stat info {};
    if (fd_ < 0 || fstat(fd_, &info) != 0 || !S_ISREG(info.st_mode)) {
      return false;
    }
    size_ = static_cast<uint64_t>(info.st_size > 0 ? info.st_size : 0);
    return true;
  }
  // The size when it was opened.
  uint64_t size() const { return size_; }
  // Bytes read into p (at most n); 0 at the end, -1 when reading fails.
  ptrdiff_t Read(char* p, size_t n) {
    for (;;) {
      const ssize_t got = read(fd_, p, n);
      if (got < 0 && errno == EINTR) {
        continue;
      }
      return got;
    }
  }

 private:
  int fd_ = -1;
  uint64_t size_ = 0;
};

FileHandle CreateNewFile(const NativeName& name) {
  return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool NameTaken() { return errno == EEXIST; }

// Why the last call on the temporary file failed.
SaveFailure LastFailure() { return SaveFailureOfErrno(errno); }

bool WriteBytes(FileHandle fd, std::string_view bytes) {
  while (!bytes.empty()) {
    size_t size = bytes.size();
    if (!detail::TakeWriteCall(size)) {
      errno = ENOSPC;
      return false;
    }
    const ssize_t written = write(fd, bytes.data(), size);
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    bytes.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

// A full disk may only show here; and without it a crash right after the rename
// could leave an empty file where the old one was.
bool FlushFile(FileHandle fd) { return fsync(fd) == 0; }

bool CloseFile(FileHandle fd) { return close(fd) == 0; }

SaveFailure ReplaceFile(const NativeName& from, const NativeName& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return error ? SaveFailureOfErrno(error.value()) : SaveFailure::kNone;
}

void RemoveFile(const NativeName& name) { unlink(name.c_str()); }

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

#endif

// ---- Decoding. ----

// Code page 932 and UTF-8 never use the bytes 00, 0A and 0D inside a character: a
// lead byte before one of them decodes to U+FFFD by itself, and the byte is read
// anew. So such a text can be cut at its first NUL and split into lines on the bytes,
// each line decoded alone, and the lines are the same as when the whole text is
// decoded first; only the whole decoded copy, larger than the file, is never made.

using ByteDecoder = std::u16string (*)(std::string_view);

bool IsByteBreak(unsigned char b) { return b == '\r' || b == '\n'; }

// Bytes are examined a machine word at a time, eight per step, which is what makes
// loading a large file cheap next to decoding it.
static_assert(std::endian::native == std::endian::little, "byte k of a word is bits 8k to 8k+7");

constexpr uint64_t kEveryByte = 0x0101010101010101;
constexpr uint64_t kLowBits = 0x7F7F7F7F7F7F7F7F;
constexpr uint64_t kHighBits = 0x8080808080808080;

uint64_t LoadWord(const unsigned char* p) {
  uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  return w;
}

// The high bit of each byte of w that equals b, and no other bit. Exact: no carry
// crosses from one byte into the next.
uint64_t BytesEqual(uint64_t w, unsigned char b) {
  const uint64_t t = w ^ (kEveryByte * b);
  return ~(((t & kLowBits) + kLowBits) | t | kLowBits);
}

uint64_t Breaks(uint64_t w) { return BytesEqual(w, '\r') | BytesEqual(w, '\n'); }

// How many bytes a mask of high bits marks.
size_t CountMarked(uint64_t mask) { return static_cast<size_t>(((mask >> 7) * kEveryByte) >> 56); }

// The number of lines SplitByteLines finds, so that the list is allocated once:
// every CR and LF ends a line, except an LF right after a CR.
size_t CountByteLines(std::string_view bytes) {
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const size_t n = bytes.size();
  size_t breaks = 0;
  size_t pairs = 0;
  bool after_cr = false;  // the word before ended in CR
  size_t i = 0;
  for (; n - i >= 8; i += 8) {
    const uint64_t w = LoadWord(p + i);
    const uint64_t cr = BytesEqual(w, '\r');
    const uint64_t lf = BytesEqual(w, '\n');
    breaks += CountMarked(cr | lf);
    pairs += CountMarked(cr & (lf >> 8)) + (after_cr && (lf & 0x80) != 0 ? 1 : 0);
    after_cr = (cr >> 63) != 0;
  }
  for (; i < n; ++i) {
    breaks += IsByteBreak(p[i]) ? 1 : 0;
    pairs += (p[i] == '\n' && i > 0 && p[i - 1] == '\r') ? 1 : 0;
  }
  const bool open_end = n > 0 && !IsByteBreak(p[n - 1]);
  return breaks - pairs + (open_end ? 1 : 0);
}

// The first CR or LF from p on (end when there is none); ascii tells whether every
// byte before it is below 0x80.
const unsigned char* FindBreak(const unsigned char* p, const unsigned char* end, bool& ascii) {
  uint64_t high = 0;
  for (; end - p >= 8; p += 8) {
    const uint64_t w = LoadWord(p);
    const uint64_t breaks = Breaks(w);
    if (breaks != 0) {
      const int before = std::countr_zero(breaks) / 8;  // bytes in front of the break
      high |= w & ((uint64_t{1} << (8 * before)) - 1);
      ascii = (high & kHighBits) == 0;
      return p + before;
    }
    high |= w;
  }
  unsigned tail = 0;
  for (; p != end && !IsByteBreak(*p); ++p) {
    tail |= *p;
  }
  ascii = (high & kHighBits) == 0 && tail < 0x80;
  return p;
}

// Copies pass through small local arrays in blocks of 16 code units: the compiler can
// then see that source and target do not overlap and moves whole blocks at once.
constexpr size_t kBlock = 16;

// Widens n ASCII bytes into line, which holds n code units.
void WidenAscii(const unsigned char* bytes, size_t n, std::u16string& line) {
  char16_t* out = line.data();
  size_t i = 0;
  for (; n - i >= kBlock; i += kBlock) {
    unsigned char in[kBlock];
    std::memcpy(in, bytes + i, kBlock);
    char16_t wide[kBlock];
    for (size_t k = 0; k < kBlock; ++k) {
      wide[k] = in[k];
    }
    std::memcpy(out + i, wide, sizeof wide);
  }
  for (; i < n; ++i) {
    out[i] = bytes[i];
  }
}

// Nearly every line of an exchange file is ASCII: it is widened straight into its
// string, at its exact size. Other lines go through the decoder.
std::vector<std::u16string> SplitByteLines(std::string_view bytes, ByteDecoder decode) {
  std::vector<std::u16string> lines;
  lines.reserve(CountByteLines(bytes));
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* const end = p + bytes.size();
  while (p != end) {
    bool ascii = true;
    const unsigned char* const q = FindBreak(p, end, ascii);
    if (ascii) {
      WidenAscii(p, static_cast<size_t>(q - p),
                 lines.emplace_back(static_cast<size_t>(q - p), u'\0'));
    } else {
      lines.push_back(
          decode(std::string_view(reinterpret_cast<const char*>(p), static_cast<size_t>(q - p))));
    }
    if (q == end) {
      break;
    }
    p = q + (*q == '\r' && q + 1 != end && q[1] == '\n' ? 2 : 1);
  }
  return lines;
}

std::u16string Utf16FromBytes(std::string_view bytes, bool big_endian) {
  std::u16string text(bytes.size() / 2, u'\0');  // an odd last byte is dropped
  const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
  for (char16_t& unit : text) {
    const unsigned first = *p++;
    const unsigned second = *p++;
    unit = static_cast<char16_t>(big_endian ? (first << 8) | second : (second << 8) | first);
  }
  return text;
}

bool IsBreak(char16_t unit) { return unit <= u'\r' && (unit == u'\r' || unit == u'\n'); }

// The number of lines SplitLines finds, so that the list is allocated once.
size_t CountLines(std::u16string_view text) {
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsBreak(text[i])) {
      ++count;
      if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
        ++i;
      }
    }
  }
  return count + (text.empty() || IsBreak(text.back()) ? 0 : 1);
}

std::vector<std::u16string> SplitLines(std::u16string_view text) {
  std::vector<std::u16string> lines;
  lines.reserve(CountLines(text));
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t unit = text[i];
    if (!IsBreak(unit)) {
      continue;
    }
    lines.emplace_back(text.substr(start, i - start));
    if (unit == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      ++i;
    }
    start = i + 1;
  }
  if (start < text.size()) {
    lines.emplace_back(text.substr(start));
  }
  return lines;
}

// UTF-16 files are rare (the tool never writes one): they are decoded whole, then split.
std::vector<std::u16string> Utf16Lines(std::string_view bytes, bool big_endian) {
  const std::u16string text = Utf16FromBytes(bytes, big_endian);
  const size_t nul = text.find(u'\0');
  return SplitLines(std::u16string_view(text).substr(0, nul));
}

std::string_view BeforeNul(std::string_view bytes) { return bytes.substr(0, bytes.find('\0')); }

// ---- Encoding. ----

std::string_view MarkOf(TextEncoding encoding) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      return kUtf8Mark;
    case TextEncoding::kUtf16LE:
      return kUtf16LEMark;
    case TextEncoding::kUtf16BE:
      return kUtf16BEMark;
    case TextEncoding::kAnsi:
      break;
  }
  return {};
}

void AppendUtf16Bytes(std::u16string_view text, bool big_endian, std::string& out) {
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out.push_back(big_endian ? high : low);
    out.push_back(big_endian ? low : high);
  }
}

// ASCII is the same in code page 932 and UTF-8, and nearly every line the tool writes
// is ASCII (a text line has its text at the end). So the line is narrowed in place,
// and where it turns out to hold more than ASCII, only the rest from the first other
// code unit on is taken back and handed to the codec. Returns the length of that
// ASCII prefix (the whole line, CR LF appended, when it is all ASCII).
size_t AppendAsciiPrefix(std::u16string_view line, std::string& out) {
  const size_t old_size = out.size();
  const size_t n = line.size();
  out.resize(old_size + n + 2);
  char* const p = out.data() + old_size;
  char16_t high = 0;
  size_t i = 0;
  for (; n - i >= kBlock; i += kBlock) {
    char16_t wide[kBlock];
    std::memcpy(wide, line.data() + i, sizeof wide);
    char narrow[kBlock];
    for (size_t k = 0; k < kBlock; ++k) {
      high |= wide[k];
      narrow[k] = static_cast<char>(wide[k]);
    }
    std::memcpy(p + i, narrow, kBlock);
  }
  for (; i < n; ++i) {
    high |= line[i];
    p[i] = static_cast<char>(line[i]);
  }
  if (high < 0x80) {
    p[n] = '\r';
    p[n + 1] = '\n';
    return n;
  }
  size_t prefix = 0;
  while (line[prefix] < 0x80) {
    ++prefix;
  }
  out.resize(old_size + prefix);
  return prefix;
}

void AppendLine(std::u16string_view line, TextEncoding encoding, std::string& out) {
  if (encoding == TextEncoding::kUtf16LE || encoding == TextEncoding::kUtf16BE) {
    AppendUtf16Bytes(line, encoding == TextEncoding::kUtf16BE, out);
    AppendUtf16Bytes(u"\r\n", encoding == TextEncoding::kUtf16BE, out);
    return;
  }
  const size_t prefix = AppendAsciiPrefix(line, out);
  if (prefix == line.size()) {
    return;
  }
  // The prefix ends before a code unit of 0x80 or more, so no surrogate pair is cut.
  const std::u16string_view rest = line.substr(prefix);
  if (encoding == TextEncoding::kUtf8) {
    out += Utf16ToUtf8(rest);
  } else {
    AppendCp932(rest, out);
  }
  out += "\r\n";
}

// The lines to save and how.
struct LinesToSave {
  TextLineList lines;
  size_t count;  // at most lines.size()
  TextEncoding encoding;
};

// The file is encoded into one buffer of about this size at a time and written out
// piece by piece: the buffer stays in the cache, and a file of any size needs no
// second copy of itself in memory.
constexpr size_t kChunkBytes = size_t{1} << 20;
constexpr size_t kChunkSlack = size_t{64} << 10;  // room for the line that crosses

// Encodes the lines chunk by chunk and hands each chunk to write, which returns false
// to stop. Returns whether every chunk was written.
template <typename Write>
bool EncodeInChunks(const LinesToSave& what, Write write) {
  std::string chunk;
  chunk.reserve(kChunkBytes + kChunkSlack);
  chunk = MarkOf(what.encoding);
  for (size_t i = 0; i < what.count; ++i) {
    AppendLine(what.lines[i], what.encoding, chunk);
    if (chunk.size() >= kChunkBytes) {
      if (!write(std::string_view(chunk))) {
        return false;
      }
      chunk.clear();
    }
  }
  return write(std::string_view(chunk));
}

// ---- Atomic save. ----

std::atomic<unsigned> g_temp_counter{0};

// Creates a temporary file beside the target, under a name no other save is using.
// failure tells why when it returns kNoFile.
FileHandle CreateTempFile(const NativeName& target, NativeName& temp, SaveFailure& failure) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temp = target;
    temp += ".tmp" + std::to_string(ProcessId()) + "-" + std::to_string(g_temp_counter++);
    const FileHandle file = CreateNewFile(temp);
    if (file != kNoFile) {
      return file;
    }
    if (!NameTaken()) {
      failure = LastFailure();
      return kNoFile;
    }
  }
  failure = SaveFailure::kOther;
  return kNoFile;
}

// Writes what produce hands over, chunk by chunk: produce(write) calls write(bytes) for
// each chunk and stops when it returns false. An armed write fault lets half of the
// first chunk through and then fails. Returns why it failed, or kNone.
template <typename Produce>
SaveFailure WriteChunks(FileHandle file, Produce& produce, FaultPlan& faults) {
  SaveFailure failure = SaveFailure::kNone;
  bool first = true;
  const bool written = produce([&](std::string_view bytes) {
    if (first && faults.Fails(detail::kSaveStepWrite)) {
      WriteBytes(file, bytes.substr(0, bytes.size() / 2));
      failure = faults.why();
      return false;
    }
    first = false;
    if (!WriteBytes(file, bytes)) {
      failure = LastFailure();
      return false;
    }
    return true;
  });
  return written || failure != SaveFailure::kNone ? failure : SaveFailure::kOther;
}

// Writes, flushes and closes the temporary file; closes it whatever happens, also
// when encoding runs out of memory half-way. Returns the first failure, or kNone.
template <typename Produce>
SaveFailure FillTempFile(FileHandle file, Produce& produce, FaultPlan& faults) {
  SaveFailure failure = SaveFailure::kOther;  // encoding ran out of memory
  try {
    failure = WriteChunks(file, produce, faults);
  } catch (...) {  // NOLINT(bugprone-empty-catch): the failure stays kOther
  }
  if (failure == SaveFailure::kNone && faults.Fails(detail::kSaveStepFlush)) {
    failure = faults.why();
  } else if (failure == SaveFailure::kNone && !FlushFile(file)) {
    failure = LastFailure();
  }
  SaveFailure closing = SaveFailure::kNone;
  if (!CloseFile(file)) {
    closing = LastFailure();
  } else if (faults.Fails(detail::kSaveStepClose)) {
    closing = faults.why();
  }
  return failure != SaveFailure::kNone ? failure : closing;
}

// Renames the finished temporary file over the target, waiting out a short hold of
// either file by another program.
SaveFailure ReplaceTarget(const NativeName& temp, const NativeName& target, FaultPlan& faults) {
  return RetryWhileInUse(
      [&] {
        return faults.Fails(detail::kSaveStepRename) ? faults.why() : ReplaceFile(temp, target);
      },
      SystemRetryClock());
}

// The atomic save: a temporary file beside the target, renamed over it when complete.
// Returns why it failed, or kNone.
template <typename Produce>
SaveFailure SaveAtomically(const NativeName& target, Produce produce, FaultPlan& faults) {
  if (faults.Fails(detail::kSaveStepCreate)) {
    return faults.why();
  }
  NativeName temp;
  SaveFailure failure = SaveFailure::kOther;
  const FileHandle file = CreateTempFile(target, temp, failure);
  if (file == kNoFile) {
    return failure;
  }
  // Whatever goes wrong once the temporary file exists, running out of memory in the
  // retry included, the temporary file must not stay behind.
  try {
    failure = FillTempFile(file, produce, faults);
    if (failure == SaveFailure::kNone) {
      failure = ReplaceTarget(temp, target, faults);
    }
  } catch (...) {
    failure = SaveFailure::kOther;
  }
  if (failure != SaveFailure::kNone) {
    RemoveFile(temp);
  }
  return failure;
}

// An atomic save of what produce hands over (see WriteChunks) that never throws.
template <typename Produce>
SaveFailure SaveProduced(const std::u16string& path, Produce produce) {
  FaultPlan faults;
  try {
    if (path.empty()) {
      return SaveFailure::kOther;
    }
    return SaveAtomically(NativePath(path), produce, faults);
  } catch (...) {  // out of memory, or a name the platform cannot hold
    return SaveFailure::kOther;
  }
}

SaveFailure SaveLines(const std::u16string& path, TextLineList lines, size_t count,
                      TextEncoding encoding) {
  const LinesToSave what{lines, std::min(count, lines.size()), encoding};
  return SaveProduced(path, [&](auto write) { return EncodeInChunks(what, write); });
}

}  // namespace

namespace detail {

void SetSaveFaultForTesting(int step, SaveFailure why, int times) {
  const std::lock_guard<std::mutex> lock(g_save_fault_mutex);
  g_save_fault = ArmedFault{step, why, step == 0 ? 0 : times};
}

}  // namespace detail

TextLines DecodeTextLines(std::string_view bytes) {
  TextLines result;
  if (bytes.starts_with(kUtf8Mark)) {
    result.encoding = TextEncoding::kUtf8;
    result.lines = SplitByteLines(BeforeNul(bytes.substr(kUtf8Mark.size())), Utf8ToUtf16);
  } else if (bytes.starts_with(kUtf16LEMark) || bytes.starts_with(kUtf16BEMark)) {
    const bool big_endian = bytes.starts_with(kUtf16BEMark);
    result.encoding = big_endian ? TextEncoding::kUtf16BE : TextEncoding::kUtf16LE;
    result.lines = Utf16Lines(bytes.substr(kUtf16LEMark.size()), big_endian);
  } else {
    result.lines = SplitByteLines(BeforeNul(bytes), Cp932ToUtf16);
  }
  return result;
}

std::string EncodeTextLines(TextLineList lines, size_t count, TextEncoding encoding) {
  count = std::min(count, lines.size());
  size_t units = 0;
  for (size_t i = 0; i < count; ++i) {
    units += lines[i].size() + 2;
  }
  std::string bytes(MarkOf(encoding));
  bytes.reserve(bytes.size() + units);  // exact for ASCII; the codecs grow it otherwise
  for (size_t i = 0; i < count; ++i) {
    AppendLine(lines[i], encoding, bytes);
  }
  return bytes;
}

std::optional<std::string> LoadFileBytes(const std::u16string& path) {
  try {
    if (path.empty()) {
      return std::nullopt;
    }
    return ReadWholeFile(NativePath(path));
  } catch (...) {  // out of memory, or a name the platform cannot hold
    return std::nullopt;
  }
}

class TextLineCursor::File : public PieceReader {};

TextLineCursor::TextLineCursor() = default;
TextLineCursor::TextLineCursor(TextLineCursor&&) noexcept = default;
TextLineCursor& TextLineCursor::operator=(TextLineCursor&&) noexcept = default;
TextLineCursor::~TextLineCursor() = default;

TextLineCursor::TextLineCursor(std::string_view bytes) { Start(bytes, true); }

bool TextLineCursor::OpenFile(const std::u16string& path, std::optional<TextLineCursor>& cursor,
                              size_t piece) {
  if (path.empty()) {
    return false;
  }
  TextLineCursor c;
  c.piece_ = std::max<size_t>(piece, 1);
  c.file_ = std::make_unique<File>();
  if (!c.file_->Open(NativePath(path))) {
    return false;
  }
  // Enough bytes for the byte-order mark, or the whole file when it is shorter; a
  // UTF-16 file is read whole.
  // A small file needs no buffer larger than itself (one more byte shows its end).
  c.piece_ = static_cast<size_t>(std::min<uint64_t>(c.piece_, c.file_->size() + 1));
  c.buffer_.resize(c.piece_);
  size_t have = 0;
  bool at_end = false;
  const auto utf16 = [&] {
    const std::string_view head(c.buffer_.data(), have);
    return head.starts_with(kUtf16LEMark) || head.starts_with(kUtf16BEMark);
  };
  while (!at_end && (have < kUtf8Mark.size() || utf16())) {
    if (have == c.buffer_.size()) {
      c.buffer_.resize(c.buffer_.size() * 2);
    }
    const ptrdiff_t got = c.file_->Read(c.buffer_.data() + have, c.buffer_.size() - have);
    if (got < 0) {
      return false;
    }
    at_end = got == 0;
    have += static_cast<size_t>(got);
  }
  c.Start(std::string_view(c.buffer_.data(), have), at_end);
  if (c.at_end_) {
    c.file_.reset();
  }
  if (c.encoding_ == TextEncoding::kUtf16LE || c.encoding_ == TextEncoding::kUtf16BE) {
    std::vector<char>().swap(c.buffer_);  // decoded: the bytes are no longer needed
  }
  cursor.emplace(std::move(c));
  return true;
}

// at_end: no bytes follow these.
void TextLineCursor::Start(std::string_view bytes, bool at_end) {
  at_end_ = at_end;
  if (bytes.starts_with(kUtf16LEMark) || bytes.starts_with(kUtf16BEMark)) {
    const bool big_endian = bytes.starts_with(kUtf16BEMark);
    encoding_ = big_endian ? TextEncoding::kUtf16BE : TextEncoding::kUtf16LE;
    wide_ = Utf16FromBytes(bytes.substr(kUtf16LEMark.size()), big_endian);
    wide_.resize(std::min(wide_.find(u'\0'), wide_.size()));
    at_end_ = true;
    return;
  }
  if (bytes.starts_with(kUtf8Mark)) {
    encoding_ = TextEncoding::kUtf8;
    bytes.remove_prefix(kUtf8Mark.size());
  }
  rest_ = bytes;
  const size_t nul = rest_.find('\0');
  if (nul != std::string_view::npos) {
    rest_ = rest_.substr(0, nul);  // a NUL ends the text
    at_end_ = true;
  }
}

bool TextLineCursor::Refill() {
  if (at_end_ || !file_) {
    return false;
  }
  const size_t kept = rest_.size();
  const size_t offset = kept == 0 ? 0 : static_cast<size_t>(rest_.data() - buffer_.data());
  if (kept == buffer_.size()) {
    buffer_.resize(std::max(piece_, buffer_.size() * 2));  // one line fills the piece
  }
  std::memmove(buffer_.data(), buffer_.data() + offset, kept);
  const ptrdiff_t got = file_->Read(buffer_.data() + kept, buffer_.size() - kept);
  if (got < 0) {
    failed_ = true;
    at_end_ = true;
    rest_ = {};
    file_.reset();
    return false;
  }
  const std::string_view added(buffer_.data() + kept, static_cast<size_t>(got));
  const size_t nul = added.find('\0');
  if (got == 0 || nul != std::string_view::npos) {
    at_end_ = true;  // a NUL ends the text
    file_.reset();
  }
  rest_ = std::string_view(buffer_.data(), kept + std::min(nul, added.size()));
  return true;
}

bool TextLineCursor::NextWide(CursorLine& line) {
  if (wide_at_ >= wide_.size()) {
    return false;
  }
  const std::u16string_view text(wide_);
  size_t i = wide_at_;
  while (i < text.size() && !IsBreak(text[i])) {
    ++i;
  }
  line.ascii = false;
  line.text = text.substr(wide_at_, i - wide_at_);
  wide_at_ = i + (i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n' ? 2 : 1);
  return true;
}

bool TextLineCursor::Next(CursorLine& line) {
  if (encoding_ == TextEncoding::kUtf16LE || encoding_ == TextEncoding::kUtf16BE) {
    return NextWide(line);
  }
  for (;;) {
    if (rest_.empty()) {
      if (at_end_) {
        return false;
      }
      Refill();
      continue;
    }
    const auto* const p = reinterpret_cast<const unsigned char*>(rest_.data());
    const auto* const end = p + rest_.size();
    bool ascii = true;
    const unsigned char* const q = FindBreak(p, end, ascii);
    // A line, or the CR of a CR LF, that reaches the end of the piece may go on.
    if (!at_end_ && (q == end || (q + 1 == end && *q == '\r'))) {
      Refill();
      continue;
    }
    const auto n = static_cast<size_t>(q - p);
    line.ascii = ascii;
    if (ascii) {
      line.bytes = rest_.substr(0, n);
    } else {
      const ByteDecoder decode = encoding_ == TextEncoding::kUtf8 ? Utf8ToUtf16 : Cp932ToUtf16;
      line_ = decode(rest_.substr(0, n));
      line.text = line_;
    }
    if (q == end) {
      rest_ = {};
    } else {
      rest_.remove_prefix(n + (*q == '\r' && q + 1 != end && q[1] == '\n' ? 2 : 1));
    }
    return true;
  }
}

void AppendEncodedLine(std::u16string_view line, TextEncoding encoding, std::string& out) {
  AppendLine(line, encoding, out);
}

std::optional<TextLines> LoadTextLines(const std::u16string& path) {
  try {
    if (path.empty()) {
      return std::nullopt;
    }
    std::optional<std::string> bytes = ReadWholeFile(NativePath(path));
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
  return SaveLines(path, lines, count, encoding) == SaveFailure::kNone;
}

bool SaveTextLines(const std::u16string& path, TextLineList lines, size_t count,
                   TextEncoding encoding, SaveFailure& failure) {
  failure = SaveLines(path, lines, count, encoding);
  return failure == SaveFailure::kNone;
}

bool SaveFileBytes(const std::u16string& path, std::string_view bytes) {
  return SaveProduced(path, [&](auto write) { return write(bytes); }) == SaveFailure::kNone;
}

bool SaveFileBlocks(const std::u16string& path, std::span<const std::string_view> blocks,
                    SaveFailure& failure) {
  failure = SaveProduced(path, [&](auto write) {
    if (blocks.empty()) {
      return write(std::string_view());  // the write step happens for an empty file too
    }
    for (const std::string_view block : blocks) {
      if (!write(block)) {
        return false;
      }
    }
    return true;
  });
  return failure == SaveFailure::kNone;
}

}  // namespace vesk
