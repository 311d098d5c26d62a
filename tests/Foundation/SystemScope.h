#pragma once
// Which system DvSystem describes, for one scope.
#include <memory>
#include <string>

#include "Foundation/uDvSystem.h"

enum class TSystemKind { None, Windows95, WindowsNT3, WindowsNT4, Windows2000 };

inline std::string SystemKindName(TSystemKind aKind) {
  const char* names[] = {"None", "Windows95", "WindowsNT3", "WindowsNT4", "Windows2000"};
  return names[static_cast<int>(aKind)];
}

class TSystemScope {
 public:
  explicit TSystemScope(TSystemKind aKind) : fPrevious(DvSystem) {
    if (aKind != TSystemKind::None) {
      fSystem = std::make_unique<TDvSystem>();
      fSystem->thePlatform = aKind == TSystemKind::Windows95 ? dvpWindows95 : dvpWindowsNT;
      fSystem->theMajorVersion = aKind == TSystemKind::WindowsNT3 ? 3 : aKind == TSystemKind::Windows2000 ? 5 : 4;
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
