// The file calls on Windows: see file_calls.hpp.
#ifdef _WIN32

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <memory>

#include "common/file_calls.hpp"
#include "common/write_faults.hpp"

namespace vesk::detail {
namespace {

static_assert(sizeof(FileHandle) == sizeof(HANDLE));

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

// The name the system gives an open file, links followed: "\\?\C:\...".
std::wstring FinalPathOf(HANDLE file) {
  std::wstring path(MAX_PATH, L'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    const DWORD n = GetFinalPathNameByHandleW(file, path.data(), static_cast<DWORD>(path.size()),
                                              FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
    if (n == 0) {
      return {};
    }
    if (n < path.size()) {
      path.resize(n);
      return path;
    }
    path.resize(n);  // n counts the closing NUL when the buffer was too small
  }
  return {};
}

// The full name without the "\\?\" that only the system's own names carry.
std::wstring WithoutLongPrefix(std::wstring path) {
  if (path.starts_with(L"\\\\?\\UNC\\")) {
    return L"\\\\" + path.substr(8);
  }
  if (path.starts_with(L"\\\\?\\")) {
    return path.substr(4);
  }
  return path;
}

std::wstring FullPathOf(const NativeName& name) {
  const DWORD n = GetFullPathNameW(name.c_str(), 0, nullptr, nullptr);
  if (n == 0) {
    return {};
  }
  std::wstring path(n, L'\0');
  const DWORD got = GetFullPathNameW(name.c_str(), n, path.data(), nullptr);
  path.resize(got < n ? got : 0);
  return path;
}

bool SameName(const std::wstring& a, const std::wstring& b) {
  return CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(),
                              static_cast<int>(b.size()), TRUE) == CSTR_EQUAL;
}

}  // namespace

// Without FILE_FLAG_BACKUP_SEMANTICS a folder cannot be opened, so a folder is refused.
std::optional<std::string> ReadWholeFile(const NativeName& name) {
  HANDLE file = CreateFileW(name.c_str(), GENERIC_READ,
                            FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return std::nullopt;
  }
  // Closed also when memory runs out while reading: an open handle would keep the file
  // from being replaced.
  const std::unique_ptr<void, decltype(&CloseHandle)> closing(file, &CloseHandle);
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
  return bytes;
}

PieceReader::~PieceReader() {
  if (open_) {
    CloseHandle(file_);
  }
}

bool PieceReader::Open(const NativeName& name) {
  file_ = CreateFileW(name.c_str(), GENERIC_READ,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                      OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  open_ = file_ != INVALID_HANDLE_VALUE;
  LARGE_INTEGER size;
  if (!open_ || !GetFileSizeEx(file_, &size) || size.QuadPart < 0) {
    return false;
  }
  remaining_ = static_cast<uint64_t>(size.QuadPart);
  size_ = remaining_;
  return true;
}

ptrdiff_t PieceReader::Read(char* p, size_t n) {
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

// Opening the file follows its links; the system then names the file it reached. Only
// when that name differs from the one given (a link, or a linked folder on the way) is
// it taken. Windows keeps no file behind a dangling link, so none is followed: the link
// itself is replaced. Wine shows a POSIX link as the file it points to, which the same
// call resolves.
bool FinalTarget(const NativeName& name, NativeName& target) {
  target = name;
  const std::wstring full_path = FullPathOf(name);
  const HANDLE file =
      CreateFileW(name.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                  OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    return true;  // nothing there yet
  }
  // Closed also when memory runs out: an open handle would hold the file for good.
  const std::unique_ptr<void, decltype(&CloseHandle)> closing(file, &CloseHandle);
  const std::wstring final_path = FinalPathOf(file);
  if (!final_path.empty() && !SameName(WithoutLongPrefix(final_path), full_path)) {
    target = final_path;
  }
  return true;
}

bool IsReadOnlyFile(const NativeName& name) {
  return TargetKind(name) == RefusedTarget::kReadOnlyFile;
}

bool CreateNewFile(const NativeName& name, FileHandle& file) {
  file = CreateFileW(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                     nullptr);
  return file != INVALID_HANDLE_VALUE;
}

bool NameTaken() { return GetLastError() == ERROR_FILE_EXISTS; }

SaveFailure LastFailure() {
  return SaveFailureOfWindowsError(GetLastError(), RefusedTarget::kNewFile);
}

bool WriteBytes(FileHandle file, std::string_view bytes) {
  while (!bytes.empty()) {
    size_t size = std::min<size_t>(bytes.size(), 1u << 30);
    if (!TakeWriteCall(size)) {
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

// WriteFile gathers only for unbuffered files: one call per piece.
bool WriteBytes(FileHandle file, std::span<const std::string_view> pieces) {
  return std::all_of(pieces.begin(), pieces.end(),
                     [&](std::string_view piece) { return WriteBytes(file, piece); });
}

bool FlushFile(FileHandle file) { return FlushFileBuffers(file) != 0; }

bool CloseFile(FileHandle file) { return CloseHandle(file) != 0; }

// Windows never replaces a read-only file; Wine does (it renames as Unix does), so the
// rule is kept here for users who run the tool under Wine.
SaveFailure RenameOver(const NativeName& from, const NativeName& to) {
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

}  // namespace vesk::detail

#endif  // _WIN32
