#pragma once
// Seeded random sheets for comparing cut-tree walks: guillotine trees deeper than six levels,
// with noise cuts, duplicate and reversed cuts, zero-width pieces, cuts whose upper end is their
// first one, origins and sizes near both ends of the 32-bit range, and failing host calls.
#include <random>

#include "tests/Plugins/PlotSolutionDouble.h"

void AddRandomSheet(TTestSolution& aSolution, std::mt19937& aRandom);
