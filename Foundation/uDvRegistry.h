#pragma once
// The foundation's registry object: reads that answer a default instead of failing, 64-bit
// integer values, the key of an application's version and the deletion of a whole key tree.
#include <cstdint>

#include "platform/rtl/Registry.h"

class TDvRegistry : public TRegistry {
 public:
  using TRegistry::TRegistry;

  // The value of the open key named aKey, or aDefault when there is none or it does not read
  // as the type asked for; nothing raises.
  int32_t ReadIntegerDef(const String& aKey, int32_t aDefault);
  long double ReadFloatDef(const String& aKey, long double aDefault);
  bool ReadBoolDef(const String& aKey, bool aDefault);
  String ReadStringDef(const String& aKey, const String& aDefault);
  // A binary or QWORD value of exactly 8 bytes, little-endian.
  int64_t ReadInt64Def(const String& aKey, int64_t aDefault);
  // ERegistryException "Failed to get data for '%s'" without 8 bytes, "Invalid data type for
  // '%s'" for a value of another type or more bytes.
  int64_t ReadInt64(const String& aKey);
  // Writes a REG_QWORD; ERegistryException "Failed to set data for '%s'" when refused.
  void WriteInt64(const String& aKey, int64_t aValue);

  // Opens the key of DvApplication's BaseVersion below aAppBaseRootKey, else of the newest older
  // version ("major.minor" below its own), and names it in aVersion. False when the base key or
  // every such key is missing (then the base key, when it opened, stays open). Creates nothing.
  bool OpenAppRootKey(const String& aAppBaseRootKey, String& aVersion);

  // Deletes the key aKey (by the path rule) with everything below it; false when the system
  // refuses, and for an empty name (a backslash alone included), which would be the whole tree.
  bool DeleteTree(const String& aKey);

 private:
  // The 8 bytes of aKey as a number; false for fewer. Raises for another type or more bytes.
  bool ReadInt64Bytes(const String& aKey, int64_t& aValue);
};
