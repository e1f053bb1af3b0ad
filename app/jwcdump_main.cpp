// jwcdump FILE: prints as JSON what the exchange reader took from FILE.
#include <cstdio>
#include <cstring>
#include <string>

#include "common/utf.hpp"
#include "exchange/jgdata.hpp"
#include "exchange/json_dump.hpp"

namespace {

constexpr const char* kUsage =
    "usage: jwcdump FILE\n"
    "Prints as JSON what the exchange-file reader takes from FILE (a JWC_TEMP.TXT):\n"
    "settings, indicated points, layer tables and entities. A missing or empty file\n"
    "prints the defaults.\n";

int Dump(const std::u16string& path) {
  vesk::TJGdata jg;
  jg.OpenTempFile(path);
  const std::string json = vesk::DumpJson(jg);
  std::fwrite(json.data(), 1, json.size(), stdout);
  return std::fflush(stdout) == 0 ? 0 : 1;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
  if (argc == 2 && std::wcscmp(argv[1], L"--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const wchar_t* a = argv[1];
  return Dump(std::u16string(a, a + std::wcslen(a)));
}
#else
int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (argc != 2) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  return Dump(vesk::Utf8ToUtf16(argv[1]));
}
#endif
