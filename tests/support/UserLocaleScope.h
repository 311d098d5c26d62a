#pragma once
// Makes a locale the user's default locale for one scope.
#include "platform/winapi/core/Locale.h"

class TUserLocaleScope {
 public:
  explicit TUserLocaleScope(LCID aLocale) : fPrevious(SetUserDefaultLCID(aLocale)) {}
  TUserLocaleScope(const TUserLocaleScope&) = delete;
  TUserLocaleScope& operator=(const TUserLocaleScope&) = delete;
  ~TUserLocaleScope() { SetUserDefaultLCID(fPrevious); }

 private:
  LCID fPrevious;
};
