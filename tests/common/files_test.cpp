/*
 * Exercises FileExistsText and DeleteFileSafe on real files, along with the conversion between
 * UTF-16 names and native paths that the tests use to set those files up. The fixture gives each
 * test its own folder under the system's temporary directory and removes it afterwards. Where a
 * deletion must be refused, several tests also check that the target is still there. Links,
 * permissions and lone surrogates are tested only outside Windows.
 */
#include "common/files.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#ifndef _WIN32
#include "tests/support/unprivileged.hpp"
#endif

namespace vesk {
namespace {

namespace fs = std::filesystem;

// A fresh folder per test, with the names as the tool would pass them: UTF-16.
class FilesTest : public testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    root_ = fs::temp_directory_path() / ("vesk_files_" + std::to_string(seed()));
    fs::create_directories(root_);
  }
  void TearDown() override {
    // With an error code these calls report failure without throwing, which matters because only
    // one test makes a locked entry.
    std::error_code ignored;
    // Owner rights come back first, since remove_all cannot empty a folder that its owner may not
    // write to.
    fs::permissions(root_ / "locked", fs::perms::owner_all, ignored);
    fs::remove_all(root_, ignored);
  }
  std::u16string Name(const std::u16string& leaf) const { return PathText(root_) + u"/" + leaf; }
  std::u16string MakeFile(const std::u16string& leaf) const {
    std::u16string name = Name(leaf);
    // The temporary stream closes at the end of the statement, so no handle is left open when a
    // test deletes the file.
    std::ofstream(NativePath(name)) << "x";
    return name;
  }
  std::u16string MakeFolder(const std::u16string& leaf) const {
    std::u16string name = Name(leaf);
    fs::create_directory(NativePath(name));
    return name;
  }
  fs::path root_;
};

TEST_F(FilesTest, ExistsOnlyForFiles) {
  const std::u16string file = MakeFile(u"JWC_TEMP.TXT");
  const std::u16string folder = MakeFolder(u"sub");
  const std::u16string japanese = MakeFile(u"\u5BF8\u6CD5\U0001F600.txt");
  EXPECT_TRUE(FileExistsText(file));
  EXPECT_TRUE(FileExistsText(japanese));
  EXPECT_FALSE(FileExistsText(folder));
  EXPECT_FALSE(FileExistsText(folder + u"/"));
  EXPECT_FALSE(FileExistsText(Name(u"missing.txt")));
  EXPECT_FALSE(FileExistsText(Name(u"missing/JWC_TEMP.TXT")));
  EXPECT_FALSE(FileExistsText(u""));
  // The system call would stop at the NUL and find the file in front of it.
  EXPECT_FALSE(FileExistsText(file + std::u16string(1, u'\0') + u"x"));
}

TEST_F(FilesTest, DeletesFilesOnly) {
  const std::u16string file = MakeFile(u"dorn.dat");
  EXPECT_TRUE(DeleteFileSafe(file));
  EXPECT_FALSE(FileExistsText(file));
  EXPECT_FALSE(DeleteFileSafe(file));  // already gone

  const std::u16string folder = MakeFolder(u"empty");
  // An empty folder is the telling case, because the POSIX remove call would delete one.
  EXPECT_FALSE(DeleteFileSafe(folder));
  EXPECT_TRUE(fs::is_directory(NativePath(folder)));

  EXPECT_FALSE(DeleteFileSafe(u""));
  EXPECT_FALSE(DeleteFileSafe(Name(u"missing/dorn.dat")));

  const std::u16string kept = MakeFile(u"a");
  // Cut at the NUL, this name would be that of the kept file, which would then be deleted.
  EXPECT_FALSE(DeleteFileSafe(kept + std::u16string(1, u'\0') + u"b"));
  EXPECT_TRUE(FileExistsText(kept));
}

TEST_F(FilesTest, NamesRoundTripThroughNativePaths) {
  const std::u16string names[] = {u"plain.txt", u"\u5BF8\u6CD5.dat", u"\U0001F600",
                                  u"\uFF71\uFF72 \u3000x"};
  for (const auto& leaf : names) {
    const std::u16string name = MakeFile(leaf);
    EXPECT_EQ(PathText(NativePath(name)), name);
    EXPECT_TRUE(FileExistsText(name));
    EXPECT_TRUE(DeleteFileSafe(name));
  }
}

#ifndef _WIN32
TEST_F(FilesTest, LoneSurrogateNamesNoFile) {
  // On Linux the name would become U+FFFD and denote a different file.
  const std::u16string other = MakeFile(u"\uFFFD");
  // D83D is the first half of a pair and has no valid UTF-8 form of its own.
  const std::u16string lone = Name(u"\xD83D");
  EXPECT_FALSE(FileExistsText(lone));
  EXPECT_FALSE(DeleteFileSafe(lone));
  EXPECT_TRUE(FileExistsText(other));
}

TEST_F(FilesTest, SymbolicLinksFollowTheirTarget) {
  const std::u16string file = MakeFile(u"target.txt");
  const std::u16string folder = MakeFolder(u"target");
  const std::u16string to_file = Name(u"to_file");
  const std::u16string to_folder = Name(u"to_folder");
  const std::u16string dangling = Name(u"dangling");
  fs::create_symlink(NativePath(file), NativePath(to_file));
  fs::create_directory_symlink(NativePath(folder), NativePath(to_folder));
  fs::create_symlink(NativePath(Name(u"nowhere")), NativePath(dangling));

  EXPECT_TRUE(FileExistsText(to_file));
  EXPECT_FALSE(FileExistsText(to_folder));
  EXPECT_FALSE(FileExistsText(dangling));

  // Deletion looks through the link to decide but acts on the link itself: a folder behind it
  // means refusal, while a file or nothing behind it lets the link go.
  EXPECT_FALSE(DeleteFileSafe(to_folder));
  EXPECT_TRUE(fs::is_symlink(NativePath(to_folder)));
  EXPECT_TRUE(DeleteFileSafe(to_file));  // the link goes, the file stays
  EXPECT_TRUE(FileExistsText(file));
  EXPECT_TRUE(DeleteFileSafe(dangling));
}

TEST_F(FilesTest, UnreadableFileStillExists) {
  const std::u16string file = MakeFile(u"secret");
  // Looking a file up needs rights on the folders above it, not on the file.
  fs::permissions(NativePath(file), fs::perms::none);
  EXPECT_TRUE(FileExistsText(file));
}

// A folder its owner may read but not write: the file in it stays.
TEST_F(FilesTest, DeleteFailsInLockedFolder) {
  const std::u16string folder = MakeFolder(u"locked");
  const std::u16string file = MakeFile(u"locked/held");
  ASSERT_TRUE(testing_support::GiveToOperationUser(NativePath(folder)));
  ASSERT_TRUE(testing_support::GiveToOperationUser(NativePath(file)));
  // Execute permission still lets the file be found, but removing an entry needs write permission
  // on the folder. Root would bypass this, hence the call as an ordinary user.
  fs::permissions(NativePath(folder), fs::perms::owner_read | fs::perms::owner_exec);
  EXPECT_EQ(testing_support::AsOrdinaryUser([&] { return DeleteFileSafe(file); }), false);
  EXPECT_TRUE(FileExistsText(file));
}
#endif

}  // namespace
}  // namespace vesk
