#include "host/KvSolutionFile.h"

#include <string>

#include <gtest/gtest.h>

namespace {

TEST(SolutionFile, ReadsEveryValue) {
  const TSolutionData solution = ParseSolution(R"({ "sheets": [
    { "material": { "kind": 2, "device": "Zodadid 352-ZID" },
      "dimensions": [3210, 2250, 10, -2147483648, 0, 2147483647],
      "cuts": [[1010, 10, 1010, 2250], [10, 1010, 1010, 1010]] },
    { "material": { "kind": 255, "device": null }, "dimensions": [1, 2, 3, 4, 5, 6], "cuts": [] },
    { "material": { "kind": 0 }, "dimensions": [0, 0, 0, 0, 0, 0], "cuts": [] } ] })");
  ASSERT_EQ(solution.Sheets.size(), 3u);
  const TSolutionSheetData& first = solution.Sheets[0];
  EXPECT_EQ(first.Kind, 2);
  EXPECT_EQ(first.Device, String(u"Zodadid 352-ZID"));
  EXPECT_EQ(first.Dimensions, (std::array<int32_t, 6>{3210, 2250, 10, INT32_MIN, 0, INT32_MAX}));
  ASSERT_EQ(first.Cuts.size(), 2u);
  EXPECT_EQ(first.Cuts[1].X1, 10);
  EXPECT_EQ(first.Cuts[1].Y1, 1010);
  EXPECT_EQ(first.Cuts[1].X2, 1010);
  EXPECT_EQ(first.Cuts[1].Y2, 1010);
  EXPECT_EQ(solution.Sheets[1].Kind, 255);
  EXPECT_FALSE(solution.Sheets[1].Device);
  EXPECT_FALSE(solution.Sheets[2].Device);
}

TEST(SolutionFile, ReadsDeviceNamesAsUtf8) {
  const TSolutionData solution = ParseSolution(
      R"({"sheets": [{"material": {"kind": 2, "device": "Zodadid \u017b\u00f3\u0142w"}, "dimensions": [0,0,0,0,0,0], "cuts": []}]})");
  EXPECT_EQ(solution.Sheets[0].Device, String(u"Zodadid Żółw"));
}

struct TBrokenCase {
  const char* Text;
  const char* Message;
};
void PrintTo(const TBrokenCase& aCase, std::ostream* aOut) { *aOut << aCase.Message; }

class SolutionFileRefuses : public testing::TestWithParam<TBrokenCase> {};

TEST_P(SolutionFileRefuses, NamingThePlace) {
  try {
    ParseSolution(GetParam().Text);
    FAIL() << "accepted";
  } catch (const ESolutionFileError& e) {
    EXPECT_EQ(std::string(e.what()), GetParam().Message);
  }
}

#define SHEET(body) R"({"sheets": [{"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": []}, )" body "]}"

INSTANTIATE_TEST_SUITE_P(
    Cases, SolutionFileRefuses,
    testing::Values(
        TBrokenCase{"[]", "solution: not an object"},
        TBrokenCase{"{}", "sheets: missing"},
        TBrokenCase{R"({"sheets": {}})", "sheets: not an array"},
        TBrokenCase{R"({"sheets": [], "extra": 1})", "extra: unknown key"},
        TBrokenCase{R"({"sheets": [7]})", "sheets[0]: not an object"},
        TBrokenCase{SHEET(R"({"dimensions": [0,0,0,0,0,0], "cuts": []})"), "sheets[1].material: missing"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "cuts": []})"), "sheets[1].dimensions: missing"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0]})"), "sheets[1].cuts: missing"},
        TBrokenCase{SHEET(R"({"material": {}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "sheets[1].material.kind: missing"},
        TBrokenCase{SHEET(R"({"material": {"kind": 256}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "sheets[1].material.kind: not a material kind (an integer from 0 to 255)"},
        TBrokenCase{SHEET(R"({"material": {"kind": -1}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "sheets[1].material.kind: not a material kind (an integer from 0 to 255)"},
        TBrokenCase{SHEET(R"({"material": {"kind": "2"}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "sheets[1].material.kind: not a material kind (an integer from 0 to 255)"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2, "device": 5}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "sheets[1].material.device: not a string or null"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2, "devise": "x"}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "sheets[1].material.devise: unknown key"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0], "cuts": []})"),
                    "sheets[1].dimensions: not an array of 6 values"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,2147483648,0,0], "cuts": []})"),
                    "sheets[1].dimensions[3]: not a 32-bit integer"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,-2147483649,0], "cuts": []})"),
                    "sheets[1].dimensions[4]: not a 32-bit integer"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,1.5], "cuts": []})"),
                    "sheets[1].dimensions[5]: not a 32-bit integer"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,true], "cuts": []})"),
                    "sheets[1].dimensions[5]: not a 32-bit integer"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3]]})"),
                    "sheets[1].cuts[0]: not an array of 4 values"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3,4], [1,2,3e10,4]]})"),
                    "sheets[1].cuts[1][2]: not a 32-bit integer"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3,18446744073709551615]]})"),
                    "sheets[1].cuts[0][3]: not a 32-bit integer"},
        // Numbers beyond a double's range stop the parser, which names them.
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3,4], [5,6,7,-1e400]]})"),
                    "sheets[1].cuts[1][3]: [json.exception.out_of_range.406] number overflow parsing '-1e400'"},
        TBrokenCase{SHEET(R"({"material": {"kind": 1e999}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "sheets[1].material.kind: [json.exception.out_of_range.406] number overflow parsing '1e999'"},
        TBrokenCase{"1e400", "solution: [json.exception.out_of_range.406] number overflow parsing '1e400'"},
        TBrokenCase{R"({"sheets": 5, "sheets": []})", "sheets: duplicate key"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2, "device": null, "kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "sheets[1].material.kind: duplicate key"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "cuts": [], "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "sheets[1].cuts: duplicate key"}));

TEST(SolutionFile, RefusesTextThatIsNotJson) {
  for (const char* text : {"", "{", R"({"sheets": [}])", "{\"sheets\": [\"\xff\"]}"}) {
    try {
      ParseSolution(text);
      ADD_FAILURE() << "accepted " << text;
    } catch (const ESolutionFileError& e) {
      EXPECT_EQ(std::string(e.what()).rfind("not valid JSON: ", 0), 0u) << e.what();
    }
  }
}

TEST(SolutionFile, NamesTheFileItCannotRead) {
  const std::string folder = testing::TempDir();
  const struct {
    std::string path, message;
  } cases[] = {
      {"/nonexistent/solution.json", "/nonexistent/solution.json: cannot open the file"},
      {folder, folder + ": cannot read the file: Is a directory"},
  };
  for (const auto& c : cases) {
    try {
      ReadSolutionFile(c.path);
      ADD_FAILURE() << "accepted " << c.path;
    } catch (const ESolutionFileError& e) {
      EXPECT_EQ(std::string(e.what()), c.message);
    }
  }
}

}  // namespace
