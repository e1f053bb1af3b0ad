// vesk with a save fault armed, for batch runs that must meet a failing save where the
// file system cannot be made to fail (the tests may run as root, where permissions do
// not bind):
//   vesk_with_save_fault STEP REASON TIMES vesk-arguments...
// STEP is a step of the atomic save (common/textfile.hpp), REASON one of no-permission,
// disk-full, in-use, other; TIMES how many rename attempts fail. The first save of the
// run (JWC_TEMP.TXT) meets the fault. The rename's retries wait on a pretend clock, so
// that a file held for good is given up at once rather than after two seconds.
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/vesk_cli.hpp"
#include "common/save_failure.hpp"
#include "common/textfile.hpp"
#include "common/utf.hpp"

namespace {

bool ParseReason(const std::string& text, vesk::SaveFailure& why) {
  struct Name {
    const char* text;
    vesk::SaveFailure why;
  };
  const Name names[] = {{"no-permission", vesk::SaveFailure::kNoPermission},
                        {"disk-full", vesk::SaveFailure::kDiskFull},
                        {"in-use", vesk::SaveFailure::kInUse},
                        {"other", vesk::SaveFailure::kOther}};
  for (const Name& name : names) {
    if (text == name.text) {
      why = name.why;
      return true;
    }
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  vesk::SaveFailure why = vesk::SaveFailure::kOther;
  if (argc < 4 || !ParseReason(argv[2], why)) {
    return 100;
  }
  const auto number = [](const char* text) {
    return static_cast<int>(std::strtol(text, nullptr, 10));
  };
  vesk::detail::SetSaveFaultForTesting(number(argv[1]), why, number(argv[3]));
  std::chrono::steady_clock::time_point now{};
  vesk::detail::SetSaveClockForTesting(vesk::RetryClock{
      [&now] { return now; }, [&now](std::chrono::milliseconds delay) { now += delay; }});
  std::vector<std::u16string> args;
  for (int i = 4; i < argc; ++i) {
    args.push_back(vesk::Utf8ToUtf16(argv[i]));
  }
  return vesk::app::RunVesk(args);
}
