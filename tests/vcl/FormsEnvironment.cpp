#include <gtest/gtest.h>

#include "platform/vcl/Forms.h"
#include "platform/winapi/display/Headless.h"

namespace {

class TFormsEnvironment : public testing::Environment {
 public:
  // Windows stay on the headless display, where the tests script the keys and the mouse.
  void SetUp() override {
    UseHeadlessDisplay();
    uForms::Initialization();
  }
  void TearDown() override { uForms::Finalization(); }
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TFormsEnvironment);

}  // namespace
