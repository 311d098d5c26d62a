#pragma once
// The display: where top-level windows are shown and where input comes from. One backend for
// the process, chosen at its first use: X11 when a display can be opened (the DISPLAY
// environment variable) and answers within 5 seconds, headless otherwise or when headless was
// asked for first. A backend knows windows only by their handles; what it reports goes to user/
// as TDisplayEvent, and user/ asks it for its monitors (user/Monitors.h).
#include <memory>
#include <string_view>
#include <vector>

#include "platform/winapi/core/WinTypes.h"
#include "platform/winapi/gdi/Raster.h"
#include "platform/winapi/display/MonitorLayout.h"
#include "platform/winapi/gdi/Rects.h"

enum class TDisplayEventKind : uint8_t {
  MouseMove,
  ButtonDown,
  ButtonUp,
  Wheel,
  MouseLeave,  // the mouse left the window
  KeyDown,
  KeyUp,
  Focused,    // the window got the keyboard focus of the display
  Unfocused,  // and lost it
  Exposed,    // the part `rect` of the window must be shown again
  Close,      // the window's close button
  Configure,  // the display moved or sized the window: its client area is now `rect`
  Lost        // the display went away (reported once, with no window)
};

enum class TMouseButton : uint8_t { Left, Right, Middle };

struct TDisplayEvent {
  TDisplayEventKind kind{};
  HWND wnd = nullptr;  // a top-level window
  int x = 0;           // the mouse in the window's client coordinates
  int y = 0;
  TMouseButton button = TMouseButton::Left;
  int wheelDelta = 0;  // 120 a notch, forward positive
  WORD key = 0;        // the virtual key
  RECT rect{};         // Expose: in client coordinates; Configure: on the screen
};

// The mouse pointer's shapes that windows can ask for.
enum class TCursorShape : uint8_t {
  Arrow,
  IBeam,
  Wait,
  Cross,
  Hand,
  SizeAll,
  SizeNWSE,
  SizeNESW,
  SizeWE,
  SizeNS,
  No,
  AppStarting,
  Help
};

class TDisplay {
 public:
  virtual ~TDisplay() = default;
  // A window for the client area aClient of the top-level window aWnd, not yet shown.
  virtual bool Create(HWND aWnd, const RECT& aClient, std::u16string_view aTitle, DWORD aStyle) = 0;
  virtual void Destroy(HWND aWnd) = 0;
  virtual void Show(HWND aWnd, bool aVisible) = 0;
  virtual void Move(HWND aWnd, const RECT& aClient) = 0;
  virtual void SetTitle(HWND aWnd, std::u16string_view aTitle) = 0;
  // Raises the window and gives it the keyboard.
  virtual void Activate(HWND aWnd) = 0;
  virtual void SetCursor(HWND aWnd, TCursorShape aShape) = 0;
  // Shows the part aDirty of the window's pixels aRaster.
  virtual void Present(HWND aWnd, const TRaster& aRaster, const RECT& aDirty) = 0;
  // The next event; waits up to aTimeoutMs milliseconds (-1: as long as it takes) for one.
  virtual bool NextEvent(TDisplayEvent& aEvent, int aTimeoutMs) = 0;
  // Ends a wait of NextEvent on another thread.
  virtual void Wake() = 0;
  // The display's monitors, the primary one first; none when it has none of its own.
  virtual std::vector<TMonitorLayout> Monitors() = 0;
  // The display went away: it shows nothing any more and gives no input.
  virtual bool Lost() const { return false; }
};

enum class TDisplayProblem : uint8_t {
  NoProblem,
  CannotOpen,  // the display that DISPLAY names cannot be opened: headless instead
  NoAnswer,    // it took the connection but did not answer within 5 seconds: headless instead
  Lost         // the display in use went away
};

// The process's display.
TDisplay& CurrentDisplay();
// The process's display once one is chosen, else nil; asking chooses none.
TDisplay* ChosenDisplay();
// Chooses the headless display; answers false when another one is already in use.
bool UseHeadlessDisplay();
// What went wrong with the display that DISPLAY names, so far.
TDisplayProblem DisplayProblem();
