// Any bytes as the settings file: the whole confirmed run of batch mode (the dialog
// restored from them, OK, the figure written, JWC_TEMP.TXT and dorn.dat saved) and of
// quick mode must end without a crash, a hang or undefined behaviour. libFuzzer's
// default input size is 4 KB; the fuzz runs give -max_len=65536.
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

#include "common/utf.hpp"
#include "tool/headless_run.hpp"
#include "tool/quick_run.hpp"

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
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& dir() const { return dir_; }
  // Both files as a run starts: the settings given, and Jw_cad's file with four points
  // (without it the dialog does not open and never reads the settings).
  bool Prepare(const uint8_t* data, size_t size) const {
    return Write("dorn.dat", data, size) &&
           Write("JWC_TEMP.TXT", reinterpret_cast<const uint8_t*>(kExchangeFile),
                 std::char_traits<char>::length(kExchangeFile));
  }

 private:
  bool Write(const char* name, const uint8_t* data, size_t size) const {
    FILE* f = std::fopen((dir_ + name).c_str(), "wb");
    if (f == nullptr) {
      return false;
    }
    const bool written = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && written;
  }

  std::string dir_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const ScratchFolder scratch;
  const std::u16string dir = vesk::Utf8ToUtf16(scratch.dir());
  if (scratch.Prepare(data, size)) {
    vesk::RunBatch(dir);
  }
  if (scratch.Prepare(data, size)) {
    vesk::RunQuick(dir);
  }
  return 0;
}
