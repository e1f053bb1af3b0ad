/*
 * Asks the system for the running program's file name and cuts it after the last separator.
 * ProgramFile and kSeparator are chosen together at compile time, and ProgramFolder treats both
 * variants alike: an empty name has no separator, so a failed query comes out as an empty folder.
 */
#include "common/program_path.hpp"

#include <filesystem>
#include <system_error>

#include "common/files.hpp"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <vector>
#endif

namespace vesk {
namespace {

#ifdef _WIN32
constexpr char16_t kSeparator = u'\\';

// GetModuleFileNameW cuts the name silently when the buffer is short, so the buffer
// grows until the name fits.
std::u16string ProgramFile() {
  std::vector<wchar_t> buffer(MAX_PATH);
  // Seven doublings take MAX_PATH (260) to 33280 units, beyond the longest path Windows allows.
  for (int tries = 0; tries < 8; ++tries) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) {
      return {};
    }
    // A cut name returns the full buffer size, so only a smaller n proves that the name fitted.
    if (n < buffer.size()) {
      return std::u16string(buffer.begin(), buffer.begin() + n);
    }
    buffer.resize(buffer.size() * 2);
  }
  return {};
}
#else
constexpr char16_t kSeparator = u'/';

std::u16string ProgramFile() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::u16string() : PathText(exe);
}
#endif

}  // namespace

std::u16string ProgramFolder() {
  try {
    const std::u16string file = ProgramFile();
    const size_t cut = file.find_last_of(kSeparator);
    return cut == std::u16string::npos ? std::u16string() : file.substr(0, cut + 1);
  } catch (...) {  // the conversions allocate
    return {};
  }
}

}  // namespace vesk
