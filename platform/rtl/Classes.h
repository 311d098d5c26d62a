#pragma once
// Persistent objects and components: owners that free what they own, names unique among an
// owner's components, free notification across owners, loading from a design description, and
// messages dispatched to a handler per message.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/rtl/Events.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Messages.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"

using TNotifyEvent = TMethodEvent<TObject*>;

class EComponentError : public Exception {
 public:
  using Exception::Exception;
};

// An object whose settings another object of a fitting class can take over.
class TPersistent : public TObject {
 public:
  // Takes over aSource's settings; raises EConvertError "Cannot assign a X to a Y" when neither
  // class knows the other (aSource nil: "nil").
  virtual void Assign(const TPersistent* aSource);
  // The name of the object's class, as written in the code.
  String ClassName() const;

 protected:
  // Gives this object's settings to aDest; the default knows no class.
  virtual void AssignTo(TPersistent* aDest) const;

 private:
  [[noreturn]] void AssignError(const TPersistent* aSource) const;
};

using TComponentState = uint16_t;
constexpr TComponentState csLoading = 0x01;
constexpr TComponentState csDestroying = 0x08;
constexpr TComponentState csDesigning = 0x10;

enum class TOperation : uint8_t { opInsert, opRemove };

class TComponent : public TPersistent {
 public:
  // Owned by aOwner (nil: by none), which frees it. The owner is told of it (opInsert) while
  // only its TComponent part exists.
  explicit TComponent(TComponent* aOwner);
  // Frees the owned components, last first, and leaves the owner. A derived class whose
  // overrides must see its components go calls DestroyComponents in its own destructor.
  ~TComponent() override;
  void DestroyComponents();

  TComponent* Owner() const { return fOwner; }
  int ComponentCount() const { return static_cast<int>(fComponents.size()); }
  // Raises EListError for an index outside 0 .. ComponentCount - 1.
  TComponent* Components(int aIndex) const;
  // The owned component of that name (letter case ignored), or nil.
  TComponent* FindComponent(const String& aName) const;

  const String& Name() const { return fName; }
  // Raises EComponentError for a name that is not an identifier or that another component of
  // the same owner has.
  void SetName(const String& aName);

  TComponentState ComponentState() const { return fComponentState; }
  void SetDesigning(bool aDesigning);

  void InsertComponent(TComponent* aComponent);
  void RemoveComponent(TComponent* aComponent);

  // aComponent (of any owner) is told with Notification(this, opRemove) when this component is
  // destroyed, and this one when aComponent is; each link goes when either side does.
  void FreeNotification(TComponent* aComponent);
  void RemoveFreeNotification(TComponent* aComponent);

  // Delivers aMessage to this component's handler for it, else to DefaultHandler. A class with
  // handlers overrides it with its table (DispatchWith), so that while a derived part is being
  // destroyed its handlers are no longer reached.
  virtual void Dispatch(TMessage& aMessage) { DefaultHandler(aMessage); }
  virtual void DefaultHandler(TMessage& aMessage);

  // The end of loading from a design description: leaves the loading state.
  virtual void Loaded();

 protected:
  // Told of every component inserted into or removed from this one or the components it owns,
  // and of the components it asked free notification of when they go.
  virtual void Notification(TComponent* aComponent, TOperation aOperation);

  // Tells now every component that asked for free notification that this one goes (otherwise
  // the destructor of TComponent does), for a derived destructor whose part must still be whole
  // when they are told.
  void SendFreeNotifications();

  // Reading this component's design description: aCreate creates its components (owned by it)
  // and sets their design-time values. Meanwhile this component and each one it gains are
  // loading; afterwards Loaded is called on it and then on each of those components, in the
  // order they were created (one freed meanwhile is left out).
  void ReadComponents(const std::function<void()>& aCreate);

 private:
  friend class TLoadingScope;
  // Marks this component and all it owns, to the bottom, as being destroyed.
  void Destroying();
  void ValidateRename(TComponent* aComponent, const String& aNewName) const;

  TComponent* fOwner = nullptr;
  std::vector<TComponent*> fComponents;
  std::vector<TComponent*> fFreeNotifies;
  String fName;
  TComponentState fComponentState = 0;
};

// A root component (a form or data module) by its name, as the binary's finder answers it (nil:
// none, or no finder installed); "Root.Name" finds the component Name of that root.
using TFindGlobalComponent = TComponent* (*)(const String& aName);
void RegisterFindGlobalComponent(TFindGlobalComponent aFinder);
TComponent* FindGlobalComponent(const String& aName);
TComponent* FindComponentPath(const String& aPath);

// One entry of a class's table of message handlers.
template <class T>
struct TMessageHandler {
  UINT Msg;
  void (T::*Handler)(TMessage& aMessage);
};

// The body of a Dispatch override of T: the handler of aTable for the message, else the
// Dispatch of T's base class Base. A handler of a derived class replaces the base's.
template <class Base, class T, size_t N>
void DispatchWith(T& aObject, const TMessageHandler<T> (&aTable)[N], TMessage& aMessage) {
  for (const auto& entry : aTable) {
    if (entry.Msg == aMessage.Msg) {
      (aObject.*entry.Handler)(aMessage);
      return;
    }
  }
  aObject.Base::Dispatch(aMessage);
}

// A non-visual container of components made from its design description: a derived data
// module's constructor calls ReadComponents.
class TDataModule : public TComponent {
 public:
  explicit TDataModule(TComponent* aOwner) : TComponent(aOwner) {}
};
