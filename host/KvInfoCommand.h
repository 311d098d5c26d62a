#pragma once
// kvhost info: the plug-in's identity, features and plotter information.
#include <ostream>

#include "host/KvHostArgs.h"

// Raises EKvHostError on any failure.
void RunInfoCommand(const TKvHostArgs& aArgs, std::ostream& aOut);
