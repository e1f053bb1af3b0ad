// A plain main for a fuzz target: runs LLVMFuzzerTestOneInput once on each file named
// on the command line, the way libFuzzer runs a saved input. The default and sanitizer
// builds link every target with it, so that the seeds and the crash regressions run
// as an ordinary test with g++ too. Fails when a file cannot be read or none is given;
// a fault in the target aborts, as under libFuzzer.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: REPLAY INPUT...\n", stderr);
    return 2;
  }
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    std::printf("%s (%zu bytes)\n", argv[i], bytes.size());
    std::fflush(stdout);  // the last name printed is the input that failed
    LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
  }
  std::printf("%d inputs replayed\n", argc - 1);
  return 0;
}
