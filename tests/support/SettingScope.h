#pragma once
// A setting of the platform stand-in (a hook, a value, a state) changed for one scope: the
// setter installs a value and answers the one it replaces, which comes back at the end.
#include <functional>
#include <utility>

template <class T>
class TSettingScope {
 public:
  template <class Set>
  TSettingScope(Set aSet, T aValue)
      : fRestore([aSet](T aPrevious) { aSet(std::move(aPrevious)); }), fPrevious(aSet(std::move(aValue))) {}
  TSettingScope(const TSettingScope&) = delete;
  TSettingScope& operator=(const TSettingScope&) = delete;
  ~TSettingScope() { fRestore(std::move(fPrevious)); }

 private:
  std::function<void(T)> fRestore;
  T fPrevious;
};
