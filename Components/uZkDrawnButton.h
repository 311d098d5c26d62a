#pragma once
// The pack's self-drawn push and tool button: a picture button whose cached pictures are finished
// faces (background, frame, focus, glyph and caption), rendered on demand with visual styles or
// classic frames. Its glyph image holds up to four frames (normal, disabled, inactive); missing
// frames are derived from the first. The action link takes the action's image into the glyph.
#include <memory>

#include "Components/uZkDrawnButtonFace.h"
#include "Components/uZkPictureButton.h"
#include "platform/vcl/Forms.h"

class TZkButton;

class TZkButtonActionLink : public TControlActionLink {
 public:
  TZkButtonActionLink() = default;
  void AssignClient(TObject* aClient) override;
  void SetAction(TBasicAction* aAction) override;
  bool IsCheckedLinked() const override;
  bool IsGroupIndexLinked() const override;
  bool IsImageIndexLinked() const override;
  void SetChecked(bool aValue) override;
  void SetGroupIndex(int aValue) override;
  void SetImageIndex(int aValue) override;
  // The glyph shows image aIndex of the action list's image list.
  virtual bool IsGlyphFromImage(int aIndex);

 protected:
  TZkButton* theClient = nullptr;
  int theImageIndex = -1;

 private:
  friend class TZkButton;
  TCustomImageList* Images() const;
};

class TZkButton : public TZkPictureButton {
 public:
  explicit TZkButton(TComponent* AOwner);
  ~TZkButton() override;

  TZkButtonType ButtonType() const { return theButtonType; }
  void SetButtonType(TZkButtonType aValue);
  bool Flat() const { return theFlat; }
  void SetFlat(bool aValue) { SetAndClear(theFlat, aValue); }
  // The given picture is copied into the glyph.
  TPicture& Glyph() { return *theGlyph; }
  void SetGlyph(const TPicture* aValue) { theGlyph->Assign(aValue); }
  TZkVertJustify VerticalAlignment() const { return theVerticalAlignment; }
  void SetVerticalAlignment(TZkVertJustify aValue) { SetAndClear(theVerticalAlignment, aValue); }
  TZkHorzJustify HorizontalAlignment() const { return theHorizontalAlignment; }
  void SetHorizontalAlignment(TZkHorzJustify aValue) { SetAndClear(theHorizontalAlignment, aValue); }
  TButtonLayout Layout() const { return theLayout; }
  void SetLayout(TButtonLayout aValue) { SetAndClear(theLayout, aValue); }
  int Margin() const { return theMargin; }
  void SetMargin(int aValue) { SetAndClear(theMargin, aValue); }
  TModalResult ModalResult() const { return theModalResult; }
  void SetModalResult(TModalResult aValue) { theModalResult = aValue; }
  int NumGlyphs() const { return theNumGlyphs; }
  // The count stays as given, kept to 1 to 4; the frames are cut anew.
  void SetNumGlyphs(int aValue);
  int Spacing() const { return theSpacing; }
  void SetSpacing(int aValue) { SetAndClear(theSpacing, aValue); }
  bool StretchGlyph() const { return theStretchGlyph; }
  void SetStretchGlyph(bool aValue) { SetAndClear(theStretchGlyph, aValue); }
  bool TransparentGlyph() const { return theTransparentGlyph; }
  void SetTransparentGlyph(bool aValue) { SetAndClear(theTransparentGlyph, aValue); }
  bool WordWrap() const { return theWordWrap; }
  void SetWordWrap(bool aValue) { SetAndClear(theWordWrap, aValue); }
  int GlyphWidth() const { return theGlyphWidth; }
  int GlyphHeight() const { return theGlyphHeight; }

  // The topmost form's modal result := ModalResult, then the picture button's click.
  void Click() override;
  void Loaded() override;
  void Dispatch(TMessage& aMessage) override;
  // Whether the glyph is written to a form: not when it comes from the linked action's image.
  bool ShouldStoreGlyph();

 protected:
  virtual void OpenTheme();
  virtual int GetThemeStateIndex(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable);
  virtual TZkButtonLayout CalcLayout(TCanvas& aCanvas, const RECT& aBounds);
  virtual void DrawClassicFace(TPicture* aPicture, bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive,
                               bool aEnable);
  virtual void DrawThemedFace(TPicture* aPicture, bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive,
                              bool aEnable);

  HRGN CreatePictureRegion(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable) override;
  void CreateWnd() override;
  TControlActionLinkClass GetActionLinkClass() const override { return MakeActionLink<TZkButtonActionLink>; }
  void ActionChange(TObject* aSender, bool aCheckDefaults) override;

 private:
  friend class TZkButtonActionLink;
  template <class T>
  void SetAndClear(T& aField, T aValue) {
    if (aField == aValue) return;
    aField = aValue;
    ClearAllPictures();
  }
  bool Busy() const { return ComponentState() & (csLoading | csDestroying); }
  void ButtonNeedPicture(TObject* aSender, TPicture* aPicture, bool aDown, bool aPressed, bool aHover, bool aFocus,
                         bool aActive, bool aEnable);
  TZkButtonFace Face(TBitmap* aGlyph) const;
  // Renders a face with aDraw into a bitmap of the button's size and copies it into aPicture.
  template <class F>
  void RenderFace(TPicture* aPicture, const TZkButtonFaceState& aState, F aDraw);
  TBitmap* GlyphFor(const TZkButtonFaceState& aState);
  void GlyphChanged(TObject* aSender);
  // GlyphChanged with the frame count kept as it is.
  void GlyphChangedKeepingCount();
  void BuildActiveGlyph();
  void BuildInactiveGlyph();
  void BuildDisabledGlyph();
  // Frame aFrame of the glyph into aTarget (GW x GH, 32 bits, black first); false without a glyph.
  bool DrawFrame(TBitmap& aTarget, int aFrame);
  void RenderImage(TBitmap& aBitmap, TCustomImageList& aImages, int aIndex);
  void CopyImageToGlyph(TCustomImageList& aImages, int aIndex);
  void ClearOnMessage(TMessage& aMessage);
  void CMTextChanged(TMessage& aMessage);
  void CMSysColorChange(TMessage& aMessage);
  void WMSize(TMessage& aMessage);
  void WMThemeChanged(TMessage& aMessage);

  std::unique_ptr<TPicture> theGlyph;
  TButtonLayout theLayout = blGlyphTop;
  int theMargin = 0;
  TModalResult theModalResult = mrNone;
  int theNumGlyphs = 1;
  int theSpacing = 2;
  bool theFlat = false;
  TZkVertJustify theVerticalAlignment = vjCenter;
  TZkHorzJustify theHorizontalAlignment = hjCenter;
  bool theStretchGlyph = false;
  bool theTransparentGlyph = true;
  bool theWordWrap = false;
  int theGlyphWidth = 0;
  int theGlyphHeight = 0;
  bool theCanCalcNumGlyph = true;
  std::unique_ptr<TBitmap> theDisabledGlyph;
  std::unique_ptr<TBitmap> theActiveGlyph;
  std::unique_ptr<TBitmap> theInActiveGlyph;
  TZkButtonType theButtonType = btPushButton;
  HTHEME theTheme = 0;
};
