#include "Foundation/uDvLock.h"

#include "Foundation/uDvSystem.h"
#include "platform/rtl/Exception.h"
#include "platform/winapi/core/Files.h"

namespace {

// Windows NT 4 and later have critical sections.
bool SystemHasCriticalSections() {
  return !DvSystem || (DvSystem->Platform() == dvpWindowsNT && DvSystem->MajorVersion() > 3);
}

[[noreturn]] void RaiseUnexpectedWait() {
  throw Exception(String(u"Unexpected result of WaitForSingleObject function!"));
}

}  // namespace

TDvLock::TDvLock() : theIsCriticalSection(SystemHasCriticalSections()) {
  if (theIsCriticalSection)
    InitializeCriticalSection(&theRTLCriticalSection);
  else
    theMutexHandle = CreateMutexW(nullptr, FALSE, nullptr);
}

TDvLock::~TDvLock() {
  if (theIsCriticalSection)
    DeleteCriticalSection(&theRTLCriticalSection);
  else
    CloseHandle(theMutexHandle);
}

void TDvLock::Enter() {
  if (theIsCriticalSection) return EnterCriticalSection(&theRTLCriticalSection);
  const DWORD result = WaitForSingleObject(theMutexHandle, INFINITE);
  if (result != WAIT_OBJECT_0 && result != WAIT_ABANDONED) RaiseUnexpectedWait();
}

void TDvLock::Leave() {
  if (theIsCriticalSection)
    LeaveCriticalSection(&theRTLCriticalSection);
  else
    ReleaseMutex(theMutexHandle);
}

bool TDvLock::TryEnter() {
  if (theIsCriticalSection) return TryEnterCriticalSection(&theRTLCriticalSection);
  switch (WaitForSingleObject(theMutexHandle, 0)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED: return true;
    case WAIT_TIMEOUT: return false;
    default: RaiseUnexpectedWait();
  }
}
