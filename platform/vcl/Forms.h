#pragma once
// Forms and their modal loop, the screen that knows them, the active one and the pointer, and
// the application object that owns them and runs the message loop; one Screen and one
// Application per binary.
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"

// Unit start-up and shut-down: create Screen and Application and let the forms and data modules
// of Application be found by name (FindGlobalComponent); free Application (and with it every
// form and data module it owns), then Screen.
namespace uForms {
void Initialization();
void Finalization();
}  // namespace uForms
