/*
 * Sorts system error codes into the reasons a user is told, with plain switches that keep no state
 * and call nothing outside. Callers must therefore fetch the code themselves, before another
 * system call overwrites it.
 */
#include "common/save_failure.hpp"

#include <cerrno>

namespace vesk {
namespace {

// The Windows error codes by their documented numbers (winerror.h), so that this file
// builds without windows.h.
constexpr unsigned long kErrorAccessDenied = 5;
constexpr unsigned long kErrorWriteProtect = 19;
constexpr unsigned long kErrorSharingViolation = 32;
constexpr unsigned long kErrorLockViolation = 33;
constexpr unsigned long kErrorHandleDiskFull = 39;
constexpr unsigned long kErrorDiskFull = 112;

SaveFailure AccessDenied(RefusedTarget target) {
  // There is no default, so a compiler can warn when a new target is left unhandled.
  switch (target) {
    case RefusedTarget::kFile:
      return SaveFailure::kInUse;
    case RefusedTarget::kFolder:
      return SaveFailure::kOther;
    case RefusedTarget::kNewFile:
    case RefusedTarget::kReadOnlyFile:
      break;
  }
  return SaveFailure::kNoPermission;
}

}  // namespace

SaveFailure SaveFailureOfErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
      return SaveFailure::kNoPermission;
    case ENOSPC:
#ifdef EDQUOT
    // Guarded because not every platform defines EDQUOT.
    case EDQUOT:
#endif
      return SaveFailure::kDiskFull;
    default:
      return SaveFailure::kOther;
  }
}

SaveFailure SaveFailureOfWindowsError(unsigned long error, RefusedTarget target) {
  switch (error) {
    case kErrorSharingViolation:
    case kErrorLockViolation:
      return SaveFailure::kInUse;
    case kErrorDiskFull:
    case kErrorHandleDiskFull:
      return SaveFailure::kDiskFull;
    case kErrorWriteProtect:
      return SaveFailure::kNoPermission;
    // The only code for which target matters: 5 on kFile gives kInUse, which IsWorthRetrying
    // accepts, while 5 on kReadOnlyFile gives kNoPermission and ends the retries at once.
    case kErrorAccessDenied:
      return AccessDenied(target);
    default:
      return SaveFailure::kOther;
  }
}

}  // namespace vesk
