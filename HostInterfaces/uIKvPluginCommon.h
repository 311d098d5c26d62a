/*
 * Defines the one-byte enumerations and the feature mask that plug-in and host exchange, so their
 * numeric values are fixed.
 */
#pragma once
// The host's plug-in value types: operation result, features, plotter kind and directions.
#include <cstdint>

#include "HostInterfaces/uICommon.h"

enum TKvpResult : uint8_t { prFailed = 0, prDone = 1, prNotSupported = 2 };

// Ordinals are bit positions in TKvpFeatures: feImport with fePlot is 1 + 32 = 33. Bits 8 to 11
// need its 16-bit width.
enum TKvpFeature : uint8_t {
  feImport = 0,
  feExport = 1,
  feSaveResultToFile = 2,
  feBatchSaveResultToFile = 3,
  feBatchSaveResultToFolder = 4,
  fePlot = 5,
  feBatchPlot = 6,
  feSavePlotToFile = 7,
  feBatchSavePlotToFile = 8,
  feBatchSavePlotToFolder = 9,
  feConfigure = 10,
  feAbout = 11,
};
constexpr unsigned kKvpFeatureCount = 12;
using TKvpFeatures = uint16_t;

enum TKvPlotterType : uint8_t { ptUnknown = 0, ptCNC = 1 };
enum TKvAxisDirection : uint8_t { adWest = 0, adNorth = 1, adEast = 2, adSouth = 3 };
enum TKvMoveDirection : uint8_t { mdAlongX = 0, mdAlongY = 1, mdAny = 2 };
