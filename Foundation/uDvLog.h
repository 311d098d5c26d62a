#pragma once
// The leveled logger: lines with the local time, the level and the thread, handed to every
// output under one lock.
#include <cstdint>
#include <initializer_list>
#include <memory>

#include "Foundation/uDvLock.h"
#include "Foundation/uDvLogOutput.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Lists.h"

enum TDvLogLevel : uint8_t { llFatalError, llError, llWarning, llInfo, llDebug };

// The level names of the lines, by level.
extern const char16_t* const LogLevelNames[5];

class TDvLog : public TObject {
 public:
  TDvLog();
  ~TDvLog() override;

  // A leveled line is written when its level is at most LogLevel; read and set without the lock.
  TDvLogLevel LogLevel() const { return theLogLevel; }
  void SetLogLevel(TDvLogLevel aLogLevel) { theLogLevel = aLogLevel; }

  // The logger owns aOutput from now on.
  void AddOutput(TDvLogOutput* aOutput);
  // EListError for an index outside 0 .. OutputCount - 1.
  TDvLogOutput* Outputs(int aIndex) const;
  int OutputCount() const { return theOutputs->Count(); }

  // aMessage is formatted with aArgs unless they are empty. A format that does not fit its
  // arguments raises EConvertError, as does a failing wait for the lock; an output that fails
  // does not: its reason goes to the debugger output and the other outputs still get the line.
  void Debug(const String& aMessage, std::initializer_list<TVarRec> aArgs);
  void Debug(const String& aMessage);
  void Info(const String& aMessage, std::initializer_list<TVarRec> aArgs);
  void Info(const String& aMessage);
  void Warning(const String& aMessage, std::initializer_list<TVarRec> aArgs);
  void Warning(const String& aMessage);
  void Error(const String& aMessage, std::initializer_list<TVarRec> aArgs);
  void Error(const String& aMessage);
  void FatalError(const String& aMessage, std::initializer_list<TVarRec> aArgs);
  void FatalError(const String& aMessage);

  // Hands the text to every output without prefix or level test; the form with arguments
  // always formats, also with none.
  void Print(const String& aMessage, std::initializer_list<TVarRec> aArgs);
  void Print(const String& aMessage);

 private:
  void WriteLine(TDvLogLevel aLevel, const String& aMessage, std::initializer_list<TVarRec> aArgs);
  // Under the lock: builds the text with aBuild and gives it to every output.
  template <class Build>
  void Deliver(Build&& aBuild);

  std::unique_ptr<TList> theOutputs;
  TDvLogLevel theLogLevel = llWarning;
  std::unique_ptr<TDvLock> theLock;
};
