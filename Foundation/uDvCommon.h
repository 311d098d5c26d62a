#pragma once
// Free-and-clear helpers and the character-set test.
#include <array>
#include <concepts>
#include <cstdint>
#include <memory>
#include <utility>

#include "platform/rtl/Lists.h"
#include "platform/winapi/core/WinTypes.h"

// Frees the object that aObject holds; aObject is already empty while the destructor runs.
template <class T>
void FreeObjectAndNil(std::unique_ptr<T>& aObject) {
  std::unique_ptr<T> taken = std::move(aObject);
  taken.reset();
}

template <class T>
void FreeObjectAndNil(T*& aObject) {
  delete std::exchange(aObject, nullptr);
}

// Destroys the items of a list that owns them (each item is a TObject*), then the list.
void DestroyListWithObjects(std::unique_ptr<TList> aList);

// Frees the list that aList holds with all its items; aList is empty before anything is freed.
template <std::derived_from<TList> L>
void FreeListWithObjects(L*& aList) {
  if (aList) DestroyListWithObjects(std::unique_ptr<TList>(std::exchange(aList, nullptr)));
}

template <std::derived_from<TList> L>
void FreeListWithObjects(std::unique_ptr<L>& aList) {
  if (aList) DestroyListWithObjects(std::move(aList));
}

// 256 bits: character n is bit n mod 8 of byte n div 8.
using TSysCharSet = std::array<uint8_t, 32>;

// True when aChar is at most 255 and its bit in aSet is set.
bool WideCharInSet(WCHAR aChar, TSysCharSet aSet);
