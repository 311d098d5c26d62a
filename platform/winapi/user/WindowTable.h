#pragma once
// The process's one table of windows, classes and posted messages, shared by the units of user/.
// Every field is read and written under the table's lock; window procedures run without it.
#include <chrono>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/winapi/display/Display.h"
#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/Timers.h"
#include "platform/winapi/user/Windows.h"

struct TWindowClass {
  UINT style;
  WNDPROC proc;
  HCURSOR cursor;
  HBRUSH background;
};

struct TLayered {
  COLORREF key;
  BYTE alpha;
  DWORD flags;
};

struct TWindow {
  TWindowClass cls{};
  std::u16string className{};
  WNDPROC proc{};
  HWND parent{};  // the parent of a child, the owner of a top-level window
  DWORD style{};
  DWORD exStyle{};
  RECT rect{};  // a child's in its parent's client coordinates, a top-level window's on the screen
  std::u16string title{};
  LONG_PTR id = 0;
  LONG_PTR userData = 0;
  std::thread::id thread{};
  DWORD threadId{};
  RECT normalRect{};  // the place to restore after maximizing or minimizing
  // Painting: the part of the client area still to paint (empty: none), erasing first or not.
  RECT update{};
  bool erase = false;
  bool frameChanged = false;
  HRGN region = nullptr;
  // A top-level window's pixels (client area) and the part painted since it was last shown.
  std::unique_ptr<TRaster> raster{};
  RECT presentPending{};
  bool onDisplay = false;
  std::optional<TLayered> layered{};
};

struct TPosted {
  std::thread::id thread;
  MSG msg;
};

struct TTimer {
  HWND wnd;
  UINT_PTR id;
  std::thread::id thread;
  std::chrono::steady_clock::duration elapse;
  std::chrono::steady_clock::time_point due;
  TIMERPROC proc;
};

class TWindowTable {
 public:
  // Never destroyed: windows may still go while the process shuts down.
  static TWindowTable& Instance();

  std::recursive_mutex lock;
  std::map<std::u16string, TWindowClass> classes;  // by folded name
  std::map<HWND, TWindow> windows;
  std::vector<HWND> zOrder;  // bottom first; siblings keep their relative order
  std::deque<TPosted> queue;
  std::vector<TTimer> timers;
  std::map<std::thread::id, int> quitCodes;  // a WM_QUIT waiting after the queue
  std::map<std::thread::id, TRACKMOUSEEVENT> tracking;  // the mouse tracking each thread asked for
  uintptr_t lastHandle = 0x10000;
  ATOM lastAtom = 0xC000;

  TWindow* Find(HWND aWnd);
  bool IsChild(const TWindow& aWindow) const { return (aWindow.style & WS_CHILD) != 0; }
  // The window itself when it is top-level, else its top-level ancestor.
  HWND Root(HWND aWnd);
  // The children of aParent (nil: top-level windows), bottom first.
  std::vector<HWND> Children(HWND aParent);
  // The client area, in the window's own client coordinates; its origin in its top-level
  // window's and on the screen (summed in 64 bits, held within the 32-bit range).
  RECT ClientRect(const TWindow& aWindow) const;
  POINT ClientOriginInRoot(HWND aWnd) { return ClientOrigin(aWnd, false); }
  POINT ClientOriginOnScreen(HWND aWnd) { return ClientOrigin(aWnd, true); }
  // Visible with every ancestor visible.
  bool IsShown(HWND aWnd);

 private:
  POINT ClientOrigin(HWND aWnd, bool aOnScreen);
};

// The frame that the styles of aWindow give it around its client area: left and top are negative.
RECT FrameOf(const TWindow& aWindow);
// Where the client area of aWindow starts, in the coordinates of its rectangle.
POINT ClientOffset(const TWindow& aWindow);

// A failure for a handle that names no window.
BOOL InvalidWindow();

// Gives aWnd the rectangle aRect (its parent's client coordinates, or the screen's) and sends
// WM_WINDOWPOSCHANGED; a top-level window's display window follows unless the display itself
// moved it.
void PlaceWindow(HWND aWnd, const RECT& aRect, bool aTellDisplay);

// Timers (user/Timers.cpp): those of a window that goes; the first due timer of the calling
// thread for aWnd (nil: any) as a WM_TIMER into aMsg, due again after its elapse when taken;
// milliseconds until the calling thread's next timer is due (0: one is), -1 for none.
void KillWindowTimers(HWND aWnd);
bool TakeDueTimer(MSG* aMsg, HWND aWnd, bool aRemove);
int MillisecondsToNextTimer();

// Input (user/Input.cpp): what the display reported, as messages (a lost display as WM_QUIT for
// the calling thread); the key state that a key or mouse button message taken from the queue
// leaves; the mouse on the screen; the input state of a window that goes.
void RouteDisplayEvent(const TDisplayEvent& aEvent);
void TakeInputMessage(const MSG& aMsg);
POINT CursorPosition();
void ForgetWindowInput(HWND aWnd);
// Focus, activation and capture (user/Foreground.cpp) of a window that goes.
void ForgetWindowFocus(HWND aWnd);
// Painting (user/WindowPaint.cpp): invalidates the whole window, frame included; what a window
// that goes leaves; the next window of the calling thread to paint (parents first) as WM_PAINT
// into aMsg; shows what was drawn; shows a part of a top-level window's client area again.
void RedrawWindowFrame(HWND aWnd);
void ForgetWindowPaint(HWND aWnd);
bool NextWindowToPaint(MSG* aMsg, HWND aWnd);
void PresentPaintedWindows();
void PresentAgain(HWND aWnd, const RECT& aRect);
