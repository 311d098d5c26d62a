#include "Components/uZkDrawnButtonFace.h"

#include "Components/uZkColorFader.h"
#include "Components/uZkUxTheme.h"
#include "platform/winapi/user/ControlFaces.h"
#include "platform/winapi/user/WindowPaint.h"

namespace {

class TCanvasMeasure : public TZkTextMeasure {
 public:
  explicit TCanvasMeasure(TCanvas& aCanvas) : fCanvas(aCanvas) {}
  int TextWidth(std::u16string_view aText) const override { return fCanvas.TextWidth(String(aText)); }
  int TextHeight() const override { return fCanvas.TextHeight(u"A"); }

 private:
  TCanvas& fCanvas;
};

void FocusAndMargin(TCanvas& aCanvas, RECT& aRect, const TZkButtonFace& aFace, bool aFocus) {
  SetTextColor(aCanvas.Handle(), RGB(0, 0, 0));
  if (aFocus) DrawFocusRect(aCanvas.Handle(), &aRect);
  InflateRect(&aRect, -aFace.Margin, -aFace.Margin);
}

// Lays the caption out in aBounds and draws the glyph; answers the layout with the caption's
// lines trimmed.
TZkButtonLayout DrawGlyph(TCanvas& aCanvas, const TZkButtonFace& aFace, const RECT& aBounds) {
  TZkButtonLayout layout = CalcFaceLayout(aCanvas, aFace, aBounds);
  aCanvas.Brush().SetStyle(bsClear);
  if (aFace.Glyph && !IsRectEmpty(&layout.Glyph)) {
    const RECT source{0, 0, aFace.Glyph->Width(), aFace.Glyph->Height()};
    DrawWithAlphaFormat(aCanvas.Handle(), layout.Glyph, aFace.Glyph->Canvas().Handle(), source, afPremultiplied);
  }
  layout.Caption = TrimmedLines(layout.Caption);
  return layout;
}

// The caption in the font's colour, or embossed in the button's highlight and shadow colours.
void DrawCaption(TCanvas& aCanvas, const TZkButtonFace& aFace, const TZkButtonLayout& aLayout, bool aEnable) {
  const UINT flags = ButtonTextFlags(aFace.Layout.Layout);
  RECT text = aLayout.Text;
  if (aEnable) {
    aCanvas.TextRect(text, aLayout.Caption, flags);
    return;
  }
  const TColor color = aCanvas.Font().Color();
  OffsetRect(&text, 1, 1);
  aCanvas.Font().SetColor(clBtnHighlight);
  aCanvas.TextRect(text, aLayout.Caption, flags);
  text = aLayout.Text;
  aCanvas.Font().SetColor(clBtnShadow);
  aCanvas.TextRect(text, aLayout.Caption, flags);
  aCanvas.Font().SetColor(color);
}

}  // namespace

int GetThemeStateIndex(const TZkButtonFaceState& aState) {
  if (!aState.Enable) return 1;
  if (aState.Pressed) return aState.Down ? 5 : 2;
  if (aState.Down) return aState.Hover ? 3 : 0;
  if (aState.Hover) return 2;
  if (aState.Focus) return 6;
  if (aState.Active) return 7;
  return 4;
}

int ThemeStateOf(TZkButtonType aButtonType, int aIndex) {
  static constexpr int kPush[] = {PBS_PRESSED, PBS_DISABLED, PBS_HOT,       PBS_PRESSED,
                                  PBS_NORMAL,  PBS_PRESSED,  PBS_DEFAULTED, PBS_DEFAULTED};
  static constexpr int kTool[] = {TS_CHECKED, TS_DISABLED, TS_HOT,    TS_HOTCHECKED,
                                  TS_NORMAL,  TS_PRESSED,  TS_NORMAL, TS_NORMAL};
  return (aButtonType == btToolButton ? kTool : kPush)[aIndex];
}

const char16_t* ThemeClassOf(TZkButtonType aButtonType) {
  return aButtonType == btToolButton ? u"TOOLBAR" : u"BUTTON";
}

TZkButtonLayout CalcFaceLayout(TCanvas& aCanvas, const TZkButtonFace& aFace, const RECT& aBounds) {
  return CalcButtonLayout(aFace.Layout, aBounds, aFace.Caption, TCanvasMeasure(aCanvas));
}

void DrawClassicFace(TBitmap& aBitmap, const TZkButtonFace& aFace, const TZkButtonFaceState& aState) {
  TCanvas& canvas = aBitmap.Canvas();
  RECT r{0, 0, aBitmap.Width(), aBitmap.Height()};
  const bool edge = aState.Down || aState.Pressed || aState.Hover || aFace.Designing;
  if (!aFace.Flat) {
    DrawFrameControl(canvas.Handle(), &r, DFC_BUTTON,
                     DFCS_BUTTONPUSH | DFCS_ADJUSTRECT | (aState.Down ? DFCS_PUSHED : 0));
  } else if (edge) {
    DrawEdge(canvas.Handle(), &r, aState.Down ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    InflateRect(&r, -1, -1);
  }
  canvas.Brush().SetStyle(bsSolid);
  canvas.Brush().SetColor(aState.Down                     ? TZkColorFader::MulColor(aFace.Color, 0.95L, 0.95L, 0.95L)
                          : aState.Pressed || aState.Hover ? TZkColorFader::MulColor(aFace.Color, 1.05L, 1.05L, 1.05L)
                                                           : aFace.Color);
  canvas.FillRect(r);
  const int inset = !aFace.Flat ? 1 : edge ? 2 : 3;
  InflateRect(&r, -inset, -inset);
  FocusAndMargin(canvas, r, aFace, aState.Focus);
  DrawCaption(canvas, aFace, DrawGlyph(canvas, aFace, r), aState.Enable);
}

void DrawThemedFace(TBitmap& aBitmap, HTHEME aTheme, HWND aWindow, const TZkButtonFace& aFace,
                    const TZkButtonFaceState& aState) {
  TCanvas& canvas = aBitmap.Canvas();
  const HDC dc = canvas.Handle();
  const int part = 1;
  const int state = ThemeStateOf(aFace.ButtonType, GetThemeStateIndex(aState));
  const RECT client{0, 0, aBitmap.Width(), aBitmap.Height()};
  RECT c = client;
  uZkUxTheme::GetThemeBackgroundContentRect(aTheme, dc, part, state, &client, &c);
  if (uZkUxTheme::IsThemeBackgroundPartiallyTransparent(aTheme, part, state)) {
    const HDC windowDc = GetDC(aWindow);
    const HDC memory = CreateCompatibleDC(windowDc);
    const HBITMAP bitmap = CreateCompatibleBitmap(windowDc, client.right, client.bottom);
    const HGDIOBJ old = SelectObject(memory, bitmap);
    uZkUxTheme::DrawThemeParentBackground(aWindow, memory, nullptr);
    BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
    SelectObject(memory, old);
    DeleteDrawingObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(aWindow, windowDc);
  }
  uZkUxTheme::DrawThemeBackground(aTheme, dc, part, state, &client, nullptr);
  if (aFace.ButtonType == btToolButton) InflateRect(&c, -3, -3);
  FocusAndMargin(canvas, c, aFace, aState.Focus);
  const TZkButtonLayout layout = DrawGlyph(canvas, aFace, c);
  if (aFace.ButtonType == btToolButton && !aState.Enable) {
    DrawCaption(canvas, aFace, layout, false);
    return;
  }
  RECT text = layout.Text;
  uZkUxTheme::DrawThemeText(aTheme, canvas.Handle(), part, state, layout.Caption.c_str(), -1,
                            ButtonTextFlags(aFace.Layout.Layout), 0, &text);
}
