/*
 * Keeps fonts, pens and brushes as plain settings and turns them into GDI objects only when
 * drawing needs them. A change that affects the object drops it through Changed, and the next
 * Handle makes a new one. The canvas listens to its own three objects and, on a change, selects a
 * stock object into the DC so that the old one can be deleted. Drawing goes through Prepared,
 * which selects all three again and so picks up whatever changed since the last call.
 */
#include "platform/vcl/Graphics.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include <absl/cleanup/cleanup.h>

#include "platform/rtl/SystemErrors.h"
#include "platform/vcl/Bitmaps.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Errors.h"

void DeleteDrawingObject(HGDIOBJ aObject) {
  if (!aObject || DeleteObject(aObject)) return;
  const String reason = SysErrorMessage(GetLastError());
  OutputDebugStringW((u"A drawing object could not be deleted: " + reason).c_str());
}

// TGraphicsObject

void TGraphicsObject::Changed() {
  // The handle is already null while OnChange runs, so a listener asking for Handle gets a new
  // object. The old one is deleted when the scope ends, even if a listener throws.
  const absl::Cleanup deleted = [replaced = std::exchange(fHandle, nullptr)] { DeleteDrawingObject(replaced); };
  OnChange(this);
}

// TFont

void TFont::SetName(const String& aName) {
  Change(fName, aName);
}

void TFont::SetHeight(int aHeight) {
  Change(fHeight, aHeight);
}

namespace {
// a × b / c to the nearest integer, halves away from zero.
int ScaleRounded(int a, int b, int c) {
  const long long product = static_cast<long long>(a) * b;
  // Division cuts towards zero, so half the divisor is added with the product's own sign. For 8
  // points, 8 × 96 = 768, plus 36 is 804, and 804 / 72 gives 11.
  return static_cast<int>((product >= 0 ? product + c / 2 : product - c / 2) / c);
}
}  // namespace

// The minus turns the negative em height into positive points: -11 gives -792 - 48 = -840, divided
// by 96 is -8, so the size is 8.
int TFont::Size() const { return -ScaleRounded(fHeight, 72, 96); }

void TFont::SetSize(int aSize) { SetHeight(-ScaleRounded(aSize, 96, 72)); }

void TFont::SetColor(TColor aColor) {
  if (aColor == fColor) return;
  fColor = aColor;
  OnChange(this);  // the drawing object does not hold the colour
}

void TFont::SetStyle(TFontStyles aStyle) {
  Change(fStyle, aStyle);
}

void TFont::SetCharset(TFontCharset aCharset) {
  Change(fCharset, aCharset);
}

void TFont::SetSmoothed(bool aSmoothed) {
  Change(fSmoothed, aSmoothed);
}

HFONT TFont::Handle() {
  if (fHandle) return static_cast<HFONT>(fHandle);
  LOGFONTW font{};
  font.lfHeight = fHeight;
  font.lfWeight = (fStyle & fsBold) ? FW_BOLD : FW_NORMAL;
  font.lfItalic = (fStyle & fsItalic) ? 1 : 0;
  font.lfUnderline = (fStyle & fsUnderline) ? 1 : 0;
  font.lfStrikeOut = (fStyle & fsStrikeOut) ? 1 : 0;
  font.lfCharSet = fCharset;
  font.lfQuality = fSmoothed ? DEFAULT_QUALITY : NONANTIALIASED_QUALITY;
  // Longer names are cut to leave room for the terminating zero, which the zeroed structure
  // supplies.
  std::copy_n(fName.begin(), std::min<size_t>(fName.size(), LF_FACESIZE - 1), font.lfFaceName);
  fHandle = CreateFontIndirectW(&font);
  return static_cast<HFONT>(fHandle);
}

void TFont::Assign(const TPersistent* aSource) {
  const auto* source = dynamic_cast<const TFont*>(aSource);
  if (!source) return TGraphicsObject::Assign(aSource);
  // One list of fields serves both the comparison and the copy; a new font setting has to be added
  // here to take part in either.
  const auto settings = [](auto& aFont) {
    return std::tie(aFont.fName, aFont.fHeight, aFont.fColor, aFont.fStyle, aFont.fCharset, aFont.fSmoothed);
  };
  if (settings(*source) == settings(*this)) return;  // keeps the drawing object
  settings(*this) = settings(*source);
  Changed();
}

// TPen

void TPen::SetColor(TColor aColor) {
  Change(fColor, aColor);
}

void TPen::SetStyle(TPenStyle aStyle) {
  Change(fStyle, aStyle);
}

void TPen::SetWidth(int aWidth) {
  Change(fWidth, aWidth);
}

HPEN TPen::Handle() {
  // The values of TPenStyle follow the order of the PS_ constants and are passed on as they are,
  // so reordering the enum would change the lines drawn.
  if (!fHandle) fHandle = CreatePen(fStyle, fWidth, ColorToRGB(fColor));
  return static_cast<HPEN>(fHandle);
}

void TPen::Assign(const TPersistent* aSource) {
  const auto* source = dynamic_cast<const TPen*>(aSource);
  if (!source) return TGraphicsObject::Assign(aSource);
  fColor = source->fColor;
  fStyle = source->fStyle;
  fWidth = source->fWidth;
  Changed();
}

// TBrush

void TBrush::SetColor(TColor aColor) {
  // Setting a colour also makes the brush solid, so the same colour on a clear brush still counts
  // as a change.
  if (aColor == fColor && fStyle == bsSolid) return;
  fColor = aColor;
  fStyle = bsSolid;
  Changed();
}

void TBrush::SetStyle(TBrushStyle aStyle) {
  if (aStyle == fStyle) return;
  fStyle = aStyle;
  Changed();
}

HBRUSH TBrush::Handle() {
  // The stock brush is not stored in fHandle, which holds only objects that this class made and
  // must delete.
  if (fStyle == bsClear) return static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
  if (!fHandle) fHandle = CreateSolidBrush(ColorToRGB(fColor));
  return static_cast<HBRUSH>(fHandle);
}

void TBrush::Assign(const TPersistent* aSource) {
  const auto* source = dynamic_cast<const TBrush*>(aSource);
  if (!source) return TGraphicsObject::Assign(aSource);
  fColor = source->fColor;
  fStyle = source->fStyle;
  Changed();
}

// TCanvas

TCanvas::TCanvas() {
  for (TGraphicsObject* object : {static_cast<TGraphicsObject*>(&fFont), static_cast<TGraphicsObject*>(&fPen),
                                  static_cast<TGraphicsObject*>(&fBrush)})
    object->OnChange = TNotifyEvent(this, &TCanvas::ObjectChanged);
}

// Runs before the members are destroyed: restoring the DC selects its former objects back, so the
// font, pen and brush are free when their destructors delete them.
TCanvas::~TCanvas() { SetHandle(nullptr); }

void TCanvas::SetHandle(HDC aDc) {
  if (aDc == fHandle) return;
  if (fHandle) RestoreDC(fHandle, fSavedDc);
  fHandle = aDc;
  fSavedDc = aDc ? SaveDC(aDc) : 0;
}

void TCanvas::ObjectChanged(TObject* aSender) {
  if (!fHandle) return;
  // What is neither font nor pen can only be the brush, as the constructor hooks up just these
  // three.
  const int stock = aSender == &fFont ? SYSTEM_FONT : aSender == &fPen ? BLACK_PEN : NULL_BRUSH;
  SelectObject(fHandle, GetStockObject(stock));
}

HDC TCanvas::Prepared() {
  if (!fHandle) throw EInvalidOperation("Canvas does not allow drawing");
  SelectObject(fHandle, fFont.Handle());
  SelectObject(fHandle, fPen.Handle());
  SelectObject(fHandle, fBrush.Handle());
  SetTextColor(fHandle, ColorToRGB(fFont.Color()));
  SetBkColor(fHandle, ColorToRGB(fBrush.Color()));
  SetBkMode(fHandle, fBrush.Style() == bsClear ? TRANSPARENT : OPAQUE);
  return fHandle;
}

void TCanvas::FillRect(const RECT& aRect) { ::FillRect(Prepared(), &aRect, fBrush.Handle()); }

void TCanvas::FrameRect(const RECT& aRect) { ::FrameRect(Prepared(), &aRect, fBrush.Handle()); }

void TCanvas::Rectangle(const RECT& aRect) {
  ::Rectangle(Prepared(), aRect.left, aRect.top, aRect.right, aRect.bottom);
}

void TCanvas::MoveTo(int aX, int aY) { MoveToEx(Prepared(), aX, aY, nullptr); }

void TCanvas::LineTo(int aX, int aY) { ::LineTo(Prepared(), aX, aY); }

void TCanvas::DrawFocusRect(const RECT& aRect) { ::DrawFocusRect(Prepared(), &aRect); }

void TCanvas::TextOut(int aX, int aY, const String& aText) {
  TextOutW(Prepared(), aX, aY, aText.c_str(), static_cast<int>(aText.size()));
}

int TCanvas::TextRect(RECT& aRect, const String& aText, UINT aFormat) {
  return DrawTextW(Prepared(), aText.c_str(), static_cast<int>(aText.size()), &aRect, aFormat);
}

SIZE TCanvas::TextExtent(const String& aText) {
  SIZE size{0, 0};
  // Prepared matters for measuring too, since the extent depends on the font selected in the DC.
  GetTextExtentPoint32W(Prepared(), aText.c_str(), static_cast<int>(aText.size()), &size);
  return size;
}

TColor TCanvas::Pixel(int aX, int aY) { return static_cast<TColor>(GetPixel(Prepared(), aX, aY)); }

void TCanvas::SetPixel(int aX, int aY, TColor aColor) { ::SetPixel(Prepared(), aX, aY, ColorToRGB(aColor)); }

void TCanvas::Draw(int aX, int aY, TGraphic* aGraphic) {
  // The far edges are added in 64 bits, so a position near the int limit does not wrap round.
  if (aGraphic && !aGraphic->Empty())
    StretchDraw(SaturatedRect(aX, aY, int64_t{aX} + aGraphic->Width(), int64_t{aY} + aGraphic->Height()), aGraphic);
}

void TCanvas::StretchDraw(const RECT& aRect, TGraphic* aGraphic) {
  if (!aGraphic || aGraphic->Empty()) return;
  // Called for its effects alone: without a DC it throws before the graphic starts to draw.
  Prepared();
  aGraphic->Draw(*this, aRect);
}
