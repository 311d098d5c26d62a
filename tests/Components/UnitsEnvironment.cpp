/*
 * Hands the environment to GoogleTest, which owns and deletes it.
 */
#include "tests/Components/UnitsEnvironment.h"

namespace {

const auto* const environment = ::testing::AddGlobalTestEnvironment(new TUnitsEnvironment);

}  // namespace
