// Another program holding a file for a while, as virus scanners, cloud sync and editors
// do: a second copy of the driver (started with --hold) opens the file for reading,
// sharing reading and writing but not deleting, and closes it after the given time.
#pragma once

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <filesystem>
#include <string>

namespace vesk::wine {

class FileHold {
 public:
  FileHold() = default;
  ~FileHold();  // ends a hold that is still on
  FileHold(const FileHold&) = delete;
  FileHold& operator=(const FileHold&) = delete;

  // Starts the holding process and returns once the file is held (or what went wrong).
  std::wstring Start(const std::filesystem::path& file, DWORD ms, DWORD timeout_ms);
  // Lets the file go at once.
  void End();

  // The holding process's part: opens the file, signals the named event, keeps the file
  // ms, closes it. Returns the process's exit status: 0, or 1 when the file could not
  // be opened.
  static int Hold(const std::filesystem::path& file, DWORD ms, const std::wstring& event_name);

 private:
  HANDLE holder_ = nullptr;
};

}  // namespace vesk::wine
