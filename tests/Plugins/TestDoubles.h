#pragma once
// Host-side doubles for driving a plug-in: objects that count their references.
#include <dlfcn.h>

#include <gtest/gtest.h>

#include "HostInterfaces/uIKalvo.h"
#include "HostInterfaces/uIKvPlugin.h"
#include "platform/rtl/RtlString.h"

// Counts references without owning itself: lives on the test's stack.
template <class I>
class TCounted : public I {
 public:
  HRESULT QueryInterface(REFIID, void** aObject) override {
    *aObject = nullptr;
    return E_NOINTERFACE;
  }
  ULONG AddRef() override { return ++fCount; }
  ULONG Release() override { return --fCount; }
  ULONG Count() const { return fCount; }

 private:
  ULONG fCount = 0;
};

struct TFakeKalvo : TCounted<IKalvo> {
  KV_RESERVED_SLOTS_NOT_IMPLEMENTED(3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24)
};

struct TUnknown : TCounted<IUnknown> {};
