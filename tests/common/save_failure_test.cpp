/*
 * Checks how a failed save's system error is turned into the SaveFailure value reported for it.
 * Each test walks a table of error codes: SaveFailureOfErrno gets the errno value alone, while
 * SaveFailureOfWindowsError also gets the kind of target that was refused. No file is touched and
 * the calls share no state, so rows can be added in any order.
 */
#include "common/save_failure.hpp"

#include <gtest/gtest.h>

#include <cerrno>

namespace vesk {
namespace {

TEST(SaveFailureOfErrno, NamesWhatTheUserCanMend) {
  struct Case {
    int error;
    SaveFailure failure;
  };
  // EDQUOT is not defined on every platform, hence the guard; where it exists, a used-up quota
  // counts as a full disk. Codes with no reason of their own, 0 included, end as kOther.
  const Case cases[] = {
      {EACCES, SaveFailure::kNoPermission}, {EPERM, SaveFailure::kNoPermission},
      {EROFS, SaveFailure::kNoPermission},  {ENOSPC, SaveFailure::kDiskFull},
#ifdef EDQUOT
      {EDQUOT, SaveFailure::kDiskFull},
#endif
      {ENOENT, SaveFailure::kOther},        {EISDIR, SaveFailure::kOther},
      {EIO, SaveFailure::kOther},           {0, SaveFailure::kOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(SaveFailureOfErrno(c.error), c.failure);
  }
}

// Windows says "access denied" both for a read-only file or folder and for a file that
// another program holds without allowing it to be deleted; only the latter passes.
TEST(SaveFailureOfWindowsError, AccessDeniedDependsOnTheTarget) {
  // The codes are written out as numbers, so the table needs no Windows header.
  constexpr unsigned long kAccessDenied = 5;
  constexpr unsigned long kWriteProtect = 19;
  constexpr unsigned long kSharingViolation = 32;
  constexpr unsigned long kLockViolation = 33;
  constexpr unsigned long kHandleDiskFull = 39;
  constexpr unsigned long kDiskFull = 112;
  constexpr unsigned long kPathNotFound = 3;
  struct Case {
    unsigned long error;
    RefusedTarget target;
    SaveFailure failure;
  };
  // Only code 5 is listed with all four targets. Code 32 gives kInUse for an existing and for a
  // new file alike.
  const Case cases[] = {
      {kAccessDenied, RefusedTarget::kNewFile, SaveFailure::kNoPermission},
      {kAccessDenied, RefusedTarget::kReadOnlyFile, SaveFailure::kNoPermission},
      {kAccessDenied, RefusedTarget::kFile, SaveFailure::kInUse},
      {kAccessDenied, RefusedTarget::kFolder, SaveFailure::kOther},
      {kSharingViolation, RefusedTarget::kFile, SaveFailure::kInUse},
      {kSharingViolation, RefusedTarget::kNewFile, SaveFailure::kInUse},
      {kLockViolation, RefusedTarget::kFile, SaveFailure::kInUse},
      {kDiskFull, RefusedTarget::kNewFile, SaveFailure::kDiskFull},
      {kHandleDiskFull, RefusedTarget::kNewFile, SaveFailure::kDiskFull},
      {kWriteProtect, RefusedTarget::kNewFile, SaveFailure::kNoPermission},
      {kPathNotFound, RefusedTarget::kNewFile, SaveFailure::kOther},
      {kPathNotFound, RefusedTarget::kFile, SaveFailure::kOther},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.error) + " " + std::to_string(static_cast<int>(c.target)));
    EXPECT_EQ(SaveFailureOfWindowsError(c.error, c.target), c.failure);
  }
}

}  // namespace
}  // namespace vesk
