/*
 * Loads language files, chooses the current language and sends the application's controls a
 * message when their texts change. Outside the designer each manager puts its own handlers into
 * three application and screen events and calls the handlers it found there first.
 * FirstLiveManager links these managers, so that they can be destroyed in any order without
 * breaking the chain of handlers. Caption lookups go through theTranslations with
 * fCurrentLanguage, a plain pointer into the loaded lists that has to be renewed after a load.
 */
#include "Components/uZkWManager.h"

#include <vector>

#include "Components/uMadExceptZkW.h"
#include "Components/uZkWWindow.h"
#include "Foundation/uDvApplication.h"
#include "Foundation/uDvCommon.h"
#include "platform/rtl/AnsiText.h"
#include "platform/rtl/FilePaths.h"
#include "platform/rtl/StrToInt.h"
#include "platform/rtl/SystemErrors.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/Environment.h"
#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Locale.h"
#include "platform/winapi/user/Windows.h"

namespace {

// A variable whose value refers to itself would expand without end.
constexpr int kMaxExpansions = 64;
constexpr size_t kMaxDecodedLength = 32767;

// The managers that hold the application's and the screen's events, linked through their
// fNextLive. A plain pointer, so that nothing destroys it: a manager that the host leaves to the
// module's shut-down goes after the static objects are gone.
TZkWMain* FirstLiveManager = nullptr;

// The parts of aValue between ";"; the text after a last ";" is a part of its own.
std::vector<String> SplitAtSemicolons(const String& aValue) {
  // "1;2;" gives "1", "2" and an empty part; an empty value gives one empty part.
  std::vector<String> parts;
  size_t start = 0;
  for (;;) {
    const size_t end = aValue.find(u';', start);
    // Without a further ";" end is npos, and the count npos - start still exceeds what is left, so
    // substr takes the whole rest.
    parts.push_back(aValue.substr(start, end - start));
    if (end == String::npos) return parts;
    start = end + 1;
  }
}

// Why the language file aFileName was not read, on the debugger output: the system's text of
// aError, or, when nothing failed in the system, the file's contents.
void ReportUnreadable(const String& aFileName, DWORD aError) {
  const String reason = aError != ERROR_SUCCESS ? SysErrorMessage(aError) : u"not a language data file, or a damaged one";
  OutputDebugStringW((u"Cannot read the language file \"" + aFileName + u"\": " + reason).c_str());
}

}  // namespace

TZkWMain::TZkWMain(TComponent* AOwner)
    : TComponent(AOwner),
      fCharset(DEFAULT_CHARSET),
      fUserProfile(std::make_unique<TZkUserProfile>()),
      theTranslations(std::make_unique<TZkWTranslations>()) {
  fStateIndices.fill(-1);
  fUserProfile->OnProfileChange = OnUserProfileChange;
  // In the designer the manager hooks nothing and stays out of the list, which is how the
  // destructor tells that it has nothing to give back.
  if (ComponentState() & csDesigning) return;
  // Kept before it is replaced: DoException passes exceptions on to it, and Unhook restores it.
  fOldOnException = Application->OnException;
  Application->OnException = ExceptionHook();
  fOldActiveControlChange = Screen->OnActiveControlChange;
  Screen->OnActiveControlChange = ActiveControlHook();
  fOldActiveFormChange = Screen->OnActiveFormChange;
  Screen->OnActiveFormChange = ActiveFormHook();
  fNextLive = FirstLiveManager;
  FirstLiveManager = this;
}

TZkWMain::~TZkWMain() {
  // Only a manager that took the events over gives them back, whatever its state is now.
  if (LeaveLiveManagers()) {
    Unhook(Screen->OnActiveFormChange, ActiveFormHook(), &TZkWMain::fOldActiveFormChange);
    Unhook(Screen->OnActiveControlChange, ActiveControlHook(), &TZkWMain::fOldActiveControlChange);
    Unhook(Application->OnException, ExceptionHook(), &TZkWMain::fOldOnException);
  }
  ForgetAssistantTranslation(this);
  FreeObjectAndNil(fUserProfile);
  FreeObjectAndNil(theTranslations);
}

// The inherited call comes first because it ends the csLoading state, in which SetLanguageFile
// would merely store the name again. An assigned OnLangFileNeeded replaces the automatic load.
void TZkWMain::Loaded() {
  TComponent::Loaded();
  if (OnLangFileNeeded)
    OnLangFileNeeded(this);
  else
    SetLanguageFile(fLanguageFile);
}

// Say A was created before B: the event holds B's hook, B keeps A's, and A keeps the application's
// handler. Destroying B first puts A's hook back into the event. Destroying A first leaves the
// event alone and makes B keep the application's handler, so that B never calls into a destroyed
// manager.
template <class Event>
void TZkWMain::Unhook(Event& aEvent, const Event& aHook, Event TZkWMain::*aKept) {
  if (aEvent == aHook) {
    aEvent = this->*aKept;
    return;
  }
  // Another manager took the event over after this one: it now passes on what this one kept.
  for (TZkWMain* other = FirstLiveManager; other; other = other->fNextLive)
    if (other->*aKept == aHook) other->*aKept = this->*aKept;
}

bool TZkWMain::LeaveLiveManagers() {
  // link is the address of the pointer that leads to a manager, so taking out the first one
  // changes FirstLiveManager by the same assignment that otherwise changes a neighbour's
  // fNextLive.
  for (TZkWMain** link = &FirstLiveManager; *link; link = &(*link)->fNextLive) {
    if (*link != this) continue;
    *link = fNextLive;
    return true;
  }
  return false;
}

String TZkWMain::StateNamesLangData() const {
  String text;
  for (size_t i = 0; i < fStateIndices.size(); ++i) {
    if (i > 0) text += u';';
    text += Utf8ToString(std::to_string(fStateIndices[i]));
  }
  return text;
}

void TZkWMain::SetStateNamesLangData(const String& aValue) {
  std::vector<String> parts = SplitAtSemicolons(aValue);
  // "1;2;3;4;5;" splits into six parts and loses the empty last one. "1;2;3;4;" has five parts
  // already, keeps its empty one and is then refused as a number.
  if (parts.size() == fStateIndices.size() + 1 && parts.back().empty()) parts.pop_back();
  if (parts.size() != fStateIndices.size()) return;
  // Parsed into a local, so that a bad number in the middle leaves the present indices untouched.
  TZkWStateIndices indices;
  for (size_t i = 0; i < parts.size(); ++i)
    if (!TryStrToInt(parts[i], indices[i])) return;
  SetRawStateIndices(indices);
}

void TZkWMain::SetLanguageFile(const String& aValue) {
  // While the form is being streamed in, the name is only stored; Loaded comes back with it.
  if (ComponentState() & csLoading) {
    fLanguageFile = aValue;
    return;
  }
  // The identifier is noted now because a successful load destroys the language that
  // fCurrentLanguage points to.
  const int32_t previous = fCurrentLanguage ? static_cast<int32_t>(fCurrentLanguage->Id()) : -1;
  if (aValue.empty()) {
    fLanguageFile.clear();
    theTranslations->ClearData();
    SetCurrentLanguage(nullptr);
    return;
  }
  const String fileName = DecodeFileName(aValue);
  // Cleared so that a code found after a failed load does not stem from an earlier call.
  SetLastError(ERROR_SUCCESS);
  // A failed load keeps the former data and the former name. The name is stored as given, with its
  // "$(NAME)" references, so RealLanguageFile expands it anew at each call.
  if (theTranslations->ReadLangData(fileName))
    fLanguageFile = aValue;
  else
    ReportUnreadable(fileName, GetLastError());
  TZkWLanguages* languages = theTranslations->Languages();
  // The same language is looked up in the lists now in place; when the new file lacks it, its
  // default language takes over.
  if (previous >= 0) {
    TZkWLanguage* same = languages->LanguageById(static_cast<uint32_t>(previous));
    SetCurrentLanguage(same ? same : languages->GetDefault());
  } else if (TZkWLanguage* user = languages->LanguageById(GetUserDefaultLCID())) {
    fCurrentLanguage = user;
  } else {
    SetCurrentLanguage(languages->GetDefault());
  }
}

void TZkWMain::SetCharset(TFontCharset aValue) {
  // An update goes through the controls of the application's forms, so an unchanged value is not
  // worth one.
  if (aValue == fCharset) return;
  fCharset = aValue;
  UpdateLanguage();
}

void TZkWMain::SetUserProfile(const TZkUserProfile* aValue) { fUserProfile->Assign(aValue); }

void TZkWMain::SetCurrentLanguage(TZkWLanguage* aValue) {
  fCurrentLanguage = aValue;
  UpdateLanguage();
}

void TZkWMain::SetRawStateIndices(const TZkWStateIndices& aValue) {
  fStateIndices = aValue;
  UpdateLanguage();
}

void TZkWMain::SetStateIndices(TZkWState aState, int32_t aValue) {
  fStateIndices[aState] = aValue;
  UpdateLanguage();
}

String TZkWMain::StateNames(TZkWState aState) const {
  String name = GetCaption(fStateIndices[aState]);
  return name.empty() ? String(kZkWDefaultStateNames[aState]) : name;
}

String TZkWMain::DecodeFileName(const String& aFileName) const {
  String result = aFileName;
  for (int expansion = 0; expansion < kMaxExpansions; ++expansion) {
    // Each round searches from the start, so references inside an inserted value are expanded too.
    // With ROOT set to "D:\App", "$(ROOT)\a.dat" has start 0 and end 6; the 7 characters of the
    // reference give way to the value, which makes "D:\App\a.dat". An unknown variable leaves
    // nothing in its place.
    const size_t start = result.find(u"$(");
    if (start == String::npos) break;
    const size_t end = result.find(u')', start + 2);
    if (end == String::npos) break;
    const String value = ReadEnvironmentVariable(result.substr(start + 2, end - start - 2));
    const size_t reference = end - start + 1;
    // Measured before the replacement; a value that would make the name too long leaves its
    // reference in the text and ends the expansion.
    if (result.size() - reference + value.size() > kMaxDecodedLength) break;
    result.replace(start, reference, value);
  }
  // Tested after the expansion, as the drive or leading delimiter may come from a variable.
  if (IsRelativePath(result)) result.insert(0, ExtractFilePath(DvApplication->ModuleName()));
  return result;
}

String TZkWMain::GetCaption(int32_t aId) const {
  return theTranslations->Captions()->GetCaption(fCurrentLanguage, aId);
}

String TZkWMain::GetCaption(const AnsiString& aName) const {
  return theTranslations->Captions()->GetCaption(fCurrentLanguage, aName);
}

AnsiString TZkWMain::GetAnsiCaption(int32_t aId) const { return StringToAnsi(GetCaption(aId)); }

AnsiString TZkWMain::GetAnsiCaption(const AnsiString& aName) const { return StringToAnsi(GetCaption(aName)); }

int32_t TZkWMain::FindNumeralId(const AnsiString& aCaptionName, int32_t aNumber) const {
  return theTranslations->FindNumeral(aCaptionName, aNumber);
}

String TZkWMain::FindNumeral(const AnsiString& aCaptionName, int32_t aNumber) const {
  return GetCaption(FindNumeralId(aCaptionName, aNumber));
}

int32_t TZkWMain::MessageBox(int32_t aCaptionId, int32_t aTitleId, uint32_t aFlags) const {
  return Application->MessageBox(GetCaption(aCaptionId), GetCaption(aTitleId), aFlags);
}

int32_t TZkWMain::FormatMessageBox(int32_t aCaptionId, std::span<const TVarRec> aArgs, int32_t aTitleId,
                                   uint32_t aFlags) const {
  String text;
  try {
    text = FormatCaption(aCaptionId, GetCaption(aCaptionId), aArgs);
  } catch (const EConvertError& e) {
    OutputDebugStringW((u"A message box cannot be built: " + e.Message()).c_str());
    throw;
  }
  return Application->MessageBox(text, GetCaption(aTitleId), aFlags);
}

void TZkWMain::UpdateLanguage() {
  for (int i = 0; i < Application->ComponentCount(); ++i)
    if (auto* form = dynamic_cast<TWinControl*>(Application->Components(i))) UpdateChildrenLanguage(form);
  if (OnUpdateLanguage) OnUpdateLanguage(this);
}

// Goes one level deep through ownership, not parentage: a control nested in a panel is still
// reached when the form owns it.
void TZkWMain::UpdateChildrenLanguage(TComponent* aParent) {
  for (int i = 0; i < aParent->ComponentCount(); ++i) {
    TComponent* component = aParent->Components(i);
    if (dynamic_cast<TZkWCustomWindow*>(component) || IsZkWControl(component)) {
      TMessage message{WM_ZKW_UPDATELANGUAGE, 0, 0, 0};
      // Dispatch calls the component's message handler directly, so no window handle is needed.
      component->Dispatch(message);
    } else {
      OutputDebugStringW(component->Name().c_str());
    }
  }
}

void TZkWMain::DoRightsChange() {
  for (int i = 0; i < Application->ComponentCount(); ++i) {
    auto* form = dynamic_cast<TCustomForm*>(Application->Components(i));
    if (!form) continue;
    for (int j = 0; j < form->ComponentCount(); ++j) {
      TComponent* component = form->Components(j);
      // Unlike UpdateChildrenLanguage, this passes by a TZkWCustomWindow that is not also a ZkW
      // control.
      if (!IsZkWControl(component)) continue;
      TMessage message{WM_ZKW_RIGHTSCHANGED, 0, 0, 0};
      component->Dispatch(message);
    }
  }
}

void TZkWMain::DoActiveControlChange(TObject*) {
  if (fOldActiveControlChange) fOldActiveControlChange(Screen);
  if (OnActiveControlChange) OnActiveControlChange(this);
  TCustomForm* form = Screen->ActiveForm();
  if (!form) return;
  for (int i = 0; i < form->ComponentCount(); ++i) {
    auto* window = dynamic_cast<TZkWCustomWindow*>(form->Components(i));
    // Asking for Handle creates the window when there is none yet, which a control without a
    // parent cannot do.
    if (window && window->Parent()) SendMessageW(window->Handle(), WM_ZKW_ACTIVECONTROLCHANGED, 0, 0);
  }
}

void TZkWMain::DoActiveFormChange(TObject*) {
  if (fOldActiveFormChange) fOldActiveFormChange(Screen);
  if (OnActiveFormChange) OnActiveFormChange(this);
}

void TZkWMain::DoException(TObject* Sender, const Exception& E) {
  if (!fOldOnException && !OnException) {
    // Nobody would see it otherwise.
    OutputDebugStringW(E.Message().c_str());
    return;
  }
  if (fOldOnException) fOldOnException(Sender, E);
  if (OnException) OnException(Sender, E);
}

String FormatCaption(int32_t aId, const String& aText, std::span<const TVarRec> aArgs) {
  try {
    return Format(aText, aArgs);
  } catch (const EConvertError& e) {
    // The number leads the message, as in "caption 12: " before the formatter's own text, and the
    // type stays EConvertError for FormatMessageBox to catch.
    throw EConvertError(Format(u"caption %d: ", {aId}) + e.Message());
  }
}

String ReadEnvironmentVariable(const String& aName) {
  DWORD size = GetEnvironmentVariableW(aName.c_str(), nullptr, 0);
  while (size > 0) {
    String value(size, u'\0');
    const DWORD length = GetEnvironmentVariableW(aName.c_str(), value.data(), size);
    // The size asked for includes the terminator, while a successful copy reports the length
    // without it: "abc" gives size 4, then length 3. A length not below size is therefore the new
    // size needed, and the loop tries again.
    if (length < size) {
      value.resize(length);
      return value;
    }
    size = length;  // the value grew in between
  }
  return {};
}

// A letter and a colon are enough for a drive, so "C:a.dat" is not relative. "a.dat" is, and so is
// an empty path, which DecodeFileName turns into the module's folder.
bool IsRelativePath(const String& aPath) {
  if (!aPath.empty() && aPath[0] == PathDelim) return false;
  const bool drive = aPath.size() >= 2 && aPath[1] == u':' &&
                     ((aPath[0] >= u'A' && aPath[0] <= u'Z') || (aPath[0] >= u'a' && aPath[0] <= u'z'));
  return !drive;
}
