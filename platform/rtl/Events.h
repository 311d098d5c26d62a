#pragma once
// Events as method references: an object and one of its member functions. Two events are equal
// when they name the same method of the same object, so whoever installed a handler can tell
// whether an event still holds it.
#include <cstring>
#include <type_traits>

template <class... Args>
class TMethodEvent {
 public:
  TMethodEvent() = default;

  // aMethod may be a method of a base class of the object's.
  template <class T, class Base>
    requires std::is_base_of_v<Base, T>
  TMethodEvent(T* aObject, void (Base::*aMethod)(Args...))
      : fObject(static_cast<Base*>(aObject)), fInvoke(&Invoke<Base>) {
    static_assert(sizeof(aMethod) <= sizeof(fMethod), "method pointer too large");
    std::memcpy(fMethod, &aMethod, sizeof(aMethod));
  }

  explicit operator bool() const { return fInvoke != nullptr; }
  const void* Object() const { return fObject; }

  // An unset event does nothing.
  void operator()(Args... aArgs) const {
    if (fInvoke) fInvoke(fObject, fMethod, aArgs...);
  }

  friend bool operator==(const TMethodEvent& a, const TMethodEvent& b) {
    return a.fObject == b.fObject && a.SameMethod(b);
  }
  // The same method (of one class), whatever object each is bound to; unset events name none.
  bool SameMethod(const TMethodEvent& aOther) const {
    return fInvoke == aOther.fInvoke && std::memcmp(fMethod, aOther.fMethod, sizeof(fMethod)) == 0;
  }

 private:
  using TMethodBytes = unsigned char[2 * sizeof(void*)];

  template <class T>
  static void Invoke(void* aObject, const TMethodBytes& aBytes, Args... aArgs) {
    void (T::*method)(Args...);
    std::memcpy(&method, aBytes, sizeof(method));
    (static_cast<T*>(aObject)->*method)(aArgs...);
  }

  void* fObject = nullptr;
  void (*fInvoke)(void*, const TMethodBytes&, Args...) = nullptr;
  alignas(void*) TMethodBytes fMethod{};
};
