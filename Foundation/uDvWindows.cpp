#include "Foundation/uDvWindows.h"

#include <algorithm>
#include <string>

#include "platform/rtl/AnsiText.h"
#include "platform/rtl/Win32Version.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Modules.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/core/SystemInfo.h"
#include "platform/winapi/core/Users.h"

namespace {

using TSetLayeredWindowAttributes = BOOL (*)(HWND, COLORREF, BYTE, DWORD);
constinit TSetLayeredWindowAttributes gSetLayeredWindowAttributes = nullptr;

// The size of the name queries' buffers, in units of their text.
constexpr ULONG kNameBufferSize = 512;

// A name that aQuery puts into a buffer of 512 units: the name, or empty with the last error.
template <class Query>
String QueryName(Query aQuery, TDvError* aError) {
  String buffer(kNameBufferSize, u'\0');
  ULONG size = kNameBufferSize;
  if (!aQuery(buffer.data(), &size)) {
    if (aError) aError->SetWindowsLastError();
    return String();
  }
  if (aError) aError->SetOK();
  return UpToNul(buffer);
}

// Whether the system keeps the foreground from other threads' windows: NT from 5.0, 9x from 4.10.
bool HasForegroundLock() {
  const TWin32Version& version = Win32Version();
  if (version.Platform == VER_PLATFORM_WIN32_NT) return version.MajorVersion > 4;
  return version.Platform == VER_PLATFORM_WIN32_WINDOWS &&
         (version.MajorVersion > 4 || (version.MajorVersion == 4 && version.MinorVersion > 0));
}

void BringToFront(HWND aWindow) {
  BringWindowToTop(aWindow);
  SetForegroundWindow(aWindow);
}

void SetForegroundLockTimeout(DWORD aTimeout) {
  SystemParametersInfoW(SPI_SETFOREGROUNDLOCKTIMEOUT, 0, reinterpret_cast<void*>(static_cast<uintptr_t>(aTimeout)),
                        SPIF_SENDCHANGE);
}

// Attaches aWindow's thread to the input of the foreground window's thread and brings it to the
// front; true when it is in front then.
bool BringToFrontAttached(HWND aWindow) {
  const DWORD windowThread = GetWindowThreadProcessId(aWindow, nullptr);
  const DWORD foregroundThread = GetWindowThreadProcessId(GetForegroundWindow(), nullptr);
  if (!AttachThreadInput(windowThread, foregroundThread, TRUE)) return false;
  BringToFront(aWindow);
  AttachThreadInput(windowThread, foregroundThread, FALSE);
  return GetForegroundWindow() == aWindow;
}

// Brings aWindow to the front with the foreground lock's time-out at 0 for the while; a time-out
// that cannot be read is left alone.
void BringToFrontUnlocked(HWND aWindow) {
  DWORD timeout = 0;
  const bool known = SystemParametersInfoW(SPI_GETFOREGROUNDLOCKTIMEOUT, 0, &timeout, 0);
  if (known) SetForegroundLockTimeout(0);
  BringToFront(aWindow);
  if (known) SetForegroundLockTimeout(timeout);
}

}  // namespace

uint16_t TDvWindows::PRIMARYLANGID(uint16_t aLgid) { return aLgid & 0x3FF; }

uint16_t TDvWindows::SUBLANGID(uint16_t aLgid) { return aLgid >> 10; }

uint16_t TDvWindows::MAKELANGID(uint16_t aPrimaryLanguage, uint16_t aSubLanguage) {
  return static_cast<uint16_t>((aSubLanguage << 10) | aPrimaryLanguage);
}

bool TDvWindows::TrackMouseEvent(TRACKMOUSEEVENT& aEventTrack) { return _TrackMouseEvent(&aEventTrack); }

bool TDvWindows::SHDeleteKey(HKEY aKey, const String& aSubKey, TDvError* aError) {
  const LSTATUS status = SHDeleteKeyW(aKey, aSubKey.c_str());
  if (status == ERROR_SUCCESS) return true;
  if (aError) aError->SetWindowsError(static_cast<uint32_t>(status));
  return false;
}

bool TDvWindows::ForceForegroundWindow(HWND aWindow) {
  if (IsIconic(aWindow)) ShowWindow(aWindow, SW_RESTORE);
  if (GetForegroundWindow() == aWindow) return true;
  if (!HasForegroundLock())
    BringToFront(aWindow);
  else if (!BringToFrontAttached(aWindow))
    BringToFrontUnlocked(aWindow);
  return GetForegroundWindow() == aWindow;
}

String TDvWindows::GetUserName(TDvError* aError) {
  return QueryName([](LPWSTR aBuffer, ULONG* aSize) { return GetUserNameExW(NameSamCompatible, aBuffer, aSize); },
                   aError);
}

String TDvWindows::GetUserGUID(TDvError* aError) {
  String wide(kNameBufferSize, u'\0');
  ULONG size = kNameBufferSize;
  bool succeeded = GetUserNameExW(NameUniqueId, wide.data(), &size);
  String result = succeeded ? UpToNul(wide) : String();
  if (result.empty()) {
    std::string ansi(kNameBufferSize, '\0');
    size = kNameBufferSize;
    succeeded = GetUserNameExA(NameUniqueId, ansi.data(), &size);
    if (succeeded) result = AnsiToString(UpToNul(ansi));
  }
  if (aError) {
    if (!result.empty())
      aError->SetOK();
    else if (succeeded)
      aError->SetError(dveFailed);
    else
      aError->SetWindowsLastError();
  }
  return result;
}

String TDvWindows::GetComputerName(TDvError* aError) {
  return QueryName([](LPWSTR aBuffer, ULONG* aSize) { return GetComputerNameW(aBuffer, aSize); }, aError);
}

bool TDvWindows::SetLayeredWindowAttributes(HWND Hwnd, uint32_t crKey, uint8_t bAlpha, uint32_t dwFlags) {
  return gSetLayeredWindowAttributes && gSetLayeredWindowAttributes(Hwnd, crKey, bAlpha, dwFlags);
}

namespace uDvWindows {
void Initialization() {
  const HMODULE user32 = GetModuleHandleW(u"USER32.DLL");
  gSetLayeredWindowAttributes =
      user32 ? reinterpret_cast<TSetLayeredWindowAttributes>(GetProcAddress(user32, "SetLayeredWindowAttributes"))
             : nullptr;
}
}  // namespace uDvWindows
