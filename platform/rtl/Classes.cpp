/*
 * Keeps a tree of components in which each owner holds its children in insertion order and frees
 * them last first. Insertion and removal go through the owner, which checks names, passes on the
 * designing and loading states and sends notifications down the tree. Links for free notification
 * are stored on both sides, so either end can die first. While a root reads its design
 * description, a scope on the stack records the components it gains, and Loaded is called once all
 * of them exist. The raw pointers stay valid only because removal clears every list that holds
 * them.
 */
#include "platform/rtl/Classes.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "platform/rtl/Lists.h"

namespace {

// Only ASCII counts: "Edit1" and "_x" pass, while "1Edit", "a.b" and letters with accents fail.
// Keeping out the dot lets FindComponentPath split at it.
bool IsValidIdent(const String& aName) {
  const auto letter = [](char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
  if (aName.empty() || !letter(aName[0])) return false;
  return std::all_of(aName.begin(), aName.end(), [&](char16_t c) { return letter(c) || (c >= u'0' && c <= u'9'); });
}

// Folds A to Z only, which is enough for valid identifiers; texts of different length are never
// equal.
bool SameText(const String& a, const String& b) {
  const auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char16_t x, char16_t y) { return lower(x) == lower(y); });
}

}  // namespace

// The design description being read: the root and the components it gained, in creation order.
// Scopes nest when reading one root creates another.
class TLoadingScope {
 public:
  explicit TLoadingScope(TComponent* aRoot) : fRoot(aRoot), fOuter(gCurrent) {
    gCurrent = this;
    aRoot->fComponentState |= csLoading;
  }
  // Runs also when creating a component raises, so gCurrent never keeps pointing at a scope that
  // has left the stack. Scopes must end in reverse order of their start, as local variables do.
  ~TLoadingScope() { gCurrent = fOuter; }
  TLoadingScope(const TLoadingScope&) = delete;
  TLoadingScope& operator=(const TLoadingScope&) = delete;

  static void Inserted(TComponent* aOwner, TComponent* aComponent) {
    for (TLoadingScope* scope = gCurrent; scope; scope = scope->fOuter) {
      // Only direct children of a root that is still loading are recorded. Finish calls the root's
      // Loaded first, which clears csLoading, so components inserted by later Loaded calls are not
      // added to the list being walked; an override of Loaded must therefore call the inherited
      // one.
      if (scope->fRoot != aOwner || !(aOwner->fComponentState & csLoading)) continue;
      aComponent->fComponentState |= csLoading;
      scope->fCreated.push_back(aComponent);
    }
  }
  static void Removed(TComponent* aComponent) {
    for (TLoadingScope* scope = gCurrent; scope; scope = scope->fOuter)
      std::replace(scope->fCreated.begin(), scope->fCreated.end(), aComponent, static_cast<TComponent*>(nullptr));
  }

  // Loaded on the root, then on each component created; the list keeps its length from here
  // on, and one that a Loaded frees is cleared in it.
  void Finish() {
    fRoot->Loaded();
    for (size_t i = 0; i < fCreated.size(); ++i)
      if (TComponent* component = fCreated[i]) component->Loaded();
  }

 private:
  static inline TLoadingScope* gCurrent = nullptr;
  TComponent* fRoot;
  TLoadingScope* fOuter;
  std::vector<TComponent*> fCreated;
};

// TPersistent

void TPersistent::Assign(const TPersistent* aSource) {
  // AssignError always raises, so the next line never sees nil.
  if (!aSource) AssignError(nullptr);
  aSource->AssignTo(this);
}

// Reached when neither side handled the pair. The call goes to the destination with the source as
// argument, so the message names them in the right order: "Cannot assign a TSource to a TDest".
void TPersistent::AssignTo(TPersistent* aDest) const { aDest->AssignError(this); }

void TPersistent::AssignError(const TPersistent* aSource) const {
  const String source = aSource ? aSource->ClassName() : u"nil";
  throw EConvertError(u"Cannot assign a " + source + u" to a " + ClassName());
}

String TPersistent::ClassName() const {
  int status = 0;
  // The demangled name is allocated with malloc, hence std::free; when demangling fails, the
  // mangled name is used.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status),
                                              std::free);
  std::string text = name ? name.get() : typeid(*this).name();
  // Cuts the qualification: "app::TMain" becomes "TMain".
  const size_t scope = text.rfind("::");
  if (scope != std::string::npos) text.erase(0, scope + 2);
  return Utf8ToString(text);
}

// TComponent

TComponent::TComponent(TComponent* aOwner) {
  if (!aOwner) return;
  try {
    // InsertComponent sets fOwner before it sends the notification, so the handler can tell by
    // fOwner whether there is an insertion to undo.
    aOwner->InsertComponent(this);
  } catch (...) {
    // No destructor runs for a constructor that fails: the owner must not keep this one.
    if (fOwner) fOwner->RemoveComponent(this);
    throw;
  }
}

TComponent::~TComponent() {
  SendFreeNotifications();  // marks this one and all it owns as being destroyed first
  DestroyComponents();
  // Skipped when the owner is doing the freeing, because DestroyComponents has already detached
  // this component.
  if (fOwner) fOwner->RemoveComponent(this);
}

void TComponent::SendFreeNotifications() {
  Destroying();
  // Takes the last entry afresh each time, since a notified component may change the list. The
  // link is cut on both sides before the call, so neither side is told twice.
  while (!fFreeNotifies.empty()) {
    TComponent* other = fFreeNotifies.back();
    fFreeNotifies.pop_back();
    std::erase(other->fFreeNotifies, this);
    other->Notification(this, TOperation::opRemove);
  }
}

void TComponent::FreeNotification(TComponent* aComponent) {
  if (!aComponent || aComponent == this) return;
  // Links are always made and cut in pairs, so looking at one side is enough to rule out
  // duplicates.
  if (std::find(fFreeNotifies.begin(), fFreeNotifies.end(), aComponent) != fFreeNotifies.end()) return;
  fFreeNotifies.push_back(aComponent);
  aComponent->fFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* aComponent) {
  if (!aComponent) return;
  std::erase(fFreeNotifies, aComponent);
  std::erase(aComponent->fFreeNotifies, this);
}

void TComponent::DestroyComponents() {
  // All children are marked before the first is freed, so notifications sent meanwhile find
  // csDestroying set on every sibling.
  for (TComponent* component : fComponents) component->Destroying();
  while (!fComponents.empty()) {
    TComponent* last = fComponents.back();
    // Detached before the delete, so opRemove is sent while the component is still whole and its
    // destructor finds no owner to leave.
    RemoveComponent(last);
    delete last;
  }
}

void TComponent::Destroying() {
  if (fComponentState & csDestroying) return;
  fComponentState |= csDestroying;
  for (TComponent* component : fComponents) component->Destroying();
}

TComponent* TComponent::Components(int aIndex) const {
  if (aIndex < 0 || aIndex >= ComponentCount()) throw EListError::IndexOutOfBounds(aIndex);
  return fComponents[aIndex];
}

TComponent* TComponent::FindComponent(const String& aName) const {
  // Without this, an empty name would match the first unnamed component, and a second unnamed one
  // could not be inserted.
  if (aName.empty()) return nullptr;
  const auto it = std::find_if(fComponents.begin(), fComponents.end(),
                               [&](const TComponent* c) { return SameText(c->fName, aName); });
  return it == fComponents.end() ? nullptr : *it;
}

void TComponent::SetName(const String& aName) {
  // This comparison is exact, so changing "edit1" to "Edit1" goes on; ValidateRename then finds
  // the component itself and lets it pass.
  if (aName == fName) return;
  if (!aName.empty() && !IsValidIdent(aName)) throw EComponentError(u"'" + aName + u"' is not a valid component name");
  if (fOwner) fOwner->ValidateRename(this, aName);
  fName = aName;
}

void TComponent::ValidateRename(TComponent* aComponent, const String& aNewName) const {
  const TComponent* other = FindComponent(aNewName);
  if (other && other != aComponent) throw EComponentError(u"A component named " + aNewName + u" already exists");
}

void TComponent::SetDesigning(bool aDesigning) {
  fComponentState = aDesigning ? fComponentState | csDesigning : fComponentState & ~csDesigning;
  for (TComponent* component : fComponents) component->SetDesigning(aDesigning);
}

void TComponent::InsertComponent(TComponent* aComponent) {
  // Comes first, so that a name clash raises before either owner has changed.
  ValidateRename(aComponent, aComponent->fName);
  if (aComponent->fOwner) aComponent->fOwner->RemoveComponent(aComponent);
  fComponents.push_back(aComponent);
  aComponent->fOwner = this;
  if (fComponentState & csDesigning) aComponent->SetDesigning(true);
  // Precedes the notification, so those told already see the component as loading.
  TLoadingScope::Inserted(this, aComponent);
  Notification(aComponent, TOperation::opInsert);
}

void TComponent::RemoveComponent(TComponent* aComponent) {
  // A component that is not owned here is ignored, so a repeated removal sends no second opRemove.
  if (std::find(fComponents.begin(), fComponents.end(), aComponent) == fComponents.end()) return;
  Notification(aComponent, TOperation::opRemove);
  TLoadingScope::Removed(aComponent);
  std::erase(fComponents, aComponent);
  aComponent->fOwner = nullptr;
}

void TComponent::Notification(TComponent* aComponent, TOperation aOperation) {
  // Walks backwards and tests the index again, because a handler may remove components: if the
  // call for index 2 empties the list, indexes 1 and 0 are skipped.
  for (size_t i = fComponents.size(); i-- > 0;)
    if (i < fComponents.size()) fComponents[i]->Notification(aComponent, aOperation);
}

void TComponent::DefaultHandler(TMessage&) {}

void TComponent::Loaded() { fComponentState &= ~csLoading; }

// Loading

void TComponent::ReadComponents(const std::function<void()>& aCreate) {
  TLoadingScope scope(this);
  aCreate();
  scope.Finish();
}

namespace {
// Initialised at compile time, so a finder registered by another file's static initialiser is not
// overwritten.
constinit TFindGlobalComponent gFindGlobalComponent = nullptr;
}  // namespace

void RegisterFindGlobalComponent(TFindGlobalComponent aFinder) { gFindGlobalComponent = aFinder; }

TComponent* FindGlobalComponent(const String& aName) {
  return gFindGlobalComponent ? gFindGlobalComponent(aName) : nullptr;
}

TComponent* FindComponentPath(const String& aPath) {
  const size_t dot = aPath.find(u'.');
  // Without a dot the length is npos and the whole path is the root's name. "Main.Edit1" gives
  // root "Main" and component "Edit1"; only the first dot splits.
  TComponent* root = FindGlobalComponent(aPath.substr(0, dot));
  if (!root || dot == String::npos) return root;
  return root->FindComponent(aPath.substr(dot + 1));
}
