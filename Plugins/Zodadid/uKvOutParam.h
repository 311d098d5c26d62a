#pragma once
// The out parameter of an interface method: a missing one fails the call.
#include "platform/rtl/Exception.h"

template <class T>
T& OutParam(T* aValue) {
  if (!aValue) OleCheck(E_POINTER);
  return *aValue;
}
