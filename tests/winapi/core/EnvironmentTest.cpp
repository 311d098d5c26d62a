/*
 * Checks that environment variables are found in any letter case and that sizes and errors follow
 * the Windows rules. Changes go to the process's own environment, where getenv sees them as UTF-8.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/winapi/core/Environment.h"
#include "platform/winapi/core/Errors.h"

namespace {

std::u16string Read(const char16_t* aName) {
  // The size query counts the NUL and the filling call does not: for "wartość" they give 8 and 7.
  const DWORD size = GetEnvironmentVariableW(aName, nullptr, 0);
  if (size == 0) return u"<none>";
  std::u16string value(size, u'\0');
  const DWORD length = GetEnvironmentVariableW(aName, value.data(), size);
  EXPECT_EQ(length + 1, size);
  value.resize(length);
  return value;
}

TEST(Environment, NamesIgnoreLetterCase) {
  setenv("ZkEnvTest_Mixed", "warto\xC5\x9B\xC4\x87", 1);
  EXPECT_EQ(Read(u"ZKENVTEST_MIXED"), u"wartość");
  EXPECT_EQ(Read(u"zkenvtest_mixed"), u"wartość");
  ASSERT_TRUE(SetEnvironmentVariableW(u"ZKENVTEST_MIXED", u"new"));
  EXPECT_STREQ(std::getenv("ZkEnvTest_Mixed"), "new");  // the existing spelling was changed
  // No second variable appeared beside the first.
  EXPECT_EQ(std::getenv("ZKENVTEST_MIXED"), nullptr);
  ASSERT_TRUE(SetEnvironmentVariableW(u"zkenvtest_mixed", nullptr));
  EXPECT_EQ(std::getenv("ZkEnvTest_Mixed"), nullptr);
}

TEST(Environment, BufferSizesAndMissingNames) {
  ASSERT_TRUE(SetEnvironmentVariableW(u"ZK_ENV_TEST_SIZE", u"abcd"));
  char16_t buffer[8] = u"xxxxxxx";
  // A short buffer is left untouched and the size needed comes back, here 5 for four characters.
  EXPECT_EQ(GetEnvironmentVariableW(u"ZK_ENV_TEST_SIZE", buffer, 4), 5u);  // needs room for the NUL
  EXPECT_EQ(buffer[0], u'x');
  EXPECT_EQ(GetEnvironmentVariableW(u"ZK_ENV_TEST_SIZE", buffer, 5), 4u);
  EXPECT_EQ(std::u16string(buffer), u"abcd");

  ASSERT_TRUE(SetEnvironmentVariableW(u"ZK_ENV_TEST_SIZE", u""));
  EXPECT_EQ(GetEnvironmentVariableW(u"ZK_ENV_TEST_SIZE", buffer, 8), 0u);
  // An empty value and an unknown name both give 0; only the last error tells them apart.
  EXPECT_EQ(GetLastError(), ERROR_SUCCESS);

  for (const char16_t* name : {u"ZK_ENV_TEST_UNSET", u"", u"A=B"}) {
    EXPECT_EQ(GetEnvironmentVariableW(name, buffer, 8), 0u);
    EXPECT_EQ(GetLastError(), ERROR_ENVVAR_NOT_FOUND);
  }
  // Reading such a name merely finds nothing, but setting it is a bad argument.
  EXPECT_FALSE(SetEnvironmentVariableW(u"A=B", u"x"));
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
