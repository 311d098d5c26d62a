#pragma once
// The out parameter of an interface method: a missing one fails the call.
#include "platform/rtl/Exception.h"

template <class T>
T& OutParam(T* aValue) {
  if (!aValue) OleCheck(E_POINTER);
  return *aValue;
}

// Runs a method that hands out aValue() within the boundary. The out parameter is checked
// first, so nothing is made for a call that cannot take it.
template <class T, class Value>
HRESULT SafeOut(T* aOut, Value&& aValue) {
  return SafeCall([&] {
    T& out = OutParam(aOut);
    out = aValue();
  });
}
