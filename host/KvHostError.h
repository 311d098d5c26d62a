#pragma once
// A failure of the host: one line for the user.
#include <stdexcept>
#include <string>

#include "platform/winapi/core/WinTypes.h"

class EKvHostError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A command line that kvhost cannot run; shown with the usage.
class EKvUsageError : public EKvHostError {
 public:
  using EKvHostError::EKvHostError;
};

// A plug-in call that answered a failing status.
class EKvCallFailed : public EKvHostError {
 public:
  using EKvHostError::EKvHostError;
};

// Shows a failure on standard error: "kvhost: " and the text as one printable line, since names
// from the command line or the input may hold anything.
void ShowHostProblem(const std::string& aProblem);

// Raises EKvCallFailed naming the call when aStatus is a failure.
void CheckCall(HRESULT aStatus, const char* aCall);

// The value of a getter that passes it through its out parameter; raises as CheckCall.
template <class I, class T>
T ReadValue(I& aInterface, HRESULT (I::*aGetter)(T*), const char* aCall) {
  T value{};
  CheckCall((aInterface.*aGetter)(&value), aCall);
  return value;
}
