/*
 * Turns the registry calls into work on one process-wide database store and one table of open
 * handles. The work of a call runs inside Guarded, which holds the lock and turns an exception
 * raised further down into the returned error number. There a call first resolves its handle to a
 * path and checks the rights, then joins the subkey to it, and after that reads or changes the
 * store. Changes run in Transact and check there that the handle's key still exists, since another
 * process may have deleted it. The shell's folders and the keys above them are worked out from the
 * path, beside what is stored.
 */
#include "platform/winapi/registry/Registry.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/registry/RegistryNames.h"
#include "platform/winapi/registry/RegistryStore.h"
#include "platform/winapi/registry/ShellFolders.h"

namespace {

// What a handle stands for: a path below HKEY_CURRENT_USER, not a database row. A handle whose key
// was deleted therefore works again once a key is created at the same path. Place depends on the
// path alone, so it is worked out once, on opening.
struct TOpenKey {
  std::u16string Path;
  REGSAM Access;
  TShellPlace Place;
};

// The open keys and the database, guarded by one lock; never destroyed, as keys may be closed
// while the process shuts down.
struct TRegistryState {
  std::mutex Lock;
  TRegistryStore Store;
  std::unordered_map<uintptr_t, TOpenKey> Keys;
  uintptr_t LastHandle = 0x1000;
};

TRegistryState& Registry() {
  static auto* registry = new TRegistryState;
  return *registry;
}

// Runs aCall under the lock and answers its error number.
template <class Call>
LSTATUS Guarded(Call&& aCall) {
  // The lock is a plain mutex, so aCall must not call another function that uses Guarded. The call
  // object is destroyed before the lock is released. Results that aCall has written before it
  // throws stay written, and exceptions of other types pass through to the caller.
  try {
    std::lock_guard lock(Registry().Lock);
    const TRegistryStore::TCall call(Registry().Store);
    aCall(Registry().Store);
    return ERROR_SUCCESS;
  } catch (const TRegistryError& error) {
    return static_cast<LSTATUS>(error.Code);
  } catch (const std::bad_alloc&) {
    return ERROR_NOT_ENOUGH_MEMORY;
  }
}

// Callers count on FailRegistry not returning: OpenedKey, for one, would otherwise read the end
// iterator of the table.
void Require(bool aCondition, DWORD aError) {
  if (!aCondition) FailRegistry(aError);
}

// The open key of aKey, which must have the rights aNeeded.
const TOpenKey& OpenedKey(HKEY aKey, REGSAM aNeeded) {
  // HKEY_CURRENT_USER has no entry in the table; this fixed one, with the empty path and full
  // rights, stands in for it. The reference returned is good while the lock is held: adding a
  // handle does not move the entries, and closing one needs the same lock.
  static const TOpenKey root{u"", KEY_ALL_ACCESS, ShellPlaceOf(u"")};
  const TOpenKey* key = &root;
  if (aKey != HKEY_CURRENT_USER) {
    const auto found = Registry().Keys.find(reinterpret_cast<uintptr_t>(aKey));
    Require(found != Registry().Keys.end(), ERROR_INVALID_HANDLE);
    key = &found->second;
  }
  // All the needed bits must be there, not just one. A copy's target needs 0x2 | 0x4 = 0x6; a
  // handle with 0x2 alone gives 0x2 and is refused. With aNeeded 0 the test passes for every open
  // handle.
  Require((key->Access & aNeeded) == aNeeded, ERROR_ACCESS_DENIED);
  return *key;
}

std::u16string SubKeyPath(const TOpenKey& aKey, LPCWSTR aSubKey) {
  std::u16string path;
  if (const DWORD error = JoinKeyPath(aKey.Path, aSubKey, path)) FailRegistry(error);
  return path;
}

HKEY NewHandle(std::u16string aPath, REGSAM aAccess) {
  // The first handle is 0x1008, the next 0x1010. Multiples of 8 cannot equal HKEY_CURRENT_USER,
  // which is odd, and a closed handle's number is not given out again until the counter wraps.
  const uintptr_t handle = Registry().LastHandle += 8;
  // Must come before the next statement, which moves aPath away. That statement also drops the two
  // WOW64 bits, so a request for 0x20219 is kept as 0x20019.
  TShellPlace place = ShellPlaceOf(aPath);
  Registry().Keys[handle] = {std::move(aPath), aAccess & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY), std::move(place)};
  return reinterpret_cast<HKEY>(handle);
}

// The keys as callers see them: the stored ones and the shell's folders key with the keys above it.
bool KeyExists(TRegistryStore& aStore, std::u16string_view aPath) {
  return ShellPlaceOf(aPath).Leads || aStore.KeyStored(aPath);
}

// An open key that has been deleted since it was opened answers ERROR_KEY_DELETED.
void RequireLive(TRegistryStore& aStore, const TOpenKey& aKey) {
  Require(aKey.Place.Leads || aStore.KeyStored(aKey.Path), ERROR_KEY_DELETED);
}

// The subkeys of the key of aPath at aPlace: the stored ones and the next key on the way to the
// shell's folders.
const TRegistryStore::TListing<std::u16string>& SubKeys(TRegistryStore& aStore, std::u16string_view aPath,
                                                        const TShellPlace& aPlace) {
  // The listing itself says whether the key is stored, so callers of SubKeys need no RequireLive
  // of their own.
  const auto& listing = aStore.ListedSubKeys(aPath, aPlace.Step);
  Require(aPlace.Leads || listing.Stored, ERROR_KEY_DELETED);
  return listing;
}

std::vector<TRegValue> Values(TRegistryStore& aStore, std::u16string_view aPath, int64_t aMostData) {
  return ShellPlaceOf(aPath).Within ? ShellFolderValues() : aStore.Values(aPath, aMostData);
}

std::optional<TRegValue> Value(TRegistryStore& aStore, const TOpenKey& aKey, LPCWSTR aName, int64_t aMostData) {
  const std::u16string_view name = aName ? aName : u"";
  if (!aKey.Place.Within) return aStore.Value(aKey.Path, name, aMostData);
  // Both names are folded, so "APPDATA" finds "AppData", as it would for a stored value.
  for (TRegValue& value : ShellFolderValues())
    if (FoldName(value.Name) == FoldName(name)) return std::move(value);
  return std::nullopt;
}

// The data that the caller's buffer takes.
int64_t MostData(const BYTE* aData, const DWORD* aSize) {
  // Widened to 64 bits, a DWORD size cannot turn negative, which RegEnumValueW relies on when it
  // tests for a missing buffer.
  return aData && aSize ? int64_t{*aSize} : TRegistryStore::kNoData;
}

// The shell's folders take no change.
void RequireChangeable(const TShellPlace& aPlace) { Require(!aPlace.Within, ERROR_ACCESS_DENIED); }

void DeliverName(std::u16string_view aName, LPWSTR aBuffer, DWORD* aLength) {
  Require(aBuffer && aLength, ERROR_INVALID_PARAMETER);
  // Strictly greater, to leave room for the NUL: "AppData" has 7 characters and needs a buffer of
  // 8. When it does not fit, neither the buffer nor *aLength is changed.
  Require(*aLength > aName.size(), ERROR_MORE_DATA);
  std::copy(aName.begin(), aName.end(), aBuffer);
  aBuffer[aName.size()] = 0;
  *aLength = static_cast<DWORD>(aName.size());
}

void DeliverData(const TRegValue& aValue, DWORD* aType, BYTE* aData, DWORD* aSize) {
  Require(!aData || aSize, ERROR_INVALID_PARAMETER);
  if (aType) *aType = aValue.Type;
  if (!aSize) return;
  const DWORD size = static_cast<DWORD>(aValue.Size);
  // Worked out before *aSize is overwritten, while the failure is raised after it, so that a
  // caller with too small a buffer learns the size needed. For a value of 10 bytes and *aSize 4,
  // *aSize becomes 10, nothing is copied and the answer is ERROR_MORE_DATA.
  const bool fits = !aData || *aSize >= size;
  *aSize = size;
  Require(fits, ERROR_MORE_DATA);
  // Copies the value's full size, so a caller must pass a value whose Data is complete whenever
  // the buffer can take it.
  if (aData && size) std::memcpy(aData, aValue.Data.data(), size);
}

void DeliverNoClass(LPWSTR aClass, DWORD* aClassLength) {
  if (aClass && aClassLength && *aClassLength) *aClass = 0;
  if (aClassLength) *aClassLength = 0;
}

void SetIf(DWORD* aTarget, size_t aValue) {
  if (aTarget) *aTarget = static_cast<DWORD>(aValue);
}

}  // namespace

LSTATUS RegOpenKeyExW(HKEY aKey, LPCWSTR aSubKey, DWORD, REGSAM aDesired, PHKEY aResult) {
  // The result is set to nil before anything can fail, so a failed open leaves no stale handle
  // with the caller.
  if (!aResult) return ERROR_INVALID_PARAMETER;
  *aResult = nullptr;
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& key = OpenedKey(aKey, 0);
    const std::u16string path = SubKeyPath(key, aSubKey);
    // Checked before the subkey is looked up, so that a deleted aKey answers ERROR_KEY_DELETED and
    // not ERROR_FILE_NOT_FOUND.
    RequireLive(aStore, key);
    Require(KeyExists(aStore, path), ERROR_FILE_NOT_FOUND);
    *aResult = NewHandle(path, aDesired);
  });
}

LSTATUS RegCreateKeyExW(HKEY aKey, LPCWSTR aSubKey, DWORD, LPWSTR, DWORD aOptions, REGSAM aDesired, const void*,
                        PHKEY aResult, DWORD* aDisposition) {
  if (!aResult || !aSubKey || aOptions != REG_OPTION_NON_VOLATILE) return ERROR_INVALID_PARAMETER;
  *aResult = nullptr;
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& key = OpenedKey(aKey, 0);
    const std::u16string path = SubKeyPath(key, aSubKey);
    bool created = false;
    // An existing key is opened without KEY_CREATE_SUB_KEY and without a transaction.
    if (!KeyExists(aStore, path)) {
      Require(key.Access & KEY_CREATE_SUB_KEY, ERROR_ACCESS_DENIED);
      RequireChangeable(ShellPlaceOf(path));
      aStore.Transact([&] {
        RequireLive(aStore, key);
        // Another process may have created the key since the check above, so the disposition comes
        // from StoreKey and not from that check.
        created = aStore.StoreKey(path);
      });
    }
    if (aDisposition) *aDisposition = created ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    *aResult = NewHandle(path, aDesired);
  });
}

LSTATUS RegCloseKey(HKEY aKey) {
  if (aKey == HKEY_CURRENT_USER) return ERROR_SUCCESS;
  return Guarded([&](TRegistryStore&) {
    // An unknown handle, or one closed before, erases nothing and is refused.
    Require(Registry().Keys.erase(reinterpret_cast<uintptr_t>(aKey)) == 1, ERROR_INVALID_HANDLE);
  });
}

LSTATUS RegQueryValueExW(HKEY aKey, LPCWSTR aValueName, DWORD*, DWORD* aType, BYTE* aData, DWORD* aSize) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& key = OpenedKey(aKey, KEY_QUERY_VALUE);
    const std::optional<TRegValue> value = Value(aStore, key, aValueName, MostData(aData, aSize));
    // Asked only when no value was found, to tell a deleted key from a missing value; a successful
    // read is spared the extra check.
    if (!value) RequireLive(aStore, key);
    Require(value.has_value(), ERROR_FILE_NOT_FOUND);
    DeliverData(*value, aType, aData, aSize);
  });
}

LSTATUS RegSetValueExW(HKEY aKey, LPCWSTR aValueName, DWORD, DWORD aType, const BYTE* aData, DWORD aSize) {
  if (!aData && aSize) return ERROR_INVALID_PARAMETER;
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& key = OpenedKey(aKey, KEY_SET_VALUE);
    RequireChangeable(key.Place);
    const TRegValue value =
        ValueWithData(aValueName ? aValueName : u"", aType, std::vector<BYTE>(aData, aData + aSize));
    aStore.Transact([&] {
      // Has to come before StoreKey, which would otherwise bring a deleted key back.
      RequireLive(aStore, key);
      // A key above the shell's folders, such as "Software", counts as live without being stored,
      // so it may have to be stored before it can hold a value.
      aStore.StoreKey(key.Path);
      aStore.StoreValue(key.Path, value);
    });
  });
}

LSTATUS RegDeleteValueW(HKEY aKey, LPCWSTR aValueName) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& key = OpenedKey(aKey, KEY_SET_VALUE);
    RequireChangeable(key.Place);
    RequireLive(aStore, key);
    // Looks only for the value's presence, so its data is not asked for. The checks here answer a
    // missing value before a transaction starts; those inside cover a change by another process in
    // between.
    Require(Value(aStore, key, aValueName, TRegistryStore::kNoData).has_value(), ERROR_FILE_NOT_FOUND);
    aStore.Transact([&] {
      RequireLive(aStore, key);
      Require(aStore.DeleteValue(key.Path, aValueName ? aValueName : u""), ERROR_FILE_NOT_FOUND);
    });
  });
}

LSTATUS RegEnumKeyExW(HKEY aKey, DWORD aIndex, LPWSTR aName, DWORD* aNameLength, DWORD*, LPWSTR aClass,
                      DWORD* aClassLength, FILETIME* aLastWriteTime) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& key = OpenedKey(aKey, KEY_ENUMERATE_SUB_KEYS);
    const std::vector<std::u16string>& names = SubKeys(aStore, key.Path, key.Place).Items;
    Require(aIndex < names.size(), ERROR_NO_MORE_ITEMS);
    DeliverName(names[aIndex], aName, aNameLength);
    DeliverNoClass(aClass, aClassLength);
    if (aLastWriteTime) *aLastWriteTime = {};
  });
}

LSTATUS RegEnumValueW(HKEY aKey, DWORD aIndex, LPWSTR aValueName, DWORD* aValueNameLength, DWORD*, DWORD* aType,
                      BYTE* aData, DWORD* aSize) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& key = OpenedKey(aKey, KEY_QUERY_VALUE);
    const auto deliver = [&](const TRegValue& aValue) {
      // The name goes first, so one that does not fit leaves type and data size untouched. When
      // only the data does not fit, the name length is already overwritten: a buffer of 8 for a
      // name of 7 leaves 7, and the caller must set 8 again before retrying.
      DeliverName(aValue.Name, aValueName, aValueNameLength);
      DeliverData(aValue, aType, aData, aSize);
    };
    if (key.Place.Within) {
      RequireLive(aStore, key);
      const std::vector<TRegValue> values = ShellFolderValues();
      Require(aIndex < values.size(), ERROR_NO_MORE_ITEMS);
      return deliver(values[aIndex]);
    }
    const auto& listing = aStore.ListedValues(key.Path);
    Require(key.Place.Leads || listing.Stored, ERROR_KEY_DELETED);
    Require(aIndex < listing.Items.size(), ERROR_NO_MORE_ITEMS);
    const TRegistryStore::TValueRow& row = listing.Items[aIndex];
    // Suppose the listing keeps only part of a 5000-byte value. A buffer of 100 bytes gets the
    // size and ERROR_MORE_DATA from the row alone; one of 8000 bytes leads to the full read below.
    const int64_t mostData = MostData(aData, aSize);
    // Data longer than the listing keeps is read when the caller's buffer takes it.
    if (row.Value.Data.size() == row.Value.Size || mostData < 0 || row.Value.Size > static_cast<uint64_t>(mostData))
      return deliver(row.Value);
    const std::optional<TRegValue> value = aStore.ValueOfRow(key.Path, row.Row);
    // The row may have gone between the listing and this read.
    Require(value.has_value(), ERROR_NO_MORE_ITEMS);
    deliver(*value);
  });
}

LSTATUS RegQueryInfoKeyW(HKEY aKey, LPWSTR aClass, DWORD* aClassLength, DWORD*, DWORD* aSubKeys,
                         DWORD* aMaxSubKeyLength, DWORD* aMaxClassLength, DWORD* aValues,
                         DWORD* aMaxValueNameLength, DWORD* aMaxValueLength, DWORD* aSecurityDescriptorSize,
                         FILETIME* aLastWriteTime) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& key = OpenedKey(aKey, KEY_QUERY_VALUE);
    // Also refuses a deleted key, which is why the value listing below is used without a look at
    // its Stored flag.
    const std::vector<std::u16string>& names = SubKeys(aStore, key.Path, key.Place).Items;
    size_t longestName = 0, values = 0, longestValueName = 0;
    uint64_t longestData = 0;
    for (const std::u16string& name : names) longestName = std::max(longestName, name.size());
    const auto count = [&](const TRegValue& aValue) {
      ++values;
      longestValueName = std::max(longestValueName, aValue.Name.size());
      // Takes Size and not Data.size(), as a listed row may hold less than the whole data.
      longestData = std::max(longestData, aValue.Size);
    };
    if (key.Place.Within)
      for (const TRegValue& value : ShellFolderValues()) count(value);
    else
      for (const TRegistryStore::TValueRow& row : aStore.ListedValues(key.Path).Items) count(row.Value);
    DeliverNoClass(aClass, aClassLength);
    SetIf(aSubKeys, names.size());
    SetIf(aMaxSubKeyLength, longestName);
    SetIf(aMaxClassLength, 0);
    SetIf(aValues, values);
    SetIf(aMaxValueNameLength, longestValueName);
    SetIf(aMaxValueLength, longestData);
    SetIf(aSecurityDescriptorSize, 0);
    if (aLastWriteTime) *aLastWriteTime = {};
  });
}

namespace {

// Deletes the subkey aSubKey of aKey, which must not be empty, with or without what lies below it.
LSTATUS DeleteSubKey(HKEY aKey, LPCWSTR aSubKey, bool aWithSubKeys) {
  if (!aSubKey || !*aSubKey) return ERROR_INVALID_PARAMETER;
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& key = OpenedKey(aKey, KEY_CREATE_SUB_KEY);
    const std::u16string path = SubKeyPath(key, aSubKey);
    // The empty path is HKEY_CURRENT_USER itself, which is not to be deleted.
    Require(!path.empty(), ERROR_INVALID_PARAMETER);
    const TShellPlace place = ShellPlaceOf(path);
    // The order decides the error: deleted handle, missing subkey, shell's folders, then subkeys
    // in the way. A key above the shell's folders always lists the next key on the way there, so
    // RegDeleteKeyW refuses "Software" even when nothing is stored below it.
    const auto deletable = [&] {
      RequireLive(aStore, key);
      Require(place.Leads || aStore.KeyStored(path), ERROR_FILE_NOT_FOUND);
      RequireChangeable(place);
      Require(aWithSubKeys || SubKeys(aStore, path, place).Items.empty(), ERROR_ACCESS_DENIED);
    };
    deletable();  // before a missing database is made for nothing
    aStore.Transact([&] {
      // Repeated inside the transaction, because another process may have deleted the key or added
      // a subkey since the first check.
      deletable();
      aStore.DeleteKey(path, aWithSubKeys);
    });
  });
}

}  // namespace

LSTATUS RegDeleteKeyW(HKEY aKey, LPCWSTR aSubKey) { return DeleteSubKey(aKey, aSubKey, false); }

LSTATUS SHDeleteKeyW(HKEY aKey, LPCWSTR aSubKey) { return DeleteSubKey(aKey, aSubKey, true); }

LSTATUS RegCopyTreeW(HKEY aSource, LPCWSTR aSubKey, HKEY aDestination) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey& source = OpenedKey(aSource, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS);
    const TOpenKey& target = OpenedKey(aDestination, KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
    const std::u16string from = SubKeyPath(source, aSubKey);
    aStore.Transact([&] {
      RequireLive(aStore, source);
      RequireLive(aStore, target);
      Require(KeyExists(aStore, from), ERROR_FILE_NOT_FOUND);
      // What is stored below the source, read before anything is written, so that a copy into
      // the source's own tree ends.
      std::vector<std::pair<std::u16string, std::vector<TRegValue>>> tree;
      constexpr int64_t kAll = INT64_MAX;
      // The first entry, with the empty relative path, is the source itself. Values also answers
      // for the shell's folders, whose computed values are then written to the target as ordinary
      // stored ones.
      tree.emplace_back(u"", Values(aStore, from, kAll));
      // The size test leaves out the source, which is already in the list. From "A\B" (3
      // characters) the path "A\B\C" is cut at 4 and gives "C"; from the empty path nothing is
      // cut, as there is no backslash to skip.
      for (const std::u16string& path : aStore.TreePaths(from))
        if (path.size() > from.size()) tree.emplace_back(path.substr(from.empty() ? 0 : from.size() + 1), aStore.Values(path, kAll));
      for (const auto& [relative, values] : tree) {
        const std::u16string path = relative.empty() ? target.Path : ChildPath(target.Path, relative);
        // Tested for each path, since the target may lie above the shell's folders and a copied
        // subkey lead into them. A refusal throws out of Transact and ends the whole copy.
        RequireChangeable(ShellPlaceOf(path));
        // Stores the key even when it has no values, so empty keys are copied too.
        aStore.StoreKey(path);
        for (const TRegValue& value : values) aStore.StoreValue(path, value);
      }
    });
  });
}

LSTATUS RegFlushKey(HKEY aKey) {
  return Guarded([&](TRegistryStore& aStore) {
    // Called just to refuse an invalid handle; the flush covers the whole store, whichever key is
    // given.
    OpenedKey(aKey, 0);
    aStore.Flush();
  });
}
