#include "Foundation/uDvLog.h"

#include <exception>

#include "Foundation/uDvCommon.h"
#include "platform/winapi/Debug.h"
#include "platform/winapi/LocalTime.h"
#include "platform/winapi/Processes.h"

const char16_t* const LogLevelNames[5] = {u"FATAL ERROR", u"ERROR", u"WARNING", u"INFO", u"DEBUG"};

namespace {

// aValue in decimal, zero-padded to at least aWidth digits.
void AppendDecimal(String& aText, unsigned aValue, size_t aWidth) {
  char16_t digits[10];
  size_t count = 0;
  do {
    digits[count++] = static_cast<char16_t>(u'0' + aValue % 10);
    aValue /= 10;
  } while (aValue);
  if (aWidth > count) aText.append(aWidth - count, u'0');
  while (count) aText.push_back(digits[--count]);
}

// "yyyy-mm-dd hh:nn:ss" of the local time.
void AppendTimeStamp(String& aText) {
  SYSTEMTIME now{};
  GetLocalTime(&now);
  const struct {
    WORD value;
    size_t width;
    char16_t after;
  } fields[] = {{now.wYear, 4, u'-'},  {now.wMonth, 2, u'-'},  {now.wDay, 2, u' '},
                {now.wHour, 2, u':'}, {now.wMinute, 2, u':'}, {now.wSecond, 2, 0}};
  for (const auto& field : fields) {
    AppendDecimal(aText, field.value, field.width);
    if (field.after) aText.push_back(field.after);
  }
}

// "[%0.8x]" of the calling thread's identifier: eight upper-case hexadecimal digits.
void AppendThreadId(String& aText) {
  static constexpr char16_t kDigits[] = u"0123456789ABCDEF";
  const DWORD id = GetCurrentThreadId();
  aText.push_back(u'[');
  for (int shift = 28; shift >= 0; shift -= 4) aText.push_back(kDigits[(id >> shift) & 0xF]);
  aText.push_back(u']');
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
    String line;
    line.reserve(48 + aMessage.size());
    AppendTimeStamp(line);
    line.append(u" ").append(LogLevelNames[aLevel]);
    AppendThreadId(line);
    line.append(u": ");
    if (aArgs.size() == 0)
      line.append(aMessage);
    else
      line.append(Format(aMessage, aArgs));
    return line;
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
