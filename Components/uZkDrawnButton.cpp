/*
 * Supplies the picture button with finished faces and keeps them up to date. Changes of
 * properties, glyph, size, font, colours or theme drop the cached pictures through
 * ClearAllPictures. When one is needed again, OnNeedPicture leads to ButtonNeedPicture, which
 * gathers the settings in a TZkButtonFace and has it drawn with visual styles or classic frames.
 * The glyph for a state is cut from theGlyph, or derived from its first frame, at that moment.
 * TZkButtonActionLink copies the images of a linked action into the same glyph.
 */
#include "Components/uZkDrawnButton.h"

#include <algorithm>
#include <utility>

#include "Components/uZkDrawnButtonGlyphs.h"
#include "Components/uZkUxTheme.h"
#include "Foundation/uDvCommon.h"
#include "platform/vcl/ImgList.h"
#include "platform/winapi/user/Messages.h"

namespace {

// A glyph image holds 1 to 4 frames side by side.
int FrameCount(int aCount) { return std::clamp(aCount, 1, 4); }

// aPixels into the rows of aBitmap, which is at least as large.
void CopyRows(const TRaster& aPixels, TBitmap& aBitmap) {
  for (int y = 0; y < aPixels.Height(); ++y) std::copy_n(aPixels.ScanLine(y), aPixels.Width(), aBitmap.ScanLine(y));
}

// Closes aTheme and forgets it. A button still alive at the module's shut-down outlives the
// visual-styles library, and its handle went with the library.
void CloseTheme(HTHEME& aTheme) {
  const HTHEME theme = std::exchange(aTheme, 0);
  if (theme && uZkUxTheme::CloseThemeData) uZkUxTheme::CloseThemeData(theme);
}

}  // namespace

// TZkButtonActionLink

void TZkButtonActionLink::AssignClient(TObject* aClient) {
  TControlActionLink::AssignClient(aClient);
  theClient = dynamic_cast<TZkButton*>(aClient);
}

void TZkButtonActionLink::SetAction(TBasicAction* aAction) {
  if (auto* action = dynamic_cast<TCustomAction*>(aAction)) theImageIndex = action->ImageIndex();
  TControlActionLink::SetAction(aAction);
}

bool TZkButtonActionLink::IsCheckedLinked() const {
  // Checked is tied to Down only in a group that may be all up, where the button can take both
  // values by itself.
  return TControlActionLink::IsCheckedLinked() && theClient && theClient->GroupIndex() != 0 &&
         theClient->AllowAllUp() && theClient->Down() == CustomAction()->Checked();
}

bool TZkButtonActionLink::IsGroupIndexLinked() const {
  return TControlActionLink::IsGroupIndexLinked() && theClient && theClient->GroupIndex() == CustomAction()->GroupIndex();
}

bool TZkButtonActionLink::IsImageIndexLinked() const {
  // theImageIndex is the index last taken from the action; once the action's own differs, the link
  // counts as broken.
  return TControlActionLink::IsImageIndexLinked() && theImageIndex == CustomAction()->ImageIndex();
}

void TZkButtonActionLink::SetChecked(bool aValue) {
  if (IsCheckedLinked()) theClient->SetDown(aValue);
}

void TZkButtonActionLink::SetGroupIndex(int aValue) {
  if (IsGroupIndexLinked()) theClient->SetGroupIndex(aValue);
}

TCustomImageList* TZkButtonActionLink::Images() const {
  const TCustomAction* action = CustomAction();
  return action && action->ActionList() ? action->ActionList()->Images() : nullptr;
}

void TZkButtonActionLink::SetImageIndex(int aValue) {
  if (!theClient) return;
  // A glyph that no longer follows the action stays; an empty one is filled all the same.
  if (!IsImageIndexLinked() && !theClient->theGlyph->Empty()) return;
  if (TCustomImageList* images = Images()) {
    // An index without an image empties the glyph. A valid one replaces it only if it still shows
    // the old image, so that a picture set by hand survives.
    if (aValue < 0 || aValue >= images->Count())
      theClient->theGlyph->SetGraphic(nullptr);
    else if (IsGlyphFromImage(theImageIndex) || theClient->theGlyph->Empty())
      theClient->CopyImageToGlyph(*images, aValue);
  }
  theImageIndex = aValue;
}

bool TZkButtonActionLink::IsGlyphFromImage(int aIndex) {
  TCustomImageList* images = Images();
  if (!images || !theClient || theClient->theGlyph->Width() != images->Width() ||
      theClient->theGlyph->Height() != images->Height())
    return false;
  // Rendered with the same alpha format and method as in CopyImageToGlyph; otherwise Equals could
  // fail and the glyph would pass for one set by hand.
  TBitmap image;
  image.SetAlphaFormat(afDefined);
  theClient->RenderImage(image, *images, aIndex);
  return image.Equals(theClient->theGlyph->Graphic());
}

// TZkButton

TZkButton::TZkButton(TComponent* AOwner)
    : TZkPictureButton(AOwner),
      theGlyph(std::make_unique<TPicture>()),
      theDisabledGlyph(std::make_unique<TBitmap>()),
      theActiveGlyph(std::make_unique<TBitmap>()),
      theInActiveGlyph(std::make_unique<TBitmap>()) {
  SetControlStyle(ControlStyle() | csSetCaption | csOpaque | csReplicatable);
  theGlyph->OnChange = TNotifyEvent(this, &TZkButton::GlyphChanged);
  SetBounds(Left(), Top(), 75, 25);
  OnNeedPicture = TZkNeedPictureEvent(this, &TZkButton::ButtonNeedPicture);
}

TZkButton::~TZkButton() {
  // Unhooked first, so that freeing the glyph cannot call GlyphChanged on a button whose bitmaps
  // are going.
  theGlyph->OnChange = {};
  FreeObjectAndNil(theGlyph);
  FreeObjectAndNil(theDisabledGlyph);
  FreeObjectAndNil(theActiveGlyph);
  FreeObjectAndNil(theInActiveGlyph);
  CloseTheme(theTheme);
}

void TZkButton::SetButtonType(TZkButtonType aValue) {
  if (aValue == theButtonType) return;
  theButtonType = aValue;
  OpenTheme();
  ClearAllPictures();
}

void TZkButton::SetNumGlyphs(int aValue) {
  const int count = FrameCount(aValue);
  if (count == theNumGlyphs) return;
  theNumGlyphs = count;
  // A plain GlyphChanged could count the frames from the image and overwrite the number just
  // given.
  GlyphChangedKeepingCount();
  ClearAllPictures();
}

void TZkButton::Click() {
  if (TCustomForm* form = GetParentForm(this)) form->SetModalResult(theModalResult);
  TZkPictureButton::Click();
}

void TZkButton::Loaded() {
  TZkPictureButton::Loaded();
  // ButtonNeedPicture draws nothing during loading, so the pictures are asked for anew now that
  // the settings are complete.
  ClearAllPictures();
}

void TZkButton::CreateWnd() {
  TZkPictureButton::CreateWnd();
  OpenTheme();
}

void TZkButton::OpenTheme() {
  // The theme handle is opened for a window. Before there is one nothing happens; CreateWnd calls
  // again, with the button type set by then.
  if (!HandleAllocated()) return;
  CloseTheme(theTheme);
  if (uZkUxTheme::ThemesEnabled()) theTheme = uZkUxTheme::OpenThemeData(Handle(), ThemeClassOf(theButtonType));
}

int TZkButton::GetThemeStateIndex(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable) {
  return ::GetThemeStateIndex({aDown, aPressed, aHover, aFocus, aActive, aEnable});
}

TZkButtonLayout TZkButton::CalcLayout(TCanvas& aCanvas, const RECT& aBounds) {
  return CalcFaceLayout(aCanvas, Face(nullptr), aBounds);
}

HRGN TZkButton::CreatePictureRegion(bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive, bool aEnable) {
  if (!uZkUxTheme::ThemesEnabled()) return nullptr;
  const int state = ThemeStateOf(theButtonType, GetThemeStateIndex(aDown, aPressed, aHover, aFocus, aActive, aEnable));
  const RECT client = ClientRect();
  HRGN region = nullptr;
  uZkUxTheme::GetThemeBackgroundRegion(theTheme, Canvas().Handle(), 1, state, &client, &region);
  return region;
}

TZkButtonFace TZkButton::Face(TBitmap* aGlyph) const {
  TZkButtonFace face;
  face.ButtonType = theButtonType;
  face.Flat = theFlat;
  face.Designing = ComponentState() & csDesigning;
  face.Color = Color();
  face.Margin = theMargin;
  face.Layout = {theLayout,        theSpacing,  theGlyphWidth,          theGlyphHeight,
                 theStretchGlyph,  theWordWrap, theVerticalAlignment,   theHorizontalAlignment};
  face.Caption = Caption();
  face.Glyph = aGlyph && !aGlyph->Empty() ? aGlyph : nullptr;
  return face;
}

void TZkButton::ButtonNeedPicture(TObject*, TPicture* aPicture, bool aDown, bool aPressed, bool aHover, bool aFocus,
                                  bool aActive, bool aEnable) {
  if (Busy()) return;
  if (uZkUxTheme::ThemesEnabled())
    DrawThemedFace(aPicture, aDown, aPressed, aHover, aFocus, aActive, aEnable);
  else
    DrawClassicFace(aPicture, aDown, aPressed, aHover, aFocus, aActive, aEnable);
}

template <class F>
void TZkButton::RenderFace(TPicture* aPicture, const TZkButtonFaceState& aState, F aDraw) {
  TBitmap face(Width(), Height());
  // A new bitmap has a font of its own; the button's must be in place before aDraw runs.
  face.Canvas().Font().Assign(&Font());
  aDraw(face, Face(GlyphFor(aState)));
  aPicture->SetGraphic(&face);
}

void TZkButton::DrawClassicFace(TPicture* aPicture, bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive,
                                bool aEnable) {
  const TZkButtonFaceState state{aDown, aPressed, aHover, aFocus, aActive, aEnable};
  RenderFace(aPicture, state, [&](TBitmap& aBitmap, const TZkButtonFace& aFace) { ::DrawClassicFace(aBitmap, aFace, state); });
}

void TZkButton::DrawThemedFace(TPicture* aPicture, bool aDown, bool aPressed, bool aHover, bool aFocus, bool aActive,
                               bool aEnable) {
  // Covers a handle that could not be opened earlier; it must be there before the lambda below
  // reads theTheme.
  if (!theTheme) OpenTheme();
  const TZkButtonFaceState state{aDown, aPressed, aHover, aFocus, aActive, aEnable};
  RenderFace(aPicture, state, [&](TBitmap& aBitmap, const TZkButtonFace& aFace) {
    ::DrawThemedFace(aBitmap, theTheme, Handle(), aFace, state);
  });
}

// Disabled comes before focus and hover, while Down, Pressed and Active play no part: an enabled,
// pressed button without focus or hover shows the inactive glyph. The bitmap is cut anew on each
// call; what stays cached is the finished face.
TBitmap* TZkButton::GlyphFor(const TZkButtonFaceState& aState) {
  if (!aState.Enable) {
    BuildDisabledGlyph();
    return theDisabledGlyph.get();
  }
  if (aState.Focus || aState.Hover) {
    BuildActiveGlyph();
    return theActiveGlyph.get();
  }
  BuildInactiveGlyph();
  return theInActiveGlyph.get();
}

bool TZkButton::DrawFrame(TBitmap& aTarget, int aFrame) {
  auto* image = dynamic_cast<TBitmap*>(theGlyph->Graphic());
  // An empty glyph, or one that is no bitmap, such as an icon, leaves aTarget as GlyphChanged
  // emptied it, and Face then passes no glyph on.
  if (!image || theGlyphWidth == 0 || theGlyphHeight == 0) return false;
  aTarget.SetSize(theGlyphWidth, theGlyphHeight);
  TRaster frame(theGlyphWidth, theGlyphHeight);
  DrawGlyphFrame(image->Raster(), image->AlphaFormat(), aFrame, theGlyphWidth, frame);
  CopyRows(frame, aTarget);
  aTarget.Modified();
  return true;
}

void TZkButton::BuildActiveGlyph() {
  if (ComponentState() & csLoading) return;
  theActiveGlyph->SetAlphaFormat(afPremultiplied);
  DrawFrame(*theActiveGlyph, 0);
}

// The derived pixels stay premultiplied, so they are drawn as such.
void TZkButton::BuildInactiveGlyph() {
  theInActiveGlyph->SetAlphaFormat(afPremultiplied);
  // With three or more frames the third one is used as it is; with fewer, the first is faded. A
  // glyph of two frames thus has its own disabled picture but a derived inactive one.
  if (!DrawFrame(*theInActiveGlyph, theNumGlyphs >= 3 ? 2 : 0) || theNumGlyphs >= 3) return;
  TRaster pixels = theInActiveGlyph->Raster();
  FadeGlyph(pixels, 60);
  CopyRows(pixels, *theInActiveGlyph);
}

void TZkButton::BuildDisabledGlyph() {
  if (ComponentState() & csLoading) return;
  theDisabledGlyph->SetAlphaFormat(afPremultiplied);
  if (!DrawFrame(*theDisabledGlyph, theNumGlyphs >= 2 ? 1 : 0) || theNumGlyphs >= 2) return;
  TRaster pixels = theDisabledGlyph->Raster();
  GreyGlyph(pixels, 30);
  CopyRows(pixels, *theDisabledGlyph);
}

void TZkButton::GlyphChanged(TObject*) {
  const int width = theGlyph->Width();
  const int height = theGlyph->Height();
  // Emptied first, so that no frame of the old image is shown if the new one yields none.
  for (TBitmap* derived : {theDisabledGlyph.get(), theActiveGlyph.get(), theInActiveGlyph.get()}) derived->SetSize(0, 0);
  if (!theGlyph->Empty()) {
    // Frames are taken to be square: 64 x 16 pixels give 64 / 16 = 4 frames of 16 pixels, 20 x 16
    // give 1, and 16 x 32 give 0, raised to 1. During loading the count stays as it is, since it
    // may have been read from the form.
    if (theCanCalcNumGlyph && !(ComponentState() & csLoading)) theNumGlyphs = FrameCount(width / height);
    theGlyphWidth = width / std::max(theNumGlyphs, 1);
    theGlyphHeight = height;
    if (ComponentState() & csDesigning) {
      BuildActiveGlyph();
      BuildInactiveGlyph();
      BuildDisabledGlyph();
    }
  } else {
    theGlyphWidth = 0;
    theGlyphHeight = 0;
  }
  ClearAllPictures();
}

void TZkButton::GlyphChangedKeepingCount() {
  // Switches the counting off for one call. The old value comes back after an exception too, or
  // later glyphs would not be counted.
  const bool canCalc = std::exchange(theCanCalcNumGlyph, false);
  try {
    GlyphChanged(this);
  } catch (...) {
    theCanCalcNumGlyph = canCalc;
    throw;
  }
  theCanCalcNumGlyph = canCalc;
}

void TZkButton::RenderImage(TBitmap& aBitmap, TCustomImageList& aImages, int aIndex) {
  aBitmap.SetSize(0, 0);
  aBitmap.SetSize(aImages.Width(), aImages.Height());
  aImages.Draw(aBitmap.Canvas(), 0, 0, aIndex, dsNormal, itImage, true);
}

void TZkButton::CopyImageToGlyph(TCustomImageList& aImages, int aIndex) {
  TBitmap image;
  image.SetAlphaFormat(afDefined);
  RenderImage(image, aImages, aIndex);
  theGlyph->SetGraphic(&image);
}

bool TZkButton::ShouldStoreGlyph() {
  auto* link = dynamic_cast<TZkButtonActionLink*>(ActionLink());
  // An image still equal to the action's can be taken from the image list again, so only a glyph
  // of the button's own needs storing.
  return !(link && link->IsImageIndexLinked() && link->IsGlyphFromImage(link->theImageIndex));
}

void TZkButton::ActionChange(TObject* aSender, bool aCheckDefaults) {
  TZkPictureButton::ActionChange(aSender, aCheckDefaults);
  auto* action = dynamic_cast<TCustomAction*>(aSender);
  auto* link = dynamic_cast<TZkButtonActionLink*>(ActionLink());
  if (!action || !link) return;
  if (aCheckDefaults || link->theImageIndex != -1 || action->ImageIndex() != -1) {
    link->theImageIndex = action->ImageIndex();
    // Emptied so that the last step below copies the action's image; if the list has no such
    // image, the glyph stays empty.
    if (action->ImageIndex() != -1) theGlyph->SetGraphic(nullptr);
  }
  if (aCheckDefaults || GroupIndex() == 0) SetGroupIndex(action->GroupIndex());
  TCustomImageList* images = link->Images();
  if (theGlyph->Empty() && images && action->ImageIndex() >= 0 && action->ImageIndex() < images->Count())
    CopyImageToGlyph(*images, action->ImageIndex());
}

void TZkButton::Dispatch(TMessage& aMessage) {
  using T = TZkButton;
  static constexpr TMessageHandler<T> kHandlers[] = {
      {CM_TEXTCHANGED, &T::CMTextChanged},     {CM_FONTCHANGED, &T::ClearOnMessage},
      {CM_COLORCHANGED, &T::ClearOnMessage},   {CM_SYSCOLORCHANGE, &T::CMSysColorChange},
      {WM_SIZE, &T::WMSize},                   {WM_THEMECHANGED, &T::WMThemeChanged},
  };
  DispatchWith<TZkPictureButton>(*this, kHandlers, aMessage);
}

void TZkButton::ClearOnMessage(TMessage& aMessage) {
  // The base class goes first, so that faces drawn afterwards see the state it has brought up to
  // date.
  TZkPictureButton::Dispatch(aMessage);
  ClearAllPictures();
}

void TZkButton::CMTextChanged(TMessage& aMessage) {
  TZkPictureButton::Dispatch(aMessage);
  if (HandleAllocated()) ClearAllPictures();
}

void TZkButton::CMSysColorChange(TMessage& aMessage) {
  TZkPictureButton::Dispatch(aMessage);
  // The derived glyphs are dropped as well. The image itself is the same, so a count set by hand
  // must survive.
  GlyphChangedKeepingCount();
  ClearAllPictures();
}

void TZkButton::WMSize(TMessage& aMessage) {
  TZkPictureButton::Dispatch(aMessage);
  if (!(ComponentState() & csDestroying)) ClearAllPictures();
}

// New visual styles draw other faces: the cached ones go too.
void TZkButton::WMThemeChanged(TMessage&) {
  // The old handle belongs to the former theme, so it is renewed before a face is drawn with it.
  OpenTheme();
  ClearAllPictures();
}
