#pragma once
// What makes a control language-aware, as one mixin over the control's class: texts taken from
// the language manager by caption identifier (again on every language switch), the enabled state
// from the window component's state and the user's rights, a hot key that the window component's
// key hook runs, an entry in the form's hot-key line, and the values a TZkWAction pushes through
// the control's action link. The window component and the manager reach the control only through
// the pack's messages, by direct dispatch; the control tells its window component of changes of
// its hot-key entry with WM_ZKW_HOTKEYCHANGED. Destroyed window components, managers and hot-key
// receivers are forgotten (free notification).
#include <atomic>
#include <cstdint>
#include <memory>
#include <type_traits>

#include "Components/uZkUserRights.h"
#include "Components/uZkWAction.h"
#include "Components/uZkWManager.h"
#include "Components/uZkWTypes.h"
#include "Components/uZkWWindow.h"
#include "Foundation/uDvCommon.h"
#include "platform/vcl/Controls.h"

// The hot key's modifiers in the key-down's shift-state layout.
TShiftState HotKeyShiftState(TShortCut aHotKey);

// TBaseLink: the kind of control action link that the control's action link extends.
template <class TBase, class TBaseLink = TControlActionLink>
class TZkWControl : public TBase {
 public:
  explicit TZkWControl(TComponent* AOwner)
      : TBase(AOwner), fUserRights(std::make_unique<TZkControlRights>(this, kZkAllUserGroups, kZkAllUserGroups)) {}
  // A window of its own goes while the control is still whole, so that its window component is
  // told.
  ~TZkWControl() override {
    if constexpr (std::is_base_of_v<TWinControl, TBase>)
      if (this->HandleAllocated()) this->DestroyHandle();
    FreeObjectAndNil(fUserRights);
  }

  void Loaded() override;
  void SetParent(TWinControl* aParent) override;
  void Dispatch(TMessage& aMessage) override;

  virtual int32_t GetCaptionId() const { return fCaptionData.Id; }
  // A new identifier is stored; at run time its non-empty translation, with the suffix, becomes
  // the caption. The same goes for the hint (no suffix) and the hot name.
  virtual void SetCaptionId(int32_t aValue);
  virtual String GetCaptionSuffix() const { return fCaptionData.Suffix; }
  virtual void SetCaptionSuffix(const String& aValue);
  virtual int32_t GetHintId() const { return fHintData.Id; }
  virtual void SetHintId(int32_t aValue);
  virtual int32_t GetHotNameId() const { return fHotNameData.Id; }
  virtual void SetHotNameId(int32_t aValue);
  // The control's own manager, else its window component's; nil for none.
  virtual TZkWMain* GetZkWMain() const;

  int32_t CaptionId() const { return GetCaptionId(); }
  String CaptionSuffix() const { return GetCaptionSuffix(); }
  int32_t HintId() const { return GetHintId(); }
  int32_t HotNameId() const { return GetHotNameId(); }
  bool AutoUpdateCharset() const { return fAutoUpdateCharset; }
  void SetAutoUpdateCharset(bool aValue) { fAutoUpdateCharset = aValue; }
  TShortCut HotKey() const { return fHotKey; }
  void SetHotKey(TShortCut aValue);
  const String& HotName() const { return fHotNameData.DefText; }
  void SetHotName(const String& aValue);
  bool IgnoreState() const { return fIgnoreState; }
  void SetIgnoreState(bool aValue) { fIgnoreState = aValue; }
  TZkWStates States() const { return fStates; }
  void SetStates(TZkWStates aValue);
  TZkWMain* ZkWMain() const { return fZkWMain; }
  // Only stores the manager.
  void SetZkWMain(TZkWMain* aValue) { Refer(fZkWMain, aValue); }
  TZkWCustomWindow* Window() const { return fWindow; }
  // Tells the former window and the new one; recomputes the enabled state.
  void SetWindow(TZkWCustomWindow* aValue);
  TZkControlRights* UserRights() const { return fUserRights.get(); }
  // Copies both sets of aValue (nil: none) into the control's own rights object.
  void SetUserRights(const TZkControlRights* aValue);
  TZkWHotKeyStyle HotKeyStyle() const { return fHotKeyStyle; }
  void SetHotKeyStyle(TZkWHotKeyStyle aValue);
  TWinControl* HotKeyReceiver() const { return fHotKeyReceiver; }
  void SetHotKeyReceiver(TWinControl* aValue) { Refer(fHotKeyReceiver, aValue); }

  // Applies the manager's translations of caption, hint and hot name that are not empty.
  void UpdateTexts();

  TNotifyEvent OnHotKey;
  TZkWGetHotKeyTextEvent OnGetHotKeyText;
  TZkWStateChangeEvent OnStateChange;

 protected:
  // Enabled from the window component's state and the user's EnabledRight; nothing without a
  // window component or a manager, or with IgnoreState.
  virtual void Enable();
  // OnHotKey.
  virtual void DoHotKey() { OnHotKey(this); }
  // The hot key counts for the key hook and the hot-key line.
  virtual bool HotKeyActive() const {
    return this->Enabled() && this->Visible() && fHotKeyStyle == hksAlwaysActive;
  }
  // A hot key forwarded by another control may run.
  virtual bool CanDoHotKey() const { return this->Enabled() && this->Visible(); }

  void ActionChange(TObject* aSender, bool aCheckDefaults) override;
  TControlActionLinkClass GetActionLinkClass() const override;
  void Notification(TComponent* aComponent, TOperation aOperation) override;

 private:
  template <class, class>
  friend class TZkWActionLink;

  template <class T>
  void Refer(T*& aField, T* aValue) {
    aField = aValue;
    if (aValue) aValue->FreeNotification(this);
  }
  bool Designing() const { return this->ComponentState() & csDesigning; }
  // The non-empty translation of aId, or empty when there is none to apply.
  String Translation(int32_t aId) const;
  // The translation of the identifier, when there is one, becomes the caption (with the
  // suffix), the hint or the hot name.
  void ApplyCaption();
  void ApplyHint();
  void ApplyHotName();
  // The manager's charset (with AutoUpdateCharset), then UpdateTexts.
  void ApplyLanguage();
  // WM_ZKW_HOTKEYCHANGED to the window component, whose window is made when it has none.
  void TellWindow();

  void WMZkWStateChanged(TMessage&) { Enable(); }
  void WMZkWKeyDown(TMessage& aMessage);
  void WMZkWGetHotKeyText(TMessage& aMessage);
  void WMZkWRightsChanged(TMessage& aMessage);
  void WMZkWDoHotKey(TMessage& aMessage);
  void WMZkWUpdateLanguage(TMessage& aMessage);
  void WMZkWIdentify(TMessage& aMessage) { aMessage.Result = WM_ZKW_IDENTIFY; }
  void WMZkWSetCaption(TMessage& aMessage);
  void WMZkWSetHint(TMessage& aMessage);
  void WMZkWSetHotName(TMessage& aMessage);
  void WMZkWGetCaptionData(TMessage& aMessage);
  void WMZkWGetHintData(TMessage& aMessage);
  void WMZkWGetHotNameData(TMessage& aMessage) { aMessage.Result = reinterpret_cast<LRESULT>(&fHotNameData); }
  void WMZkWGetWindow(TMessage& aMessage) { aMessage.Result = reinterpret_cast<LRESULT>(fWindow); }
  void WMZkWGetMain(TMessage& aMessage) { aMessage.Result = reinterpret_cast<LRESULT>(GetZkWMain()); }
  void CMStateChanged(TMessage& aMessage);
  void WMDestroy(TMessage& aMessage);

  TZkWStates fStates = kZkWAllStates;
  bool fIgnoreState = false;
  TZkWCustomWindow* fWindow = nullptr;
  TZkWMain* fZkWMain = nullptr;
  TShortCut fHotKey = 0;
  std::unique_ptr<TZkControlRights> fUserRights;
  TZkWHotKeyStyle fHotKeyStyle = hksAlwaysActive;
  TWinControl* fHotKeyReceiver = nullptr;
  bool fAutoUpdateCharset = true;
  TZkWCaptionData fCaptionData;
  TZkWCaptionData fHintData;
  TZkWCaptionData fHotNameData;
};

// The action link of a language-aware control of class TClient: a control action link of kind
// TBaseLink that offers IZkWActionLink. Its reference count never frees it: it lives as long as
// its control.
template <class TClient, class TBaseLink = TControlActionLink>
class TZkWActionLink : public TBaseLink, public IZkWActionLink {
 public:
  HRESULT QueryInterface(REFIID aIid, void** aObject) override;
  ULONG AddRef() override { return ++theRefCount; }
  ULONG Release() override { return --theRefCount; }

  bool IsZkWMainLinked() override { return Linked([](TClient& c, TZkWAction& a) { return c.fZkWMain == a.ZkWMain(); }); }
  bool IsCaptionIdLinked() override {
    return Linked([](TClient& c, TZkWAction& a) { return c.CaptionId() == a.CaptionId(); });
  }
  bool IsHintIdLinked() override { return Linked([](TClient& c, TZkWAction& a) { return c.HintId() == a.HintId(); }); }
  bool IsHotNameLinked() override {
    return Linked([](TClient& c, TZkWAction& a) { return c.HotName() == a.HotName(); });
  }
  bool IsHotNameIdLinked() override {
    return Linked([](TClient& c, TZkWAction& a) { return c.HotNameId() == a.HotNameId(); });
  }
  void SetZkWMain(TZkWMain* aValue) override {
    if (TClient* client = ZkWClient()) client->SetZkWMain(aValue);
  }
  void SetCaptionId(int32_t aValue) override {
    if (TClient* client = ZkWClient()) client->SetCaptionId(aValue);
  }
  void SetHintId(int32_t aValue) override {
    if (TClient* client = ZkWClient()) client->SetHintId(aValue);
  }
  void SetHotName(const String& aValue) override {
    if (TClient* client = ZkWClient()) client->SetHotName(aValue);
  }
  void SetHotNameId(int32_t aValue) override {
    if (TClient* client = ZkWClient()) client->SetHotNameId(aValue);
  }

 private:
  TClient* ZkWClient() const { return dynamic_cast<TClient*>(this->Client()); }
  template <class F>
  bool Linked(F aCompare) const {
    auto* action = dynamic_cast<TZkWAction*>(this->Action());
    TClient* client = ZkWClient();
    return action && client && aCompare(*client, *action);
  }

  std::atomic<int32_t> theRefCount{0};
};

template <class TClient, class TBaseLink>
HRESULT TZkWActionLink<TClient, TBaseLink>::QueryInterface(REFIID aIid, void** aObject) {
  if (!aObject) return E_POINTER;
  *aObject = nullptr;
  if (!(aIid == IZkWActionLink::kIid)) return E_NOINTERFACE;
  *aObject = static_cast<IZkWActionLink*>(this);
  AddRef();
  return S_OK;
}

template <class TBase, class TBaseLink>
TZkWMain* TZkWControl<TBase, TBaseLink>::GetZkWMain() const {
  if (fZkWMain) return fZkWMain;
  return fWindow ? fWindow->ZkWMain() : nullptr;
}

template <class TBase, class TBaseLink>
String TZkWControl<TBase, TBaseLink>::Translation(int32_t aId) const {
  if (Designing() || aId < 0) return {};
  TZkWMain* main = GetZkWMain();
  return main ? main->GetCaption(aId) : String();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::ApplyCaption() {
  if (const String text = Translation(fCaptionData.Id); !text.empty()) this->SetCaption(text + fCaptionData.Suffix);
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::ApplyHint() {
  if (const String text = Translation(fHintData.Id); !text.empty()) this->SetHint(text);
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::ApplyHotName() {
  if (const String text = Translation(fHotNameData.Id); !text.empty()) SetHotName(text);
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetCaptionId(int32_t aValue) {
  if (aValue == fCaptionData.Id) return;
  fCaptionData.Id = aValue;
  ApplyCaption();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetCaptionSuffix(const String& aValue) {
  if (aValue == fCaptionData.Suffix) return;
  fCaptionData.Suffix = aValue;
  ApplyCaption();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetHintId(int32_t aValue) {
  if (aValue == fHintData.Id) return;
  fHintData.Id = aValue;
  ApplyHint();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetHotNameId(int32_t aValue) {
  if (aValue == fHotNameData.Id) return;
  fHotNameData.Id = aValue;
  ApplyHotName();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::UpdateTexts() {
  ApplyCaption();
  ApplyHint();
  ApplyHotName();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::ApplyLanguage() {
  TZkWMain* main = GetZkWMain();
  if (fAutoUpdateCharset && main) this->Font().SetCharset(main->Charset());
  UpdateTexts();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::TellWindow() {
  if (fWindow && !(fWindow->ComponentState() & csDestroying))
    SendMessageW(fWindow->Handle(), WM_ZKW_HOTKEYCHANGED, 0, 0);
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetHotName(const String& aValue) {
  fHotNameData.DefText = aValue;
  TellWindow();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetHotKey(TShortCut aValue) {
  fHotKey = aValue;
  TellWindow();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetHotKeyStyle(TZkWHotKeyStyle aValue) {
  if (aValue == fHotKeyStyle) return;
  fHotKeyStyle = aValue;
  TellWindow();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetWindow(TZkWCustomWindow* aValue) {
  TellWindow();
  Refer(fWindow, aValue);
  Enable();
  TellWindow();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetStates(TZkWStates aValue) {
  fStates = aValue;
  Enable();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetUserRights(const TZkControlRights* aValue) {
  if (!aValue) return;
  fUserRights->SetVisibleRight(aValue->VisibleRight());
  fUserRights->SetEnabledRight(aValue->EnabledRight());
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::Loaded() {
  TBase::Loaded();
  ApplyLanguage();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::SetParent(TWinControl* aParent) {
  TBase::SetParent(aParent);
  if (!Designing() || !aParent || fWindow) return;
  for (TWinControl* parent = aParent; parent && !fWindow; parent = parent->Parent())
    fWindow = dynamic_cast<TZkWCustomWindow*>(parent);
  if (auto* owner = dynamic_cast<TWinControl*>(this->Owner()))
    for (int i = 0; i < owner->ControlCount() && !fWindow; ++i)
      fWindow = dynamic_cast<TZkWCustomWindow*>(owner->Controls(i));
  if (fWindow) fWindow->FreeNotification(this);
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::Enable() {
  TZkWMain* main = GetZkWMain();
  if (!fWindow || !main || fIgnoreState) return;
  bool enable = (fStates >> fWindow->State()) & 1;
  if (enable) enable = (fUserRights->EnabledRight() >> main->UserProfile()->Group()) & 1;
  OnStateChange(this, enable);
  this->SetEnabled(enable);
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::ActionChange(TObject* aSender, bool aCheckDefaults) {
  TBase::ActionChange(aSender, aCheckDefaults);
  auto* action = dynamic_cast<TZkWAction*>(aSender);
  if (!action) return;
  if (!aCheckDefaults || !fZkWMain) SetZkWMain(action->ZkWMain());
  if (!aCheckDefaults || CaptionId() == -1) SetCaptionId(action->CaptionId());
  if (!aCheckDefaults || HintId() == -1) SetHintId(action->HintId());
  if (!aCheckDefaults || HotName().empty()) SetHotName(action->HotName());
  if (!aCheckDefaults || HotNameId() == -1) SetHotNameId(action->HotNameId());
}

template <class TBase, class TBaseLink>
TControlActionLinkClass TZkWControl<TBase, TBaseLink>::GetActionLinkClass() const {
  return MakeActionLink<TZkWActionLink<TZkWControl, TBaseLink>>;
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::Notification(TComponent* aComponent, TOperation aOperation) {
  TBase::Notification(aComponent, aOperation);
  if (aOperation != TOperation::opRemove) return;
  if (aComponent == fWindow) fWindow = nullptr;
  if (aComponent == fZkWMain) fZkWMain = nullptr;
  if (aComponent == fHotKeyReceiver) fHotKeyReceiver = nullptr;
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWKeyDown(TMessage& aMessage) {
  if (!HotKeyActive()) return;
  if (static_cast<uint32_t>(aMessage.WParam) != (fHotKey & 0x1FFFu) ||
      static_cast<TShiftState>(aMessage.LParam) != HotKeyShiftState(fHotKey))
    return;
  if (!fHotKeyReceiver) {
    DoHotKey();
  } else if (IsZkWControl(fHotKeyReceiver)) {
    TMessage doHotKey{WM_ZKW_DOHOTKEY, 0, 0, 0};
    fHotKeyReceiver->Dispatch(doHotKey);
  }
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWGetHotKeyText(TMessage& aMessage) {
  auto* line = reinterpret_cast<String*>(aMessage.LParam);
  if (!line || !HotKeyActive()) return;
  if (fHotKeyReceiver && !fHotKeyReceiver->CanFocus()) return;
  if (OnGetHotKeyText) {
    String entry;
    OnGetHotKeyText(this, entry);
    *line += entry;
  } else if (fHotKey != 0 && !HotName().empty()) {
    *line += HotKeyText(fHotKey, HotName());
  }
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWRightsChanged(TMessage&) {
  TZkWMain* main = GetZkWMain();
  if (!main) return;
  this->SetVisible((fUserRights->VisibleRight() >> main->UserProfile()->Group()) & 1);
  Enable();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWDoHotKey(TMessage&) {
  if (CanDoHotKey()) DoHotKey();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWUpdateLanguage(TMessage&) { ApplyLanguage(); }

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWSetCaption(TMessage& aMessage) {
  this->SetCaption(WideToString(reinterpret_cast<const WCHAR*>(aMessage.WParam)));
  SetCaptionId(static_cast<int32_t>(aMessage.LParam));
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWSetHint(TMessage& aMessage) {
  this->SetHint(WideToString(reinterpret_cast<const WCHAR*>(aMessage.WParam)));
  SetHintId(static_cast<int32_t>(aMessage.LParam));
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWSetHotName(TMessage& aMessage) {
  SetHotName(WideToString(reinterpret_cast<const WCHAR*>(aMessage.WParam)));
  SetHotNameId(static_cast<int32_t>(aMessage.LParam));
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWGetCaptionData(TMessage& aMessage) {
  fCaptionData.DefText = this->Caption();
  aMessage.Result = reinterpret_cast<LRESULT>(&fCaptionData);
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMZkWGetHintData(TMessage& aMessage) {
  fHintData.DefText = this->Hint();
  aMessage.Result = reinterpret_cast<LRESULT>(&fHintData);
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::CMStateChanged(TMessage& aMessage) {
  TBase::Dispatch(aMessage);
  TellWindow();
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::WMDestroy(TMessage& aMessage) {
  TBase::Dispatch(aMessage);
  // Posted only to a window that still has its handle: a dying parent's is never made again.
  if (fWindow && fWindow->HandleAllocated() && !(fWindow->ComponentState() & csDestroying))
    PostMessageW(fWindow->Handle(), WM_ZKW_HOTKEYCHANGED, 0, 0);
}

template <class TBase, class TBaseLink>
void TZkWControl<TBase, TBaseLink>::Dispatch(TMessage& aMessage) {
  using T = TZkWControl;
  static constexpr TMessageHandler<T> kHandlers[] = {
      {WM_ZKW_STATECHANGED, &T::WMZkWStateChanged},
      {WM_ZKW_KEYDOWN, &T::WMZkWKeyDown},
      {WM_ZKW_GETHOTKEYTEXT, &T::WMZkWGetHotKeyText},
      {WM_ZKW_RIGHTSCHANGED, &T::WMZkWRightsChanged},
      {WM_ZKW_DOHOTKEY, &T::WMZkWDoHotKey},
      {WM_ZKW_UPDATELANGUAGE, &T::WMZkWUpdateLanguage},
      {WM_ZKW_IDENTIFY, &T::WMZkWIdentify},
      {WM_ZKW_SETCAPTION, &T::WMZkWSetCaption},
      {WM_ZKW_SETHINT, &T::WMZkWSetHint},
      {WM_ZKW_SETHOTNAME, &T::WMZkWSetHotName},
      {WM_ZKW_GETCAPTIONDATA, &T::WMZkWGetCaptionData},
      {WM_ZKW_GETHINTDATA, &T::WMZkWGetHintData},
      {WM_ZKW_GETHOTNAMEDATA, &T::WMZkWGetHotNameData},
      {WM_ZKW_GETWINDOW, &T::WMZkWGetWindow},
      {WM_ZKW_GETMAIN, &T::WMZkWGetMain},
      {CM_ENABLEDCHANGED, &T::CMStateChanged},
      {CM_VISIBLECHANGED, &T::CMStateChanged},
      {WM_DESTROY, &T::WMDestroy},
  };
  DispatchWith<TBase>(*this, kHandlers, aMessage);
}
