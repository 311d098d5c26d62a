/*
 * Exercises the registry calls on a SQLite file: the answers, the error numbers and what the file
 * holds afterwards. A TRegistryScope gives a test a database of its own, and small helpers wrap
 * the raw calls with keys that close themselves. QueryDatabase and EditDatabase reach the same
 * file past the registry, to see what was stored or to act as another program. Hand-written values
 * need their key's row, so such tests first make a change through the registry calls. Tests of the
 * file's place or state prepare the environment and the file before the call they check.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/registry/Registry.h"
#include "platform/winapi/core/Utf8.h"
#include "tests/support/DebugCapture.h"
#include "tests/support/EnvironmentScope.h"
#include "tests/support/RegistryDatabase.h"
#include "tests/support/RegistryScope.h"
#include "tests/support/NonPlainFiles.h"

namespace {

using TBytes = std::string;

constexpr const char16_t* kShellFolders = u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// The bytes stand in memory order, lowest first on a little-endian machine: 7 becomes 07 00 00 00.
TBytes Dword(uint32_t aValue) { return TBytes(reinterpret_cast<const char*>(&aValue), 4); }

// Sizes are in bytes, two for each UTF-16 unit, and the terminator adds two more: "x" gives 4
// bytes.
TBytes Wide(std::u16string_view aText, bool aWithNul = true) {
  TBytes bytes(reinterpret_cast<const char*>(aText.data()), aText.size() * 2);
  if (aWithNul) bytes += TBytes(2, '\0');
  return bytes;
}

// A key opened or created for the test, closed at the end.
class TKey {
 public:
  TKey() = default;
  explicit TKey(HKEY aKey) : fKey(aKey) {}
  // The source is emptied, so that the key is closed once and not by both objects.
  TKey(TKey&& aOther) noexcept : fKey(aOther.fKey) { aOther.fKey = nullptr; }
  TKey& operator=(TKey&&) = delete;
  ~TKey() {
    if (fKey) RegCloseKey(fKey);
  }
  // Lets a TKey stand wherever the registry calls take an HKEY, which stays owned by the TKey.
  operator HKEY() const { return fKey; }
  HKEY* Out() { return &fKey; }

 private:
  HKEY fKey = nullptr;
};

// A failure is recorded with the path, and the test goes on with a null key. A caller that drops
// the result closes the handle at once, while the key stays in the registry.
TKey Create(HKEY aParent, const char16_t* aPath, REGSAM aAccess = KEY_ALL_ACCESS) {
  TKey key;
  EXPECT_EQ(RegCreateKeyExW(aParent, aPath, 0, nullptr, 0, aAccess, nullptr, key.Out(), nullptr), ERROR_SUCCESS)
      << StringToUtf8(aPath);
  return key;
}

// Answers the status instead of expecting success, as many tests look for a particular error.
LSTATUS Open(HKEY aParent, const char16_t* aPath, TKey& aKey, REGSAM aAccess = KEY_READ) {
  return RegOpenKeyExW(aParent, aPath, 0, aAccess, aKey.Out());
}

LSTATUS Set(HKEY aKey, const char16_t* aName, DWORD aType, const TBytes& aBytes) {
  return RegSetValueExW(aKey, aName, 0, aType, reinterpret_cast<const BYTE*>(aBytes.data()),
                        static_cast<DWORD>(aBytes.size()));
}

// Type and bytes are compared together, so a value that comes back with the right data under
// another type fails.
struct TQueried {
  DWORD Type;
  TBytes Bytes;
  bool operator==(const TQueried&) const = default;
};

// Asks for the size first and then for the data in a buffer of that size. Any failure of the first
// call gives nullopt, so a missing value and a refused one look alike here.
std::optional<TQueried> Query(HKEY aKey, const char16_t* aName) {
  DWORD type = 0, size = 0;
  if (RegQueryValueExW(aKey, aName, nullptr, &type, nullptr, &size) != ERROR_SUCCESS) return std::nullopt;
  TBytes bytes(size, '\0');
  EXPECT_EQ(RegQueryValueExW(aKey, aName, nullptr, &type, reinterpret_cast<BYTE*>(bytes.data()), &size),
            ERROR_SUCCESS);
  return TQueried{type, bytes};
}

// The names that aEnumerate(index, buffer, length) answers until ERROR_NO_MORE_ITEMS.
template <class Enumerate>
std::vector<std::u16string> Names(Enumerate aEnumerate) {
  std::vector<std::u16string> names;
  for (DWORD index = 0;; ++index) {
    char16_t name[256];
    // The length is the buffer's size going in and the name's length coming out, so it is set
    // again for each index.
    DWORD length = 256;
    const LSTATUS status = aEnumerate(index, name, &length);
    if (status == ERROR_NO_MORE_ITEMS) return names;
    EXPECT_EQ(status, ERROR_SUCCESS);
    // Built from the answered length, which does not count the terminator.
    names.emplace_back(name, length);
  }
}

std::vector<std::u16string> SubKeys(HKEY aKey) {
  return Names([&](DWORD aIndex, LPWSTR aName, DWORD* aLength) {
    return RegEnumKeyExW(aKey, aIndex, aName, aLength, nullptr, nullptr, nullptr, nullptr);
  });
}

std::vector<std::u16string> ValueNames(HKEY aKey) {
  return Names([&](DWORD aIndex, LPWSTR aName, DWORD* aLength) {
    return RegEnumValueW(aKey, aIndex, aName, aLength, nullptr, nullptr, nullptr, nullptr);
  });
}

// Opens a read-only connection of its own, so it sees what has been committed to the file and not
// what the registry may hold in memory. Columns are joined by "|" and each row ends with a
// newline: two columns 1 and NULL give "1|NULL\n".
std::string QueryDatabase(const std::string& aPath, const char* aSql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(aPath.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  std::string rows;
  sqlite3_exec(
      db, aSql,
      [](void* aRows, int aCount, char** aValues, char**) {
        auto& text = *static_cast<std::string*>(aRows);
        for (int i = 0; i < aCount; ++i) text += std::string(i ? "|" : "") + (aValues[i] ? aValues[i] : "NULL");
        text += "\n";
        // Anything but 0 would make sqlite3_exec stop after this row.
        return 0;
      },
      &rows, nullptr);
  sqlite3_close(db);
  return rows;
}

// A database without tables, whose texts the registry will keep in aEncoding.
void MakeEmptyDatabase(const std::string& aPath, const char* aEncoding) {
  // SQLite takes the encoding only while the database is still empty. Making a table writes the
  // file and fixes the encoding; dropping it leaves no table behind.
  const std::string sql = "PRAGMA encoding = '" + std::string(aEncoding) + "'; CREATE TABLE t (x); DROP TABLE t;";
  EditDatabase(aPath, sql.c_str());
}

// GoogleTest builds the fixture anew for each test, so no test sees another's keys.
class Registry : public ::testing::Test {
 protected:
  TRegistryScope fRegistry;
};

TEST_F(Registry, KeysAreCreatedOpenedAndNamedWithoutRegardToCase) {
  DWORD disposition = 0;
  TKey created;
  // One call makes all the missing keys on the path.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Software\\Dravel\\Wartość", 0, nullptr, REG_OPTION_NON_VOLATILE,
                            KEY_ALL_ACCESS, nullptr, created.Out(), &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_CREATED_NEW_KEY);
  TKey again;
  // The same path in other case and with a trailing backslash leads to the key made above, the
  // non-ASCII letters folded as well.
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\dravel\\WARTOŚĆ\\", 0, nullptr, 0, KEY_READ, nullptr,
                            again.Out(), &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, REG_OPENED_EXISTING_KEY);

  TKey software;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, u"software", software), ERROR_SUCCESS);
  // "Microsoft" was not made here: it leads to the Shell Folders key, which is there without being
  // stored.
  EXPECT_EQ(SubKeys(software), (std::vector<std::u16string>{u"Dravel", u"Microsoft"}));
  TKey dravel;
  ASSERT_EQ(Open(software, u"DRAVEL", dravel), ERROR_SUCCESS);
  EXPECT_EQ(SubKeys(dravel), std::vector<std::u16string>{u"Wartość"});  // the case it was created with
}

TEST_F(Registry, ValuesKeepTheirTypeAndBytes) {
  const struct {
    DWORD Type;
    TBytes Bytes;
  } cases[] = {
      {REG_SZ, Wide(u"text")},
      {REG_SZ, TBytes("a\0b", 3)},  // odd length, no terminator
      {REG_EXPAND_SZ, Wide(u"%HOME%\\x")},
      {REG_BINARY, TBytes("\x00\x01\xFF", 3)},
      {REG_BINARY, TBytes()},
      {REG_DWORD, TBytes("\x2A\0\0\0", 4)},
      {REG_DWORD, TBytes("\x2A\0", 2)},  // not 4 bytes: kept as it is
      {REG_MULTI_SZ, Wide(std::u16string(u"a\0b\0", 4))},
      {REG_QWORD, TBytes("\xFE\xFF\xFF\xFF\xFF\xFF\xFF\xFF", 8)},
      {5, TBytes("\0\0\0\x2A", 4)},
      {0x12345, TBytes("odd")},
  };
  TKey key = Create(HKEY_CURRENT_USER, u"Types");
  // The cases overwrite one value in turn, so each must replace the type and the length of the one
  // before. The query spells the name in another case.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Type);
    ASSERT_EQ(Set(key, u"Value", c.Type, c.Bytes), ERROR_SUCCESS);
    EXPECT_EQ(Query(key, u"value"), (TQueried{c.Type, c.Bytes}));
  }
}

TEST_F(Registry, ValueNamesIgnoreCaseKeepTheFirstSpellingAndListInWritingOrder) {
  TKey key = Create(HKEY_CURRENT_USER, u"Order");
  // The last name matches the first but for its case: it replaces the data and leaves the first
  // one's spelling and place.
  for (const char16_t* name : {u"Left", u"Top", u"Width", u"", u"LEFT"})
    ASSERT_EQ(Set(key, name, REG_DWORD, TBytes(4, '\1')), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(key), (std::vector<std::u16string>{u"Left", u"Top", u"Width", u""}));
  EXPECT_TRUE(Query(key, nullptr));  // nil names the default value
  ASSERT_EQ(RegDeleteValueW(key, u"top"), ERROR_SUCCESS);
  EXPECT_EQ(RegDeleteValueW(key, u"top"), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
  // Deleting a value leaves the order of the others as it was.
  EXPECT_EQ(ValueNames(key), (std::vector<std::u16string>{u"Left", u"Width", u""}));
}

TEST_F(Registry, QueriesAnswerSizesAndRefuseSmallBuffers) {
  TKey key = Create(HKEY_CURRENT_USER, u"Sizes");
  ASSERT_EQ(Set(key, u"Data", REG_BINARY, "123456"), ERROR_SUCCESS);
  DWORD type = 0, size = 0;
  EXPECT_EQ(RegQueryValueExW(key, u"Data", nullptr, &type, nullptr, &size), ERROR_SUCCESS);
  EXPECT_EQ(size, 6u);
  BYTE buffer[8] = {};
  // One byte short of the six stored: the call refuses and answers the size it needs.
  size = 5;
  EXPECT_EQ(RegQueryValueExW(key, u"Data", nullptr, &type, buffer, &size), static_cast<LSTATUS>(ERROR_MORE_DATA));
  EXPECT_EQ(size, 6u);
  EXPECT_EQ(buffer[0], 0);  // nothing copied
  // A buffer without its size is refused, as the call could not know where to stop.
  EXPECT_EQ(RegQueryValueExW(key, u"Data", nullptr, &type, buffer, nullptr),
            static_cast<LSTATUS>(ERROR_INVALID_PARAMETER));

  char16_t name[5];
  DWORD length = 4;  // "Data" and its NUL need 5
  EXPECT_EQ(RegEnumValueW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LSTATUS>(ERROR_MORE_DATA));
  // Kept in a variable although unused: only the key's four-letter name matters below.
  TKey below = Create(key, u"Long");
  // Four units hold the letters and not the NUL, so the call refuses; five are enough, and the
  // answered length is then 4.
  length = 4;
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LSTATUS>(ERROR_MORE_DATA));
  length = 5;
  EXPECT_EQ(RegEnumKeyExW(key, 0, name, &length, nullptr, nullptr, nullptr, nullptr), ERROR_SUCCESS);
  EXPECT_EQ(length, 4u);
  EXPECT_EQ(RegEnumKeyExW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr),
            static_cast<LSTATUS>(ERROR_NO_MORE_ITEMS));
}

TEST_F(Registry, InfoCountsAndLongestLengths) {
  TKey key = Create(HKEY_CURRENT_USER, u"Info");
  // The returned handles close at once; the keys stay and are counted.
  Create(key, u"A");
  Create(key, u"Longest");
  ASSERT_EQ(Set(key, u"Name", REG_BINARY, TBytes(10, 'x')), ERROR_SUCCESS);
  ASSERT_EQ(Set(key, u"LongerName", REG_BINARY, "x"), ERROR_SUCCESS);
  // Name lengths count characters without a terminator, and data lengths count bytes.
  DWORD subKeys = 0, maxSubKey = 0, values = 0, maxValueName = 0, maxValue = 0;
  ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subKeys, &maxSubKey, nullptr, &values, &maxValueName,
                             &maxValue, nullptr, nullptr),
            ERROR_SUCCESS);
  EXPECT_EQ(subKeys, 2u);
  EXPECT_EQ(maxSubKey, 7u);
  EXPECT_EQ(values, 2u);
  EXPECT_EQ(maxValueName, 10u);
  // The longest data belongs to "Name" and the longest name to "LongerName", so the two maxima
  // come from different values.
  EXPECT_EQ(maxValue, 10u);
}

TEST_F(Registry, ErrorNumbers) {
  // The key is made, but this handle may only read, whatever the same key allows through another
  // handle.
  TKey readOnly = Create(HKEY_CURRENT_USER, u"Errors", KEY_READ);
  TKey parent = Create(HKEY_CURRENT_USER, u"Errors\\Parent");
  Create(parent, u"Child");
  TKey missing, other;
  HKEY closed = nullptr;
  // A raw handle, since the test closes it by hand and a TKey would close it again.
  ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"Errors", 0, KEY_READ, &closed), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(closed), ERROR_SUCCESS);

  // The calls run while the table is built, row by row, so the statuses already exist when the
  // loop compares them. "Errors\\Parent" still has its child when its deletion is tried, which is
  // why that one is denied.
  const struct {
    const char* Call;
    LSTATUS Status;
    DWORD Expected;
  } cases[] = {
      {"open missing key", Open(HKEY_CURRENT_USER, u"Errors\\None", missing), ERROR_FILE_NOT_FOUND},
      {"open without result", RegOpenKeyExW(HKEY_CURRENT_USER, u"Errors", 0, KEY_READ, nullptr),
       ERROR_INVALID_PARAMETER},
      {"open through closed key", Open(closed, u"", other), ERROR_INVALID_HANDLE},
      {"close closed key", RegCloseKey(closed), ERROR_INVALID_HANDLE},
      {"leading backslash", Open(HKEY_CURRENT_USER, u"\\Errors", other), ERROR_BAD_PATHNAME},
      {"doubled backslash", Open(HKEY_CURRENT_USER, u"Errors\\\\Parent", other), ERROR_BAD_PATHNAME},
      {"volatile key", RegCreateKeyExW(HKEY_CURRENT_USER, u"V", 0, nullptr, 1, KEY_READ, nullptr, other.Out(), nullptr),
       ERROR_INVALID_PARAMETER},
      {"query missing value", RegQueryValueExW(parent, u"None", nullptr, nullptr, nullptr, nullptr),
       ERROR_FILE_NOT_FOUND},
      {"write through read key", Set(readOnly, u"X", REG_SZ, Wide(u"x")), ERROR_ACCESS_DENIED},
      {"delete value through read key", RegDeleteValueW(readOnly, u"X"), ERROR_ACCESS_DENIED},
      {"create below read key",
       RegCreateKeyExW(readOnly, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, other.Out(), nullptr),
       ERROR_ACCESS_DENIED},
      {"delete below read key", RegDeleteKeyW(readOnly, u"Parent"), ERROR_ACCESS_DENIED},
      {"tree below read key", SHDeleteKeyW(readOnly, u"Parent"), ERROR_ACCESS_DENIED},
      {"delete key itself", RegDeleteKeyW(parent, u""), ERROR_INVALID_PARAMETER},
      {"delete parent of subkeys", RegDeleteKeyW(HKEY_CURRENT_USER, u"Errors\\Parent"), ERROR_ACCESS_DENIED},
      {"delete missing key", RegDeleteKeyW(HKEY_CURRENT_USER, u"Errors\\None"), ERROR_FILE_NOT_FOUND},
      {"tree of missing key", SHDeleteKeyW(HKEY_CURRENT_USER, u"Errors\\None"), ERROR_FILE_NOT_FOUND},
      {"tree of nothing", SHDeleteKeyW(HKEY_CURRENT_USER, nullptr), ERROR_INVALID_PARAMETER},
      {"tree of a backslash", SHDeleteKeyW(HKEY_CURRENT_USER, u"\\"), ERROR_INVALID_PARAMETER},
      {"data without buffer", RegSetValueExW(parent, u"X", 0, REG_BINARY, nullptr, 4), ERROR_INVALID_PARAMETER},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Status, static_cast<LSTATUS>(c.Expected)) << c.Call;
}

TEST_F(Registry, TrailingBackslashesNameTheKeyBeforeThem) {
  TKey parent = Create(HKEY_CURRENT_USER, u"Joined");
  const struct {
    const char16_t* Path;
    const char16_t* Value;
    DWORD Disposition;
  } cases[] = {{u"Sub\\\\", u"two", REG_CREATED_NEW_KEY},
               {u"Sub\\", u"one", REG_OPENED_EXISTING_KEY},
               {u"SUB\\\\\\", u"three", REG_OPENED_EXISTING_KEY}};
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.Path));
    TKey key;
    DWORD disposition = 0;
    ASSERT_EQ(RegCreateKeyExW(parent, c.Path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Out(), &disposition),
              ERROR_SUCCESS);
    EXPECT_EQ(disposition, c.Disposition);
    ASSERT_EQ(Set(key, c.Value, REG_DWORD, Dword(1)), ERROR_SUCCESS);
  }
  EXPECT_EQ(SubKeys(parent), std::vector<std::u16string>{u"Sub"});
  TKey sub;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Joined\\Sub\\\\", sub), ERROR_SUCCESS);
  EXPECT_EQ(ValueNames(sub), (std::vector<std::u16string>{u"two", u"one", u"three"}));
  // Rows with an empty path are left out. Had a trailing backslash been stored, there would be
  // more than these two rows.
  EXPECT_EQ(QueryDatabase(fRegistry.DatabasePath(), "SELECT path FROM keys WHERE path != '' ORDER BY folded_path"),
            "Joined\nJoined\\Sub\n");
  // Extra backslashes are dropped at the end only; doubled ones inside the path are still an
  // error.
  EXPECT_EQ(Open(parent, u"Sub\\\\Below\\\\", sub), static_cast<LSTATUS>(ERROR_BAD_PATHNAME));
}

TEST_F(Registry, AKeyDeletedWhileOpenAnswersKeyDeleted) {
  TKey key = Create(HKEY_CURRENT_USER, u"Gone\\Soon");
  // The tree is deleted from above while the handle to "Gone\\Soon" is still open.
  ASSERT_EQ(SHDeleteKeyW(HKEY_CURRENT_USER, u"Gone"), ERROR_SUCCESS);
  EXPECT_EQ(Set(key, u"X", REG_SZ, Wide(u"x")), static_cast<LSTATUS>(ERROR_KEY_DELETED));
  EXPECT_EQ(RegQueryValueExW(key, u"X", nullptr, nullptr, nullptr, nullptr), static_cast<LSTATUS>(ERROR_KEY_DELETED));
  TKey below;
  EXPECT_EQ(RegCreateKeyExW(key, u"Below", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, below.Out(), nullptr),
            static_cast<LSTATUS>(ERROR_KEY_DELETED));
  TKey gone;
  // By path the key is simply missing; "deleted" is the answer to those who still hold a handle.
  EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Gone", gone), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Registry, TreeDeletionTakesTheKeyAndEverythingBelowOnly) {
  TKey deep = Create(HKEY_CURRENT_USER, u"App\\8.2\\Window Sizes\\About");
  ASSERT_EQ(Set(deep, u"Left", REG_DWORD, TBytes(4, '\0')), ERROR_SUCCESS);
  // This key and the next begin with "8.2" without lying below it. A match on the bare prefix,
  // without the backslash, would delete them too.
  Create(HKEY_CURRENT_USER, u"App\\8.2x");
  Create(HKEY_CURRENT_USER, u"App\\8.2 Old");
  TKey app = Create(HKEY_CURRENT_USER, u"App");
  ASSERT_EQ(SHDeleteKeyW(app, u"8.2"), ERROR_SUCCESS);
  // Subkeys are listed in name order, not in the order of their creation, so the space comes
  // before the "x".
  EXPECT_EQ(SubKeys(app), (std::vector<std::u16string>{u"8.2 Old", u"8.2x"}));
  ASSERT_EQ(RegDeleteKeyW(app, u"8.2X"), ERROR_SUCCESS);
  EXPECT_EQ(SubKeys(app), std::vector<std::u16string>{u"8.2 Old"});
  // The value under "About" went with its key, leaving no row behind.
  EXPECT_EQ(QueryDatabase(fRegistry.DatabasePath(), "SELECT count(*) FROM key_values"), "0\n");
}

TEST_F(Registry, CopyTreeCopiesValuesAndSubkeysAndKeepsTheSource) {
  TKey source = Create(HKEY_CURRENT_USER, u"App\\8.1\\Window Sizes");
  TKey about = Create(source, u"About");
  ASSERT_EQ(Set(about, u"Left", REG_DWORD, Dword(100)), ERROR_SUCCESS);
  ASSERT_EQ(Set(source, u"Count", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  // Keys without values must be copied as well.
  Create(about, u"Deeper\\Still");
  TKey target = Create(HKEY_CURRENT_USER, u"App\\8.2\\Window Sizes");
  // The target holds the same value name with 2, so the copy has to replace it.
  ASSERT_EQ(Set(target, u"Count", REG_DWORD, Dword(2)), ERROR_SUCCESS);

  TKey app;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, u"App", app), ERROR_SUCCESS);
  ASSERT_EQ(RegCopyTreeW(app, u"8.1\\Window Sizes", target), ERROR_SUCCESS);
  EXPECT_EQ(Query(target, u"Count"), (TQueried{REG_DWORD, Dword(1)}));
  TKey copied;
  ASSERT_EQ(Open(target, u"About", copied), ERROR_SUCCESS);
  EXPECT_EQ(Query(copied, u"Left"), (TQueried{REG_DWORD, Dword(100)}));
  EXPECT_EQ(Open(target, u"About\\Deeper\\Still", copied), ERROR_SUCCESS);
  EXPECT_EQ(Query(about, u"Left"), (TQueried{REG_DWORD, Dword(100)}));

  // Into its own tree: the copy is of the tree as it was.
  ASSERT_EQ(RegCopyTreeW(source, nullptr, about), ERROR_SUCCESS);
  // The target lies inside the source, so a copy that walked on into what it had just written
  // would also make "About\\About" below it.
  EXPECT_EQ(Open(about, u"About\\Deeper\\Still", copied), ERROR_SUCCESS);
  EXPECT_EQ(Open(about, u"About\\About", copied), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));

  TKey readOnly = Create(HKEY_CURRENT_USER, u"App", KEY_READ);
  // Reading is not enough for the key that is copied into.
  EXPECT_EQ(RegCopyTreeW(source, nullptr, readOnly), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  EXPECT_EQ(RegCopyTreeW(app, u"None", target), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
}

TEST_F(Registry, ShellFoldersAnswerTheXdgFoldersOnEachReadAndStoreNothing) {
  TEnvironmentScope data("XDG_DATA_HOME", "/data/one");
  TEnvironmentScope state("XDG_STATE_HOME", "/state/one");
  // The home lies in the test's folder, so the default path that is used further down is known.
  TEnvironmentScope home("HOME", fRegistry.Folder().Native(u"home").c_str());
  TKey folders;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, kShellFolders, folders), ERROR_SUCCESS);
  EXPECT_EQ(Query(folders, u"AppData"), (TQueried{REG_SZ, Wide(u"/data/one")}));
  EXPECT_EQ(Query(folders, u"local appdata"), (TQueried{REG_SZ, Wide(u"/state/one")}));
  // The XDG rules ignore a relative path, so the answer falls back to .local/share in the home.
  // The key stays open across the change, which shows that the variable is read anew for each
  // query.
  data.Set("relative/is/ignored");
  EXPECT_EQ(Query(folders, u"AppData"), (TQueried{REG_SZ, Wide(Utf8ToUtf16(fRegistry.Folder().Native(u"home/.local/share")))}));
  EXPECT_EQ(ValueNames(folders), (std::vector<std::u16string>{u"AppData", u"Local AppData"}));

  EXPECT_EQ(Set(folders, u"AppData", REG_SZ, Wide(u"/x")), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  TKey below;
  EXPECT_EQ(RegCreateKeyExW(folders, u"Below", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, below.Out(), nullptr),
            static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  TKey explorer;
  ASSERT_EQ(Open(HKEY_CURRENT_USER, u"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer", explorer,
                 KEY_ALL_ACCESS),
            ERROR_SUCCESS);
  EXPECT_EQ(SubKeys(explorer), std::vector<std::u16string>{u"Shell Folders"});
  // This handle has every access right, so the refusal comes from the folder key itself and not
  // from the handle.
  EXPECT_EQ(SHDeleteKeyW(explorer, u"Shell Folders"), static_cast<LSTATUS>(ERROR_ACCESS_DENIED));
  // Nothing was read into a file, and a change beside the folders is stored as usual.
  EXPECT_FALSE(std::filesystem::exists(fRegistry.DatabasePath()));
  ASSERT_EQ(Set(explorer, u"Own", REG_SZ, Wide(u"x")), ERROR_SUCCESS);
  // Only the new value is stored; the folder values are not written along with it.
  EXPECT_EQ(QueryDatabase(fRegistry.DatabasePath(), "SELECT name FROM key_values"), "Own\n");
}

TEST_F(Registry, RowsEditedByHandAreReadWithinTheirBytes) {
  TKey key = Create(HKEY_CURRENT_USER, u"Edited");
  // Makes the file and the row of the key, from which the statements below take the key's id.
  ASSERT_EQ(Set(key, u"Seed", REG_SZ, Wide(u"x")), ERROR_SUCCESS);
  EditDatabase(fRegistry.DatabasePath(),
               "INSERT INTO key_values (key_id, name, folded_name, type, data) SELECT id, 'Negative', 'NEGATIVE', -1, "
               "x'01' FROM keys WHERE folded_path = 'EDITED';"
               "INSERT INTO key_values (key_id, name, folded_name, type, data) SELECT id, 'Text', 'TEXT', 1, 'abc' "
               "FROM keys WHERE folded_path = 'EDITED';");
  // The column holds -1, and its low 32 bits are answered as the type.
  EXPECT_EQ(Query(key, u"Negative"), (TQueried{0xFFFFFFFFu, TBytes("\1")}));
  // Data stored as text are answered as their three bytes, without a terminator.
  EXPECT_EQ(Query(key, u"Text"), (TQueried{REG_SZ, TBytes("abc")}));
}

TEST_F(Registry, AnEnumerationWithDataAnswersTheValueAtTheIndexItself) {
  TKey key = Create(HKEY_CURRENT_USER, u"Edited");
  ASSERT_EQ(Set(key, u"First", REG_DWORD, Dword(1)), ERROR_SUCCESS);
  // Folded names that lead to no value and to another value.
  EditDatabase(fRegistry.DatabasePath(),
               "INSERT INTO key_values (key_id, name, folded_name, type, data) SELECT id, 'Alias', 'TARGET', 3, "
               "x'0102' FROM keys WHERE folded_path = 'EDITED';"
               "INSERT INTO key_values (key_id, name, folded_name, type, data) SELECT id, 'Target', 'target', 1, "
               "x'41000000' FROM keys WHERE folded_path = 'EDITED';");
  // Folding "Alias" gives "ALIAS", which no row has, and folding "Target" gives "TARGET", which is
  // the Alias row. An enumeration that looked its data up again by name would fail for the one and
  // answer the wrong bytes for the other.
  const struct {
    const char16_t* Name;
    DWORD Type;
    TBytes Bytes;
  } expected[] = {{u"First", REG_DWORD, Dword(1)}, {u"Alias", REG_BINARY, "\1\2"}, {u"Target", REG_SZ, Wide(u"A")}};
  DWORD index = 0;
  for (const auto& e : expected) {
    SCOPED_TRACE(StringToUtf8(e.Name));
    char16_t name[16];
    DWORD nameLength = 16, type = 0;
    BYTE data[16];
    DWORD size = sizeof(data);
    // Name, type and data are taken in one call, and the index moves on once for each value.
    ASSERT_EQ(RegEnumValueW(key, index++, name, &nameLength, nullptr, &type, data, &size), ERROR_SUCCESS);
    EXPECT_EQ(std::u16string(name, nameLength), e.Name);
    EXPECT_EQ((TQueried{type, TBytes(reinterpret_cast<const char*>(data), size)}), (TQueried{e.Type, e.Bytes}));
  }
}

TEST(RegistryFile, SizesAnsweredWithoutTheDataAreTheBytesThatTheDataReadGives) {
  // A number or a text column answers its text in the database's encoding.
  const struct {
    const char* Encoding;
    // Gives the bytes expected for a text column: "été" is 5 bytes in UTF-8 and 6 in either
    // UTF-16.
    TBytes (*Text)(std::u16string_view);
  } encodings[] = {
      {"UTF-8", [](std::u16string_view aText) { return Utf16ToUtf8(aText); }},
      {"UTF-16le", [](std::u16string_view aText) { return Wide(aText, false); }},
      {"UTF-16be",
       [](std::u16string_view aText) {
         TBytes bytes = Wide(aText, false);
         // Swaps the two bytes of each unit, turning the little-endian bytes into big-endian ones.
         for (size_t i = 0; i + 1 < bytes.size(); i += 2) std::swap(bytes[i], bytes[i + 1]);
         return bytes;
       }},
  };
  for (const auto& encoding : encodings) {
    SCOPED_TRACE(encoding.Encoding);
    TRegistryScope registry;
    // Must come before the first change, while the database has no content and its encoding can
    // still be chosen.
    MakeEmptyDatabase(registry.DatabasePath(), encoding.Encoding);
    TKey key = Create(HKEY_CURRENT_USER, u"Edited");
    // The first change puts the registry's tables into the prepared file.
    ASSERT_EQ(Set(key, u"Seed", REG_BINARY, "\1\2\3"), ERROR_SUCCESS);
    EditDatabase(registry.DatabasePath(),
                 "INSERT INTO key_values (key_id, name, folded_name, type, data) SELECT id, 'Text', 'TEXT', 1, "
                 "'\xC3\xA9t\xC3\xA9' FROM keys WHERE folded_path = 'EDITED';"
                 "INSERT INTO key_values (key_id, name, folded_name, type, data) SELECT id, 'Real', 'REAL', 4, 3.5 "
                 "FROM keys WHERE folded_path = 'EDITED';"
                 "INSERT INTO key_values (key_id, name, folded_name, type, data) SELECT id, 'Integer', 'INTEGER', 4, "
                 "-12345 FROM keys WHERE folded_path = 'EDITED';"
                 "INSERT INTO key_values (key_id, name, folded_name, type, data) SELECT id, 'Big', 'BIG', 3, "
                 "zeroblob(100000) FROM keys WHERE folded_path = 'EDITED';");
    const struct {
      const char16_t* Name;
      TBytes Bytes;
    } cases[] = {{u"Seed", "\1\2\3"},
                 {u"Text", encoding.Text(u"été")},
                 {u"Real", encoding.Text(u"3.5")},
                 {u"Integer", encoding.Text(u"-12345")},
                 {u"Big", TBytes(100000, '\0')}};
    // The values are listed in the order in which they were written, so the index runs along with
    // the cases.
    DWORD index = 0;
    for (const auto& c : cases) {
      SCOPED_TRACE(StringToUtf8(c.Name));
      const DWORD size = static_cast<DWORD>(c.Bytes.size());
      DWORD asked = 0;
      EXPECT_EQ(RegQueryValueExW(key, c.Name, nullptr, nullptr, nullptr, &asked), ERROR_SUCCESS);
      EXPECT_EQ(asked, size);
      // The spare byte at the end must still be 'x' after each read, which shows that nothing is
      // written past the data.
      TBytes buffer(size + 1, 'x');
      // One byte too few must be refused and must answer the full size.
      asked = size - 1;
      EXPECT_EQ(RegQueryValueExW(key, c.Name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &asked),
                static_cast<LSTATUS>(ERROR_MORE_DATA));
      EXPECT_EQ(asked, size);
      EXPECT_EQ(buffer, TBytes(size + 1, 'x')) << "nothing is delivered into a short buffer";
      asked = size;
      EXPECT_EQ(RegQueryValueExW(key, c.Name, nullptr, nullptr, reinterpret_cast<BYTE*>(buffer.data()), &asked),
                ERROR_SUCCESS);
      EXPECT_EQ(buffer, c.Bytes + 'x');
      // Wiped, so that the enumeration below has to deliver the bytes itself.
      buffer.assign(size + 1, 'x');
      char16_t name[16];
      DWORD nameLength = 16;
      asked = 0;
      // Asks for the size alone and leaves the index where it is; the next call reads the same
      // value and moves on.
      EXPECT_EQ(RegEnumValueW(key, index, name, &nameLength, nullptr, nullptr, nullptr, &asked), ERROR_SUCCESS);
      EXPECT_EQ(asked, size);
      nameLength = 16;
      // The size from the call before is passed on as the buffer's size, so the two must agree or
      // this read fails.
      ASSERT_EQ(RegEnumValueW(key, index++, name, &nameLength, nullptr, nullptr,
                              reinterpret_cast<BYTE*>(buffer.data()), &asked),
                ERROR_SUCCESS);
      EXPECT_EQ(std::u16string(name, nameLength), c.Name);
      EXPECT_EQ(buffer, c.Bytes + 'x');
    }
    DWORD longestData = 0;
    ASSERT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
                               &longestData, nullptr, nullptr),
              ERROR_SUCCESS);
    // The large blob is the longest value, and it is measured in bytes whatever the encoding.
    EXPECT_EQ(longestData, 100000u);
  }
}

TEST(RegistryFile, AKeyListsAndDeletesTheKeysBelowItOnly) {
  // In UTF-16LE a key beginning with "P" and U+015C sorts between "P\" and "P]"; a NUL cuts text
  // short for SQL's text functions.
  for (const char* encoding : {"UTF-8", "UTF-16le", "UTF-16be"}) {
    SCOPED_TRACE(encoding);
    TRegistryScope registry;
    MakeEmptyDatabase(registry.DatabasePath(), encoding);
    Create(HKEY_CURRENT_USER, u"P\\Child");
    // U+015C is stored as 5C 01 in UTF-16LE and the backslash as 5C 00, so a bytewise range from
    // "P\\" up to "P]" would take this key in.
    Create(HKEY_CURRENT_USER, u"P\u015C\\Q");
    // Text functions that stop at the NUL would see "Nul" without a backslash and take the row for
    // a key directly below the root.
    EditDatabase(registry.DatabasePath(),
                 "INSERT INTO keys (path, folded_path)"
                 " VALUES ('Nul' || char(0) || '\\Deep', 'NUL' || char(0) || '\\DEEP')");
    // "Software" is listed though this test did not make it, and the row with the NUL is not
    // listed.
    EXPECT_EQ(SubKeys(HKEY_CURRENT_USER), (std::vector<std::u16string>{u"P", u"P\u015C", u"Software"}));
    TKey p;
    ASSERT_EQ(Open(HKEY_CURRENT_USER, u"P", p), ERROR_SUCCESS);
    EXPECT_EQ(SubKeys(p), std::vector<std::u16string>{u"Child"});
    ASSERT_EQ(SHDeleteKeyW(HKEY_CURRENT_USER, u"P"), ERROR_SUCCESS);
    // The key with U+015C, its child and the row with the NUL are left; "P" and its child are
    // gone.
    EXPECT_EQ(QueryDatabase(registry.DatabasePath(), "SELECT count(*) FROM keys"), "3\n");
    TKey kept;
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"P\u015C\\Q", kept), ERROR_SUCCESS);
  }
}

TEST_F(Registry, AnEnumerationSeesEveryChangeMadeSinceItsLastCall) {
  TKey key = Create(HKEY_CURRENT_USER, u"Listed");
  ASSERT_EQ(Set(key, u"b", REG_SZ, Wide(u"x")), ERROR_SUCCESS);
  Create(key, u"b");
  // Asks for a single index and turns every failure into "none", so the end of a list can be
  // compared like a name.
  const auto nameAt = [&](DWORD aIndex, bool aValue) {
    char16_t name[16];
    DWORD length = 16;
    const LSTATUS status =
        aValue ? RegEnumValueW(key, aIndex, name, &length, nullptr, nullptr, nullptr, nullptr)
               : RegEnumKeyExW(key, aIndex, name, &length, nullptr, nullptr, nullptr, nullptr);
    return status == ERROR_SUCCESS ? std::u16string(name, length) : u"none";
  };
  // Both lists are read once before the changes, so that a listing kept from here would show up as
  // stale below.
  for (const bool value : {false, true}) {
    EXPECT_EQ(nameAt(0, value), u"b");
    EXPECT_EQ(nameAt(1, value), u"none");
  }
  // A change of this process, then one of another connection.
  ASSERT_EQ(Set(key, u"c", REG_SZ, Wide(u"x")), ERROR_SUCCESS);
  Create(key, u"c");
  EXPECT_EQ(nameAt(1, false), u"c");
  EXPECT_EQ(nameAt(1, true), u"c");
  // The new key sorts before "b" and takes index 0. The deleted value lets "c" move up to index 0
  // and leaves index 1 empty.
  EditDatabase(fRegistry.DatabasePath(),
               "INSERT INTO keys (path, folded_path) VALUES ('Listed\\a', 'LISTED\\A');"
               "DELETE FROM key_values WHERE folded_name = 'B';");
  EXPECT_EQ(nameAt(0, false), u"a");
  EXPECT_EQ(nameAt(0, true), u"c");
  EXPECT_EQ(nameAt(1, true), u"none");
}

TEST_F(Registry, AnEnumerationOfADatabaseInWalModeSeesAnotherConnectionsChange) {
  TKey key = Create(HKEY_CURRENT_USER, u"Listed");
  ASSERT_EQ(Set(key, u"a", REG_SZ, Wide(u"x")), ERROR_SUCCESS);
  // Made a WAL database by hand: its file's header does not change with a commit.
  EditDatabase(fRegistry.DatabasePath(), "PRAGMA journal_mode = WAL");
  // Counts through the information call, a second path that must notice the change as well as the
  // enumeration does.
  const auto count = [&] {
    DWORD values = 0;
    EXPECT_EQ(RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &values, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS);
    return values;
  };
  // Reading both ways before the insert gives the registry the chance to keep an old state, which
  // the later reads must not show.
  EXPECT_EQ(count(), 1u);
  EXPECT_EQ(ValueNames(key), std::vector<std::u16string>{u"a"});
  EditDatabase(fRegistry.DatabasePath(),
               "INSERT INTO key_values (key_id, name, folded_name, type, data)"
               " SELECT id, 'b', 'B', 1, x'' FROM keys WHERE folded_path = 'LISTED'");
  EXPECT_EQ(count(), 2u);
  EXPECT_EQ(ValueNames(key), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST_F(Registry, ADatabaseCutShortByAnotherHandWhileListedIsNoCrash) {
  // The cuts leave an empty file, part of SQLite's 100-byte header, part of the first page, and
  // 4096 bytes.
  for (const off_t size : {off_t{0}, off_t{30}, off_t{1000}, off_t{4096}}) {
    // A database for each size, in use instead of the fixture's while this object lives.
    TRegistryScope registry;
    {
      // The inner block closes the key before the file is removed and a new change is made.
      TKey key = Create(HKEY_CURRENT_USER, u"Listed");
      for (int i = 0; i < 100; ++i)
        ASSERT_EQ(Set(key, Utf8ToUtf16("v" + std::to_string(i)).c_str(), REG_BINARY, TBytes(100, 'v')),
                  ERROR_SUCCESS);
      // The full listing comes first, so the file is cut while the registry has it in use.
      ASSERT_EQ(ValueNames(key).size(), 100u);
      ASSERT_EQ(truncate(registry.DatabasePath().c_str(), size), 0);
      // What is left may be a header and no tables: whatever it answers, it answers.
      char16_t name[16];
      DWORD length = 16;
      // The status is left unchecked, as more than one answer is acceptable; returning at all is
      // what counts.
      RegEnumValueW(key, 1, name, &length, nullptr, nullptr, nullptr, nullptr);
    }
    std::filesystem::remove(registry.DatabasePath());
    // Once the damaged file is gone, a change must succeed in a new one, whatever state the cut
    // left behind.
    EXPECT_EQ(Set(HKEY_CURRENT_USER, u"After", REG_SZ, Wide(u"x")), ERROR_SUCCESS) << size;
  }
}

TEST_F(Registry, TheDatabaseIsMadeOnTheFirstChangeBelowAnExistingHomeOrConfigFolderOnly) {
  // Paths in the test's folder: the home, the config folder, the folders there beforehand, every
  // path there after the first change (the database last) or the folder that it misses.
  const struct {
    // A null Missing marks a case that must succeed; otherwise it names the folder that the
    // message has to mention.
    const char* Case;
    const char* Home;
    const char* Config;  // nil: XDG_CONFIG_HOME unset
    std::vector<std::string> Before;
    std::vector<std::string> After;
    const char* Missing;
  } cases[] = {
      {"home", "home", nullptr, {"home"},
       {"home", "home/.config", "home/.config/zkwinapi", "home/.config/zkwinapi/registry.sqlite3"}, nullptr},
      {"home with its config folder", "home", nullptr, {"home", "home/.config"},
       {"home", "home/.config", "home/.config/zkwinapi", "home/.config/zkwinapi/registry.sqlite3"}, nullptr},
      {"config folder", "home", "config", {"config"},
       {"config", "config/zkwinapi", "config/zkwinapi/registry.sqlite3"}, nullptr},
      {"missing home", "missing/home", nullptr, {}, {}, "missing/home"},
      {"missing config folder", "home", "config", {"home"}, {"home"}, "config"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TTestFolder folder;
    const auto path = [&](const std::string& aName) { return folder.Native(Utf8ToUtf16(aName)); };
    for (const std::string& before : c.Before) std::filesystem::create_directory(path(before));
    // With this variable set the database would be where it says, so it is unset to let the home
    // and config folders decide.
    TEnvironmentScope named("ZK_REGISTRY_DB", nullptr);
    TEnvironmentScope home("HOME", path(c.Home).c_str());
    TEnvironmentScope config("XDG_CONFIG_HOME", c.Config ? path(c.Config).c_str() : nullptr);
    TKey key;
    // Looking for a key makes no file and no folder, and even without a home it only answers that
    // the key is not there.
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Nothing", key), static_cast<LSTATUS>(ERROR_FILE_NOT_FOUND));
    // Starts after the lookup above, so the one line that is expected comes from the failed
    // creation.
    TDebugCapture debug;
    const LSTATUS created =
        RegCreateKeyExW(HKEY_CURRENT_USER, u"Made", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Out(), nullptr);
    if (!c.Missing) {
      EXPECT_EQ(created, ERROR_SUCCESS);
      EXPECT_TRUE(std::filesystem::is_regular_file(path(c.After.back())));
      struct stat info{};
      ASSERT_EQ(stat(std::filesystem::path(path(c.After.back())).parent_path().c_str(), &info), 0);
      // Only the owner may enter the folder that was made for the database; the mask drops the
      // file type from the mode.
      EXPECT_EQ(info.st_mode & 0777, 0700u);
    } else {
      EXPECT_EQ(created, static_cast<LSTATUS>(ERROR_CANTOPEN));
      ASSERT_EQ(debug.lines.size(), 1u);
      EXPECT_NE(debug.lines[0].find(Utf8ToUtf16("the folder " + path(c.Missing) + " does not exist")),
                std::u16string::npos)
          << StringToUtf8(debug.lines[0]);
    }
    std::vector<std::string> after;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder.Path()))
      after.push_back(std::filesystem::relative(entry.path(), folder.Path()).string());
    // The directory iterator promises no order. The lists in the table are written in sorted
    // order, with the database last.
    std::sort(after.begin(), after.end());
    // In the failing cases this shows that no folder was made on the way.
    EXPECT_EQ(after, c.After);
  }
}

TEST_F(Registry, AFileThatIsNoRegistryIsAClearErrorAndKeepsItsBytes) {
  const struct {
    const char* Name;
    std::function<void(const std::string&)> Make;
  } cases[] = {
      {"text", [](const std::string& aPath) { WriteBytes(aPath, std::string(4096, 'x') + "not a database"); }},
      {"other database", [](const std::string& aPath) { EditDatabase(aPath, "CREATE TABLE notes (text TEXT);"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TRegistryScope registry;
    c.Make(registry.DatabasePath());
    const std::string before = ReadBytes(registry.DatabasePath());
    std::u16string reported;
    // The sink keeps the latest message, and the one before it is put back ahead of the checks on
    // the text.
    const TDebugOutputSink previous = SetDebugOutputSink([&](std::u16string_view aText) { reported = aText; });
    TKey key;
    EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Any", key), static_cast<LSTATUS>(ERROR_BADDB));
    // Writing must be refused like reading, or the calls would turn someone else's file into a
    // registry.
    EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Any", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Out(), nullptr),
              static_cast<LSTATUS>(ERROR_BADDB));
    EXPECT_EQ(Set(HKEY_CURRENT_USER, u"Any", REG_SZ, Wide(u"x")), static_cast<LSTATUS>(ERROR_BADDB));
    SetDebugOutputSink(previous);
    EXPECT_NE(reported.find(Utf8ToUtf16(registry.DatabasePath())), std::u16string::npos) << StringToUtf8(reported);
    EXPECT_EQ(ReadBytes(registry.DatabasePath()), before);
  }
}

TEST_F(Registry, ADamagedRegistryIsAClearErrorAndKeepsItsBytes) {
  // Two hundred keys with values make the file longer than three pages, so that there is a third
  // page to damage.
  for (int i = 0; i < 200; ++i) {
    TKey key = Create(HKEY_CURRENT_USER, Utf8ToUtf16("Key\\" + std::to_string(i)).c_str());
    ASSERT_EQ(Set(key, u"Value", REG_BINARY, TBytes(100, 'v')), ERROR_SUCCESS);
  }
  std::string bytes = ReadBytes(fRegistry.DatabasePath());
  ASSERT_GT(bytes.size(), 3 * 4096u);
  // Bytes 8192 to 12287 are overwritten. The header is left whole, so the damage appears only when
  // the tables are read.
  std::fill(bytes.begin() + 2 * 4096, bytes.begin() + 3 * 4096, '\xA5');  // one page of the tables
  // A second database takes the fixture's place, so the damaged bytes are opened as a new file and
  // not through the connection in use.
  TRegistryScope damaged;
  WriteBytes(damaged.DatabasePath(), bytes);
  TKey key;
  EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Key", key), static_cast<LSTATUS>(ERROR_BADDB));
  EXPECT_EQ(Set(HKEY_CURRENT_USER, u"New", REG_SZ, Wide(u"x")), static_cast<LSTATUS>(ERROR_BADDB));
  EXPECT_EQ(ReadBytes(damaged.DatabasePath()), bytes);
}

TEST_F(Registry, ADatabaseRemovedWhileOpenIsMadeAgain) {
  ASSERT_EQ(Set(HKEY_CURRENT_USER, u"Before", REG_SZ, Wide(u"x")), ERROR_SUCCESS);
  // On Linux a removed file lives on for those who have it open, so an open connection could still
  // answer from it.
  std::filesystem::remove(fRegistry.DatabasePath());
  // The value must be gone at once, although the registry wrote it a moment ago.
  EXPECT_FALSE(Query(HKEY_CURRENT_USER, u"Before"));
  ASSERT_EQ(Set(HKEY_CURRENT_USER, u"After", REG_SZ, Wide(u"x")), ERROR_SUCCESS);
  // The new file holds the later value alone; the earlier one is not brought back.
  EXPECT_EQ(QueryDatabase(fRegistry.DatabasePath(), "SELECT name FROM key_values"), "After\n");
}

TEST(RegistryFile, AChangeAfterTheDatabasesFolderWasMovedGoesToTheFileItsNameLeadsTo) {
  TTestFolder folder;
  std::filesystem::create_directory(folder.Native(u"db"));
  TEnvironmentScope named("ZK_REGISTRY_DB", folder.Native(u"db/registry.sqlite3").c_str());
  ASSERT_EQ(Set(HKEY_CURRENT_USER, u"Before", REG_SZ, Wide(u"x")), ERROR_SUCCESS);
  // The registry has now both written and read the file at its first place.
  ASSERT_TRUE(Query(HKEY_CURRENT_USER, u"Before"));
  // An open file follows the move, while its old name soon leads into a new, empty folder.
  std::filesystem::rename(folder.Native(u"db"), folder.Native(u"moved"));
  std::filesystem::create_directory(folder.Native(u"db"));
  TKey key;
  DWORD disposition = 0;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"After", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Out(),
                            &disposition),
            ERROR_SUCCESS);
  EXPECT_EQ(disposition, static_cast<DWORD>(REG_CREATED_NEW_KEY));
  // The change belongs to the file that the name leads to now, and the moved database does not
  // receive it.
  EXPECT_EQ(QueryDatabase(folder.Native(u"db/registry.sqlite3"), "SELECT path FROM keys"), "After\n");
  EXPECT_EQ(QueryDatabase(folder.Native(u"moved/registry.sqlite3"), "SELECT count(*) FROM keys WHERE path = 'After'"),
            "0\n");
}

TEST_F(Registry, AFileThatCannotBeOpenedIsAClearError) {
  // A folder stands where the file should be, so the database can be neither opened nor made.
  std::filesystem::create_directory(fRegistry.DatabasePath());
  TKey key;
  EXPECT_EQ(Open(HKEY_CURRENT_USER, u"Any", key), static_cast<LSTATUS>(ERROR_CANTOPEN));
  EXPECT_EQ(Set(HKEY_CURRENT_USER, u"Any", REG_SZ, Wide(u"x")), static_cast<LSTATUS>(ERROR_CANTOPEN));
}

TEST(RegistryFile, WhatIsNoPlainFileIsAClearErrorAndStaysWhatItWas) {
  const struct {
    const char* Name;
    // Puts the odd object at the database's path; Kept then tells whether it is still the same
    // object.
    std::function<void(const std::filesystem::path&)> Make;
    std::function<bool(const std::filesystem::path&)> Kept;
  } cases[] = {
      {"named pipe", [](const auto& aPath) { ASSERT_EQ(mkfifo(aPath.c_str(), 0600), 0); },
       [](const auto& aPath) { return IsFifo(aPath); }},
      {"link loop",
       [](const auto& aPath) {
         MakeLinkLoop(aPath.parent_path());
         std::filesystem::create_symlink("loop1", aPath);
       },
       [](const auto& aPath) { return std::filesystem::read_symlink(aPath) == "loop1"; }},
      {"link into a missing folder",
       [](const auto& aPath) { std::filesystem::create_symlink(aPath.parent_path() / "missing/registry", aPath); },
       [](const auto& aPath) {
         return std::filesystem::is_symlink(aPath) && !std::filesystem::exists(aPath.parent_path() / "missing");
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TRegistryScope registry;
    const std::filesystem::path path = registry.DatabasePath();
    c.Make(path);
    std::u16string reported;
    const TDebugOutputSink previous = SetDebugOutputSink([&](std::u16string_view aText) { reported = aText; });
    TKey key;
    // Which error comes depends on the kind of object, so this asks only for a failure.
    EXPECT_NE(Open(HKEY_CURRENT_USER, u"Any", key), ERROR_SUCCESS);
    const LSTATUS set = Set(HKEY_CURRENT_USER, u"Any", REG_SZ, Wide(u"x"));
    SetDebugOutputSink(previous);
    // Either error is acceptable for the change, as long as the message names the path.
    EXPECT_TRUE(set == static_cast<LSTATUS>(ERROR_CANTOPEN) || set == static_cast<LSTATUS>(ERROR_REGISTRY_IO_FAILED))
        << set;
    EXPECT_NE(reported.find(Utf8ToUtf16(path.string())), std::u16string::npos) << StringToUtf8(reported);
    EXPECT_TRUE(c.Kept(path));
  }
}

TEST(RegistryFile, ANameThatReadsAsAUriIsTheFileOfThatName) {
  TTestFolder folder;
  const std::filesystem::path previous = std::filesystem::current_path();
  // The name is relative, so the test works inside its own folder and goes back afterwards.
  std::filesystem::current_path(folder.Native(u""));
  {
    // Read as a URI, this would ask SQLite for a database in memory and leave no file.
    const char* name = "file:registry?mode=memory";
    TEnvironmentScope named("ZK_REGISTRY_DB", name);
    EXPECT_EQ(Set(HKEY_CURRENT_USER, u"Kept", REG_BINARY, "\1"), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_regular_file(name));
    // The leading "./" keeps the check itself from being read as a URI.
    EXPECT_EQ(QueryDatabase(std::string("./") + name, "SELECT name FROM key_values"), "Kept\n");
  }
  std::filesystem::current_path(previous);
}

TEST(RegistryFile, ADatabaseTheUserMayOnlyReadIsReadAndRefusesChanges) {
  TRegistryScope registry;
  const std::string path = registry.DatabasePath();
  ASSERT_EQ(Set(HKEY_CURRENT_USER, u"Kept", REG_BINARY, "\1\2"), ERROR_SUCCESS);
  // The same bytes in another file, so that the database is opened again, as that user.
  std::filesystem::copy_file(path, path + ".copy");
  std::filesystem::rename(path + ".copy", path);
  // Others may read the file and enter its folder but write to neither.
  std::filesystem::permissions(path, std::filesystem::perms(0644));
  std::filesystem::permissions(registry.Folder().Native(u""), std::filesystem::perms(0755));
  const std::string before = ReadBytes(path);
  // Declared after the registry scope, so it ends first and the scope is cleaned up by the user
  // who made it.
  const TNobodyScope nobody;
  if (!nobody.Active()) GTEST_SKIP() << "switching to another user needs root";
  EXPECT_EQ(Query(HKEY_CURRENT_USER, u"Kept"), (TQueried{REG_BINARY, TBytes("\1\2")}));
  EXPECT_EQ(Set(HKEY_CURRENT_USER, u"Kept", REG_BINARY, "\3"), static_cast<LSTATUS>(ERROR_CANTWRITE));
  TKey key;
  EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"New", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, key.Out(), nullptr),
            static_cast<LSTATUS>(ERROR_CANTWRITE));
  // The refused changes must not spoil reading, nor leave a trace in the file, as the next line
  // checks.
  EXPECT_EQ(Query(HKEY_CURRENT_USER, u"Kept"), (TQueried{REG_BINARY, TBytes("\1\2")}));
  EXPECT_EQ(ReadBytes(path), before);
}

TEST_F(Registry, TwoProcessesWritingAtOnceLoseNothing) {
  constexpr int kValues = 150;
  pid_t children[2];
  for (int child = 0; child < 2; ++child) {
    // No registry call of this test comes before the forks, as a SQLite connection must not be
    // carried across one.
    children[child] = fork();
    ASSERT_GE(children[child], 0);
    if (children[child] == 0) {
      // A failed expectation in a child would not reach the parent's test result, so failures are
      // gathered here and told through the exit status.
      bool ok = true;
      for (int i = 0; i < kValues; ++i) {
        HKEY key = nullptr;
        // Both children use the same seven keys, so they also compete to create them.
        const std::u16string path = u"Shared\\" + Utf8ToUtf16(std::to_string(i % 7));
        ok &= RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr) == ERROR_SUCCESS;
        // The child's number keeps the names apart, such as p0-12 and p1-12, so none overwrites
        // another.
        const std::u16string name = Utf8ToUtf16("p" + std::to_string(child) + "-" + std::to_string(i));
        ok &= Set(key, name.c_str(), REG_DWORD, Dword(i)) == ERROR_SUCCESS;
        ok &= RegCloseKey(key) == ERROR_SUCCESS;
      }
      // Leaves without running destructors or exit handlers, which belong to the parent.
      _exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // Two times 150 rows: a lost write would lower the count, and the loop after it checks each
  // value's place and data.
  EXPECT_EQ(QueryDatabase(fRegistry.DatabasePath(), "SELECT count(*) FROM key_values"),
            std::to_string(2 * kValues) + "\n");
  for (int child = 0; child < 2; ++child)
    for (int i = 0; i < kValues; ++i) {
      TKey key;
      ASSERT_EQ(Open(HKEY_CURRENT_USER, (u"Shared\\" + Utf8ToUtf16(std::to_string(i % 7))).c_str(), key),
                ERROR_SUCCESS);
      const std::u16string name = Utf8ToUtf16("p" + std::to_string(child) + "-" + std::to_string(i));
      EXPECT_EQ(Query(key, name.c_str()), (TQueried{REG_DWORD, Dword(i)}));
    }
}

TEST_F(Registry, AChangeThatReturnedIsThereForTheNextProcessAfterAKill) {
  // Each child's registry starts afresh from the file, as another process's would.
  const auto child = [](auto aWork) {
    const pid_t pid = fork();
    if (pid == 0) aWork();
    int status = 0;
    EXPECT_EQ(waitpid(pid, &status, 0), pid);
    return status;
  };
  const int killed = child([] {
    HKEY key = nullptr;
    RegCreateKeyExW(HKEY_CURRENT_USER, u"Kept\\Across", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key, nullptr);
    // Killed as soon as the change has returned, so nothing can be written later by a destructor
    // or at exit.
    if (Set(key, u"Value", REG_DWORD, Dword(7)) == ERROR_SUCCESS) kill(getpid(), SIGKILL);
    // Reached only if the change was refused; the parent then sees a normal exit instead of the
    // kill signal.
    _exit(1);
  });
  ASSERT_TRUE(WIFSIGNALED(killed) && WTERMSIG(killed) == SIGKILL) << "the change failed";
  // A second process with no state from the first, so the value can only come from the file.
  const int read = child([] {
    TKey key;
    _exit(Open(HKEY_CURRENT_USER, u"Kept\\Across", key) == ERROR_SUCCESS &&
                  Query(key, u"Value") == TQueried{REG_DWORD, Dword(7)}
              ? 0
              : 1);
  });
  EXPECT_TRUE(WIFEXITED(read) && WEXITSTATUS(read) == 0) << "the next process does not find the change";
  // The parent checks the stored bytes as well: 7 as four bytes, lowest first.
  EXPECT_EQ(QueryDatabase(fRegistry.DatabasePath(), "SELECT hex(data) FROM key_values"), "07000000\n");
}

TEST_F(Registry, FlushingTakesAnyOpenKeyAndMakesNoDatabase) {
  // Works on the predefined key and, having nothing to write, leaves the folder without a
  // database.
  EXPECT_EQ(RegFlushKey(HKEY_CURRENT_USER), ERROR_SUCCESS);
  EXPECT_FALSE(std::filesystem::exists(fRegistry.DatabasePath()));
  HKEY key = nullptr;
  ASSERT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, u"Flushed", 0, nullptr, 0, KEY_READ, nullptr, &key, nullptr),
            ERROR_SUCCESS);
  // A handle opened for reading only may be flushed.
  EXPECT_EQ(RegFlushKey(key), ERROR_SUCCESS);
  ASSERT_EQ(RegCloseKey(key), ERROR_SUCCESS);
  // The handle was closed on the line before and no longer counts as a key.
  EXPECT_EQ(RegFlushKey(key), static_cast<LSTATUS>(ERROR_INVALID_HANDLE));
}

}  // namespace
