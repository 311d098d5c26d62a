#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/PendingFiles.h"
#include "tests/support/TestFiles.h"

// A handler that ran leaves the slots it took taken, so the tests count no free slots.

TEST(PendingFiles, TheFilesOfTheNamesStillKeptAreDeleted) {
  TTestFolder folder;
  const String kept = folder.Put("kept \xC3\xA4.tmp", "1"), forgotten = folder.Put("forgotten.tmp", "2");
  const DWORD keptKey = KeepPendingFileW(kept.c_str()), forgottenKey = KeepPendingFileW(forgotten.c_str());
  ASSERT_NE(keptKey, 0u);
  ASSERT_NE(forgottenKey, 0u);
  EXPECT_NE(keptKey, forgottenKey);
  ForgetPendingFile(forgottenKey);
  ForgetPendingFile(0);
  DeletePendingFiles();
  EXPECT_FALSE(std::filesystem::exists(StringToUtf8(kept)));
  EXPECT_EQ(ReadBytes(StringToUtf8(forgotten)), "2");
  ForgetPendingFile(keptKey);  // after a handler: nothing to do
}

TEST(PendingFiles, KeptNamesAreBounded) {
  std::vector<DWORD> keys;
  for (DWORD key; keys.size() <= kMaxPendingFiles && (key = KeepPendingFileW(u"/none/pending.tmp")) != 0;)
    keys.push_back(key);
  EXPECT_EQ(GetLastError(), ERROR_TOO_MANY_OPEN_FILES);
  ASSERT_FALSE(keys.empty());
  EXPECT_LE(keys.size(), kMaxPendingFiles);
  ForgetPendingFile(keys.back());
  EXPECT_EQ(KeepPendingFileW(u"/none/again.tmp"), keys.back()) << "a forgotten name's room is free again";
  for (const DWORD key : keys) ForgetPendingFile(key);
}

TEST(PendingFiles, ANameTheSystemDoesNotTakeIsRefused) {
  const String tooLong = u"/" + String(5000, u'n');
  EXPECT_EQ(KeepPendingFileW(tooLong.c_str()), 0u);
  EXPECT_EQ(GetLastError(), ERROR_FILENAME_EXCED_RANGE);
  EXPECT_EQ(KeepPendingFileW(nullptr), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}
