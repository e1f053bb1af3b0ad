// vesk --batch and vesk --quick on fixture folders. Each fixture holds what Jw_cad and
// an earlier run left in the tool's folder (JWC_TEMP.TXT, perhaps dorn.dat) and, in
// expected/ (batch mode) and expected-quick/ (quick mode), the folder's files after the
// run, the exit status and what went to standard error. The run happens in a copy whose
// name has a space and Japanese characters in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"
#include "tests/support/unprivileged.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kFixtures = VESK_E2E_FIXTURES_DIR;
// Inputs that only quick mode has something to say about.
const fs::path kQuickFixtures = VESK_E2E_QUICK_FIXTURES_DIR;
const fs::path kChainFixtures = VESK_E2E_CHAIN_FIXTURES_DIR;
const std::string kVesk = VESK_BINARY;
const std::string kVeskWithSaveFault = VESK_WITH_SAVE_FAULT;

std::optional<std::string> ReadBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::set<std::string> FileNames(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    if (entry.is_regular_file()) {
      names.insert(entry.path().filename().string());
    }
  }
  return names;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vesk-e2e-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) {
      path_ = pattern;
    }
  }
  ~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

using RunResult = vesk::testing_support::ProgramRun;

// Runs vesk with args, its standard output and error captured in files under scratch.
RunResult RunVesk(const std::vector<std::string>& args, const fs::path& scratch) {
  return vesk::testing_support::RunProgram(kVesk, args, scratch);
}

// A folder with the files of fixture (not its expected folders), named with a space and
// Japanese characters as users' folders are.
fs::path CopyFixture(const fs::path& fixture, const TempDir& scratch) {
  fs::path folder = scratch.path() / "作業 フォルダ";
  fs::create_directory(folder);
  for (const std::string& name : FileNames(fixture)) {
    fs::copy_file(fixture / name, folder / name);
  }
  return folder;
}

std::vector<std::string> FixtureNames(const fs::path& root = kFixtures) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(root)) {
    if (entry.is_directory()) {
      names.push_back(entry.path().filename().string());
    }
  }
  std::sort(names.begin(), names.end());
  return names;
}

// Runs vesk with `mode` on a copy of `fixture` and compares the folder, the exit status
// and standard error with `expected`.
void ExpectRun(const std::string& mode, const fs::path& fixture, const fs::path& expected,
               bool chain = false) {
  TempDir scratch;
  const fs::path folder = CopyFixture(fixture, scratch);

  const RunResult run = RunVesk(chain ? std::vector<std::string>{mode, "--chain", folder.string()}
                                      : std::vector<std::string>{mode, folder.string()},
                                scratch.path());

  EXPECT_EQ(std::to_string(run.status) + "\n", ReadBytes(expected / "status").value_or("?"));
  EXPECT_EQ(run.err, ReadBytes(expected / "stderr").value_or("?"));
  EXPECT_EQ(run.out, "");
  std::set<std::string> expected_files = FileNames(expected);
  expected_files.erase("status");
  expected_files.erase("stderr");
  EXPECT_EQ(FileNames(folder), expected_files);  // no temporary file left behind
  for (const std::string& name : expected_files) {
    SCOPED_TRACE(name);
    EXPECT_EQ(ReadBytes(folder / name), ReadBytes(expected / name));
  }
}

class BatchFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(BatchFixture, WritesExactlyTheExpectedFiles) {
  const fs::path fixture = kFixtures / GetParam();
  ExpectRun("--batch", fixture, fixture / "expected");
}

// Every fixture folder, of both kinds, that says what quick mode leaves.
std::vector<fs::path> QuickFixtures() {
  std::vector<fs::path> folders;
  for (const fs::path& root : {kFixtures, kQuickFixtures}) {
    for (const auto& entry : fs::directory_iterator(root)) {
      if (fs::is_directory(entry.path() / "expected-quick")) {
        folders.push_back(entry.path());
      }
    }
  }
  std::sort(folders.begin(), folders.end());
  return folders;
}

class QuickFixture : public ::testing::TestWithParam<fs::path> {};

TEST_P(QuickFixture, WritesExactlyTheExpectedFiles) {
  ExpectRun("--quick", GetParam(), GetParam() / "expected-quick");
}

// A chain of heights, in batch and in quick mode (tests/e2e/chain-fixtures/README.md).
class ChainFixture : public ::testing::TestWithParam<std::string> {};

TEST_P(ChainFixture, BatchWritesExactlyTheExpectedFiles) {
  const fs::path fixture = kChainFixtures / GetParam();
  ExpectRun("--batch", fixture, fixture / "expected", true);
}

TEST_P(ChainFixture, QuickWritesExactlyTheExpectedFiles) {
  const fs::path fixture = kChainFixtures / GetParam();
  ExpectRun("--quick", fixture, fixture / "expected-quick", true);
}

std::string TestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param;
  std::replace(name.begin(), name.end(), '-', '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Fixtures, BatchFixture, ::testing::ValuesIn(FixtureNames()), TestName);
INSTANTIATE_TEST_SUITE_P(Fixtures, ChainFixture, ::testing::ValuesIn(FixtureNames(kChainFixtures)),
                         TestName);

INSTANTIATE_TEST_SUITE_P(Fixtures, QuickFixture, ::testing::ValuesIn(QuickFixtures()),
                         [](const ::testing::TestParamInfo<fs::path>& info) {
                           std::string name = info.param.filename().string();
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

TEST(BatchCommandLine, UsageAndFolders) {
  struct Case {
    std::vector<std::string> args;
    int status;
    bool usage_on_stdout;
    std::string err_start;
  };
  const Case cases[] = {
      {{}, 2, false, "usage: vesk --batch [--chain] [DIR]\n"},
      {{"--help"}, 0, true, ""},
      {{"--batch", "a", "b"}, 2, false, "usage: vesk --batch [--chain] [DIR]\n"},
      {{"--dialog"}, 2, false, "usage: vesk --batch [--chain] [DIR]\n"},
      {{"--batch", "/nonexistent/vesk"}, 2, false, "vesk: not a folder: /nonexistent/vesk\n"},
      {{"--quick", "/nonexistent/vesk"}, 2, false, "vesk: not a folder: /nonexistent/vesk\n"},
      {{"--quick", "a", "b"}, 2, false, "usage: vesk --batch [--chain] [DIR]\n"},
      {{"--batch", "--chain", "a", "b"}, 2, false, "usage: vesk --batch [--chain] [DIR]\n"},
      {{"--chain", "--batch"}, 2, false, "usage: vesk --batch [--chain] [DIR]\n"},
      {{"--chain"}, 2, false, "usage: vesk --batch [--chain] [DIR]\n"},  // the dialog's, on Windows
      {{"--batch", "--chain", "/nonexistent/vesk"},
       2,
       false,
       "vesk: not a folder: /nonexistent/vesk\n"},
      {{"--batch", kVesk}, 2, false, "vesk: not a folder: "},
      // The program's own folder (the build folder) holds no JWC_TEMP.TXT.
      {{"--batch"}, 2, false, "vesk: JWC_TEMP.TXT が見つからないか読み込めません。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.empty() ? std::string("(none)") : c.args[0]);
    TempDir scratch;
    const RunResult run = RunVesk(c.args, scratch.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err.substr(0, c.err_start.size()), c.err_start);
    EXPECT_EQ(run.out.rfind("usage: vesk --batch [--chain] [DIR]\n", 0) == 0, c.usage_on_stdout);
  }
}

const std::string kNotWritten = "vesk: 寸法を JWC_TEMP.TXT に書き込めませんでした。";
const std::string kNothingDrawn = "何も作図されていません。\n";
const std::string kSettingsNotSaved =
    "vesk: 設定を dorn.dat に保存できませんでした。次回は前の設定で始まります\n";

// A save that fails after OK is not reported as success: its reason on standard error,
// exit status 3, Jw_cad's file as Jw_cad wrote it, the settings saved, no temporary
// file. A file held for a moment is waited out and the run draws.
TEST(BatchSaveFailure, ReportsWhyAndExitsWith3) {
  struct Case {
    const char* step;
    const char* reason;
    const char* times;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {"1", "no-permission", "1", 3,
       kNotWritten + "このフォルダーまたはファイルに書き込む権限がありません。" + kNothingDrawn},
      {"2", "disk-full", "1", 3, kNotWritten + "ディスクの空き容量が足りません。" + kNothingDrawn},
      {"5", "in-use", "1000000", 3,
       kNotWritten + "ファイルが他のプログラムで使用中です。" + kNothingDrawn},
      {"5", "other", "1", 3, kNotWritten + kNothingDrawn},
      {"5", "in-use", "3", 0, ""},
  };
  const fs::path fixture = kFixtures / "inside-cp932";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reason) + " at step " + c.step);
    TempDir scratch;
    const fs::path folder = CopyFixture(kFixtures / "inside-cp932", scratch);
    const RunResult run = vesk::testing_support::RunProgram(
        kVeskWithSaveFault, {c.step, c.reason, c.times, "--batch", folder.string()},
        scratch.path());
    EXPECT_EQ(run.status, c.status);
    EXPECT_EQ(run.err, c.err);
    EXPECT_EQ(FileNames(folder), (std::set<std::string>{"JWC_TEMP.TXT", "dorn.dat"}));
    const fs::path jwc = c.status == 0 ? fixture / "expected" : fixture;
    EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), ReadBytes(jwc / "JWC_TEMP.TXT"));
    EXPECT_EQ(ReadBytes(folder / "dorn.dat"), ReadBytes(fixture / "expected" / "dorn.dat"));
  }
}

// Quick mode meets the same failed save: the reason on standard error only (the answer
// that would carry a message to Jw_cad is what failed), exit status 3, both files as
// they were.
TEST(QuickSaveFailure, ReportsWhyAndExitsWith3) {
  TempDir scratch;
  const fs::path folder = CopyFixture(kFixtures / "inside-cp932", scratch);
  const RunResult run = vesk::testing_support::RunProgram(
      kVeskWithSaveFault, {"2", "disk-full", "1", "--quick", folder.string()}, scratch.path());
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.err, kNotWritten + "ディスクの空き容量が足りません。" + kNothingDrawn);
  EXPECT_EQ(FileNames(folder), (std::set<std::string>{"JWC_TEMP.TXT", "dorn.dat"}));
  const fs::path fixture = kFixtures / "inside-cp932";
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"), ReadBytes(fixture / "JWC_TEMP.TXT"));
  EXPECT_EQ(ReadBytes(folder / "dorn.dat"), ReadBytes(fixture / "dorn.dat"));
}

// The same without a fault: a folder that may not be written, so dorn.dat cannot be
// saved either, which is told too. Root writes anywhere, so the run is an ordinary
// user's.
TEST(BatchSaveFailure, ReadOnlyFolder) {
  TempDir scratch;
  const fs::path folder = CopyFixture(kFixtures / "inside-cp932", scratch);
  ASSERT_TRUE(vesk::testing_support::GiveToOperationUser(scratch.path()));
  ASSERT_TRUE(vesk::testing_support::GiveToOperationUser(folder));
  fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec);
  // The ordinary user runs a copy beside the folder: the build tree may lie under a
  // folder only root may enter (a checkout in a fresh mktemp -d is one).
  const fs::path program = scratch.path() / "vesk";
  fs::copy_file(kVesk, program);
  const std::string told =
      kNotWritten + "このフォルダーまたはファイルに書き込む権限がありません。" + kNothingDrawn;
  // The child's own assertions would not reach this process: it answers with one flag.
  const std::optional<bool> refused_and_told = vesk::testing_support::AsOrdinaryUser([&] {
    const RunResult run = vesk::testing_support::RunProgram(
        program.string(), {"--batch", folder.string()}, scratch.path());
    return run.status == 3 && run.err == told + kSettingsNotSaved;
  });
  fs::permissions(folder, fs::perms::owner_all);
  EXPECT_EQ(refused_and_told, true);
  EXPECT_EQ(ReadBytes(folder / "JWC_TEMP.TXT"),
            ReadBytes(kFixtures / "inside-cp932" / "JWC_TEMP.TXT"));
  EXPECT_EQ(FileNames(folder), (std::set<std::string>{"JWC_TEMP.TXT", "dorn.dat"}));
}

}  // namespace
