/*
 * Turns the argument list into one run of the tool and the run's result into an exit status.
 * RunVesk tests for the dialog first (on Windows), then --help, then batch or quick mode, and
 * answers other arguments with the usage text. The folder is checked and given its trailing
 * separator before a batch or quick run starts. The run hands back a report: its messages go to
 * standard error, its outcome becomes the status.
 */
#include "app/vesk_cli.hpp"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/std_stream.hpp"
#include "common/files.hpp"
#include "common/program_path.hpp"
#include "common/utf.hpp"
#include "tool/headless_run.hpp"
#include "tool/quick_run.hpp"

#ifdef _WIN32
#include "app/win32/form1_view.hpp"
#endif

namespace vesk::app {
namespace {

constexpr const char* kUsage =
    "usage: vesk --batch [--chain] [DIR]\n"
    "       vesk --quick [--chain] [DIR]\n"
    "Runs the vertical dimension tool once without its window: reads dorn.dat and\n"
    "JWC_TEMP.TXT from DIR (default: the program's folder), applies the dialog's entry\n"
    "checks and draws the dimension into JWC_TEMP.TXT. --batch saves dorn.dat as the\n"
    "dialog's OK does. --quick uses the settings of the dialog's last OK, never writes\n"
    "dorn.dat, and tells every outcome in JWC_TEMP.TXT too: a notice line before the\n"
    "drawing, or one error line instead, which Jw_cad shows. --chain draws a chain of\n"
    "heights: point 1 places the dimension line, points 2 and up are measured, a span\n"
    "between every two levels, and the overall dimension when dorn.dat asks for it.\n"
    "Messages go to standard error. Exit status: 0 drawn; 1 an entry was rejected or\n"
    "the figure would be too large to draw (nothing drawn), or (--quick) dorn.dat is\n"
    "missing or incomplete; 2 nothing to draw (the points are level, or fewer than two\n"
    "levels in a chain), no readable\n"
    "JWC_TEMP.TXT (the tool is started from Jw_cad's external transformation with\n"
    "vesk.bat; --quick: also an empty one), or a usage error; 3 the dimension could\n"
    "not be written to JWC_TEMP.TXT (the file stays as it was; --batch saves dorn.dat).\n"
#ifdef _WIN32
    "Without arguments, as Jw_cad starts it, vesk opens its dialog; with --chain alone,\n"
    "its dialog for a chain of heights.\n"
#endif
    ;

// The same status as a run with nothing to draw: only the text on standard error tells the two
// apart.
constexpr int kExitUsage = 2;

void PrintMessage(const std::u16string& text) {
  WriteStd(StdStream::kErr, "vesk: " + Utf16ToUtf8(text) + "\n");
}

// With the error_code overload a failed lookup gives false instead of throwing.
bool IsFolder(const std::u16string& dir) {
  std::error_code error;
  return !dir.empty() && std::filesystem::is_directory(NativePath(dir), error);
}

// dir must not be empty, since back() needs a character; IsFolder has refused an empty one before.
std::u16string WithSeparator(std::u16string dir) {
#ifdef _WIN32
  if (dir.back() != u'\\' && dir.back() != u'/') {
    dir += u'\\';
  }
#else
  if (dir.back() != u'/') {
    dir += u'/';
  }
#endif
  return dir;
}

// The messages the dialog would have shown go to standard error.
int Finish(const RunReport& report) {
  for (const auto& message : report.messages) {
    PrintMessage(message);
  }
  // The enumerators' numbers are the exit status, so renumbering them changes what callers get.
  return static_cast<int>(report.outcome);
}

}  // namespace

int RunVesk(const std::vector<std::u16string>& args) {
#ifdef _WIN32
  if (args.empty() || (args.size() == 1 && args[0] == u"--chain")) {
    // Arguments that are not empty can only be a lone --chain here.
    return app::RunForm1Window(ProgramFolder(), !args.empty());
  }
#endif
  if (args.size() == 1 && args[0] == u"--help") {
    WriteStd(StdStream::kOut, kUsage);
    return 0;
  }
  const bool batch = !args.empty() && args[0] == u"--batch";
  const bool quick = !args.empty() && args[0] == u"--quick";
  // Options count by position: --chain before --batch ends in the usage text.
  const bool chain = args.size() >= 2 && args[1] == u"--chain";
  // For --batch --chain D, dir_at is 2 and three arguments pass; a fourth is refused.
  const size_t dir_at = chain ? 2 : 1;
  if (!(batch || quick) || args.size() > dir_at + 1) {
    WriteStd(StdStream::kErr, kUsage);
    return kExitUsage;
  }
  // An unknown word after the mode is taken as DIR and normally fails the folder check.
  const std::u16string dir = args.size() > dir_at ? args[dir_at] : ProgramFolder();
  if (!IsFolder(dir)) {
    PrintMessage(u"not a folder: " + dir);
    return kExitUsage;
  }
  const RunMode mode = chain ? RunMode::kChain : RunMode::kSingle;
  return Finish(batch ? RunBatch(WithSeparator(dir), mode) : RunQuick(WithSeparator(dir), mode));
}

}  // namespace vesk::app
