#include <gtest/gtest.h>

#include "Foundation/uDvError.h"
#include "platform/winapi/core/Errors.h"

namespace {
const String kAccessDenied = u"Access is denied.\r\n";
}

TEST(TDvError, NewHolderHasNoError) {
  TDvError error;
  EXPECT_EQ(error.ErrCode(), dveOK);
  EXPECT_EQ(error.WinErrCode(), 0u);
  EXPECT_FALSE(error.IsError());
  EXPECT_EQ(error.Description(), u"");
  static_assert(sizeof(TDvErrorCode) == 1);
}

TEST(TDvError, WindowsErrorZeroIsNoError) {
  TDvError error;
  error.SetWindowsError(0);
  EXPECT_EQ(error.ErrCode(), dveWindows);
  EXPECT_FALSE(error.IsError());
}

TEST(TDvError, WindowsErrorTextFollowsTheCode) {
  TDvError error;
  error.SetWindowsError(ERROR_ACCESS_DENIED);
  EXPECT_TRUE(error.IsError());
  EXPECT_EQ(error.Description(), kAccessDenied);

  error.SetOK();
  EXPECT_FALSE(error.IsError());
  EXPECT_EQ(error.WinErrCode(), ERROR_ACCESS_DENIED);
  EXPECT_EQ(error.Description(), u"");

  error.SetError(dveWindows);
  EXPECT_TRUE(error.IsError());
  EXPECT_EQ(error.Description(), kAccessDenied);

  error.SetError(dveFailed);
  EXPECT_TRUE(error.IsError());
  EXPECT_EQ(error.Description(), u"");
}

TEST(TDvError, NumberWithoutMessageHasEmptyText) {
  TDvError error;
  error.SetWindowsError(0xDEADBEEF);
  EXPECT_TRUE(error.IsError());
  EXPECT_EQ(error.Description(), u"");
}

TEST(TDvError, LastErrorOfTheCallingThread) {
  SetLastError(ERROR_FILE_NOT_FOUND);
  TDvError error;
  error.SetWindowsLastError();
  EXPECT_EQ(error.WinErrCode(), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(error.Description(), u"The system cannot find the file specified.\r\n");
}
