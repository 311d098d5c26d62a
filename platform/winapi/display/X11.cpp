#include "platform/winapi/display/X11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/keysym.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Utf8.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/display/X11Server.h"

namespace {

struct TKeyMap {
  KeySym sym;
  WORD key;
};

constexpr TKeyMap kKeys[] = {
    {XK_BackSpace, VK_BACK},     {XK_Tab, VK_TAB},           {XK_ISO_Left_Tab, VK_TAB},
    {XK_Return, VK_RETURN},      {XK_KP_Enter, VK_RETURN},   {XK_Shift_L, VK_SHIFT},
    {XK_Shift_R, VK_SHIFT},      {XK_Control_L, VK_CONTROL}, {XK_Control_R, VK_CONTROL},
    {XK_Alt_L, VK_MENU},         {XK_Alt_R, VK_MENU},        {XK_Meta_L, VK_MENU},
    {XK_Pause, VK_PAUSE},        {XK_Caps_Lock, VK_CAPITAL}, {XK_Escape, VK_ESCAPE},
    {XK_space, VK_SPACE},        {XK_Prior, VK_PRIOR},       {XK_Next, VK_NEXT},
    {XK_End, VK_END},            {XK_Home, VK_HOME},         {XK_Left, VK_LEFT},
    {XK_Up, VK_UP},              {XK_Right, VK_RIGHT},       {XK_Down, VK_DOWN},
    {XK_Insert, VK_INSERT},      {XK_Delete, VK_DELETE},     {XK_Super_L, VK_LWIN},
    {XK_Super_R, VK_RWIN},       {XK_Menu, VK_APPS},         {XK_KP_Multiply, VK_MULTIPLY},
    {XK_KP_Add, VK_ADD},         {XK_KP_Subtract, VK_SUBTRACT}, {XK_KP_Decimal, VK_DECIMAL},
    {XK_KP_Divide, VK_DIVIDE},   {XK_semicolon, VK_OEM_1},   {XK_equal, VK_OEM_PLUS},
    {XK_comma, VK_OEM_COMMA},    {XK_minus, VK_OEM_MINUS},   {XK_period, VK_OEM_PERIOD},
    {XK_slash, VK_OEM_2},        {XK_grave, VK_OEM_3},       {XK_bracketleft, VK_OEM_4},
    {XK_backslash, VK_OEM_5},    {XK_bracketright, VK_OEM_6}, {XK_apostrophe, VK_OEM_7},
};

WORD VirtualKeyOf(KeySym aSym) {
  if (aSym >= XK_a && aSym <= XK_z) return static_cast<WORD>('A' + (aSym - XK_a));
  if (aSym >= XK_A && aSym <= XK_Z) return static_cast<WORD>('A' + (aSym - XK_A));
  if (aSym >= XK_0 && aSym <= XK_9) return static_cast<WORD>('0' + (aSym - XK_0));
  if (aSym >= XK_KP_0 && aSym <= XK_KP_9) return static_cast<WORD>(VK_NUMPAD0 + (aSym - XK_KP_0));
  if (aSym >= XK_F1 && aSym <= XK_F24) return static_cast<WORD>(VK_F1 + (aSym - XK_F1));
  for (const auto& k : kKeys)
    if (k.sym == aSym) return k.key;
  return 0;
}

unsigned FontCursorOf(TCursorShape aShape) {
  switch (aShape) {
    case TCursorShape::IBeam: return XC_xterm;
    case TCursorShape::Wait:
    case TCursorShape::AppStarting: return XC_watch;
    case TCursorShape::Cross: return XC_crosshair;
    case TCursorShape::Hand: return XC_hand2;
    case TCursorShape::SizeAll: return XC_fleur;
    case TCursorShape::SizeNWSE: return XC_bottom_right_corner;
    case TCursorShape::SizeNESW: return XC_bottom_left_corner;
    case TCursorShape::SizeWE: return XC_sb_h_double_arrow;
    case TCursorShape::SizeNS: return XC_sb_v_double_arrow;
    case TCursorShape::No: return XC_X_cursor;
    case TCursorShape::Help: return XC_question_arrow;
    case TCursorShape::Arrow: break;
  }
  return XC_left_ptr;
}

// A side of a client area as X takes it: at least one pixel.
unsigned Extent(LONG aFrom, LONG aTo) {
  return static_cast<unsigned>(std::max<LONG>(SaturatedSum(aTo, -int64_t{aFrom}), 1));
}

constexpr DWORD kThickFrame = 0x00040000;  // WS_THICKFRAME

// A request the server refused (a window that went meanwhile) is reported, not fatal.
int ReportError(::Display* aDisplay, XErrorEvent* aError) {
  char text[256] = {};
  XGetErrorText(aDisplay, aError->error_code, text, sizeof text);
  OutputDebugStringW(Utf8ToUtf16(std::string("X11: ") + text + " (request " +
                                 std::to_string(aError->request_code) + ")").c_str());
  return 0;
}

// Xlib's own handler of a lost connection prints a line and ends the process; the display's
// exit handler (below) marks it lost instead.
int IgnoreIOError(::Display*) { return 0; }

// Thrown by the display's exit handler out of the Xlib call that found the connection broken.
struct TConnectionLost {};

constexpr auto kOpenTimeout = std::chrono::seconds(5);
// The pixels per inch without an Xft.dpi resource, and the most that one may give.
constexpr double kDefaultDpi = 96;
constexpr double kMaxDpi = 960;

// The screen's pixels per inch as desktop toolkits take it: the Xft.dpi resource of the server's
// resource database, 96 when it is unset or no positive number up to 960.
UINT ResourceDpi(::Display* aDisplay) {
  double dpi = kDefaultDpi;
  if (const char* resources = XResourceManagerString(aDisplay)) {
    XrmInitialize();
    if (XrmDatabase database = XrmGetStringDatabase(resources)) {
      char* type = nullptr;
      XrmValue value{};
      if (XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr) {
        const std::string_view text(value.addr);
        double given = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), given);
        if (error == std::errc() && given > 0 && given <= kMaxDpi) dpi = given;
      }
      XrmDestroyDatabase(database);
    }
  }
  return static_cast<UINT>(std::lround(dpi));
}

class TX11Display : public TDisplay {
 public:
  explicit TX11Display(::Display* aDisplay) : fDisplay(aDisplay), fScreen(DefaultScreen(aDisplay)) {
    if (pipe2(fWake, O_CLOEXEC | O_NONBLOCK) != 0) fWake[0] = fWake[1] = -1;
    // Before any request, so that a connection broken from the start is found lost as well.
    XSetErrorHandler(&ReportError);
    XSetIOErrorHandler(&IgnoreIOError);
    XSetIOErrorExitHandler(fDisplay, &MarkLost, this);
    fcntl(ConnectionNumber(fDisplay), F_SETFD, FD_CLOEXEC);
    WhileConnected([&] {
      fProtocols = XInternAtom(fDisplay, "WM_PROTOCOLS", False);
      fDeleteWindow = XInternAtom(fDisplay, "WM_DELETE_WINDOW", False);
      fNetWmName = XInternAtom(fDisplay, "_NET_WM_NAME", False);
      fUtf8String = XInternAtom(fDisplay, "UTF8_STRING", False);
    });
  }
  // A connection found broken is not closed: Xlib may still hold its lock from the call that
  // found it, and no call may follow. Its blocks stay.
  ~TX11Display() override {
    WhileConnected([&] {
      for (auto& [shape, cursor] : fCursors) XFreeCursor(fDisplay, cursor);
      XCloseDisplay(fDisplay);
    });
    for (int fd : fWake)
      if (fd >= 0) close(fd);
  }

  bool Create(HWND aWnd, const RECT& aClient, std::u16string_view aTitle, DWORD aStyle) override {
    bool created = false;
    WhileConnected([&] { created = NewWindow(aWnd, aClient, aTitle, aStyle); });
    return created;
  }

  void Destroy(HWND aWnd) override {
    WhileConnected([&] {
      const auto it = fWindows.find(aWnd);
      if (it == fWindows.end()) return;
      if (it->second.gc) XFreeGC(fDisplay, it->second.gc);
      XDestroyWindow(fDisplay, it->second.window);
      fHandles.erase(it->second.window);
      fWindows.erase(it);
      XFlush(fDisplay);
    });
  }

  void Show(HWND aWnd, bool aVisible) override {
    WhileConnected([&] {
      TNative* native = Find(aWnd);
      if (!native || native->mapped == aVisible) return;
      native->mapped = aVisible;
      if (!aVisible) {
        XUnmapWindow(fDisplay, native->window);
        XFlush(fDisplay);
        return;
      }
      XMapWindow(fDisplay, native->window);
      // Waits until it is on the screen, so that it can take the keyboard at once; other events
      // stay queued. The wait looks again now and then, as Xlib may have read the event while it
      // wrote, and ends when the server goes away.
      XEvent mapped;
      while (!XCheckIfEvent(fDisplay, &mapped, &IsMapNotify, reinterpret_cast<XPointer>(&native->window))) {
        pollfd fd{ConnectionNumber(fDisplay), POLLIN, 0};
        poll(&fd, 1, 100);
      }
    });
  }

  void Move(HWND aWnd, const RECT& aClient) override {
    WhileConnected([&] {
      if (TNative* native = Find(aWnd)) {
        XMoveResizeWindow(fDisplay, native->window, aClient.left, aClient.top, Extent(aClient.left, aClient.right),
                          Extent(aClient.top, aClient.bottom));
        XFlush(fDisplay);
      }
    });
  }

  void SetTitle(HWND aWnd, std::u16string_view aTitle) override {
    WhileConnected([&] {
      if (TNative* native = Find(aWnd)) {
        StoreTitle(native->window, aTitle);
        XFlush(fDisplay);
      }
    });
  }

  void Activate(HWND aWnd) override {
    WhileConnected([&] {
      TNative* native = Find(aWnd);
      if (!native || !native->mapped) return;
      XRaiseWindow(fDisplay, native->window);
      XSetInputFocus(fDisplay, native->window, RevertToParent, CurrentTime);
      XSync(fDisplay, False);
    });
  }

  void SetCursor(HWND aWnd, TCursorShape aShape) override {
    WhileConnected([&] {
      TNative* native = Find(aWnd);
      if (!native) return;
      auto& cursor = fCursors[aShape];
      if (!cursor) cursor = XCreateFontCursor(fDisplay, FontCursorOf(aShape));
      XDefineCursor(fDisplay, native->window, cursor);
      XFlush(fDisplay);
    });
  }

  void Present(HWND aWnd, const TRaster& aRaster, const RECT& aDirty) override {
    WhileConnected([&] { PutPixels(aWnd, aRaster, aDirty); });
  }

  bool NextEvent(TDisplayEvent& aEvent, int aTimeoutMs) override {
    for (;;) {
      bool found = false;
      const bool connected = WhileConnected([&] {
        while (!found && XPending(fDisplay)) {
          XEvent event;
          XNextEvent(fDisplay, &event);
          found = Translate(event, aEvent);
        }
      });
      if (found) return true;
      if (!connected) {
        std::lock_guard guard(fLock);
        if (!fLostReported) {
          fLostReported = true;
          aEvent = TDisplayEvent{.kind = TDisplayEventKind::Lost};
          return true;
        }
      }
      if (aTimeoutMs == 0) return false;
      // Once the server is gone only a wake-up or the time ends the wait.
      pollfd fds[2] = {{fLost ? -1 : ConnectionNumber(fDisplay), POLLIN, 0}, {fWake[0], POLLIN, 0}};
      const int ready = poll(fds, fWake[0] >= 0 ? 2 : 1, aTimeoutMs);
      if (ready > 0 && (fds[1].revents & POLLIN)) {
        char drained[64];
        while (read(fWake[0], drained, sizeof drained) > 0) {
        }
        return false;
      }
      if (ready <= 0) return false;
      aTimeoutMs = 0;  // what came in is read once more, then the wait is over
    }
  }

  void Wake() override {
    if (fWake[1] >= 0) (void)!write(fWake[1], "w", 1);
  }

  std::vector<TMonitorLayout> Monitors() override {
    std::vector<TMonitorLayout> monitors;
    WhileConnected([&] {
      const RECT area{0, 0, DisplayWidth(fDisplay, fScreen), DisplayHeight(fDisplay, fScreen)};
      monitors = {TMonitorLayout{area, area, ResourceDpi(fDisplay)}};
    });
    return monitors;
  }

  bool Lost() const override { return fLost; }

 private:
  struct TNative {
    Window window;
    GC gc;
    bool mapped;
  };

  // Xlib found the connection broken. Xlib's caller would go on and release the display's lock,
  // which Xlib has let go of before this handler (libX11 1.8), and later calls would act on the
  // broken connection: the handler does not return. Its exception leaves through Xlib's frames
  // (which have unwind tables, as all x86-64 code has) to the display call that made the request.
  [[noreturn]] static void MarkLost(::Display*, void* aSelf) {
    static_cast<TX11Display*>(aSelf)->fLost = true;
    throw TConnectionLost{};
  }

  // Runs aCalls, which use Xlib, under the display's lock while the connection is up; false when
  // it was lost before or is found lost meanwhile, and then no Xlib call follows.
  template <class TCalls>
  bool WhileConnected(TCalls&& aCalls) {
    std::lock_guard guard(fLock);
    if (fLost) return false;
    try {
      aCalls();
    } catch (const TConnectionLost&) {
      return false;
    }
    return true;
  }

  bool NewWindow(HWND aWnd, const RECT& aClient, std::u16string_view aTitle, DWORD aStyle) {
    const unsigned width = Extent(aClient.left, aClient.right), height = Extent(aClient.top, aClient.bottom);
    XSetWindowAttributes attributes{};
    attributes.event_mask = ExposureMask | KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | LeaveWindowMask | FocusChangeMask | StructureNotifyMask;
    attributes.background_pixmap = None;
    attributes.bit_gravity = NorthWestGravity;
    const Window window =
        XCreateWindow(fDisplay, RootWindow(fDisplay, fScreen), aClient.left, aClient.top, width, height, 0,
                      CopyFromParent, InputOutput, CopyFromParent, CWEventMask | CWBackPixmap | CWBitGravity,
                      &attributes);
    if (!window) return false;
    XSetWMProtocols(fDisplay, window, &fDeleteWindow, 1);
    XSizeHints hints{};
    hints.flags = USPosition | USSize | PPosition | PSize;
    hints.x = aClient.left;
    hints.y = aClient.top;
    hints.width = static_cast<int>(width);
    hints.height = static_cast<int>(height);
    if (!(aStyle & kThickFrame)) {
      hints.flags |= PMinSize | PMaxSize;
      hints.min_width = hints.max_width = hints.width;
      hints.min_height = hints.max_height = hints.height;
    }
    XSetWMNormalHints(fDisplay, window, &hints);
    fWindows[aWnd] = TNative{window, nullptr, false};
    fHandles[window] = aWnd;
    StoreTitle(window, aTitle);
    XFlush(fDisplay);
    return true;
  }

  void PutPixels(HWND aWnd, const TRaster& aRaster, const RECT& aDirty) {
    TNative* native = Find(aWnd);
    if (!native || !native->mapped || aRaster.Width() <= 0 || aRaster.Height() <= 0) return;
    const int left = std::clamp<int>(aDirty.left, 0, aRaster.Width());
    const int top = std::clamp<int>(aDirty.top, 0, aRaster.Height());
    const int right = std::clamp<int>(aDirty.right, left, aRaster.Width());
    const int bottom = std::clamp<int>(aDirty.bottom, top, aRaster.Height());
    if (right == left || bottom == top) return;
    if (!native->gc) native->gc = XCreateGC(fDisplay, native->window, 0, nullptr);
    // A window's raster is top-down, its pixels 0xAARRGGBB words: what a 24-bit true-colour
    // visual takes, alpha ignored. The pixels stay the raster's when the image goes.
    const auto destroy = [](XImage* aImage) {
      aImage->data = nullptr;
      XDestroyImage(aImage);
    };
    const std::unique_ptr<XImage, decltype(destroy)> image(
        XCreateImage(fDisplay, DefaultVisual(fDisplay, fScreen), DefaultDepth(fDisplay, fScreen), ZPixmap, 0,
                     reinterpret_cast<char*>(const_cast<TPixel*>(aRaster.ScanLine(0))),
                     static_cast<unsigned>(aRaster.Width()), static_cast<unsigned>(aRaster.Height()), 32,
                     aRaster.Width() * 4),
        destroy);
    if (!image) return;
    XPutImage(fDisplay, native->window, native->gc, image.get(), left, top, left, top,
              static_cast<unsigned>(right - left), static_cast<unsigned>(bottom - top));
    XFlush(fDisplay);
  }

  static Bool IsMapNotify(::Display*, XEvent* aEvent, XPointer aWindow) {
    return aEvent->type == MapNotify && aEvent->xmap.window == *reinterpret_cast<Window*>(aWindow);
  }

  TNative* Find(HWND aWnd) {
    const auto it = fWindows.find(aWnd);
    return it == fWindows.end() ? nullptr : &it->second;
  }

  void StoreTitle(Window aWindow, std::u16string_view aTitle) {
    const std::string title = Utf16ToUtf8(aTitle);
    XStoreName(fDisplay, aWindow, title.c_str());
    XChangeProperty(fDisplay, aWindow, fNetWmName, fUtf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
  }

  bool Translate(const XEvent& aX, TDisplayEvent& aEvent) {
    const auto handle = fHandles.find(aX.xany.window);
    if (handle == fHandles.end()) return false;
    aEvent = TDisplayEvent{};
    aEvent.wnd = handle->second;
    switch (aX.type) {
      case MotionNotify:
        aEvent.kind = TDisplayEventKind::MouseMove;
        aEvent.x = aX.xmotion.x;
        aEvent.y = aX.xmotion.y;
        return true;
      case ButtonPress:
      case ButtonRelease: {
        aEvent.x = aX.xbutton.x;
        aEvent.y = aX.xbutton.y;
        const unsigned button = aX.xbutton.button;
        if (button == Button4 || button == Button5) {
          aEvent.kind = TDisplayEventKind::Wheel;
          aEvent.wheelDelta = button == Button4 ? 120 : -120;
          return aX.type == ButtonPress;
        }
        aEvent.kind = aX.type == ButtonPress ? TDisplayEventKind::ButtonDown : TDisplayEventKind::ButtonUp;
        if (button < Button1 || button > Button3) return false;
        aEvent.button = button == Button1   ? TMouseButton::Left
                        : button == Button3 ? TMouseButton::Right
                                            : TMouseButton::Middle;
        return true;
      }
      case LeaveNotify:
        aEvent.kind = TDisplayEventKind::MouseLeave;
        return aX.xcrossing.mode == NotifyNormal;
      case KeyPress:
      case KeyRelease: {
        XKeyEvent key = aX.xkey;
        aEvent.kind = aX.type == KeyPress ? TDisplayEventKind::KeyDown : TDisplayEventKind::KeyUp;
        aEvent.key = VirtualKeyOf(XLookupKeysym(&key, 0));
        return aEvent.key != 0;
      }
      case FocusIn:
      case FocusOut:
        aEvent.kind = aX.type == FocusIn ? TDisplayEventKind::Focused : TDisplayEventKind::Unfocused;
        return aX.xfocus.mode != NotifyGrab && aX.xfocus.mode != NotifyUngrab && aX.xfocus.detail != NotifyPointer;
      case Expose:
        aEvent.kind = TDisplayEventKind::Exposed;
        aEvent.rect = RECT{aX.xexpose.x, aX.xexpose.y, aX.xexpose.x + aX.xexpose.width,
                           aX.xexpose.y + aX.xexpose.height};
        return true;
      case ClientMessage:
        aEvent.kind = TDisplayEventKind::Close;
        return aX.xclient.message_type == fProtocols &&
               static_cast<Atom>(aX.xclient.data.l[0]) == fDeleteWindow;
      case ConfigureNotify: {
        int x = 0;
        int y = 0;
        Window child;
        XTranslateCoordinates(fDisplay, aX.xconfigure.window, RootWindow(fDisplay, fScreen), 0, 0, &x, &y, &child);
        aEvent.kind = TDisplayEventKind::Configure;
        aEvent.rect = RECT{x, y, x + aX.xconfigure.width, y + aX.xconfigure.height};
        return true;
      }
      default: return false;
    }
  }

  std::mutex fLock;
  std::atomic<bool> fLost = false;
  bool fLostReported = false;
  ::Display* fDisplay;
  int fScreen;
  Atom fProtocols = None;
  Atom fDeleteWindow = None;
  Atom fNetWmName = None;
  Atom fUtf8String = None;
  int fWake[2] = {-1, -1};
  std::map<HWND, TNative> fWindows;
  std::map<Window, HWND> fHandles;
  std::map<TCursorShape, Cursor> fCursors;
};

}  // namespace

std::unique_ptr<TDisplay> CreateX11Display(const char* aName, TDisplayProblem& aProblem) {
  // XOpenDisplay waits for the server as long as it takes, and a thread left inside it would meet
  // the X libraries' own clean-up at exit (they free the lock it holds): the server is asked
  // first. One that cannot be reached is still left to Xlib, which fails as fast or finds it
  // where the question did not look.
  if (AskX11Server(aName, std::chrono::steady_clock::now() + kOpenTimeout) == TServerAnswer::Silent) {
    aProblem = TDisplayProblem::NoAnswer;
    return nullptr;
  }
  ::Display* display = XOpenDisplay(aName);
  if (!display) {
    aProblem = TDisplayProblem::CannotOpen;
    return nullptr;
  }
  return std::make_unique<TX11Display>(display);
}
