#include "common/atomic_save.hpp"

#include <atomic>
#include <mutex>
#include <optional>
#include <string>
#include <utility>

#include "common/file_calls.hpp"
#include "common/files.hpp"
#include "common/save_faults.hpp"
#include "common/save_retry.hpp"

namespace vesk::detail {
namespace {

struct ArmedFault {
  int step = 0;
  SaveFailure why = SaveFailure::kOther;
  int times = 0;
};

// Set by tests only, before the saves they mean; the tool never arms them.
std::mutex g_seam_mutex;
ArmedFault g_save_fault;
std::optional<RetryClock> g_retry_clock;

// The fault armed for this save, taken over (and so used up) when the save begins.
class FaultPlan {
 public:
  FaultPlan() {
    const std::lock_guard<std::mutex> lock(g_seam_mutex);
    fault_ = std::exchange(g_save_fault, ArmedFault{});
  }
  // Whether the step is to fail now; each failed rename uses up one of its repeats.
  bool Fails(SaveStep step) {
    if (fault_.step != step || fault_.times <= 0) {
      return false;
    }
    if (step == kSaveStepRename) {
      --fault_.times;
    }
    return true;
  }
  SaveFailure why() const { return fault_.why; }

 private:
  ArmedFault fault_;
};

// The clock the rename's retries wait by: the system's, unless a test set one.
RetryClock SaveClock() {
  const std::lock_guard<std::mutex> lock(g_seam_mutex);
  return g_retry_clock ? *g_retry_clock : SystemRetryClock();
}

std::atomic<unsigned> g_temp_counter{0};

// Creates a temporary file beside the target, under a name no other save is using.
// failure tells why when it returns false.
bool CreateTempFile(const NativeName& target, NativeName& temp, FileHandle& file,
                    SaveFailure& failure) {
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    temp = target;
    temp += ".tmp" + std::to_string(ProcessId()) + "-" + std::to_string(g_temp_counter++);
    if (CreateNewFile(temp, file)) {
      return true;
    }
    if (!NameTaken()) {
      failure = LastFailure();
      return false;
    }
  }
  failure = SaveFailure::kOther;
  return false;
}

// The temporary file as the source sees it. An armed write fault lets half of the
// first piece through and then fails.
class TempFileSink : public ByteSink {
 public:
  TempFileSink(FileHandle file, FaultPlan& faults) : file_(file), faults_(faults) {}

  using ByteSink::Write;
  bool Write(std::span<const std::string_view> pieces) override {
    if (first_ && faults_.Fails(kSaveStepWrite)) {
      if (!pieces.empty()) {
        WriteBytes(file_, pieces.front().substr(0, pieces.front().size() / 2));
      }
      failure_ = faults_.why();
      return false;
    }
    first_ = false;
    if (!WriteBytes(file_, pieces)) {
      failure_ = LastFailure();
      return false;
    }
    return true;
  }
  SaveFailure failure() const { return failure_; }

 private:
  FileHandle file_;
  FaultPlan& faults_;
  bool first_ = true;
  SaveFailure failure_ = SaveFailure::kNone;
};

// Writes what source hands over. Returns why it failed, or kNone; a source that stops
// without a refusal fails as kOther.
SaveFailure WritePieces(FileHandle file, ByteSource& source, FaultPlan& faults) {
  TempFileSink sink(file, faults);
  const bool written = source.WriteTo(sink);
  return written || sink.failure() != SaveFailure::kNone ? sink.failure() : SaveFailure::kOther;
}

// Writes, flushes and closes the temporary file; closes it whatever happens, also
// when the source runs out of memory half-way. Returns the first failure, or kNone.
SaveFailure FillTempFile(FileHandle file, ByteSource& source, FaultPlan& faults) {
  SaveFailure failure = SaveFailure::kOther;  // the source ran out of memory
  try {
    failure = WritePieces(file, source, faults);
  } catch (...) {  // NOLINT(bugprone-empty-catch): the failure stays kOther
  }
  if (failure == SaveFailure::kNone && faults.Fails(kSaveStepFlush)) {
    failure = faults.why();
  } else if (failure == SaveFailure::kNone && !FlushFile(file)) {
    failure = LastFailure();
  }
  SaveFailure closing = SaveFailure::kNone;
  if (!CloseFile(file)) {
    closing = LastFailure();
  } else if (faults.Fails(kSaveStepClose)) {
    closing = faults.why();
  }
  return failure != SaveFailure::kNone ? failure : closing;
}

// Renames the finished temporary file over the target, waiting out a short hold of
// either file by another program.
SaveFailure ReplaceTarget(const NativeName& temp, const NativeName& target, FaultPlan& faults) {
  return RetryWhileInUse(
      [&] { return faults.Fails(kSaveStepRename) ? faults.why() : RenameOver(temp, target); },
      SaveClock());
}

SaveFailure SaveOver(const NativeName& name, ByteSource& source, FaultPlan& faults) {
  if (faults.Fails(kSaveStepCreate)) {
    return faults.why();
  }
  NativeName target;
  if (!FinalTarget(name, target)) {
    return SaveFailure::kOther;  // a chain of links that does not end
  }
  // Windows refuses to replace a read-only file; POSIX would, through the folder. Both
  // keep it, and before a temporary file is made.
  if (IsReadOnlyFile(target)) {
    return SaveFailure::kNoPermission;
  }
  NativeName temp;
  FileHandle file{};
  SaveFailure failure = SaveFailure::kOther;
  if (!CreateTempFile(target, temp, file, failure)) {
    return failure;
  }
  // Whatever goes wrong once the temporary file exists, running out of memory in the
  // retry included, the temporary file must not stay behind.
  try {
    failure = FillTempFile(file, source, faults);
    if (failure == SaveFailure::kNone) {
      failure = ReplaceTarget(temp, target, faults);
    }
  } catch (...) {
    failure = SaveFailure::kOther;
  }
  if (failure != SaveFailure::kNone) {
    RemoveFile(temp);
  }
  return failure;
}

}  // namespace

SaveFailure SaveAtomically(const std::u16string& path, ByteSource& source) {
  try {
    FaultPlan faults;
    if (path.empty()) {
      return SaveFailure::kOther;
    }
    return SaveOver(NativePath(path), source, faults);
  } catch (...) {  // out of memory, or a name the platform cannot hold
    return SaveFailure::kOther;
  }
}

void SetSaveFaultForTesting(int step, SaveFailure why, int times) {
  const std::lock_guard<std::mutex> lock(g_seam_mutex);
  g_save_fault = ArmedFault{step, why, step == 0 ? 0 : times};
}

void SetSaveClockForTesting(std::optional<RetryClock> clock) {
  const std::lock_guard<std::mutex> lock(g_seam_mutex);
  g_retry_clock = std::move(clock);
}

}  // namespace vesk::detail
