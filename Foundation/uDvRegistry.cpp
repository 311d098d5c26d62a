#include "Foundation/uDvRegistry.h"

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvWindows.h"
#include "platform/rtl/Format.h"

namespace {

// aRead's answer when the open key has the value aKey and it reads; aDefault otherwise.
template <class T, class Read>
T ReadOrDefault(TRegistry& aRegistry, const String& aKey, T aDefault, Read aRead) {
  try {
    return aRegistry.ValueExists(aKey) ? aRead() : aDefault;
  } catch (...) {
    return aDefault;
  }
}

}  // namespace

int32_t TDvRegistry::ReadIntegerDef(const String& aKey, int32_t aDefault) {
  return ReadOrDefault(*this, aKey, aDefault, [&] { return ReadInteger(aKey); });
}

long double TDvRegistry::ReadFloatDef(const String& aKey, long double aDefault) {
  return ReadOrDefault(*this, aKey, aDefault, [&] { return static_cast<long double>(ReadFloat(aKey)); });
}

bool TDvRegistry::ReadBoolDef(const String& aKey, bool aDefault) {
  return ReadOrDefault(*this, aKey, aDefault, [&] { return ReadBool(aKey); });
}

String TDvRegistry::ReadStringDef(const String& aKey, const String& aDefault) {
  return ReadOrDefault(*this, aKey, aDefault, [&] { return ReadString(aKey); });
}

bool TDvRegistry::ReadInt64Bytes(const String& aKey, int64_t& aValue) {
  uint8_t bytes[8] = {};
  if (ReadBinaryData(aKey, bytes, sizeof bytes) != sizeof bytes) return false;
  uint64_t value = 0;
  for (int i = 7; i >= 0; --i) value = value << 8 | bytes[i];
  aValue = static_cast<int64_t>(value);
  return true;
}

int64_t TDvRegistry::ReadInt64Def(const String& aKey, int64_t aDefault) {
  try {
    int64_t value = 0;
    return ReadInt64Bytes(aKey, value) ? value : aDefault;
  } catch (...) {
    return aDefault;
  }
}

int64_t TDvRegistry::ReadInt64(const String& aKey) {
  int64_t value = 0;
  if (!ReadInt64Bytes(aKey, value)) throw ERegistryException(Format(u"Failed to get data for '%s'", {aKey}));
  return value;
}

void TDvRegistry::WriteInt64(const String& aKey, int64_t aValue) {
  uint8_t bytes[8];
  for (int i = 0; i < 8; ++i) bytes[i] = static_cast<uint8_t>(static_cast<uint64_t>(aValue) >> (8 * i));
  PutData(aKey, bytes, sizeof bytes, REG_QWORD);
}

bool TDvRegistry::OpenAppRootKey(const String& aAppBaseRootKey, String& aVersion) {
  aVersion = DvApplication->BaseVersion();
  if (!OpenKey(aAppBaseRootKey, false)) return false;
  // The base key by its whole path, so that a relative one is not taken from itself.
  return DvApplication->OpenAppRootKey(*this, u"\\" + CurrentPath(), aVersion);
}

bool TDvRegistry::DeleteTree(const String& aKey) {
  const String name = KeyName(aKey);
  // An empty name would be the whole tree of the root or of the open key.
  if (name.empty()) return false;
  return TDvWindows::SHDeleteKey(GetBaseKey(IsRelative(aKey)), name, nullptr);
}
