// The text files of the zip, byte for byte as their readers need them: the batch files
// as Jw_cad and cmd.exe read them (code page 932, CR LF, the directives in Jw_cad's
// order), the read-me as Notepad opens it on any Windows (UTF-8 with byte-order mark, CR LF).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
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

// The batch files of the zip: vesk.bat opens the dialog, vesk-repeat.bat draws with
// the last confirmed settings and has Jw_cad start it again after every dimension;
// their chain pair does the same for a chain of heights, from one run of points.
struct BatchFileKind {
  const char* name;
  const char* test_name;
  bool chain;
  bool repeat;
};

constexpr BatchFileKind kBatchFiles[] = {
    {"vesk.bat", "Dialog", false, false},
    {"vesk-repeat.bat", "Repeat", false, true},
    {"vesk-chain.bat", "ChainDialog", true, false},
    {"vesk-chain-repeat.bat", "ChainRepeat", true, true},
};

class BatchFile : public ::testing::TestWithParam<BatchFileKind> {
 protected:
  std::string Bytes() const { return ReadBytes(GetParam().name); }
  std::vector<std::u16string> Lines() const { return SplitLines(Cp932ToUtf16(Bytes())); }
};

TEST_P(BatchFile, IsCodePage932WithCrLf) {
  const std::string bytes = Bytes();
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(LineEndProblem(bytes), "");
  const std::u16string text = Cp932ToUtf16(bytes);
  EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
  EXPECT_EQ(Utf16ToCp932(text), bytes);  // every character has exactly these bytes
  EXPECT_NE(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_NE(text.find(u"を指示"), std::u16string::npos);  // the prompts are Japanese
}

// cmd.exe reads the file byte by byte under any code page but 932: a second byte that
// reads as \ ^ or | could escape a line end or start a pipe there.
TEST_P(BatchFile, NoSecondByteThatCmdReadsAsSyntax) {
  const std::string bytes = Bytes();
  for (size_t i = 0; i + 1 < bytes.size(); ++i) {
    const auto lead = static_cast<unsigned char>(bytes[i]);
    if ((lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC)) {
      SCOPED_TRACE("byte " + std::to_string(i));
      EXPECT_EQ(std::string("\\^|").find(bytes[i + 1]), std::string::npos);
      ++i;
    }
  }
}

struct ExpectedLine {
  std::u16string start;
  bool text_follows;  // a description, a prompt or a message that Jw_cad shows
};

// Each point prompt ends with Jw_cad's usual hint: the right button reads an existing
// point, which an exact dimension needs.
constexpr std::u16string_view kPointHint = u" (L)free (R)Read";

std::vector<ExpectedLine> ExpectedLines(const BatchFileKind& kind) {
  std::vector<ExpectedLine> lines = {
      {u"REM 寸法値が水平な垂直寸法線", true},  // the description in Jw_cad's file list
      {u"REM #jww", false},
      {u"REM #cd", false},  // JWC_TEMP.TXT in this folder, which is also the current one
      {u"REM #h0", false},  // no selection
      {u"REM #zw", false},  // line widths written and read
  };
  const std::vector<ExpectedLine> points = {
      {u"REM #1- 寸法の始点", true},  // a rubber line from the first point to the next
      {u"REM #2 寸法の終点", true},
      {u"REM #3 寸法線の位置", true},
      {u"REM #4 寸法値の中心の高さ", true},
  };
  // The chain: the line's position, then points 2 and up, as many as the user gives
  // before pressing [点指示終了] (Jw_cad writes only the points given, at most #99).
  const std::vector<ExpectedLine> chain_points = {
      {u"REM #1 寸法線の位置を指示（横方向の位置だけを使用）", true},
      {u"REM #2%d 高さを測る点を順に指示（終わりは［点指示終了］）", true},
      {u"REM #99#", false},
  };
  const std::vector<ExpectedLine>& asked = kind.chain ? chain_points : points;
  lines.insert(lines.end(), asked.begin(), asked.end());
  if (kind.repeat) {
    lines.push_back({u"REM #hr", false});  // Jw_cad starts this file again afterwards
  }
  const std::vector<ExpectedLine> tail = {
      {u"REM #e", false},
      {u"@echo off", false},
      // A copy away from the tool tells Jw_cad so instead of leaving it to say 未実行.
      {u"if exist \"%~dp0vesk.exe\" goto run", false},
      // echo writes its text in the console's code page; cmd.exe reads the line in that
      // code page on Windows, but always in the system's OEM code page under Wine. With
      // the console switched to the OEM code page (932 where that is UTF-8, which would
      // garble these bytes), reading and writing use one code page in which the
      // message's bytes pass through unchanged. The console's own comes back after.
      {u"setlocal", false},
      {u"for /f \"tokens=2 delims=:.\" %%c in ('chcp') do set vesk_was=%%c", false},
      {u"set vesk_cp=932", false},
      {u"for /f \"tokens=3\" %%c in ('reg query "
       u"\"HKLM\\SYSTEM\\CurrentControlSet\\Control\\Nls\\CodePage\" /v OEMCP 2^>nul') "
       u"do if not \"%%c\"==\"65001\" set vesk_cp=%%c",
       false},
      {u"chcp %vesk_cp% >nul", false},
      {u"> \"%~dp0JWC_TEMP.TXT\" echo hevesk.exe ", true},
      {u"chcp %vesk_was% >nul", false},
      {u"exit /b 1", false},
      {u":run", false},
      // The tool beside this file; start /w waits for it, so Jw_cad reads the answer.
  };
  lines.insert(lines.end(), tail.begin(), tail.end());
  std::u16string start = u"start /w \"\" \"%~dp0vesk.exe\"";
  start += kind.repeat ? u" --quick" : u"";
  start += kind.chain ? u" --chain" : u"";
  lines.push_back({start, false});
  return lines;
}

TEST_P(BatchFile, DirectivesInJwCadsOrderThenTheTool) {
  const std::vector<std::u16string> lines = Lines();
  const std::vector<ExpectedLine> expected = ExpectedLines(GetParam());
  ASSERT_EQ(lines.size(), expected.size());
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE("line " + std::to_string(i + 1) + ": " + Utf16ToUtf8(lines[i]));
    if (expected[i].text_follows) {
      EXPECT_EQ(lines[i].rfind(expected[i].start, 0), 0u);
      EXPECT_GT(lines[i].size(), expected[i].start.size() + 4);
    } else {
      EXPECT_EQ(lines[i], expected[i].start);
    }
    // A directive that asks for a point and says what for; "REM #99#" only ends a run.
    const bool point_request = lines[i].rfind(u"REM #", 0) == 0 && lines[i].size() > 5 &&
                               lines[i][5] >= u'1' && lines[i][5] <= u'9' &&
                               lines[i].find(u' ', 5) != std::u16string::npos;
    if (point_request) {
      EXPECT_TRUE(lines[i].ends_with(kPointHint));
    }
  }
}

// Jw_cad reads "#" in any REM line as a directive; the description must hold none.
TEST_P(BatchFile, NoHashInOrdinaryRemLines) {
  for (const std::u16string& line : Lines()) {
    if (line.rfind(u"REM ", 0) == 0 && line.rfind(u"REM #", 0) != 0) {
      EXPECT_EQ(line.find(u'#'), std::u16string::npos) << Utf16ToUtf8(line);
    }
  }
}

// Inside cmd.exe's echo these would redirect, pipe, expand or open a block.
TEST_P(BatchFile, MessageHoldsNoCmdSyntax) {
  for (const std::u16string& line : Lines()) {
    const size_t echo = line.find(u" echo ");
    if (echo != std::u16string::npos) {
      EXPECT_EQ(line.find_first_of(u"()<>&%^|", echo), std::u16string::npos) << Utf16ToUtf8(line);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Zip, BatchFile, ::testing::ValuesIn(kBatchFiles),
                         [](const auto& info) { return std::string(info.param.test_name); });

// Each repeat asks for the points exactly as its dialog's batch file does and fails the
// same way when the tool is missing; the chain's pair fails as the single one does.
TEST(BatchFiles, RepeatSharesThePromptsAndTheMessage) {
  const std::pair<const char*, const char*> pairs[] = {{"vesk.bat", "vesk-repeat.bat"},
                                                       {"vesk-chain.bat", "vesk-chain-repeat.bat"}};
  for (const auto& [dialog_name, repeat_name] : pairs) {
    SCOPED_TRACE(repeat_name);
    const std::vector<std::u16string> dialog = SplitLines(Cp932ToUtf16(ReadBytes(dialog_name)));
    std::vector<std::u16string> repeat = SplitLines(Cp932ToUtf16(ReadBytes(repeat_name)));
    std::erase(repeat, u"REM #hr");
    ASSERT_EQ(repeat.size(), dialog.size());
    ASSERT_GT(dialog.size(), 2u);
    // All but the description and the command line that starts the tool.
    for (size_t i = 1; i + 1 < dialog.size(); ++i) {
      EXPECT_EQ(repeat[i], dialog[i]) << "line " << i + 1;
    }
  }
}

// Everything from "@echo off" on, but the tool's arguments: the chain's files tell
// Jw_cad of a missing vesk.exe with the same bytes as the single ones.
TEST(BatchFiles, ChainFailsAsTheSingleOneDoes) {
  const std::pair<const char*, const char*> pairs[] = {
      {"vesk.bat", "vesk-chain.bat"}, {"vesk-repeat.bat", "vesk-chain-repeat.bat"}};
  for (const auto& [single_name, chain_name] : pairs) {
    SCOPED_TRACE(chain_name);
    const std::string single = ReadBytes(single_name);
    const std::string chain = ReadBytes(chain_name);
    const size_t single_from = single.find("@echo off\r\n");
    const size_t chain_from = chain.find("@echo off\r\n");
    ASSERT_NE(single_from, std::string::npos);
    ASSERT_NE(chain_from, std::string::npos);
    EXPECT_EQ(chain.substr(chain_from),
              single.substr(single_from, single.size() - single_from - 2) + " --chain\r\n");
  }
}

TEST(ReadmeJa, IsUtf8WithByteOrderMarkAndCrLf) {
  const std::string bytes = ReadBytes("readme-ja.txt");
  ASSERT_EQ(bytes.rfind("\xEF\xBB\xBF", 0), 0u);
  EXPECT_EQ(LineEndProblem(bytes), "");
  const std::u16string text = Utf8ToUtf16(bytes.substr(3));
  EXPECT_EQ(text.find(u'\uFFFD'), std::u16string::npos);
  EXPECT_EQ(Utf16ToUtf8(text), bytes.substr(3));
  for (const char16_t* word :
       {u"外部変形", u"vesk.bat", u"vesk-repeat.bat", u"vesk-chain.bat", u"vesk-chain-repeat.bat",
        u"vesk.exe", u"dorn.dat", u"#hr", u"プレビュー", u"点指示終了"}) {
    EXPECT_NE(text.find(word), std::u16string::npos) << Utf16ToUtf8(word);
  }
}

}  // namespace
}  // namespace vesk
