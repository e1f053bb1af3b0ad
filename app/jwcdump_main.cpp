// jwcdump FILE: prints as JSON what the exchange reader took from FILE.
// jwcdump --echo FILE / --echo-groups FILE: prints the entity echo of FILE.
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "exchange/jgdata.hpp"
#include "exchange/json_dump.hpp"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

constexpr const char* kUsage =
    "usage: jwcdump FILE\n"
    "       jwcdump --echo FILE\n"
    "       jwcdump --echo-groups FILE\n"
    "Prints as JSON what the exchange-file reader takes from FILE (a JWC_TEMP.TXT):\n"
    "settings, indicated points, layer tables and entities, and when FILE is a tool's\n"
    "answer its notices (h#) and errors (he) as ReplyNotices and ReplyErrors. A\n"
    "missing or empty file prints the defaults.\n"
    "--echo prints instead the command lines that write FILE's entities back to\n"
    "Jw_cad, each with its own attributes, as the tool would save them: UTF-8 with a\n"
    "byte-order mark when FILE was UTF-8, else code page 932, CR LF after each line.\n"
    "Blocks are not written. --echo-groups writes each polyline group in one\n"
    "\"pl\" ... \"#\" frame, after all other entities.\n";

enum class Mode { kJson, kEcho, kEchoGroups };

bool WriteAll(std::string_view bytes, bool binary) {
#ifdef _WIN32
  // Text mode would turn the echo's CR LF line ends into CR CR LF.
  if (binary) {
    _setmode(_fileno(stdout), _O_BINARY);
  }
#else
  (void)binary;
#endif
  std::fwrite(bytes.data(), 1, bytes.size(), stdout);
  return std::fflush(stdout) == 0 && std::ferror(stdout) == 0;
}

// The bytes SaveTempFile would write after the echo: Jw_cad takes an empty
// result as "hq".
std::string EchoBytes(vesk::TJGdata& jg, Mode mode) {
  jg.S_Init();
  if (mode == Mode::kEchoGroups) {
    jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
  } else {
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  }
  return jg.OutputBytes();
}

int Run(Mode mode, const std::u16string& path) {
  vesk::TJGdata jg;
  jg.OpenTempFile(path);
  const std::string out = mode == Mode::kJson ? vesk::DumpJson(jg) : EchoBytes(jg, mode);
  return WriteAll(out, mode != Mode::kJson) ? 0 : 1;
}

bool IsOption(std::string_view arg) { return arg == "--echo" || arg == "--echo-groups"; }

// The mode named by the arguments before FILE; false for anything else, and for an
// option without a FILE after it.
bool ParseMode(const std::vector<std::string_view>& options, std::string_view file, Mode& mode) {
  if (IsOption(file)) {
    return false;
  }
  if (options.empty()) {
    mode = Mode::kJson;
    return true;
  }
  if (options.size() != 1) {
    return false;
  }
  if (options[0] == "--echo") {
    mode = Mode::kEcho;
    return true;
  }
  if (options[0] == "--echo-groups") {
    mode = Mode::kEchoGroups;
    return true;
  }
  return false;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wcscmp(argv[1], L"--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  // The options are ASCII: anything else becomes "?" and is refused.
  const auto option = [](const wchar_t* arg) -> std::string_view {
    return std::wcscmp(arg, L"--echo") == 0          ? "--echo"
           : std::wcscmp(arg, L"--echo-groups") == 0 ? "--echo-groups"
                                                     : "?";
  };
  std::vector<std::string_view> options;
  for (int k = 1; k + 1 < argc; ++k) {
    options.push_back(option(argv[k]));
  }
  Mode mode = Mode::kJson;
  if (argc < 2 || !ParseMode(options, option(argv[argc - 1]), mode)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const wchar_t* a = argv[argc - 1];
  return Run(mode, std::u16string(a, a + std::wcslen(a)));
}
#else
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::vector<std::string_view> options;
  for (int k = 1; k + 1 < argc; ++k) {
    options.emplace_back(argv[k]);
  }
  Mode mode = Mode::kJson;
  if (argc < 2 || !ParseMode(options, argv[argc - 1], mode)) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return Run(mode, vesk::Utf8ToUtf16(argv[argc - 1]));
}
#endif
