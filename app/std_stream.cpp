#include "app/std_stream.hpp"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>

#include "common/utf.hpp"
#else
#include <cstdio>
#endif

namespace vesk::app {

#ifdef _WIN32
namespace {

bool Usable(HANDLE handle) { return handle != nullptr && handle != INVALID_HANDLE_VALUE; }

// A window program started from a command prompt gets no standard handles unless they
// were redirected; it then borrows the prompt's console. The C runtime's stderr is not
// used: it was bound, empty, at start-up.
HANDLE StreamHandle(StdStream stream) {
  const DWORD which = stream == StdStream::kOut ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE;
  HANDLE handle = GetStdHandle(which);
  if (Usable(handle)) {
    return handle;
  }
  static const HANDLE console = [] {
    if (!AttachConsole(ATTACH_PARENT_PROCESS)) {
      return INVALID_HANDLE_VALUE;
    }
    return CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_WRITE, nullptr,
                       OPEN_EXISTING, 0, nullptr);
  }();
  return console;
}

}  // namespace

void WriteStd(StdStream stream, std::string_view utf8) {
  const HANDLE handle = StreamHandle(stream);
  if (!Usable(handle)) {
    return;
  }
  DWORD mode = 0;
  DWORD written = 0;
  if (GetConsoleMode(handle, &mode)) {
    const std::u16string text = Utf8ToUtf16(utf8);
    WriteConsoleW(handle, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
  } else {
    WriteFile(handle, utf8.data(), static_cast<DWORD>(utf8.size()), &written, nullptr);
  }
}
#else
void WriteStd(StdStream stream, std::string_view utf8) {
  std::FILE* file = stream == StdStream::kOut ? stdout : stderr;
  std::fwrite(utf8.data(), 1, utf8.size(), file);
  std::fflush(file);
}
#endif

}  // namespace vesk::app
