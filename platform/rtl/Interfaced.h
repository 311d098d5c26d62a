#pragma once
// Reference-counted implementation base for interfaces, and a smart pointer that holds them.
#include <atomic>
#include <tuple>
#include <utility>

#include "platform/winapi/core/WinTypes.h"

// Each interface names its identifier as `static constexpr IID kIid`.
template <class... Interfaces>
class TInterfacedObject : public Interfaces... {
 public:
  TInterfacedObject() = default;
  TInterfacedObject(const TInterfacedObject&) = delete;
  TInterfacedObject& operator=(const TInterfacedObject&) = delete;

  HRESULT QueryInterface(REFIID aIid, void** aObject) override {
    if (!aObject) return E_POINTER;
    *aObject = nullptr;
    if (aIid == IID_IUnknown) {
      *aObject = static_cast<IUnknown*>(static_cast<FirstInterface*>(this));
    } else {
      ((aIid == Interfaces::kIid && !*aObject ? void(*aObject = static_cast<Interfaces*>(this)) : void()), ...);
    }
    if (!*aObject) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }

  ULONG AddRef() override { return fRefCount.fetch_add(1, std::memory_order_relaxed) + 1; }

  ULONG Release() override {
    const ULONG count = fRefCount.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) delete this;
    return count;
  }

 protected:
  virtual ~TInterfacedObject() = default;

 private:
  using FirstInterface = std::tuple_element_t<0, std::tuple<Interfaces...>>;
  std::atomic<ULONG> fRefCount{0};
};

// Holds one reference on an interface.
template <class I>
class TComPtr {
 public:
  TComPtr() = default;
  TComPtr(std::nullptr_t) {}
  TComPtr(I* aInterface) : fPtr(aInterface) { if (fPtr) fPtr->AddRef(); }
  TComPtr(const TComPtr& aOther) : TComPtr(aOther.fPtr) {}
  TComPtr(TComPtr&& aOther) noexcept : fPtr(std::exchange(aOther.fPtr, nullptr)) {}
  ~TComPtr() { Reset(); }

  TComPtr& operator=(TComPtr aOther) noexcept {
    std::swap(fPtr, aOther.fPtr);
    return *this;
  }

  // Takes over a reference that the caller already owns.
  static TComPtr Attach(I* aInterface) {
    TComPtr result;
    result.fPtr = aInterface;
    return result;
  }
  // Hands the reference to the caller.
  I* Detach() { return std::exchange(fPtr, nullptr); }

  void Reset() {
    if (I* old = std::exchange(fPtr, nullptr)) old->Release();
  }
  // The address for an out parameter; what was held is released first.
  I** Out() {
    Reset();
    return &fPtr;
  }

  I* get() const { return fPtr; }
  I* operator->() const { return fPtr; }
  explicit operator bool() const { return fPtr != nullptr; }

 private:
  I* fPtr = nullptr;
};
