/*
 * Keeps raw pointers in order and checks an index before using it, so that a bad one throws
 * EListError and leaves the list as it was.
 */
#include "platform/rtl/Lists.h"

#include <algorithm>
#include <string>
#include <utility>

EListError EListError::IndexOutOfBounds(int aIndex) {
  return EListError("List index out of bounds (" + std::to_string(aIndex) + ")");
}

// aLimit is the first index refused.
void TList::CheckIndex(int aIndex, int aLimit) const {
  if (aIndex < 0 || aIndex >= aLimit) throw EListError::IndexOutOfBounds(aIndex);
}

int TList::Add(void* aItem) {
  fItems.push_back(aItem);
  return Count() - 1;
}

void TList::Insert(int aIndex, void* aItem) {
  // One more than Count, since inserting at the end is allowed.
  CheckIndex(aIndex, Count() + 1);
  fItems.insert(fItems.begin() + aIndex, aItem);
}

void TList::Delete(int aIndex) {
  CheckIndex(aIndex, Count());
  fItems.erase(fItems.begin() + aIndex);
}

void TList::Exchange(int aIndex1, int aIndex2) {
  CheckIndex(aIndex1, Count());
  CheckIndex(aIndex2, Count());
  std::swap(fItems[aIndex1], fItems[aIndex2]);
}

int TList::IndexOf(const void* aItem) const {
  const auto found = std::find(fItems.begin(), fItems.end(), aItem);
  return found == fItems.end() ? -1 : static_cast<int>(found - fItems.begin());
}

int TList::Remove(const void* aItem) {
  const int index = IndexOf(aItem);
  if (index >= 0) Delete(index);
  return index;
}

void TList::Clear() { fItems.clear(); }

void* TList::Items(int aIndex) const {
  // An empty list fails here for First, with index 0, and for Last, with index -1.
  CheckIndex(aIndex, Count());
  return fItems[aIndex];
}

void TList::SetItems(int aIndex, void* aItem) {
  CheckIndex(aIndex, Count());
  fItems[aIndex] = aItem;
}
