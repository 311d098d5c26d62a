#include <gtest/gtest.h>

#include "platform/vcl/Forms.h"

namespace {

class TFormsEnvironment : public testing::Environment {
 public:
  void SetUp() override { uForms::Initialization(); }
  void TearDown() override { uForms::Finalization(); }
};

const auto* const gEnvironment = testing::AddGlobalTestEnvironment(new TFormsEnvironment);

}  // namespace
