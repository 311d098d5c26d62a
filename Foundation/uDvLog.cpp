#include "Foundation/uDvLog.h"

#include <exception>

#include "Foundation/uDvCommon.h"
#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/LocalTime.h"
#include "platform/winapi/core/Processes.h"

const char16_t* const LogLevelNames[5] = {u"FATAL ERROR", u"ERROR", u"WARNING", u"INFO", u"DEBUG"};

namespace {

// The head of a leveled line, "yyyy-mm-dd hh:nn:ss LEVEL[xxxxxxxx]: ": the local time, the
// level's name and the calling thread's identifier as "[%0.8x]" formats it.
class TLineHead {
 public:
  explicit TLineHead(TDvLogLevel aLevel) {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    const struct {
      WORD value;
      int width;
      char16_t after;
    } fields[] = {{now.wYear, 4, u'-'},  {now.wMonth, 2, u'-'},  {now.wDay, 2, u' '},
                  {now.wHour, 2, u':'}, {now.wMinute, 2, u':'}, {now.wSecond, 2, u' '}};
    for (const auto& field : fields) {
      PutDecimal(field.value, field.width);
      Put(field.after);
    }
    Put(LogLevelNames[aLevel]);
    Put(u'[');
    const DWORD id = GetCurrentThreadId();
    for (int shift = 28; shift >= 0; shift -= 4) Put(u"0123456789ABCDEF"[(id >> shift) & 0xF]);
    Put(u"]: ");
  }

  std::u16string_view Text() const { return {fText, fEnd}; }

 private:
  void Put(char16_t aUnit) { *fEnd++ = aUnit; }
  void Put(const char16_t* aText) {
    while (*aText) Put(*aText++);
  }
  // aValue in decimal, zero-padded to at least aWidth digits.
  void PutDecimal(WORD aValue, int aWidth) {
    char16_t digits[5];
    int count = 0;
    unsigned rest = aValue;
    do {
      digits[count++] = static_cast<char16_t>(u'0' + rest % 10);
      rest /= 10;
    } while (rest);
    for (; aWidth > count; --aWidth) Put(u'0');
    while (count) Put(digits[--count]);
  }

  // The longest head: a five-digit year and "FATAL ERROR".
  char16_t fText[48];
  char16_t* fEnd = fText;
};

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
  String line;  // freed once the lock is given back
  theLock->Enter();
  try {
    line = aBuild();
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
    const TLineHead head(aLevel);
    String line;
    line.reserve(head.Text().size() + aMessage.size());
    line.append(head.Text());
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
