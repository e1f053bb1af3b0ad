// The text files of the zip, byte for byte as their readers need them: vesk.bat as
// Jw_cad and cmd.exe read it (code page 932, CR LF, the directives in Jw_cad's order),
// the read-me as Notepad opens it on any Windows (UTF-8 with byte-order mark, CR LF).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/cp932.hpp"
#include "common/utf.hpp"

namespace vesk {
namespace {

std::string ReadBytes(const std::string& name) {
  std::ifstream in(std::string(VESK_PACKAGING_DIR) + "/" + name, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// Empty when every line ends with CR LF and no CR or LF stands alone.
std::string LineEndProblem(const std::string& bytes) {
  if (bytes.size() < 2 || bytes.compare(bytes.size() - 2, 2, "\r\n") != 0) {
    return "the last line does not end with CR LF";
  }
  for (size_t i = 0; i < bytes.size(); ++i) {
    const bool lone_cr = bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n');
    const bool lone_lf = bytes[i] == '\n' && (i == 0 || bytes[i - 1] != '\r');
    if (lone_cr || lone_lf) {
      return "a lone CR or LF at byte " + std::to_string(i);
    }
  }
  return {};
}

std::vector<std::u16string> SplitLines(const std::u16string& text) {
  std::vector<std::u16string> lines;
  for (size_t start = 0; start < text.size();) {
    const size_t end = text.find(u"\r\n", start);
    lines.push_back(text.substr(start, end - start));
    start = end + 2;
  }
  return lines;
}

TEST(VeskBat, IsCodePage932WithCrLf) {
  const std::string bytes = ReadBytes("vesk.bat");
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(LineEndProblem(bytes), "");
  const std::u16string text = Cp932ToUtf16(bytes);
  EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
  EXPECT_EQ(Utf16ToCp932(text), bytes);  // every character has exactly these bytes
  EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_NE(text.find(u"始点"), std::u16string::npos);  // the prompts are Japanese
}

// cmd.exe reads the file byte by byte under any code page but 932: a second byte that
// reads as \ ^ or | could escape a line end or start a pipe there.
TEST(VeskBat, NoSecondByteThatCmdReadsAsSyntax) {
  const std::string bytes = ReadBytes("vesk.bat");
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
      SCOPED_TRACE("byte " + std::to_string(i));
      EXPECT_EQ(std::string("\\^|").find(bytes[i + 1]), std::string::npos);
      ++i;
    }
  }
}

TEST(VeskBat, DirectivesInJwCadsOrderThenTheTool) {
  const std::vector<std::u16string> lines = SplitLines(Cp932ToUtf16(ReadBytes("vesk.bat")));
  struct Line {
    std::u16string start;
    bool text_follows;  // a description or a prompt that Jw_cad shows
  };
  const Line expected[] = {
      {u"REM 寸法値が水平な垂直寸法線", true},  // the description in Jw_cad's file list
      {u"REM #jww", false},
      {u"REM #cd", false},  // JWC_TEMP.TXT in this folder, which is also the current one
      {u"REM #h0", false},  // no selection
      {u"REM #zw", false},  // line widths written and read
      {u"REM #1- ", true},  // a rubber line from the first point to the next
      {u"REM #2 ", true},
      {u"REM #3 ", true},
      {u"REM #4 ", true},
      {u"REM #e", false},
      {u"start /w \"\" \"%~dp0vesk.exe\"", false},  // the tool beside this file; waits for it
  };
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + Utf16ToUtf8(lines[i]));
    if (expected[i].text_follows) {
      EXPECT_EQ(lines[i].rfind(expected[i].start, 0), 0u);
      EXPECT_GT(lines[i].size(), expected[i].start.size() + 4);
    } else {
      EXPECT_EQ(lines[i], expected[i].start);
    }
  }
}

TEST(ReadmeJa, IsUtf8WithByteOrderMarkAndCrLf) {
  const std::string bytes = ReadBytes("readme-ja.txt");
  ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_EQ(LineEndProblem(bytes), "");
  const std::u16string text = Utf8ToUtf16(bytes.substr(3));
  EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
  EXPECT_EQ(Utf16ToUtf8(text), bytes.substr(3));
  for (const char16_t* word : {u"外部変形", u"vesk.bat", u"vesk.exe", u"dorn.dat"}) {
    EXPECT_NE(text.find(word), std::u16string::npos) << Utf16ToUtf8(word);
  }
}

}  // namespace
}  // namespace vesk
