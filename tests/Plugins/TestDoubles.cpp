#include "tests/Plugins/TestDoubles.h"

#include "platform/winapi/Bstr.h"
#include "tests/Components/UnitsEnvironment.h"

String TakeBstr(BSTR aText) {
  String text = BstrToString(aText);
  SysFreeString(aText);
  return text;
}

namespace {

// The plug-in classes linked into the tests read the application object and the screen.
const testing::Environment* const theUnits = testing::AddGlobalTestEnvironment(new TUnitsEnvironment);

}  // namespace
