// The units that the language manager stands on, started once for the whole program as a
// module starts them: the component library first, then the foundation.
#include <gtest/gtest.h>

#include "Foundation/uDvApplication.h"
#include "platform/vcl/Forms.h"

namespace {

class UnitsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    uForms::Initialization();
    uDvApplication::Initialization();
  }
  void TearDown() override {
    uDvApplication::Finalization();
    uForms::Finalization();
  }
};

const auto* const environment = ::testing::AddGlobalTestEnvironment(new UnitsEnvironment);

}  // namespace
