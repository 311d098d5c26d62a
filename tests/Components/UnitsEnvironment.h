#pragma once
// The units that the component pack and the plug-in classes stand on, started once for a whole
// test program as a module starts them: the component library first, then the foundation, then the pack.
#include <gtest/gtest.h>

#include "Components/uZkTimeStamp.h"
#include "Foundation/uDvApplication.h"
#include "Foundation/uDvSystem.h"
#include "Foundation/uDvWindows.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/display/Display.h"

class TUnitsEnvironment : public ::testing::Environment {
 public:
  // Windows stay on the headless display, where the tests script the keys and the mouse.
  void SetUp() override {
    UseHeadlessDisplay();
    uForms::Initialization();
    uDvSystem::Initialization();
    uDvApplication::Initialization();
    uDvWindows::Initialization();
    uZkTimeStamp::Initialization();
  }
  void TearDown() override {
    uDvApplication::Finalization();
    uDvSystem::Finalization();
    uForms::Finalization();
  }
};
