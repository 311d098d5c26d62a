// Fuzzes the registry over databases edited by hand: the input builds one (RegistryFuzzInput.h),
// then every key that the root leads to is listed and every value read, through the platform's
// functions and the foundation's registry object. Every answer must agree with the others: the
// counts of a key with its enumeration, a size with the data delivered, the longest lengths with
// what is listed. Where every folded name is the registry's own and the constraints hold, a listed
// key opens and a listed value reads by its name as it enumerates.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "Foundation/uDvRegistry.h"
#include "fuzz/RegistryFuzzInput.h"
#include "platform/rtl/StringLists.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Utf8.h"
#include "platform/winapi/registry/Registry.h"
#include "platform/winapi/registry/RegistryNames.h"

namespace {

// Each rule of the run ends here: a broken one prints aWhat and traps, so the fuzzer records the
// input. Calls with side effects are often made inside the condition, so it must be evaluated in
// every build.
void Check(bool aHolds, const char* aWhat) {
  if (aHolds) return;
  std::fprintf(stderr, "fuzz_registry: %s\n", aWhat);
  __builtin_trap();
}

constexpr int kDepth = 8;                 // levels walked below the root
// Counts the root too. Together with kDepth it bounds the time one input can take.
constexpr int kKeys = 200;                // keys walked in all
constexpr int64_t kZeroBytes = 64 << 10;  // bytes of zero blobs in all

// The registry's schema, with or without its constraints.
std::string Schema(bool aLoose) {
  // The loose form drops NOT NULL and UNIQUE, so that nulls and duplicate folded names can be
  // stored; Build then reports that the constraints do not hold.
  const char* notNull = aLoose ? "" : " NOT NULL";
  return std::string("CREATE TABLE keys (id INTEGER PRIMARY KEY, path TEXT") + notNull + ", folded_path TEXT" +
         notNull + (aLoose ? "" : " UNIQUE") + ");" + "CREATE TABLE key_values (key_id INTEGER" + notNull +
         " REFERENCES keys(id) ON DELETE CASCADE, name TEXT" + notNull + ", folded_name TEXT" + notNull +
         ", type INTEGER" + notNull + ", data BLOB" + notNull + (aLoose ? "" : ", UNIQUE (key_id, folded_name)") +
         "); PRAGMA application_id = 1514885703;";
}

// fold(text): the text as the registry folds what it reads back.
void Fold(sqlite3_context* aContext, int, sqlite3_value** aArguments) {
  // The text must be fetched before its byte count: the fetch converts the value to UTF-8, and the
  // count is then that of the converted text. A null is folded as empty text.
  const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(aArguments[0]));
  const std::string_view bytes = text ? std::string_view(text, sqlite3_value_bytes(aArguments[0])) : "";
  const std::string folded = FoldName(Utf8ToUtf16(bytes));
  // SQLITE_TRANSIENT makes SQLite copy the bytes, since folded is gone when this function returns.
  sqlite3_result_text(aContext, folded.data(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

// Writes one database through its own connection. Insert sets the current statement and place, and
// the Bind overloads fill the parameters ?1, ?2 and so on in the order they are called. The
// destructor closes the connection, so the file is finished when the builder goes out of scope.
class TBuilder {
 public:
  explicit TBuilder(const std::string& aPath) {
    Check(sqlite3_open(aPath.c_str(), &fDb) == SQLITE_OK, "the database cannot be made");
    // Registered before any insert is prepared, because the inserts of Build call fold() in their
    // SQL.
    sqlite3_create_function(fDb, "fold", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr, Fold, nullptr, nullptr);
  }
  ~TBuilder() { sqlite3_close(fDb); }

  void Run(const std::string& aSql) {
    Check(sqlite3_exec(fDb, aSql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK, "the schema is refused");
  }

  // Runs aSql with the binds; a row that the schema refuses is left out.
  template <class Binds>
  void Insert(const char* aSql, Binds aBinds) {
    sqlite3_stmt* statement = nullptr;
    // The SQL itself must always prepare; only the values bound to it come from the input.
    Check(sqlite3_prepare_v2(fDb, aSql, -1, &statement, nullptr) == SQLITE_OK, "an insert is refused");
    fStatement = statement;
    fBound = 0;
    // aBinds must call Bind or BindFolded once for each parameter, in order. fStatement is
    // finalized below, so no Bind may be called outside aBinds.
    aBinds();
    // The result is dropped on purpose. A constraint failure ends this statement only, and the
    // transaction that Build opened goes on with the next row.
    sqlite3_step(statement);
    sqlite3_finalize(statement);
  }

  void Bind(const TFuzzText& aText) {
    const std::string& bytes = aText.Bytes;
    // Both calls take the length in bytes, also for UTF-16, and no terminating NUL is needed, so a
    // text may hold NULs.
    if (aText.Wide)
      sqlite3_bind_text16(fStatement, ++fBound, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
    else
      sqlite3_bind_text(fStatement, ++fBound, bytes.data(), static_cast<int>(bytes.size()), SQLITE_TRANSIENT);
  }
  // A folded text, or null for the one that the statement folds itself.
  void BindFolded(const std::optional<TFuzzText>& aFolded) {
    // The null makes coalesce(?3, fold(?2)) fall through to fold, which gives the registry's own
    // folding of the name just bound.
    if (aFolded)
      Bind(*aFolded);
    else
      sqlite3_bind_null(fStatement, ++fBound);
  }
  void Bind(const TFuzzItem& aItem) {
    const int place = ++fBound;
    switch (aItem.Kind) {
      case TFuzzItem::Blob:
        sqlite3_bind_blob(fStatement, place, aItem.Bytes.Bytes.data(), static_cast<int>(aItem.Bytes.Bytes.size()),
                          SQLITE_TRANSIENT);
        break;
      case TFuzzItem::Text:
        // The text overload advances fBound itself, so the step taken above is undone; otherwise
        // the text would land one parameter too far.
        --fBound;
        Bind(aItem.Bytes);
        break;
      case TFuzzItem::Integer: sqlite3_bind_int64(fStatement, place, static_cast<int64_t>(aItem.Number)); break;
      case TFuzzItem::Real: {
        double real = 0;
        // The eight bytes are taken as a double bit for bit, so any pattern can occur. SQLite
        // stores a NaN as null, which the strict schema refuses.
        std::memcpy(&real, &aItem.Number, sizeof real);
        sqlite3_bind_double(fStatement, place, real);
        break;
      }
      case TFuzzItem::ZeroBlob: {
        // The size is cut to what is left of the budget for this database. With Number 3000 twice,
        // the first blob gets 48000 bytes and the second 65536 - 48000 = 17536.
        const int64_t size = std::min(static_cast<int64_t>(aItem.Number * 16), kZeroBytes - fZeroBytes);
        fZeroBytes += size;
        sqlite3_bind_zeroblob(fStatement, place, static_cast<int>(size));
        break;
      }
      case TFuzzItem::Null: sqlite3_bind_null(fStatement, place); break;
    }
  }
  void Bind(int64_t aNumber) { sqlite3_bind_int64(fStatement, ++fBound, aNumber); }

 private:
  sqlite3* fDb = nullptr;
  sqlite3_stmt* fStatement = nullptr;
  // Place of the last parameter bound. SQLite counts parameters from 1, so it starts at 0 and is
  // raised before each use.
  int fBound = 0;
  int64_t fZeroBytes = 0;
};

// Builds aDatabase in the file aPath; whether its folded names are all the registry's own and its
// constraints hold.
bool Build(const TFuzzDatabase& aDatabase, const std::string& aPath) {
  TBuilder db(aPath);
  // The encoding must be set before the first table is made, as SQLite fixes it then. The journal
  // and syncing are off because the file is thrown away, and one transaction, ended by COMMIT
  // below, holds all the rows.
  db.Run(std::string("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF; PRAGMA encoding = '") +
         TFuzzDatabase::kEncodings[aDatabase.Encoding] + "';" + Schema(aDatabase.Loose) + "BEGIN;");
  bool ownFolding = !aDatabase.Loose;
  for (size_t i = 0; i < aDatabase.Keys.size(); ++i) {
    const TFuzzKey& key = aDatabase.Keys[i];
    // Any folded text given by the input counts as foreign, even if it equals the registry's own
    // or its row is refused.
    ownFolding &= !key.Folded;
    db.Insert("INSERT INTO keys (id, path, folded_path) VALUES (?1, ?2, coalesce(?3, fold(?2)))", [&] {
      // Ids are given by position, from 1, so that values can refer to a key by its index even
      // when other key rows were refused.
      db.Bind(static_cast<int64_t>(i + 1));
      db.Bind(key.Path);
      db.BindFolded(key.Folded);
    });
  }
  for (const TFuzzValue& value : aDatabase.Values) {
    ownFolding &= !value.Folded;
    // An index past the keys makes an orphan value. With three keys, index 2 gives id 3, while
    // index 5 gives id 1005, which no key has.
    const int64_t keyId = value.Key < aDatabase.Keys.size() ? value.Key + 1 : 1000 + value.Key;
    db.Insert(
        "INSERT INTO key_values (key_id, name, folded_name, type, data)"
        " VALUES (?1, ?2, coalesce(?3, fold(?2)), ?4, ?5)",
        [&] {
          db.Bind(keyId);
          db.Bind(value.Name);
          db.BindFolded(value.Folded);
          db.Bind(value.Type);
          db.Bind(value.Data);
        });
  }
  db.Run("COMMIT;");
  return ownFolding;
}

struct TInfo {
  DWORD SubKeys = 0, LongestSubKey = 0, Values = 0, LongestValueName = 0, LongestData = 0;
};

TInfo Info(HKEY aKey) {
  TInfo info;
  Check(RegQueryInfoKeyW(aKey, nullptr, nullptr, nullptr, &info.SubKeys, &info.LongestSubKey, nullptr, &info.Values,
                         &info.LongestValueName, &info.LongestData, nullptr, nullptr) == ERROR_SUCCESS,
        "a key answers no counts");
  return info;
}

// Names are passed to the registry as NUL-terminated strings, so one with a NUL inside would be
// cut there and ask for another name.
bool Nameable(const std::u16string& aName) { return aName.find(u'\0') == aName.npos; }

std::vector<std::u16string> SubKeyNames(HKEY aKey, const TInfo& aInfo) {
  std::vector<std::u16string> names;
  // The longest length leaves out the NUL, hence the one character more.
  std::u16string buffer(aInfo.LongestSubKey + 1, u'\0');
  const auto enumerate = [&](DWORD aIndex, DWORD& aLength) {
    return RegEnumKeyExW(aKey, aIndex, buffer.data(), &aLength, nullptr, nullptr, nullptr, nullptr);
  };
  for (DWORD index = 0; index < aInfo.SubKeys; ++index) {
    DWORD length = static_cast<DWORD>(buffer.size());
    Check(enumerate(index, length) == ERROR_SUCCESS, "a counted subkey does not enumerate in the longest length");
    Check(length <= aInfo.LongestSubKey, "a subkey name is longer than the longest");
    names.emplace_back(buffer.data(), length);
    // length now holds the name's length without its NUL. For a name of 3 characters the call
    // offers room for 3 where 4 are needed, so it must be refused.
    Check(enumerate(index, length) == ERROR_MORE_DATA, "a subkey name and its NUL fit in its length");
  }
  DWORD length = static_cast<DWORD>(buffer.size());
  // The index one past the last must end the enumeration, which shows that the count is not too
  // low.
  Check(enumerate(aInfo.SubKeys, length) == ERROR_NO_MORE_ITEMS, "more subkeys enumerate than are counted");
  return names;
}

struct TValue {
  std::u16string Name;
  DWORD Type = 0;
  std::string Data;
};

std::vector<TValue> Values(HKEY aKey, const TInfo& aInfo) {
  std::vector<TValue> values;
  std::u16string buffer(aInfo.LongestValueName + 1, u'\0');
  std::string data(aInfo.LongestData, '\0');
  // The value at aIndex; its name into aName.
  const auto enumerate = [&](DWORD aIndex, std::u16string& aName, DWORD& aType, char* aData, DWORD& aSize) {
    // Lengths are read and written by the call, so the full room is set again each time.
    DWORD length = static_cast<DWORD>(buffer.size());
    const LSTATUS status = RegEnumValueW(aKey, aIndex, buffer.data(), &length, nullptr, &aType,
                                         reinterpret_cast<BYTE*>(aData), &aSize);
    if (status != ERROR_SUCCESS) return status;
    Check(length <= aInfo.LongestValueName, "a value name is longer than the longest");
    aName.assign(buffer.data(), length);
    return status;
  };
  std::u16string name;
  DWORD type = 0;
  for (DWORD index = 0; index < aInfo.Values; ++index) {
    TValue& value = values.emplace_back();
    DWORD size = aInfo.LongestData;
    Check(enumerate(index, value.Name, value.Type, data.data(), size) == ERROR_SUCCESS,
          "a counted value does not enumerate in the longest lengths");
    value.Data.assign(data.data(), size);
    DWORD sizeOnly = 0;
    // Without a data buffer the call must still succeed and give the same name, type and size.
    Check(enumerate(index, name, type, nullptr, sizeOnly) == ERROR_SUCCESS && name == value.Name &&
              type == value.Type && sizeOnly == size,
          "a value enumerates otherwise without its data");
    // Empty data has no shorter size to try, and size - 1 would wrap round to the largest DWORD.
    if (size == 0) continue;
    DWORD shorter = size - 1;
    // Four bytes offered room for three must be refused, with shorter set back to the 4 needed.
    Check(enumerate(index, name, type, data.data(), shorter) == ERROR_MORE_DATA && shorter == size,
          "a value's data fits in less than its size");
  }
  DWORD size = 0;
  Check(enumerate(aInfo.Values, name, type, nullptr, size) == ERROR_NO_MORE_ITEMS,
        "more values enumerate than are counted");
  return values;
}

// The value read by its name: the data in the size answered for it, and with the registry's own
// folding what the enumeration gave.
void CheckQuery(HKEY aKey, const TValue& aValue, bool aOwnFolding) {
  if (!Nameable(aValue.Name)) return;
  DWORD type = 0, size = 0;
  const LSTATUS status = RegQueryValueExW(aKey, aValue.Name.c_str(), nullptr, &type, nullptr, &size);
  // A folded name from the input need not be what the lookup folds the name to, so the value may
  // be missed.
  if (status == ERROR_FILE_NOT_FOUND && !aOwnFolding) return;
  Check(status == ERROR_SUCCESS, "an enumerated value does not read by its name");
  std::string data(size, '\0');
  DWORD delivered = size;
  Check(RegQueryValueExW(aKey, aValue.Name.c_str(), nullptr, &type, reinterpret_cast<BYTE*>(data.data()),
                         &delivered) == ERROR_SUCCESS &&
            delivered == size,
        "a value's data is not the size answered for it");
  // With foreign folding the lookup may reach another value than the one enumerated, so only the
  // size rule above is kept then.
  Check(!aOwnFolding || (type == aValue.Type && data == aValue.Data), "a value reads otherwise than it enumerates");
}

// The foundation's registry object on the key of aPath: its lists and the typed reads.
void CheckObject(const std::u16string& aPath, const TInfo& aInfo, const std::vector<TValue>& aValues,
                 bool aOwnFolding) {
  TDvRegistry registry(KEY_READ);
  // aPath has no leading backslash, and the root's is empty, so the root is opened as a lone
  // backslash.
  if (!registry.OpenKeyReadOnly(u"\\" + aPath)) {
    Check(!aOwnFolding, "a key does not open by its path");
    return;
  }
  TStringList names;
  registry.GetKeyNames(names);
  Check(names.Count() == static_cast<int>(aInfo.SubKeys), "the object lists another count of subkeys");
  // The same list is used again, so the count also shows that the subkey names were replaced and
  // not added to.
  registry.GetValueNames(names);
  Check(names.Count() == static_cast<int>(aInfo.Values), "the object lists another count of values");
  for (const TValue& value : aValues) {
    if (!Nameable(value.Name)) continue;
    // The typed reads run for every nameable value, whatever its type or size, before the folding
    // is looked at. On a foreign database they need only return; the float is never compared.
    const int32_t integer = registry.ReadIntegerDef(value.Name, -1);
    registry.ReadFloatDef(value.Name, 0);
    const String text = registry.ReadStringDef(value.Name, u"?");
    const int64_t number = registry.ReadInt64Def(value.Name, -1);
    if (!aOwnFolding) continue;
    // What the object makes of the bytes that the enumeration gave.
    Check(registry.GetDataSize(value.Name) == static_cast<int>(value.Data.size()), "the object answers another size");
    const std::string& data = value.Data;
    if (value.Type == REG_DWORD && data.size() == 4) {
      int32_t stored = 0;
      std::memcpy(&stored, data.data(), 4);
      Check(integer == stored, "the object reads another integer");
    }
    if (value.Type == REG_SZ || value.Type == REG_EXPAND_SZ) {
      // An odd last byte is dropped: 7 bytes make 3 characters. The text is then compared up to
      // its first NUL, or whole if it has none.
      String stored(data.size() / 2, u'\0');
      std::memcpy(stored.data(), data.data(), stored.size() * 2);
      Check(text == stored.substr(0, stored.find(u'\0')), "the object reads another string");
    }
    // The 64-bit read is compared only for 8 bytes of a type other than these three.
    const bool classified = value.Type == REG_SZ || value.Type == REG_EXPAND_SZ || value.Type == REG_DWORD;
    if (!classified && data.size() == 8) {
      int64_t stored = 0;
      std::memcpy(&stored, data.data(), 8);
      Check(number == stored, "the object reads another 64-bit number");
    }
  }
}

int gWalked = 0;

// aKey and aPath must name the same key, as the handle serves the platform's functions and the
// path the registry object. The caller keeps and closes aKey.
void Walk(HKEY aKey, const std::u16string& aPath, int aDepth, bool aOwnFolding) {
  if (++gWalked > kKeys) return;
  const TInfo info = Info(aKey);
  const std::vector<std::u16string> names = SubKeyNames(aKey, info);
  const std::vector<TValue> values = Values(aKey, info);
  for (const TValue& value : values) CheckQuery(aKey, value, aOwnFolding);
  CheckObject(aPath, info, values, aOwnFolding);
  // Keys at the last level are still checked themselves; only their subkeys are not opened.
  if (aDepth == kDepth) return;
  for (const std::u16string& name : names) {
    // An empty name stands for the key itself when opened, so the walk would go round on the same
    // key.
    if (name.empty() || !Nameable(name)) continue;
    HKEY key = nullptr;
    const LSTATUS status = RegOpenKeyExW(aKey, name.c_str(), 0, KEY_READ, &key);
    if (status == ERROR_FILE_NOT_FOUND && !aOwnFolding) continue;
    Check(status == ERROR_SUCCESS, "an enumerated subkey does not open");
    Walk(key, ChildPath(aPath, name), aDepth + 1, aOwnFolding);
    Check(RegCloseKey(key) == ERROR_SUCCESS, "a key does not close");
  }
}

// The process id keeps fuzzers running side by side out of each other's files. An empty TMPDIR
// counts as unset.
std::string TempName(const char* aSuffix) {
  const char* dir = getenv("TMPDIR");
  return std::string(dir && *dir ? dir : "/tmp") + "/zk-fuzz-" + std::to_string(getpid()) + aSuffix;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* aData, size_t aSize) {
  static const std::string path = TempName(".registry.sqlite3");
  // Runs once, before the first registry call of the process, so that the registry is pointed at
  // the fuzzed file.
  static const bool named = [] {
    SetDebugOutputSink([](std::u16string_view) {});  // the reasons of failed calls
    return setenv("ZK_REGISTRY_DB", path.c_str(), 1) == 0;
  }();
  Check(named, "the database cannot be named");
  // The path is the same for every input, and CREATE TABLE would fail on the last one's tables. On
  // the first input there may be no file, so the result is not looked at.
  unlink(path.c_str());
  // The builder inside is destroyed on return, which closes its connection before the walk opens
  // the registry.
  const bool ownFolding = Build(DecodeFuzzDatabase(aData, aSize), path);
  gWalked = 0;
  Walk(HKEY_CURRENT_USER, u"", 0, ownFolding);
  return 0;
}
