#pragma once
// Makes a code page the system's ANSI code page for one scope.
#include "platform/winapi/core/CodePages.h"

class TCodePageScope {
 public:
  explicit TCodePageScope(UINT aCodePage) : fPrevious(GetACP()) { SetSystemAnsiCodePage(aCodePage); }
  TCodePageScope(const TCodePageScope&) = delete;
  TCodePageScope& operator=(const TCodePageScope&) = delete;
  ~TCodePageScope() { SetSystemAnsiCodePage(fPrevious); }

 private:
  UINT fPrevious;
};
