#include "platform/vcl/ActnList.h"

#include <algorithm>

#include "platform/rtl/Lists.h"
#include "platform/vcl/ImgList.h"

// TBasicAction

TBasicAction::~TBasicAction() {
  SendFreeNotifications();  // the clients let go of their links while the action is whole
  while (!fClients.empty()) fClients.back()->SetAction(nullptr);
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

TBasicActionLink* TBasicAction::Clients(int aIndex) const {
  if (aIndex < 0 || aIndex >= ClientCount()) throw EListError::IndexOutOfBounds(aIndex);
  return fClients[aIndex];
}

// TBasicActionLink

void TBasicActionLink::SetAction(TBasicAction* aAction) {
  if (aAction == fAction) return;
  if (fAction) std::erase(fAction->fClients, this);
  fAction = aAction;
  if (fAction) fAction->fClients.push_back(this);
}

// TCustomAction

TCustomAction::~TCustomAction() { SetActionList(nullptr); }

void TCustomAction::SetActionList(TCustomActionList* aList) {
  if (aList == fActionList) return;
  if (fActionList) std::erase(fActionList->fActions, this);
  fActionList = aList;
  if (fActionList) fActionList->fActions.push_back(this);
}

template <class V, class L>
void TCustomAction::SetLinked(V& aField, const V& aValue, void (L::*aSetter)(V)) {
  if (aField == aValue) return;
  for (int i = 0; i < ClientCount(); ++i)
    if (auto* link = dynamic_cast<TActionLink*>(Clients(i))) (link->*aSetter)(aValue);
  aField = aValue;
  Change();
}

void TCustomAction::SetCaption(const String& aValue) { SetLinked(fCaption, aValue, &TActionLink::SetCaption); }
void TCustomAction::SetChecked(bool aValue) { SetLinked(fChecked, aValue, &TActionLink::SetChecked); }
void TCustomAction::SetEnabled(bool aValue) { SetLinked(fEnabled, aValue, &TActionLink::SetEnabled); }
void TCustomAction::SetVisible(bool aValue) { SetLinked(fVisible, aValue, &TActionLink::SetVisible); }
void TCustomAction::SetHint(const String& aValue) { SetLinked(fHint, aValue, &TActionLink::SetHint); }
void TCustomAction::SetImageIndex(int aValue) { SetLinked(fImageIndex, aValue, &TActionLink::SetImageIndex); }
void TCustomAction::SetGroupIndex(int aValue) { SetLinked(fGroupIndex, aValue, &TActionLink::SetGroupIndex); }

// TCustomActionList

TCustomActionList::~TCustomActionList() {
  while (!fActions.empty()) fActions.back()->SetActionList(nullptr);
  SetImages(nullptr);
}

TCustomAction* TCustomActionList::Actions(int aIndex) const {
  if (aIndex < 0 || aIndex >= ActionCount()) throw EListError::IndexOutOfBounds(aIndex);
  return fActions[aIndex];
}

void TCustomActionList::SetImages(TCustomImageList* aImages) {
  if (aImages == fImages) return;
  if (fImages) RemoveFreeNotification(fImages);
  fImages = aImages;
  if (fImages) FreeNotification(fImages);
}

void TCustomActionList::Notification(TComponent* aComponent, TOperation aOperation) {
  TComponent::Notification(aComponent, aOperation);
  if (aOperation != TOperation::opRemove) return;
  if (aComponent == fImages) fImages = nullptr;
  if (auto* action = dynamic_cast<TCustomAction*>(aComponent)) action->SetActionList(nullptr);
}
