#pragma once
// The units that the component pack and the plug-in classes stand on, started once for a whole
// test program as a module starts them: the component library first, then the foundation.
#include <gtest/gtest.h>

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvSystem.h"
#include "Foundation/uDvWindows.h"
#include "platform/vcl/Forms.h"

class TUnitsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    uForms::Initialization();
    uDvSystem::Initialization();
    uDvApplication::Initialization();
    uDvWindows::Initialization();
  }
  void TearDown() override {
    uDvApplication::Finalization();
    uDvSystem::Finalization();
    uForms::Finalization();
  }
};
