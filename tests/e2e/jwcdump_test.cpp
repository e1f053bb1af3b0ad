// jwcdump as a user runs it: its JSON is read back by Python's strict JSON reader on
// every fixture, every fuzz seed and a file of hostile bytes; --echo and --echo-groups
// write exactly the expected command lines; wrong arguments get the usage.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"

namespace {

namespace fs = std::filesystem;
using vesk::testing_support::ProgramRun;
using vesk::testing_support::RunProgram;

const fs::path kSource = VESK_SOURCE_DIR;
const std::string kJwcdump = JWCDUMP_BINARY;
const std::string kPython = PYTHON3_BINARY;

// Reads each file named as UTF-8 and as JSON with nothing let through: no NaN or
// Infinity, no key twice in one object, one object and a line break. Prints a line for
// each file it objects to and exits 1 when there was one. One run for all files, since
// starting Python takes longer than the reading.
constexpr const char* kStrictJson = R"(
import json, sys
def pairs(items):
    keys = [key for key, _ in items]
    if len(keys) != len(set(keys)):
        raise ValueError("a key twice: %r" % keys)
    return dict(items)
def constant(name):
    raise ValueError("not JSON: " + name)
failed = False
for path in sys.argv[1:]:
    try:
        text = open(path, "rb").read().decode("utf-8")
        if not text.endswith("}\n"):
            raise ValueError("does not end in one object and a line break")
        json.loads(text, object_pairs_hook=pairs, parse_constant=constant)
    except ValueError as problem:
        print("%s: %s" % (path, problem))
        failed = True
sys.exit(1 if failed else 0)
)";

class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "vesk-jwcdump-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    }
  }
  ~Scratch() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

void WriteFile(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// "" when jwcdump's output for every input is strict JSON, else what went wrong.
std::string JsonProblems(const std::vector<fs::path>& inputs, const Scratch& scratch) {
  std::string problems;
  std::vector<std::string> dumps;
  for (const fs::path& input : inputs) {
    const ProgramRun dump = RunProgram(kJwcdump, {input.string()}, scratch.path());
    if (dump.status != 0) {
      problems += input.string() + ": jwcdump exited with " + std::to_string(dump.status) + "\n";
    }
    dumps.push_back((scratch.path() / ("dump" + std::to_string(dumps.size()) + ".json")).string());
    WriteFile(dumps.back(), dump.out);
  }
  std::vector<std::string> args = {"-c", kStrictJson};
  args.insert(args.end(), dumps.begin(), dumps.end());
  const ProgramRun check = RunProgram(kPython, args, scratch.path());
  if (check.status != 0) {
    problems += check.out + check.err;
  }
  return problems;
}

std::vector<fs::path> FilesIn(const fs::path& folder) {
  std::vector<fs::path> files;
  if (fs::is_directory(folder)) {
    for (const auto& entry : fs::directory_iterator(folder)) {
      if (entry.is_regular_file() && entry.path().filename() != "README.md") {
        files.push_back(entry.path());
      }
    }
  }
  return files;
}

TEST(JwcdumpJson, StrictJsonOnEveryFixtureAndSeed) {
  std::vector<fs::path> inputs = FilesIn(kSource / "tests" / "fixtures" / "reader");
  for (const char* folder : {"fuzz/corpus/reader", "fuzz/regressions/reader"}) {
    const std::vector<fs::path> more = FilesIn(kSource / folder);
    inputs.insert(inputs.end(), more.begin(), more.end());
  }
  for (const auto& entry : fs::directory_iterator(kSource / "tests" / "e2e" / "fixtures")) {
    if (fs::exists(entry.path() / "JWC_TEMP.TXT")) {
      inputs.push_back(entry.path() / "JWC_TEMP.TXT");
    }
  }
  inputs.push_back(kSource / "samples" / "JWC_TEMP.TXT");
  ASSERT_GE(inputs.size(), 10u);
  Scratch scratch;
  EXPECT_EQ(JsonProblems(inputs, scratch), "");
}

// Texts and names that need escaping, bytes that are no character, a lone lead byte at
// a line's end; and a missing file, which prints the defaults.
TEST(JwcdumpJson, StrictJsonOnHostileBytesAndAMissingFile) {
  Scratch scratch;
  const fs::path cp932 = scratch.path() / "hostile-cp932.txt";
  WriteFile(cp932,
            "hq\r\nch 0 0 1 0 \"say \"hi\" \\ \x01\x1F\x7F end\r\n"
            "lgn\x81\r\nlyn\xFD\xFE\xFF\x80\xA0\r\nBL 1 2 \"\\\\\r\n"
            "ch 0 0 1 0 \"\xEF\xBB\xBF\x82\r\nhp1 1e999 -1e999\r\n");
  const fs::path utf8 = scratch.path() / "hostile-utf8.txt";
  WriteFile(utf8,
            "\xEF\xBB\xBFhq\r\nch 0 0 1 0 \"\xED\xA0\x80 \xF0\x9F\x98\x80 \xC3\r\n"
            "cn\"$\t\"\r\nch 0 0 1 0 \"\xF4\x90\x80\x80\xFF\r\n");
  EXPECT_EQ(JsonProblems({cp932, utf8, scratch.path() / "missing.txt"}, scratch), "");
}

// The tool's own answers as Jw_cad reads them: a drawn quick run opens with its notice,
// a refused one is a single error line. The notice is no line: the dump holds exactly
// the answer's four-number lines.
TEST(JwcdumpJson, AnswersShowTheirNoticeAndErrorAsSuch) {
  struct Case {
    const char* answer;
    std::string replies;  // the two keys as the dump writes them (UTF-8)
    int lines;
  };
  const Case cases[] = {
      {"tests/e2e/fixtures/inside-cp932/expected-quick/JWC_TEMP.TXT",
       R"("ReplyNotices":["寸法 1000 を前回の設定で作図しました（設定の変更は vesk.bat）"],)"
       R"("ReplyErrors":[])",
       8},
      {"tests/e2e/fixtures/zero-dimension/expected-quick/JWC_TEMP.TXT",
       R"("ReplyNotices":[],"ReplyErrors":["寸法が「0」になりますので作図出来ません"])", 0},
  };
  Scratch scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    const ProgramRun dump = RunProgram(kJwcdump, {(kSource / c.answer).string()}, scratch.path());
    ASSERT_EQ(dump.status, 0);
    EXPECT_NE(dump.out.find(c.replies), std::string::npos) << dump.out;
    EXPECT_NE(dump.out.find("\"EntLineN\":" + std::to_string(c.lines) + ","), std::string::npos);
  }
  // A file Jw_cad wrote has neither key.
  const ProgramRun sample =
      RunProgram(kJwcdump, {(kSource / "samples" / "JWC_TEMP.TXT").string()}, scratch.path());
  EXPECT_EQ(sample.out.find("Reply"), std::string::npos);
}

// ---- echo ----

std::string CrLf(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) {
    out += line + "\r\n";
  }
  return out;
}

// selection.txt (code page 932): two lines in polyline group 1 on layer group 1, layer
// 2, colour 3, widths written; then a circle in colour 2, a text of type 2 in the
// font «<ＭＳ ゴシック>», a dimension, a quadrilateral of solid colour 255 and a point
// in colour 5. Each entity comes with the attribute lines it changes; --echo keeps the
// file's order, --echo-groups writes the group last in one «pl» ... «#» frame. The
// output is code page 932 like the file: 寸法 is 90 A1 96 40, the font
// < 82 6C 82 72 20 83 53 83 56 83 62 83 4E >.
const std::string kFont = "cn\"$<\x82\x6C\x82\x72 \x83\x53\x83\x56\x83\x62\x83\x4E>";
const std::vector<std::string> kOthers = {"ci 50 25 10",
                                          "cn2",
                                          kFont,
                                          "ch 10 10 1 0 \"\x90\xA1\x96\x40 A",
                                          "msg",
                                          "0 -10 100 -10",
                                          "cs 40 -8 1 0 \"100",
                                          "lc10 255",
                                          "sl 0 0 10 0 10 10 0 10",
                                          "pn5",
                                          "pt 1 1"};

// The font line of the default font «<ＭＳ ゴシック>», in UTF-8.
const std::string kDefaultFontUtf8 =
    "cn\"$<\xEF\xBC\xAD\xEF\xBC\xB3 \xE3\x82\xB4\xE3\x82\xB7\xE3\x83\x83\xE3\x82\xAF>";

TEST(JwcdumpEcho, WritesEachEntityWithTheAttributesItNeeds) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string out;
  };
  std::vector<std::string> in_order = {"lg1", "ly2",       "lc3",          "lt1",
                                       "lw0", "0 0 100 0", "100 0 100 50", "lc2"};
  std::vector<std::string> grouped = {"lg1", "ly2", "lc2", "lt1", "lw0"};
  for (const std::string& line : kOthers) {
    in_order.push_back(line);
    grouped.push_back(line);
    if (line == "cn2") {
      in_order.push_back("cc0");
      grouped.push_back("cc0");
    }
  }
  for (const char* line : {"lc3", "pl", "0 0 100 0", "100 0 100 50", "#"}) {
    grouped.push_back(line);
  }
  const fs::path fixtures = kSource / "tests" / "fixtures" / "reader";
  const std::string selection = (fixtures / "selection.txt").string();
  Scratch scratch;
  const fs::path utf8 = scratch.path() / "utf8.txt";
  WriteFile(utf8,
            "\xEF\xBB\xBF"
            "ci 1 2 3\r\nch 0 0 1 0 \"\xE5\xAF\xB8\xE6\xB3\x95\r\n");
  const Case cases[] = {
      {"in the file's order", {"--echo", selection}, CrLf(in_order)},
      {"groups last", {"--echo-groups", selection}, CrLf(grouped)},
      // No entity: what is left is the close of every echo, the drawing's current
      // layer group and layer (2 and 6 there).
      {"nothing to echo", {"--echo", (fixtures / "four-points.txt").string()}, "lg2\r\nly6\r\n"},
      // A UTF-8 file is echoed as UTF-8 with its byte-order mark. Nothing set the
      // attributes, so the defaults are written: layer group and layer 0, colour and
      // line type 1, text type 1, and the default font «<ＭＳ ゴシック>».
      {"UTF-8 stays UTF-8",
       {"--echo", utf8.string()},
       "\xEF\xBB\xBF" + CrLf({"lg0", "ly0", "lc1", "lt1", "ci 1 2 3", "cn1", "cc0",
                              kDefaultFontUtf8, "ch 0 0 1 0 \"\xE5\xAF\xB8\xE6\xB3\x95"})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ProgramRun run = RunProgram(kJwcdump, c.args, scratch.path());
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out, c.out);
  }
}

TEST(JwcdumpCommandLine, UsageForWrongArguments) {
  struct Case {
    std::vector<std::string> args;
    int status;
    bool usage_on_stdout;
    bool usage_on_stderr;
  };
  const Case cases[] = {
      {{}, 2, false, true},
      {{"--help"}, 0, true, false},
      {{"--echo"}, 2, false, true},
      {{"--echo-groups"}, 2, false, true},
      {{"--echo", "--echo-groups"}, 2, false, true},
      {{"--echo", "a", "b"}, 2, false, true},
      {{"--json", "a"}, 2, false, true},
      {{"a", "b"}, 2, false, true},
  };
  Scratch scratch;
  const std::string usage = "usage: jwcdump FILE\n";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    const ProgramRun run = RunProgram(kJwcdump, c.args, scratch.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.out.rfind(usage, 0) == 0, c.usage_on_stdout);
    EXPECT_EQ(run.err.rfind(usage, 0) == 0, c.usage_on_stderr);
  }
}

}  // namespace
