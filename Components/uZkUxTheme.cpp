/*
 * Binds the theme library's functions by name into a table of pointers, which stay null where the
 * library or a function is absent. A mutex guards the reference count; the load that opens the
 * library fills the table, and the release that drops the count to zero empties it. ThemesEnabled
 * combines the start-up answer, the current theme state and the presence of the drawing functions.
 */
#include "Components/uZkUxTheme.h"

#include <atomic>
#include <mutex>

#include "platform/winapi/core/Modules.h"

namespace uZkUxTheme {

#define ZK_UXTHEME_DEFINE(aName, aResult, aParameters) constinit T##aName aName = nullptr;
ZK_UXTHEME_ENTRY_POINTS(ZK_UXTHEME_DEFINE)
#undef ZK_UXTHEME_DEFINE

constinit LPCWSTR ThemeLibraryName = u"libuxtheme.so";
constinit bool ThemesAvailable = false;

namespace {

constinit std::mutex gLock;
constinit int gReferences = 0;
constinit std::atomic<HMODULE> gLibrary = nullptr;  // read without the lock

void ResolveEntryPoints() {
#define ZK_UXTHEME_RESOLVE(aName, aResult, aParameters) \
  aName = reinterpret_cast<T##aName>(GetProcAddress(gLibrary.load(), #aName));
  ZK_UXTHEME_ENTRY_POINTS(ZK_UXTHEME_RESOLVE)
#undef ZK_UXTHEME_RESOLVE
}

void ClearEntryPoints() {
#define ZK_UXTHEME_CLEAR(aName, aResult, aParameters) aName = nullptr;
  ZK_UXTHEME_ENTRY_POINTS(ZK_UXTHEME_CLEAR)
#undef ZK_UXTHEME_CLEAR
}

}  // namespace

bool LoadThemeLibrary() {
  std::lock_guard guard(gLock);
  // Counted even when loading fails, so a failed call also needs its release; the next call tries
  // to load again.
  ++gReferences;
  if (!gLibrary) {
    const HMODULE library = LoadLibraryW(ThemeLibraryName);
    gLibrary = library;
    if (library) ResolveEntryPoints();
  }
  return gLibrary != nullptr;
}

void ReleaseThemeLibrary() {
  std::lock_guard guard(gLock);
  // A surplus release leaves the count at zero.
  if (gReferences > 0) --gReferences;
  if (gLibrary && gReferences == 0) {
    // The table is emptied first, so that no pointer outlives the code it points to.
    ClearEntryPoints();
    FreeLibrary(gLibrary.exchange(nullptr));
  }
}

bool ThemesInUse() {
  if (!gLibrary) return false;
  // A missing function counts as answering zero.
  if (!IsAppThemed || !IsAppThemed()) return false;
  return IsThemeActive && IsThemeActive();
}

// Every entry point that the pack's controls call once ThemesEnabled has answered true.
bool DrawingEntryPointsPresent() {
  return OpenThemeData && CloseThemeData && DrawThemeBackground && DrawThemeText && GetThemeBackgroundContentRect &&
         GetThemeBackgroundRegion && IsThemeBackgroundPartiallyTransparent && DrawThemeParentBackground;
}

bool ThemesEnabled() { return ThemesAvailable && ThemesInUse() && DrawingEntryPointsPresent(); }

int ThemeLibraryReferences() {
  std::lock_guard guard(gLock);
  return gReferences;
}

void Initialization() { ThemesAvailable = LoadThemeLibrary(); }

void Finalization() {
  while (ThemeLibraryReferences() > 0) ReleaseThemeLibrary();
}

}  // namespace uZkUxTheme
