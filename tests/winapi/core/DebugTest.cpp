/*
 * Checks that debug output reaches an installed sink, and standard error only when ZK_DEBUG_OUTPUT
 * asks for it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/winapi/core/Debug.h"

namespace {

TEST(Debug, SinkReceivesEveryTextAndCanBeRemoved) {
  std::vector<std::u16string> seen;
  const auto previous = SetDebugOutputSink([&](std::u16string_view aText) { seen.emplace_back(aText); });
  OutputDebugStringW(u"one");
  // A nil text still reaches the sink, as an empty one.
  OutputDebugStringW(nullptr);
  // The sink refers to the local list, so it must not outlive it.
  SetDebugOutputSink(previous);
  OutputDebugStringW(u"lost");
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"one", u""}));
}

TEST(Debug, StandardErrorStaysQuietUnlessAskedFor) {
  const struct {
    const char* setting;  // nil: unset
    std::string echoed;
  } cases[] = {{nullptr, ""}, {"0", ""}, {"", ""}, {"1", "zażółć\n"}};
  for (const auto& c : cases) {
    // Changed between calls, as the setting takes effect without a restart.
    c.setting ? void(setenv("ZK_DEBUG_OUTPUT", c.setting, 1)) : void(unsetenv("ZK_DEBUG_OUTPUT"));
    testing::internal::CaptureStderr();
    OutputDebugStringW(u"zażółć");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), c.echoed) << (c.setting ? c.setting : "unset");
  }
  unsetenv("ZK_DEBUG_OUTPUT");
}

}  // namespace
