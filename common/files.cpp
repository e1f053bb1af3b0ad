#include "common/files.hpp"

#include <system_error>

#ifndef _WIN32
#include "common/utf.hpp"
#endif

namespace vesk {
namespace {

namespace fs = std::filesystem;

#ifndef _WIN32
bool IsWellFormedUtf16(std::u16string_view s) {
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 &&
        s[i + 1] <= 0xDFFF) {
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      return false;
    }
  }
  return true;
}
#endif

// A name that cannot denote a file must not reach the file system: the system call
// would stop at an inner NUL and act on a shorter name, and on Linux a lone
// surrogate would turn into U+FFFD and name another file.
bool IsUsableName(const std::u16string& name) {
  if (name.empty() || name.find(u'\0') != std::u16string::npos) {
    return false;
  }
#ifdef _WIN32
  return true;
#else
  return IsWellFormedUtf16(name);
#endif
}

}  // namespace

bool FileExistsText(const std::u16string& name) {
  if (!IsUsableName(name)) {
    return false;
  }
  try {
    std::error_code error;
    const fs::file_status status = fs::status(NativePath(name), error);
    return !error && fs::exists(status) && !fs::is_directory(status);
  } catch (...) {  // path conversion may allocate
    return false;
  }
}

bool DeleteFileSafe(const std::u16string& name) {
  if (!IsUsableName(name)) {
    return false;
  }
  try {
    const fs::path path = NativePath(name);
    std::error_code error;
    // fs::remove would also remove an empty folder; a folder, or a link to one, is
    // no file to delete.
    const fs::file_status own = fs::symlink_status(path, error);
    if (error || !fs::exists(own) || fs::is_directory(own)) {
      return false;
    }
    if (fs::is_directory(fs::status(path, error))) {
      return false;
    }
    return fs::remove(path, error) && !error;
  } catch (...) {
    return false;
  }
}

fs::path NativePath(const std::u16string& name) {
#ifdef _WIN32
  static_assert(sizeof(wchar_t) == sizeof(char16_t));
  return fs::path(std::wstring(name.begin(), name.end()));
#else
  return fs::path(Utf16ToUtf8(name));
#endif
}

std::u16string PathText(const fs::path& path) {
#ifdef _WIN32
  const std::wstring& wide = path.native();
  return std::u16string(wide.begin(), wide.end());
#else
  return Utf8ToUtf16(path.native());
#endif
}

}  // namespace vesk
