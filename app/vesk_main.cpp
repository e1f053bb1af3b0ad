// vesk: on Windows, without arguments, the tool's dialog (Jw_cad starts it that way).
// vesk --batch [DIR]: one confirmed run of the dialog without a window. DIR (default:
// the program's folder) stands for the program's folder: dorn.dat gives the settings,
// JWC_TEMP.TXT the drawing, and both are written back as a confirmed OK would.
#include <cwchar>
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
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include "app/win32/form1_view.hpp"
#endif

namespace {

constexpr const char* kUsage =
    "usage: vesk --batch [DIR]\n"
    "Runs the vertical dimension tool once without its window: reads dorn.dat and\n"
    "JWC_TEMP.TXT from DIR (default: the program's folder), applies the dialog's entry\n"
    "checks, draws the dimension into JWC_TEMP.TXT and saves dorn.dat.\n"
    "Messages go to standard error. Exit status: 0 drawn; 1 an entry was rejected\n"
    "(nothing written); 2 nothing to draw (the points are level), or a usage error.\n"
#ifdef _WIN32
    "Without arguments, as Jw_cad starts it, vesk opens its dialog.\n"
#endif
    ;

constexpr int kExitDrawn = 0;
constexpr int kExitRejected = 1;
constexpr int kExitNotDrawn = 2;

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

// FormShow, OK, and the close that follows OK; the messages the dialog would have shown
// go to standard error.
int RunBatch(const std::u16string& dir) {
  if (!IsFolder(dir)) {
    PrintMessage(u"not a folder: " + dir);
    return kExitNotDrawn;
  }
  vesk::ui::HeadlessHost host;
  vesk::TForm1 form(host, WithSeparator(dir));
  form.FormShow();
  form.Button1Click();
  const bool confirmed = host.closed;  // a rejected entry keeps the dialog open
  if (!confirmed) {
    form.Button2Click();
  }
  form.FormClose();
  for (const auto& message : host.messages) {
    PrintMessage(message.text);
  }
  if (!confirmed) {
    return kExitRejected;
  }
  return form.LastRun() == vesk::TForm1::RunResult::kDrawn ? kExitDrawn : kExitNotDrawn;
}

int Main(const std::vector<std::u16string>& args) {
#ifdef _WIN32
  if (args.empty()) {
    return vesk::app::RunForm1Window(vesk::ProgramFolder());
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
  return RunBatch(args.size() == 2 ? args[1] : vesk::ProgramFolder());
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
