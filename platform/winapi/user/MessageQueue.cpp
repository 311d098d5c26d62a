/*
 * Keeps messages for all threads in one shared window table: posted messages sit in a single list
 * tagged with their thread, and quit codes in a map by thread id, both guarded by the table's
 * lock. PeekMessageW first drains the display's events, then tries the sources in order of
 * priority, and GetMessageW repeats it with WaitMessage between tries. A message loop passes what
 * it gets to TranslateMessage and then to DispatchMessageW, which reaches the window's procedure
 * through SendMessageW.
 */
#include "platform/winapi/user/MessageQueue.h"

#include <algorithm>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/display/Display.h"
#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/WindowPaint.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

// Both bounds are inclusive, and only the pair 0, 0 means no filter: a minimum of 5 with a maximum
// of 0 matches nothing.
bool InFilter(UINT aMsg, UINT aMin, UINT aMax) { return (aMin == 0 && aMax == 0) || (aMsg >= aMin && aMsg <= aMax); }

// Turns everything the display has reported into messages.
void PumpDisplay() {
  TDisplayEvent event;
  while (CurrentDisplay().NextEvent(event, 0)) RouteDisplayEvent(event);
}

// The quit is a code in a map rather than a queued message, so it can be held back until the
// thread's posted messages are gone. A filter that leaves out WM_QUIT keeps the code waiting for a
// later call.
bool TakeQuit(MSG* aMsg, UINT aMin, UINT aMax, bool aRemove) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const auto it = table.quitCodes.find(std::this_thread::get_id());
  if (it == table.quitCodes.end() || !InFilter(WM_QUIT, aMin, aMax)) return false;
  *aMsg = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(it->second), 0, GetTickCount(), {}};
  if (aRemove) table.quitCodes.erase(it);
  return true;
}

// The US layout's character of a key, 0 for none.
char16_t CharacterOf(WORD aKey, bool aShift, bool aControl, bool aCapsLock) {
  // Letter key codes equal the capital letters, so control with C gives 'C' - 'A' + 1 = 3. Shift
  // and caps lock cancel each other: with both on, the letter is small.
  if (aKey >= 'A' && aKey <= 'Z') {
    if (aControl) return static_cast<char16_t>(aKey - 'A' + 1);
    return static_cast<char16_t>(aShift != aCapsLock ? aKey : aKey - 'A' + 'a');
  }
  // Control with a key other than a letter yields no character, so TranslateMessage posts nothing
  // for it.
  if (aControl) return 0;
  // The string is indexed by digit, starting at 0: shift with 2 picks the third character, '@'.
  if (aKey >= '0' && aKey <= '9') return aShift ? u")!@#$%^&*("[aKey - '0'] : static_cast<char16_t>(aKey);
  if (aKey >= VK_NUMPAD0 && aKey <= VK_NUMPAD9) return static_cast<char16_t>(u'0' + aKey - VK_NUMPAD0);
  struct TPunctuation {
    WORD key;
    char16_t plain, shifted;
  };
  static constexpr TPunctuation kKeys[] = {
      {VK_SPACE, u' ', u' '},     {VK_RETURN, u'\r', u'\r'},   {VK_TAB, u'\t', u'\t'},    {VK_BACK, u'\b', u'\b'},
      {VK_ESCAPE, 0x1B, 0x1B},    {VK_OEM_1, u';', u':'},      {VK_OEM_PLUS, u'=', u'+'}, {VK_OEM_COMMA, u',', u'<'},
      {VK_OEM_MINUS, u'-', u'_'}, {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},    {VK_OEM_3, u'`', u'~'},
      {VK_OEM_4, u'[', u'{'},     {VK_OEM_5, u'\\', u'|'},     {VK_OEM_6, u']', u'}'},    {VK_OEM_7, u'\'', u'"'},
      {VK_MULTIPLY, u'*', u'*'},  {VK_ADD, u'+', u'+'},        {VK_SUBTRACT, u'-', u'-'}, {VK_DECIMAL, u'.', u'.'},
      {VK_DIVIDE, u'/', u'/'},
  };
  for (const auto& k : kKeys)
    if (k.key == aKey) return aShift ? k.shifted : k.plain;
  return 0;
}

// Answers a list of its own, so the broadcasts walk it after the guard here is gone, while
// procedures may create or destroy windows.
std::vector<HWND> TopLevelWindows() {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  return table.Children(nullptr);
}

}  // namespace

LRESULT SendMessageW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  auto& table = TWindowTable::Instance();
  if (aWnd == HWND_BROADCAST) {
    for (HWND wnd : TopLevelWindows()) SendMessageW(wnd, aMsg, aWParam, aLParam);
    return 0;
  }
  // The procedure is looked up under the lock but called after this guard ends, since it may run
  // for long and call back into functions that take the lock.
  WNDPROC proc;
  {
    std::lock_guard guard(table.lock);
    const TWindow* window = table.Find(aWnd);
    if (!window) return InvalidWindow();
    proc = window->proc;
  }
  return proc(aWnd, aMsg, aWParam, aLParam);
}

BOOL PostMessageW(HWND aWnd, UINT aMsg, WPARAM aWParam, LPARAM aLParam) {
  auto& table = TWindowTable::Instance();
  if (aWnd == HWND_BROADCAST) {
    for (HWND wnd : TopLevelWindows()) PostMessageW(wnd, aMsg, aWParam, aLParam);
    return TRUE;
  }
  // A nil window keeps this default, the calling thread; otherwise the window's own thread
  // replaces it.
  std::thread::id thread = std::this_thread::get_id();
  {
    std::lock_guard guard(table.lock);
    if (aWnd) {
      const TWindow* window = table.Find(aWnd);
      if (!window) return InvalidWindow();
      thread = window->thread;
    }
    table.queue.push_back({thread, MSG{aWnd, aMsg, aWParam, aLParam, GetTickCount(), CursorPosition()}});
  }
  // Another thread may be waiting on the display in WaitMessage; the calling thread is running and
  // finds the message at its next peek.
  if (thread != std::this_thread::get_id()) CurrentDisplay().Wake();
  return TRUE;
}

void PostQuitMessage(int aExitCode) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  // One code is kept per thread: a second call before the quit is taken overwrites the first.
  table.quitCodes[std::this_thread::get_id()] = aExitCode;
}

BOOL PeekMessageW(MSG* aMsg, HWND aWnd, UINT aMsgFilterMin, UINT aMsgFilterMax, UINT aRemoveMsg) {
  if (!aMsg) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  const bool remove = (aRemoveMsg & PM_REMOVE) != 0;
  PumpDisplay();
  PresentPaintedWindows();
  {
    auto& table = TWindowTable::Instance();
    std::lock_guard guard(table.lock);
    // The list holds every thread's messages, so the thread is compared first; the search from the
    // front keeps the order of posting.
    const auto it = std::find_if(table.queue.begin(), table.queue.end(), [&](const TPosted& p) {
      return p.thread == std::this_thread::get_id() && (!aWnd || p.msg.hwnd == aWnd) &&
             InFilter(p.msg.message, aMsgFilterMin, aMsgFilterMax);
    });
    if (it != table.queue.end()) {
      *aMsg = it->msg;
      // aMsg already holds its copy when the erase ends the list's entry. A mere peek leaves both
      // the queue and the input state of TakeInputMessage alone.
      if (remove) {
        table.queue.erase(it);
        TakeInputMessage(*aMsg);
      }
      return TRUE;
    }
  }
  if (TakeQuit(aMsg, aMsgFilterMin, aMsgFilterMax, remove)) return TRUE;
  if (InFilter(WM_PAINT, aMsgFilterMin, aMsgFilterMax) && NextWindowToPaint(aMsg, aWnd)) return TRUE;
  return InFilter(WM_TIMER, aMsgFilterMin, aMsgFilterMax) && TakeDueTimer(aMsg, aWnd, remove);
}

BOOL GetMessageW(MSG* aMsg, HWND aWnd, UINT aMsgFilterMin, UINT aMsgFilterMax) {
  if (!aMsg) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  while (!PeekMessageW(aMsg, aWnd, aMsgFilterMin, aMsgFilterMax, PM_REMOVE)) WaitMessage();
  return aMsg->message != WM_QUIT;
}

BOOL WaitMessage() {
  TDisplayEvent event;
  // Waits no longer than the next timer, and answers TRUE whatever ended the wait, so a caller has
  // to peek again to learn whether a message is there.
  if (CurrentDisplay().NextEvent(event, MillisecondsToNextTimer())) RouteDisplayEvent(event);
  return TRUE;
}

BOOL TranslateMessage(const MSG* aMsg) {
  if (!aMsg || (aMsg->message != WM_KEYDOWN && aMsg->message != WM_SYSKEYDOWN)) return FALSE;
  // GetKeyState reports a held key in the high bit and a toggled one, such as caps lock, in the
  // low bit.
  const auto held = [](WORD aKey) { return (GetKeyState(aKey) & 0x8000) != 0; };
  const char16_t character = CharacterOf(static_cast<WORD>(aMsg->wParam), held(VK_SHIFT), held(VK_CONTROL),
                                         (GetKeyState(VK_CAPITAL) & 1) != 0);
  if (!character) return FALSE;
  const UINT message = aMsg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR;
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  // Goes to the front so that the character precedes keys already queued: with A and B both
  // waiting, taking and translating A gives its WM_CHAR before B's WM_KEYDOWN.
  table.queue.push_front(
      {std::this_thread::get_id(), MSG{aMsg->hwnd, message, character, aMsg->lParam, aMsg->time, aMsg->pt}});
  return TRUE;
}

LRESULT DispatchMessageW(const MSG* aMsg) {
  if (!aMsg) return 0;
  // A nonzero LParam is the timer's procedure; it gets the current tick count, not the message's
  // own time.
  if (aMsg->message == WM_TIMER && aMsg->lParam) {
    reinterpret_cast<TIMERPROC>(aMsg->lParam)(aMsg->hwnd, WM_TIMER, aMsg->wParam, GetTickCount());
    return 0;
  }
  // A message posted to the thread itself has no window to receive it, so the loop must handle it
  // before dispatching.
  if (!aMsg->hwnd) return 0;
  return SendMessageW(aMsg->hwnd, aMsg->message, aMsg->wParam, aMsg->lParam);
}
