#include "file_hold.hpp"

#include <vector>

namespace vesk::wine {

namespace fs = std::filesystem;

namespace {

constexpr DWORD kPollMs = 5;

// True while some program holds the file without allowing it to be deleted: opening
// it for deleting is then refused.
bool HeldAgainstDeleting(const fs::path& file) {
  const HANDLE probe =
      CreateFileW(file.c_str(), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (probe != INVALID_HANDLE_VALUE) {
    CloseHandle(probe);
    return false;
  }
  return GetLastError() == ERROR_SHARING_VIOLATION;
}

std::wstring OwnProgram() {
  std::vector<wchar_t> path(32768);
  const DWORD size = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
  return std::wstring(path.data(), size);
}

}  // namespace

FileHold::~FileHold() { End(); }

void FileHold::End() {
  if (holder_ != nullptr) {
    if (WaitForSingleObject(holder_, 0) != WAIT_OBJECT_0) {
      TerminateProcess(holder_, 255);
      WaitForSingleObject(holder_, INFINITE);
    }
    CloseHandle(holder_);
    holder_ = nullptr;
  }
}

std::wstring FileHold::Start(const fs::path& file, DWORD ms, DWORD timeout_ms) {
  End();
  const std::wstring program = OwnProgram();
  std::wstring command_line =
      L"\"" + program + L"\" --hold \"" + file.wstring() + L"\" " + std::to_wstring(ms);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
    return L"cannot start the holding process (error " + std::to_wstring(GetLastError()) + L")";
  }
  CloseHandle(info.hThread);
  holder_ = info.hProcess;
  const ULONGLONG end = GetTickCount64() + timeout_ms;
  while (!HeldAgainstDeleting(file)) {
    if (WaitForSingleObject(holder_, 0) == WAIT_OBJECT_0) {
      return L"the holding process could not open " + file.wstring();
    }
    if (GetTickCount64() >= end) {
      return L"the holding process did not open " + file.wstring() + L" in time";
    }
    Sleep(kPollMs);
  }
  return {};
}

int FileHold::Hold(const fs::path& file, DWORD ms) {
  const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    return 1;
  }
  Sleep(ms);
  CloseHandle(held);
  return 0;
}

}  // namespace vesk::wine
