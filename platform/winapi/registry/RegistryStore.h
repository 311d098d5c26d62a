#pragma once
// The SQLite database that keeps HKEY_CURRENT_USER. Tables (plain for the sqlite3 shell):
//   keys(id, path, folded_path)                     one row per key, by path; '' is the root
//   key_values(key_id, name, folded_name, type, data)  the values of each key, data as bytes
// Not thread-safe: the registry calls it under one lock. Failures throw TRegistryError.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/winapi/core/WinTypes.h"

struct sqlite3;
struct sqlite3_file;
struct sqlite3_stmt;

// A failed registry call and its Windows error number.
struct TRegistryError {
  DWORD Code;
};

[[noreturn]] inline void FailRegistry(DWORD aCode) { throw TRegistryError{aCode}; }

// A file's device and inode numbers.
using TFileIdentity = std::pair<uint64_t, uint64_t>;
// What changes of a file's own when a name of it goes or comes: its link count and change time
// (seconds, nanoseconds).
using TFileLinks = std::tuple<uint64_t, int64_t, int64_t>;

struct TRegValue {
  std::u16string Name;
  DWORD Type = 0;
  std::vector<BYTE> Data;  // empty when only the size was read
  uint64_t Size = 0;       // of the data
};

// A value with all its data.
TRegValue ValueWithData(std::u16string aName, DWORD aType, std::vector<BYTE> aData);

class TRegistryStore {
 public:
  TRegistryStore();
  TRegistryStore(const TRegistryStore&) = delete;
  TRegistryStore& operator=(const TRegistryStore&) = delete;

  // What a value's data is read up to: the most bytes wanted, or kNoData for its size only, so
  // that a huge value is not read for its size.
  static constexpr int64_t kNoData = -1;
  // The most bytes of a value's data that a listing keeps.
  static constexpr int64_t kListedData = 4096;

  // The database file: ZK_REGISTRY_DB when set, else the one below the XDG config folder.
  static std::string DatabasePath();

  // One registry call, from its start to its end: the database is looked up once, and what the
  // call reads is one read transaction, ended with the call or by a change.
  class TCall {
   public:
    explicit TCall(TRegistryStore& aStore) : fStore(aStore) {}
    TCall(const TCall&) = delete;
    TCall& operator=(const TCall&) = delete;
    ~TCall() { fStore.EndCall(); }

   private:
    TRegistryStore& fStore;
  };

  // What the database file's header (its format versions, change counter, size and free list)
  // and this connection's changes were when something was read; in a WAL database, whose header
  // need not change, its data version too.
  struct TChangeStamp {
    std::array<unsigned char, 22> Header{};
    int64_t Changes = 0;
    int64_t Version = 0;
    bool operator==(const TChangeStamp&) const = default;
  };

  // A key's list as read last: whether the key was stored, and its items.
  template <class Item>
  struct TListing {
    bool Valid = false;  // while the database stays as it was stamped
    std::u16string Path;
    TChangeStamp Stamp;
    bool Stored = false;
    std::vector<Item> Items;
  };

  // A listed value and its row.
  struct TValueRow {
    int64_t Row;
    TRegValue Value;
  };

  // Reads. Until something is stored (no file yet) only the root key exists.
  bool KeyStored(std::u16string_view aPath);
  // The values in the order of their first writing.
  std::vector<TRegValue> Values(std::u16string_view aPath, int64_t aMostData);
  std::optional<TRegValue> Value(std::u16string_view aPath, std::u16string_view aName, int64_t aMostData);
  // The names of the subkeys in folded order, with aAlso among them where none of its folding is
  // stored (none when empty), and the values as Values lists them, each with its data up to
  // kListedData bytes. A listing is read again only when the database changed since, which one
  // look at the file's header tells, so that enumerating a key by index costs the same at each
  // index.
  const TListing<std::u16string>& ListedSubKeys(std::u16string_view aPath, std::u16string_view aAlso);
  const TListing<TValueRow>& ListedValues(std::u16string_view aPath);
  // The listed value of aRow with all its data; none when it has gone since.
  std::optional<TRegValue> ValueOfRow(std::u16string_view aPath, int64_t aRow);
  // The paths of the key and of every key below it, parents first.
  std::vector<std::u16string> TreePaths(std::u16string_view aPath);

  // Runs aChange as one transaction: all of it is stored, or none.
  template <class Change>
  void Transact(Change&& aChange) {
    BeginChange();
    try {
      aChange();
    } catch (...) {
      RollBack();
      throw;
    }
    Commit();
  }

  // Changes, inside Transact only.
  // Stores the key and every key above it that is missing; whether the key itself was new.
  bool StoreKey(std::u16string_view aPath);
  // Stores aValue in the stored key aPath, replacing the type and bytes of one of its name.
  void StoreValue(std::u16string_view aPath, const TRegValue& aValue);
  // Whether there was such a value.
  bool DeleteValue(std::u16string_view aPath, std::u16string_view aName);
  // Deletes the key with its values; with aWithSubKeys every key below it too.
  void DeleteKey(std::u16string_view aPath, bool aWithSubKeys);

  // Makes every change committed so far durable on the disk.
  void Flush();

  // The statements that a connection keeps once prepared.
  enum class TSql : uint8_t {
    Begin, BeginChange, Commit, ApplicationId, TableCount, QuickCheck, DataVersion, KeyStored, SubKeys, Values,
    ValueNamed, ValueOfRow, TreePaths, InsertKey, StoreValue, DeleteValue, DeleteKey, DeleteTree, Count
  };

 private:
  friend class TRegistryStatement;

  // Opens the database of DatabasePath() when it is another file than the open one (or was
  // removed or replaced) or when the process was forked; aCreate creates a missing file.
  // Answers whether a registry is there.
  bool Attach(bool aCreate);
  // Whether the database's name still leads to the open file; aByName looks the name up even
  // when the file shows no sign of a change of its names.
  bool StillNamed(bool aByName);
  // Keeps a descriptor of the opened file and what its names are.
  void Watch();
  // Forgets the connection with its statements, closing it when aOwn (not inherited through fork).
  void Detach(bool aOwn);
  sqlite3_stmt* Prepared(TSql aSql);
  // Makes what follows in this call part of its read transaction.
  void Read();
  void EndCall() noexcept;
  void ReadSchemaState();
  void CheckIntegrity();
  void BeginChange();
  void Commit();
  void RollBack();
  void ForgetListings();
  void Execute(const char* aSql);
  [[noreturn]] void Fail(int aSqliteCode, const std::string& aReason);

  TChangeStamp ChangeStamp();
  static size_t HeaderPageSize();
  void MapHeader();
  // Whether the header's bytes of aHeader came from the mapped first page.
  bool ReadMappedHeader(std::array<unsigned char, 22>& aHeader);
  // aListing as it is now for aPath; aList(stored) reads its items.
  template <class Item, class List>
  const TListing<Item>& Listed(TListing<Item>& aListing, std::u16string_view aPath, List aList);
  std::vector<std::u16string> SubKeyNames(std::u16string_view aPath);
  std::vector<TValueRow> ValueRows(std::u16string_view aPath, int64_t aMostData);

  TListing<std::u16string> fSubKeyListing;
  TListing<TValueRow> fValueListing;
  sqlite3* fDb = nullptr;
  sqlite3_file* fFile = nullptr;  // the database file, whose header is read past SQLite
  std::array<sqlite3_stmt*, static_cast<size_t>(TSql::Count)> fStatements{};
  std::string fPath;
  int fWatch = -1;  // a path descriptor of the opened file
  int64_t fSize = 0;  // of the opened file, as this call found it
  const unsigned char* fHeaderPage = nullptr;  // the file's first page, mapped shared
  TFileIdentity fIdentity;
  TFileLinks fLinks;
  bool fNamedByLink = false;   // the name is a symbolic link
  bool fHeaderShared = false;  // the file's header may be read past SQLite's lock
  uint64_t fForks = 0;         // of the process that opened the connection
  bool fHasSchema = false;
  enum class TLookUp : uint8_t { None, ForRead, ForChange };
  TLookUp fLookedUp = TLookUp::None;  // by this call
  bool fReading = false;   // in this call's read transaction
  std::string fReported;  // the problem last written to the debugger output, not written again
};
