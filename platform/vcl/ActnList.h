#pragma once
// Actions: commands that several clients (controls) share through action links, and the
// action lists that hold them with an image list. A client takes all of an action's settings
// when the action is assigned to it; later a change of a setting goes to each client's link,
// which passes it on where the client still has the action's value ("linked").
#include <memory>
#include <vector>

#include "platform/rtl/Classes.h"
#include "platform/rtl/ShortCuts.h"

class TBasicActionLink;
class TCustomActionList;
class TCustomImageList;

class TBasicAction : public TComponent {
 public:
  explicit TBasicAction(TComponent* aOwner) : TComponent(aOwner) {}
  // Its links let it go.
  ~TBasicAction() override;

  // OnExecute with the action as Sender; answers whether it was set.
  virtual bool Execute();
  // OnUpdate; answers whether it was set.
  virtual bool Update();

  int ClientCount() const { return static_cast<int>(fClients.size()); }
  // Raises EListError for an index outside 0 .. ClientCount - 1.
  TBasicActionLink* Clients(int aIndex) const;

  TNotifyEvent OnExecute;
  TNotifyEvent OnUpdate;
  // After a change of the action's settings.
  TNotifyEvent OnChange;

 protected:
  void Change() { OnChange(this); }

 private:
  friend class TBasicActionLink;
  std::vector<TBasicActionLink*> fClients;
};

// The tie of one client to an action; owned by the client.
class TBasicActionLink : public TObject {
 public:
  TBasicActionLink() = default;
  ~TBasicActionLink() override { SetAction(nullptr); }
  TBasicActionLink(const TBasicActionLink&) = delete;
  TBasicActionLink& operator=(const TBasicActionLink&) = delete;

  TBasicAction* Action() const { return fAction; }
  // Joins aAction's clients (nil: none) and leaves the former action's.
  virtual void SetAction(TBasicAction* aAction);
  // The client of this link; called once, by the client that made the link.
  virtual void AssignClient(TObject* aClient) {}

  virtual bool Execute() { return fAction && fAction->Execute(); }
  virtual bool Update() { return fAction && fAction->Update(); }

 private:
  TBasicAction* fAction = nullptr;
};

class TCustomAction : public TBasicAction {
 public:
  explicit TCustomAction(TComponent* aOwner) : TBasicAction(aOwner) {}
  // Leaves its action list.
  ~TCustomAction() override;

  TCustomActionList* ActionList() const { return fActionList; }
  void SetActionList(TCustomActionList* aList);

  // Each setter hands a new value to every client's link (TActionLink) first, then stores it
  // and calls Change.
  const String& Caption() const { return fCaption; }
  void SetCaption(const String& aValue);
  bool Checked() const { return fChecked; }
  void SetChecked(bool aValue);
  bool Enabled() const { return fEnabled; }
  void SetEnabled(bool aValue);
  bool Visible() const { return fVisible; }
  void SetVisible(bool aValue);
  const String& Hint() const { return fHint; }
  void SetHint(const String& aValue);
  int ImageIndex() const { return fImageIndex; }
  void SetImageIndex(int aValue);
  int GroupIndex() const { return fGroupIndex; }
  void SetGroupIndex(int aValue);
  TShortCut ShortCut() const { return fShortCut; }
  void SetShortCut(TShortCut aValue) { fShortCut = aValue; }

 private:
  template <class V, class L>
  void SetLinked(V& aField, const V& aValue, void (L::*aSetter)(V));

  TCustomActionList* fActionList = nullptr;
  String fCaption;
  bool fChecked = false;
  bool fEnabled = true;
  bool fVisible = true;
  String fHint;
  int fImageIndex = -1;
  int fGroupIndex = 0;
  TShortCut fShortCut = 0;
};

class TAction : public TCustomAction {
 public:
  using TCustomAction::TCustomAction;
};

// An action for controls.
class TControlAction : public TCustomAction {
 public:
  using TCustomAction::TCustomAction;
};

// A link whose client mirrors a TCustomAction's settings. IsXLinked: the client still shows the
// action's value, so a new one is passed on; here only "the action is a TCustomAction". Each
// SetX does nothing here; clients' links pass the value on when IsXLinked.
class TActionLink : public TBasicActionLink {
 public:
  virtual bool IsCaptionLinked() const { return CustomAction(); }
  virtual bool IsCheckedLinked() const { return CustomAction(); }
  virtual bool IsEnabledLinked() const { return CustomAction(); }
  virtual bool IsGroupIndexLinked() const { return CustomAction(); }
  virtual bool IsHintLinked() const { return CustomAction(); }
  virtual bool IsImageIndexLinked() const { return CustomAction(); }
  virtual bool IsVisibleLinked() const { return CustomAction(); }
  virtual bool IsOnExecuteLinked() const { return CustomAction(); }
  virtual void SetCaption(String aValue) {}
  virtual void SetChecked(bool aValue) {}
  virtual void SetEnabled(bool aValue) {}
  virtual void SetGroupIndex(int aValue) {}
  virtual void SetHint(String aValue) {}
  virtual void SetImageIndex(int aValue) {}
  virtual void SetVisible(bool aValue) {}

 protected:
  // The action as a TCustomAction, or nil.
  TCustomAction* CustomAction() const { return dynamic_cast<TCustomAction*>(Action()); }
};

class TCustomActionList : public TComponent {
 public:
  explicit TCustomActionList(TComponent* aOwner) : TComponent(aOwner) {}
  // Its actions leave it.
  ~TCustomActionList() override;

  int ActionCount() const { return static_cast<int>(fActions.size()); }
  // Raises EListError for an index outside 0 .. ActionCount - 1.
  TCustomAction* Actions(int aIndex) const;

  TCustomImageList* Images() const { return fImages; }
  // Forgotten when the image list goes.
  void SetImages(TCustomImageList* aImages);

 protected:
  void Notification(TComponent* aComponent, TOperation aOperation) override;

 private:
  friend class TCustomAction;
  std::vector<TCustomAction*> fActions;
  TCustomImageList* fImages = nullptr;
};

class TActionList : public TCustomActionList {
 public:
  using TCustomActionList::TCustomActionList;
};
