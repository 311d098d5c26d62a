#pragma once
// The picture button: a focusable button whose whole look is one picture of a cache of 64, one for
// each combination of six state flags, produced on demand by OnNeedPicture when the picture of the
// current state is empty. It is pressed by the left mouse button, Enter (as the default button),
// Esc (as the cancel button) and space, and clicks only once the button is let go.
#include <array>
#include <memory>

#include "platform/vcl/Bitmaps.h"
#include "platform/vcl/Controls.h"

using TZkNeedPictureEvent = TMethodEvent<TObject*, TPicture*, bool, bool, bool, bool, bool, bool>;

class TZkPictureButton : public TCustomControl {
 public:
  explicit TZkPictureButton(TComponent* AOwner);
  ~TZkPictureButton() override;

  // The picture of the current state.
  TPicture* Picture() const { return FPicture; }
  TPicture* Pictures(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable) const;
  // Empties all 64 pictures: every state is produced afresh when next shown.
  void ClearAllPictures();

  bool Down() const { return FDown; }
  void SetDown(bool aValue);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int aValue) { FGroupIndex = aValue; }
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool aValue) { FAllowAllUp = aValue; }
  bool Default() const { return fDefault; }
  void SetDefault(bool aValue);
  bool Cancel() const { return fCancel; }
  void SetCancel(bool aValue) { fCancel = aValue; }
  bool Hovered() const { return FMouseIn; }
  void SetHovered(bool aValue);
  bool UseWindowRegion() const { return theUseWindowRegion; }
  void SetUseWindowRegion(bool aValue);

  // The click only while nothing holds the button.
  void Click() override;
  void Dispatch(TMessage& aMessage) override;

  TZkNeedPictureEvent OnNeedPicture;

 protected:
  virtual void GetPictureState(bool& aDown, bool& aPressed, bool& aHover, bool& aFocus, bool& aActive,
                               bool& aEnable);
  // The window region of a state; none here.
  virtual HRGN CreatePictureRegion(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable);
  // Asks OnNeedPicture for the current picture when it is empty.
  virtual void NeedPicture();

  void CreateWnd() override;
  void Paint() override;
  void MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) override;
  void MouseMove(TShiftState aShift, int aX, int aY) override;
  void MouseUp(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) override;
  void KeyDown(WORD& aKey, TShiftState aShift) override;
  void KeyUp(WORD& aKey, TShiftState aShift) override;

 private:
  void UpdatePicture();
  // UpdatePicture, then the whole window painted again.
  void Refresh();
  void PictureChanged(TObject* aSender);
  void CMDialogKey(TMessage& aMessage);
  void CMFocusChanged(TMessage& aMessage);
  void CMEnabledChanged(TMessage& aMessage);
  void WMFocus(TMessage& aMessage);
  void WMMouseLeave(TMessage& aMessage);
  void WMEraseBkgnd(TMessage& aMessage) { aMessage.Result = 1; }

  std::array<std::unique_ptr<TPicture>, 64> FPictures;
  TPicture* FPicture = nullptr;
  bool FPictureLocked = false;
  bool fActive = false;
  bool fDefault = false;
  bool fCancel = false;
  bool FAllowAllUp = false;
  int FGroupIndex = 0;
  bool FDown = false;
  bool FMouseDown = false;
  bool FMouseIn = false;
  bool FSpaceDown = false;
  bool theCanClick = false;
  bool theUseWindowRegion = false;
};
