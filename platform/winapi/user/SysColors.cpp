#include "platform/winapi/user/SysColors.h"

#include <array>
#include <mutex>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/GdiObjects.h"
#include "platform/winapi/user/MessageQueue.h"

namespace {

constexpr int kColorCount = COLOR_MENUBAR + 1;

constexpr std::array<COLORREF, kColorCount> kStartColors = {
    RGB(200, 200, 200), RGB(0, 78, 152),    RGB(153, 180, 209), RGB(191, 205, 219), RGB(240, 240, 240),
    RGB(255, 255, 255), RGB(100, 100, 100), RGB(0, 0, 0),       RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(180, 180, 180), RGB(244, 247, 252), RGB(171, 171, 171), RGB(0, 120, 215),   RGB(255, 255, 255),
    RGB(240, 240, 240), RGB(160, 160, 160), RGB(109, 109, 109), RGB(0, 0, 0),       RGB(0, 0, 0),
    RGB(255, 255, 255), RGB(105, 105, 105), RGB(227, 227, 227), RGB(0, 0, 0),       RGB(255, 255, 225),
    RGB(0, 0, 0),       RGB(0, 102, 204),   RGB(185, 209, 234), RGB(215, 228, 242), RGB(0, 120, 215),
    RGB(240, 240, 240)};

class TSysColors {
 public:
  // Never destroyed: brushes are handed out for the process's life.
  static TSysColors& Instance() {
    static auto* colors = new TSysColors;
    return *colors;
  }

  std::mutex lock;
  std::array<COLORREF, kColorCount> colors = kStartColors;
  std::array<HBRUSH, kColorCount> brushes{};

  void Set(int aIndex, COLORREF aColor) {
    colors[aIndex] = aColor;
    SetPermanentBrushColor(brushes[aIndex], aColor);
  }

 private:
  TSysColors() {
    for (int i = 0; i < kColorCount; ++i) brushes[i] = CreatePermanentBrush(colors[i]);
  }
};

bool Known(int aIndex) { return aIndex >= 0 && aIndex < kColorCount; }

}  // namespace

DWORD GetSysColor(int aIndex) {
  if (!Known(aIndex)) return 0;
  auto& table = TSysColors::Instance();
  std::lock_guard guard(table.lock);
  return table.colors[aIndex];
}

HBRUSH GetSysColorBrush(int aIndex) {
  if (!Known(aIndex)) return nullptr;
  return TSysColors::Instance().brushes[aIndex];
}

BOOL SetSysColors(int aCount, const int* aIndices, const COLORREF* aColors) {
  if (aCount < 0 || (aCount > 0 && (!aIndices || !aColors))) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  for (int i = 0; i < aCount; ++i)
    if (!Known(aIndices[i])) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  {
    auto& table = TSysColors::Instance();
    std::lock_guard guard(table.lock);
    for (int i = 0; i < aCount; ++i) table.Set(aIndices[i], aColors[i] & 0x00FFFFFF);
  }
  SendMessageW(HWND_BROADCAST, WM_SYSCOLORCHANGE, 0, 0);
  return TRUE;
}

void ResetSysColors() {
  auto& table = TSysColors::Instance();
  std::lock_guard guard(table.lock);
  for (int i = 0; i < kColorCount; ++i) table.Set(i, kStartColors[i]);
}
