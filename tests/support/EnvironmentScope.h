/*
 * Remembers a variable's value, changes it, and restores it on destruction, also after further
 * calls of Set.
 */
#pragma once
// Sets (or, with nil, removes) one environment variable for one scope.
#include <stdlib.h>

#include <optional>
#include <string>

class TEnvironmentScope {
 public:
  TEnvironmentScope(const char* aName, const char* aValue) : fName(aName) {
    // Copied, since setenv may invalidate getenv's pointer; left empty for an unset variable,
    // which the destructor then removes.
    if (const char* previous = getenv(aName)) fPrevious = previous;
    Set(aValue);
  }
  TEnvironmentScope(const TEnvironmentScope&) = delete;
  TEnvironmentScope& operator=(const TEnvironmentScope&) = delete;
  ~TEnvironmentScope() { Set(fPrevious ? fPrevious->c_str() : nullptr); }

  void Set(const char* aValue) const {
    if (aValue)
      setenv(fName.c_str(), aValue, 1);
    else
      unsetenv(fName.c_str());
  }

 private:
  std::string fName;
  std::optional<std::string> fPrevious;
};
