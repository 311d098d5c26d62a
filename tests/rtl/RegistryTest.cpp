/*
 * Exercises registry access through a TRegistry that each test finds open at \Test: how paths
 * resolve, what a read-only key refuses, how names are listed, and which types and sizes the typed
 * calls take. Typed reads are checked against raw values of a given type and length, and typed
 * writes against raw bytes fetched through the API, so an error made alike in both directions
 * cannot hide. Calls expected to raise go through Caught, which turns the exception into text that
 * compares like a normal result.
 */
#include "platform/rtl/Registry.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "platform/rtl/StringLists.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/RegistryValues.h"

namespace {

// Adds no terminator; a case that wants one puts the NUL in the text and gives the length.
TBytes Wide(std::u16string_view aText) { return WideBytes(aText); }

// aRead answering the text of what it raises instead.
TRead Caught(TRead aRead) {
  // The read is captured by copy, since the returned function outlives the parameter. Other
  // exception types pass through and fail the test.
  return [aRead] {
    try {
      return aRead();
    } catch (const ERegistryException& error) {
      return std::string(error.what());
    }
  };
}

class RtlRegistry : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(fReg.OpenKey(u"\\Test", true)); }

  std::pair<DWORD, TBytes> Stored(const char16_t* aName) {
    // On entry size is the room in data, on return the bytes stored, so a value above 64 bytes
    // fails the expectation.
    DWORD type = 0, size = 64;
    char data[64];
    EXPECT_EQ(RegQueryValueExW(fReg.CurrentKey(), aName, nullptr, &type, reinterpret_cast<BYTE*>(data), &size),
              ERROR_SUCCESS);
    return {type, TBytes(data, size)};
  }

  // Declared before fReg, so it is set up first and torn down after fReg is gone.
  TRegistryScope fScope;
  TRegistry fReg;
};

TEST_F(RtlRegistry, PathsWithABackslashStartAtTheRootOthersAtTheOpenKey) {
  EXPECT_EQ(fReg.CurrentPath(), u"Test");
  ASSERT_TRUE(fReg.OpenKey(u"Below", true));
  EXPECT_EQ(fReg.CurrentPath(), u"Test\\Below");
  EXPECT_TRUE(fReg.KeyExists(u"\\Test\\Below"));
  EXPECT_FALSE(fReg.KeyExists(u"Test"));  // would be Test\Below\Test
  EXPECT_EQ(fReg.CurrentPath(), u"Test\\Below");
  // The leading backslash drops the open path: the result is Other, not Test\Below\Other.
  ASSERT_TRUE(fReg.OpenKey(u"\\Other", true));
  EXPECT_EQ(fReg.CurrentPath(), u"Other");
  EXPECT_FALSE(fReg.OpenKey(u"Missing", false));
  EXPECT_EQ(fReg.CurrentPath(), u"Other");  // a failed open keeps the open key
  fReg.CloseKey();
  EXPECT_EQ(fReg.CurrentKey(), nullptr);
  EXPECT_TRUE(fReg.KeyExists(u"Test\\Below"));  // from the root while none is open
  ASSERT_TRUE(fReg.OpenKey(u"Test", false));
  fReg.SetRootKey(HKEY_CURRENT_USER);
  EXPECT_NE(fReg.CurrentKey(), nullptr);  // the same root leaves it open
}

TEST_F(RtlRegistry, ReadOnlyKeysRefuseWrites) {
  fReg.WriteInteger(u"V", 1);
  // Starts with KEY_WRITE so that the switch to KEY_READ shows; the failed open must not switch
  // it.
  TRegistry reader(KEY_WRITE);
  EXPECT_FALSE(reader.OpenKeyReadOnly(u"\\Missing"));
  EXPECT_EQ(reader.Access(), KEY_WRITE);
  ASSERT_TRUE(reader.OpenKeyReadOnly(u"\\Test"));
  EXPECT_EQ(reader.Access(), KEY_READ);
  EXPECT_EQ(reader.ReadInteger(u"V"), 1);
  EXPECT_EQ(Caught([&] { return reader.WriteInteger(u"V", 2), std::string(); })(), "Failed to set data for 'V'");
}

TEST_F(RtlRegistry, NamesOfSubkeysAndValues) {
  const String longName(300, u'n');
  for (const String& name : {String(u"b"), String(u"A"), longName}) {
    fReg.WriteString(name, u"x");
    // A separate object creates the subkey, because opening it through fReg would move fReg away
    // from \Test.
    TRegistry(KEY_WRITE).OpenKey(u"\\Test\\" + name, true);
  }
  TStringList names;
  fReg.GetKeyNames(names);
  EXPECT_EQ(names.Text(), u"A\r\nb\r\n" + longName + u"\r\n");
  // The list still holds the key names, and the call replaces them. Values come in the order
  // written, b before A, while the keys came sorted without regard to case.
  fReg.GetValueNames(names);
  EXPECT_EQ(names.Text(), u"b\r\nA\r\n" + longName + u"\r\n");
  EXPECT_TRUE(fReg.ValueExists(u"B"));
  EXPECT_FALSE(fReg.ValueExists(u"c"));
}

TEST_F(RtlRegistry, DataTypesAndSizes) {
  const struct {
    DWORD Type;
    TRegDataType Expected;
  } cases[] = {{REG_SZ, rdString},     {REG_EXPAND_SZ, rdExpandString}, {REG_DWORD, rdInteger},
               {REG_BINARY, rdBinary}, {REG_QWORD, rdUnknown},          {REG_MULTI_SZ, rdUnknown}};
  for (const auto& c : cases) {
    PutValue(fReg.CurrentKey(), u"V", c.Type, "abc");
    EXPECT_EQ(fReg.GetDataType(u"V"), c.Expected) << c.Type;
    EXPECT_EQ(fReg.GetDataSize(u"V"), 3);
  }
  // A missing value and a type without a counterpart both answer rdUnknown; only the size of -1
  // tells them apart.
  EXPECT_EQ(fReg.GetDataType(u"None"), rdUnknown);
  EXPECT_EQ(fReg.GetDataSize(u"None"), -1);
}

TEST_F(RtlRegistry, TypedReadsTakeOnlyTheirTypeAndSize) {
  const int32_t fortyTwo = 42;
  const double oneAndAHalf = 1.5;
  // Each reader looks up V when it is called, so it can serve many cases and later the key without
  // V.
  const TRead integer = Caught([this] { return std::to_string(fReg.ReadInteger(u"V")); });
  const TRead boolean = Caught([this] { return std::string(fReg.ReadBool(u"V") ? "true" : "false"); });
  const TRead floating = Caught([this] { return std::to_string(fReg.ReadFloat(u"V")); });
  const TRead text = Caught([this] { return StringToUtf8(fReg.ReadString(u"V")); });
  const TRead expandText = Caught([this] { return StringToUtf8(fReg.ReadExpandString(u"V")); });
  const TRead binary = Caught([this] {
    char buffer[8];
    return std::to_string(fReg.ReadBinaryData(u"V", buffer, sizeof buffer));
  });
  const std::string invalid = "Invalid data type for 'V'";
  const std::string failed = "Failed to get data for 'V'";
  // Too few bytes for a number count as invalid, while 8 bytes for an integer give the message of
  // a failed read. Strings drop an odd last byte: 5 bytes give the two units of "ab". Literals
  // holding NUL bytes carry a length, as they would otherwise end at the first NUL.
  const TReadCase cases[] = {
      {"integer", REG_DWORD, Bytes(&fortyTwo, 4), integer, "42"},
      {"integer of 2 bytes", REG_DWORD, TBytes("\1\0", 2), integer, invalid},
      {"integer of 8 bytes", REG_DWORD, TBytes(8, '\1'), integer, failed},
      {"integer from a string", REG_SZ, Wide(u"42"), integer, invalid},
      {"integer from a binary", REG_BINARY, Bytes(&fortyTwo, 4), integer, invalid},
      {"Boolean 2", REG_DWORD, TBytes("\2\0\0\0", 4), boolean, "true"},
      {"Boolean 0", REG_DWORD, TBytes(4, '\0'), boolean, "false"},
      {"float", REG_BINARY, Bytes(&oneAndAHalf, 8), floating, "1.500000"},
      {"float of 4 bytes", REG_BINARY, TBytes(4, '\0'), floating, invalid},
      {"float from a QWORD", REG_QWORD, Bytes(&oneAndAHalf, 8), floating, invalid},
      {"string", REG_SZ, Wide(std::u16string(u"abc\0", 4)), text, "abc"},
      {"string without terminator", REG_SZ, Wide(u"abc"), text, "abc"},
      {"string of odd length", REG_SZ, Wide(u"ab") + "c", text, "ab"},
      {"string of one byte", REG_SZ, "c", text, ""},
      {"empty string", REG_SZ, "", text, ""},
      {"string up to its NUL", REG_SZ, Wide(std::u16string(u"a\0b", 3)), text, "a"},
      {"expand string as string", REG_EXPAND_SZ, Wide(u"%A%"), text, "%A%"},
      {"string as expand string", REG_SZ, Wide(u"x"), expandText, "x"},
      {"string from an integer", REG_DWORD, Bytes(&fortyTwo, 4), text, invalid},
      {"binary", REG_BINARY, "abc", binary, "3"},
      {"binary of a QWORD", REG_QWORD, TBytes(8, '\0'), binary, "8"},
      {"binary larger than the buffer", REG_BINARY, TBytes(9, '\0'), binary, invalid},
      {"binary from a string", REG_SZ, Wide(u"ab"), binary, invalid},
  };
  ExpectReads(fReg.CurrentKey(), cases);
  ASSERT_TRUE(fReg.OpenKey(u"\\Empty", true));
  for (const TRead& read : {integer, boolean, floating, text}) EXPECT_EQ(read(), failed);
  // For a missing value the binary read answers 0 bytes where the others raise.
  EXPECT_EQ(binary(), "0");
}

TEST_F(RtlRegistry, TypedWritesStoreTheTypeAndBytes) {
  fReg.WriteInteger(u"Integer", -2);
  fReg.WriteBool(u"Bool", true);
  fReg.WriteFloat(u"Float", 1.5);
  fReg.WriteString(u"String", u"ab");
  fReg.WriteExpandString(u"Expand", u"%A%");
  fReg.WriteBinaryData(u"Binary", "xyz", 3);
  const double oneAndAHalf = 1.5;
  EXPECT_EQ(Stored(u"Integer"), std::make_pair(REG_DWORD, TBytes("\xFE\xFF\xFF\xFF")));
  EXPECT_EQ(Stored(u"Bool"), std::make_pair(REG_DWORD, TBytes("\1\0\0\0", 4)));
  EXPECT_EQ(Stored(u"Float"), std::make_pair(REG_BINARY, Bytes(&oneAndAHalf, 8)));
  // The terminator is stored too: "ab" takes three units, 6 bytes.
  EXPECT_EQ(Stored(u"String"), std::make_pair(REG_SZ, Wide(std::u16string(u"ab\0", 3))));
  EXPECT_EQ(Stored(u"Expand"), std::make_pair(REG_EXPAND_SZ, Wide(std::u16string(u"%A%\0", 4))));
  EXPECT_EQ(Stored(u"Binary"), std::make_pair(REG_BINARY, TBytes("xyz")));
  fReg.CloseKey();
  EXPECT_EQ(Caught([&] { return fReg.WriteInteger(u"V", 2), std::string(); })(), "Failed to set data for 'V'");
}

}  // namespace
