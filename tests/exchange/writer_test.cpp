// The output buffer, S_Init and the saved exchange file.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "command_cases.hpp"
#include "common/files.hpp"
#include "common/textfile.hpp"
#include "exchange/jgdata.hpp"
#include "jgdata_probe.hpp"
#include "write_state_defaults.hpp"

#ifdef __linux__
#include <sys/mount.h>
#endif
#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif
#ifndef _WIN32
#include "tests/support/unprivileged.hpp"
#endif

namespace vesk {
namespace {

namespace fs = std::filesystem;
using P = JGdataProbe;
using testing::WrittenLines;

// ---------------------------------------------------------------- S_Init

TEST(SInit, SetsEveryMustWriteFlagAndTheDefaultLastWrittenValues) {
  TJGdata g;
  for (bool* flag :
       {&P::w_FlgLGrp(g), &P::w_FlgLay(g), &P::w_FlgCol(g), &P::w_FlgLtp(g), &P::w_FlgWid(g),
        &P::w_FlgMjs(g), &P::w_FlgMbs(g), &P::w_FlgFont(g), &P::w_FlgPCol(g), &P::w_FlgSCol(g)}) {
    *flag = false;
  }
  for (int32_t* value :
       {&P::w_LGrp(g), &P::w_Lay(g), &P::w_Col(g), &P::w_Ltp(g), &P::w_Wid(g), &P::w_Mjs(g),
        &P::w_MjsC(g), &P::w_Mbs(g), &P::w_PtCol(g), &P::w_SlCol(g)}) {
    *value = 7;
  }
  P::w_MjsW(g) = P::w_MjsH(g) = P::w_MjsD(g) = 7.5;
  P::w_Font(g) = u"Arial";

  g.S_Init();

  ExpectWriteStateDefaults(g);
}

TEST(SInit, LeavesTheEntityStateAndTheBufferAlone) {
  TJGdata g;
  g.SendMem(u"kept");
  P::w_IPNo(g) = 3;
  P::w_Attr(g) = 5;
  P::w_CrvNo(g) = 2;
  P::w_CrvFl(g) = true;
  P::w_DimFl(g) = true;
  g.S_Init();
  EXPECT_EQ(P::w_IPNo(g), 3);
  EXPECT_EQ(P::w_Attr(g), 5);
  EXPECT_EQ(P::w_CrvNo(g), 2);
  EXPECT_TRUE(P::w_CrvFl(g));
  EXPECT_TRUE(P::w_DimFl(g));
  EXPECT_EQ(WrittenLines(g), std::vector<std::string>{"kept"});
}

// ---------------------------------------------------------------- buffer

TEST(SendMem, GrowsInBlocksOfAThousandAndKeepsTheOrder) {
  TJGdata g;
  g.SendMem(u"line 0");
  EXPECT_EQ(g.t_Mem.size(), 1000u);
  for (int i = 1; i < 1000; ++i) {
    const std::u16string line = u"line " + Utf8ToUtf16(std::to_string(i));
    g.SendMem(line);
  }
  EXPECT_EQ(g.t_MemN, 1000);
  EXPECT_EQ(g.t_Mem.size(), 1000u);
  g.SendMem(u"line 1000");  // the 1001st opens the next block
  EXPECT_EQ(g.t_MemN, 1001);
  EXPECT_EQ(g.t_Mem.size(), 2000u);
  EXPECT_EQ(g.t_Mem[0], u"line 0");
  EXPECT_EQ(g.t_Mem[999], u"line 999");
  EXPECT_EQ(g.t_Mem[1000], u"line 1000");
}

TEST(SendMem, StopJwwGaibuEmptiesTheBufferForLaterLines) {
  TJGdata g;
  g.SendMem(u"dropped");
  g.StopJwwGaibu();
  g.SendMem(u"after");
  EXPECT_EQ(WrittenLines(g), std::vector<std::string>{"after"});
  EXPECT_EQ(g.t_Mem.size(), 1000u);
}

TEST(SComment, PrefixesHHash) {
  TJGdata g;
  g.S_Comment(u"abc");
  g.S_Comment(u"");
  EXPECT_EQ(WrittenLines(g), (std::vector<std::string>{"h#abc", "h#"}));
}

// ---------------------------------------------------------------- saving

// A fresh folder of its own under the system's temporary folder.
class TempFolder {
 public:
  TempFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path_ = fs::temp_directory_path() /
            ("vesk_writer_" + std::string(info->name()) + "_" +
             std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() {
    std::error_code ignored;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(path_, ignored);
  }
  const fs::path& path() const { return path_; }
  std::u16string File(const char* name) const { return PathText(path_ / name); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(path_)) {
      names.push_back(e.path().filename().string());
    }
    return names;
  }

 private:
  fs::path path_;
};

std::string ReadBytes(const std::u16string& file) {
  std::ifstream in(NativePath(file), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::u16string& file, const std::string& bytes) {
  std::ofstream out(NativePath(file), std::ios::binary | std::ios::trunc);
  out << bytes;
}

struct SaveCase {
  const char* name;
  bool moji_code;  // the input was UTF-8
  std::vector<std::u16string> lines;
  std::string bytes;
};

TEST(SaveTempFile, WritesTheBufferedLinesByteForByte) {
  const std::vector<SaveCase> cases = {
      {"empty buffer, code page 932", false, {}, "hq\r\n"},
      {"empty buffer, UTF-8", true, {}, "\xEF\xBB\xBFhq\r\n"},
      {"three lines, the second ending in a quote",
       false,
       {u"msg", u"cs 5 500 10 0 \"", u"#"},
       "msg\r\ncs 5 500 10 0 \"\r\n#\r\n"},
      {"寸法 in UTF-8",
       true,
       {u"cs 0 0 1 0 \"寸法"},
       "\xEF\xBB\xBF"
       "cs 0 0 1 0 \"\xE5\xAF\xB8\xE6\xB3\x95\r\n"},
      {"寸法 in code page 932", false, {u"cs 0 0 1 0 \"寸法"}, "cs 0 0 1 0 \"\x90\xA1\x96\x40\r\n"},
      {"an empty line is still a line", false, {u""}, "\r\n"},
  };
  TempFolder dir;
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  for (const SaveCase& c : cases) {
    SCOPED_TRACE(c.name);
    WriteBytes(file, "old contents that are longer than any of the new ones\r\n");
    TJGdata g;
    g.MojiCode = c.moji_code;
    for (const auto& line : c.lines) {
      g.SendMem(line);
    }
    EXPECT_TRUE(g.SaveTempFile(file));
    EXPECT_EQ(ReadBytes(file), c.bytes);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
}

TEST(SaveTempFile, KeepsTheBufferAndWritesTheEmptyFormAfterStop) {
  TempFolder dir;
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  TJGdata g;
  g.SendMem(u"a");
  ASSERT_TRUE(g.SaveTempFile(file));
  ASSERT_TRUE(g.SaveTempFile(file));
  EXPECT_EQ(g.t_MemN, 1);
  EXPECT_EQ(ReadBytes(file), "a\r\n");
  g.StopJwwGaibu();
  ASSERT_TRUE(g.SaveTempFile(file));
  EXPECT_EQ(ReadBytes(file), "hq\r\n");
}

// The buffer keeps its lines as the bytes of the file, in blocks: what is saved and
// what t_Mem gives back must be what the lines were, whatever the blocks' borders,
// however t_MemN was moved and whichever encoding holds at the save.
struct BufferCase {
  const char* name;
  bool moji_code_sent;   // MojiCode while the lines were sent
  bool moji_code_saved;  // MojiCode at the save
  std::vector<std::u16string> lines;
};

// Lines that cross several blocks: short and long ones, and one longer than a block.
// Short lines with one of 3 MiB among them, which needs a block of its own; with
// `large` more such lines before them, the buffer holds over 32 MiB and the short lines
// go into the largest blocks, of a huge page each.
std::vector<std::u16string> ManyLines(int large = 1) {
  std::vector<std::u16string> lines;
  for (int i = 0; i < 40000; ++i) {
    lines.push_back(u"0 " + std::u16string(static_cast<size_t>(i % 97), u'7') + u" 寸法");
  }
  lines.insert(lines.begin() + (large > 1 ? 0 : 20000), static_cast<size_t>(large),
               std::u16string(size_t{3} << 20, u'x'));
  return lines;
}

std::vector<std::pair<BufferCase, bool>> WithAndWithoutBytes(const std::vector<BufferCase>& cases) {
  std::vector<std::pair<BufferCase, bool>> out;
  for (const bool as_bytes : {false, true}) {
    for (const BufferCase& c : cases) {
      out.emplace_back(c, as_bytes);
    }
  }
  return out;
}

TEST(OutputBuffer, SavesAndGivesBackEveryLineAsSent) {
  const std::vector<BufferCase> cases = {
      {"many lines in UTF-8", true, true, ManyLines()},
      {"many lines in code page 932", false, false, ManyLines()},
      {"over 32 MiB", true, true, ManyLines(11)},
      // Code page 932 has no é and no 😀: the file holds "?", t_Mem the line itself.
      {"what code page 932 cannot hold", false, false, {u"ch 0 0 1 0 \"é😀", u"a"}},
      {"sent as code page 932, saved as UTF-8", false, true, {u"cs 0 0 1 0 \"寸法é", u"b"}},
      {"sent as UTF-8, saved as code page 932", true, false, {u"cs 0 0 1 0 \"寸法", u"c"}},
      {"ASCII only, encodings swapped", true, false, {u"lc3", u"0 0 1 1"}},
      {"breaks and NUL inside a line", false, false, {u"a\r\nb", std::u16string(u"c\0d", 3)}},
  };
  TempFolder dir;
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  // Each case twice: every line sent as code units, then the ASCII ones as their bytes,
  // as the commands send them; the buffer may not tell the two apart.
  for (const auto& [c, ascii_as_bytes] : WithAndWithoutBytes(cases)) {
    SCOPED_TRACE(c.name);
    SCOPED_TRACE(ascii_as_bytes ? "ASCII lines as bytes" : "lines as code units");
    TJGdata g;
    g.MojiCode = c.moji_code_sent;
    for (const auto& line : c.lines) {
      if (ascii_as_bytes &&
          std::all_of(line.begin(), line.end(), [](char16_t u) { return u < 0x80; })) {
        g.SendMem(std::string(line.begin(), line.end()));
      } else {
        g.SendMem(line);
      }
    }
    g.MojiCode = c.moji_code_saved;
    const TextEncoding encoding = c.moji_code_saved ? TextEncoding::kUtf8 : TextEncoding::kAnsi;
    const std::string expected = EncodeTextLines(c.lines, c.lines.size(), encoding);
    ASSERT_TRUE(g.SaveTempFile(file));
    EXPECT_TRUE(ReadBytes(file) == expected);  // not EXPECT_EQ: megabytes on failure
    EXPECT_TRUE(g.OutputBytes() == expected);
    ASSERT_EQ(g.t_MemN, static_cast<int32_t>(c.lines.size()));
    for (size_t i = 0; i < c.lines.size(); ++i) {
      ASSERT_TRUE(g.t_Mem[i] == c.lines[i]) << i;
    }
  }
}

// The commands write their lines in place, a text after the numbers: the file holds
// the encoded bytes, t_Mem the line as the command made it, also where code page 932
// has to write "?".
TEST(OutputBuffer, CommandLinesWrittenInPlaceGiveBackTheirText) {
  struct Case {
    const char* name;
    bool moji_code;
    std::u16string text;
  };
  const std::vector<Case> cases = {
      {"ASCII text", false, u"W=910"},
      {"Japanese text, code page 932", false, u"寸法 A-A"},
      {"what code page 932 cannot hold", false, u"é😀寸法"},
      {"the same in UTF-8", true, u"é😀寸法"},
      {"a lone surrogate in UTF-8", true, std::u16string(1, char16_t{0xD800}) + u"x"},
  };
  TempFolder dir;
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.MojiCode = c.moji_code;
    g.S_Init();
    g.S_Text(2, 1.5, -2, 10, 0, c.text);
    g.S_Font(c.text);
    g.S_Comment(c.text);
    g.S_Line(0, 0, 1, 1);
    const std::vector<std::u16string> lines = {u"cs 1.5 -2 10 0 \"" + c.text, u"cn\"$" + c.text,
                                               u"h#" + c.text, u"0 0 1 1"};
    const TextEncoding encoding = c.moji_code ? TextEncoding::kUtf8 : TextEncoding::kAnsi;
    ASSERT_TRUE(g.SaveTempFile(file));
    EXPECT_EQ(ReadBytes(file), EncodeTextLines(lines, lines.size(), encoding));
    ASSERT_EQ(g.t_MemN, 4);
    for (size_t i = 0; i < lines.size(); ++i) {
      EXPECT_TRUE(g.t_Mem[i] == lines[i]) << i;
    }
  }
}

TEST(OutputBuffer, FollowsTMemNMovedByTheCaller) {
  TempFolder dir;
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  TJGdata g;
  g.SendMem(u"a");
  g.SendMem(u"b");
  g.SendMem(u"c");
  g.t_MemN = 1;  // the caller drops the last two lines
  g.SendMem(u"d");
  EXPECT_EQ(WrittenLines(g), (std::vector<std::string>{"a", "d"}));
  EXPECT_EQ(g.t_Mem[2], u"");  // a dropped line is an empty slot
  ASSERT_TRUE(g.SaveTempFile(file));
  EXPECT_EQ(ReadBytes(file), "a\r\nd\r\n");
  g.t_MemN = 4;  // slots beyond the lines save as empty lines, as empty slots did
  ASSERT_TRUE(g.SaveTempFile(file));
  EXPECT_EQ(ReadBytes(file), "a\r\nd\r\n\r\n\r\n");
  g.SendMem(u"e");  // the gap is filled with empty lines
  EXPECT_EQ(WrittenLines(g), (std::vector<std::string>{"a", "d", "", "", "e"}));
  g.t_MemN = -3;  // a negative count is an empty buffer
  g.SendMem(u"f");
  EXPECT_EQ(WrittenLines(g), std::vector<std::string>{"f"});
}

// ---------------------------------------------------------------- failed saves

// What Jw_cad wrote before the tool ran; a failed save must leave it exactly so.
const std::string kJwcBytes = "hq\r\nhk 0\r\nlg0\r\n0 0 100 100\r\n";

// An object with a few lines to save.
void FillOutput(TJGdata& g) {
  g.S_Init();
  g.S_Col(5, 0);
  g.S_Line(0, 0, 1000, 0);
  g.S_Text(2, 0, 0, 10, 0, u"寸法");
}

TEST(SaveTempFileFailure, FolderThatDoesNotExistLeavesNothing) {
  TempFolder dir;
  TJGdata g;
  FillOutput(g);
  EXPECT_FALSE(g.SaveTempFile(dir.File("missing/JWC_TEMP.TXT")));
  EXPECT_EQ(g.LastSaveFailure(), SaveFailure::kOther);
  EXPECT_TRUE(dir.Names().empty());
  ASSERT_TRUE(g.SaveTempFile(dir.File("JWC_TEMP.TXT")));
  EXPECT_EQ(g.LastSaveFailure(), SaveFailure::kNone);
}

TEST(SaveTempFileFailure, EveryFailingStepLeavesTheOldFileAsItWas) {
  TempFolder dir;
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  for (int step = 1; step <= detail::kSaveStepCount; ++step) {
    SCOPED_TRACE("failing step " + std::to_string(step));
    WriteBytes(file, kJwcBytes);
    TJGdata g;
    FillOutput(g);
    detail::SetSaveFaultForTesting(step, SaveFailure::kDiskFull);
    EXPECT_FALSE(g.SaveTempFile(file));
    EXPECT_EQ(g.LastSaveFailure(), SaveFailure::kDiskFull);
    EXPECT_EQ(ReadBytes(file), kJwcBytes);
    EXPECT_EQ(dir.Names(), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
  detail::SetSaveFaultForTesting(0);
}

#ifndef _WIN32
// A folder its owner may read but not write: no temporary file can be made there.
TEST(SaveTempFileFailure, ReadOnlyFolderLeavesTheOldFileAsItWas) {
  TempFolder dir;
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  WriteBytes(file, kJwcBytes);
  ASSERT_TRUE(testing_support::GiveToOperationUser(dir.path()));
  fs::permissions(dir.path(), fs::perms::owner_read | fs::perms::owner_exec);
  // Refused, and refused for the reason the user is told.
  EXPECT_EQ(testing_support::AsOrdinaryUser([&] {
              TJGdata g;
              FillOutput(g);
              return !g.SaveTempFile(file) && g.LastSaveFailure() == SaveFailure::kNoPermission;
            }),
            true);
  EXPECT_EQ(ReadBytes(file), kJwcBytes);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"JWC_TEMP.TXT"});
}
#endif

// What FillOutput leaves in the buffer, saved as code page 932: the colour line, the
// line entity, and the text of type 2 («cs») with 寸法 as 90 A1 96 40.
const std::string kFilledBytes = "lc5\r\n0 0 1000 0\r\ncs 0 0 10 0 \"\x90\xA1\x96\x40\r\n";

// POSIX systems would replace a read-only file through its folder, whose permission is
// what counts there, and Wine (which renames the way the POSIX system under it does)
// would too; the save keeps it everywhere, as Windows does, and says why.
TEST(SaveTempFileFailure, ReadOnlyFileIsKeptOnEveryPlatform) {
  TempFolder dir;
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  WriteBytes(file, kJwcBytes);
  fs::permissions(NativePath(file), fs::perms::owner_read);
  TJGdata g;
  FillOutput(g);
  EXPECT_FALSE(g.SaveTempFile(file));
  EXPECT_EQ(g.LastSaveFailure(), SaveFailure::kNoPermission);
  EXPECT_EQ(ReadBytes(file), kJwcBytes);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"JWC_TEMP.TXT"});
  // Writable again, the same save goes through.
  fs::permissions(NativePath(file), fs::perms::owner_write, fs::perm_options::add);
  EXPECT_TRUE(g.SaveTempFile(file));
  EXPECT_EQ(ReadBytes(file), kFilledBytes);
}

#ifdef __linux__

// A small tmpfs mounted on a TempFolder, where a full disk and a read-only file
// system can be made for real. Mounting needs privileges; without them the tests
// that use it skip.
class SmallFileSystem {
 public:
  explicit SmallFileSystem(const fs::path& where) : where_(where) {
    mounted_ = ::mount("vesk_test", where.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallFileSystem() {
    if (mounted_) {
      ::umount2(where_.c_str(), MNT_DETACH);
    }
  }
  bool mounted() const { return mounted_; }
  bool RemountReadOnly() {
    return ::mount("vesk_test", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, "size=64k") == 0;
  }

 private:
  fs::path where_;
  bool mounted_ = false;
};

// Fills the file system with a filler file until a write is refused: at most 64
// blocks of 4 KiB, four times what the 64 KiB file system holds.
void FillDisk(const fs::path& folder) {
  std::ofstream filler(folder / "filler", std::ios::binary);
  const std::string block(4096, 'x');
  for (int i = 0; i < 64; ++i) {
    if (!filler.write(block.data(), static_cast<std::streamsize>(block.size())) ||
        !filler.flush()) {
      return;
    }
  }
  ADD_FAILURE() << "the small file system took 256 KiB";
}

TEST(SaveTempFileFailure, FullDiskLeavesTheOldFileAsItWas) {
  TempFolder dir;
  SmallFileSystem disk(dir.path());
  if (!disk.mounted()) {
    GTEST_SKIP() << "cannot mount a small file system here";
  }
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  WriteBytes(file, kJwcBytes);
  FillDisk(dir.path());
  TJGdata g;
  FillOutput(g);
  for (int i = 0; i < 2000; ++i) {
    g.S_Line(0, i, 1000, i);  // more than any slack left
  }
  EXPECT_FALSE(g.SaveTempFile(file));
  EXPECT_EQ(g.LastSaveFailure(), SaveFailure::kDiskFull);
  EXPECT_EQ(ReadBytes(file), kJwcBytes);
  EXPECT_EQ(dir.Names().size(), 2u);  // JWC_TEMP.TXT and the filler, no temporary file
}

TEST(SaveTempFileFailure, ReadOnlyFileSystemLeavesTheOldFileAsItWas) {
  TempFolder dir;
  SmallFileSystem disk(dir.path());
  if (!disk.mounted()) {
    GTEST_SKIP() << "cannot mount a small file system here";
  }
  const std::u16string file = dir.File("JWC_TEMP.TXT");
  WriteBytes(file, kJwcBytes);
  ASSERT_TRUE(disk.RemountReadOnly());
  TJGdata g;
  FillOutput(g);
  EXPECT_FALSE(g.SaveTempFile(file));
  EXPECT_EQ(g.LastSaveFailure(), SaveFailure::kNoPermission);
  EXPECT_EQ(ReadBytes(file), kJwcBytes);
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"JWC_TEMP.TXT"});
}

#endif

}  // namespace
}  // namespace vesk
