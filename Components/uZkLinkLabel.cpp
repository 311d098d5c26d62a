#include "Components/uZkLinkLabel.h"

#include "Components/uZkUxTheme.h"
#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/Shell.h"

namespace {

// aLink as it is when it holds aScheme anywhere (letter case counts), else behind aPrefix.
String WithScheme(const String& aLink, std::initializer_list<std::u16string_view> aSchemes, const String& aPrefix) {
  for (const std::u16string_view scheme : aSchemes)
    if (aLink.find(scheme) != String::npos) return aLink;
  return aPrefix + aLink;
}

}  // namespace

TZkLinkLabel::TZkLinkLabel(TComponent* aOwner) : TCustomControl(aOwner) {
  SetControlStyle(csSetCaption);
  SetBounds(Left(), Top(), 100, 20);
  Font().SetStyle(fsUnderline);
  Font().SetColor(0xFF0000);
}

void TZkLinkLabel::Dispatch(TMessage& aMessage) {
  static constexpr TMessageHandler<TZkLinkLabel> kHandlers[] = {{WM_SETCURSOR, &TZkLinkLabel::WMSetCursor},
                                                                {WM_SETFOCUS, &TZkLinkLabel::WMSetFocus},
                                                                {WM_KILLFOCUS, &TZkLinkLabel::WMKillFocus},
                                                                {CN_CTLCOLORSTATIC, &TZkLinkLabel::CNCtlColorStatic},
                                                                {CM_TEXTCHANGED, &TZkLinkLabel::CMTextChanged},
                                                                {CM_FONTCHANGED, &TZkLinkLabel::CMTextChanged}};
  DispatchWith<TCustomControl>(*this, kHandlers, aMessage);
}

void TZkLinkLabel::SetAlignment(TAlignment aAlignment) { ChangeAndInvalidate(fAlignment, aAlignment); }

void TZkLinkLabel::SetLayout(TTextLayout aLayout) { ChangeAndInvalidate(fLayout, aLayout); }

void TZkLinkLabel::SetPressedColor(TColor aPressedColor) { ChangeAndInvalidate(fPressedColor, aPressedColor); }

void TZkLinkLabel::SetMargin(int aMargin) {
  if (aMargin == fMargin) return;
  fMargin = aMargin;
  AdjustSize();
}

void TZkLinkLabel::Click() {
  String target;
  switch (fLinkType) {
    case ltHTML: target = WithScheme(fLink, {u"http:", u"https:"}, u"http://"); break;
    case ltEMAIL: target = WithScheme(fLink, {u"mailto:"}, u"mailto:"); break;
    case ltFILE: target = WithScheme(fLink, {u"file:"}, u"file://"); break;
    case ltOTHER: target = fLink; break;
    case ltStandard: return TCustomControl::Click();
    default: throw Exception(u"Unknown link type!");
  }
  ShellExecuteW(nullptr, nullptr, target.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void TZkLinkLabel::Paint() {
  TCanvas& canvas = Canvas();
  canvas.Font().Assign(&Font());
  canvas.Brush().SetColor(Color());
  if ((MouseBtnDown && MouseIn) || SpaceDown) canvas.Font().SetColor(fPressedColor);
  if (!fCaptionExtent) fCaptionExtent = canvas.TextExtent(Caption());
  const SIZE text = *fCaptionExtent;
  const int x = fAlignment == taLeftJustify    ? fMargin
                : fAlignment == taRightJustify ? Width() - text.cx - fMargin
                                               : (Width() - text.cx) / 2;
  const int y = fLayout == tlTop ? fMargin : fLayout == tlBottom ? Height() - text.cy - fMargin : (Height() - text.cy) / 2;
  canvas.TextOut(x, y, Caption());
  TextRect = RECT{x - fMargin, y - fMargin, x + text.cx + fMargin, y + text.cy + fMargin};
  if (!Focused()) return;
  // A caption wider or higher than the control: the focus rectangle keeps to its edges.
  const RECT client = ClientRect();
  RECT focus;
  IntersectRect(&focus, &TextRect, &client);
  canvas.DrawFocusRect(focus);
}

void TZkLinkLabel::GetContentExtent(RECT& aRect) {
  if ((ComponentState() & csLoading) || !Parent()) return;
  const HDC dc = CreateCompatibleDC(nullptr);
  TCanvas& canvas = Canvas();
  canvas.SetHandle(dc);
  canvas.Font().Assign(&Font());
  const SIZE text = canvas.TextExtent(Caption());
  canvas.SetHandle(nullptr);
  DeleteDC(dc);
  aRect = RECT{0, 0, text.cx + 2 * fMargin, text.cy + 2 * fMargin};
}

void TZkLinkLabel::AdjustSize() {
  if (!AutoSize() || (ComponentState() & csLoading)) return;
  RECT extent{0, 0, Width(), Height()};
  GetContentExtent(extent);
  const int left = fAlignment == taRightJustify ? Left() + Width() - extent.right : Left();
  SetBounds(left, Top(), extent.right, extent.bottom);
}

bool TZkLinkLabel::InText(int aX, int aY) const { return PtInRect(&TextRect, POINT{aX, aY}); }

void TZkLinkLabel::MouseDown(TMouseButtonKind, TShiftState, int aX, int aY) {
  if (MouseBtnDown || SpaceDown || !InText(aX, aY)) return;
  MouseBtnDown = true;
  MouseIn = true;
  if (Focused())
    Invalidate();
  else
    SetFocus();
  SetCapture(Handle());
}

void TZkLinkLabel::MouseMove(TShiftState, int aX, int aY) {
  if (!MouseBtnDown || SpaceDown) return;
  const bool inside = InText(aX, aY);
  if (inside == MouseIn) return;
  MouseIn = inside;
  Invalidate();
}

void TZkLinkLabel::MouseUp(TMouseButtonKind, TShiftState, int aX, int aY) {
  if (!MouseBtnDown || SpaceDown) return;
  ReleaseCapture();
  MouseBtnDown = false;
  Invalidate();
  if (InText(aX, aY)) Click();
}

void TZkLinkLabel::KeyDown(WORD& aKey, TShiftState) {
  if (MouseBtnDown) return;
  if (aKey == VK_RETURN) {
    SpaceDown = false;
    Invalidate();
    Click();
  } else if (aKey != VK_SPACE || !SpaceDown) {
    SpaceDown = aKey == VK_SPACE;
    Invalidate();
  }
}

void TZkLinkLabel::KeyUp(WORD& aKey, TShiftState) {
  if (!SpaceDown || MouseBtnDown) return;
  SpaceDown = false;
  Invalidate();
  if (aKey == VK_SPACE) Click();
}

void TZkLinkLabel::WMSetCursor(TMessage& aMessage) {
  if (!(ComponentState() & csDesigning)) {
    POINT point{0, 0};
    GetCursorPos(&point);
    ::ScreenToClient(Handle(), &point);
    if (InText(point.x, point.y)) {
      ::SetCursor(CursorHandle(crHandPoint));
      aMessage.Result = 1;
      return;
    }
  }
  TCustomControl::Dispatch(aMessage);
}

void TZkLinkLabel::WMSetFocus(TMessage& aMessage) {
  TCustomControl::Dispatch(aMessage);
  Invalidate();
}

// The press ends without a click; a mouse press gives back the capture it took.
void TZkLinkLabel::WMKillFocus(TMessage& aMessage) {
  TCustomControl::Dispatch(aMessage);
  if (MouseBtnDown && HandleAllocated() && GetCapture() == Handle()) ReleaseCapture();
  MouseBtnDown = false;
  SpaceDown = false;
  Invalidate();
}

void TZkLinkLabel::CNCtlColorStatic(TMessage& aMessage) {
  if (!uZkUxTheme::ThemesEnabled()) return TCustomControl::Dispatch(aMessage);
  const auto dc = reinterpret_cast<HDC>(aMessage.WParam);
  SetBkMode(dc, TRANSPARENT);
  uZkUxTheme::DrawThemeParentBackground(Handle(), dc, nullptr);
  aMessage.Result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
}

void TZkLinkLabel::CMTextChanged(TMessage& aMessage) {
  fCaptionExtent.reset();
  TCustomControl::Dispatch(aMessage);
  Invalidate();
  AdjustSize();
}
