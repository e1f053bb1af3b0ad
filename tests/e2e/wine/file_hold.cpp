/*
 * Keeps a file open from a second process and knows when that hold has begun. Start runs this same
 * program again with --hold; that copy ends up in Hold, which opens the file, signals a named
 * event and sleeps. Start waits for the event or for the copy's end, whichever is first. The
 * process handle stays in holder_ until End closes it, so one object has at most one hold.
 */
#include "file_hold.hpp"

#include <vector>

namespace vesk::wine {

namespace fs = std::filesystem;

namespace {

std::wstring OwnProgram() {
  // Windows paths have at most 32767 characters, so this buffer also fits the terminating null.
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
      // TerminateProcess returns before the process is gone, and its file handle is closed only as
      // it ends. Without this wait the file could still be held when End returns.
      WaitForSingleObject(holder_, INFINITE);
    }
    CloseHandle(holder_);
    holder_ = nullptr;
  }
}

std::wstring FileHold::Start(const fs::path& file, DWORD ms, DWORD timeout_ms) {
  End();
  // The holder says "held" through an event rather than being watched from here: on a
  // busy machine a short hold can begin and end between two looks at the file.
  const std::wstring event_name = L"vesk-file-hold-" + std::to_wstring(GetCurrentProcessId()) +
                                  L"-" + std::to_wstring(GetTickCount64());
  const HANDLE held = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
  if (held == nullptr) {
    return L"cannot make the event of the hold (error " + std::to_wstring(GetLastError()) + L")";
  }
  const std::wstring program = OwnProgram();
  // The quotes keep paths with spaces as single arguments; wmain expects exactly four after the
  // program.
  std::wstring command_line = L"\"" + program + L"\" --hold \"" + file.wstring() + L"\" " +
                              std::to_wstring(ms) + L" " + event_name;
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!CreateProcessW(program.c_str(), command_line.data(), nullptr, nullptr, FALSE,
                      CREATE_NO_WINDOW, nullptr, nullptr, &startup, &info)) {
    CloseHandle(held);
    return L"cannot start the holding process (error " + std::to_wstring(GetLastError()) + L")";
  }
  CloseHandle(info.hThread);
  holder_ = info.hProcess;
  // The event comes first on purpose: when both are signalled, the lower index is reported, so a
  // short hold that is already over still counts as begun.
  const HANDLE waits[] = {held, holder_};
  const DWORD first = WaitForMultipleObjects(2, waits, FALSE, timeout_ms);
  CloseHandle(held);
  if (first == WAIT_OBJECT_0) {
    return {};
  }
  if (first == WAIT_OBJECT_0 + 1) {
    return L"the holding process could not open " + file.wstring();
  }
  return L"the holding process did not open " + file.wstring() + L" in time";
}

int FileHold::Hold(const fs::path& file, DWORD ms, const std::wstring& event_name) {
  const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                  nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (held == INVALID_HANDLE_VALUE) {
    return 1;
  }
  // Signalled only after the file is open, as Start takes the event to mean that the hold is on.
  const HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, event_name.c_str());
  if (event != nullptr) {
    SetEvent(event);
    CloseHandle(event);
  }
  Sleep(ms);
  CloseHandle(held);
  return 0;
}

}  // namespace vesk::wine
