#pragma once
// The solution file that kvhost plots: sheets with their material, dimensions and cuts, as JSON.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/rtl/RtlString.h"

struct TSolutionCutData {
  int32_t X1, Y1, X2, Y2;
};

struct TSolutionSheetData {
  uint8_t Kind = 0;               // material kind ordinal
  std::optional<String> Device;   // plotter name of the material's device; none without one
  std::array<int32_t, 6> Dimensions{};
  std::vector<TSolutionCutData> Cuts;
};

struct TSolutionData {
  std::vector<TSolutionSheetData> Sheets;
};

// A solution file that cannot be read; the message names the file or the place in it.
class ESolutionFileError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The largest solution file read; larger ones are refused.
constexpr uint64_t kMaxSolutionFileSize = uint64_t{256} << 20;
// The longest key, string or number in a solution file, in bytes.
constexpr size_t kMaxSolutionTextLength = 4096;

// Parses the text of a solution file; every value is checked, and a message names the line,
// column and path of the first problem.
TSolutionData ParseSolution(std::string_view aText);
// Reads and parses a solution file of at most aMaxSize bytes, in one pass through a bounded buffer.
TSolutionData ReadSolutionFile(const std::filesystem::path& aFileName, uint64_t aMaxSize = kMaxSolutionFileSize);
