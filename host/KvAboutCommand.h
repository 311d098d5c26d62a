#pragma once
// kvhost about: the plug-in's about box over a window of the host's own. On a display it stays
// until it is closed; headless (or with --png) it is closed with Enter once it is painted, after
// its picture was written to the --png file.
#include <ostream>

#include "host/KvHostArgs.h"

// Raises EKvHostError on any failure.
void RunAboutCommand(const TKvHostArgs& aArgs, std::ostream& aOut);
