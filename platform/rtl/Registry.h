#pragma once
// The run-time library's registry class: a root key, one currently open key and the access with
// which it opens keys. A key path that begins with a backslash is taken from the root key (the
// backslash is no part of the name); any other from the open key, or from the root key while none
// is open. Value operations act on the open key.
#include <cstdint>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"
#include "platform/winapi/registry/Registry.h"

class TStrings;

// "Failed to get data for '%s'", "Invalid data type for '%s'", "Failed to set data for '%s'".
class ERegistryException : public Exception {
 public:
  using Exception::Exception;
};

// How the class sees a value's type: REG_SZ, REG_EXPAND_SZ, REG_DWORD, REG_BINARY, anything else.
enum TRegDataType : uint8_t { rdUnknown, rdString, rdExpandString, rdInteger, rdBinary };

struct TRegDataInfo {
  TRegDataType RegData = rdUnknown;
  int DataSize = 0;
};

class TRegistry : public TObject {
 public:
  // Root HKEY_CURRENT_USER; access KEY_ALL_ACCESS unless given.
  TRegistry();
  explicit TRegistry(REGSAM aAccess);
  ~TRegistry() override;

  HKEY RootKey() const { return fRootKey; }
  // Closes the open key when the root changes.
  void SetRootKey(HKEY aValue);
  HKEY CurrentKey() const { return fCurrentKey; }
  const String& CurrentPath() const { return fCurrentPath; }
  REGSAM Access() const { return fAccess; }
  void SetAccess(REGSAM aValue) { fAccess = aValue; }

  void CloseKey();
  // Makes aKey the open key; aCanCreate creates it and the missing keys above it.
  bool OpenKey(const String& aKey, bool aCanCreate);
  // Opens aKey for reading; on success the access is KEY_READ from then on.
  bool OpenKeyReadOnly(const String& aKey);
  // Whether aKey opens for reading; the open key stays.
  bool KeyExists(const String& aKey);

  bool ValueExists(const String& aName);
  // The names of the open key's subkeys or values in place of the list's lines.
  void GetKeyNames(TStrings& aStrings);
  void GetValueNames(TStrings& aStrings);
  // False (and aValue empty) when there is no such value.
  bool GetDataInfo(const String& aValueName, TRegDataInfo& aValue);
  TRegDataType GetDataType(const String& aValueName);
  // The value's size in bytes, -1 when there is none.
  int GetDataSize(const String& aValueName);

  // Typed reads raise ERegistryException for a missing value or one of another type or size: an
  // integer is a REG_DWORD of 4 bytes, a float a REG_BINARY of 8 bytes (IEEE binary64), a Boolean
  // an integer that is not 0. A string is a REG_SZ or REG_EXPAND_SZ up to its first NUL or its
  // last whole character.
  int32_t ReadInteger(const String& aName);
  bool ReadBool(const String& aName);
  double ReadFloat(const String& aName);
  String ReadString(const String& aName);
  String ReadExpandString(const String& aName);
  // Copies a REG_BINARY value, or one of a type the class does not classify, of at most aBufSize
  // bytes, and answers its size (0 when there is no such value).
  int ReadBinaryData(const String& aName, void* aBuffer, int aBufSize);

  // Typed writes raise ERegistryException when the system refuses.
  void WriteInteger(const String& aName, int32_t aValue);
  void WriteBool(const String& aName, bool aValue);
  void WriteFloat(const String& aName, double aValue);
  void WriteString(const String& aName, const String& aValue);
  void WriteExpandString(const String& aName, const String& aValue);
  void WriteBinaryData(const String& aName, const void* aBuffer, int aBufSize);

 protected:
  // Reads the value into aBuffer and answers its size; "Failed to get data" when the system
  // refuses (a value larger than aBufSize included).
  int GetData(const String& aName, void* aBuffer, int aBufSize, TRegDataType& aRegData);
  // Writes aBufSize bytes as a value of the system's type aType; "Failed to set data".
  void PutData(const String& aName, const void* aBuffer, int aBufSize, DWORD aType);
  // "Invalid data type".
  [[noreturn]] void ReadError(const String& aName) const;
  // Whether aKey is taken from the open key (no leading backslash), and its name without it.
  static bool IsRelative(const String& aKey);
  static String KeyName(const String& aKey);
  // The key that a path starts from: the open key for a relative path, when one is open.
  HKEY GetBaseKey(bool aRelative) const;

 private:
  // Opens aKey by the path rule; answers the system's status, and the path of the key opened.
  LSTATUS OpenByPath(const String& aKey, bool aCanCreate, REGSAM aAccess, HKEY& aResult, String& aPath) const;
  String ReadText(const String& aName);
  void WriteText(const String& aName, const String& aValue, DWORD aType);

  HKEY fRootKey = HKEY_CURRENT_USER;
  HKEY fCurrentKey = nullptr;
  String fCurrentPath;
  REGSAM fAccess = KEY_ALL_ACCESS;
};
