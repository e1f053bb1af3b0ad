// Out of memory at every allocation of a read from memory (ReadTempBytes, what the
// preview reads its figure back with) and of the save of an empty output buffer (the
// answer after a cancel): for n = 1, 2, ... the n-th allocation fails, until n passes
// the number a run without a fault makes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "allocation_faults.hpp"
#include "common/textfile.hpp"
#include "common/utf.hpp"
#include "exchange/jgdata.hpp"
#include "exchange/json_dump.hpp"
#include "tests/tool/scratch_folder.hpp"

namespace vesk {
namespace {

namespace fs = std::filesystem;
using testing::ScratchFolder;

std::string FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// What reading the first k lines of bytes leaves, for every k, in an object reset after
// it read them all (a reset keeps the colour table the file filled): a read that runs
// out of memory keeps the lines read so far, so its object must be one of these.
std::set<std::string> PrefixDumps(const std::string& bytes) {
  std::set<std::string> dumps;
  size_t end = 0;  // of the prefix: none, then up to each line break, then all
  for (;;) {
    TJGdata g;
    g.ReadTempBytes(bytes);
    g.DataReset();
    g.ReadTempBytes(bytes.substr(0, end));
    dumps.insert(DumpJson(g));
    if (end == bytes.size()) {
      return dumps;
    }
    const size_t lf = bytes.find('\n', end);
    end = lf == std::string::npos ? bytes.size() : lf + 1;
  }
}

TEST(AllocationFaults, FailedReadFromMemoryKeepsTheLinesReadSoFar) {
  const std::string bytes = FileBytes(fs::path(VESK_FIXTURES_DIR) / "reader" / "every-kind.txt");
  const std::set<std::string> prefixes = PrefixDumps(bytes);
  TJGdata whole;
  ASSERT_TRUE(whole.ReadTempBytes(bytes));
  const std::string whole_dump = DumpJson(whole);
  ASSERT_GT(prefixes.size(), 10u);
  TJGdata g;
  // The arrays are given back before each read, so that their growth is among the
  // allocations that fail: the reader keeps no string per line, and an object that kept
  // its arrays would make only a few.
  const auto read = [&] {
    g.DataInit();
    return g.ReadTempBytes(bytes);
  };
  read();  // the first read sets up what the library keeps for later
  testing::ArmAllocationFault(0);
  ASSERT_TRUE(read());
  const int64_t total = testing::DisarmAllocationFault().made;
  ASSERT_GT(total, 10);
  for (int64_t n = 1; n <= total + 1; ++n) {
    SCOPED_TRACE(n);
    bool escaped = false;
    bool result = false;
    testing::ArmAllocationFault(n);
    try {
      result = read();
    } catch (...) {
      escaped = true;
    }
    const bool failed = testing::DisarmAllocationFault().failed;
    ASSERT_FALSE(escaped);
    ASSERT_EQ(failed, n <= total);
    ASSERT_EQ(result, !failed);
    const std::string dump = DumpJson(g);
    if (failed) {
      ASSERT_TRUE(prefixes.count(dump) == 1) << "not the state after a whole line";
    } else {
      ASSERT_EQ(dump, whole_dump);
    }
  }
  // Still usable: the next read, with memory enough, reads the whole drawing.
  ASSERT_TRUE(read());
  EXPECT_EQ(DumpJson(g), whole_dump);
}

// An output buffer with nothing in it is saved as the one line «hq», in code page 932
// and in UTF-8: each file is the old one or the complete new one, and no temporary
// file remains.
TEST(AllocationFaults, EmptyBufferSaveKeepsTheOldFile) {
  for (const bool utf8 : {false, true}) {
    SCOPED_TRACE(utf8);
    ScratchFolder dir;
    const std::string old_bytes = "hq\r\nhk 0\r\n";
    const std::string new_bytes = utf8 ? "\xEF\xBB\xBFhq\r\n" : "hq\r\n";
    TJGdata g;
    g.MojiCode = utf8;
    const std::u16string file = dir.ExePath() + u"JWC_TEMP.TXT";
    ASSERT_TRUE(g.SaveTempFile(file));  // the first save sets up what is kept for later
    dir.Write("JWC_TEMP.TXT", old_bytes);
    testing::ArmAllocationFault(0);
    ASSERT_TRUE(g.SaveTempFile(file));
    const int64_t total = testing::DisarmAllocationFault().made;
    ASSERT_GT(total, 0);
    for (int64_t n = 1; n <= total + 1; ++n) {
      SCOPED_TRACE(n);
      dir.Write("JWC_TEMP.TXT", old_bytes);
      bool escaped = false;
      bool saved = false;
      testing::ArmAllocationFault(n);
      try {
        saved = g.SaveTempFile(file);
      } catch (...) {
        escaped = true;
      }
      const bool failed = testing::DisarmAllocationFault().failed;
      EXPECT_FALSE(escaped);
      EXPECT_EQ(failed, n <= total);
      EXPECT_EQ(saved, !failed);
      EXPECT_EQ(dir.Read("JWC_TEMP.TXT"), failed ? old_bytes : new_bytes);
      EXPECT_EQ(dir.Names(), std::vector<std::string>{"JWC_TEMP.TXT"});
    }
  }
}

#ifdef __linux__
size_t OpenFiles() {
  return static_cast<size_t>(std::distance(fs::directory_iterator("/proc/self/fd"), {}));
}

// A load from a file that runs out of memory half-way closes the file: an open one would
// keep the exchange file from being replaced on Windows.
TEST(AllocationFaults, FailedLoadClosesTheFile) {
  const std::u16string file = PathText(fs::path(VESK_FIXTURES_DIR) / "reader" / "every-kind.txt");
  ASSERT_TRUE(LoadTextLines(file).has_value());
  const size_t open_before = OpenFiles();
  testing::ArmAllocationFault(0);
  ASSERT_TRUE(LoadTextLines(file).has_value());
  const int64_t total = testing::DisarmAllocationFault().made;
  for (int64_t n = 1; n <= total; ++n) {
    SCOPED_TRACE(n);
    testing::ArmAllocationFault(n);
    const bool loaded = LoadTextLines(file).has_value();
    ASSERT_TRUE(testing::DisarmAllocationFault().failed);
    ASSERT_FALSE(loaded);
    ASSERT_EQ(OpenFiles(), open_before);
  }
}
#endif

}  // namespace
}  // namespace vesk
