/*
 * Builds the about box in code and fills in the texts that depend on the language or on the
 * module's version. The constructor hands CreateComponents to ReadComponents; it makes the
 * TZkWWindow first, because the other controls are parented to it and the language-aware ones are
 * tied to it by ShareSettings. After that, events drive the box: showing it writes the version
 * line and reads the stored rectangle, a language update rewrites the caption and version line,
 * and a close query saves the rectangle. Both rectangle calls use theRegRoot, so SetRegRoot has to
 * come before the form is shown.
 */
#include "Plugins/Zodadid/uAboutForm.h"

#include "Foundation/uDvApplication.h"
#include "platform/rtl/Format.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/gdi/FontCharsets.h"

extern const unsigned char kAboutLogoPng[];
extern const unsigned long kAboutLogoPngSize;

TfAbout* fAbout = nullptr;

namespace {

// Texts of the maker that no language changes.
constexpr const char16_t* kAuthor = u"Zodadid Team";
constexpr const char16_t* kCopyright = u"\u00A9 2026 Zodadid";
constexpr const char16_t* kWebAddress = u"www.zodadid.pl";

// Captions 4 and 6 are looked up in this unit through GetCaption, the others are handed to
// controls with SetCaptionId. Controls whose text this code sets itself get -1.
constexpr int32_t kPluginForKalvo = 1;
constexpr int32_t kAuthorCaption = 2;
constexpr int32_t kCopyrightCaption = 3;
constexpr int32_t kVersionCaption = 4;
constexpr int32_t kOKCaption = 5;
constexpr int32_t kAboutCaption = 6;

// A negative height is the character height in pixels without internal leading: -11 at 96 pixels
// per inch is about 8 points (11 * 72 / 96 = 8.25).
void SetFont(TFont& aFont, int aHeight, TFontCharset aCharset) {
  aFont.SetName(u"Segoe UI");
  aFont.SetHeight(aHeight);
  aFont.SetCharset(aCharset);
}

// The settings that every language-aware control of the box shares.
template <class T>
void ShareSettings(T& aControl, TZkWWindow* aWindow) {
  aControl.SetWindow(aWindow);
  aControl.SetHintId(-1);
  aControl.SetHotNameId(-1);
  aControl.SetHotKey(0);
  aControl.SetHotKeyStyle(hksAlwaysActive);
  aControl.SetIgnoreState(false);
  aControl.SetStates(kZkWAllStates);
  const TZkControlRights all(nullptr, kZkAllUserGroups, kZkAllUserGroups);
  aControl.SetUserRights(&all);
  aControl.SetAutoUpdateCharset(true);
  // This overwrites the font height, so another height must be set after ShareSettings, as lName
  // does with -19 and ZkLabel1 with -9.
  SetFont(aControl.Font(), -11, DEFAULT_CHARSET);
}

}  // namespace

TfAbout::TfAbout(TComponent* AOwner) : TForm(AOwner) {
  ReadComponents([this] { CreateComponents(); });
}

void TfAbout::CreateComponents() {
  SetName(u"fAbout");
  SetBorderStyle(bsDialog);
  // Only the position changes here. The size comes from the client size below, so the 431 by 170
  // pixels exclude the frame and title bar.
  SetBounds(464, 494, Width(), Height());
  SetClientSize(431, 170);
  SetColor(clBtnFace);
  SetPixelsPerInch(96);
  SetFont(Font(), -11, EASTEUROPE_CHARSET);
  Font().SetColor(clWindowText);
  SetCaption(u"O programie...");
  OnShow = TNotifyEvent(this, &TfAbout::FormShow);
  OnCloseQuery = TCloseQueryEvent(this, &TfAbout::FormCloseQuery);

  ZkW = new TZkWWindow(this);
  ZkW->SetName(u"ZkW");
  ZkW->SetParent(this);
  // The cast gives nullptr for a component of another type; SetVersionLine and ZkWUpdateLanguage
  // check for a missing manager and use an empty text instead.
  ZkW->SetZkWMain(dynamic_cast<TZkWMain*>(FindComponentPath(u"dmKvBotMain.ZkWM")));
  ZkW->SetAlign(alClient);
  ZkW->SetState(sBrowse);
  ZkW->SetBevelInner(bvNone);
  ZkW->SetBevelOuter(bvNone);
  ZkW->SetTabOrder(0);
  // The handler writes to lVersion, which is still nullptr here, so the event must not fire before
  // that label exists.
  ZkW->OnUpdateLanguage = TNotifyEvent(this, &TfAbout::ZkWUpdateLanguage);

  Bevel2 = new TBevel(this);
  Bevel2->SetName(u"Bevel2");
  Bevel2->SetParent(ZkW);
  Bevel2->SetBounds(5, 130, 421, 2);
  Bevel2->SetShape(bsTopLine);

  lName = NewLabel(u"lName", {125, 8, 296, 23}, -1, u"Zodadid 352-ZID");
  lName->SetAutoSize(false);
  lName->Font().SetHeight(-19);
  lName->Font().SetStyle(fsBold);

  // Fixed width and right alignment end the text at x = 421 (300 + 121). The caption given here
  // lasts until SetVersionLine replaces it.
  lVersion = NewLabel(u"lVersion", {300, 32, 121, 13}, -1, u"Wersja 1.0.0.222 alpha");
  lVersion->SetAutoSize(false);
  lVersion->SetAlignment(taRightJustify);

  Bevel1 = new TBevel(this);
  Bevel1->SetName(u"Bevel1");
  Bevel1->SetParent(ZkW);
  Bevel1->SetBounds(120, 48, 306, 2);
  Bevel1->SetShape(bsTopLine);

  lAuthorsLabel = NewLabel(u"lAuthorsLabel", {125, 56, 32, 13}, kAuthorCaption, u"Autor:");
  lAuthorsLabel->SetCaptionSuffix(u":");
  lCopyrightLalbel = NewLabel(u"lCopyrightLalbel", {125, 74, 54, 13}, kCopyrightCaption, u"Copyright:");
  lCopyrightLalbel->SetCaptionSuffix(u":");
  lAuthors = NewLabel(u"lAuthors", {240, 56, 85, 13}, -1, kAuthor);
  lAuthors->SetShowAccelChar(false);
  lCopyright = NewLabel(u"lCopyright", {240, 74, 107, 13}, -1, kCopyright);
  lCopyright->SetShowAccelChar(false);
  ZkLabel1 = NewLabel(u"ZkLabel1", {125, 34, 117, 12}, kPluginForKalvo, u"Wtyczka dla programu Kalvo");
  ZkLabel1->Font().SetHeight(-9);

  iLogo = new TImage(this);
  iLogo->SetName(u"iLogo");
  iLogo->SetParent(ZkW);
  iLogo->SetBounds(10, 12, 96, 57);
  iLogo->SetCenter(true);
  TPngImage logo;
  logo.LoadFromBytes(kAboutLogoPng, kAboutLogoPngSize);
  iLogo->Picture().SetGraphic(&logo);

  bOK = new TZkWButton(this);
  bOK->SetName(u"bOK");
  bOK->SetParent(ZkW);
  bOK->SetBounds(346, 138, 75, 25);
  bOK->SetCaption(u"OK");
  bOK->SetButtonType(btPushButton);
  bOK->SetHorizontalAlignment(hjCenter);
  bOK->SetVerticalAlignment(vjCenter);
  // Default answers Enter and Cancel answers Esc, so either key works like a click on this button.
  bOK->SetDefault(true);
  bOK->SetCancel(true);
  bOK->SetModalResult(mrOk);
  bOK->SetUseWindowRegion(false);
  bOK->SetTabOrder(0);
  bOK->OnClick = TNotifyEvent(this, &TfAbout::bOKClick);
  ShareSettings(*bOK, ZkW);
  bOK->SetCaptionId(kOKCaption);

  lWebPage = new TZkWLinkLabel(this);
  lWebPage->SetName(u"lWebPage");
  lWebPage->SetParent(ZkW);
  lWebPage->SetBounds(10, 142, 94, 17);
  lWebPage->SetCaption(kWebAddress);
  lWebPage->SetAlignment(taCenter);
  ShareSettings(*lWebPage, ZkW);
  lWebPage->Font().SetColor(clBlue);
  lWebPage->Font().SetStyle(fsUnderline);
  lWebPage->SetPressedColor(clRed);
  lWebPage->SetLinkType(ltHTML);
  lWebPage->SetLink(kWebAddress);
  lWebPage->SetTabOrder(1);
  lWebPage->SetCaptionId(-1);
}

// aBounds carries left, top, width and height, although RECT calls the last two right and bottom:
// {125, 8, 296, 23} ends at x = 421, not 296.
TZkWLabel* TfAbout::NewLabel(const String& aName, const RECT& aBounds, int32_t aCaptionId, const String& aCaption) {
  auto* label = new TZkWLabel(this);
  label->SetName(aName);
  label->SetParent(ZkW);
  label->SetBounds(aBounds.left, aBounds.top, aBounds.right, aBounds.bottom);
  label->SetCaption(aCaption);
  ShareSettings(*label, ZkW);
  label->SetTransparent(true);
  label->SetCaptionId(aCaptionId);
  return label;
}

String TfAbout::VersionLine(const String& aPrefix, const String& aFileName) {
  // A part that the call does not set is printed as 0.
  uint16_t major = 0, minor = 0, release = 0, build = 0;
  TDvApplication::GetProductVersion(aFileName, major, minor, release, build);
  return Format(u"%s %d.%d.%d.%d", {aPrefix, int32_t{major}, int32_t{minor}, int32_t{release}, int32_t{build}});
}

void TfAbout::SetVersionLine() {
  TZkWMain* main = ZkW->ZkWMain();
  lVersion->SetCaption(VersionLine(main ? main->GetCaption(kVersionCaption) : String(), DvApplication->ModuleName()));
}

// A modal result ends only a modal showing; Close also ends a box shown non-modally.
void TfAbout::bOKClick(TObject*) { Close(); }

void TfAbout::FormShow(TObject*) {
  SetVersionLine();
  DvApplication->JustReadWindowRect(this, theRegRoot);
}

// The unnamed flag stays as the caller set it. Exceptions not derived from std::exception still
// leave the handler.
void TfAbout::FormCloseQuery(TObject*, bool&) {
  try {
    DvApplication->SaveWindowRect(this, theRegRoot);
  } catch (const std::exception& e) {
    OutputDebugStringW((u"About box: its place could not be stored: " + Utf8ToString(e.what())).c_str());
  }
}

// The version line is redone because its prefix is a language text too.
void TfAbout::ZkWUpdateLanguage(TObject*) {
  TZkWMain* main = ZkW->ZkWMain();
  SetCaption((main ? main->GetCaption(kAboutCaption) : String()) + u"...");
  SetVersionLine();
}
