#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "platform/rtl/Folders.h"
#include "tests/support/TestFiles.h"

namespace {

TEST(Folders, ForceDirectoriesCreatesEveryMissingLevel) {
  const TTestFolder folder;
  EXPECT_TRUE(ForceDirectories(folder.Wide(u"a/b/c/")));
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "a/b/c"));
  EXPECT_TRUE(ForceDirectories(folder.Wide(u"a/b/c"))) << "an existing folder";
  EXPECT_TRUE(ForceDirectories(folder.Wide(u"a/d")));
  EXPECT_FALSE(ForceDirectories(String()));
  folder.Put("file", "x");
  EXPECT_FALSE(ForceDirectories(folder.Wide(u"file/sub")));
  EXPECT_FALSE(ForceDirectories(folder.Wide(u"file")));
}

TEST(Folders, ForceDirectoriesFailsWhereNothingMayBeCreated) {
  if (geteuid() == 0) GTEST_SKIP() << "root may write into any folder";
  const TTestFolder folder;
  chmod(folder.Path().c_str(), 0555);
  EXPECT_FALSE(ForceDirectories(folder.Wide(u"x/y")));
  chmod(folder.Path().c_str(), 0755);
}

}  // namespace
