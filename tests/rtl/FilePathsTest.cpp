#include <gtest/gtest.h>

#include "platform/rtl/FilePaths.h"

TEST(FilePaths, ExtractFilePathKeepsTheTrailingDelimiter) {
  EXPECT_EQ(ExtractFilePath(u"/opt/kalvo/Zodadid352ZID.so"), u"/opt/kalvo/");
  EXPECT_EQ(ExtractFilePath(u"/a.zld"), u"/");
  EXPECT_EQ(ExtractFilePath(u"dir/"), u"dir/");
  EXPECT_EQ(ExtractFilePath(u"a.zld"), u"");
  EXPECT_EQ(ExtractFilePath(u""), u"");
}
