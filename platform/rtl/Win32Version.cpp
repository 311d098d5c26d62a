#include "platform/rtl/Win32Version.h"

#include <iterator>

#include "platform/winapi/core/SystemInfo.h"

namespace {

TWin32Version SystemVersion() {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  if (!GetVersionExW(&info)) return TWin32Version{VER_PLATFORM_WIN32_NT, 0, 0, 0, String()};
  return {static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion),
          static_cast<int>(info.dwMinorVersion), static_cast<int>(info.dwBuildNumber),
          UpToNul(std::u16string_view(info.szCSDVersion, std::size(info.szCSDVersion)))};
}

}  // namespace

TWin32Version& Win32Version() {
  static TWin32Version version = SystemVersion();
  return version;
}
