#include "app/vesk_cli.hpp"

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "app/std_stream.hpp"
#include "common/files.hpp"
#include "common/program_path.hpp"
#include "common/utf.hpp"
#include "tool/form1.hpp"
#include "ui/headless/headless_host.hpp"

#ifdef _WIN32
#include "ui/win32/form1_view.hpp"
#endif

namespace vesk::app {
namespace {

constexpr const char* kUsage =
    "usage: vesk --batch [DIR]\n"
    "Runs the vertical dimension tool once without its window: reads dorn.dat and\n"
    "JWC_TEMP.TXT from DIR (default: the program's folder), applies the dialog's entry\n"
    "checks, draws the dimension into JWC_TEMP.TXT and saves dorn.dat.\n"
    "Messages go to standard error. Exit status: 0 drawn; 1 an entry was rejected or\n"
    "the figure would be too large to draw (nothing written); 2 nothing to draw (the\n"
    "points are level), no readable JWC_TEMP.TXT (the tool is started from Jw_cad's\n"
    "external transformation with vesk.bat), or a usage error; 3 the dimension could\n"
    "not be written to JWC_TEMP.TXT (the file stays as it was; dorn.dat is saved).\n"
#ifdef _WIN32
    "Without arguments, as Jw_cad starts it, vesk opens its dialog.\n"
#endif
    ;

constexpr int kExitDrawn = 0;
constexpr int kExitRejected = 1;
constexpr int kExitNotDrawn = 2;
constexpr int kExitNotSaved = 3;

void PrintMessage(const std::u16string& text) {
  WriteStd(StdStream::kErr, "vesk: " + Utf16ToUtf8(text) + "\n");
}

bool IsFolder(const std::u16string& dir) {
  std::error_code error;
  return !dir.empty() && std::filesystem::is_directory(NativePath(dir), error);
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

int ExitStatus(TForm1::RunResult run) {
  switch (run) {
    case TForm1::RunResult::kDrawn:
      return kExitDrawn;
    case TForm1::RunResult::kSaveFailed:
      return kExitNotSaved;
    case TForm1::RunResult::kNotRun:
    case TForm1::RunResult::kNoExchangeFile:
    case TForm1::RunResult::kZeroDimension:
      break;
  }
  return kExitNotDrawn;
}

// FormShow, OK, and the close that follows OK; the messages the dialog would have shown
// go to standard error.
int RunBatch(const std::u16string& dir) {
  if (!IsFolder(dir)) {
    PrintMessage(u"not a folder: " + dir);
    return kExitNotDrawn;
  }
  ui::HeadlessHost host;
  TForm1 form(host, WithSeparator(dir));
  form.FormShow();
  const bool shown = !host.closed;  // closed at once when there is no exchange file
  if (shown) {
    form.Button1Click();
  }
  const bool confirmed = shown && host.closed;  // a rejected entry keeps the dialog open
  if (shown && !confirmed) {
    form.Button2Click();
  }
  form.FormClose();
  for (const auto& message : host.messages) {
    PrintMessage(message.text);
  }
  if (shown && !confirmed) {
    return kExitRejected;
  }
  return ExitStatus(form.LastRun());
}

}  // namespace

int RunVesk(const std::vector<std::u16string>& args) {
#ifdef _WIN32
  if (args.empty()) {
    return ui::win32::RunForm1Window(ProgramFolder());
  }
#endif
  if (args.size() == 1 && args[0] == u"--help") {
    WriteStd(StdStream::kOut, kUsage);
    return 0;
  }
  if (args.empty() || args[0] != u"--batch" || args.size() > 2) {
    WriteStd(StdStream::kErr, kUsage);
    return kExitNotDrawn;
  }
  return RunBatch(args.size() == 2 ? args[1] : ProgramFolder());
}

}  // namespace vesk::app
