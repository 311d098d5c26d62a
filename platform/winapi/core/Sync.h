#pragma once
// Critical sections and unnamed mutexes, both recursive, and waiting for a mutex. A mutex whose
// owning thread ends without releasing it is abandoned: the next wait gets it with
// WAIT_ABANDONED and owns it, and it is whole again afterwards.
#include <pthread.h>

#include "platform/winapi/core/WinTypes.h"

struct SECURITY_ATTRIBUTES;
using LPSECURITY_ATTRIBUTES = SECURITY_ATTRIBUTES*;

struct CRITICAL_SECTION {
  pthread_mutex_t Mutex;
};

void InitializeCriticalSection(CRITICAL_SECTION* aSection);
void DeleteCriticalSection(CRITICAL_SECTION* aSection);
void EnterCriticalSection(CRITICAL_SECTION* aSection);
// Enters without waiting; false when another thread holds it.
BOOL TryEnterCriticalSection(CRITICAL_SECTION* aSection);
void LeaveCriticalSection(CRITICAL_SECTION* aSection);

constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
constexpr DWORD WAIT_ABANDONED = 0x00000080;
constexpr DWORD WAIT_TIMEOUT = 0x00000102;
constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;

// Only unnamed mutexes without security attributes: others fail with ERROR_INVALID_PARAMETER.
// Close the handle with CloseHandle.
HANDLE CreateMutexW(LPSECURITY_ATTRIBUTES aMutexAttributes, BOOL aInitialOwner, LPCWSTR aName);
// ERROR_NOT_OWNER when the calling thread does not own it.
BOOL ReleaseMutex(HANDLE aMutex);
// Waits up to aMilliseconds (INFINITE: without limit) for a mutex; WAIT_FAILED with
// ERROR_INVALID_HANDLE for anything else.
DWORD WaitForSingleObject(HANDLE aHandle, DWORD aMilliseconds);

// For CloseHandle: closes aHandle when it is a mutex and answers whether it was one.
bool CloseMutexHandle(HANDLE aHandle);
