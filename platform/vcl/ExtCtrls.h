#pragma once
// Further controls: the bevel (lines and frames in the 3-D colours), the image (a picture on a
// control) and the timer (an event every interval, from the message loop).
#include "platform/vcl/Bitmaps.h"
#include "platform/vcl/Controls.h"

enum TBevelShape : uint8_t { bsBox, bsFrame, bsTopLine, bsBottomLine, bsLeftLine, bsRightLine, bsSpacer };
enum TBevelStyle : uint8_t { bsLowered, bsRaised };

class TBevel : public TGraphicControl {
 public:
  explicit TBevel(TComponent* aOwner);

  TBevelShape Shape() const { return fShape; }
  void SetShape(TBevelShape aShape);
  TBevelStyle Style() const { return fStyle; }
  void SetStyle(TBevelStyle aStyle);

 protected:
  // Lowered: the shadow colour above and left, the highlight below and right; raised the other
  // way round. A line is two pixels: the first colour, then the second.
  void Paint() override;

 private:
  TBevelShape fShape = bsBox;
  TBevelStyle fStyle = bsLowered;
};

class TImage : public TGraphicControl {
 public:
  explicit TImage(TComponent* aOwner);

  TPicture& Picture() { return fPicture; }
  void SetPicture(const TPicture& aPicture) { fPicture.Assign(&aPicture); }
  bool Center() const { return fCenter; }
  void SetCenter(bool aCenter);
  bool Stretch() const { return fStretch; }
  void SetStretch(bool aStretch);
  bool Proportional() const { return fProportional; }
  void SetProportional(bool aProportional);
  // Where the picture is drawn: its own size at the top left, centred, or stretched (keeping
  // its proportions, and then centred when asked), in the client area.
  RECT DestRect();

 protected:
  void Paint() override;
  bool CanAutoSize(int& aNewWidth, int& aNewHeight) override;

 private:
  void PictureChanged(TObject* aSender);

  TPicture fPicture;
  bool fCenter = false;
  bool fStretch = false;
  bool fProportional = false;
};

// Fires OnTimer every Interval milliseconds while Enabled, from the thread's message loop.
class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* aOwner) : TComponent(aOwner) {}
  ~TTimer() override;

  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool aEnabled);
  UINT Interval() const { return fInterval; }
  void SetInterval(UINT aInterval);
  void SetOnTimer(TNotifyEvent aEvent);

 private:
  void Restart();
  void WndProc(TMessage& aMessage);

  bool fEnabled = true;
  UINT fInterval = 1000;
  TNotifyEvent fOnTimer;
  HWND fWindow = nullptr;
};
