#include "tests/Plugins/TestDoubles.h"

#include "tests/Components/UnitsEnvironment.h"

namespace {

// The plug-in classes linked into the tests read the application object and the screen.
const testing::Environment* const theUnits = testing::AddGlobalTestEnvironment(new TUnitsEnvironment);

}  // namespace
