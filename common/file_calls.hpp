// The operating-system calls behind the text files: the read of a whole file or of a
// file in pieces, and the steps of an atomic save. One implementation per platform
// (file_calls_posix.cpp, file_calls_windows.cpp), so that nothing above this header
// asks which system it runs on. Internal to common/.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/save_failure.hpp"

namespace vesk::detail {

using NativeName = std::filesystem::path;

#ifdef _WIN32
using FileHandle = void*;  // a HANDLE: windows.h stays out of this header
#else
using FileHandle = int;  // a file descriptor
#endif

// The whole file, or nullopt when it cannot be opened or read: a folder, no access, and
// on POSIX anything but a regular file (a pipe or a device could block for ever).
std::optional<std::string> ReadWholeFile(const NativeName& name);

// A file read piece by piece, as ReadWholeFile reads it: on POSIX a regular file only,
// to its end however it grows or shrinks meanwhile; on Windows up to the size it had
// when it was opened. The file is closed when the reader goes.
class PieceReader {
 public:
  PieceReader() = default;
  PieceReader(const PieceReader&) = delete;
  PieceReader& operator=(const PieceReader&) = delete;
  ~PieceReader();
  // False when it cannot be opened or is no file to read (as ReadWholeFile refuses).
  bool Open(const NativeName& name);
  // The size when it was opened.
  uint64_t size() const { return size_; }
  // Bytes read into p (at most n); 0 at the end, -1 when reading fails.
  ptrdiff_t Read(char* p, size_t n);

 private:
  bool open_ = false;
  FileHandle file_{};
  uint64_t size_ = 0;
#ifdef _WIN32
  uint64_t remaining_ = 0;  // what is left of size_: Windows reads no further
#endif
};

// The file a save of `name` is to replace: `name` itself, or where its chain of symbolic
// links ends. On POSIX also when nothing is there yet (a dangling link: the save creates
// the file it points to); Windows resolves existing files only. Replacing the link would
// leave the file it points to as it was, and the answer meant for it would never reach
// it. False for a chain that does not end.
bool FinalTarget(const NativeName& name, NativeName& target);

// Whether name is an existing file that may not be written: marked read-only, or (on
// POSIX) one whose mode lets the caller not write it. Renaming over such a file works
// on POSIX, where only the folder's rights count, but the user asked for it to be kept.
bool IsReadOnlyFile(const NativeName& name);

// Creates a new file for writing; false when it cannot, also when the name is taken.
bool CreateNewFile(const NativeName& name, FileHandle& file);
// After a failed CreateNewFile: whether the name was taken.
bool NameTaken();
// Why the last call on the temporary file failed.
SaveFailure LastFailure();

// Writes every byte, each write call passing the test seam of common/write_faults.hpp.
bool WriteBytes(FileHandle file, std::string_view bytes);
// Writes the pieces one after another, as WriteBytes each. On POSIX they go in one
// gathering call (a few for very many pieces): pieces that end inside a page of the
// file, as the output buffer's blocks do, would each make the kernel take that page up
// again, and the fsync after such a save takes a quarter longer than after one write.
bool WriteBytes(FileHandle file, std::span<const std::string_view> pieces);
// Flushes the file to the disk: a full disk may show only here, and without it a crash
// right after the rename could leave an empty file where the old one was.
bool FlushFile(FileHandle file);
bool CloseFile(FileHandle file);

// Renames from over to; kNone, or why it was refused.
SaveFailure RenameOver(const NativeName& from, const NativeName& to);
void RemoveFile(const NativeName& name);

unsigned long ProcessId();

}  // namespace vesk::detail
