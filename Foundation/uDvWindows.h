#pragma once
// Thin wrappers around Windows functions, as static operations of a class that is never made.
#include <cstdint>

#include "Foundation/uDvError.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"
#include "platform/winapi/registry/Registry.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"

class TDvWindows : public TObject {
 public:
  TDvWindows() = delete;

  // aLgid with the bits above the lowest ten cleared.
  static uint16_t PRIMARYLANGID(uint16_t aLgid);
  static uint16_t SUBLANGID(uint16_t aLgid);
  static uint16_t MAKELANGID(uint16_t aPrimaryLanguage, uint16_t aSubLanguage);

  // The common-controls library's mouse tracking.
  static bool TrackMouseEvent(TRACKMOUSEEVENT& aEventTrack);
  // Deletes the subkey aSubKey of aKey with everything below it; on failure aError (when given)
  // gets the system's error.
  static bool SHDeleteKey(HKEY aKey, const String& aSubKey, TDvError* aError = nullptr);
  // Brings aWindow to the front against the system's foreground lock; true when it is in front.
  static bool ForceForegroundWindow(HWND aWindow);

  // Each sets aError (when given) to dveOK or to the reason, and answers empty text on failure.
  // The user's name as DOMAIN\user.
  static String GetUserName(TDvError* aError = nullptr);
  // The user's unique identifier as a GUID text.
  static String GetUserGUID(TDvError* aError = nullptr);
  static String GetComputerName(TDvError* aError = nullptr);

  // Calls the user-interface library's function when that library was loaded at start-up;
  // false otherwise.
  static bool SetLayeredWindowAttributes(HWND Hwnd, uint32_t crKey, uint8_t bAlpha, uint32_t dwFlags);
};

// Unit start-up: looks up SetLayeredWindowAttributes in the user-interface library, when that
// is loaded. Shut-down has nothing to undo.
namespace uDvWindows {
void Initialization();
}  // namespace uDvWindows
