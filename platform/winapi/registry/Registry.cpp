#include "platform/winapi/Registry.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>
#include <unordered_map>

#include "platform/winapi/Errors.h"
#include "platform/winapi/registry/RegistryNames.h"
#include "platform/winapi/registry/RegistryStore.h"
#include "platform/winapi/registry/ShellFolders.h"

namespace {

struct TOpenKey {
  std::u16string Path;
  REGSAM Access;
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

void Require(bool aCondition, DWORD aError) {
  if (!aCondition) FailRegistry(aError);
}

// The open key of aKey, which must have the rights aNeeded.
TOpenKey OpenedKey(HKEY aKey, REGSAM aNeeded) {
  TOpenKey key{u"", KEY_ALL_ACCESS};
  if (aKey != HKEY_CURRENT_USER) {
    const auto found = Registry().Keys.find(reinterpret_cast<uintptr_t>(aKey));
    Require(found != Registry().Keys.end(), ERROR_INVALID_HANDLE);
    key = found->second;
  }
  Require((key.Access & aNeeded) == aNeeded, ERROR_ACCESS_DENIED);
  return key;
}

std::u16string SubKeyPath(const TOpenKey& aKey, LPCWSTR aSubKey) {
  std::u16string path;
  if (const DWORD error = JoinKeyPath(aKey.Path, aSubKey, path)) FailRegistry(error);
  return path;
}

HKEY NewHandle(std::u16string aPath, REGSAM aAccess) {
  const uintptr_t handle = Registry().LastHandle += 8;
  Registry().Keys[handle] = {std::move(aPath), aAccess & ~(KEY_WOW64_32KEY | KEY_WOW64_64KEY)};
  return reinterpret_cast<HKEY>(handle);
}

// The keys as callers see them: the stored ones and the shell's folders key with the keys above it.
bool KeyExists(TRegistryStore& aStore, std::u16string_view aPath) {
  return LeadsToShellFolders(aPath) || aStore.KeyStored(aPath);
}

// An open key that has been deleted since it was opened answers ERROR_KEY_DELETED.
void RequireLive(TRegistryStore& aStore, const TOpenKey& aKey) {
  Require(KeyExists(aStore, aKey.Path), ERROR_KEY_DELETED);
}

std::vector<std::u16string> SubKeyNames(TRegistryStore& aStore, std::u16string_view aPath) {
  std::vector<std::u16string> names = aStore.SubKeyNames(aPath);
  if (const auto step = ShellFoldersStep(aPath)) {
    const std::string folded = FoldName(*step);
    const auto named = [&](const auto& aName) { return FoldName(aName) == folded; };
    const auto after = [&](const auto& aName) { return FoldName(aName) >= folded; };
    // A database edited by hand may list its keys in another order.
    if (std::none_of(names.begin(), names.end(), named))
      names.insert(std::find_if(names.begin(), names.end(), after), *step);
  }
  return names;
}

std::optional<std::u16string> SubKeyNameAt(TRegistryStore& aStore, std::u16string_view aPath, DWORD aIndex) {
  if (!ShellFoldersStep(aPath)) return aStore.SubKeyNameAt(aPath, aIndex);
  std::vector<std::u16string> names = SubKeyNames(aStore, aPath);
  if (aIndex >= names.size()) return std::nullopt;
  return std::move(names[aIndex]);
}

std::vector<TRegValue> Values(TRegistryStore& aStore, std::u16string_view aPath, int64_t aMostData) {
  return InShellFolders(aPath) ? ShellFolderValues() : aStore.Values(aPath, aMostData);
}

std::optional<TRegValue> Value(TRegistryStore& aStore, std::u16string_view aPath, LPCWSTR aName, int64_t aMostData) {
  const std::u16string_view name = aName ? aName : u"";
  if (!InShellFolders(aPath)) return aStore.Value(aPath, name, aMostData);
  for (TRegValue& value : ShellFolderValues())
    if (FoldName(value.Name) == FoldName(name)) return std::move(value);
  return std::nullopt;
}

std::optional<TRegValue> ValueAt(TRegistryStore& aStore, std::u16string_view aPath, DWORD aIndex, int64_t aMostData) {
  if (!InShellFolders(aPath)) return aStore.ValueAt(aPath, aIndex, aMostData);
  std::vector<TRegValue> values = ShellFolderValues();
  if (aIndex >= values.size()) return std::nullopt;
  return std::move(values[aIndex]);
}

// The data that the caller's buffer takes.
int64_t MostData(const BYTE* aData, const DWORD* aSize) {
  return aData && aSize ? int64_t{*aSize} : TRegistryStore::kNoData;
}

// The shell's folders take no change.
void RequireChangeable(std::u16string_view aPath) {
  Require(!InShellFolders(aPath), ERROR_ACCESS_DENIED);
}

void DeliverName(std::u16string_view aName, LPWSTR aBuffer, DWORD* aLength) {
  Require(aBuffer && aLength, ERROR_INVALID_PARAMETER);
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
  const bool fits = !aData || *aSize >= size;
  *aSize = size;
  Require(fits, ERROR_MORE_DATA);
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
  if (!aResult) return ERROR_INVALID_PARAMETER;
  *aResult = nullptr;
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey key = OpenedKey(aKey, 0);
    const std::u16string path = SubKeyPath(key, aSubKey);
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
    const TOpenKey key = OpenedKey(aKey, 0);
    const std::u16string path = SubKeyPath(key, aSubKey);
    bool created = false;
    if (!KeyExists(aStore, path)) {
      Require(key.Access & KEY_CREATE_SUB_KEY, ERROR_ACCESS_DENIED);
      RequireChangeable(path);
      aStore.Transact([&] {
        RequireLive(aStore, key);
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
    Require(Registry().Keys.erase(reinterpret_cast<uintptr_t>(aKey)) == 1, ERROR_INVALID_HANDLE);
  });
}

LSTATUS RegQueryValueExW(HKEY aKey, LPCWSTR aValueName, DWORD*, DWORD* aType, BYTE* aData, DWORD* aSize) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey key = OpenedKey(aKey, KEY_QUERY_VALUE);
    const std::optional<TRegValue> value = Value(aStore, key.Path, aValueName, MostData(aData, aSize));
    if (!value) RequireLive(aStore, key);
    Require(value.has_value(), ERROR_FILE_NOT_FOUND);
    DeliverData(*value, aType, aData, aSize);
  });
}

LSTATUS RegSetValueExW(HKEY aKey, LPCWSTR aValueName, DWORD, DWORD aType, const BYTE* aData, DWORD aSize) {
  if (!aData && aSize) return ERROR_INVALID_PARAMETER;
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey key = OpenedKey(aKey, KEY_SET_VALUE);
    RequireChangeable(key.Path);
    const TRegValue value =
        ValueWithData(aValueName ? aValueName : u"", aType, std::vector<BYTE>(aData, aData + aSize));
    aStore.Transact([&] {
      RequireLive(aStore, key);
      aStore.StoreKey(key.Path);
      aStore.StoreValue(key.Path, value);
    });
  });
}

LSTATUS RegDeleteValueW(HKEY aKey, LPCWSTR aValueName) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey key = OpenedKey(aKey, KEY_SET_VALUE);
    RequireChangeable(key.Path);
    RequireLive(aStore, key);
    Require(Value(aStore, key.Path, aValueName, TRegistryStore::kNoData).has_value(), ERROR_FILE_NOT_FOUND);
    aStore.Transact([&] {
      RequireLive(aStore, key);
      Require(aStore.DeleteValue(key.Path, aValueName ? aValueName : u""), ERROR_FILE_NOT_FOUND);
    });
  });
}

LSTATUS RegEnumKeyExW(HKEY aKey, DWORD aIndex, LPWSTR aName, DWORD* aNameLength, DWORD*, LPWSTR aClass,
                      DWORD* aClassLength, FILETIME* aLastWriteTime) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey key = OpenedKey(aKey, KEY_ENUMERATE_SUB_KEYS);
    RequireLive(aStore, key);
    const std::optional<std::u16string> name = SubKeyNameAt(aStore, key.Path, aIndex);
    Require(name.has_value(), ERROR_NO_MORE_ITEMS);
    DeliverName(*name, aName, aNameLength);
    DeliverNoClass(aClass, aClassLength);
    if (aLastWriteTime) *aLastWriteTime = {};
  });
}

LSTATUS RegEnumValueW(HKEY aKey, DWORD aIndex, LPWSTR aValueName, DWORD* aValueNameLength, DWORD*, DWORD* aType,
                      BYTE* aData, DWORD* aSize) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey key = OpenedKey(aKey, KEY_QUERY_VALUE);
    RequireLive(aStore, key);
    const std::optional<TRegValue> value = ValueAt(aStore, key.Path, aIndex, MostData(aData, aSize));
    Require(value.has_value(), ERROR_NO_MORE_ITEMS);
    DeliverName(value->Name, aValueName, aValueNameLength);
    DeliverData(*value, aType, aData, aSize);
  });
}

LSTATUS RegQueryInfoKeyW(HKEY aKey, LPWSTR aClass, DWORD* aClassLength, DWORD*, DWORD* aSubKeys,
                         DWORD* aMaxSubKeyLength, DWORD* aMaxClassLength, DWORD* aValues,
                         DWORD* aMaxValueNameLength, DWORD* aMaxValueLength, DWORD* aSecurityDescriptorSize,
                         FILETIME* aLastWriteTime) {
  return Guarded([&](TRegistryStore& aStore) {
    const TOpenKey key = OpenedKey(aKey, KEY_QUERY_VALUE);
    RequireLive(aStore, key);
    const std::vector<std::u16string> names = SubKeyNames(aStore, key.Path);
    const std::vector<TRegValue> values = Values(aStore, key.Path, TRegistryStore::kNoData);
    size_t longestName = 0, longestValueName = 0;
    uint64_t longestData = 0;
    for (const std::u16string& name : names) longestName = std::max(longestName, name.size());
    for (const TRegValue& value : values) {
      longestValueName = std::max(longestValueName, value.Name.size());
      longestData = std::max(longestData, value.Size);
    }
    DeliverNoClass(aClass, aClassLength);
    SetIf(aSubKeys, names.size());
    SetIf(aMaxSubKeyLength, longestName);
    SetIf(aMaxClassLength, 0);
    SetIf(aValues, values.size());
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
    const TOpenKey key = OpenedKey(aKey, KEY_CREATE_SUB_KEY);
    const std::u16string path = SubKeyPath(key, aSubKey);
    Require(!path.empty(), ERROR_INVALID_PARAMETER);
    const auto deletable = [&] {
      RequireLive(aStore, key);
      Require(KeyExists(aStore, path), ERROR_FILE_NOT_FOUND);
      RequireChangeable(path);
      Require(aWithSubKeys || SubKeyNames(aStore, path).empty(), ERROR_ACCESS_DENIED);
    };
    deletable();  // before a missing database is made for nothing
    aStore.Transact([&] {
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
    const TOpenKey source = OpenedKey(aSource, KEY_QUERY_VALUE | KEY_ENUMERATE_SUB_KEYS);
    const TOpenKey target = OpenedKey(aDestination, KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
    const std::u16string from = SubKeyPath(source, aSubKey);
    aStore.Transact([&] {
      RequireLive(aStore, source);
      RequireLive(aStore, target);
      Require(KeyExists(aStore, from), ERROR_FILE_NOT_FOUND);
      // What is stored below the source, read before anything is written, so that a copy into
      // the source's own tree ends.
      std::vector<std::pair<std::u16string, std::vector<TRegValue>>> tree;
      constexpr int64_t all = INT64_MAX;
      tree.emplace_back(u"", Values(aStore, from, all));
      for (const std::u16string& path : aStore.TreePaths(from))
        if (path.size() > from.size()) tree.emplace_back(path.substr(from.empty() ? 0 : from.size() + 1), aStore.Values(path, all));
      for (const auto& [relative, values] : tree) {
        const std::u16string path = relative.empty() ? target.Path : ChildPath(target.Path, relative);
        RequireChangeable(path);
        aStore.StoreKey(path);
        for (const TRegValue& value : values) aStore.StoreValue(path, value);
      }
    });
  });
}
