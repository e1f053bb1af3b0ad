/*
 * Builds the folder the tool runs in and later checks what the tool left there. Create makes a
 * unique outer folder with the tool's folder inside, copies the fixture's files and adds the
 * program through AddOwn. own_ remembers the names the driver itself added, and Compare leaves
 * those out. The other methods work on single files and need Create to have succeeded first.
 * Remove resets all of this and runs both before a new Create and in the destructor, there unless
 * Keep was called.
 */
#include "scratch_folder.hpp"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <system_error>

namespace vesk::wine {

namespace fs = std::filesystem;

namespace {

constexpr const wchar_t* kToolFolderName = L"作業 フォルダ";

// Looks at the top level only and skips subfolders. A folder that cannot be opened gives an empty
// set, not an error, which is why Create and Compare test with is_directory first.
std::set<std::wstring> RegularFiles(const fs::path& dir) {
  std::set<std::wstring> names;
  std::error_code error;
  for (fs::directory_iterator it(dir, error), end; !error && it != end; it.increment(error)) {
    if (it->is_regular_file(error)) {
      names.insert(it->path().filename().wstring());
    }
  }
  return names;
}

std::wstring Join(const std::set<std::wstring>& names) {
  std::wstring text;
  for (const auto& name : names) {
    text += (text.empty() ? L"" : L", ") + name;
  }
  return text.empty() ? L"(none)" : text;
}

// The line of `bytes` around `at`, printable ASCII as it is and other bytes as \xNN,
// since the files come in code page 932 as often as in UTF-8.
std::wstring LineAround(const std::string& bytes, size_t at) {
  // `at` can lie at the very end of `bytes`, or past it, when one file is the beginning of the
  // other.
  size_t begin = std::min(at, bytes.size());
  while (begin > 0 && bytes[begin - 1] != '\n') {
    --begin;
  }
  std::wstring line;
  for (size_t i = begin; i < bytes.size() && bytes[i] != '\n'; ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte >= 0x20 && byte < 0x7f) {
      line += static_cast<wchar_t>(byte);
    } else {
      static const wchar_t kHex[] = L"0123456789abcdef";
      // Shows one byte as two hex digits: 0x8e gives 8 and e. A carriage return appears as \x0d,
      // so a difference in line ends alone can be seen.
      line += std::wstring(L"\\x") + kHex[byte >> 4] + kHex[byte & 15];
    }
  }
  return line;
}

std::wstring DescribeDifference(const std::string& got, const std::string& want) {
  const auto mismatch = std::mismatch(got.begin(), got.end(), want.begin(), want.end());
  const size_t at = static_cast<size_t>(mismatch.first - got.begin());
  const size_t line = 1 + static_cast<size_t>(std::count(got.begin(), mismatch.first, '\n'));
  return L"first difference at byte " + std::to_wstring(at) + L" (line " + std::to_wstring(line) +
         L", " + std::to_wstring(got.size()) + L" bytes against " + std::to_wstring(want.size()) +
         L" expected)\n    got:      " + LineAround(got, at) + L"\n    expected: " +
         LineAround(want, at);
}

}  // namespace

std::optional<std::string> ReadBytes(const fs::path& path) {
  // Shares reading only, so the call fails while another handle has the file open for writing, and
  // the caller gets nullopt.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  std::string bytes;
  char buffer[65536];
  DWORD got = 0;
  bool ok = true;
  // A successful read of 0 bytes marks the end of the file. A failed read leaves `ok` false, so a
  // part of the content is never returned as if it were the whole.
  while ((ok = ReadFile(file, buffer, sizeof buffer, &got, nullptr) != 0) && got > 0) {
    bytes.append(buffer, got);
  }
  CloseHandle(file);
  return ok ? std::optional<std::string>(bytes) : std::nullopt;
}

bool WriteBytes(const fs::path& path, const std::string& bytes) {
  // CREATE_ALWAYS empties an existing file, and Windows refuses it for a read-only one, so a file
  // marked by MakeReadOnly can no longer be changed this way.
  HANDLE file = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return false;
  }
  DWORD written = 0;
  const bool ok =
      WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr) != 0 &&
      written == bytes.size();
  // CloseHandle stands first so that it is also called after a failed write.
  return CloseHandle(file) != 0 && ok;
}

ScratchFolder::~ScratchFolder() {
  if (!keep_) {
    Remove();
  }
}

void ScratchFolder::Remove() {
  if (!root_.empty()) {
    // Windows deletes no read-only file.
    for (const auto& name : RegularFiles(folder_)) {
      SetFileAttributesW((folder_ / name).c_str(), FILE_ATTRIBUTE_NORMAL);
    }
    std::error_code ignored;
    fs::remove_all(root_, ignored);
  }
  // Create's search for a free name runs only while root_ is empty, and names left in own_ would
  // hide files of the next folder from Compare.
  root_.clear();
  folder_.clear();
  own_.clear();
}

std::wstring ScratchFolder::Create(const fs::path& parent, const fs::path& fixture,
                                   const std::vector<std::wstring>& names,
                                   const fs::path& program) {
  Remove();
  std::error_code error;
  const fs::path where = parent.empty() ? fs::temp_directory_path(error) : parent;
  fs::create_directories(where, error);
  for (int attempt = 0; root_.empty() && attempt < 100; ++attempt) {
    const fs::path candidate = where / (L"vesk-wine-" + std::to_wstring(GetCurrentProcessId()) +
                                        L"-" + std::to_wstring(GetTickCount() + attempt));
    // Gives false for a name that already exists, so the next number is tried: after 5000 comes
    // 5001, up to 100 times.
    if (fs::create_directory(candidate, error)) {
      root_ = candidate;
    }
  }
  if (root_.empty() || !fs::create_directory(root_ / kToolFolderName, error)) {
    return L"cannot create a folder in " + where.wstring();
  }
  folder_ = root_ / kToolFolderName;
  if (!fs::is_directory(fixture, error)) {
    return L"no such folder: " + fixture.wstring();
  }
  for (const auto& name :
       names.empty() ? RegularFiles(fixture) : std::set<std::wstring>(names.begin(), names.end())) {
    if (!fs::copy_file(fixture / name, folder_ / name, error)) {
      return L"cannot copy " + (fixture / name).wstring();
    }
  }
  return AddOwn(program);
}

// Overwrites a file of the same name, also one from the fixture, and from then on Compare ignores
// that name.
std::wstring ScratchFolder::AddOwn(const fs::path& file) {
  if (folder_.empty()) {
    return L"no folder yet (the script needs a \"folder\" line first)";
  }
  std::error_code error;
  if (!fs::copy_file(file, folder_ / file.filename(), fs::copy_options::overwrite_existing,
                     error)) {
    return L"cannot copy " + file.wstring();
  }
  own_.insert(file.filename().wstring());
  return {};
}

std::wstring ScratchFolder::RemoveOwn(const std::wstring& name) {
  std::error_code error;
  // The name is looked up before anything is deleted, so a file from the fixture or one the tool
  // wrote is refused.
  if (own_.count(name) == 0 || !fs::remove(folder_ / name, error)) {
    return L"cannot remove " + name + L": not a file the driver put there";
  }
  // Should the tool write a file of this name later, Compare has to see it again.
  own_.erase(name);
  return {};
}

namespace {

// Where line `number` (from 1, after a byte-order mark) begins in bytes; bytes.size()
// when there is no such line.
size_t LineStart(const std::string& bytes, int number) {
  size_t begin = bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3 : 0;
  for (int line = 1; line < number && begin < bytes.size(); ++line) {
    const size_t end = bytes.find_first_of("\r\n", begin);
    begin = end == std::string::npos             ? bytes.size()
            : bytes.compare(end, 2, "\r\n") == 0 ? end + 2
                                                 : end + 1;
  }
  return number < 1 ? bytes.size() : begin;
}

std::string Utf8Of(const std::wstring& text) {
  const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()),
                                       nullptr, 0, nullptr, nullptr);
  std::string utf8(static_cast<size_t>(size), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size,
                      nullptr, nullptr);
  return utf8;
}

}  // namespace

std::wstring ScratchFolder::ChangeLine(const std::wstring& name, int number,
                                       const std::wstring& text) {
  const fs::path path = folder_ / name;
  auto bytes = ReadBytes(path);
  // With no folder yet, `path` is just the bare name and would be looked up in the current folder;
  // the first test rules that out.
  if (folder_.empty() || !bytes) {
    return L"cannot read " + name + L" in the folder";
  }
  const size_t begin = LineStart(*bytes, number);
  if (begin >= bytes->size()) {
    return name + L" has no line " + std::to_wstring(number);
  }
  // The last line may have no line end; the search then gives npos and the line reaches to the end
  // of the file.
  const size_t end = std::min(bytes->find_first_of("\r\n", begin), bytes->size());
  bytes->replace(begin, end - begin, Utf8Of(text));
  return WriteBytes(path, *bytes) ? std::wstring() : L"cannot write " + name + L" in the folder";
}

std::wstring ScratchFolder::ExpectLine(const std::wstring& name, int number,
                                       const std::wstring& text) const {
  const auto bytes = folder_.empty() ? std::nullopt : ReadBytes(folder_ / name);
  if (!bytes) {
    return L"cannot read " + name + L" in the folder";
  }
  const size_t begin = LineStart(*bytes, number);
  if (begin >= bytes->size()) {
    return name + L" has no line " + std::to_wstring(number);
  }
  const size_t end = std::min(bytes->find_first_of("\r\n", begin), bytes->size());
  const std::string line = bytes->substr(begin, end - begin);
  if (line != Utf8Of(text)) {
    std::wstring shown(line.begin(), line.end());
    return L"line " + std::to_wstring(number) + L" of " + name + L" is «" + shown + L"»";
  }
  return {};
}

std::wstring ScratchFolder::MakeReadOnly(const std::wstring& name) const {
  if (folder_.empty()) {
    return L"no folder yet (the script needs a \"folder\" line first)";
  }
  const fs::path file = folder_ / name;
  const DWORD attributes = GetFileAttributesW(file.c_str());
  // The read-only bit is added to the attributes the file already has. Remove clears it again
  // before deleting.
  if (attributes == INVALID_FILE_ATTRIBUTES ||
      !SetFileAttributesW(file.c_str(), attributes | FILE_ATTRIBUTE_READONLY)) {
    return L"cannot make " + file.wstring() + L" read-only";
  }
  return {};
}

std::wstring ScratchFolder::Compare(const fs::path& expected,
                                    const std::vector<std::wstring>& names) const {
  std::error_code error;
  if (!fs::is_directory(expected, error)) {
    return L"no such folder: " + expected.wstring();
  }
  std::set<std::wstring> want = RegularFiles(expected);
  // Taken out before the sets are compared, as the tool's folder is not expected to hold them.
  want.erase(L"status");
  want.erase(L"stderr");
  std::set<std::wstring> have = RegularFiles(folder_);
  // Only `have` loses these names, so an expected folder that contains one of them does not match.
  for (const auto& name : own_) {
    have.erase(name);
  }
  if (!names.empty()) {
    const std::set<std::wstring> named(names.begin(), names.end());
    const auto only_named = [&](std::set<std::wstring>& files) {
      std::erase_if(files, [&](const std::wstring& file) { return !named.contains(file); });
    };
    only_named(have);
    only_named(want);
    // Each name asked for must exist in the expected folder, so a misspelt one is reported as
    // such. "status" and "stderr" are already gone from `want` and end here too.
    if (want != named) {
      return L"the expected folder holds only " + Join(want) + L" of " + Join(named);
    }
  }
  // Settles which files exist before any content is read, so the loop below deals with names
  // present on both sides.
  if (have != want) {
    return L"the folder holds " + Join(have) + L"; expected " + Join(want);
  }
  std::wstring problems;
  for (const auto& name :
       names.empty() ? want : std::set<std::wstring>(names.begin(), names.end())) {
    const auto got = ReadBytes(folder_ / name);
    const auto wanted = ReadBytes(expected / name);
    if (!got || !wanted) {
      // Goes on after a bad file, so that one run reports each file that differs.
      problems += L"\n  " + name + L": cannot be read";
    } else if (*got != *wanted) {
      problems += L"\n  " + name + L": " + DescribeDifference(*got, *wanted);
    }
  }
  return problems.empty() ? problems : L"files differ from " + expected.wstring() + L":" + problems;
}

}  // namespace vesk::wine
