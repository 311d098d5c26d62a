/*
 * Hands an action's language values on to its linked controls. Every setter runs through
 * SetLinked, which looks up each client's link with ZkWActionLinkOf and skips those without the
 * interface. The manager is also watched for destruction.
 */
#include "Components/uZkWAction.h"

#include "Components/uZkWManager.h"

IZkWActionLink* ZkWActionLinkOf(TBasicActionLink* aLink) {
  auto* unknown = dynamic_cast<IUnknown*>(aLink);
  void* found = nullptr;
  if (!unknown || unknown->QueryInterface(IZkWActionLink::kIid, &found) != S_OK) return nullptr;
  auto* link = static_cast<IZkWActionLink*>(found);
  // Gives back the reference QueryInterface took; TZkWActionLink's count never frees the link, so
  // the pointer stays usable.
  link->Release();
  return link;
}

template <class V, class P>
void TZkWAction::SetLinked(V& aField, const V& aValue, void (IZkWActionLink::*aSetter)(P)) {
  if (aValue == aField) return;
  for (int i = 0; i < ClientCount(); ++i)
    if (IZkWActionLink* link = ZkWActionLinkOf(Clients(i))) (link->*aSetter)(aValue);
  aField = aValue;
  Change();
}

void TZkWAction::SetZkWMain(TZkWMain* aValue) {
  TZkWMain* const previous = theZkWMain;
  SetLinked(theZkWMain, aValue, &IZkWActionLink::SetZkWMain);
  // An unchanged manager keeps its existing registration.
  if (theZkWMain == previous) return;
  if (previous) previous->RemoveFreeNotification(this);
  if (theZkWMain) theZkWMain->FreeNotification(this);
}

void TZkWAction::SetCaptionId(int32_t aValue) { SetLinked(theCaptionId, aValue, &IZkWActionLink::SetCaptionId); }

void TZkWAction::SetHintId(int32_t aValue) { SetLinked(theHintId, aValue, &IZkWActionLink::SetHintId); }

void TZkWAction::SetHotName(const String& aValue) { SetLinked(theHotName, aValue, &IZkWActionLink::SetHotName); }

void TZkWAction::SetHotNameId(int32_t aValue) { SetLinked(theHotNameId, aValue, &IZkWActionLink::SetHotNameId); }

void TZkWAction::Notification(TComponent* aComponent, TOperation aOperation) {
  TControlAction::Notification(aComponent, aOperation);
  // Cleared directly, without telling the clients; a TZkWControl forgets the manager through its
  // own Notification.
  if (aOperation == TOperation::opRemove && aComponent == theZkWMain) theZkWMain = nullptr;
}
