// Why a file could not be saved, in the terms a user can act on, and how the system's
// error codes map onto them.
#pragma once

namespace vesk {

enum class SaveFailure {
  kNone,          // saved
  kNoPermission,  // the folder or the file may not be written (read-only, no rights)
  kDiskFull,      // no room left on the disk (or the user's quota is used up)
  kInUse,         // another program holds the file open
  kOther,         // anything else: a folder that does not exist, a name that is a folder
};

// Where in a save the system refused, as far as the meaning of an error code depends
// on it.
enum class RefusedTarget {
  kNewFile,       // creating or writing the temporary file beside the target
  kFile,          // replacing the target, an ordinary file
  kReadOnlyFile,  // replacing the target, a file marked read-only
  kFolder,        // replacing the target, which is a folder
};

// errno after a failed call: EACCES, EPERM and EROFS give kNoPermission; ENOSPC and
// EDQUOT kDiskFull; everything else kOther (POSIX has no file locks that refuse a
// rename).
SaveFailure SaveFailureOfErrno(int error);

// GetLastError after a failed call. ERROR_SHARING_VIOLATION and ERROR_LOCK_VIOLATION
// give kInUse; ERROR_DISK_FULL and ERROR_HANDLE_DISK_FULL kDiskFull;
// ERROR_WRITE_PROTECT kNoPermission. ERROR_ACCESS_DENIED depends on the target: a new
// file or a read-only target means no permission; an ordinary file that cannot be
// replaced is held open by a program that did not allow deleting it; a folder is kOther.
// Plain numbers, so that the rule is tested on every platform.
SaveFailure SaveFailureOfWindowsError(unsigned long error, RefusedTarget target);

}  // namespace vesk
