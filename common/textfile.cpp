#include "common/textfile.hpp"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <string>

#include "common/cp932.hpp"
#include "common/files.hpp"
#include "common/utf.hpp"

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

std::atomic<int> g_save_fault{0};

// The fault armed for this save, used up by asking.
class FaultPlan {
 public:
  FaultPlan() : step_(g_save_fault.exchange(0)) {}
  bool Fails(detail::SaveStep step) const { return step_ == step; }

 private:
  int step_;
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

FileHandle CreateNewFile(const NativeName& name) {
  return CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
}

bool NameTaken() { return GetLastError() == ERROR_FILE_EXISTS; }

bool WriteBytes(FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    const DWORD want = static_cast<DWORD>(std::min<size_t>(bytes.size(), 1u << 30));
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

bool ReplaceFile(const NativeName& from, const NativeName& to) {
  return MoveFileExW(from.c_str(), to.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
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

FileHandle CreateNewFile(const NativeName& name) {
  return open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool NameTaken() { return errno == EEXIST; }

bool WriteBytes(FileHandle fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(fd, bytes.data(), bytes.size());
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

bool ReplaceFile(const NativeName& from, const NativeName& to) {
  std::error_code error;
  std::filesystem::rename(from, to, error);
  return !error;
}

void RemoveFile(const NativeName& name) { unlink(name.c_str()); }

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

#endif

// ---- Atomic save. ----

std::atomic<unsigned> g_temp_counter{0};

// Creates a temporary file beside the target, under a name no other save is using.
FileHandle CreateTempFile(const NativeName& target, NativeName& temp) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temp = target;
    temp += ".tmp" + std::to_string(ProcessId()) + "-" + std::to_string(g_temp_counter++);
    const FileHandle file = CreateNewFile(temp);
    if (file != kNoFile || !NameTaken()) {
      return file;
    }
  }
  return kNoFile;
}

// Writes, flushes and closes the temporary file; closes it whatever happens.
bool FillTempFile(FileHandle file, std::string_view bytes, const FaultPlan& faults) {
  bool ok = true;
  if (faults.Fails(detail::kSaveStepWrite)) {
    WriteBytes(file, bytes.substr(0, bytes.size() / 2));
    ok = false;
  } else {
    ok = WriteBytes(file, bytes);
  }
  ok = ok && !faults.Fails(detail::kSaveStepFlush) && FlushFile(file);
  const bool closed = CloseFile(file) && !faults.Fails(detail::kSaveStepClose);
  return ok && closed;
}

bool SaveBytes(const NativeName& target, std::string_view bytes, const FaultPlan& faults) {
  if (faults.Fails(detail::kSaveStepCreate)) {
    return false;
  }
  NativeName temp;
  const FileHandle file = CreateTempFile(target, temp);
  if (file == kNoFile) {
    return false;
  }
  if (FillTempFile(file, bytes, faults) && !faults.Fails(detail::kSaveStepRename) &&
      ReplaceFile(temp, target)) {
    return true;
  }
  RemoveFile(temp);
  return false;
}

// ---- Decoding and encoding. ----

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

void AppendUtf16Bytes(std::u16string_view text, bool big_endian, std::string& out) {
  for (const char16_t unit : text) {
    const char high = static_cast<char>(unit >> 8);
    const char low = static_cast<char>(unit & 0xFF);
    out.push_back(big_endian ? high : low);
    out.push_back(big_endian ? low : high);
  }
}

std::u16string DecodeText(std::string_view bytes, TextEncoding& encoding) {
  if (bytes.starts_with(kUtf8Mark)) {
    encoding = TextEncoding::kUtf8;
    return Utf8ToUtf16(bytes.substr(kUtf8Mark.size()));
  }
  if (bytes.starts_with(kUtf16LEMark) || bytes.starts_with(kUtf16BEMark)) {
    const bool big_endian = bytes.starts_with(kUtf16BEMark);
    encoding = big_endian ? TextEncoding::kUtf16BE : TextEncoding::kUtf16LE;
    return Utf16FromBytes(bytes.substr(kUtf16LEMark.size()), big_endian);
  }
  encoding = TextEncoding::kAnsi;
  return Cp932ToUtf16(bytes);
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

void AppendLine(std::u16string_view line, TextEncoding encoding, std::string& out) {
  switch (encoding) {
    case TextEncoding::kUtf8:
      out += Utf16ToUtf8(line);
      out += "\r\n";
      return;
    case TextEncoding::kUtf16LE:
    case TextEncoding::kUtf16BE:
      AppendUtf16Bytes(line, encoding == TextEncoding::kUtf16BE, out);
      AppendUtf16Bytes(u"\r\n", encoding == TextEncoding::kUtf16BE, out);
      return;
    case TextEncoding::kAnsi:
      break;
  }
  AppendCp932(line, out);
  out += "\r\n";
}

}  // namespace

namespace detail {

void SetSaveFaultForTesting(int step) { g_save_fault = step; }

}  // namespace detail

TextLines DecodeTextLines(std::string_view bytes) {
  TextLines result;
  const std::u16string text = DecodeText(bytes, result.encoding);
  const size_t nul = text.find(u'\0');
  result.lines = SplitLines(std::u16string_view(text).substr(0, nul));
  return result;
}

std::string EncodeTextLines(const std::vector<std::u16string>& lines, size_t count,
                            TextEncoding encoding) {
  count = std::min(count, lines.size());
  size_t units = 0;
  for (size_t i = 0; i < count; ++i) {
    units += lines[i].size() + 2;
  }
  // A code unit takes at most three bytes in UTF-8 and two in the other encodings.
  const size_t per_unit = encoding == TextEncoding::kUtf8 ? 3 : 2;
  std::string bytes(MarkOf(encoding));
  bytes.reserve(bytes.size() + units * per_unit);
  for (size_t i = 0; i < count; ++i) {
    AppendLine(lines[i], encoding, bytes);
  }
  return bytes;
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

bool SaveTextLines(const std::u16string& path, const std::vector<std::u16string>& lines,
                   size_t count, TextEncoding encoding) {
  const FaultPlan faults;
  try {
    if (path.empty()) {
      return false;
    }
    return SaveBytes(NativePath(path), EncodeTextLines(lines, count, encoding), faults);
  } catch (...) {  // out of memory, or a name the platform cannot hold
    return false;
  }
}

}  // namespace vesk
