// Permission faults for tests that may run as root, as CI does: root reads, writes and
// deletes whatever the mode bits say, so a test of a refused file operation runs the
// operation as an ordinary user. POSIX only: Windows guards files with access lists.
#pragma once

#include <grp.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <optional>

namespace vesk::testing_support {

// The user and group an operation drops to: 65534, "nobody" and "nogroup" on Debian.
// The number alone is enough to give up root's rights; it needs no account.
inline constexpr uid_t kUnprivilegedUser = 65534;
inline constexpr gid_t kUnprivilegedGroup = 65534;

inline bool RunningAsRoot() { return geteuid() == 0; }

// Makes path belong to the user the operation will run as, so that only its mode bits
// decide what that user may do. Nothing to do when the tests run as that user anyway.
inline bool GiveToOperationUser(const std::filesystem::path& path) {
  return !RunningAsRoot() || chown(path.c_str(), kUnprivilegedUser, kUnprivilegedGroup) == 0;
}

// Runs operation as an ordinary user and returns its result: as root, in a child
// process that has dropped to kUnprivilegedUser (no supplementary groups), otherwise
// in this process. nullopt when the child could not drop its rights or did not end
// normally. The operation must not use the test framework's assertions: a child's
// failures would not reach the parent.
template <typename Operation>
std::optional<bool> AsOrdinaryUser(Operation operation) {
  if (!RunningAsRoot()) {
    return operation();
  }
  const pid_t child = fork();
  if (child < 0) {
    return std::nullopt;
  }
  if (child == 0) {
    constexpr int kCouldNotDrop = 3;
    if (setgroups(0, nullptr) != 0 || setgid(kUnprivilegedGroup) != 0 ||
        setuid(kUnprivilegedUser) != 0 || geteuid() == 0) {
      _exit(kCouldNotDrop);
    }
    _exit(operation() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) > 1) {
    return std::nullopt;
  }
  return WEXITSTATUS(status) == 0;
}

}  // namespace vesk::testing_support
