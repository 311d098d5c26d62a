// The application object's window placement in the registry.
#include <algorithm>
#include <cstdint>

#include "Foundation/uDvApplication.h"
#include "Foundation/uDvRegistry.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/core/MulDiv.h"
#include "platform/winapi/user/Windows.h"

namespace {

constexpr int kStoredPixelsPerInch = 96;
// The largest width or height that a restored window gets.
constexpr int32_t kMaxWindowExtent = 32767;

constexpr char16_t kWindowSizes[] = u"Window Sizes";
constexpr char16_t kLeft[] = u"Left";
constexpr char16_t kTop[] = u"Top";
constexpr char16_t kWidth[] = u"Width";
constexpr char16_t kHeight[] = u"Height";
constexpr char16_t kWindowState[] = u"WindowState";
constexpr char16_t kMonitorCenterX[] = u"Monitor Center X";
constexpr char16_t kMonitorCenterY[] = u"Monitor Center Y";

// The failure of a reader: the form is centred unless a state was applied.
struct ENoPlacement {};

bool IsSizeable(const TCustomForm* aForm) {
  return aForm->BorderStyle() == bsSizeable || aForm->BorderStyle() == bsSizeToolWin;
}

int32_t Center(LONG aLow, LONG aHigh) { return static_cast<int32_t>(aLow + (int64_t{aHigh} - aLow) / 2); }

// A stored width or height: above 0, and at most what a window takes.
int32_t StoredExtent(TDvRegistry& aReg, const char16_t* aName, int aPixelsPerInch) {
  const int32_t stored = aReg.ReadInteger(aName);
  if (stored <= 0) throw ENoPlacement();
  return std::min(MulDiv(std::min(stored, kMaxWindowExtent), aPixelsPerInch, kStoredPixelsPerInch), kMaxWindowExtent);
}

// Keeps one coordinate of a window of extent aExtent on the range [aLow, aHigh) of a work area.
int64_t KeepOn(int64_t aPosition, int64_t aExtent, LONG aLow, LONG aHigh) {
  if (aPosition + aExtent <= aLow) aPosition = aLow;
  if (aPosition >= aHigh) aPosition = aHigh - aExtent;
  return aPosition;
}

void CenterOnMonitor(TCustomForm* aForm) {
  const RECT area = Screen->MonitorFromWindow(aForm->Handle()).WorkareaRect();
  const int64_t left = area.left + (int64_t{area.right} - area.left - aForm->Width()) / 2;
  const int64_t top = area.top + (int64_t{area.bottom} - area.top - aForm->Height()) / 2;
  aForm->SetBounds(static_cast<int>(left), static_cast<int>(top), aForm->Width(), aForm->Height());
}

enum class TRestore { Rect, Dims };

// From the form's own key, open in aReg: the stored state (the value's lowest byte), then
// position and size as aRestore asks. A state outside 0 to 2 leaves the state alone and
// restores the rest.
void Restore(TCustomForm* aForm, TDvRegistry& aReg, TRestore aRestore, bool aAllowMinimized) {
  bool stateApplied = false;
  try {
    const uint8_t state = static_cast<uint8_t>(aReg.ReadInteger(kWindowState));
    if (state == wsMaximized) {
      stateApplied = true;
      PostMessageW(aForm->Handle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
      return;
    }
    if (state == wsMinimized) {
      stateApplied = true;
      if (aAllowMinimized) aForm->SetWindowState(wsMinimized);
      return;
    }
    if (aRestore == TRestore::Dims) {
      if (state == wsNormal) aForm->SetWindowState(wsNormal);
      if (!IsSizeable(aForm)) return;
      const int32_t width = StoredExtent(aReg, kWidth, aForm->PixelsPerInch());
      const int32_t height = StoredExtent(aReg, kHeight, aForm->PixelsPerInch());
      aForm->SetBounds(aForm->Left(), aForm->Top(), width, height);
      return;
    }
    const POINT center{aReg.ReadInteger(kMonitorCenterX), aReg.ReadInteger(kMonitorCenterY)};
    const TMonitor monitor = Screen->MonitorFromPoint(center);
    const int ppi = monitor.PixelsPerInch();
    if (state == wsNormal) aForm->SetWindowState(wsNormal);
    POINT position{MulDiv(aReg.ReadInteger(kLeft), ppi, kStoredPixelsPerInch),
                   MulDiv(aReg.ReadInteger(kTop), ppi, kStoredPixelsPerInch)};
    const bool sizeable = IsSizeable(aForm);
    const int32_t width = sizeable ? StoredExtent(aReg, kWidth, ppi) : MulDiv(aForm->Width(), ppi, aForm->PixelsPerInch());
    const int32_t height =
        sizeable ? StoredExtent(aReg, kHeight, ppi) : MulDiv(aForm->Height(), ppi, aForm->PixelsPerInch());
    const HWND parent = aForm->ParentWindow();
    const bool child = parent && (GetWindowLongPtrW(aForm->Handle(), GWL_STYLE) & WS_CHILD);
    if (child) ClientToScreen(parent, &position);
    const RECT area = monitor.WorkareaRect();
    position.x = static_cast<LONG>(KeepOn(position.x, width, area.left, area.right));
    position.y = static_cast<LONG>(KeepOn(position.y, height, area.top, area.bottom));
    if (child) ScreenToClient(parent, &position);
    if (sizeable)
      aForm->SetBounds(position.x, position.y, width, height);
    else
      aForm->SetBounds(position.x, position.y, aForm->Width(), aForm->Height());
  } catch (...) {
    if (!stateApplied) CenterOnMonitor(aForm);
  }
}

// Opens aKey, then each name in turn below it, none of them created.
bool OpenEach(TDvRegistry& aReg, std::initializer_list<String> aKeys) {
  for (const String& key : aKeys)
    if (!aReg.OpenKey(key, false)) return false;
  return true;
}

// Copies the key aFrom with everything below it to aTo, which does not exist yet, below
// aVersionKey. A copy that fails removes the keys it made, so that the next reading copies again.
bool CopyPlacements(TDvRegistry& aReg, const String& aFrom, const String& aVersionKey, const String& aTo) {
  TDvRegistry source(KEY_READ);
  if (!source.OpenKey(aFrom, false)) return false;
  const String made = aReg.KeyExists(aVersionKey) ? aTo : aVersionKey;
  if (aReg.OpenKey(aTo, true) && RegCopyTreeW(source.CurrentKey(), nullptr, aReg.CurrentKey()) == ERROR_SUCCESS)
    return true;
  aReg.CloseKey();
  aReg.DeleteTree(made);
  return false;
}

void ReadBelow(TCustomForm* aForm, const String& aRegKey, TRestore aRestore) {
  TDvRegistry reg(KEY_READ | KEY_WRITE);
  if (OpenEach(reg, {aRegKey, kWindowSizes, aForm->Name()}))
    Restore(aForm, reg, aRestore, true);
  else
    CenterOnMonitor(aForm);
}

}  // namespace

void TDvApplication::SaveWindowRect(TCustomForm* aForm, const String& aRegKey) const {
  TDvRegistry reg(KEY_WRITE);
  if (!reg.OpenKey(aRegKey, true) || !reg.OpenKey(kWindowSizes, true) || !reg.OpenKey(aForm->Name(), true)) return;
  const int ppi = aForm->PixelsPerInch();
  reg.WriteInteger(kLeft, MulDiv(aForm->Left(), kStoredPixelsPerInch, ppi));
  reg.WriteInteger(kTop, MulDiv(aForm->Top(), kStoredPixelsPerInch, ppi));
  reg.WriteInteger(kWidth, MulDiv(aForm->Width(), kStoredPixelsPerInch, ppi));
  reg.WriteInteger(kHeight, MulDiv(aForm->Height(), kStoredPixelsPerInch, ppi));
  reg.WriteInteger(kWindowState, aForm->WindowState());
  const RECT area = Screen->MonitorFromWindow(aForm->Handle()).WorkareaRect();
  reg.WriteInteger(kMonitorCenterX, Center(area.left, area.right));
  reg.WriteInteger(kMonitorCenterY, Center(area.top, area.bottom));
}

void TDvApplication::JustReadWindowRect(TCustomForm* aForm, const String& aRegKey) const {
  ReadBelow(aForm, aRegKey, TRestore::Rect);
}

void TDvApplication::JustReadWindowDims(TCustomForm* aForm, const String& aRegKey) const {
  ReadBelow(aForm, aRegKey, TRestore::Dims);
}

void TDvApplication::ReadWindowRect(TCustomForm* aForm, const String& aBaseRegKey, bool aAllowMinimized) const {
  TDvRegistry reg(KEY_READ | KEY_WRITE);
  String version;
  const String base = aBaseRegKey.starts_with(u'\\') ? aBaseRegKey.substr(1) : aBaseRegKey;
  const auto versionKey = [&](const String& aVersion) { return u"\\" + base + u"\\" + aVersion; };
  const auto placementsOf = [&](const String& aVersion) { return versionKey(aVersion) + u"\\" + kWindowSizes; };
  bool opened = reg.OpenAppRootKey(aBaseRegKey, version) && reg.OpenKey(kWindowSizes, false);
  if (opened && version != theBaseVersion) {
    const String current = placementsOf(theBaseVersion);
    if (!reg.KeyExists(current))
      opened = CopyPlacements(reg, placementsOf(version), versionKey(theBaseVersion), current);
    opened = opened && reg.OpenKey(current, false);
  }
  if (opened && reg.OpenKey(aForm->Name(), false))
    Restore(aForm, reg, TRestore::Rect, aAllowMinimized);
  else
    CenterOnMonitor(aForm);
}
