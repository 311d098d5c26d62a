#pragma once
// The 24 values of a plotter information, read through its getters, as name and text.
#include <string>
#include <utility>
#include <vector>

#include "HostInterfaces/uIKvPlotterInfo.h"

// Raises EKvHostError when a getter fails.
std::vector<std::pair<std::string, std::string>> PlotterInfoValues(IKvPlotterInfo& aInfo);
