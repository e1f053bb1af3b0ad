// Any bytes as the settings file: the dialog must restore from them without a crash,
// a hang or undefined behaviour.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/utf.hpp"
#include "tool/form1.hpp"
#include "ui/headless/headless_host.hpp"

namespace {

constexpr const char* kExchangeFile =
    "hq\r\nhs 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100 100\r\n"
    "hp1- 0 0\r\nhp2 0 3640\r\nhp3 -900 0\r\nhp4 -900 1800\r\ncn3\r\n";

// The folder the tool runs in, removed when the program ends.
class ScratchFolder {
 public:
  ScratchFolder() {
    const char* base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    dir_ = std::string(base) + "/vesk_fuzz_settings_" + std::to_string(getpid()) + "/";
    std::filesystem::create_directories(dir_);
    // Without Jw_cad's file the dialog does not open and never reads the settings; with
    // four points OK goes on to try the figure the settings give.
    if (FILE* f = std::fopen((dir_ + "JWC_TEMP.TXT").c_str(), "wb")) {
      std::fputs(kExchangeFile, f);
      std::fclose(f);
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& dir() const { return dir_; }

 private:
  std::string dir_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder scratch;
  const std::string& dir = scratch.dir();
  FILE* f = std::fopen((dir + "dorn.dat").c_str(), "wb");
  if (!f) return 0;
  std::fwrite(data, 1, size, f);
  std::fclose(f);
  vesk::ui::HeadlessHost host;
  vesk::TForm1 form(host, vesk::Utf8ToUtf16(dir));
  form.FormShow();
  form.Button1Click();
  return 0;
}
