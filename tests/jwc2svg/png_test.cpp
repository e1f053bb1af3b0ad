/*
 * Checks the conversion of an SVG file into a PNG by an external program, and how the PNG's name
 * is derived. The fixture writes a red 20 x 10 picture into a new folder; counting the files there
 * afterwards shows whether a run left anything extra. The choice of converter outlives a single
 * test, so the fixture sets it back to rsvg-convert each time.
 */
#include "tools/jwc2svg/png.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace vesk::svg {
namespace {

namespace fs = std::filesystem;

// A fresh folder for one test; the converter is reset after it.
class PngTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::path(testing::TempDir()) / "jwc2svg-png-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The space in the name makes sure that such a path reaches the converter whole.
    svg_ = (dir_ / "a b.svg").string();
    std::ofstream(svg_) << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" "
                           "height=\"10\"><rect width=\"20\" height=\"10\" fill=\"#ff0000\"/>"
                           "</svg>\n";
  }
  void TearDown() override {
    SetConverterForTesting("rsvg-convert");
    fs::remove_all(dir_);
  }
  size_t FileCount() const {
    // The {} becomes a default-constructed directory_iterator, which is the end iterator, so the
    // distance is the number of entries.
    return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {}));
  }

  fs::path dir_;
  std::string svg_;
};

bool ConverterInstalled() { return std::system("command -v rsvg-convert >/dev/null 2>&1") == 0; }

TEST(PngPathFor, ReplacesTheExtension) {
  struct Case {
    const char* svg;
    const char* png;
  };
  // Only a dot in the last path component starts an extension: "a.b/out" keeps its folder name and
  // gets .png appended. The case of the old extension does not matter.
  const Case cases[] = {
      {"out.svg", "out.png"},     {"a/out.svg", "a/out.png"}, {"out", "out.png"},
      {"a.b/out", "a.b/out.png"}, {"out.SVG", "out.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.svg);
    EXPECT_EQ(PngPathFor(c.svg), c.png);
  }
}

TEST_F(PngTest, WritesAPictureOfTheGivenWidth) {
  if (!ConverterInstalled()) {
    GTEST_SKIP() << "rsvg-convert is not installed";
  }
  const std::string png = (dir_ / "a b.png").string();
  std::string error;
  ASSERT_TRUE(ConvertToPng(svg_, png, 120, error)) << error;
  std::ifstream in(png, std::ios::binary);
  std::string header(24, '\0');
  // A PNG starts with an 8-byte signature, then the length and type of the IHDR chunk, so the
  // width is at byte 16 and the height at byte 20. The 20 x 10 picture grows six times to 120 x
  // 60, which is 0x78 and 0x3c.
  in.read(header.data(), 24);
  EXPECT_EQ(header.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // IHDR width and height, big-endian: fitted into 120 x 120, the aspect kept.
  EXPECT_EQ(header.substr(16, 8), std::string("\0\0\0\x78\0\0\0\x3c", 8));
  EXPECT_EQ(FileCount(), 2u);  // no temporary file left
}

TEST_F(PngTest, FailuresLeaveNoFileBehind) {
  struct Case {
    const char* program;
    const char* error_start;
  };
  // The first program does not exist; the second starts but exits with a failure status. The two
  // must be told apart in the message.
  const Case cases[] = {
      {"jwc2svg-no-such-converter", "jwc2svg-no-such-converter not found"},
      {"false", "false failed on "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    SetConverterForTesting(c.program);
    std::string error;
    EXPECT_FALSE(ConvertToPng(svg_, (dir_ / "a b.png").string(), 120, error));
    EXPECT_EQ(error.rfind(c.error_start, 0), 0u) << error;
    // Just the SVG from SetUp remains, with neither a partial PNG nor a temporary file.
    EXPECT_EQ(FileCount(), 1u);
  }
}

// There is no skip here: the same message is expected whether or not the converter is installed.
TEST_F(PngTest, UnwritableFolder) {
  std::string error;
  EXPECT_FALSE(ConvertToPng(svg_, (dir_ / "missing" / "a.png").string(), 120, error));
  EXPECT_EQ(error.rfind("cannot write ", 0), 0u) << error;
}

}  // namespace
}  // namespace vesk::svg
