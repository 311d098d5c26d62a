#pragma once
// The language manager: owns the translation store, knows the current language, hands out
// caption texts and tells every form of the application to re-read them when the language
// changes. It takes over the application's exception event and the screen's active-control and
// active-form events, and passes them on.
#include <cstdint>
#include <memory>

#include "Components/uZkUserRights.h"
#include "Components/uZkWLangData.h"
#include "Components/uZkWTypes.h"
#include "platform/rtl/Classes.h"
#include "platform/rtl/Format.h"
#include "platform/vcl/Forms.h"
#include "platform/winapi/gdi/FontCharsets.h"

class TZkWMain : public TComponent {
 public:
  explicit TZkWMain(TComponent* AOwner);
  ~TZkWMain() override;

  void Loaded() override;

  // Design-time settings.
  String About() const { return {}; }
  void SetAbout(const String&) {}
  String StateNamesLangData() const;
  // Takes exactly five integers separated by ";" (one trailing ";" allowed); ignores anything else.
  void SetStateNamesLangData(const String& aValue);
  const String& LanguageFile() const { return fLanguageFile; }
  void SetLanguageFile(const String& aValue);
  TFontCharset Charset() const { return fCharset; }
  void SetCharset(TFontCharset aValue);
  TZkUserProfile* UserProfile() const { return fUserProfile.get(); }
  void SetUserProfile(const TZkUserProfile* aValue);

  TNotifyEvent OnActiveControlChange;
  TNotifyEvent OnActiveFormChange;
  TNotifyEvent OnGetUserProfile;  // stored, never fired
  TExceptionEvent OnException;
  TNotifyEvent OnUserProfileChange;  // stored, never fired
  TNotifyEvent OnUpdateLanguage;
  TNotifyEvent OnLangFileNeeded;

  TZkWTranslations* Translations() const { return theTranslations.get(); }
  TZkWLanguage* CurrentLanguage() const { return fCurrentLanguage; }
  // Updates the texts also when aValue is the current language; nullptr is allowed.
  void SetCurrentLanguage(TZkWLanguage* aValue);
  const TZkWStateIndices& RawStateIndices() const { return fStateIndices; }
  void SetRawStateIndices(const TZkWStateIndices& aValue);
  int32_t StateIndices(TZkWState aState) const { return fStateIndices[aState]; }
  void SetStateIndices(TZkWState aState, int32_t aValue);
  // The caption of the state, or its default name when that is empty.
  String StateNames(TZkWState aState) const;
  String RealLanguageFile() const { return DecodeFileName(fLanguageFile); }

  // Expands "$(NAME)" environment references and puts a relative result under the module's folder.
  String DecodeFileName(const String& aFileName) const;

  // Texts of the current language; empty when there is none.
  String GetCaption(int32_t aId) const;
  String GetCaption(const AnsiString& aName) const;
  AnsiString GetAnsiCaption(int32_t aId) const;
  AnsiString GetAnsiCaption(const AnsiString& aName) const;
  int32_t FindNumeralId(const AnsiString& aCaptionName, int32_t aNumber) const;
  String FindNumeral(const AnsiString& aCaptionName, int32_t aNumber) const;

  // The application's message box with captions as text and title; answers the button pressed.
  // A caption that does not format raises, having said why on the debugger output.
  int32_t MessageBox(int32_t aCaptionId, int32_t aTitleId, uint32_t aFlags) const;
  int32_t FormatMessageBox(int32_t aCaptionId, std::span<const TVarRec> aArgs, int32_t aTitleId,
                           uint32_t aFlags) const;
  int32_t FormatMessageBox(int32_t aCaptionId, std::initializer_list<TVarRec> aArgs, int32_t aTitleId,
                           uint32_t aFlags) const {
    return FormatMessageBox(aCaptionId, std::span<const TVarRec>(aArgs.begin(), aArgs.size()), aTitleId, aFlags);
  }

  // Tells every form of the application to re-read its texts, then fires OnUpdateLanguage.
  void UpdateLanguage();
  void UpdateChildrenLanguage(TComponent* aParent);

 protected:
  virtual void DoRightsChange();
  virtual void DoActiveControlChange(TObject* Sender);
  virtual void DoActiveFormChange(TObject* Sender);
  virtual void DoException(TObject* Sender, const Exception& E);

 private:
  TExceptionEvent ExceptionHook() { return TExceptionEvent(this, &TZkWMain::DoException); }
  TNotifyEvent ActiveControlHook() { return TNotifyEvent(this, &TZkWMain::DoActiveControlChange); }
  TNotifyEvent ActiveFormHook() { return TNotifyEvent(this, &TZkWMain::DoActiveFormChange); }
  // Gives aEvent back what this manager kept in aKept, unless another handler took it over since.
  template <class Event>
  void Unhook(Event& aEvent, const Event& aHook, Event TZkWMain::*aKept);
  // Takes this manager out of the managers that hold the events; false when it was not there.
  bool LeaveLiveManagers();

  TZkWMain* fNextLive = nullptr;  // the manager that took the events over before this one
  TFontCharset fCharset;
  std::unique_ptr<TZkUserProfile> fUserProfile;
  TNotifyEvent fOldActiveControlChange;
  TNotifyEvent fOldActiveFormChange;
  TExceptionEvent fOldOnException;
  String fLanguageFile;
  TZkWLanguage* fCurrentLanguage = nullptr;
  std::unique_ptr<TZkWTranslations> theTranslations;
  TZkWStateIndices fStateIndices;
};

// The platform's Format of aText, the text of caption aId, with aArgs. A text that does not fit
// its values raises EConvertError naming the caption and the formatter's complaint.
String FormatCaption(int32_t aId, const String& aText, std::span<const TVarRec> aArgs);

// The value of a process environment variable; empty when it does not exist.
String ReadEnvironmentVariable(const String& aName);
// False for a path that begins with a delimiter or a drive ("C:"), true otherwise.
bool IsRelativePath(const String& aPath);
