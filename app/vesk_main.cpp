// vesk: on Windows, without arguments, the tool's dialog (Jw_cad starts it that way).
// vesk --batch [DIR]: one confirmed run of the dialog without a window. DIR (default:
// the program's folder) stands for the program's folder: dorn.dat gives the settings,
// JWC_TEMP.TXT the drawing, and both are written back as a confirmed OK would.
// vesk --quick [DIR]: the same run for Jw_cad's repeat batch file, with the settings
// of the last OK; dorn.dat is only read, and every outcome is told in JWC_TEMP.TXT.
#include <cwchar>
#include <string>
#include <vector>

#include "app/vesk_cli.hpp"
#include "common/utf.hpp"

namespace {

// Nothing leaves main: only running out of memory can throw, before or after each run's
// own guards, and then nothing was written; the status says so.
constexpr int kExitNothingWritten = 3;

}  // namespace

#ifdef _WIN32
// A window program (-mwindows) with a wide entry point (-municode).
int wmain(int argc, wchar_t** argv) {
  try {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) {
      const wchar_t* a = argv[i];
      args.emplace_back(a, a + std::wcslen(a));
    }
    return vesk::app::RunVesk(args);
  } catch (...) {
    return kExitNothingWritten;
  }
}
#else
int main(int argc, char** argv) {
  try {
    std::vector<std::u16string> args;
    for (int i = 1; i < argc; ++i) {
      args.push_back(vesk::Utf8ToUtf16(argv[i]));
    }
    return vesk::app::RunVesk(args);
  } catch (...) {
    return kExitNothingWritten;
  }
}
#endif
