#include "common/program_path.hpp"

#include <gtest/gtest.h>

#include "common/files.hpp"

namespace vesk {
namespace {

// The test program itself lives in the folder it reports.
TEST(ProgramFolder, HoldsTheRunningProgramAndEndsWithASeparator) {
  const std::u16string folder = ProgramFolder();
  ASSERT_FALSE(folder.empty());
#ifdef _WIN32
  EXPECT_EQ(folder.back(), u'\\');
  EXPECT_TRUE(FileExistsText(folder + u"vesk_common_tests.exe"));
#else
  EXPECT_EQ(folder.back(), u'/');
  EXPECT_TRUE(FileExistsText(folder + u"vesk_common_tests"));
#endif
  EXPECT_FALSE(FileExistsText(folder));  // a folder, not a file
}

}  // namespace
}  // namespace vesk
