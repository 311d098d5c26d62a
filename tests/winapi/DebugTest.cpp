/*
 * Checks that a debug output sink receives the texts, a null pointer as an empty one, and nothing
 * once the previous sink is back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/winapi/Debug.h"

namespace {

TEST(Debug, SinkReceivesEveryTextAndCanBeRemoved) {
  std::vector<std::u16string> seen;
  const auto previous = SetDebugOutputSink([&](std::u16string_view aText) { seen.emplace_back(aText); });
  OutputDebugStringW(u"one");
  OutputDebugStringW(nullptr);
  SetDebugOutputSink(previous);
  OutputDebugStringW(u"lost");
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"one", u""}));
}

}  // namespace
