#include "platform/uxtheme/UxTheme.h"

#include <atomic>
#include <map>
#include <mutex>
#include <optional>
#include <string>

#include "platform/uxtheme/ThemeParts.h"
#include "platform/winapi/gdi/Regions.h"
#include "platform/winapi/gdi/Text.h"
#include "platform/winapi/user/SysColors.h"
#include "platform/winapi/user/VisualStyles.h"

namespace {

class TThemes {
 public:
  // Destroyed when the library is unloaded, which is when its users have let go of it.
  static TThemes& Instance() {
    static TThemes themes;
    return themes;
  }

  HTHEME Open(TThemeClass aClass) {
    std::lock_guard guard(fLock);
    fThemes.emplace(++fLastHandle, aClass);
    return fLastHandle;
  }
  bool Close(HTHEME aTheme) {
    std::lock_guard guard(fLock);
    return fThemes.erase(aTheme) > 0;
  }
  std::optional<TThemeClass> Find(HTHEME aTheme) {
    std::lock_guard guard(fLock);
    const auto it = fThemes.find(aTheme);
    return it == fThemes.end() ? std::nullopt : std::optional(it->second);
  }

 private:
  std::mutex fLock;
  std::map<HTHEME, TThemeClass> fThemes;
  HTHEME fLastHandle = 0x100;
};

std::atomic<DWORD> gAppProperties{STAP_ALLOW_NONCLIENT | STAP_ALLOW_CONTROLS | STAP_ALLOW_WEBCONTENT};

std::optional<TThemeClass> ClassNamed(std::u16string aName) {
  for (auto& c : aName)
    if (c >= u'a' && c <= u'z') c = c - u'a' + u'A';
  if (aName == u"BUTTON") return TThemeClass::tcButton;
  if (aName == u"TOOLBAR") return TThemeClass::tcToolbar;
  return std::nullopt;
}

// The theme's class when aPartId and aStateId are drawn by it.
std::optional<TThemeClass> PartOf(HTHEME aTheme, int aPartId, int aStateId) {
  const std::optional<TThemeClass> themeClass = TThemes::Instance().Find(aTheme);
  return themeClass && KnownPart(*themeClass, aPartId, aStateId) ? themeClass : std::nullopt;
}

}  // namespace

extern "C" {

HTHEME OpenThemeData(HWND, LPCWSTR aClassList) {
  if (!aClassList || !IsAppThemed()) return 0;
  const std::u16string list(aClassList);
  for (size_t start = 0; start <= list.size();) {
    const size_t end = std::min(list.find(u';', start), list.size());
    if (const std::optional<TThemeClass> themeClass = ClassNamed(list.substr(start, end - start)))
      return TThemes::Instance().Open(*themeClass);
    start = end + 1;
  }
  return 0;
}

HRESULT CloseThemeData(HTHEME aTheme) { return TThemes::Instance().Close(aTheme) ? S_OK : E_FAIL; }

HRESULT DrawThemeBackground(HTHEME aTheme, HDC aDc, int aPartId, int aStateId, const RECT* aRect,
                            const RECT* aClipRect) {
  const std::optional<TThemeClass> themeClass = PartOf(aTheme, aPartId, aStateId);
  if (!themeClass || !aRect) return E_FAIL;
  const int saved = SaveDC(aDc);
  if (!saved) return E_FAIL;
  if (aClipRect) IntersectClipRect(aDc, aClipRect->left, aClipRect->top, aClipRect->right, aClipRect->bottom);
  DrawPart(*themeClass, aDc, aStateId, *aRect);
  RestoreDC(aDc, saved);
  return S_OK;
}

HRESULT DrawThemeText(HTHEME aTheme, HDC aDc, int aPartId, int aStateId, LPCWSTR aText, int aCharCount,
                      DWORD aTextFlags, DWORD aTextFlags2, const RECT* aRect) {
  const std::optional<TThemeClass> themeClass = PartOf(aTheme, aPartId, aStateId);
  if (!themeClass || !aRect || !aText) return E_FAIL;
  const int saved = SaveDC(aDc);
  if (!saved) return E_FAIL;
  SetBkMode(aDc, TRANSPARENT);
  SetTextColor(aDc, PartTextColor(*themeClass, aStateId, (aTextFlags2 & DTT_GRAYED) != 0));
  RECT rect = *aRect;
  DrawTextW(aDc, aText, aCharCount, &rect, aTextFlags);
  RestoreDC(aDc, saved);
  return S_OK;
}

HRESULT GetThemeBackgroundContentRect(HTHEME aTheme, HDC, int aPartId, int aStateId, const RECT* aBoundingRect,
                                      RECT* aContentRect) {
  const std::optional<TThemeClass> themeClass = PartOf(aTheme, aPartId, aStateId);
  if (!themeClass || !aBoundingRect || !aContentRect) return E_FAIL;
  *aContentRect = PartContentRect(*themeClass, *aBoundingRect);
  return S_OK;
}

BOOL IsThemeBackgroundPartiallyTransparent(HTHEME aTheme, int aPartId, int aStateId) {
  const std::optional<TThemeClass> themeClass = PartOf(aTheme, aPartId, aStateId);
  return themeClass && PartPartiallyTransparent(*themeClass, aStateId);
}

HRESULT GetThemeBackgroundRegion(HTHEME aTheme, HDC, int aPartId, int aStateId, const RECT* aRect, HRGN* aRegion) {
  if (aRegion) *aRegion = nullptr;
  const std::optional<TThemeClass> themeClass = PartOf(aTheme, aPartId, aStateId);
  if (!themeClass || !aRect || !aRegion) return E_FAIL;
  *aRegion = PartRegion(*themeClass, aStateId, *aRect);
  return *aRegion ? S_OK : E_FAIL;
}

HRESULT DrawThemeParentBackground(HWND aWnd, HDC aDc, const RECT* aRect) {
  const HWND parent = GetParent(aWnd);
  const int saved = SaveDC(aDc);
  if (!saved) return E_FAIL;
  if (aRect) IntersectClipRect(aDc, aRect->left, aRect->top, aRect->right, aRect->bottom);
  if (!parent) {
    RECT clip;
    GetClipBox(aDc, &clip);
    FillRect(aDc, &clip, GetSysColorBrush(COLOR_BTNFACE));
  } else {
    // The parent paints in its own client coordinates.
    POINT origin{0, 0};
    MapWindowPoints(aWnd, parent, &origin, 1);
    OffsetViewportOrgEx(aDc, -origin.x, -origin.y, nullptr);
    SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(aDc), 0);
    SendMessageW(parent, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(aDc), PRF_CLIENT);
  }
  RestoreDC(aDc, saved);
  return S_OK;
}

BOOL IsAppThemed() { return IsThemeActive() && (gAppProperties.load() & STAP_ALLOW_CONTROLS) != 0; }

BOOL IsThemeActive() { return GetVisualStylesActive(); }

DWORD GetThemeAppProperties() { return gAppProperties.load(); }

void SetThemeAppProperties(DWORD aFlags) { gAppProperties.store(aFlags); }
}
