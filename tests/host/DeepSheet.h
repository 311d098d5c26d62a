#pragma once
// A solution of one sheet whose cut tree needs seven levels, one more than the program has
// letters for: the sheet cannot be plotted.
inline constexpr const char* kDeepSheet = R"({"sheets": [{"material": {"kind": 2},
    "dimensions": [2800, 2070, 15, 15, 0, 0],
    "cuts": [[1415, 15, 1415, 2070], [15, 1015, 1415, 1015], [715, 15, 715, 1015], [15, 515, 715, 515],
             [365, 15, 365, 515], [15, 265, 365, 265], [190, 15, 190, 265]]}]})";
