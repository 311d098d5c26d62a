#pragma once
// The platform's untyped pointer list.
#include <algorithm>

#include <absl/container/inlined_vector.h>

#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"

class EListError : public Exception {
 public:
  using Exception::Exception;
  // "List index out of bounds (N)".
  static EListError IndexOutOfBounds(int aIndex);
};

// An ordered list of untyped references; it owns none of them. Derived lists that own their
// items free them in their destructor.
class TList : public TObject {
 public:
  ~TList() override = default;

  // Appends aItem and answers its index.
  int Add(void* aItem);
  // aIndex may be Count (append).
  void Insert(int aIndex, void* aItem);
  void Delete(int aIndex);
  void Exchange(int aIndex1, int aIndex2);
  // The first index of aItem, or -1.
  int IndexOf(const void* aItem) const;
  // Deletes the first occurrence of aItem and answers its former index, or -1.
  int Remove(const void* aItem);
  virtual void Clear();

  int Count() const { return static_cast<int>(fItems.size()); }
  // Room for aCapacity items in all, so that adding up to that many allocates nothing.
  void SetCapacity(int aCapacity) { fItems.reserve(static_cast<size_t>(std::max(aCapacity, 0))); }
  void* Items(int aIndex) const;
  void SetItems(int aIndex, void* aItem);
  void* First() const { return Items(0); }
  void* Last() const { return Items(Count() - 1); }

 private:
  void CheckIndex(int aIndex, int aLimit) const;

  // Two items fit in place, in the room a vector takes: most short lists allocate nothing.
  absl::InlinedVector<void*, 2> fItems;
};
