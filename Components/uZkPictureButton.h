#pragma once
// A focusable button whose whole look is one picture, chosen from a cache of 64 by six state
// flags. A state's picture is put into the cache by the owner (Pictures) or asked for when it is
// first shown (OnNeedPicture) and kept until the cache is cleared. The button clicks with the
// left mouse button, Enter, space, its accelerator and as the form's default or cancel button,
// and keeps the group rules of a speed button (GroupIndex, Down, AllowAllUp, AllowUp).
#include <array>
#include <memory>

#include "platform/vcl/Bitmaps.h"
#include "platform/vcl/Controls.h"

class TZkPictureButton;

// Fills aPicture for the given state.
using TZkNeedPictureEvent = TMethodEvent<TObject*, TPicture*, bool, bool, bool, bool, bool, bool>;
// At the end of every assignment of Down that the group rules act on; aDown is the button's own
// down flag, which the handler may change.
using TOnDownChanging = TMethodEvent<TObject*, bool&>;

class TZkPictureButton : public TCustomControl {
 public:
  // 105 × 105, 64 empty pictures.
  explicit TZkPictureButton(TComponent* aOwner);
  ~TZkPictureButton() override;

  // The picture of the current state.
  TPicture* Picture() const { return FPicture; }
  TPicture* Pictures(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable) const;
  // A copy of aPicture becomes the cached picture of that state.
  void SetPictures(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable,
                   const TPicture* aPicture);
  // Empties every cached picture, so that each state is produced afresh when next shown.
  void ClearAllPictures();

  bool Down() const { return FDown; }
  void SetDown(bool aDown);
  int GroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int aGroupIndex);
  bool AllowAllUp() const { return FAllowAllUp; }
  void SetAllowAllUp(bool aAllowAllUp);
  // A down button may be raised by the user.
  bool AllowUp() const { return theAllowUp; }
  void SetAllowUp(bool aAllowUp) { theAllowUp = aAllowUp; }
  bool Default() const { return fDefault; }
  void SetDefault(bool aDefault);
  bool Cancel() const { return fCancel; }
  void SetCancel(bool aCancel) { fCancel = aCancel; }
  bool Hovered() const { return FMouseIn; }
  void SetHovered(bool aHovered);
  bool Stretch() const { return FStretch; }
  void SetStretch(bool aStretch);
  bool Center() const { return FCenter; }
  void SetCenter(bool aCenter);
  bool Proportional() const { return FProportional; }
  void SetProportional(bool aProportional);
  // The window takes the region of the current state's picture (CreatePictureRegion).
  bool UseWindowRegion() const { return theUseWindowRegion; }
  void SetUseWindowRegion(bool aUseWindowRegion);

  // The platform's click, unless the mouse or the space bar holds the button or its window was
  // never made.
  void Click() override;
  // Asks OnNeedPicture for the current state's picture when it is empty.
  virtual void NeedPicture();
  void Dispatch(TMessage& aMessage) override;

  TMouseMoveEvent OnMouseHover;
  TNotifyEvent OnMouseLeave;
  TZkNeedPictureEvent OnNeedPicture;
  TOnDownChanging OnDownChanging;

 protected:
  virtual void DoDownChanging(bool& aDown);
  virtual void GetPictureState(bool& aDown, bool& aPressed, bool& aHover, bool& aFocus, bool& aActive,
                               bool& aEnable) const;
  // The window region of a state's picture; none here.
  virtual HRGN CreatePictureRegion(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable);

  void Loaded() override;
  void CreateWnd() override;
  void Paint() override;
  // The size of the current picture, when it has one.
  void AdjustSize() override;
  void MouseDown(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) override;
  void MouseMove(TShiftState aShift, int aX, int aY) override;
  void MouseUp(TMouseButtonKind aButton, TShiftState aShift, int aX, int aY) override;
  void KeyDown(WORD& aKey, TShiftState aShift) override;
  void KeyUp(WORD& aKey, TShiftState aShift) override;

 private:
  static int StateIndex(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable);
  // Selects the current state's picture, takes its size with AutoSize and its region with
  // UseWindowRegion.
  void UpdatePicture();
  // UpdatePicture, then the whole window painted again without erasing.
  void RefreshState();
  void CalcPictureRect(const TPicture* aPicture, RECT& aRect);
  void PictureChanged(TObject* aSender);
  TZkPictureButton* FindDownButton() const;
  // While loading, a group setting is only stored; Loaded applies the group rules.
  template <class T>
  bool StoredWhileLoading(T& aField, T aValue) {
    if (!(ComponentState() & csLoading)) return false;
    aField = aValue;
    return true;
  }
  bool Inside(int aX, int aY) const { return aX >= 0 && aX < Width() && aY >= 0 && aY < Height(); }
  // The end of a press over the button: the group rules set it down (or, with AllowUp, raise a
  // down one), then it clicks.
  void PressedOver();
  void ReleaseOwnCapture();
  void TrackMouse(DWORD aFlags);
  void RefreshAfter(TMessage& aMessage);
  void WMEraseBkgnd(TMessage& aMessage);
  void WMMouseLeave(TMessage& aMessage);
  void CMEnabledChanged(TMessage& aMessage);
  void CMDialogChar(TMessage& aMessage);
  void CMDialogKey(TMessage& aMessage);
  void CMFocusChanged(TMessage& aMessage);

  std::array<std::unique_ptr<TPicture>, 64> FPictures;
  TPicture* FPicture = nullptr;
  bool FPictureLocked = false;
  bool fActive = false;
  bool fDefault = false;
  bool fCancel = false;
  bool FAllowAllUp = false;
  bool theAllowUp = true;
  int FGroupIndex = 0;
  bool FStretch = false;
  bool FCenter = false;
  bool FProportional = false;
  bool FDown = false;
  bool FMouseDown = false;
  bool FMouseIn = false;
  bool FMouseTracking = false;
  bool FSpaceDown = false;
  bool theCanClick = false;
  HRGN theCurrentRegion = nullptr;
  bool theUseWindowRegion = false;
};
