#include "Foundation/uDvLog.h"

#include <cstdio>
#include <exception>

#include "Foundation/uDvCommon.h"
#include "platform/winapi/Debug.h"
#include "platform/winapi/LocalTime.h"
#include "platform/winapi/Processes.h"

const char16_t* const LogLevelNames[5] = {u"FATAL ERROR", u"ERROR", u"WARNING", u"INFO", u"DEBUG"};

namespace {

// "yyyy-mm-dd hh:nn:ss" of the local time.
String TimeStamp() {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  char text[64];
  std::snprintf(text, sizeof text, "%04u-%02u-%02u %02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour,
                now.wMinute, now.wSecond);
  return String(text, text + std::char_traits<char>::length(text));
}

// The reason of an output's failure, for the debugger output.
void ReportOutputFailure() {
  String reason = u"unknown error";
  try {
    throw;
  } catch (const Exception& e) {
    reason = e.Message();
  } catch (const std::exception& e) {
    reason = Utf8ToString(e.what());
  } catch (...) {
  }
  OutputDebugStringW((u"TDvLog - Log output failed: " + reason + u"\r\n").c_str());
}

}  // namespace

TDvLog::TDvLog() : theOutputs(std::make_unique<TList>()), theLock(std::make_unique<TDvLock>()) {}

TDvLog::~TDvLog() {
  FreeListWithObjects(theOutputs);
  FreeObjectAndNil(theLock);
}

void TDvLog::AddOutput(TDvLogOutput* aOutput) { theOutputs->Add(static_cast<TObject*>(aOutput)); }

TDvLogOutput* TDvLog::Outputs(int aIndex) const {
  return static_cast<TDvLogOutput*>(static_cast<TObject*>(theOutputs->Items(aIndex)));
}

template <class Build>
void TDvLog::Deliver(Build&& aBuild) {
  theLock->Enter();
  try {
    const String line = aBuild();
    for (int i = 0; i < theOutputs->Count(); ++i) {
      TDvLogOutput* output = Outputs(i);
      if (!output) continue;
      try {
        output->Print(line);
      } catch (...) {
        ReportOutputFailure();
      }
    }
  } catch (...) {
    theLock->Leave();
    throw;
  }
  theLock->Leave();
}

void TDvLog::WriteLine(TDvLogLevel aLevel, const String& aMessage, std::initializer_list<TVarRec> aArgs) {
  if (aLevel > theLogLevel) return;
  Deliver([&] {
    return TimeStamp() + u" " + LogLevelNames[aLevel] + Format(u"[%0.8x]", {GetCurrentThreadId()}) + u": " +
           (aArgs.size() == 0 ? aMessage : Format(aMessage, aArgs));
  });
}

void TDvLog::Debug(const String& aMessage, std::initializer_list<TVarRec> aArgs) { WriteLine(llDebug, aMessage, aArgs); }
void TDvLog::Debug(const String& aMessage) { WriteLine(llDebug, aMessage, {}); }
void TDvLog::Info(const String& aMessage, std::initializer_list<TVarRec> aArgs) { WriteLine(llInfo, aMessage, aArgs); }
void TDvLog::Info(const String& aMessage) { WriteLine(llInfo, aMessage, {}); }
void TDvLog::Warning(const String& aMessage, std::initializer_list<TVarRec> aArgs) { WriteLine(llWarning, aMessage, aArgs); }
void TDvLog::Warning(const String& aMessage) { WriteLine(llWarning, aMessage, {}); }
void TDvLog::Error(const String& aMessage, std::initializer_list<TVarRec> aArgs) { WriteLine(llError, aMessage, aArgs); }
void TDvLog::Error(const String& aMessage) { WriteLine(llError, aMessage, {}); }
void TDvLog::FatalError(const String& aMessage, std::initializer_list<TVarRec> aArgs) {
  WriteLine(llFatalError, aMessage, aArgs);
}
void TDvLog::FatalError(const String& aMessage) { WriteLine(llFatalError, aMessage, {}); }

void TDvLog::Print(const String& aMessage, std::initializer_list<TVarRec> aArgs) {
  Deliver([&] { return Format(aMessage, aArgs); });
}
void TDvLog::Print(const String& aMessage) {
  Deliver([&] { return aMessage; });
}
