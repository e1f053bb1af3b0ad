// One version, set in CMakeLists.txt's project(): the READMEs name it, the change log
// opens with it, and the texts of the zip take it from the build (every batch file's
// first line, which Jw_cad shows when the user picks the file, and the read-me's
// header). tests/packaging/check_zip.py checks the zip and vesk.exe built from them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace vesk {
namespace {

namespace fs = std::filesystem;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

std::vector<std::string> AllMatches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), pattern);
       it != std::sregex_iterator(); ++it) {
    found.push_back((*it)[1]);
  }
  return found;
}

TEST(Version, EveryMentionInTheReadmesIsTheProjectsVersion) {
  // "vesk 0.2.0", "vesk-0.2.0-windows.zip"; not "vesk 1/100" or the like.
  const std::regex mention(R"(vesk[ -]([0-9]+\.[0-9]+\.[0-9]+))");
  for (const char* readme : {"README.md", "README.ja.md"}) {
    SCOPED_TRACE(readme);
    const std::string text = ReadText(fs::path(VESK_SOURCE_DIR) / readme);
    const std::vector<std::string> versions = AllMatches(text, mention);
    EXPECT_GE(versions.size(), 2u);
    for (const std::string& version : versions) {
      EXPECT_EQ(version, VESK_VERSION);
    }
    EXPECT_NE(text.find(std::string("vesk-") + VESK_VERSION + "-windows.zip"), std::string::npos);
  }
}

TEST(Version, ChangeLogOpensWithThisRelease) {
  const std::string log = ReadText(fs::path(VESK_SOURCE_DIR) / "CHANGELOG.md");
  const std::vector<std::string> releases = AllMatches(log, std::regex(R"(\n## \[([0-9.]+)\])"));
  ASSERT_FALSE(releases.empty());
  EXPECT_EQ(releases.front(), VESK_VERSION);
  EXPECT_EQ(releases.back(), "0.1.0");
  // Each release's link at the foot of the log.
  for (const std::string& release : releases) {
    EXPECT_NE(log.find("\n[" + release + "]: "), std::string::npos) << release;
  }
}

// The batch files are code page 932, whose bytes for ASCII are ASCII.
TEST(Version, EveryBatchFileAndTheReadmeTakeTheBuildsVersion) {
  int batch_files = 0;
  for (const auto& entry : fs::directory_iterator(VESK_PACKAGING_DIR)) {
    if (entry.path().extension() != ".bat") {
      continue;
    }
    ++batch_files;
    const std::string text = ReadText(entry.path());
    const std::string first = text.substr(0, text.find("\r\n"));
    EXPECT_TRUE(first.ends_with(" (vesk @VESK_VERSION@)")) << entry.path();
  }
  EXPECT_EQ(batch_files, 4);
  const std::string readme = ReadText(fs::path(VESK_PACKAGING_DIR) / "readme-ja.txt");
  EXPECT_NE(readme.find("\r\n【バージョン】　@VESK_VERSION@\r\n"), std::string::npos);
  // The read-me's history opens with this release too.
  const size_t history = readme.find("■ 更新履歴");
  ASSERT_NE(history, std::string::npos);
  EXPECT_EQ(readme.find("  " + std::string(VESK_VERSION) + "  ", history),
            readme.find("  0.", history));
}

}  // namespace
}  // namespace vesk
