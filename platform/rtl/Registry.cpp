/*
 * Wraps the registry in an object that holds one open key at a time, with its path, under a chosen
 * root. OpenByPath resolves key names: a leading backslash starts at the root, other names start
 * at the open key if there is one. Values are read and written on the open key, so OpenKey comes
 * first. Typed reads go through GetData and typed writes through PutData, which raise
 * ERegistryException when the system call fails, while OpenKey and GetDataInfo answer false.
 */
#include "platform/rtl/Registry.h"

#include <cstring>

#include "platform/rtl/Format.h"
#include "platform/rtl/StringLists.h"

namespace {

TRegDataType RegDataOf(DWORD aType) {
  switch (aType) {
    case REG_SZ: return rdString;
    case REG_EXPAND_SZ: return rdExpandString;
    case REG_DWORD: return rdInteger;
    case REG_BINARY: return rdBinary;
    default: return rdUnknown;
  }
}

[[noreturn]] void Raise(const char16_t* aFormat, const String& aName) {
  throw ERegistryException(Format(aFormat, {aName}));
}

// The names that aEnumerate(index, buffer, length) answers until it fails, in place of the list's
// lines; the buffer grows while a name does not fit.
template <class Enumerate>
void ListNames(TStrings& aStrings, Enumerate aEnumerate) {
  // Ends the growth: a name that does not fit even a buffer of this length ends the list.
  constexpr size_t kLongestName = size_t{1} << 24;
  aStrings.Clear();
  String buffer(256, u'\0');
  for (DWORD index = 0;;) {
    // Set anew in each round, because the call overwrites it with the length of the name.
    DWORD length = static_cast<DWORD>(buffer.size());
    const LSTATUS status = aEnumerate(index, buffer.data(), &length);
    if (status == ERROR_MORE_DATA && buffer.size() < kLongestName) {
      // index stays, so the same name is asked for again with the larger buffer.
      buffer.resize(buffer.size() * 2);
    } else if (status == ERROR_SUCCESS) {
      aStrings.Add(buffer.substr(0, length));
      ++index;
    } else {
      return;
    }
  }
}

}  // namespace

TRegistry::TRegistry() = default;

TRegistry::TRegistry(REGSAM aAccess) : fAccess(aAccess) {}

TRegistry::~TRegistry() { CloseKey(); }

void TRegistry::SetRootKey(HKEY aValue) {
  // Setting the same root again keeps the open key; a new root closes it, since its path belongs
  // to the old one.
  if (aValue == fRootKey) return;
  fRootKey = aValue;
  CloseKey();
}

bool TRegistry::IsRelative(const String& aKey) { return !aKey.starts_with(u'\\'); }

String TRegistry::KeyName(const String& aKey) { return IsRelative(aKey) ? aKey : aKey.substr(1); }

HKEY TRegistry::GetBaseKey(bool aRelative) const { return aRelative && fCurrentKey ? fCurrentKey : fRootKey; }

void TRegistry::CloseKey() {
  if (fCurrentKey) RegCloseKey(fCurrentKey);
  fCurrentKey = nullptr;
  fCurrentPath.clear();
}

LSTATUS TRegistry::OpenByPath(const String& aKey, bool aCanCreate, REGSAM aAccess, HKEY& aResult,
                              String& aPath) const {
  const bool relative = IsRelative(aKey);
  const String subKey = KeyName(aKey);
  const HKEY base = GetBaseKey(relative);
  aPath = relative && fCurrentKey ? fCurrentPath + u'\\' + subKey : subKey;
  aResult = nullptr;
  // An empty name stands for the base key itself, which is opened even when creating is allowed.
  if (!aCanCreate || subKey.empty()) return RegOpenKeyExW(base, subKey.c_str(), 0, aAccess, &aResult);
  return RegCreateKeyExW(base, subKey.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, aAccess, nullptr, &aResult,
                         nullptr);
}

bool TRegistry::OpenKey(const String& aKey, bool aCanCreate) {
  HKEY key = nullptr;
  String path;
  if (OpenByPath(aKey, aCanCreate, fAccess, key, path) != ERROR_SUCCESS) return false;
  // The old key is closed only now: it may be the base of the new one, and a failed open must
  // leave it in place.
  CloseKey();
  fCurrentKey = key;
  fCurrentPath = path;
  return true;
}

bool TRegistry::OpenKeyReadOnly(const String& aKey) {
  const REGSAM previous = fAccess;
  // Keeps the choice of 32-bit or 64-bit view and drops the other rights. The reduced access stays
  // in force after success and is put back on failure.
  fAccess = KEY_READ | (previous & (KEY_WOW64_32KEY | KEY_WOW64_64KEY));
  if (OpenKey(aKey, false)) return true;
  fAccess = previous;
  return false;
}

bool TRegistry::KeyExists(const String& aKey) {
  HKEY key = nullptr;
  String path;
  if (OpenByPath(aKey, false, KEY_READ, key, path) != ERROR_SUCCESS) return false;
  RegCloseKey(key);
  return true;
}

bool TRegistry::ValueExists(const String& aName) {
  TRegDataInfo info;
  return GetDataInfo(aName, info);
}

void TRegistry::GetKeyNames(TStrings& aStrings) {
  ListNames(aStrings, [this](DWORD aIndex, LPWSTR aName, DWORD* aLength) {
    return RegEnumKeyExW(fCurrentKey, aIndex, aName, aLength, nullptr, nullptr, nullptr, nullptr);
  });
}

void TRegistry::GetValueNames(TStrings& aStrings) {
  ListNames(aStrings, [this](DWORD aIndex, LPWSTR aName, DWORD* aLength) {
    return RegEnumValueW(fCurrentKey, aIndex, aName, aLength, nullptr, nullptr, nullptr, nullptr);
  });
}

bool TRegistry::GetDataInfo(const String& aValueName, TRegDataInfo& aValue) {
  DWORD type = REG_NONE, size = 0;
  // Reset first, so that GetDataType has a defined answer when the query fails.
  aValue = {};
  // No buffer is passed, so the call reports only type and size; a size beyond the range of int is
  // refused, as sizes are handed on as int.
  if (RegQueryValueExW(fCurrentKey, aValueName.c_str(), nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
      size > 0x7FFFFFFF)
    return false;
  aValue = {RegDataOf(type), static_cast<int>(size)};
  return true;
}

TRegDataType TRegistry::GetDataType(const String& aValueName) {
  TRegDataInfo info;
  GetDataInfo(aValueName, info);
  return info.RegData;
}

int TRegistry::GetDataSize(const String& aValueName) {
  TRegDataInfo info;
  // -1 tells a missing value from an empty one, whose size is 0.
  return GetDataInfo(aValueName, info) ? info.DataSize : -1;
}

int TRegistry::GetData(const String& aName, void* aBuffer, int aBufSize, TRegDataType& aRegData) {
  DWORD type = REG_NONE;
  // Goes in as the room in aBuffer and comes back as the bytes stored; a value that does not fit
  // makes the call fail, and so raises.
  DWORD size = aBufSize > 0 ? static_cast<DWORD>(aBufSize) : 0;
  if (RegQueryValueExW(fCurrentKey, aName.c_str(), nullptr, &type, static_cast<BYTE*>(aBuffer), &size) !=
      ERROR_SUCCESS)
    Raise(u"Failed to get data for '%s'", aName);
  aRegData = RegDataOf(type);
  return static_cast<int>(size);
}

void TRegistry::PutData(const String& aName, const void* aBuffer, int aBufSize, DWORD aType) {
  if (aBufSize < 0 || RegSetValueExW(fCurrentKey, aName.c_str(), 0, aType, static_cast<const BYTE*>(aBuffer),
                                     static_cast<DWORD>(aBufSize)) != ERROR_SUCCESS)
    Raise(u"Failed to set data for '%s'", aName);
}

void TRegistry::ReadError(const String& aName) const { Raise(u"Invalid data type for '%s'", aName); }

int32_t TRegistry::ReadInteger(const String& aName) {
  int32_t value = 0;
  TRegDataType type = rdUnknown;
  // A longer value already fails in GetData; this catches shorter ones and other types.
  if (GetData(aName, &value, sizeof value, type) != sizeof value || type != rdInteger) ReadError(aName);
  return value;
}

bool TRegistry::ReadBool(const String& aName) { return ReadInteger(aName) != 0; }

double TRegistry::ReadFloat(const String& aName) {
  double value = 0;
  TRegDataType type = rdUnknown;
  if (GetData(aName, &value, sizeof value, type) != sizeof value || type != rdBinary) ReadError(aName);
  return value;
}

String TRegistry::ReadText(const String& aName) {
  TRegDataInfo info;
  if (!GetDataInfo(aName, info)) Raise(u"Failed to get data for '%s'", aName);
  // The extra unit makes room for an odd byte count: 7 bytes give 3 + 1 units, which hold 8.
  String text(static_cast<size_t>(info.DataSize) / sizeof(char16_t) + 1, u'\0');
  TRegDataType type = rdUnknown;
  const int size = GetData(aName, text.data(), info.DataSize, type);
  if (type != rdString && type != rdExpandString) ReadError(aName);
  text.resize(static_cast<size_t>(size) / sizeof(char16_t));
  // Stored text may or may not carry a terminating null, so the result ends at the first one, if
  // there is one.
  return text.substr(0, text.find(u'\0'));
}

String TRegistry::ReadString(const String& aName) { return ReadText(aName); }

// References to environment variables come back as they are stored, not expanded.
String TRegistry::ReadExpandString(const String& aName) { return ReadText(aName); }

int TRegistry::ReadBinaryData(const String& aName, void* aBuffer, int aBufSize) {
  TRegDataInfo info;
  // A missing value gives 0 here, where the other typed reads raise.
  if (!GetDataInfo(aName, info)) return 0;
  if ((info.RegData != rdBinary && info.RegData != rdUnknown) || info.DataSize > aBufSize) ReadError(aName);
  TRegDataType type = rdUnknown;
  return GetData(aName, aBuffer, info.DataSize, type);
}

void TRegistry::WriteInteger(const String& aName, int32_t aValue) { PutData(aName, &aValue, sizeof aValue, REG_DWORD); }

void TRegistry::WriteBool(const String& aName, bool aValue) { WriteInteger(aName, aValue ? 1 : 0); }

void TRegistry::WriteFloat(const String& aName, double aValue) { PutData(aName, &aValue, sizeof aValue, REG_BINARY); }

void TRegistry::WriteText(const String& aName, const String& aValue, DWORD aType) {
  // The size is in bytes and counts the terminating null: AB takes 6.
  PutData(aName, aValue.c_str(), static_cast<int>((aValue.size() + 1) * sizeof(char16_t)), aType);
}

void TRegistry::WriteString(const String& aName, const String& aValue) { WriteText(aName, aValue, REG_SZ); }

void TRegistry::WriteExpandString(const String& aName, const String& aValue) {
  WriteText(aName, aValue, REG_EXPAND_SZ);
}

void TRegistry::WriteBinaryData(const String& aName, const void* aBuffer, int aBufSize) {
  PutData(aName, aBuffer, aBufSize, REG_BINARY);
}
