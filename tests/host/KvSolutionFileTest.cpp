/*
 * Feeds JSON text to the solution reader and compares either the values it returns or the complete
 * text of its refusal. Cases from memory go through ParseSolution, and cases that depend on paths,
 * sizes or devices go through ReadSolutionFile with a folder made for the test. A refusal arrives
 * as an ESolutionFileError, which the Refusal helpers turn into a plain string, so an expected
 * message and the word "accepted" can be checked in the same way. Messages are matched to the last
 * character, so a change to their wording, their column counting or the length of their quotes has
 * to be repeated here.
 */
#include "host/KvSolutionFile.h"

#include "host/KvExcerpt.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using testing::HasSubstr;

// The three sheets differ on purpose: the first carries both 32-bit limits among its dimensions,
// the second has the largest kind and a null device, and the third lists its keys in another
// order. The string joined to the end adds newline, tab, carriage return and space after the
// document, which must not count as further content.
TEST(SolutionFile, ReadsEveryValue) {
  const TSolutionData solution = ParseSolution(R"({ "sheets": [
    { "material": { "kind": 2, "device": "Zodadid 352-ZID" },
      "dimensions": [3210, 2250, 10, -2147483648, 0, 2147483647],
      "cuts": [[1010, 10, 1010, 2250], [10, 1010, 1010, 1010]] },
    { "material": { "kind": 255, "device": null }, "dimensions": [1, 2, 3, 4, 5, 6], "cuts": [] },
    { "cuts": [], "dimensions": [0, 0, 0, 0, 0, 0], "material": { "device": "x", "kind": 0 } } ] } )"
                                               "\n\t\r ");
  // An ASSERT, because the lines below index into Sheets and would read past its end if fewer
  // sheets came back.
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
  // A null device leaves the String false, which is distinct from a device that has a name.
  EXPECT_FALSE(solution.Sheets[1].Device);
  EXPECT_EQ(solution.Sheets[2].Device, String(u"x"));
  EXPECT_TRUE(ParseSolution(R"({"sheets": []})").Sheets.empty());
}

TEST(SolutionFile, ReadsDeviceNamesAsUtf8) {
  const TSolutionData solution = ParseSolution(
      R"({"sheets": [{"material": {"kind": 2, "device": "Zodadid \u017b\u00f3\u0142w ✂"}, "dimensions": [0,0,0,0,0,0], "cuts": []}]})");
  EXPECT_EQ(solution.Sheets[0].Device, String(u"Zodadid Żółw ✂"));
}

// Returns the message of the refusal, or "accepted" if nothing was thrown. Only ESolutionFileError
// is caught, so an exception of another type escapes and fails the test instead of passing for a
// refusal.
std::string Refusal(std::string_view aText) {
  try {
    ParseSolution(aText);
  } catch (const ESolutionFileError& e) {
    return e.what();
  }
  return "accepted";
}

// Text is a std::string and not a C string because some cases hold NUL bytes in the middle of the
// document.
struct TBrokenCase {
  std::string Text;
  std::string Message;
};
// GoogleTest finds this by argument-dependent lookup when it prints a parameter. Without it the
// test listing would show a dump of the object's bytes.
void PrintTo(const TBrokenCase& aCase, std::ostream* aOut) { *aOut << aCase.Message; }

// Has no state of its own; it lets the Format and Json lists below share one test body.
class SolutionFileRefuses : public testing::TestWithParam<TBrokenCase> {};

TEST_P(SolutionFileRefuses, NamingThePlace) { EXPECT_EQ(Refusal(GetParam().Text), GetParam().Message); }

// A good first sheet on the first line, then the sheet of the case on the second from column 3.
#define SHEET(body) "{\"sheets\": [{\"material\": {\"kind\": 2}, \"dimensions\": [0,0,0,0,0,0], \"cuts\": []},\n  " body "]}"

// Mistakes in the structure of a document that is mostly valid JSON. A wrong value is reported
// where it starts, but a missing key at the closing brace of its object: in {"material": {}, ...}
// starting at column 3, that brace is at column 17. An array that is too short is reported at its
// closing bracket (column 53 for five dimensions), and one that is too long at the first surplus
// value (column 56 for seven). An unknown key is reported under the path of the object around it,
// a duplicate key under its own path.
INSTANTIATE_TEST_SUITE_P(
    Format, SolutionFileRefuses,
    testing::Values(
        TBrokenCase{"[]", "line 1, column 1: solution: not an object: ["},
        TBrokenCase{"{}", "line 1, column 2: sheets: missing"},
        TBrokenCase{R"({"sheets": {}})", "line 1, column 12: sheets: not an array: {"},
        TBrokenCase{R"({"sheets": [], "extra": 1})", R"(line 1, column 16: solution: unknown key: "extra")"},
        TBrokenCase{R"({"sheets": [7]})", "line 1, column 13: sheets[0]: not an object: 7"},
        TBrokenCase{SHEET(R"({"dimensions": [0,0,0,0,0,0], "cuts": []})"), "line 2, column 43: sheets[1].material: missing"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "cuts": []})"), "line 2, column 39: sheets[1].dimensions: missing"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0]})"),
                    "line 2, column 56: sheets[1].cuts: missing"},
        TBrokenCase{SHEET(R"({"material": {}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "line 2, column 17: sheets[1].material.kind: missing"},
        TBrokenCase{SHEET(R"({"material": {"kind": 256}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "line 2, column 25: sheets[1].material.kind: not a material kind (an integer from 0 to 255): 256"},
        TBrokenCase{SHEET(R"({"material": {"kind": -1}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "line 2, column 25: sheets[1].material.kind: not a material kind (an integer from 0 to 255): -1"},
        TBrokenCase{SHEET(R"({"material": {"kind": "2"}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    R"(line 2, column 25: sheets[1].material.kind: not a material kind (an integer from 0 to 255): "2")"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2.0}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "line 2, column 25: sheets[1].material.kind: not a material kind (an integer from 0 to 255): 2.0"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2, "device": 5}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "line 2, column 38: sheets[1].material.device: not a string or null: 5"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2, "device": ["x"]}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "line 2, column 38: sheets[1].material.device: not a string or null: ["},
        TBrokenCase{SHEET(R"({"material": {"kind": 2, "devise": "x"}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    R"(line 2, column 28: sheets[1].material: unknown key: "devise")"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0], "cuts": []})"),
                    "line 2, column 53: sheets[1].dimensions: not an array of 6 values"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0,0], "cuts": []})"),
                    "line 2, column 56: sheets[1].dimensions: not an array of 6 values"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,2147483648,0,0], "cuts": []})"),
                    "line 2, column 50: sheets[1].dimensions[3]: not a 32-bit integer: 2147483648"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,-2147483649,0], "cuts": []})"),
                    "line 2, column 52: sheets[1].dimensions[4]: not a 32-bit integer: -2147483649"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,1.5], "cuts": []})"),
                    "line 2, column 54: sheets[1].dimensions[5]: not a 32-bit integer: 1.5"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,true], "cuts": []})"),
                    "line 2, column 54: sheets[1].dimensions[5]: not a 32-bit integer: true"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,null], "cuts": []})"),
                    "line 2, column 54: sheets[1].dimensions[5]: not a 32-bit integer: null"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3]]})"),
                    "line 2, column 73: sheets[1].cuts[0]: not an array of 4 values"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3,4], [1,2,3e10,4]]})"),
                    "line 2, column 83: sheets[1].cuts[1][2]: not a 32-bit integer: 3e10"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3,18446744073709551615]]})"),
                    "line 2, column 74: sheets[1].cuts[0][3]: not a 32-bit integer: 18446744073709551615"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3,[4]]]})"),
                    "line 2, column 74: sheets[1].cuts[0][3]: not a 32-bit integer: ["},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": [[1,2,3,4], [5,6,7,-1e400]]})"),
                    "line 2, column 85: sheets[1].cuts[1][3]: not valid JSON: number too big to be stored in double, "
                    "at: -1e400]]}]}"},
        TBrokenCase{R"({"sheets": [], "sheets": []})", "line 1, column 16: sheets: duplicate key"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2, "device": null, "kind": 2}, "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "line 2, column 44: sheets[1].material.kind: duplicate key"},
        TBrokenCase{SHEET(R"({"material": {"kind": 2}, "cuts": [], "dimensions": [0,0,0,0,0,0], "cuts": []})"),
                    "line 2, column 70: sheets[1].cuts: duplicate key"}));

// Mistakes in the JSON itself. The first problem in reading order wins: in [1 2] the 1 is refused
// as a non-object before the missing comma is noticed. Columns count characters, not bytes: the
// key "ą" is at column 59, although its byte offset is five higher because of the device name
// before it. Texts with a NUL pass their length explicitly, since the constructor from a C string
// would stop at the NUL; the length must change with the text. A backslash in quoted input comes
// out doubled, which keeps it apart from the escapes the message adds.
INSTANTIATE_TEST_SUITE_P(
    Json, SolutionFileRefuses,
    testing::Values(
        TBrokenCase{"", "line 1, column 1: solution: not valid JSON: the document is empty, at the end"},
        TBrokenCase{" \n ", "line 2, column 2: solution: not valid JSON: the document is empty, at the end"},
        TBrokenCase{"{", "line 1, column 2: solution: not valid JSON: missing a name for object member, at the end"},
        TBrokenCase{R"({"sheets": [}])",
                    "line 1, column 13: sheets[0]: not valid JSON: invalid value, at: }]"},
        TBrokenCase{"{\"sheets\": [1 2]}",
                    "line 1, column 13: sheets[0]: not an object: 1"},
        TBrokenCase{"{\"sheets\": []\n  \"x\": 1}",
                    "line 2, column 3: solution: not valid JSON: missing a comma or '}' after an object member, at: \"x\": 1}"},
        TBrokenCase{"{\"sheets\": [\"\xff\"]}",
                    "line 1, column 14: sheets[0]: not valid JSON: invalid encoding in string, at: \\xFF\"]}"},
        TBrokenCase{R"({"sheets": [{"material": {"kind": 2, "device": "Żółw ✂"}, "ą": 1}]})",
                    R"(line 1, column 59: sheets[0]: unknown key: "ą")"},
        TBrokenCase{"{\"sheets\": [] \"x\\\"\" 2}",
                    R"(line 1, column 15: solution: not valid JSON: missing a comma or '}' after an object member, at: "x\\"" 2})"},
        // Anything after the document, a NUL byte too
        TBrokenCase{"{\"sheets\": []} x",
                    "line 1, column 16: solution: not valid JSON: the document root must not be followed by other "
                    "values, at: x"},
        TBrokenCase{std::string("{\"sheets\": []}\n\0", 16),
                    "line 2, column 1: solution: not valid JSON: a NUL byte, at: \\x00"},
        TBrokenCase{std::string("{\"sheets\": []}\0{}", 17),
                    "line 1, column 15: solution: not valid JSON: a NUL byte, at: \\x00{}"},
        TBrokenCase{std::string("{\"sheets\": [\0]}", 15),
                    "line 1, column 13: sheets[0]: not valid JSON: a NUL byte, at: \\x00]}"},
        TBrokenCase{std::string("{\"sheets\": [\"a\0\"]}", 18),
                    "line 1, column 15: sheets[0]: not valid JSON: a NUL byte, at: \\x00\"]}"},
        // Control characters and invisible ones are quoted as escapes.
        TBrokenCase{"{\"sheets\": [], \"\x1b[31m\t\": 1}",
                    "line 1, column 17: solution: not valid JSON: invalid escape character in string, at: "
                    "\\x1B[31m\\t\": 1}"},
        TBrokenCase{"{\"sheets\": [], \"\\u001b[31m\xc2\x85\x7f\": 1}",
                    "line 1, column 16: solution: unknown key: \"\\\\u001b[31m\\u0085\\x7F\""}));

// Input of a megabyte and more must still give a short message, with at most 32 bytes quoted: an
// opening quote and 31 digits, or "0." and 30 digits. The five million digits after "kind"
// overflow a double and are refused as a number, whereas the same digits after "0." stay finite
// and meet the 4096-byte limit. A key of 4000 letters is under that limit, so it is refused as
// unknown. The long runs of brackets are refused at the first one that has no place in the format,
// so their depth is never reached.
TEST(SolutionFile, HostileInputGetsOneShortLine) {
  const std::string big(5'000'000, '1');
  const struct {
    std::string text, message;
  } cases[] = {
      {"{\"" + big + "\": 1}", "line 1, column 2: solution: a key, string or number of more than 4096 bytes: \"" +
                                  big.substr(0, 31) + "..."},
      {"{\"" + std::string(4000, 'k') + "\": 1}",
       "line 1, column 2: solution: unknown key: \"" + std::string(31, 'k') + "..."},
      {R"({"sheets": [{"material": {"kind": 2, "device": ")" + big + "\"}}]}",
       "line 1, column 48: sheets[0].material.device: a key, string or number of more than 4096 bytes: \"" + big.substr(0, 31) + "..."},
      {"{\"sheets\": [{\"material\": {\"kind\": " + big + "}}]}",
       "line 1, column 35: sheets[0].material.kind: not valid JSON: number too big to be stored in double, at: " +
           big.substr(0, 32) + "..."},
      {"{\"sheets\": [{\"material\": {\"kind\": 0." + big + "}}]}",
       "line 1, column 35: sheets[0].material.kind: a key, string or number of more than 4096 bytes: 0." +
           big.substr(0, 30) + "..."},
      {std::string(1'000'000, '['), "line 1, column 1: solution: not an object: ["},
      {"{\"sheets\": " + std::string(1'000'000, '['), "line 1, column 13: sheets[0]: not an object: ["},
      {"{\"sheets\": [{\"cuts\": [" + std::string(1'000'000, '['),
       "line 1, column 24: sheets[0].cuts[0][0]: not a 32-bit integer: ["},
  };
  // The checks are EXPECTs, so one failing case does not hide the ones after it.
  for (const auto& c : cases) {
    const std::string message = Refusal(c.text);
    EXPECT_EQ(message, c.message);
    EXPECT_LE(message.size(), 300u);
    // Where char is signed, the bytes of UTF-8 text beyond ASCII are negative; without ch >= 0
    // they would count as control characters.
    EXPECT_TRUE(std::none_of(message.begin(), message.end(), [](char ch) { return ch >= 0 && ch < 0x20; }));
  }
}

// Past the buffer that the reader keeps: a document of many lines, the mistake on its last.
TEST(SolutionFile, NamesTheLineAndColumnFarIntoTheText) {
  std::string text = "{\"sheets\": [\n";
  const std::string sheet = R"(  {"material": {"kind": 2, "device": "Żółw"}, "dimensions": [1, 2, 3, 4, 5, 6], "cuts": [[1, 2, 3, 4]]},)";
  for (int i = 0; i < 20'000; ++i) text += sheet + "\n";
  text += R"(  {"material": {"kind": 2, "device": "Żółw"}, "dimensions": [1, 2, 3, 4, 5, x]}]})";
  EXPECT_EQ(Refusal(text), "line 20002, column 77: sheets[20000].dimensions[5]: not valid JSON: invalid value, at: x]}]}");
  // The text ends in x]}]}, so the fifth character from the end is the x. With a 6 in its place
  // the dimensions are complete, and the next mistake is the absence of cuts, reported at the
  // sheet's closing brace two columns further on.
  text.replace(text.size() - 5, 1, "6");
  EXPECT_EQ(Refusal(text), "line 20002, column 79: sheets[20000].cuts: missing");
}

// Gives each test a folder of its own, made before the test body and deleted with its contents
// afterwards.
class SolutionFileOnDisk : public testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test's name keep tests apart that run at the same time in separate
    // processes.
    fFolder = std::filesystem::path(testing::TempDir()) / ("kvsolution." + std::to_string(getpid()) + "." +
                                                           testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(fFolder);
  }
  void TearDown() override { std::filesystem::remove_all(fFolder); }

  // Each call overwrites the same solution.json, so a test has one document at a time. The stream
  // is a temporary that closes at the end of its statement, so the text is written out before the
  // path is returned. Binary mode keeps the bytes as given.
  std::string Write(const std::string& aText) {
    const std::string path = (fFolder / "solution.json").string();
    std::ofstream(path, std::ios::binary) << aText;
    return path;
  }
  // Hides the function of the same name above within the tests of this fixture: here the argument
  // is a path, not the document's text.
  static std::string Refusal(const std::string& aPath, uint64_t aMaxSize = kMaxSolutionFileSize) {
    try {
      ReadSolutionFile(aPath, aMaxSize);
    } catch (const ESolutionFileError& e) {
      return e.what();
    }
    return "accepted";
  }

  std::filesystem::path fFolder;
};

TEST_F(SolutionFileOnDisk, ReadsAFile) {
  const std::string path = Write(R"({"sheets": [{"material": {"kind": 1}, "dimensions": [1,2,3,4,5,6], "cuts": [[7,8,9,10]]}]})");
  const TSolutionData solution = ReadSolutionFile(path);
  ASSERT_EQ(solution.Sheets.size(), 1u);
  EXPECT_EQ(solution.Sheets[0].Cuts[0].Y2, 10);
}

// The three failures come at different stages: opening a missing file, reading a folder that did
// open, and parsing text that was read. Each message starts with the path exactly as it was passed
// in.
TEST_F(SolutionFileOnDisk, NamesTheFileItCannotRead) {
  const std::string missing = (fFolder / "missing.json").string();
  const std::string folder = fFolder.string();
  EXPECT_EQ(Refusal(missing), missing + ": cannot open the file");
  EXPECT_EQ(Refusal(folder), folder + ": cannot read the file: Is a directory");
  EXPECT_EQ(Refusal(Write(R"({"sheets": [7]})")), (fFolder / "solution.json").string() + ": line 1, column 13: sheets[0]: not an object: 7");
}

// The device never reports an end, so this returns only because the reader gives up at the first
// bad byte instead of collecting the whole input. The quote holds kMaxExcerptBytes NULs, each
// written as four characters: the limit counts bytes of the input, not of the escaped text.
TEST_F(SolutionFileOnDisk, RefusesAnEndlessDeviceAtOnce) {
  std::string nuls;
  for (size_t i = 0; i < kMaxExcerptBytes; ++i) nuls += "\\x00";
  EXPECT_EQ(Refusal("/dev/zero"), "/dev/zero: line 1, column 1: solution: not valid JSON: a NUL byte, at: " + nuls + "...");
}

TEST_F(SolutionFileOnDisk, RefusesMoreThanTheMaximumSize) {
  const std::string document = R"({"sheets": []})";
  const std::string path = Write(document + std::string(100, ' '));
  // The maximum is inclusive: the file has 14 + 100 = 114 bytes, so a limit of 114 accepts it and
  // 113 does not.
  EXPECT_EQ(Refusal(path, document.size() + 100), "accepted");
  EXPECT_EQ(Refusal(path, document.size() + 99),
            path + ": larger than " + std::to_string(document.size() + 99) + " bytes, the most a solution file may have");

  // A pipe has no size to look at: the reader stops after the maximum.
  for (const size_t spaces : {size_t{100}, size_t{20'000}}) {
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    const std::string text = document + std::string(spaces, ' ');
    // Nothing reads from the pipe yet, so all of the text must fit into its buffer or this write
    // would block for good. Keep that in mind before raising the 20,000 spaces.
    ASSERT_EQ(write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    // The write end has to be closed before the read, or the reader would wait for more after the
    // short text instead of seeing its end.
    close(ends[1]);
    // Names the open descriptor as a path, since ReadSolutionFile takes nothing else.
    const std::string name = "/dev/fd/" + std::to_string(ends[0]);
    // With 100 spaces the text has 114 bytes and passes; with 20,000 it has 20,014 and runs over
    // the limit of 1000.
    EXPECT_EQ(Refusal(name, 1000), spaces < 1000 ? "accepted" : name + ": larger than 1000 bytes, the most a solution file may have");
    close(ends[0]);
  }
}

// The grown file reads as zeros, so a reader that looked at the contents first would complain of a
// NUL byte. Getting the size message instead shows that the size is checked first.
TEST_F(SolutionFileOnDisk, RefusesAFileOverTheLimitBeforeReadingIt) {
  const std::string path = Write("");
  std::filesystem::resize_file(path, kMaxSolutionFileSize + 1);  // sparse: nothing to read
  EXPECT_EQ(Refusal(path), path + ": larger than 268435456 bytes, the most a solution file may have");
}

}  // namespace
