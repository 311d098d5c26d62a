/*
 * Stands in for a screen with a queue of scripted events. The Headless functions build events and
 * push them through Queue, and NextEvent hands them out in the order queued. Queue, Wake, Destroy
 * and NextEvent share the queue and the wake flag under one lock, so script and reader may run on
 * different threads.
 */
#include "platform/winapi/display/Headless.h"

#include <condition_variable>
#include <deque>
#include <mutex>

namespace {

class THeadlessDisplay : public TDisplay {
 public:
  bool Create(HWND, const RECT&, std::u16string_view, DWORD) override { return true; }
  void Destroy(HWND aWnd) override {
    std::lock_guard guard(fLock);
    // Events still queued for a destroyed window must not reach the reader; those without a
    // window, such as keys, stay.
    std::erase_if(fEvents, [aWnd](const TDisplayEvent& e) { return e.wnd == aWnd; });
  }
  void Show(HWND, bool) override {}
  void Move(HWND, const RECT&) override {}
  void SetTitle(HWND, std::u16string_view) override {}
  void Activate(HWND) override {}
  void SetCursor(HWND, TCursorShape) override {}
  void Present(HWND, const TRaster&, const RECT&) override {}

  bool NextEvent(TDisplayEvent& aEvent, int aTimeoutMs) override {
    std::unique_lock guard(fLock);
    // The flag remembers a Wake that came before the wait began, which the notification alone
    // would lose.
    const auto ready = [this] { return !fEvents.empty() || fWoken; };
    if (aTimeoutMs < 0)
      fChanged.wait(guard, ready);
    else
      fChanged.wait_for(guard, std::chrono::milliseconds(aTimeoutMs), ready);
    // Cleared even when an event is returned, so one call uses up all wake-ups so far.
    fWoken = false;
    if (fEvents.empty()) return false;
    aEvent = fEvents.front();
    fEvents.pop_front();
    return true;
  }

  void Wake() override {
    std::lock_guard guard(fLock);
    fWoken = true;
    fChanged.notify_all();
  }

  std::vector<TMonitorLayout> Monitors() override { return {}; }

  void Queue(const TDisplayEvent& aEvent) {
    std::lock_guard guard(fLock);
    fEvents.push_back(aEvent);
    fChanged.notify_all();
  }

 private:
  std::mutex fLock;
  std::condition_variable fChanged;
  std::deque<TDisplayEvent> fEvents;
  bool fWoken = false;
};

}  // namespace

std::unique_ptr<TDisplay> CreateHeadlessDisplay() { return std::make_unique<THeadlessDisplay>(); }

// Asking chooses a display if there is none yet, as CurrentDisplay does.
bool IsHeadlessDisplay() { return dynamic_cast<THeadlessDisplay*>(&CurrentDisplay()) != nullptr; }

void HeadlessScript(const TDisplayEvent& aEvent) {
  if (auto* headless = dynamic_cast<THeadlessDisplay*>(&CurrentDisplay())) headless->Queue(aEvent);
}

void HeadlessMouse(TDisplayEventKind aKind, HWND aWnd, int aX, int aY, TMouseButton aButton) {
  TDisplayEvent event;
  event.kind = aKind;
  event.wnd = aWnd;
  event.x = aX;
  event.y = aY;
  event.button = aButton;
  HeadlessScript(event);
}

void HeadlessKey(WORD aKey, bool aDown) {
  TDisplayEvent event;
  event.kind = aDown ? TDisplayEventKind::KeyDown : TDisplayEventKind::KeyUp;
  // wnd stays null: the event names no window to receive the key.
  event.key = aKey;
  HeadlessScript(event);
}
