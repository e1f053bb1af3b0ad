#include "common/textfile.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/cp932.hpp"
#include "common/files.hpp"
#include "common/utf.hpp"
#include "common/write_faults.hpp"

#ifndef _WIN32
#include "tests/support/unprivileged.hpp"
#endif

namespace vesk {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::u16string>;

const std::string kUtf8Mark = "\xEF\xBB\xBF";

// Keeps NUL bytes inside the data; a std::string made from the pointer alone would stop at the
// first one.
std::string Raw(const char* bytes, size_t size) { return std::string(bytes, size); }

// ---- Decoding: byte-order marks, line ends, NUL. ----

struct DecodeCase {
  // Shown in the trace, so a failing row can be found by name.
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  Lines lines;
};

TEST(DecodeTextLines, SplitsLines) {
  // A break ends a line instead of separating two, so "a\r\n" is one line and "a\r\n\r\n" is "a"
  // and an empty one. Only CR directly followed by LF counts as a single break. A NUL drops
  // everything behind it, breaks included, and adds no empty line when it follows a break.
  const DecodeCase cases[] = {
      {"empty file", "", TextEncoding::kAnsi, {}},
      {"one line, CR LF", "a\r\n", TextEncoding::kAnsi, {u"a"}},
      {"last line without break", "a\r\nb", TextEncoding::kAnsi, {u"a", u"b"}},
      {"one empty line", "\r\n", TextEncoding::kAnsi, {u""}},
      {"blank lines", "\n\n\n", TextEncoding::kAnsi, {u"", u"", u""}},
      {"lone CRs", "\r\r", TextEncoding::kAnsi, {u"", u""}},
      {"mixed breaks", "a\nb\rc\r\nd", TextEncoding::kAnsi, {u"a", u"b", u"c", u"d"}},
      {"LF CR is two breaks", "a\n\rb", TextEncoding::kAnsi, {u"a", u"", u"b"}},
      {"empty line before the end", "a\r\n\r\n", TextEncoding::kAnsi, {u"a", u""}},
      {"spaces kept", " a \t\r\n", TextEncoding::kAnsi, {u" a \t"}},
      {"NUL ends the text", Raw("a\0b\r\nc", 6), TextEncoding::kAnsi, {u"a"}},
      {"NUL first", Raw("\0abc", 4), TextEncoding::kAnsi, {}},
      {"NUL after a break", Raw("a\r\n\0\r\n", 6), TextEncoding::kAnsi, {u"a"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLines text = DecodeTextLines(c.bytes);
    EXPECT_EQ(text.encoding, c.encoding);
    EXPECT_EQ(text.lines, c.lines);
  }
}

TEST(DecodeTextLines, ByteOrderMarkSelectsTheEncoding) {
  // Without a complete mark the bytes are read as code page 932. One mark is removed; a second one
  // stays in the text as U+FEFF. In UTF-16 a last odd byte is dropped. A lead byte in front of CR
  // LF becomes U+FFFD and must not swallow the CR, or the two lines would run together. Literals
  // such as "\xFF\xFE" are closed before an "a", which would otherwise be read as part of the hex
  // escape.
  const DecodeCase cases[] = {
      {"code page 932", "\x90\xA1\x96\x40\r\n", TextEncoding::kAnsi, {u"寸法"}},
      {"UTF-8", kUtf8Mark + "\xE5\xAF\xB8\xE6\xB3\x95\r\nb", TextEncoding::kUtf8, {u"寸法", u"b"}},
      {"UTF-8 mark only", kUtf8Mark, TextEncoding::kUtf8, {}},
      {"UTF-8 mark only once", kUtf8Mark + kUtf8Mark + "x", TextEncoding::kUtf8, {u"\uFEFFx"}},
      {"UTF-8 NUL", kUtf8Mark + Raw("a\0b", 3), TextEncoding::kUtf8, {u"a"}},
      {"UTF-8 ill-formed",
       kUtf8Mark + "a\xFF"
                   "b",
       TextEncoding::kUtf8,
       {u"a\uFFFDb"}},
      {"UTF-16 LE",
       Raw("\xFF\xFE"
           "a\0\r\0\n\0\xF8\x5B",
           10),
       TextEncoding::kUtf16LE,
       {u"a", u"寸"}},
      {"UTF-16 BE", Raw("\xFE\xFF\0a\0\r\0\n\x5B\xF8", 10), TextEncoding::kUtf16BE, {u"a", u"寸"}},
      {"UTF-16 LE mark only", "\xFF\xFE", TextEncoding::kUtf16LE, {}},
      {"UTF-16 LE odd length",
       Raw("\xFF\xFE"
           "a\0b",
           5),
       TextEncoding::kUtf16LE,
       {u"a"}},
      {"UTF-16 BE mark and one byte", "\xFE\xFF\x41", TextEncoding::kUtf16BE, {}},
      {"UTF-16 LE NUL",
       Raw("\xFF\xFE"
           "a\0\0\0b\0",
           8),
       TextEncoding::kUtf16LE,
       {u"a"}},
      {"UTF-16 LE surrogate pair",
       Raw("\xFF\xFE\x3D\xD8\x00\xDE", 6),
       TextEncoding::kUtf16LE,
       {u"\U0001F600"}},
      {"half a UTF-8 mark is code page 932", "\xEF\xBB", TextEncoding::kAnsi, {u"\uFFFD"}},
      {"code page 932 lead byte before CR LF", "\x81\r\nx", TextEncoding::kAnsi, {u"\uFFFD", u"x"}},
      {"code page 932 single FE", "\xFE", TextEncoding::kAnsi, {u"\uF8F2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextLines text = DecodeTextLines(c.bytes);
    EXPECT_EQ(text.encoding, c.encoding);
    EXPECT_EQ(text.lines, c.lines);
  }
}

// Lines are split on the bytes, eight at a time, and ASCII lines are widened directly;
// the result must equal decoding the whole text first and splitting it afterwards.
// Random texts of every length put breaks, CR LF pairs, lead bytes and NULs at every
// position of a word.
std::vector<std::u16string> SplitWholeText(std::u16string text) {
  // Without a NUL, find gives npos and the whole text is kept.
  text = text.substr(0, text.find(u'\0'));
  std::vector<std::u16string> lines;
  std::u16string line;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\r' && text[i] != u'\n') {
      line += text[i];
      continue;
    }
    lines.push_back(line);
    line.clear();
    // Steps over the LF of a CR LF pair, which would otherwise add an empty line. The length test
    // comes first because the CR may be the last code unit.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
      ++i;
    }
  }
  // Text behind the last break is a line only if there is some: "a\nb" gives two lines, "a\n"
  // gives one.
  if (!line.empty()) {
    lines.push_back(line);
  }
  return lines;
}

// Joins up to 39 pieces, among them lone lead bytes, cut-off and ill-formed UTF-8 sequences and a
// run of 16 ASCII bytes. Because the pieces differ in length, the breaks fall on changing offsets.
// No piece starts with EF, FE or FF, so a text never begins with a byte-order mark by chance and,
// decoded alone, is always taken as code page 932.
std::string RandomText(std::mt19937& rng) {
  static const char* const kPieces[] = {"a",
                                        "hq 1.5 ",
                                        "0123456789abcdef",
                                        "\r",
                                        "\n",
                                        "\r\n",
                                        "\x81",
                                        "\x90\xA1",
                                        "\xA1",
                                        "\xFD",
                                        "\xE5\xAF\xB8",
                                        "\xC3",
                                        "\xF0\x9F\x98\x80",
                                        "\xED\xA0\x80",
                                        "\x7F",
                                        "\t"};
  std::string text;
  const size_t pieces = rng() % 40;
  for (size_t i = 0; i < pieces; ++i) {
    text += kPieces[rng() % std::size(kPieces)];
  }
  // About one text in sixteen gets a NUL, at any place from the front to the very end. The + 1
  // allows the end and also keeps the divisor from being 0 for an empty text.
  if (rng() % 16 == 0) {
    text.insert(rng() % (text.size() + 1), 1, '\0');
  }
  return text;
}

TEST(DecodeTextLines, AgreesWithDecodingTheWholeText) {
  // With a fixed seed every run sees the same texts, so a failure comes back at the same place.
  std::mt19937 rng(5);
  for (int i = 0; i < 20000; ++i) {
    const std::string body = RandomText(rng);
    SCOPED_TRACE(testing::PrintToString(body));
    // The same bytes go through both codecs: bare as code page 932, behind the mark as UTF-8.
    // Bytes that are well formed in one are often ill-formed in the other, so each text also tests
    // the replacement of bad input.
    const TextLines ansi = DecodeTextLines(body);
    const TextLines utf8 = DecodeTextLines(kUtf8Mark + body);
    EXPECT_EQ(ansi.lines, SplitWholeText(Cp932ToUtf16(body)));
    EXPECT_EQ(utf8.lines, SplitWholeText(Utf8ToUtf16(body)));
    // The lines are counted before they are made, so the list is allocated once.
    EXPECT_EQ(ansi.lines.capacity(), ansi.lines.size());
    EXPECT_EQ(utf8.lines.capacity(), utf8.lines.size());
  }
}

// ---- Encoding: marks, CR LF after every line. ----

struct EncodeCase {
  const char* name;
  Lines lines;
  // How many lines to write from the front; a count above the size of the list means all of them.
  size_t count;
  TextEncoding encoding;
  std::string bytes;
};

TEST(EncodeTextLines, WritesMarkAndLines) {
  const EncodeCase cases[] = {
      {"nothing", {}, 0, TextEncoding::kAnsi, ""},
      {"nothing, UTF-8", {}, 0, TextEncoding::kUtf8, kUtf8Mark},
      {"hq", {u"hq"}, 1, TextEncoding::kAnsi, "hq\r\n"},
      {"hq, UTF-8", {u"hq"}, 1, TextEncoding::kUtf8, kUtf8Mark + "hq\r\n"},
      {"first lines only", {u"a", u"b", u"c"}, 2, TextEncoding::kAnsi, "a\r\nb\r\n"},
      {"count beyond the lines", {u"a"}, 5, TextEncoding::kAnsi, "a\r\n"},
      {"empty lines", {u"", u""}, 2, TextEncoding::kAnsi, "\r\n\r\n"},
      {"quote at the end", {u"cn\"$a\""}, 1, TextEncoding::kAnsi, "cn\"$a\"\r\n"},
      {"kanji, code page 932", {u"寸法"}, 1, TextEncoding::kAnsi, "\x90\xA1\x96\x40\r\n"},
      {"kanji, UTF-8",
       {u"寸法"},
       1,
       TextEncoding::kUtf8,
       kUtf8Mark + "\xE5\xAF\xB8\xE6\xB3\x95\r\n"},
      {"unmappable", {u"caf\u00E9 \U0001F600"}, 1, TextEncoding::kAnsi, "caf? ?\r\n"},
      {"unmappable kept in UTF-8", {u"\u00E9"}, 1, TextEncoding::kUtf8, kUtf8Mark + "\xC3\xA9\r\n"},
      {"UTF-16 LE",
       {u"a寸"},
       1,
       TextEncoding::kUtf16LE,
       Raw("\xFF\xFE"
           "a\0\xF8\x5B\r\0\n\0",
           10)},
      {"UTF-16 BE", {u"a寸"}, 1, TextEncoding::kUtf16BE, Raw("\xFE\xFF\0a\x5B\xF8\0\r\0\n", 10)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(EncodeTextLines(c.lines, c.count, c.encoding), c.bytes);
  }
}

TEST(EncodeTextLines, ReadsBackAsWritten) {
  // Each character here has a code in code page 932, so the same lines can survive all four
  // encodings. A character added without one would come back as '?' in the kAnsi round.
  const Lines lines = {u"hq", u"", u"cn\"$<ＭＳ ゴシック>", u"ｱｲｳ \uE000 ⅰ≒", u" -58.09 1"};
  for (const auto encoding :
       {TextEncoding::kAnsi, TextEncoding::kUtf8, TextEncoding::kUtf16LE, TextEncoding::kUtf16BE}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    const TextLines back = DecodeTextLines(EncodeTextLines(lines, lines.size(), encoding));
    EXPECT_EQ(back.encoding, encoding);
    EXPECT_EQ(back.lines, lines);
  }
}

// ASCII lines are narrowed directly, and of a mixed line only the rest from the first
// other code unit on goes to the codec; the bytes must equal encoding each whole line.
TEST(EncodeTextLines, AgreesWithEncodingEachLineWhole) {
  // Holds lone surrogate halves on purpose. D83D and DE00 may also land side by side and form a
  // pair, so the point where the fast path hands over must not change how either is encoded.
  static const char16_t kOthers[] = {0x80,   0xE9,   0x30A2, 0x5BF8, 0xFF71, 0xE000,
                                     0xD83D, 0xDE00, 0xDC00, 0xF8F0, 0x2252, 0x9ED1};
  std::mt19937 rng(9);
  for (int i = 0; i < 2000; ++i) {
    Lines lines(rng() % 8);
    for (std::u16string& line : lines) {
      const size_t length = rng() % 60;
      // Code units before this position are printable ASCII, 0x20 to 0x7E, and from it on they are
      // drawn from kOthers. With length 40 and ascii 25, the line has 25 plain units and then 15
      // others.
      const size_t ascii = rng() % 70;  // often the whole line
      for (size_t k = 0; k < length; ++k) {
        line += k < ascii ? static_cast<char16_t>(0x20 + rng() % 95)
                          : kOthers[rng() % std::size(kOthers)];
      }
    }
    // The expected bytes call the codec once for each line, and the UTF-8 mark stands once in
    // front of them all.
    std::string cp932;
    std::string utf8 = kUtf8Mark;
    for (const std::u16string& line : lines) {
      cp932 += Utf16ToCp932(line) + "\r\n";
      utf8 += Utf16ToUtf8(line) + "\r\n";
    }
    EXPECT_EQ(EncodeTextLines(lines, lines.size(), TextEncoding::kAnsi), cp932);
    EXPECT_EQ(EncodeTextLines(lines, lines.size(), TextEncoding::kUtf8), utf8);
  }
}

// ---- Files. ----

std::string ReadBytes(const fs::path& path) {
  // Binary mode keeps CR LF as it is on Windows, where text mode would turn it into LF. A file
  // that cannot be opened reads as empty, so a missing file and an empty one look alike here.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
  // Replaces what the file held. The stream is a temporary, so the file is written out and closed
  // when the statement ends, before a test goes on to use it.
  std::ofstream(path, std::ios::binary) << bytes;
}

// Sorted, because directory_iterator gives the entries in no fixed order. Comparing the whole list
// shows a left-over temporary file whatever its name is.
std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Gives each test an empty folder of its own, so that a listing shows just what that test made.
class TextFileTest : public testing::Test {
 protected:
  void SetUp() override {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    // The random number keeps two runs of the same test at one time out of each other's folder.
    folder_ = fs::temp_directory_path() / (std::string("vesk_textfile_") + info->name() + "_" +
                                           std::to_string(std::random_device{}()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override {
    std::error_code ignored;
    // SaveFailsInAReadOnlyFolder takes the write right away from the folder, and without it the
    // entries could not be removed. Errors are ignored here, so cleaning up does not throw.
    fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(folder_, ignored);
  }
  fs::path File(const char* name) const { return folder_ / name; }
  static std::u16string Name(const fs::path& path) { return PathText(path); }

  fs::path folder_;
};

TEST_F(TextFileTest, LoadsTheSampleAndSavesItByteForByte) {
  // The final comparison can only hold while the sample has no mark and ends every line, the last
  // one too, with CR LF, since that is what the kAnsi save writes. An editor that changes its line
  // ends breaks this test.
  const fs::path sample = fs::path(VESK_FIXTURES_DIR) / "reader" / "four-points.txt";
  const auto text = LoadTextLines(Name(sample));
  ASSERT_TRUE(text.has_value());
  EXPECT_EQ(text->encoding, TextEncoding::kAnsi);
  ASSERT_EQ(text->lines.size(), 19u);
  EXPECT_EQ(text->lines.front(), u"hq");
  EXPECT_EQ(text->lines[8], u"hp1-  -39902.7596123089 -21231.6354329471");
  EXPECT_EQ(text->lines[17], u"cn\"$<ＭＳ ゴシック>");
  EXPECT_EQ(text->lines.back(), u"#");

  const fs::path copy = File("JWC_TEMP.TXT");
  ASSERT_TRUE(SaveTextLines(Name(copy), text->lines, text->lines.size(), TextEncoding::kAnsi));
  EXPECT_EQ(ReadBytes(copy), ReadBytes(sample));
}

TEST_F(TextFileTest, SaveReplacesTheWholeFileAndLoadReadsItBack) {
  const fs::path target = File("dorn.dat");
  // Longer than the new content, so a save that wrote over the start without cutting the file
  // would leave a tail of x.
  WriteBytes(target, std::string(5000, 'x'));
  const Lines lines = {u"120", u"", u"寸法 mm"};
  ASSERT_TRUE(SaveTextLines(Name(target), lines, lines.size(), TextEncoding::kUtf8));
  EXPECT_EQ(ReadBytes(target), kUtf8Mark + "120\r\n\r\n\xE5\xAF\xB8\xE6\xB3\x95 mm\r\n");
  EXPECT_EQ(Listing(folder_), std::vector<std::string>{"dorn.dat"});

  const auto back = LoadTextLines(Name(target));
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(back->encoding, TextEncoding::kUtf8);
  EXPECT_EQ(back->lines, lines);
}

// More lines than a 16-bit count holds, and more bytes than a megabyte.
TEST_F(TextFileTest, LoadsALargeFileWhole) {
  std::string bytes;
  constexpr int kLines = 70000;
  for (int i = 0; i < kLines; ++i) {
    bytes += "ch 10.5 20.25 1 0 \"\x90\xA1\x96\x40 " + std::to_string(i) + "\r\n";
  }
  const fs::path target = File("large.txt");
  WriteBytes(target, bytes);
  const auto text = LoadTextLines(Name(target));
  ASSERT_TRUE(text.has_value());
  ASSERT_EQ(text->lines.size(), static_cast<size_t>(kLines));
  // The last line carries its own number, so lines lost or doubled on the way would not go
  // unnoticed even if the total were right.
  EXPECT_EQ(text->lines.back(), u"ch 10.5 20.25 1 0 \"寸法 69999");
}

TEST_F(TextFileTest, LoadFailsWhereNothingCanBeRead) {
  // No value means that the file could not be read, which callers must tell apart from a file
  // without lines. An empty name, a missing file, a folder and a path through a missing folder all
  // count as failures.
  EXPECT_FALSE(LoadTextLines(u"").has_value());
  EXPECT_FALSE(LoadTextLines(Name(File("missing.txt"))).has_value());
  EXPECT_FALSE(LoadTextLines(Name(folder_)).has_value());
  EXPECT_FALSE(LoadTextLines(Name(File("missing") / "a.txt")).has_value());
}

#ifndef _WIN32
// A file without read permission for its owner.
TEST_F(TextFileTest, LoadFailsWithoutReadPermission) {
  const fs::path target = File("locked.txt");
  WriteBytes(target, "a\r\n");
  ASSERT_TRUE(testing_support::GiveToOperationUser(target));
  // Permission bits do not hold back root, so the load below runs through AsOrdinaryUser; a test
  // run as root would otherwise read the file anyway.
  fs::permissions(target, fs::perms::none);
  EXPECT_EQ(
      testing_support::AsOrdinaryUser([&] { return LoadTextLines(Name(target)).has_value(); }),
      false);
}
#endif

TEST_F(TextFileTest, EmptyFileLoadsAsNoLines) {
  const fs::path target = File("empty.txt");
  WriteBytes(target, "");
  // An empty file is a success with zero lines, not a missing value.
  const auto text = LoadTextLines(Name(target));
  ASSERT_TRUE(text.has_value());
  EXPECT_TRUE(text->lines.empty());
}

// ---- Failures while saving: the old file stays whole and no temporary file remains. ----

const Lines kNewLines = {u"new", u"寸法"};
const std::string kOldBytes = "old\r\nfile\r\n";
// kNewLines in code page 932.
const std::string kNewBytes = "new\r\n\x90\xA1\x96\x40\r\n";

// The public saves, each writing kNewBytes: kNewLines as lines, the bytes as they are,
// and the bytes in blocks (one of them empty). SaveFileBytes tells no reason.
struct Saver {
  const char* name;
  bool tells_why;
  bool (*save)(const std::u16string& path, SaveFailure& failure);
};
const Saver kSavers[] = {
    {"SaveTextLines", true,
     [](const std::u16string& path, SaveFailure& failure) {
       return SaveTextLines(path, kNewLines, kNewLines.size(), TextEncoding::kAnsi, failure);
     }},
    {"SaveFileBytes", false,
     [](const std::u16string& path, SaveFailure& failure) {
       failure = SaveFailure::kOther;
       return SaveFileBytes(path, kNewBytes);
     }},
    {"SaveFileBlocks", true,
     [](const std::u16string& path, SaveFailure& failure) {
       const std::string_view blocks[] = {"new\r\n", "", "\x90\xA1\x96\x40\r\n"};
       return SaveFileBlocks(path, blocks, failure);
     }},
};

bool Save(const Saver& saver, const fs::path& target) {
  SaveFailure failure = SaveFailure::kNone;
  return saver.save(PathText(target), failure);
}

// Step kSaveStepCount + 1 does not exist: that save must succeed.
TEST_F(TextFileTest, FaultAtEveryStepKeepsTheOldFile) {
  const fs::path target = File("JWC_TEMP.TXT");
  for (const Saver& saver : kSavers) {
    for (int step = 1; step <= detail::kSaveStepCount + 1; ++step) {
      SCOPED_TRACE(std::string(saver.name) + " " + std::to_string(step));
      WriteBytes(target, kOldBytes);
      detail::SetSaveFaultForTesting(step);
      const bool saved = Save(saver, target);
      EXPECT_EQ(saved, step > detail::kSaveStepCount);
      EXPECT_EQ(ReadBytes(target), saved ? kNewBytes : kOldBytes);
      EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
    }
  }
}

// A disk that takes 7 bytes per write call, and refuses the n-th call, for every n a
// save makes: the old file stays whole and no temporary file remains. Each call
// continues where the one before stopped, so the file that is saved when no call fails
// holds every byte once.
TEST_F(TextFileTest, WriteFailureAtEveryCallKeepsTheOldFile) {
  const fs::path target = File("JWC_TEMP.TXT");
  const std::string expected = kUtf8Mark + "new\r\n\xE5\xAF\xB8\xE6\xB3\x95\r\n";  // 17 bytes
  // The first number caps the bytes of one write call and the second picks the call to refuse,
  // with 0 for none. This clean run counts the calls that the loop below then refuses one by one.
  detail::SetWriteFaultForTesting(7, 0);
  ASSERT_TRUE(SaveTextLines(Name(target), kNewLines, kNewLines.size(), TextEncoding::kUtf8));
  EXPECT_EQ(ReadBytes(target), expected);
  const int calls = detail::WriteCallsForTesting();
  EXPECT_EQ(calls, 3);  // 7 + 7 + 3 bytes
  for (int n = 1; n <= calls; ++n) {
    SCOPED_TRACE(n);
    WriteBytes(target, kOldBytes);
    detail::SetWriteFaultForTesting(7, n);
    EXPECT_FALSE(SaveTextLines(Name(target), kNewLines, kNewLines.size(), TextEncoding::kUtf8));
    EXPECT_EQ(detail::WriteCallsForTesting(), n);  // nothing written after the refusal
    EXPECT_EQ(ReadBytes(target), kOldBytes);
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
  // Lifts the cap and the refusal again, so that they do not reach into a later save.
  detail::SetWriteFaultForTesting(0, 0);
}

TEST_F(TextFileTest, FaultAtEveryStepLeavesNoNewFile) {
  const fs::path target = File("dorn.dat");
  for (const Saver& saver : kSavers) {
    for (int step = 1; step <= detail::kSaveStepCount; ++step) {
      SCOPED_TRACE(std::string(saver.name) + " " + std::to_string(step));
      detail::SetSaveFaultForTesting(step);
      EXPECT_FALSE(Save(saver, target));
      EXPECT_TRUE(Listing(folder_).empty());
    }
  }
}

// The file is encoded into pieces of a megabyte and written a piece at a time. Lines
// of 14 to 21 bytes, the kanji at their end, fill a little more than one piece, so
// that a line crosses the edge: the file holds every line once, in code page 932 and
// in UTF-8, and a refused write of the first or of the second piece leaves the old
// file whole. The expected bytes are put together from each line's known bytes.
TEST_F(TextFileTest, SaveAcrossThePieceEdgeWritesEveryLineOnce) {
  constexpr int kLines = 70000;  // 1.1 and 1.25 megabytes
  Lines lines;
  std::string cp932;
  std::string utf8 = kUtf8Mark;
  for (int i = 0; i < kLines; ++i) {
    const std::string number = std::to_string(i);
    lines.push_back(u"ch " + Utf8ToUtf16(number) + u" \"寸法");
    cp932 += "ch " + number + " \"\x90\xA1\x96\x40\r\n";
    utf8 += "ch " + number + " \"\xE5\xAF\xB8\xE6\xB3\x95\r\n";
  }
  // The totals are 1,108,890 bytes in code page 932 and 1,248,893 in UTF-8, mark included. Both
  // lie between one and two pieces of 1,048,576 bytes, which is why two write calls are expected
  // below. Checking the smaller text against the lower bound and the larger against the upper one
  // covers both. Changing kLines or the line text can move them out of this range.
  ASSERT_GT(cp932.size(), size_t{1} << 20);
  ASSERT_LT(utf8.size(), size_t{2} << 20);
  const fs::path target = File("JWC_TEMP.TXT");
  for (const auto& [encoding, expected] :
       {std::pair{TextEncoding::kAnsi, cp932}, std::pair{TextEncoding::kUtf8, utf8}}) {
    SCOPED_TRACE(static_cast<int>(encoding));
    // The cap of 0 leaves the size of a write call unlimited, so call 1 is the first piece and
    // call 2 the second. Refusing the second shows that a piece already written does not reach the
    // target.
    for (const int n : {1, 2}) {
      WriteBytes(target, kOldBytes);
      detail::SetWriteFaultForTesting(0, n);
      EXPECT_FALSE(SaveTextLines(Name(target), lines, lines.size(), encoding));
      EXPECT_EQ(ReadBytes(target), kOldBytes);
      EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
    }
    detail::SetWriteFaultForTesting(0, 0);
    ASSERT_TRUE(SaveTextLines(Name(target), lines, lines.size(), encoding));
    EXPECT_EQ(detail::WriteCallsForTesting(), 2);
    EXPECT_TRUE(ReadBytes(target) == expected);  // not printed: a megabyte
  }
}

// Bytes saved as they are go through the same atomic save: written exactly (no mark,
// no line ends added), and a fault at any step leaves the old file and no temporary.
TEST_F(TextFileTest, SaveFileBytesWritesExactlyAndFaultsKeepTheOldFile) {
  const fs::path target = File("picture.svg");
  // Has bare LF breaks and non-ASCII bytes, so any conversion of line ends or encoding would
  // change it.
  const std::string bytes = "<svg>\n\xE5\xAF\xB8\xE6\xB3\x95</svg>\n";
  for (int step = detail::kSaveStepCreate; step <= detail::kSaveStepCount; ++step) {
    SCOPED_TRACE(step);
    WriteBytes(target, kOldBytes);
    detail::SetSaveFaultForTesting(step);
    EXPECT_FALSE(SaveFileBytes(Name(target), bytes));
    EXPECT_EQ(ReadBytes(target), kOldBytes);
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"picture.svg"});
  }
  ASSERT_TRUE(SaveFileBytes(Name(target), bytes));
  EXPECT_EQ(ReadBytes(target), bytes);
  // A missing folder is not created for the save, and an empty name fails as it does for lines.
  EXPECT_FALSE(SaveFileBytes(Name(File("missing") / "picture.svg"), bytes));
  EXPECT_FALSE(SaveFileBytes(u"", bytes));
}

// Blocks are written one after another, exactly: none (an empty file), empty ones, and
// one larger than a piece of the line encoder.
TEST_F(TextFileTest, SaveFileBlocksWritesTheBlocksInOrder) {
  const fs::path target = File("JWC_TEMP.TXT");
  const std::string large(3 << 20, 'x');
  struct Case {
    const char* what;
    std::vector<std::string_view> blocks;
    std::string bytes;
  };
  const Case cases[] = {
      {"no blocks", {}, ""},
      {"only empty blocks", {"", ""}, ""},
      {"one block", {"hq\r\n"}, "hq\r\n"},
      {"blocks and empty ones", {"", "a", "", "bc\r\n", ""}, "abc\r\n"},
      {"a large block between small ones", {"a", large, "b"}, "a" + large + "b"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    WriteBytes(target, kOldBytes);
    SaveFailure failure = SaveFailure::kOther;
    EXPECT_TRUE(SaveFileBlocks(Name(target), c.blocks, failure));
    EXPECT_EQ(failure, SaveFailure::kNone);
    EXPECT_TRUE(ReadBytes(target) == c.bytes);  // not printed: megabytes
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
  SaveFailure failure = SaveFailure::kNone;
  EXPECT_FALSE(SaveFileBlocks(u"", {}, failure));
  EXPECT_EQ(failure, SaveFailure::kOther);
}

// The blocks go to the file in one gathering call on POSIX, one call each on Windows;
// a call that takes only part of them is continued where it stopped, inside a block
// or at its edge. A refused write call stops the save: nothing after it is written,
// and the old file stays.
TEST_F(TextFileTest, SaveFileBlocksWriteFailureAtEveryCallKeepsTheOldFile) {
  const fs::path target = File("JWC_TEMP.TXT");
  const std::string_view blocks[] = {"abcdefgh", "", "ij", "klmnopq"};
  SaveFailure failure = SaveFailure::kOther;
  detail::SetWriteFaultForTesting(0, 0);
  ASSERT_TRUE(SaveFileBlocks(Name(target), blocks, failure));
  EXPECT_EQ(ReadBytes(target), "abcdefghijklmnopq");
#ifdef _WIN32
  EXPECT_EQ(detail::WriteCallsForTesting(), 3);
#else
  EXPECT_EQ(detail::WriteCallsForTesting(), 1);
#endif
  detail::SetWriteFaultForTesting(4, 0);
  ASSERT_TRUE(SaveFileBlocks(Name(target), blocks, failure));
  EXPECT_EQ(ReadBytes(target), "abcdefghijklmnopq");
  const int calls = detail::WriteCallsForTesting();
#ifdef _WIN32
  EXPECT_EQ(calls, 2 + 1 + 2);  // 4 + 4, 2, 4 + 3 bytes
#else
  EXPECT_EQ(calls, 5);  // 4 + 4 + 4 + 4 + 1 bytes, across the blocks' edges
#endif
  for (int n = 1; n <= calls; ++n) {
    SCOPED_TRACE(n);
    WriteBytes(target, kOldBytes);
    detail::SetWriteFaultForTesting(4, n);
    EXPECT_FALSE(SaveFileBlocks(Name(target), blocks, failure));
    EXPECT_EQ(failure, SaveFailure::kDiskFull);
    EXPECT_EQ(detail::WriteCallsForTesting(), n);
    EXPECT_EQ(ReadBytes(target), kOldBytes);
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
  }
  detail::SetWriteFaultForTesting(0, 0);
}

// Each step reports the reason it failed for, so that the user can be told.
TEST_F(TextFileTest, FailedStepTellsWhy) {
  const fs::path target = File("JWC_TEMP.TXT");
  for (const Saver& saver : kSavers) {
    if (!saver.tells_why) {
      continue;
    }
    for (int step = detail::kSaveStepCreate; step <= detail::kSaveStepCount; ++step) {
      for (const SaveFailure why :
           {SaveFailure::kNoPermission, SaveFailure::kDiskFull, SaveFailure::kOther}) {
        SCOPED_TRACE(std::string(saver.name) + " " + std::to_string(step) + " " +
                     std::to_string(static_cast<int>(why)));
        WriteBytes(target, kOldBytes);
        detail::SetSaveFaultForTesting(step, why);
        SaveFailure failure = SaveFailure::kNone;
        EXPECT_FALSE(saver.save(Name(target), failure));
        EXPECT_EQ(failure, why);
        EXPECT_EQ(ReadBytes(target), kOldBytes);
        EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
      }
    }
    SaveFailure failure = SaveFailure::kOther;
    EXPECT_TRUE(saver.save(Name(target), failure));
    EXPECT_EQ(failure, SaveFailure::kNone);
  }
}

// A pretend clock for the rename's retries: each sleep moves it on, nothing waits.
class PretendClock {
 public:
  PretendClock() {
    detail::SetSaveClockForTesting(RetryClock{[this] { return now_; },
                                              [this](std::chrono::milliseconds delay) {
                                                slept_ += delay;
                                                now_ += delay;
                                              }});
  }
  ~PretendClock() { detail::SetSaveClockForTesting(std::nullopt); }
  PretendClock(const PretendClock&) = delete;
  PretendClock& operator=(const PretendClock&) = delete;

  std::chrono::milliseconds TakeSlept() { return std::exchange(slept_, {}); }

 private:
  std::chrono::steady_clock::time_point now_{};
  std::chrono::milliseconds slept_{0};
};

// A program that holds the file for a moment is waited out; one that holds it longer
// than the retries last leaves the old file whole and no temporary file. Failures of
// another kind at the same step end the save at once.
TEST_F(TextFileTest, RenameWaitsOutAShortHoldOnly) {
  using std::chrono::milliseconds;
  const fs::path target = File("JWC_TEMP.TXT");
  struct Case {
    const char* what;
    SaveFailure why;
    int times;
    SaveFailure result;
    milliseconds slept;
  };
  const Case cases[] = {
      {"held for three attempts", SaveFailure::kInUse, 3, SaveFailure::kNone,
       milliseconds{10 + 20 + 40}},
      {"held for good", SaveFailure::kInUse, 1000000, SaveFailure::kInUse, kRetryLimit},
      {"no permission is not waited for", SaveFailure::kNoPermission, 1000000,
       SaveFailure::kNoPermission, milliseconds{0}},
  };
  PretendClock clock;
  for (const Saver& saver : kSavers) {
    if (!saver.tells_why) {
      continue;
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(saver.name) + " " + c.what);
      WriteBytes(target, kOldBytes);
      detail::SetSaveFaultForTesting(detail::kSaveStepRename, c.why, c.times);
      SaveFailure failure = SaveFailure::kOther;
      saver.save(Name(target), failure);
      EXPECT_EQ(failure, c.result);
      EXPECT_EQ(clock.TakeSlept(), c.slept);
      EXPECT_EQ(ReadBytes(target), c.result == SaveFailure::kNone ? kNewBytes : kOldBytes);
      EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
    }
  }
}

// The one retry on the system's clock: the waits are real, and short.
TEST_F(TextFileTest, RenameWaitsOnTheSystemClock) {
  using Clock = std::chrono::steady_clock;
  const fs::path target = File("JWC_TEMP.TXT");
  WriteBytes(target, kOldBytes);
  detail::SetSaveFaultForTesting(detail::kSaveStepRename, SaveFailure::kInUse, 3);
  const auto start = Clock::now();
  EXPECT_TRUE(Save(kSavers[0], target));
  const auto took = Clock::now() - start;
  EXPECT_GE(took, std::chrono::milliseconds{70});
  EXPECT_LE(took, std::chrono::seconds{1});
  EXPECT_EQ(ReadBytes(target), kNewBytes);
}

TEST_F(TextFileTest, FaultIsUsedUpByOneSave) {
  const fs::path target = File("a.txt");
  // Armed once for two saves: the first uses the fault up and the second goes through. This is why
  // the loops above arm it anew in every round.
  detail::SetSaveFaultForTesting(detail::kSaveStepWrite);
  EXPECT_FALSE(SaveTextLines(Name(target), kNewLines, kNewLines.size(), TextEncoding::kAnsi));
  EXPECT_TRUE(SaveTextLines(Name(target), kNewLines, kNewLines.size(), TextEncoding::kAnsi));
}

TEST_F(TextFileTest, SaveFailsInAFolderThatDoesNotExist) {
  SaveFailure failure = SaveFailure::kNone;
  // The folder has to exist beforehand: the save does not create it, as the empty listing shows.
  EXPECT_FALSE(SaveTextLines(Name(File("missing") / "JWC_TEMP.TXT"), kNewLines, kNewLines.size(),
                             TextEncoding::kAnsi, failure));
  EXPECT_EQ(failure, SaveFailure::kOther);
  EXPECT_TRUE(Listing(folder_).empty());
  EXPECT_FALSE(SaveTextLines(u"", kNewLines, kNewLines.size(), TextEncoding::kAnsi));
}

TEST_F(TextFileTest, SaveFailsOverAFolder) {
  const fs::path target = File("JWC_TEMP.TXT");
  fs::create_directory(target);
  // With a file inside, a save that cleared the folder away to make room for the new file would be
  // noticed.
  WriteBytes(target / "inside.txt", kOldBytes);
  SaveFailure failure = SaveFailure::kNone;
  EXPECT_FALSE(
      SaveTextLines(Name(target), kNewLines, kNewLines.size(), TextEncoding::kAnsi, failure));
  EXPECT_EQ(failure, SaveFailure::kOther);
  EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
  EXPECT_EQ(ReadBytes(target / "inside.txt"), kOldBytes);
}

#ifndef _WIN32
// A folder its owner may read but not write: no temporary file can be made there.
TEST_F(TextFileTest, SaveFailsInAReadOnlyFolder) {
  const fs::path target = File("JWC_TEMP.TXT");
  WriteBytes(target, kOldBytes);
  ASSERT_TRUE(testing_support::GiveToOperationUser(folder_));
  // Read and execute still let the user list the folder and reach the file, but no new entry can
  // be made. The old file has to be written before this point.
  fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec);
  // Refused, and refused for the reason the user is told.
  EXPECT_EQ(testing_support::AsOrdinaryUser([&] {
              // Both conditions are folded into one bool, so true means refused and for the right
              // reason.
              SaveFailure failure = SaveFailure::kNone;
              return !SaveTextLines(Name(target), kNewLines, kNewLines.size(), TextEncoding::kAnsi,
                                    failure) &&
                     failure == SaveFailure::kNoPermission;
            }),
            true);
  EXPECT_EQ(ReadBytes(target), kOldBytes);
  EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
}
#endif

// ---- Links and read-only files. ----

// A read-only target is kept, whoever saves: a file without a write bit (refused also
// to root, as a read-only file is on Windows to every user).
TEST_F(TextFileTest, ReadOnlyFileIsKept) {
  const fs::path target = File("JWC_TEMP.TXT");
  for (const Saver& saver : kSavers) {
    SCOPED_TRACE(saver.name);
    WriteBytes(target, kOldBytes);
    fs::permissions(target, fs::perms::owner_read | fs::perms::group_read);
    SaveFailure failure = SaveFailure::kNone;
    EXPECT_FALSE(saver.save(Name(target), failure));
    if (saver.tells_why) {
      EXPECT_EQ(failure, SaveFailure::kNoPermission);
    }
    EXPECT_EQ(ReadBytes(target), kOldBytes);
    EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
    fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
  }
}

#ifndef _WIN32
// A file that others may write but the saving user may not, in a folder that user may
// write: the rename would go through, the save refuses.
TEST_F(TextFileTest, FileTheUserMayNotWriteIsKept) {
  const fs::path target = File("JWC_TEMP.TXT");
  WriteBytes(target, kOldBytes);
  fs::permissions(target, fs::perms::owner_all | fs::perms::group_write);  // not others
  ASSERT_TRUE(testing_support::GiveToOperationUser(folder_));
  if (!testing_support::RunningAsRoot()) {
    GTEST_SKIP() << "the file must belong to another user";
  }
  EXPECT_EQ(testing_support::AsOrdinaryUser([&] {
              SaveFailure failure = SaveFailure::kNone;
              return !Save(kSavers[2], target) &&
                     !SaveTextLines(Name(target), kNewLines, kNewLines.size(), TextEncoding::kAnsi,
                                    failure) &&
                     failure == SaveFailure::kNoPermission;
            }),
            true);
  EXPECT_EQ(ReadBytes(target), kOldBytes);
  EXPECT_EQ(Listing(folder_), std::vector<std::string>{"JWC_TEMP.TXT"});
}

// A save through a symbolic link replaces the file at the end of the chain, beside
// which the temporary file is made, and keeps every link; a dangling link gets the
// file it points to. A link to a read-only file, or a chain that never ends, is
// refused and leaves everything as it was.
TEST_F(TextFileTest, SavesThroughSymbolicLinks) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, const char*>> links;  // name, what it points to
    bool target_exists;
    bool read_only;
    SaveFailure result;
  };
  const Case cases[] = {
      {"a link beside its file",
       {{"JWC_TEMP.TXT", "real/target.txt"}},
       true,
       false,
       SaveFailure::kNone},
      {"a chain of two",
       {{"JWC_TEMP.TXT", "hop"}, {"hop", "real/target.txt"}},
       true,
       false,
       SaveFailure::kNone},
      {"a chain through an absolute link",
       {{"JWC_TEMP.TXT", "hop"}, {"hop", "<abs>real/target.txt"}},
       true,
       false,
       SaveFailure::kNone},
      {"a dangling link", {{"JWC_TEMP.TXT", "real/target.txt"}}, false, false, SaveFailure::kNone},
      {"a link to a read-only file",
       {{"JWC_TEMP.TXT", "real/target.txt"}},
       true,
       true,
       SaveFailure::kNoPermission},
      {"a loop",
       {{"JWC_TEMP.TXT", "hop"}, {"hop", "JWC_TEMP.TXT"}},
       false,
       false,
       SaveFailure::kOther},
  };
  for (const Saver& saver : kSavers) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(saver.name) + " " + c.what);
      std::error_code ignored;
      fs::permissions(folder_ / "real" / "target.txt", fs::perms::owner_all, ignored);
      fs::remove_all(folder_, ignored);
      fs::create_directories(folder_ / "real");
      const fs::path real = folder_ / "real" / "target.txt";
      if (c.target_exists) {
        WriteBytes(real, kOldBytes);
      }
      if (c.read_only) {
        fs::permissions(real, fs::perms::owner_read);
      }
      for (const auto& [name, to] : c.links) {
        const std::string text = to;
        fs::create_symlink(text.starts_with("<abs>") ? folder_ / text.substr(5) : fs::path(text),
                           folder_ / name);
      }
      SaveFailure failure = SaveFailure::kOther;
      const bool saved = saver.save(Name(File("JWC_TEMP.TXT")), failure);
      EXPECT_EQ(saved, c.result == SaveFailure::kNone);
      if (saver.tells_why) {
        EXPECT_EQ(failure, c.result);
      }
      for (const auto& link : c.links) {
        EXPECT_TRUE(fs::is_symlink(folder_ / link.first)) << link.first;
      }
      if (c.result == SaveFailure::kNone) {
        EXPECT_EQ(ReadBytes(real), kNewBytes);
      } else if (c.target_exists) {
        EXPECT_EQ(ReadBytes(real), kOldBytes);
      }
      EXPECT_EQ(Listing(folder_ / "real"), saved || c.target_exists
                                               ? std::vector<std::string>{"target.txt"}
                                               : std::vector<std::string>{});
      EXPECT_EQ(Listing(folder_).size(), c.links.size() + 1);  // the links and real/
    }
  }
}
#endif

}  // namespace
}  // namespace vesk
