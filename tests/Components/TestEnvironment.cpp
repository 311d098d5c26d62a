// Every test of this program runs with the ANSI code page 1252 and a Polish user locale.
#include <gtest/gtest.h>

#include "platform/winapi/CodePages.h"
#include "platform/winapi/Locale.h"

namespace {

class ComponentsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    SetSystemAnsiCodePage(1252);
    SetUserDefaultLCID(0x0415);
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new ComponentsEnvironment);

}  // namespace
