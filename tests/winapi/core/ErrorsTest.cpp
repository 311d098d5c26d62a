/*
 * Checks that the last error is kept for each thread, and that FormatMessageW turns error codes
 * into the system's texts. Most cases go through Format, which pairs the text with the error of a
 * failed call. The others let the function allocate the buffer, which the caller then has to free.
 */
#include <gtest/gtest.h>

#include <thread>

#include "platform/winapi/core/Errors.h"

namespace {

// Ignoring inserts leaves marks such as %1 in the text, so no arguments are needed.
constexpr DWORD kSystem = FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

// Formats aCode into a caller buffer of aSize units; the text, or nothing with the last error.
std::pair<std::u16string, DWORD> Format(DWORD aFlags, DWORD aCode, DWORD aSize = 512) {
  // Filled with a visible character, so that the check for the NUL proves it was written.
  std::u16string buffer(aSize, u'#');
  SetLastError(ERROR_SUCCESS);
  const DWORD length = FormatMessageW(aFlags, nullptr, aCode, 0, buffer.data(), aSize, nullptr);
  if (!length) return {u"", GetLastError()};
  EXPECT_EQ(buffer[length], u'\0');
  return {buffer.substr(0, length), ERROR_SUCCESS};
}

}  // namespace

TEST(LastError, BelongsToTheCallingThread) {
  SetLastError(ERROR_ACCESS_DENIED);
  // Starts as 1, so that ERROR_SUCCESS must have been read in the new thread.
  DWORD other = 1;
  std::thread([&] {
    other = GetLastError();
    SetLastError(ERROR_INVALID_PARAMETER);
  }).join();
  EXPECT_EQ(other, ERROR_SUCCESS);
  EXPECT_EQ(GetLastError(), ERROR_ACCESS_DENIED);
}

TEST(FormatMessageW, SystemTexts) {
  const std::pair<DWORD, std::u16string> cases[] = {
      {ERROR_SUCCESS, u"The operation completed successfully.\r\n"},
      {ERROR_ACCESS_DENIED, u"Access is denied.\r\n"},
      {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small.\r\n"},
      {ERROR_MOD_NOT_FOUND, u"The specified module could not be found.\r\n"},
      {ERROR_RESOURCE_TYPE_NOT_FOUND, u"The specified resource type cannot be found in the image file.\r\n"},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(Format(kSystem, code).first, text) << code;
  // Without IGNORE_INSERTS a text without inserts is the same.
  EXPECT_EQ(Format(FORMAT_MESSAGE_FROM_SYSTEM, ERROR_ACCESS_DENIED).first, u"Access is denied.\r\n");
}

TEST(FormatMessageW, Failures) {
  const std::u16string accessDenied = u"Access is denied.\r\n";
  // The size has to include the NUL: "Access is denied." with its line end has 19 units, so 19 is
  // too small and 20, tried below the loop, is enough. The text of ERROR_MR_MID_NOT_FOUND contains
  // %1, so formatting it without arguments fails unless inserts are ignored.
  const struct {
    DWORD Flags, Code, Size, Error;
  } cases[] = {
      {kSystem, 0xDEADBEEF, 512, ERROR_MR_MID_NOT_FOUND},
      {kSystem, ERROR_ACCESS_DENIED, DWORD(accessDenied.size()), ERROR_INSUFFICIENT_BUFFER},  // no room for NUL
      {FORMAT_MESSAGE_IGNORE_INSERTS, ERROR_ACCESS_DENIED, 512, ERROR_INVALID_PARAMETER},  // no source
      {kSystem | 0x2000, ERROR_ACCESS_DENIED, 512, ERROR_INVALID_PARAMETER},  // argument array
      {FORMAT_MESSAGE_FROM_SYSTEM, ERROR_MR_MID_NOT_FOUND, 512, ERROR_INVALID_PARAMETER},  // inserts, no arguments
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.Flags, c.Code, c.Size), std::make_pair(std::u16string(), c.Error));
  EXPECT_EQ(Format(kSystem, ERROR_ACCESS_DENIED, DWORD(accessDenied.size() + 1)).first, accessDenied);
  EXPECT_EQ(Format(kSystem, ERROR_MR_MID_NOT_FOUND).first.substr(0, 59),
            u"The system cannot find message text for message number 0x%1");
}

TEST(FormatMessageW, AllocatedBufferIsFreedWithLocalFree) {
  LPWSTR buffer = nullptr;
  // With ALLOCATE_BUFFER the parameter is really the address of a pointer, hence the cast. The
  // size is then only a minimum, and the caller owns the block.
  const DWORD length = FormatMessageW(kSystem | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, ERROR_FILE_NOT_FOUND,
                                      0x0400, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
  ASSERT_NE(buffer, nullptr);
  EXPECT_EQ(std::u16string(buffer, length), u"The system cannot find the file specified.\r\n");
  EXPECT_EQ(buffer[length], u'\0');
  // LocalFree returns nil when it succeeds.
  EXPECT_EQ(LocalFree(buffer), nullptr);

  buffer = nullptr;
  EXPECT_EQ(FormatMessageW(kSystem | FORMAT_MESSAGE_ALLOCATE_BUFFER, nullptr, 0xDEADBEEF, 0,
                           reinterpret_cast<LPWSTR>(&buffer), 0, nullptr),
            0u);
  // After a failure the pointer is still nil, so there is nothing to free.
  EXPECT_EQ(buffer, nullptr);
  EXPECT_EQ(LocalFree(nullptr), nullptr);
}
