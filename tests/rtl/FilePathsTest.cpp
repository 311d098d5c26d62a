#include <gtest/gtest.h>

#include "platform/rtl/FilePaths.h"

TEST(FilePaths, ExtractFilePathKeepsTheTrailingDelimiter) {
  EXPECT_EQ(ExtractFilePath(u"/opt/kalvo/Zodadid352ZID.so"), u"/opt/kalvo/");
  EXPECT_EQ(ExtractFilePath(u"/a.zld"), u"/");
  EXPECT_EQ(ExtractFilePath(u"dir/"), u"dir/");
  EXPECT_EQ(ExtractFilePath(u"a.zld"), u"");
  EXPECT_EQ(ExtractFilePath(u""), u"");
}

TEST(FilePaths, ExtractFileNameIsWhatFollowsTheFolder) {
  EXPECT_EQ(ExtractFileName(u"/opt/kalvo.d/Zodadid352ZID.so"), u"Zodadid352ZID.so");
  EXPECT_EQ(ExtractFileName(u"dir/"), u"");
  EXPECT_EQ(ExtractFileName(u"a.zld"), u"a.zld");
}
