/*
 * Checks the jwc2svg command line at two levels: ParseCommandLine is called directly with argument
 * vectors, and the program itself is run with its exit status, output streams and files compared.
 * The parser tests look at either the filled options or the exact error text. The program tests
 * share a fixture that builds a new folder with a base file and an output file before each test
 * and removes it afterwards.
 */
#include "tools/jwc2svg/cli.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"

namespace vesk::svg {
namespace {

namespace fs = std::filesystem;

TEST(ParseCommandLine, OptionsInAnyOrderBeforeTheNames) {
  struct Case {
    std::vector<std::string> args;
    std::string base;
    bool png;
    bool boxes;
    std::string in;
    std::string out;
  };
  // --base takes the argument after it as its value, so in the second row "jw.txt" is the base and
  // "in" is already the first name. A lone "-" counts as a name and not as an option.
  const Case cases[] = {
      {{"in.txt", "out.svg"}, "", false, false, "in.txt", "out.svg"},
      {{"--png", "--base", "jw.txt", "--boxes", "in", "o.svg"},
       "jw.txt",
       true,
       true,
       "in",
       "o.svg"},
      {{"--boxes", "--base", "jw", "in", "o"}, "jw", false, true, "in", "o"},
      {{"--", "--in", "-"}, "", false, false, "--in", "-"},  // "--" ends the options
      {{"-", "o.svg"}, "", false, false, "-", "o.svg"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.in);
    std::string error;
    const auto options = ParseCommandLine(c.args, error);
    // ASSERT and not EXPECT: the lines below dereference options, which must not happen on an
    // empty result.
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(options->base, c.base);
    EXPECT_EQ(options->png, c.png);
    EXPECT_EQ(options->boxes, c.boxes);
    EXPECT_EQ(options->in, c.in);
    EXPECT_EQ(options->out, c.out);
    EXPECT_FALSE(options->help);
  }
}

TEST(ParseCommandLine, BadArguments) {
  struct Case {
    std::vector<std::string> args;
    std::string error;
  };
  // Once the first name is read, everything after it counts as a name: in {"in", "out", "--png"}
  // the last argument is a third name and gives the same message as "more". An empty name is
  // refused like a missing one, and --help is known only when it stands alone.
  const Case cases[] = {
      {{}, "expected IN and OUT.svg"},
      {{"in"}, "expected IN and OUT.svg"},
      {{"in", "out", "more"}, "expected IN and OUT.svg"},
      {{"in", "out", "--png"}, "expected IN and OUT.svg"},  // options only before IN
      {{"", "out"}, "expected IN and OUT.svg"},
      {{"--pgn", "in", "out"}, "unknown option --pgn"},
      {{"-p", "in", "out"}, "unknown option -p"},
      {{"--base"}, "--base needs a file name"},
      {{"--base", "", "in", "out"}, "--base needs a file name"},
      {{"--base", "a", "--base", "b", "in", "out"}, "--base given twice"},
      {{"--help", "in", "out"}, "unknown option --help"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::string error;
    EXPECT_FALSE(ParseCommandLine(c.args, error));
    EXPECT_EQ(error, c.error);
  }
}

// --help needs no names, so the result is filled and their absence is no error.
TEST(ParseCommandLine, HelpAlone) {
  std::string error;
  const auto options = ParseCommandLine({"--help"}, error);
  ASSERT_TRUE(options);
  EXPECT_TRUE(options->help);
}

// --- the program itself ---

using testing_support::ProgramRun;
using testing_support::ReadFileBytes;

class Jwc2svgProgram : public testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the six X in place and creates the folder under that unique name. The
    // pattern therefore has to be a writable string, and dir_ can take it only after the call.
    std::string pattern = (fs::path(testing::TempDir()) / "jwc2svg-cli-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The stream is a temporary that ends with its statement, which flushes and closes the file
    // before a test starts the program.
    std::ofstream(dir_ / "jw.txt") << "hs 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50 50\n"
                                      "hp1 0 0\nhp2 0 1000\n0 0 500 0\n";
    std::ofstream(dir_ / "out.txt") << "lc2\n-100 0 -100 1000\ncn3\ncs -150 450 10 0 \"1000\n";
  }
  // GoogleTest calls this after a failed assertion too, so a failing test does not leave its
  // folder behind.
  void TearDown() override { fs::remove_all(dir_); }

  ProgramRun Jwc2svg(const std::vector<std::string>& args) {
    return testing_support::RunProgram(JWC2SVG_BINARY, args, dir_);
  }
  std::string P(const char* name) const { return (dir_ / name).string(); }

  fs::path dir_;
};

TEST_F(Jwc2svgProgram, ExitStatusAndMessages) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err_start;
  };
  // Status 1 goes with a file that cannot be read or written, 2 with a wrong command line.
  const Case cases[] = {
      {{P("out.txt"), P("a.svg")}, 0, ""},
      {{"--base", P("jw.txt"), "--boxes", P("out.txt"), P("b.svg")}, 0, ""},
      {{P("missing.txt"), P("c.svg")}, 1, "jwc2svg: cannot read "},
      {{"--base", P("missing.txt"), P("out.txt"), P("c.svg")}, 1, "jwc2svg: cannot read "},
      {{P("out.txt"), P("no/such/folder.svg")}, 1, "jwc2svg: cannot write "},
      {{P("out.txt")}, 2, "jwc2svg: expected IN and OUT.svg\nusage: jwc2svg "},
      {{"--frobnicate", P("out.txt"), P("c.svg")}, 2, "jwc2svg: unknown option --frobnicate\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.err_start);
    const ProgramRun run = Jwc2svg(c.args);
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, c.err_start.size()), c.err_start);
    // An empty err_start matches the beginning of any output, so successful runs need this check
    // that standard error is really empty.
    if (c.status == 0) {
      EXPECT_EQ(run.err, "");
    }
  }
  EXPECT_TRUE(fs::exists(dir_ / "a.svg"));
  EXPECT_TRUE(fs::exists(dir_ / "b.svg"));
  // Several failing runs name c.svg as their target; one of them has a readable input and only its
  // base is missing.
  EXPECT_FALSE(fs::exists(dir_ / "c.svg"));
}

// The two runs differ only in the output name, so equal bytes show that this name does not enter
// the document. The search for dir_ rules out the folder's path as well.
TEST_F(Jwc2svgProgram, SameFilesSameBytesAndNoTemporaryName) {
  ASSERT_EQ(Jwc2svg({"--base", P("jw.txt"), P("out.txt"), P("1.svg")}).status, 0);
  ASSERT_EQ(Jwc2svg({"--base", P("jw.txt"), P("out.txt"), P("2.svg")}).status, 0);
  const std::string svg = ReadFileBytes(dir_ / "1.svg");
  EXPECT_EQ(svg, ReadFileBytes(dir_ / "2.svg"));
  EXPECT_EQ(svg.find(dir_.string()), std::string::npos);
  EXPECT_EQ(svg.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n", 0), 0u);  // no mark, LF
}

TEST_F(Jwc2svgProgram, PngBesideTheSvg) {
  if (std::system("command -v rsvg-convert >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "rsvg-convert is not installed";
  }
  // --png takes no name of its own: the picture's path comes from the SVG's, here pic.svg to
  // pic.png.
  const ProgramRun run = Jwc2svg({"--png", "--base", P("jw.txt"), P("out.txt"), P("pic.svg")});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(ReadFileBytes(dir_ / "pic.png").substr(0, 8), "\x89PNG\r\n\x1a\n");
}

// Requested help goes to standard output with status 0, whereas the usage shown after a bad
// command line goes to standard error with status 2.
TEST_F(Jwc2svgProgram, HelpOnStandardOutput) {
  const ProgramRun run = Jwc2svg({"--help"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, kUsage);
  EXPECT_EQ(run.err, "");
}

}  // namespace
}  // namespace vesk::svg
