// Every test of this program runs with the ANSI code page 1252 and a Polish user locale, its
// windows on the headless display.
#include <gtest/gtest.h>

#include "platform/winapi/core/CodePages.h"
#include "platform/winapi/core/Locale.h"
#include "platform/winapi/display/Display.h"

namespace {

class ComponentsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetSystemAnsiCodePage(1252);
    SetUserDefaultLCID(0x0415);
    UseHeadlessDisplay();
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ComponentsEnvironment);

}  // namespace
