/*
 * Paints the bevel and the picture control and runs the timer. The two graphic controls hold plain
 * settings, and their Paint works out everything afresh from those and the current size. The image
 * also listens to its own picture, so new contents lead to a new size and a repaint. The timer
 * sends every setter through Restart, the one place that decides whether a system timer runs;
 * ticks come back as WM_TIMER to WndProc.
 */
#include "platform/vcl/ExtCtrls.h"

#include <algorithm>
#include <cstdint>

#include "platform/rtl/AllocateHWnd.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/user/Timers.h"

// TBevel

TBevel::TBevel(TComponent* aOwner) : TGraphicControl(aOwner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 50, 50);
}

void TBevel::SetShape(TBevelShape aShape) {
  ChangeAndInvalidate(fShape, aShape);
}

void TBevel::SetStyle(TBevelStyle aStyle) {
  ChangeAndInvalidate(fStyle, aStyle);
}

void TBevel::Paint() {
  TCanvas& canvas = Canvas();
  TColor first = fStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor second = fStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  const auto line = [&canvas](TColor aColor, int aX1, int aY1, int aX2, int aY2) {
    canvas.Pen().SetColor(aColor);
    canvas.MoveTo(aX1, aY1);
    canvas.LineTo(aX2, aY2);
  };
  // Top and left edges in the first colour, right and bottom ones in the second.
  const auto frame = [&](const RECT& aRect) {
    // LineTo leaves out its end point, so each side starts on the corner where the one before
    // stopped. The bottom left pixel thus gets the first colour and the top right one the second.
    line(first, aRect.left, aRect.bottom, aRect.left, aRect.top);
    line(first, aRect.left, aRect.top, aRect.right, aRect.top);
    line(second, aRect.right, aRect.top, aRect.right, aRect.bottom);
    line(second, aRect.right, aRect.bottom, aRect.left, aRect.bottom);
  };
  // Held where w - 2 and h - 2 stay within the range.
  const int w = std::max(Width(), INT32_MIN + 2);
  const int h = std::max(Height(), INT32_MIN + 2);
  canvas.Pen().SetWidth(1);
  switch (fShape) {
    case bsBox: frame(RECT{0, 0, w - 1, h - 1}); break;
    case bsFrame: {
      const TColor outer = first;
      // The frame lambda reads first and second by reference, so setting both alike draws a
      // rectangle in one colour. At 50 × 50 one runs from 1 to 49, then the other from 0 to 48
      // over it, which gives the etched look.
      first = second;
      frame(RECT{1, 1, w - 1, h - 1});
      first = second = outer;
      frame(RECT{0, 0, w - 2, h - 2});
      break;
    }
    case bsTopLine:
      line(first, 0, 0, w, 0);
      line(second, 0, 1, w, 1);
      break;
    case bsBottomLine:
      line(first, 0, h - 2, w, h - 2);
      line(second, 0, h - 1, w, h - 1);
      break;
    case bsLeftLine:
      line(first, 0, 0, 0, h);
      line(second, 1, 0, 1, h);
      break;
    case bsRightLine:
      line(first, w - 2, 0, w - 2, h);
      line(second, w - 1, 0, w - 1, h);
      break;
    case bsSpacer: break;
  }
}

// TImage

TImage::TImage(TComponent* aOwner) : TGraphicControl(aOwner) {
  SetControlStyle(ControlStyle() | csReplicatable);
  SetBounds(0, 0, 105, 105);
  fPicture.OnChange = TNotifyEvent(this, &TImage::PictureChanged);
}

void TImage::SetCenter(bool aCenter) {
  ChangeAndInvalidate(fCenter, aCenter);
}

void TImage::SetStretch(bool aStretch) {
  ChangeAndInvalidate(fStretch, aStretch);
}

void TImage::SetProportional(bool aProportional) {
  ChangeAndInvalidate(fProportional, aProportional);
}

RECT TImage::DestRect() {
  int w = fPicture.Width();
  int h = fPicture.Height();
  // A negative client size shows nothing: taken as none.
  const RECT client = ClientRect();
  const int cw = std::max<int>(client.right, 0);
  const int ch = std::max<int>(client.bottom, 0);
  // Proportional alone only shrinks a picture that is too large; Stretch also enlarges a small
  // one.
  if (fStretch || (fProportional && (w > cw || h > ch))) {
    if (fProportional && w > 0 && h > 0) {
      const double aspect = static_cast<double>(w) / h;
      // A 200 × 100 picture in a 100 × 30 client has aspect 2: the width becomes 100 and the
      // height 50, which is too tall, so the height becomes 30 and the width 60.
      if (w > h) {
        w = cw;
        h = static_cast<int>(cw / aspect);
        if (h > ch) {
          h = ch;
          w = static_cast<int>(ch * aspect);
        }
      } else {
        h = ch;
        w = static_cast<int>(ch * aspect);
        if (w > cw) {
          w = cw;
          h = static_cast<int>(cw / aspect);
        }
      }
    } else {
      w = cw;
      h = ch;
    }
  }
  RECT rect{0, 0, w, h};
  // The offset is negative for a picture larger than the client area, which then loses about as
  // much on both sides: 140 in 100 starts at -20.
  if (fCenter) OffsetRect(&rect, (cw - w) / 2, (ch - h) / 2);
  return rect;
}

void TImage::Paint() { Canvas().StretchDraw(DestRect(), fPicture.Graphic()); }

bool TImage::CanAutoSize(int& aNewWidth, int& aNewHeight) {
  if (fPicture.Width() <= 0 || fPicture.Height() <= 0) return false;
  aNewWidth = fPicture.Width();
  aNewHeight = fPicture.Height();
  return true;
}

void TImage::PictureChanged(TObject*) {
  AdjustSize();
  // Needed besides AdjustSize, as a new picture of the same size leaves the bounds as they were.
  Invalidate();
}

// TTimer

TTimer::~TTimer() {
  // The window's handler holds a pointer to this object, so the window must not outlive it; its
  // system timer ends with it.
  if (fWindow) DeallocateHWnd(fWindow);
}

void TTimer::SetEnabled(bool aEnabled) {
  fEnabled = aEnabled;
  Restart();
}

void TTimer::SetInterval(UINT aInterval) {
  fInterval = aInterval;
  Restart();
}

void TTimer::SetOnTimer(TNotifyEvent aEvent) {
  fOnTimer = aEvent;
  Restart();
}

void TTimer::Restart() {
  // Stopping first makes each change start a full new interval, and lets the checks below simply
  // return to leave the timer off.
  if (fWindow) KillTimer(fWindow, 1);
  if (!fEnabled || fInterval == 0 || !fOnTimer) return;
  // Made on first need and then kept through later stops, so a timer that never runs costs no
  // window.
  if (!fWindow) fWindow = AllocateHWnd([this](TMessage& aMessage) { WndProc(aMessage); });
  SetTimer(fWindow, 1, fInterval, nullptr);
}

void TTimer::WndProc(TMessage& aMessage) {
  if (aMessage.Msg != WM_TIMER) return;
  // An exception must not unwind through the system's call of the window procedure, so it is
  // caught here.
  try {
    fOnTimer(this);
  } catch (...) {
    if (Application) Application->HandleException(this);
  }
}
