// The file calls on POSIX systems (Linux): see file_calls.hpp.
#ifndef _WIN32

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <memory>
#include <span>
#include <system_error>
#include <utility>

#include "common/file_calls.hpp"
#include "common/write_faults.hpp"

namespace vesk::detail {
namespace {

namespace fs = std::filesystem;

// As many links as the kernel follows in one path before it gives up (ELOOP).
constexpr int kMaxLinks = 40;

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

}  // namespace

std::optional<std::string> ReadWholeFile(const NativeName& name) {
  const int fd = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    return std::nullopt;
  }
  // Closed also when memory runs out while reading.
  const std::unique_ptr<const int, void (*)(const int*)> closing(&fd,
                                                                 [](const int* f) { close(*f); });
  std::optional<std::string> bytes(std::in_place);
  if (!ReadAll(fd, *bytes)) {
    bytes.reset();
  }
  return bytes;
}

PieceReader::~PieceReader() {
  if (open_) {
    close(file_);
  }
}

bool PieceReader::Open(const NativeName& name) {
  file_ = open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  open_ = file_ >= 0;
  struct stat info {};
  if (!open_ || fstat(file_, &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  size_ = static_cast<uint64_t>(info.st_size > 0 ? info.st_size : 0);
  return true;
}

ptrdiff_t PieceReader::Read(char* p, size_t n) {
  for (;;) {
    const ssize_t got = read(file_, p, n);
    if (got < 0 && errno == EINTR) {
      continue;
    }
    return got;
  }
}

// A relative link is read from the folder the link is in.
bool FinalTarget(const NativeName& name, NativeName& target) {
  target = name;
  for (int hop = 0; hop <= kMaxLinks; ++hop) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(target, error))) {
      return true;  // a file, a folder, or nothing yet
    }
    const NativeName link = fs::read_symlink(target, error);
    if (error) {
      return false;
    }
    target = link.is_absolute() ? link : target.parent_path() / link;
  }
  return false;
}

// Root may write any file: a file without a single write bit counts as read-only also
// then, as a read-only file does on Windows for every user.
bool IsReadOnlyFile(const NativeName& name) {
  struct stat info {};
  if (stat(name.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
    return false;
  }
  return (info.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
         faccessat(AT_FDCWD, name.c_str(), W_OK, AT_EACCESS) != 0;
}

bool CreateNewFile(const NativeName& name, FileHandle& file) {
  file = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  return file >= 0;
}

bool NameTaken() { return errno == EEXIST; }

SaveFailure LastFailure() { return SaveFailureOfErrno(errno); }

namespace {

// The pieces one gathering call takes at most: a file of 64 blocks is a call, and the
// list stays small on the stack (POSIX lets a call take at least 16, Linux 1024).
#if defined(IOV_MAX) && IOV_MAX < 64
constexpr size_t kMostPieces = IOV_MAX;
#else
constexpr size_t kMostPieces = 64;
#endif

// The next call's pieces, from pieces[0] on, offset bytes into the first: at most
// kMostPieces of them and 1 GiB; returns how many it filled in.
size_t NextCall(std::span<const std::string_view> pieces, size_t offset, iovec (&call)[kMostPieces],
                size_t& bytes) {
  constexpr size_t kMostBytes = size_t{1} << 30;
  size_t n = 0;
  bytes = 0;
  for (const std::string_view piece : pieces) {
    if (n == kMostPieces || bytes == kMostBytes) {
      break;
    }
    const std::string_view rest = piece.substr(std::exchange(offset, 0));
    const size_t take = std::min(rest.size(), kMostBytes - bytes);
    if (take != 0) {
      call[n++] = iovec{const_cast<char*>(rest.data()), take};
      bytes += take;
    }
  }
  return n;
}

// The call's pieces cut to its first `bytes` bytes (the write seam's limit).
size_t CutCall(iovec (&call)[kMostPieces], size_t n, size_t bytes) {
  size_t kept = 0;
  while (kept < n && bytes > call[kept].iov_len) {
    bytes -= call[kept++].iov_len;
  }
  if (kept < n) {
    call[kept++].iov_len = bytes;
  }
  return kept;
}

}  // namespace

bool WriteBytes(FileHandle fd, std::span<const std::string_view> pieces) {
  size_t offset = 0;  // bytes written of pieces.front() on
  while (true) {
    // Past the pieces written whole (and the empty ones).
    while (!pieces.empty() && offset >= pieces.front().size()) {
      offset -= pieces.front().size();
      pieces = pieces.subspan(1);
    }
    iovec call[kMostPieces];
    size_t bytes = 0;
    size_t n = NextCall(pieces, offset, call, bytes);
    if (n == 0) {
      return true;
    }
    const size_t wanted = bytes;
    if (!TakeWriteCall(bytes)) {
      errno = ENOSPC;
      return false;
    }
    if (bytes < wanted) {
      n = CutCall(call, n, bytes);
    }
    const ssize_t written = writev(fd, call, static_cast<int>(n));
    if (written < 0 && errno == EINTR) {
      continue;
    }
    if (written <= 0) {
      return false;
    }
    offset += static_cast<size_t>(written);
  }
}

bool WriteBytes(FileHandle fd, std::string_view bytes) {
  return WriteBytes(fd, std::span(&bytes, 1));
}

bool FlushFile(FileHandle fd) { return fsync(fd) == 0; }

bool CloseFile(FileHandle fd) { return close(fd) == 0; }

SaveFailure RenameOver(const NativeName& from, const NativeName& to) {
  std::error_code error;
  fs::rename(from, to, error);
  return error ? SaveFailureOfErrno(error.value()) : SaveFailure::kNone;
}

void RemoveFile(const NativeName& name) { unlink(name.c_str()); }

unsigned long ProcessId() { return static_cast<unsigned long>(getpid()); }

}  // namespace vesk::detail

#endif  // !_WIN32
