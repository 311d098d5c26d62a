/*
 * Checks reads with defaults, 64-bit values, tree deletion and the search for a version key. The
 * fixture opens \Test inside a registry scope, and tests either store raw bytes there or build
 * small key trees, then compare what the class under test answers. The version search runs inside
 * a loaded probe module, because its result depends on the version of the module that calls it.
 * Tests that loop over key trees delete them after each case, so that no case sees the keys of the
 * one before.
 */
#include "Foundation/uDvRegistry.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/winapi/core/Modules.h"
#include "tests/probes/ModuleProbe.h"
#include "tests/probes/ProbeFiles.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/RegistryValues.h"

namespace {

TBytes Wide(std::u16string_view aText) { return WideBytes(aText, true); }

class TDvRegistryTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fReg.OpenKey(u"\\Test", true)); }

  void Put(const char16_t* aName, DWORD aType, const TBytes& aBytes) { PutValue(fReg.CurrentKey(), aName, aType, aBytes); }
  void MakeKeys(std::initializer_list<const char16_t*> aPaths) {
    // A temporary object opens each path, so the key open in fReg stays as it is. A failed
    // assertion here leaves this helper but not the test that called it.
    for (const char16_t* path : aPaths) ASSERT_TRUE(TDvRegistry().OpenKey(path, true)) << StringToUtf8(path);
  }

  // Comes before fReg, so the registry object is destroyed while the scope still stands.
  TRegistryScope fScope;
  TDvRegistry fReg;
};

TEST_F(TDvRegistryTest, ReadsWithDefaults) {
  const int32_t fortyTwo = 42;
  const double half = 0.5;
  // The readers share the value name V and turn their results into text, so that one table can
  // hold cases of different types. A result equal to the default shows that the stored value was
  // refused.
  const TRead integer = [this] { return std::to_string(fReg.ReadIntegerDef(u"V", -1)); };
  // The default is true, so a stored string "0" gives 1: it is refused for its type and not read
  // as a number.
  const TRead boolean = [this] { return std::to_string(fReg.ReadBoolDef(u"V", true)); };
  const TRead floating = [this] { return std::to_string(static_cast<double>(fReg.ReadFloatDef(u"V", -1.0L))); };
  const TRead text = [this] { return StringToUtf8(fReg.ReadStringDef(u"V", u"default")); };
  const TRead int64 = [this] { return std::to_string(fReg.ReadInt64Def(u"V", -1)); };
  // Both type and size must fit. The 64-bit reader takes QWORD or binary data of exactly 8 bytes,
  // so 7 bytes, 9 bytes or a DWORD give -1, while the integer reader turns down 8 binary bytes as
  // well as a DWORD of 2.
  const TReadCase cases[] = {
      {"integer", REG_DWORD, Bytes(&fortyTwo, 4), integer, "42"},
      {"integer from a string", REG_SZ, Wide(u"42"), integer, "-1"},
      {"integer from 8 binary bytes", REG_BINARY, TBytes(8, '\1'), integer, "-1"},
      {"integer of 2 bytes", REG_DWORD, TBytes(2, '\1'), integer, "-1"},
      {"Boolean 2", REG_DWORD, TBytes("\2\0\0\0", 4), boolean, "1"},
      {"Boolean 0", REG_DWORD, TBytes(4, '\0'), boolean, "0"},
      {"Boolean from a string", REG_SZ, Wide(u"0"), boolean, "1"},
      {"float", REG_BINARY, Bytes(&half, 8), floating, "0.500000"},
      {"float of 4 bytes", REG_BINARY, TBytes(4, '\0'), floating, "-1.000000"},
      {"string", REG_SZ, Wide(u"text"), text, "text"},
      {"expand string", REG_EXPAND_SZ, Wide(u"%A%"), text, "%A%"},
      {"empty string", REG_SZ, Wide(u""), text, ""},
      {"string from an integer", REG_DWORD, Bytes(&fortyTwo, 4), text, "default"},
      {"64-bit from QWORD", REG_QWORD, TBytes("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"), int64, "-2"},
      {"64-bit from 8 binary bytes", REG_BINARY, TBytes("\1\0\0\0\0\0\0\0", 8), int64, "1"},
      {"64-bit of 7 bytes", REG_BINARY, TBytes(7, '\1'), int64, "-1"},
      {"64-bit of 9 bytes", REG_QWORD, TBytes(9, '\1'), int64, "-1"},
      {"64-bit from an integer", REG_DWORD, Bytes(&fortyTwo, 4), int64, "-1"},
  };
  ExpectReads(fReg.CurrentKey(), cases);
  // A key without a value V, so every reader has to fall back on its default.
  ASSERT_TRUE(fReg.OpenKey(u"\\Empty", true));
  const std::pair<TRead, std::string> defaults[] = {
      {integer, "-1"}, {boolean, "1"}, {floating, "-1.000000"}, {text, "default"}, {int64, "-1"}};
  for (const auto& [read, expected] : defaults) EXPECT_EQ(read(), expected);
}

TEST_F(TDvRegistryTest, Int64BytesAndErrors) {
  fReg.WriteInt64(u"Q", -2);
  EXPECT_EQ(fReg.ReadInt64(u"Q"), -2);
  // The buffer has room for 16 bytes, so the size that comes back shows how many were really
  // stored.
  DWORD type = 0, size = 16;
  BYTE data[16];
  ASSERT_EQ(RegQueryValueExW(fReg.CurrentKey(), u"Q", nullptr, &type, data, &size), ERROR_SUCCESS);
  EXPECT_EQ(type, REG_QWORD);
  EXPECT_EQ(Bytes(data, size), TBytes("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF"));
  fReg.WriteInt64(u"Big", INT64_MIN + 1);
  EXPECT_EQ(fReg.ReadInt64(u"Big"), INT64_MIN + 1);

  // The lowest byte comes first: 10 32 54 up to 7E reads as 0x7EDCBA9876543210.
  Put(u"Binary", REG_BINARY, TBytes("\x10\x32\x54\x76\x98\xBA\xDC\x7E"));
  EXPECT_EQ(fReg.ReadInt64(u"Binary"), 0x7EDCBA9876543210);
  const int32_t one = 1;
  Put(u"Integer", REG_DWORD, Bytes(&one, 4));
  Put(u"Short", REG_BINARY, "abc");
  // Short has an accepted type but 3 bytes instead of 8, and is reported like a missing value.
  // Integer fails on its type and gets the other message.
  const struct {
    const char16_t* Name;
    std::string Error;
  } errors[] = {
      {u"Missing", "Failed to get data for 'Missing'"},
      {u"Short", "Failed to get data for 'Short'"},
      {u"Integer", "Invalid data type for 'Integer'"},
  };
  for (const auto& e : errors) {
    try {
      fReg.ReadInt64(e.Name);
      ADD_FAILURE() << e.Error;
    } catch (const ERegistryException& error) {
      EXPECT_EQ(std::string(error.what()), e.Error);
    }
    // The variant with a default answers 7 in all three cases where the plain read raises.
    EXPECT_EQ(fReg.ReadInt64Def(e.Name, 7), 7);
  }

  TDvRegistry reader;
  ASSERT_TRUE(reader.OpenKeyReadOnly(u"\\Test"));
  try {
    reader.WriteInt64(u"Q", 1);
    ADD_FAILURE() << "a read-only key took a write";
  } catch (const ERegistryException& error) {
    EXPECT_EQ(std::string(error.what()), "Failed to set data for 'Q'");
  }
}

TEST_F(TDvRegistryTest, DeleteTreeWithAndWithoutTheLeadingBackslash) {
  // The open key decides what a relative path means: with \Test\A open, "B" removes Test\A\B and
  // leaves Test\B alone. An empty path or a lone backslash must answer false and remove nothing,
  // neither the open key nor the whole root.
  const struct {
    const char* Case;
    const char16_t* Open;  // nil: none
    const char16_t* Path;
    bool Answer;
    std::vector<std::u16string> Left;  // of the keys below
  } cases[] = {
      {"absolute, whatever is open", u"\\Test\\A", u"\\Test\\B", true, {u"Test\\A", u"Test\\A\\B"}},
      {"relative, below the open key", u"\\Test\\A", u"B", true, {u"Test\\A", u"Test\\B", u"Test\\B\\C"}},
      {"relative, from the root while none is open", nullptr, u"Test\\B", true, {u"Test\\A", u"Test\\A\\B"}},
      {"missing key", u"\\Test", u"None", false, {u"Test\\A", u"Test\\A\\B", u"Test\\B", u"Test\\B\\C"}},
      {"backslash alone", u"\\Test\\A", u"\\", false, {u"Test\\A", u"Test\\A\\B", u"Test\\B", u"Test\\B\\C"}},
      {"empty with a key open", u"\\Test\\A", u"", false, {u"Test\\A", u"Test\\A\\B", u"Test\\B", u"Test\\B\\C"}},
      {"empty with none open", nullptr, u"", false, {u"Test\\A", u"Test\\A\\B", u"Test\\B", u"Test\\B\\C"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // Parents are created on the way, so two paths yield the four keys that the cases list.
    MakeKeys({u"\\Test\\A\\B", u"\\Test\\B\\C"});
    TDvRegistry registry;
    if (c.Open) {
      ASSERT_TRUE(registry.OpenKey(c.Open, false));
    }
    EXPECT_EQ(registry.DeleteTree(c.Path), c.Answer);
    std::vector<std::u16string> left;
    // Looked up through fresh objects with no key open, so these paths start at the root whatever
    // the case had opened.
    for (const char16_t* path : {u"Test\\A", u"Test\\A\\B", u"Test\\B", u"Test\\B\\C"})
      if (TDvRegistry().KeyExists(path)) left.push_back(path);
    EXPECT_EQ(left, c.Left);
    // Clears what the case left over; the next round builds the same four keys again.
    ASSERT_TRUE(TDvRegistry().DeleteTree(u"\\Test"));
  }
}

// The version search as a module of the given version runs it.
class OpenAppRootKey : public TDvRegistryTest {
 protected:
  struct TOutcome {
    bool Found;
    String Version;
    String OpenPath;
    bool operator==(const TOutcome&) const = default;
  };
  // Loads the probe, calls its exported search and unloads it again. An empty aFirstKey stands for
  // no key opened beforehand. If the module or the export is missing, the outcome stays at false
  // with empty strings, and the test has already failed.
  static TOutcome Search(const char* aProbe, const String& aBase, const String& aFirstKey = u"") {
    TOutcome outcome{};
    const HMODULE module = LoadLibraryW(WidePath(BinFile(aProbe)).c_str());
    EXPECT_NE(module, nullptr);
    // The fatal assertions cannot be used in a function that returns a value, so the early return
    // is written out.
    if (!module) return outcome;
    const auto search = reinterpret_cast<TProbeOpenAppRootKey>(GetProcAddress(module, kProbeOpenAppRootKey));
    EXPECT_NE(search, nullptr);
    if (search) outcome.Found = search(aFirstKey, aBase, outcome.Version, outcome.OpenPath);
    FreeLibrary(module);
    return outcome;
  }
};

TEST_F(OpenAppRootKey, FindsTheCurrentOrTheNewestOlderVersion) {
  // When nothing is found, the version is the module's own, 8.2, and the open path is the base
  // key, or empty if that is missing too. Names such as "8.x" or "8" do not count as versions.
  // 65544 is 65536 + 8, so 65544.1 compares as 8.1 and is accepted for 8.2, yet it is returned as
  // written. In the last case 8.10 beats 8.9 because 10 is greater than 9, although it sorts lower
  // as text.
  const struct {
    const char* Case;
    const char* Probe;
    std::initializer_list<const char16_t*> Keys;
    TOutcome Expected;
  } cases[] = {
      {"missing base key", "test_probe_version.so", {}, {false, u"8.2", u""}},
      {"7.0 and 8.1 for 8.2", "test_probe_version.so", {u"\\Base\\7.0", u"\\Base\\8.1"}, {true, u"8.1", u"Base\\8.1"}},
      {"no version key", "test_probe_version.so", {u"\\Base\\8.x", u"\\Base\\Window Sizes"}, {false, u"8.2", u"Base"}},
      {"the current one", "test_probe_version.so", {u"\\Base\\8.1", u"\\Base\\8.2"}, {true, u"8.2", u"Base\\8.2"}},
      {"newer ones passed over",
       "test_probe_version.so",
       {u"\\Base\\7.9", u"\\Base\\8.0", u"\\Base\\8.1", u"\\Base\\10.0"},
       {true, u"8.1", u"Base\\8.1"}},
      {"0.0 never chosen", "test_probe_version.so", {u"\\Base\\0.0", u"\\Base\\8"}, {false, u"8.2", u"Base"}},
      {"parts keep their low 16 bits", "test_probe_version.so", {u"\\Base\\65544.1"}, {true, u"65544.1", u"Base\\65544.1"}},
      {"numbers, not names, compare", "test_probe_minor11.so", {u"\\Base\\8.9", u"\\Base\\8.10"}, {true, u"8.10", u"Base\\8.10"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    MakeKeys(c.Keys);
    EXPECT_EQ(Search(c.Probe, u"Base"), c.Expected);
    // The answer is not checked, since the first case creates no \Base to delete.
    TDvRegistry().DeleteTree(u"\\Base");
  }
}

TEST_F(OpenAppRootKey, ARelativeBaseKeyIsSearchedBelowTheKeyOpenBefore) {
  MakeKeys({u"\\Software\\Dravel\\8.1"});
  // The base has no leading backslash, so it is found below \Software, and the resulting path
  // names both keys.
  EXPECT_EQ(Search("test_probe_version.so", u"Dravel", u"\\Software"), (TOutcome{true, u"8.1", u"Software\\Dravel\\8.1"}));
}

}  // namespace
