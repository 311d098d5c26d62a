#include "platform/winapi/registry/RegistryStore.h"

#include <sqlite3.h>
#include <fcntl.h>
#include <pthread.h>
#include <linux/magic.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Utf8.h"
#include "platform/winapi/registry/RegistryNames.h"
#include "platform/winapi/registry/UserFolders.h"

namespace {

// What the connection keeps: a commit syncs the journal and the database file, so that what
// returned stays whatever happens after; only the journal's removal may be undone by a power
// loss, taking back the last change, until the folder is synced too.
constexpr const char* kPragmas = "PRAGMA foreign_keys = ON; PRAGMA synchronous = FULL";

// PRAGMA application_id of a registry database: "ZKRG".
constexpr int kApplicationId = 0x5A4B5247;

constexpr const char* kSchema =
    "CREATE TABLE keys (\n"
    "  id INTEGER PRIMARY KEY,\n"
    "  path TEXT NOT NULL,\n"
    "  folded_path TEXT NOT NULL UNIQUE\n"
    ");\n"
    "CREATE TABLE key_values (\n"
    "  key_id INTEGER NOT NULL REFERENCES keys(id) ON DELETE CASCADE,\n"
    "  name TEXT NOT NULL,\n"
    "  folded_name TEXT NOT NULL,\n"
    "  type INTEGER NOT NULL,\n"
    "  data BLOB NOT NULL,\n"
    "  UNIQUE (key_id, folded_name)\n"
    ");\n"
    "PRAGMA application_id = 1514885703;";
static_assert(kApplicationId == 1514885703);

DWORD ErrorOfSqlite(int aCode) {
  switch (aCode & 0xFF) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR:
    case SQLITE_MISMATCH:
    case SQLITE_CONSTRAINT: return ERROR_BADDB;
    case SQLITE_CANTOPEN: return ERROR_CANTOPEN;
    case SQLITE_READONLY: return ERROR_CANTWRITE;
    case SQLITE_PERM:
    case SQLITE_AUTH: return ERROR_ACCESS_DENIED;
    case SQLITE_FULL: return ERROR_DISK_FULL;
    case SQLITE_NOMEM: return ERROR_NOT_ENOUGH_MEMORY;
    default: return ERROR_REGISTRY_IO_FAILED;
  }
}

// Another connection holds the lock: wait for it, about five seconds in all, then the call fails.
int WaitWhileBusy(void*, int aAttempt) {
  std::this_thread::sleep_for(std::chrono::milliseconds(std::min(aAttempt + 1, 20)));
  return aAttempt < 260;
}

TFileIdentity IdentityOf(const struct stat& aInfo) {
  return {static_cast<uint64_t>(aInfo.st_dev), static_cast<uint64_t>(aInfo.st_ino)};
}

std::optional<TFileIdentity> IdentityOf(const std::string& aPath) {
  struct stat info{};
  if (stat(aPath.c_str(), &info) != 0) return std::nullopt;
  return IdentityOf(info);
}

TFileLinks LinksOf(const struct stat& aInfo) {
  return {static_cast<uint64_t>(aInfo.st_nlink), aInfo.st_ctim.tv_sec, aInfo.st_ctim.tv_nsec};
}

// Whether every writer of a file on a file system of aType reads and writes one page cache, so
// that a read without SQLite's lock sees what was committed: a local one. A network file system
// brings another machine's changes when a lock is taken.
bool SharesPageCache(decltype(statfs::f_type) aType) {
  switch (aType) {
    case EXT4_SUPER_MAGIC:
    case XFS_SUPER_MAGIC:
    case BTRFS_SUPER_MAGIC:
    case F2FS_SUPER_MAGIC:
    case TMPFS_MAGIC:
    case OVERLAYFS_SUPER_MAGIC: return true;
    default: return false;
  }
}

// Counts the forks of this process's line, so that a child knows a connection of its parent's.
std::atomic<uint64_t> gForks{0};

// aPath as SQLite takes it for the file of that name: a relative "file:..." would be a URI.
std::string PlainFileName(const std::string& aPath) { return aPath.starts_with('/') ? aPath : "./" + aPath; }

// The folder of the file aPath; the root for a file in it.
std::string FolderOf(const std::string& aPath) { return aPath.substr(0, std::max<size_t>(aPath.rfind('/'), 1)); }

// The file that the environment names, or nil.
const char* NamedDatabase() {
  const char* named = std::getenv("ZK_REGISTRY_DB");
  return named && *named ? named : nullptr;
}

// The keys below the one whose folded path and a backslash are ?1 ('' for the root), ?2 being
// that path and ']' (null for the root). The range lets the index serve; the bytes decide, as
// text functions end a text at a NUL and a range in UTF-16LE holds more than the prefix.
constexpr const char* kBelowSql =
    "folded_path > ?1 AND (?2 IS NULL OR folded_path < ?2)"
    " AND substr(CAST(folded_path AS BLOB), 1, length(CAST(?1 AS BLOB))) = CAST(?1 AS BLOB)";

// The size of a value's data: the bytes of its column as a blob (a number or text in the
// database's encoding); the length of a blob is known without reading it.
constexpr const char* kSizeSql =
    "CASE typeof(v.data) WHEN 'blob' THEN length(v.data) ELSE length(CAST(v.data AS BLOB)) END";

using TSql = TRegistryStore::TSql;

// The text of each kept statement.
const std::string& SqlOf(TSql aSql) {
  static const auto texts = [] {
    std::array<std::string, static_cast<size_t>(TSql::Count)> sql;
    const auto set = [&](TSql aName, std::string aText) { sql[static_cast<size_t>(aName)] = std::move(aText); };
    const std::string below = kBelowSql, size = kSizeSql;
    // A value's name, type, data (when its size is at most ?1), size and row for the key ?2.
    const std::string values = "SELECT v.name, v.type, CASE WHEN " + size + " <= ?1 THEN CAST(v.data AS BLOB) END, " +
                               size + ", v.rowid FROM key_values v JOIN keys k ON k.id = v.key_id" +
                               " WHERE k.folded_path = ?2";
    set(TSql::Begin, "BEGIN");
    set(TSql::BeginChange, "BEGIN IMMEDIATE");
    set(TSql::Commit, "COMMIT");
    set(TSql::ApplicationId, "PRAGMA application_id");
    set(TSql::TableCount, "SELECT count(*) FROM sqlite_master");
    set(TSql::QuickCheck, "PRAGMA quick_check(1)");
    set(TSql::DataVersion, "PRAGMA data_version");
    set(TSql::KeyStored, "SELECT 1 FROM keys WHERE folded_path = ?");
    // Those without a further backslash after the path's own.
    set(TSql::SubKeys, "SELECT path FROM keys WHERE " + below +
                           " AND instr(CAST(substr(CAST(folded_path AS BLOB), length(CAST(?1 AS BLOB)) + 1)"
                           " AS TEXT), '\\') = 0 ORDER BY folded_path");
    set(TSql::Values, values + " ORDER BY v.rowid");
    set(TSql::ValueNamed, values + " AND v.folded_name = ?3");
    set(TSql::ValueOfRow, values + " AND v.rowid = ?3");
    set(TSql::TreePaths, "SELECT path FROM keys WHERE folded_path = ?3 OR (" + below + ") ORDER BY folded_path");
    set(TSql::InsertKey, "INSERT INTO keys (path, folded_path) VALUES (?, ?) ON CONFLICT DO NOTHING");
    set(TSql::StoreValue,
        "INSERT INTO key_values (key_id, name, folded_name, type, data)"
        " SELECT id, ?, ?, ?, ? FROM keys WHERE folded_path = ?"
        " ON CONFLICT DO UPDATE SET type = excluded.type, data = excluded.data");
    set(TSql::DeleteValue,
        "DELETE FROM key_values WHERE folded_name = ? AND key_id = (SELECT id FROM keys WHERE folded_path = ?)");
    set(TSql::DeleteKey, "DELETE FROM keys WHERE folded_path = ?3");
    set(TSql::DeleteTree, "DELETE FROM keys WHERE folded_path = ?3 OR (" + below + ")");
    return sql;
  }();
  return texts[static_cast<size_t>(aSql)];
}

}  // namespace

// One of the kept statements, for one use; its parameters are bound in order.
class TRegistryStatement {
 public:
  TRegistryStatement(TRegistryStore& aStore, TRegistryStore::TSql aSql)
      : fStore(aStore), fStatement(aStore.Prepared(aSql)) {}
  TRegistryStatement(const TRegistryStatement&) = delete;
  TRegistryStatement& operator=(const TRegistryStatement&) = delete;
  ~TRegistryStatement() {
    sqlite3_reset(fStatement);
    sqlite3_clear_bindings(fStatement);
  }

  TRegistryStatement& Bind(std::u16string_view aText) { return Bind(Utf16ToUtf8(aText)); }
  TRegistryStatement& Bind(const std::string& aText) {
    return Check(sqlite3_bind_text(fStatement, ++fBound, aText.data(), static_cast<int>(aText.size()),
                                   SQLITE_TRANSIENT));
  }
  TRegistryStatement& Bind(std::nullptr_t) { return Check(sqlite3_bind_null(fStatement, ++fBound)); }
  TRegistryStatement& Bind(int64_t aNumber) { return Check(sqlite3_bind_int64(fStatement, ++fBound, aNumber)); }
  // The bytes stay the caller's while the statement is used.
  TRegistryStatement& Bind(const std::vector<BYTE>& aBytes) {
    if (aBytes.empty()) return Check(sqlite3_bind_zeroblob(fStatement, ++fBound, 0));
    return Check(sqlite3_bind_blob64(fStatement, ++fBound, aBytes.data(), aBytes.size(), SQLITE_STATIC));
  }

  // Whether a row came.
  bool Step() {
    const int rc = sqlite3_step(fStatement);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) fStore.Fail(rc, sqlite3_errmsg(fStore.fDb));
    return false;
  }
  void Run() {
    while (Step()) {
    }
  }

  // Columns as the database holds them; a NULL is empty, a type takes its low 32 bits.
  std::u16string Text(int aColumn) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(fStatement, aColumn));
    return text ? Utf8ToUtf16(std::string_view(text, sqlite3_column_bytes(fStatement, aColumn))) : u"";
  }
  int64_t Integer(int aColumn) const { return sqlite3_column_int64(fStatement, aColumn); }
  DWORD Number(int aColumn) const { return static_cast<DWORD>(Integer(aColumn)); }
  std::vector<BYTE> Bytes(int aColumn) const {
    const auto* bytes = static_cast<const BYTE*>(sqlite3_column_blob(fStatement, aColumn));
    return bytes ? std::vector<BYTE>(bytes, bytes + sqlite3_column_bytes(fStatement, aColumn)) : std::vector<BYTE>{};
  }
  // The columns of a value; data that was read answers its own size.
  TRegValue ValueAt(int aFirstColumn) const {
    if (sqlite3_column_type(fStatement, aFirstColumn + 2) != SQLITE_NULL)
      return ValueWithData(Text(aFirstColumn), Number(aFirstColumn + 1), Bytes(aFirstColumn + 2));
    return {Text(aFirstColumn), Number(aFirstColumn + 1), {}, static_cast<uint64_t>(Integer(aFirstColumn + 3))};
  }
  int64_t RowAt(int aFirstColumn) const { return Integer(aFirstColumn + 4); }

 private:
  TRegistryStatement& Check(int aCode) {
    if (aCode != SQLITE_OK) fStore.Fail(aCode, sqlite3_errmsg(fStore.fDb));
    return *this;
  }

  TRegistryStore& fStore;
  sqlite3_stmt* fStatement;
  int fBound = 0;
};

namespace {

TRegistryStatement& BindBelow(TRegistryStatement& aStatement, const std::string& aFolded) {
  if (aFolded.empty()) return aStatement.Bind(std::string()).Bind(nullptr);
  return aStatement.Bind(aFolded + '\\').Bind(aFolded + ']');
}

}  // namespace

TRegValue ValueWithData(std::u16string aName, DWORD aType, std::vector<BYTE> aData) {
  const uint64_t size = aData.size();
  return {std::move(aName), aType, std::move(aData), size};
}

std::string TRegistryStore::DatabasePath() {
  if (const char* named = NamedDatabase()) return named;
  return XdgFolder("XDG_CONFIG_HOME", ".config") + "/zkwinapi/registry.sqlite3";
}

TRegistryStore::TRegistryStore() {
  pthread_atfork(nullptr, nullptr, [] { gForks.fetch_add(1, std::memory_order_relaxed); });
}

bool TRegistryStore::StillNamed(bool aByName) {
  struct stat info;
  // Removing or replacing the name unlinks the open file, and linking it elsewhere first changes
  // its change time: a name that is all as it was needs no look-up.
  if (!aByName && !fNamedByLink && fstat(fWatch, &info) == 0 && info.st_nlink != 0 && LinksOf(info) == fLinks) {
    fSize = info.st_size;
    return true;
  }
  if (stat(fPath.c_str(), &info) != 0 || IdentityOf(info) != fIdentity) return false;
  fLinks = LinksOf(info);
  fSize = info.st_size;
  return true;
}

bool TRegistryStore::Attach(bool aCreate) {
  // Looked up already by this call; a change looks at the name and may have to make the database.
  const TLookUp lookUp = aCreate ? TLookUp::ForChange : TLookUp::ForRead;
  if (fLookedUp >= lookUp) return fDb != nullptr;
  fLookedUp = lookUp;
  // A connection inherited through fork belongs to the parent: leave it alone.
  const uint64_t forks = gForks.load(std::memory_order_relaxed);
  if (fDb && forks != fForks) Detach(false);
  // Another file, or the file removed or replaced since it was opened; a change looks at the
  // name itself.
  const char* named = NamedDatabase();
  if (fDb && (!(named ? fPath == named : fPath == DatabasePath()) || !StillNamed(aCreate))) Detach(true);
  if (!fDb) {
    const std::string path = DatabasePath();
    fPath = path;
    if (!IdentityOf(path)) {
      if (!aCreate) return false;
      // The folder of a named file is the namer's business.
      if (!NamedDatabase())
        if (const std::string problem = MakeXdgFolders("XDG_CONFIG_HOME", FolderOf(path)); !problem.empty())
          Fail(SQLITE_CANTOPEN, problem);
    }
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(PlainFileName(path).c_str(), &db,
                                   SQLITE_OPEN_READWRITE | (aCreate ? SQLITE_OPEN_CREATE : 0), nullptr);
    fDb = db;
    fForks = forks;
    try {
      if (rc != SQLITE_OK) Fail(rc, db ? sqlite3_errmsg(db) : "cannot be opened");
      sqlite3_busy_handler(db, WaitWhileBusy, nullptr);
      Execute(kPragmas);
      if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &fFile) != SQLITE_OK) fFile = nullptr;
      ReadSchemaState();
      // A damaged file is found before anything is read from it or written into it.
      if (fHasSchema) CheckIntegrity();
      Watch();
    } catch (...) {
      Detach(true);
      throw;
    }
  } else if (!fHasSchema) {
    ReadSchemaState();
  }
  return true;
}

void TRegistryStore::Watch() {
  fWatch = open(fPath.c_str(), O_PATH | O_CLOEXEC);
  struct stat info{}, link{};
  if (fWatch < 0 || fstat(fWatch, &info) != 0) Fail(SQLITE_CANTOPEN, std::strerror(errno));
  fIdentity = IdentityOf(info);
  fLinks = LinksOf(info);
  fSize = info.st_size;
  // A link may lead elsewhere without the file knowing.
  fNamedByLink = lstat(fPath.c_str(), &link) != 0 || S_ISLNK(link.st_mode);
  struct statfs system{};
  fHeaderShared = fstatfs(fWatch, &system) == 0 && SharesPageCache(system.f_type);
}

void TRegistryStore::Detach(bool aOwn) {
  fReading = false;
  // Closing a path descriptor releases no lock of SQLite's.
  if (fWatch >= 0) close(fWatch);
  fWatch = -1;
  if (fHeaderPage) munmap(const_cast<unsigned char*>(fHeaderPage), HeaderPageSize());
  fHeaderPage = nullptr;
  for (sqlite3_stmt*& statement : fStatements) {
    if (aOwn) sqlite3_finalize(statement);
    statement = nullptr;
  }
  if (aOwn) sqlite3_close_v2(fDb);
  fDb = nullptr;
  fFile = nullptr;
  ForgetListings();
}

void TRegistryStore::ForgetListings() {
  fSubKeyListing.Valid = false;
  fValueListing.Valid = false;
}

sqlite3_stmt* TRegistryStore::Prepared(TSql aSql) {
  sqlite3_stmt*& statement = fStatements[static_cast<size_t>(aSql)];
  if (!statement) {
    const std::string& sql = SqlOf(aSql);
    if (const int rc = sqlite3_prepare_v3(fDb, sql.c_str(), static_cast<int>(sql.size()) + 1,
                                          SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
        rc != SQLITE_OK)
      Fail(rc, sqlite3_errmsg(fDb));
  }
  return statement;
}

void TRegistryStore::Read() {
  if (!sqlite3_get_autocommit(fDb)) return;
  TRegistryStatement(*this, TSql::Begin).Run();
  fReading = true;
}

void TRegistryStore::EndCall() noexcept {
  fLookedUp = TLookUp::None;
  if (!fReading) return;
  fReading = false;
  try {
    TRegistryStatement(*this, TSql::Commit).Run();
  } catch (...) {
    // A read transaction holds nothing worth keeping.
    sqlite3_exec(fDb, "ROLLBACK", nullptr, nullptr, nullptr);
  }
}

void TRegistryStore::ReadSchemaState() {
  Read();
  TRegistryStatement id(*this, TSql::ApplicationId);
  fHasSchema = id.Step() && static_cast<int>(id.Number(0)) == kApplicationId;
  if (fHasSchema) return;
  TRegistryStatement tables(*this, TSql::TableCount);
  if (tables.Step() && tables.Number(0) != 0) Fail(SQLITE_NOTADB, "holds no registry");
}

void TRegistryStore::CheckIntegrity() {
  Read();
  TRegistryStatement check(*this, TSql::QuickCheck);
  if (check.Step() && check.Text(0) != u"ok") Fail(SQLITE_CORRUPT, Utf16ToUtf8(check.Text(0)));
}

void TRegistryStore::Flush() {
  if (!Attach(false)) return;
  // The journal's folder: SQLite follows a link to the file.
  const int folder = open(FolderOf(sqlite3_db_filename(fDb, "main")).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  const bool synced = folder >= 0 && fsync(folder) == 0;
  const int error = errno;
  if (folder >= 0) close(folder);
  if (!synced) Fail(SQLITE_IOERR, std::string("the folder cannot be synced: ") + std::strerror(error));
}

void TRegistryStore::Execute(const char* aSql) {
  char* message = nullptr;
  if (const int rc = sqlite3_exec(fDb, aSql, nullptr, nullptr, &message); rc != SQLITE_OK) {
    const std::string reason = message ? message : sqlite3_errmsg(fDb);
    sqlite3_free(message);
    Fail(rc, reason);
  }
}

void TRegistryStore::Fail(int aSqliteCode, const std::string& aReason) {
  // A database that stays unusable is one problem, whatever number of calls it fails.
  std::string problem = "Registry database " + fPath + ": " + aReason;
  if (problem != fReported) OutputDebugStringW(Utf8ToUtf16(problem).c_str());
  fReported = std::move(problem);
  FailRegistry(ErrorOfSqlite(aSqliteCode));
}

void TRegistryStore::BeginChange() {
  Attach(true);
  EndCall();
  fLookedUp = TLookUp::ForChange;
  TRegistryStatement(*this, TSql::BeginChange).Run();
  try {
    // Another process may have made the schema since it was read.
    ReadSchemaState();
    if (!fHasSchema) Execute(kSchema);
    fHasSchema = true;
  } catch (...) {
    RollBack();
    throw;
  }
}

void TRegistryStore::Commit() {
  try {
    TRegistryStatement(*this, TSql::Commit).Run();
  } catch (...) {
    RollBack();
    throw;
  }
}

void TRegistryStore::RollBack() {
  if (fDb && !sqlite3_get_autocommit(fDb)) sqlite3_exec(fDb, "ROLLBACK", nullptr, nullptr, nullptr);
  fReading = false;
  fHasSchema = false;
  // What was listed in the transaction is gone with it.
  ForgetListings();
}

bool TRegistryStore::KeyStored(std::u16string_view aPath) {
  if (aPath.empty()) return true;
  if (!Attach(false) || !fHasSchema) return false;
  Read();
  return TRegistryStatement(*this, TSql::KeyStored).Bind(FoldName(aPath)).Step();
}

std::vector<std::u16string> TRegistryStore::SubKeyNames(std::u16string_view aPath) {
  std::vector<std::u16string> names;
  if (!Attach(false) || !fHasSchema) return names;
  Read();
  TRegistryStatement children(*this, TSql::SubKeys);
  BindBelow(children, FoldName(aPath));
  while (children.Step()) names.emplace_back(LastKeyName(children.Text(0)));
  return names;
}

std::vector<TRegistryStore::TValueRow> TRegistryStore::ValueRows(std::u16string_view aPath, int64_t aMostData) {
  std::vector<TValueRow> rows;
  if (!Attach(false) || !fHasSchema) return rows;
  Read();
  TRegistryStatement select(*this, TSql::Values);
  select.Bind(aMostData).Bind(FoldName(aPath));
  while (select.Step()) rows.push_back({select.RowAt(0), select.ValueAt(0)});
  return rows;
}

std::vector<TRegValue> TRegistryStore::Values(std::u16string_view aPath, int64_t aMostData) {
  std::vector<TRegValue> values;
  for (TValueRow& row : ValueRows(aPath, aMostData)) values.push_back(std::move(row.Value));
  return values;
}

std::optional<TRegValue> TRegistryStore::Value(std::u16string_view aPath, std::u16string_view aName,
                                               int64_t aMostData) {
  if (!Attach(false) || !fHasSchema) return std::nullopt;
  Read();
  TRegistryStatement row(*this, TSql::ValueNamed);
  if (!row.Bind(aMostData).Bind(FoldName(aPath)).Bind(FoldName(aName)).Step()) return std::nullopt;
  return row.ValueAt(0);
}

size_t TRegistryStore::HeaderPageSize() { return static_cast<size_t>(sysconf(_SC_PAGESIZE)); }

namespace {

// How the unix file system interfaces of SQLite's begin their open file: its descriptor after
// three pointers.
struct TUnixFileStart {
  const sqlite3_io_methods* Methods;
  sqlite3_vfs* Vfs;
  void* Inode;
  int Descriptor;
};

}  // namespace

void TRegistryStore::MapHeader() {
  // Mapped through SQLite's own descriptor, which is never closed here: closing any descriptor
  // of the file would release SQLite's locks. It maps the file only when it is the one watched.
  sqlite3_vfs* vfs = nullptr;
  if (sqlite3_file_control(fDb, "main", SQLITE_FCNTL_VFS_POINTER, &vfs) != SQLITE_OK || !vfs ||
      std::strncmp(vfs->zName, "unix", 4) != 0)
    return;
  const int descriptor = reinterpret_cast<const TUnixFileStart*>(fFile)->Descriptor;
  struct stat info{};
  if (descriptor < 0 || fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || IdentityOf(info) != fIdentity)
    return;
  void* page = mmap(nullptr, HeaderPageSize(), PROT_READ, MAP_SHARED, descriptor, 0);
  if (page != MAP_FAILED) fHeaderPage = static_cast<const unsigned char*>(page);
}

bool TRegistryStore::ReadMappedHeader(std::array<unsigned char, 22>& aHeader) {
  // Reading a page the file no longer reaches would raise SIGBUS: only a file this call found a
  // page long at least is read so. A file cut shorter by another hand in the moment between is
  // a database destroyed, as SQLite's own mapping would find it.
  if (fSize < static_cast<int64_t>(HeaderPageSize())) return false;
  if (!fHeaderPage) MapHeader();
  if (!fHeaderPage) return false;
  const volatile unsigned char* bytes = fHeaderPage + 18;
  for (size_t i = 0; i < aHeader.size(); ++i) aHeader[i] = bytes[i];
  std::atomic_thread_fence(std::memory_order_acquire);
  return true;
}

TRegistryStore::TChangeStamp TRegistryStore::ChangeStamp() {
  // The bytes from the write version to the free page count: what SQLite itself compares to see
  // whether its cache still holds, read without a transaction. A commit that is under way may be
  // seen or not; either is a state that the database had or will have.
  TChangeStamp stamp;
  stamp.Changes = sqlite3_total_changes64(fDb);
  int read = SQLITE_ERROR;
  if (fFile && fHeaderShared)
    read = ReadMappedHeader(stamp.Header) ? SQLITE_OK
                                          : fFile->pMethods->xRead(fFile, stamp.Header.data(), stamp.Header.size(), 18);
  const bool wal = stamp.Header[0] == 2 || stamp.Header[1] == 2;
  if ((read != SQLITE_OK && read != SQLITE_IOERR_SHORT_READ) || wal) {
    Read();
    TRegistryStatement version(*this, TSql::DataVersion);
    stamp.Version = version.Step() ? version.Integer(0) : 0;
  }
  return stamp;
}

template <class Item, class List>
const TRegistryStore::TListing<Item>& TRegistryStore::Listed(TListing<Item>& aListing, std::u16string_view aPath,
                                                             List aList) {
  const bool attached = Attach(false);
  // The stamp first: what is read after it is as new at least.
  const TChangeStamp stamp = attached ? ChangeStamp() : TChangeStamp{};
  if (attached && aListing.Valid && aListing.Path == aPath && aListing.Stamp == stamp) return aListing;
  aListing.Valid = false;
  aListing.Stamp = stamp;
  aListing.Path = aPath;
  aListing.Stored = KeyStored(aPath);
  aListing.Items = aList(aListing.Stored);
  aListing.Valid = attached;
  return aListing;
}

namespace {

// Puts aName into the folded-order aNames unless a name of its folding is there; a database
// edited by hand may list its keys in another order.
void ListAlso(std::vector<std::u16string>& aNames, std::u16string_view aName) {
  const std::string folded = FoldName(aName);
  std::vector<std::u16string>::iterator place = aNames.end();
  for (auto name = aNames.begin(); name != aNames.end(); ++name) {
    const std::string listed = FoldName(*name);
    if (listed == folded) return;
    if (place == aNames.end() && listed >= folded) place = name;
  }
  aNames.emplace(place, aName);
}

}  // namespace

const TRegistryStore::TListing<std::u16string>& TRegistryStore::ListedSubKeys(std::u16string_view aPath,
                                                                               std::u16string_view aAlso) {
  return Listed(fSubKeyListing, aPath, [&](bool aStored) {
    std::vector<std::u16string> names;
    if (aStored) names = SubKeyNames(aPath);
    if (!aAlso.empty()) ListAlso(names, aAlso);
    return names;
  });
}

const TRegistryStore::TListing<TRegistryStore::TValueRow>& TRegistryStore::ListedValues(std::u16string_view aPath) {
  return Listed(fValueListing, aPath, [&](bool aStored) {
    return aStored ? ValueRows(aPath, kListedData) : std::vector<TValueRow>{};
  });
}

std::optional<TRegValue> TRegistryStore::ValueOfRow(std::u16string_view aPath, int64_t aRow) {
  if (!Attach(false) || !fHasSchema) return std::nullopt;
  Read();
  // The listed row itself: a name edited by hand need not lead back to it.
  TRegistryStatement row(*this, TSql::ValueOfRow);
  if (row.Bind(INT64_MAX).Bind(FoldName(aPath)).Bind(aRow).Step()) return row.ValueAt(0);
  // Changed by another connection since: read again on the next call.
  fValueListing.Valid = false;
  return std::nullopt;
}

std::vector<std::u16string> TRegistryStore::TreePaths(std::u16string_view aPath) {
  std::vector<std::u16string> paths;
  if (!Attach(false) || !fHasSchema) return paths;
  Read();
  TRegistryStatement rows(*this, TSql::TreePaths);
  const std::string folded = FoldName(aPath);
  BindBelow(rows, folded).Bind(folded);
  while (rows.Step()) paths.push_back(rows.Text(0));
  return paths;
}

bool TRegistryStore::StoreKey(std::u16string_view aPath) {
  bool created = false;
  for (size_t end = 0;; ++end) {
    end = aPath.find(u'\\', end);
    const std::u16string_view path = aPath.substr(0, end);
    TRegistryStatement(*this, TSql::InsertKey).Bind(path).Bind(FoldName(path)).Run();
    created = sqlite3_changes(fDb) > 0;
    if (end == aPath.npos) return created;
  }
}

void TRegistryStore::StoreValue(std::u16string_view aPath, const TRegValue& aValue) {
  TRegistryStatement value(*this, TSql::StoreValue);
  value.Bind(aValue.Name).Bind(FoldName(aValue.Name)).Bind(int64_t{aValue.Type}).Bind(aValue.Data);
  value.Bind(FoldName(aPath)).Run();
}

bool TRegistryStore::DeleteValue(std::u16string_view aPath, std::u16string_view aName) {
  TRegistryStatement(*this, TSql::DeleteValue).Bind(FoldName(aName)).Bind(FoldName(aPath)).Run();
  return sqlite3_changes(fDb) > 0;
}

void TRegistryStore::DeleteKey(std::u16string_view aPath, bool aWithSubKeys) {
  TRegistryStatement key(*this, aWithSubKeys ? TSql::DeleteTree : TSql::DeleteKey);
  const std::string folded = FoldName(aPath);
  BindBelow(key, folded).Bind(folded).Run();
}
