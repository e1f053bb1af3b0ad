// vesk: on Windows, without arguments, the tool's dialog (Jw_cad starts it that way).
// vesk --batch [DIR]: one confirmed run of the dialog without a window. DIR (default:
// the program's folder) stands for the program's folder: dorn.dat gives the settings,
// JWC_TEMP.TXT the drawing, and both are written back as a confirmed OK would.
// vesk --quick [DIR]: the same run for Jw_cad's repeat batch file, with the settings
// of the last OK; dorn.dat is only read, and every outcome is told in JWC_TEMP.TXT.
#include <cwchar>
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
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "ui/win32/form1_view.hpp"
#endif

namespace {

constexpr const char* kUsage =
    "usage: vesk --batch [DIR]\n"
    "       vesk --quick [DIR]\n"
    "Runs the vertical dimension tool once without its window: reads dorn.dat and\n"
    "JWC_TEMP.TXT from DIR (default: the program's folder), applies the dialog's entry\n"
    "checks and draws the dimension into JWC_TEMP.TXT. --batch saves dorn.dat as the\n"
    "dialog's OK does. --quick never writes dorn.dat and tells every outcome in\n"
    "JWC_TEMP.TXT too: a notice line before the drawing, or one error line instead.\n"
    "Messages go to standard error. Exit status: 0 drawn; 1 a setting was refused,\n"
    "or (--quick) dorn.dat is missing or incomplete; 2 nothing to draw (the points are\n"
    "level; --quick: JWC_TEMP.TXT missing or empty), or a usage error.\n"
#ifdef _WIN32
    "Without arguments, as Jw_cad starts it, vesk opens its dialog.\n"
#endif
    ;

constexpr int kExitUsage = 2;

using vesk::app::StdStream;
using vesk::app::WriteStd;

void PrintMessage(const std::u16string& text) {
  WriteStd(StdStream::kErr, "vesk: " + vesk::Utf16ToUtf8(text) + "\n");
}

bool IsFolder(const std::u16string& dir) {
  std::error_code error;
  return !dir.empty() && std::filesystem::is_directory(vesk::NativePath(dir), error);
}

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

int Status(vesk::RunOutcome outcome) { return static_cast<int>(outcome); }

// FormShow, OK, and the close that follows OK; the messages the dialog would have shown
// go to standard error.
int RunBatch(const std::u16string& dir) {
  vesk::HeadlessRun run(dir);
  run.Show();
  const vesk::RunOutcome outcome = run.ConfirmAndClose();
  for (const auto& message : run.Messages()) {
    PrintMessage(message);
  }
  return Status(outcome);
}

int RunQuick(const std::u16string& dir) {
  const vesk::QuickRunResult result = vesk::RunQuick(dir);
  for (const auto& message : result.messages) {
    PrintMessage(message);
  }
  return Status(result.outcome);
}

int Main(const std::vector<std::u16string>& args) {
#ifdef _WIN32
  if (args.empty()) {
    return vesk::ui::win32::RunForm1Window(vesk::ProgramFolder());
  }
#endif
  if (args.size() == 1 && args[0] == u"--help") {
    WriteStd(StdStream::kOut, kUsage);
    return 0;
  }
  const bool batch = !args.empty() && args[0] == u"--batch";
  const bool quick = !args.empty() && args[0] == u"--quick";
  if (!(batch || quick) || args.size() > 2) {
    WriteStd(StdStream::kErr, kUsage);
    return kExitUsage;
  }
  const std::u16string dir = args.size() == 2 ? args[1] : vesk::ProgramFolder();
  if (!IsFolder(dir)) {
    PrintMessage(u"not a folder: " + dir);
    return kExitUsage;
  }
  return batch ? RunBatch(WithSeparator(dir)) : RunQuick(WithSeparator(dir));
}

}  // namespace

#ifdef _WIN32
// A window program (-mwindows) with a wide entry point (-municode).
int wmain(int argc, wchar_t** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    const wchar_t* a = argv[i];
    args.emplace_back(a, a + std::wcslen(a));
  }
  return Main(args);
}
#else
int main(int argc, char** argv) {
  std::vector<std::u16string> args;
  for (int i = 1; i < argc; ++i) {
    args.push_back(vesk::Utf8ToUtf16(argv[i]));
  }
  return Main(args);
}
#endif
