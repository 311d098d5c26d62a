#pragma once
// Drawing: fonts, pens and brushes that make their drawing objects on demand, and the canvas
// that draws with them on a device context. Pictures: Bitmaps.h.
#include <cstdint>

#include "platform/rtl/Classes.h"
#include "platform/vcl/Colors.h"
#include "platform/winapi/gdi/FontCharsets.h"
#include "platform/winapi/gdi/Gdi.h"
#include "platform/winapi/gdi/Text.h"

class EInvalidOperation : public Exception {
 public:
  using Exception::Exception;
};

// Deletes a drawing object (nil: none) that no device context selects any more; one that cannot
// be deleted is told on the debugger output, as it stays made.
void DeleteDrawingObject(HGDIOBJ aObject);

// A font, pen or brush: its drawing object is made when first asked for and thrown away on
// every change, which OnChange reports before the replaced object is deleted (a canvas selects
// it out meanwhile).
class TGraphicsObject : public TPersistent {
 public:
  ~TGraphicsObject() override { DeleteDrawingObject(fHandle); }

  TNotifyEvent OnChange;

 protected:
  void Changed();
  // Sets aField to aValue and reports the change when they differ.
  template <class T>
  void Change(T& aField, const T& aValue) {
    if (aField == aValue) return;
    aField = aValue;
    Changed();
  }

  // The drawing object, nil until the next Handle makes it.
  HGDIOBJ fHandle = nullptr;
};

using TFontStyles = uint8_t;
constexpr TFontStyles fsBold = 0x1;
constexpr TFontStyles fsItalic = 0x2;
constexpr TFontStyles fsUnderline = 0x4;
constexpr TFontStyles fsStrikeOut = 0x8;

class TFont : public TGraphicsObject {
 public:
  TFont() = default;
  TFont(const TFont&) = delete;
  TFont& operator=(const TFont&) = delete;

  const String& Name() const { return fName; }
  void SetName(const String& aName);
  // Below 0: the em height in pixels (the form's -11 is 8 points at 96 pixels per inch).
  int Height() const { return fHeight; }
  void SetHeight(int aHeight);
  // Points at 96 pixels per inch.
  int Size() const;
  void SetSize(int aSize);
  TColor Color() const { return fColor; }
  void SetColor(TColor aColor);
  TFontStyles Style() const { return fStyle; }
  void SetStyle(TFontStyles aStyle);
  TFontCharset Charset() const { return fCharset; }
  void SetCharset(TFontCharset aCharset);
  // Every pixel fully ink or not (exact pixels for tests) instead of smoothed edges.
  bool Smoothed() const { return fSmoothed; }
  void SetSmoothed(bool aSmoothed);

  HFONT Handle();
  void Assign(const TPersistent* aSource) override;

 private:
  String fName = u"Segoe UI";
  int fHeight = -11;
  TColor fColor = clWindowText;
  TFontStyles fStyle = 0;
  TFontCharset fCharset = DEFAULT_CHARSET;
  bool fSmoothed = true;
};

enum TPenStyle : uint8_t { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };

class TPen : public TGraphicsObject {
 public:
  TPen() = default;
  TPen(const TPen&) = delete;
  TPen& operator=(const TPen&) = delete;

  TColor Color() const { return fColor; }
  void SetColor(TColor aColor);
  TPenStyle Style() const { return fStyle; }
  void SetStyle(TPenStyle aStyle);
  int Width() const { return fWidth; }
  void SetWidth(int aWidth);

  HPEN Handle();
  void Assign(const TPersistent* aSource) override;

 private:
  TColor fColor = clBlack;
  TPenStyle fStyle = psSolid;
  int fWidth = 1;
};

enum TBrushStyle : uint8_t { bsSolid, bsClear };

class TBrush : public TGraphicsObject {
 public:
  TBrush() = default;
  TBrush(const TBrush&) = delete;
  TBrush& operator=(const TBrush&) = delete;

  TColor Color() const { return fColor; }
  void SetColor(TColor aColor);
  TBrushStyle Style() const { return fStyle; }
  void SetStyle(TBrushStyle aStyle);

  // bsClear: the stock hollow brush.
  HBRUSH Handle();
  void Assign(const TPersistent* aSource) override;

 private:
  TColor fColor = clWhite;
  TBrushStyle fStyle = bsSolid;
};

class TGraphic;

// Draws on the device context it is given (nil: none). Each drawing call selects the current
// font, pen and brush first; text is drawn on the brush colour unless the brush is clear. A
// change of the font, pen or brush selects a stock object in place of the replaced one.
class TCanvas : public TPersistent {
 public:
  TCanvas();
  ~TCanvas() override;
  TCanvas(const TCanvas&) = delete;
  TCanvas& operator=(const TCanvas&) = delete;

  HDC Handle() const { return fHandle; }
  // The DC's state is saved when it is taken and given back when it is let go (aDc nil).
  void SetHandle(HDC aDc);

  TFont& Font() { return fFont; }
  TPen& Pen() { return fPen; }
  TBrush& Brush() { return fBrush; }

  void FillRect(const RECT& aRect);
  void FrameRect(const RECT& aRect);
  void Rectangle(const RECT& aRect);
  void MoveTo(int aX, int aY);
  void LineTo(int aX, int aY);
  void DrawFocusRect(const RECT& aRect);
  void TextOut(int aX, int aY, const String& aText);
  // DrawTextW of the text with the given format; answers its height.
  int TextRect(RECT& aRect, const String& aText, UINT aFormat);
  SIZE TextExtent(const String& aText);
  int TextWidth(const String& aText) { return TextExtent(aText).cx; }
  int TextHeight(const String& aText) { return TextExtent(aText).cy; }
  TColor Pixel(int aX, int aY);
  void SetPixel(int aX, int aY, TColor aColor);

  // A picture at its own size, or stretched into aRect; an empty one draws nothing.
  void Draw(int aX, int aY, TGraphic* aGraphic);
  void StretchDraw(const RECT& aRect, TGraphic* aGraphic);

 private:
  // The DC with the current objects and colours selected; raises EInvalidOperation without one.
  HDC Prepared();
  // Selects the stock object of aSender's kind into the DC, so that its old one can go.
  void ObjectChanged(TObject* aSender);

  HDC fHandle = nullptr;
  int fSavedDc = 0;
  TFont fFont;
  TPen fPen;
  TBrush fBrush;
};
