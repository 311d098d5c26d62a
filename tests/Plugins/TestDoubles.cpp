#include "tests/Plugins/TestDoubles.h"

#include "Foundation/uDvApplication.h"
#include "platform/winapi/Bstr.h"

String TakeBstr(BSTR aText) {
  String text = BstrToString(aText);
  SysFreeString(aText);
  return text;
}

namespace {

// The plug-in classes linked into the tests read the application object.
class TUnitsEnvironment : public testing::Environment {
 public:
  void SetUp() override { uDvApplication::Initialization(); }
  void TearDown() override { uDvApplication::Finalization(); }
};

const testing::Environment* const theUnits = testing::AddGlobalTestEnvironment(new TUnitsEnvironment);

}  // namespace
