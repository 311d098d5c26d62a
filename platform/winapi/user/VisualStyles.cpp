/*
 * An atomic flag holds the setting and a slot holds one callback, which runs on the thread that
 * changed the flag.
 */
#include "platform/winapi/user/VisualStyles.h"

#include <atomic>

#include "platform/winapi/core/HookSlot.h"

namespace {

std::atomic<bool> gActive{true};

THookSlot<TThemeChangeNotifier>& Notifier() {
  static THookSlot<TThemeChangeNotifier> slot;
  return slot;
}

}  // namespace

BOOL GetVisualStylesActive() { return gActive.load(); }

void SetVisualStylesActive(BOOL aActive) {
  // The exchange stores and compares in one step, so of two threads switching on at once only one
  // notifies.
  if (gActive.exchange(aActive != FALSE) == (aActive != FALSE)) return;
  if (const TThemeChangeNotifier notify = Notifier().Get()) notify();
}

TThemeChangeNotifier SetThemeChangeNotifier(TThemeChangeNotifier aNotifier) { return Notifier().Exchange(aNotifier); }
