#include "tool/quick_run.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/cp932.hpp"
#include "common/utf.hpp"
#include "tests/tool/scratch_folder.hpp"
#include "tool/notice.hpp"

#ifndef _WIN32
#include <sys/stat.h>
#endif

namespace vesk {
namespace {

using testing::CrLf;
using testing::ScratchFolder;

// Start (0, 0), end (10, 1000): nothing level, so good settings always draw.
const std::string kDrawing = CrLf({"hk 0", "hs 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "hp1 0 0",
                                   "hp2 10 1000", "hp3 100 500", "hp4 100 500"});

// The 22 dialog lines as the dialog's OK writes them, text type 2 chosen.
std::vector<std::string> GoodSettingsLines() {
  return {"50", "50", "0", "0",  "2", "0", "2", "1", "",  "",  "0.5",
          "2",  "2",  "3", "15", "2", "0", "0", "0", "0", "0", "0"};
}

std::string Settings(const std::vector<std::string>& lines) { return "\xEF\xBB\xBF" + CrLf(lines); }

std::string WithLine(size_t line_no, const std::string& text) {
  std::vector<std::string> lines = GoodSettingsLines();
  lines[line_no - 1] = text;
  return Settings(lines);
}

std::string Utf16LeOf(const std::string& ascii) {
  std::string bytes;
  for (const char c : ascii) {
    bytes += c;
    bytes += '\0';
  }
  return bytes;
}

constexpr char kConfirmOnce[] = "vesk.bat で設定して［ＯＫ］で一度作図してください";
const std::string kDamaged =
    std::string("前回の設定（dorn.dat）が途中までしかないか読めません。") + kConfirmOnce;
std::string Refused(const std::string& check) {
  return "前回の設定に誤りがあります：" + check +
         "。vesk.bat で設定を直して［ＯＫ］で作図してください";
}

// Whatever dorn.dat holds, quick mode never crashes, never writes it, and answers Jw_cad
// with one error line, or draws when the file is whole and its settings pass.
TEST(QuickRun, SettingsFileOfAnyShape) {
  const std::vector<std::string> lines = GoodSettingsLines();
  struct Case {
    const char* what;
    std::string dorn;
    RunOutcome outcome;
    std::string message;  // of the one "he" line; empty when drawn
  };
  const Case cases[] = {
      {"empty", "", RunOutcome::kRejected, kDamaged},
      {"only a byte-order mark", "\xEF\xBB\xBF", RunOutcome::kRejected, kDamaged},
      {"one dialog line short", Settings({lines.begin(), lines.end() - 1}), RunOutcome::kRejected,
       kDamaged},
      {"every dialog line", Settings(lines), RunOutcome::kDrawn, ""},
      {"UTF-16 without a byte-order mark", Utf16LeOf(CrLf(lines)), RunOutcome::kRejected, kDamaged},
      {"UTF-16 with a byte-order mark", "\xFF\xFE" + Utf16LeOf(CrLf(lines)), RunOutcome::kDrawn,
       ""},
      {"a text type past the list", WithLine(5, "99"), RunOutcome::kRejected,
       Refused("寸法値の文字種類を指定して下さい")},
      {"an arrow length beyond a double", WithLine(14, "1e400"), RunOutcome::kRejected,
       Refused("矢印の長さを入力して下さい")},
      {"junk on every line", CrLf(std::vector<std::string>(31, "\xFF\x81~#?")),
       RunOutcome::kRejected, Refused("端点（点マーカ）の倍率を指定して下さい")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    folder.Write("JWC_TEMP.TXT", kDrawing);
    folder.Write("dorn.dat", c.dorn);

    const RunReport result = RunQuick(folder.ExePath());

    EXPECT_EQ(result.outcome, c.outcome);
    EXPECT_EQ(folder.Read("dorn.dat"), c.dorn);
    EXPECT_EQ(folder.Names().size(), 2u);
    const std::string written = folder.Read("JWC_TEMP.TXT").value_or("");
    if (c.message.empty()) {
      EXPECT_TRUE(result.messages.empty());
      EXPECT_EQ(written.rfind("h#", 0), 0u);
    } else {
      ASSERT_EQ(result.messages.size(), 1u);
      EXPECT_EQ(Utf16ToUtf8(result.messages[0]), c.message);
      EXPECT_EQ(written, Utf16ToCp932(u"he" + Utf8ToUtf16(c.message)) + "\r\n");
    }
  }
}

// What stands at JWC_TEMP.TXT decides the words: nothing there or an empty file did not
// come from Jw_cad's external transformation; something that is no readable file was
// not found. When not even the error line can be written, the caller still hears both
// why nothing was drawn and that Jw_cad will not hear it, and the status says the
// answer could not be written.
TEST(QuickRun, NoDrawingToWorkOn) {
  const std::string missing = "JWC_TEMP.TXT がないか空です。";
  const std::string unreadable = "JWC_TEMP.TXT が見つからないか読み込めません。";
  const std::string start = "Jw_cad の［外部変形］から vesk-repeat.bat で始めてください";
  struct Case {
    const char* what;
    std::function<void(const ScratchFolder&)> prepare;
    std::string message;
    RunOutcome outcome;
    bool answered;  // the he line is in JWC_TEMP.TXT
  };
  std::vector<Case> cases = {
      {"no file", [](const ScratchFolder&) {}, missing, RunOutcome::kNotDrawn, true},
      {"an empty file", [](const ScratchFolder& f) { f.Write("JWC_TEMP.TXT", ""); }, missing,
       RunOutcome::kNotDrawn, true},
      {"a folder",
       [](const ScratchFolder& f) { std::filesystem::create_directory(f.Path("JWC_TEMP.TXT")); },
       unreadable, RunOutcome::kSaveFailed, false},
  };
#ifndef _WIN32
  // Reading a FIFO would wait for a writer for ever; the answer replaces it.
  cases.push_back(
      {"a FIFO",
       [](const ScratchFolder& f) { ASSERT_EQ(mkfifo(f.Path("JWC_TEMP.TXT").c_str(), 0600), 0); },
       unreadable, RunOutcome::kNotDrawn, true});
#endif
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchFolder folder;
    folder.Write("dorn.dat", Settings(GoodSettingsLines()));
    c.prepare(folder);

    const RunReport result = RunQuick(folder.ExePath());

    EXPECT_EQ(result.outcome, c.outcome);
    ASSERT_EQ(result.messages.size(), c.answered ? 1u : 2u);
    EXPECT_EQ(Utf16ToUtf8(result.messages[0]), c.message + start);
    if (c.answered) {
      EXPECT_EQ(folder.Read("JWC_TEMP.TXT"),
                Utf16ToCp932(u"he" + Utf8ToUtf16(c.message + start)) + "\r\n");
    } else {
      EXPECT_EQ(Utf16ToUtf8(result.messages[1]),
                "JWC_TEMP.TXT に書き込めませんでした。Jw_cad には伝わりません");
      EXPECT_TRUE(std::filesystem::is_directory(folder.Path("JWC_TEMP.TXT")));
    }
  }
}

TEST(QuickNotice, OneLineNamingTheValue) {
  struct Case {
    std::u16string value;
    std::u16string notice;
  };
  const Case cases[] = {
      {u"3,640", u"寸法 3,640 を前回の設定で作図しました（設定の変更は vesk.bat）"},
      {u"L=２．０００ｍ",
       u"寸法 L=２．０００ｍ を前回の設定で作図しました（設定の変更は vesk.bat）"},
      // Jw_cad shows one line: breaks and NULs, however they got in, become spaces.
      {std::u16string(u"a\r\nb\0c", 6),
       u"寸法 a  b c を前回の設定で作図しました（設定の変更は vesk.bat）"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(QuickNotice(c.value), c.notice);
  }
}

}  // namespace
}  // namespace vesk
