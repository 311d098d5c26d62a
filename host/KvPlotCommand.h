#pragma once
// kvhost plot SOLUTION OUT: the plug-in writes the program file of a solution read from a file.
#include <ostream>

#include "host/KvHostArgs.h"

// Prints the result and which sheets were marked plotted; answers the exit status: 0 done,
// 1 failed, 2 a bad solution file or a program file that is the solution file (nothing
// written), 3 a failing status of a plug-in call.
// Raises EKvUsageError for an empty OUT path (nothing written), EKvHostError when the plug-in
// cannot be loaded or its Finalize answers other than prDone.
int RunPlotCommand(const TKvHostArgs& aArgs, std::ostream& aOut);
