#pragma once
// Which system DvSystem describes, for one scope.
#include <memory>
#include <string>

#include "Foundation/uDvSystem.h"
#include "platform/winapi/core/SystemInfo.h"

enum class TSystemKind { None, Windows95, WindowsNT3, WindowsNT4, Windows2000 };

inline std::string SystemKindName(TSystemKind aKind) {
  const char* names[] = {"None", "Windows95", "WindowsNT3", "WindowsNT4", "Windows2000"};
  return names[static_cast<int>(aKind)];
}

class TSystemScope {
 public:
  explicit TSystemScope(TSystemKind aKind) : fPrevious(DvSystem) {
    if (aKind != TSystemKind::None) {
      OSVERSIONINFOW version{sizeof(OSVERSIONINFOW), 4, 0, 1381, VER_PLATFORM_WIN32_NT, {}};
      if (aKind == TSystemKind::Windows95) version.dwPlatformId = VER_PLATFORM_WIN32_WINDOWS;
      if (aKind == TSystemKind::WindowsNT3) version.dwMajorVersion = 3;
      if (aKind == TSystemKind::Windows2000) version.dwMajorVersion = 5;
      const OSVERSIONINFOW real = SetVersionInfo(version);
      fSystem = std::make_unique<TDvSystem>();
      SetVersionInfo(real);
    }
    DvSystem = fSystem.get();
  }
  TSystemScope(const TSystemScope&) = delete;
  TSystemScope& operator=(const TSystemScope&) = delete;
  ~TSystemScope() { DvSystem = fPrevious; }

 private:
  TDvSystem* fPrevious;
  std::unique_ptr<TDvSystem> fSystem;
};
