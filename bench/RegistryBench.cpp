// Registry calls beside the raw sqlite3 C API doing the same work: a copy of the registry's own
// database file (the same schema), the PRAGMAs that the registry sets on its connection,
// statements prepared once, one transaction per change. Both files are in a memory file system.
// Setting, querying and listing values (per value, of keys of 1,000 to 100,000 values) and
// creating a key ten names deep.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "bench/BenchFolder.h"
#include "bench/SideBySide.h"
#include "platform/winapi/core/Utf8.h"
#include "platform/winapi/registry/Registry.h"

namespace {

// What the registry keeps on its connection.
constexpr const char* kPragmas = "PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL";

// The registry finds a key or value by its name in upper case (folded_path, folded_name).
std::string Folded(std::string aName) {
  for (char& c : aName)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return aName;
}

void Check(LSTATUS aStatus, const char* aCall) {
  if (aStatus == ERROR_SUCCESS) return;
  std::fprintf(stderr, "%s failed: error %ld\n", aCall, static_cast<long>(aStatus));
  std::exit(1);
}

void Check(sqlite3* aDb, int aCode, int aExpected = SQLITE_OK) {
  if (aCode == aExpected) return;
  std::fprintf(stderr, "sqlite3: %s\n", sqlite3_errmsg(aDb));
  std::exit(1);
}

// A statement prepared once; parameters bound by number, the bound texts and bytes kept by the caller.
class TStatement {
 public:
  TStatement(sqlite3* aDb, const char* aSql) : fDb(aDb) { Check(aDb, sqlite3_prepare_v2(aDb, aSql, -1, &fStatement, nullptr)); }
  ~TStatement() { sqlite3_finalize(fStatement); }
  TStatement(const TStatement&) = delete;
  TStatement& operator=(const TStatement&) = delete;

  TStatement& Bind(int aIndex, const std::string& aText) {
    Check(fDb, sqlite3_bind_text(fStatement, aIndex, aText.data(), static_cast<int>(aText.size()), SQLITE_STATIC));
    return *this;
  }
  TStatement& Bind(int aIndex, int64_t aNumber) {
    Check(fDb, sqlite3_bind_int64(fStatement, aIndex, aNumber));
    return *this;
  }
  TStatement& Bind(int aIndex, const void* aBytes, int aSize) {
    Check(fDb, sqlite3_bind_blob(fStatement, aIndex, aBytes, aSize, SQLITE_STATIC));
    return *this;
  }
  // Whether a row came; past the last the statement is reset.
  bool Step() {
    const int rc = sqlite3_step(fStatement);
    if (rc == SQLITE_ROW) return true;
    Check(fDb, rc, SQLITE_DONE);
    sqlite3_reset(fStatement);
    return false;
  }
  void Run() {
    while (Step()) {
    }
  }
  // The row's column aColumn copied into aBuffer; its size in bytes.
  int Copy(int aColumn, void* aBuffer) const {
    const int size = sqlite3_column_bytes(fStatement, aColumn);
    std::memcpy(aBuffer, sqlite3_column_blob(fStatement, aColumn), size);
    return size;
  }
  int64_t Number(int aColumn) const { return sqlite3_column_int64(fStatement, aColumn); }

 private:
  sqlite3* fDb;
  sqlite3_stmt* fStatement = nullptr;
};

// A registry database of its own, and the raw side's connection to a copy of it, made by Copy
// once the registry has written what both sides start from.
class TDatabases {
 public:
  TDatabases() { Use(); }
  ~TDatabases() { sqlite3_close_v2(fRaw); }
  TDatabases(const TDatabases&) = delete;
  TDatabases& operator=(const TDatabases&) = delete;

  // The registry's calls go to this pair's file.
  void Use() const { setenv("ZK_REGISTRY_DB", fFolder.File("registry.sqlite3").c_str(), 1); }
  sqlite3* Copy() {
    const std::string raw = fFolder.File("raw.sqlite3");
    std::filesystem::copy_file(fFolder.File("registry.sqlite3"), raw);
    Check(fRaw, sqlite3_open_v2(raw.c_str(), &fRaw, SQLITE_OPEN_READWRITE, nullptr));
    Check(fRaw, sqlite3_exec(fRaw, kPragmas, nullptr, nullptr, nullptr));
    return fRaw;
  }

 private:
  TBenchFolder fFolder;
  sqlite3* fRaw = nullptr;
};

HKEY CreatedKey(const char16_t* aPath) {
  HKEY key = nullptr;
  Check(RegCreateKeyExW(HKEY_CURRENT_USER, aPath, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_ALL_ACCESS, nullptr, &key,
                        nullptr),
        "RegCreateKeyExW");
  return key;
}

// The raw side's change: one transaction around the statements of aChange.
class TRawChange {
 public:
  explicit TRawChange(sqlite3* aDb) : fBegin(aDb, "BEGIN IMMEDIATE"), fCommit(aDb, "COMMIT") {}
  template <class Change>
  void operator()(Change&& aChange) {
    fBegin.Run();
    aChange();
    fCommit.Run();
  }

 private:
  TStatement fBegin, fCommit;
};

constexpr const char* kKeyPath = "Software\\Bench";
constexpr const char* kUpsertValue =
    "INSERT INTO key_values (key_id, name, folded_name, type, data) SELECT id, ?1, ?2, ?3, ?4 FROM keys"
    " WHERE folded_path = ?5 ON CONFLICT DO UPDATE SET type = excluded.type, data = excluded.data";
constexpr const char* kSelectValue =
    "SELECT v.type, v.data FROM key_values v JOIN keys k ON k.id = v.key_id"
    " WHERE k.folded_path = ?1 AND v.folded_name = ?2";
constexpr const char* kSelectValues =
    "SELECT v.name, v.type, v.data FROM key_values v JOIN keys k ON k.id = v.key_id"
    " WHERE k.folded_path = ?1 ORDER BY v.rowid";

// A DWORD value written anew each call.
void SetValue(benchmark::State& aState) {
  TDatabases databases;
  const HKEY key = CreatedKey(Utf8ToUtf16(kKeyPath).c_str());
  sqlite3* raw = databases.Copy();
  TRawChange change(raw);
  TStatement upsert(raw, kUpsertValue);
  const std::string name = "Setting", foldedName = Folded(name), foldedPath = Folded(kKeyPath);
  DWORD ours = 0, theirs = 0;
  SideBySide(aState,
             {"ours",
              [&] {
                ++ours;
                Check(RegSetValueExW(key, u"Setting", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&ours), sizeof ours),
                      "RegSetValueExW");
              }},
             {{"sqlite3", [&] {
                 ++theirs;
                 change([&] {
                   upsert.Bind(1, name).Bind(2, foldedName).Bind(3, int64_t{REG_DWORD}).Bind(4, &theirs, sizeof theirs);
                   upsert.Bind(5, foldedPath).Run();
                 });
               }}});
  RegCloseKey(key);
}
BENCHMARK(SetValue);

// A string value of 64 bytes into a buffer of 256.
void QueryValue(benchmark::State& aState) {
  TDatabases databases;
  const HKEY key = CreatedKey(Utf8ToUtf16(kKeyPath).c_str());
  const std::u16string text = u"C:\\Users\\Someone\\Documents\\Plots";
  Check(RegSetValueExW(key, u"Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>((text.size() + 1) * sizeof(char16_t))),
        "RegSetValueExW");
  sqlite3* raw = databases.Copy();
  TStatement select(raw, kSelectValue);
  const std::string foldedName = Folded("Folder"), foldedPath = Folded(kKeyPath);
  BYTE buffer[256];
  DWORD type = 0, size = 0;
  SideBySide(aState,
             {"ours",
              [&] {
                size = sizeof buffer;
                Check(RegQueryValueExW(key, u"Folder", nullptr, &type, buffer, &size), "RegQueryValueExW");
              }},
             {{"sqlite3", [&] {
                 select.Bind(1, foldedPath).Bind(2, foldedName);
                 if (!select.Step()) std::abort();
                 type = static_cast<DWORD>(select.Number(0));
                 size = select.Copy(1, buffer);
                 select.Step();
               }}});
  RegCloseKey(key);
}
BENCHMARK(QueryValue);

// A key whose values are written by the registry once per process, as listing them changes nothing.
class TListedKey {
 public:
  explicit TListedKey(int64_t aValues) : fKey(CreatedKey(Utf8ToUtf16(kKeyPath).c_str())) {
    for (int64_t i = 0; i < aValues; ++i) {
      const std::u16string name = Utf8ToUtf16("Value " + std::to_string(i));
      const DWORD data = static_cast<DWORD>(i);
      Check(RegSetValueExW(fKey, name.c_str(), 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data), sizeof data),
            "RegSetValueExW");
    }
    fRaw = fDatabases.Copy();
  }
  static TListedKey& Of(int64_t aValues) {
    static std::map<int64_t, std::unique_ptr<TListedKey>> keys;
    auto& key = keys[aValues];
    if (!key) key = std::make_unique<TListedKey>(aValues);
    key->fDatabases.Use();
    return *key;
  }
  HKEY Key() const { return fKey; }
  sqlite3* Raw() const { return fRaw; }

 private:
  TDatabases fDatabases;
  HKEY fKey;
  sqlite3* fRaw;
};

// Every value of the key with its name, type and data, by index beside one SELECT stepped.
void ListValues(benchmark::State& aState) {
  const TListedKey& listed = TListedKey::Of(aState.range(0));
  TStatement select(listed.Raw(), kSelectValues);
  const std::string foldedPath = Folded(kKeyPath);
  char16_t name[64];
  char rawName[64];
  BYTE data[16];
  DWORD type = 0;
  SideBySide(
      aState,
      {"ours",
       [&] {
         for (DWORD i = 0; i < aState.range(0); ++i) {
           DWORD nameLength = std::size(name), size = sizeof data;
           Check(RegEnumValueW(listed.Key(), i, name, &nameLength, nullptr, &type, data, &size), "RegEnumValueW");
         }
       }},
      {{"sqlite3", [&] {
          select.Bind(1, foldedPath);
          while (select.Step()) {
            select.Copy(0, rawName);
            type = static_cast<DWORD>(select.Number(1));
            select.Copy(2, data);
          }
        }}},
      aState.range(0));
}
BENCHMARK(ListValues)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

// A new key ten names deep, each name new, under the root.
void CreateKey(benchmark::State& aState) {
  TDatabases databases;
  RegCloseKey(CreatedKey(Utf8ToUtf16(kKeyPath).c_str()));
  sqlite3* raw = databases.Copy();
  TRawChange change(raw);
  TStatement insert(raw, "INSERT INTO keys (path, folded_path) VALUES (?1, ?2) ON CONFLICT DO NOTHING");
  const auto path = [](int aCall) {
    std::string names = "Created " + std::to_string(aCall);
    for (int level = 2; level <= 10; ++level) names += "\\Level " + std::to_string(level);
    return names;
  };
  int ours = 0, theirs = 0;
  SideBySide(aState, {"ours", [&] { RegCloseKey(CreatedKey(Utf8ToUtf16(path(++ours)).c_str())); }},
             {{"sqlite3", [&] {
                 const std::string full = path(++theirs);
                 change([&] {
                   for (size_t end = full.find('\\');; end = full.find('\\', end + 1)) {
                     const std::string level = full.substr(0, end), folded = Folded(level);
                     insert.Bind(1, level).Bind(2, folded).Run();
                     if (end == std::string::npos) break;
                   }
                 });
               }}});
}
BENCHMARK(CreateKey);

}  // namespace
