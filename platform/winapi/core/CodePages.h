#pragma once
// Code pages: the system's ANSI code page and conversions between 8-bit text and UTF-16.
#include "platform/winapi/core/WinTypes.h"

constexpr UINT CP_ACP = 0;
constexpr UINT CP_UTF8 = 65001;

constexpr DWORD MB_ERR_INVALID_CHARS = 0x08;
constexpr DWORD WC_ERR_INVALID_CHARS = 0x80;

// The system's ANSI code page. It starts as the code page named by the environment variable
// ZK_ANSI_CODEPAGE (a decimal number of a valid code page), else 1252.
UINT GetACP();

// Makes aCodePage the system's ANSI code page; false (nothing changes) for an invalid one.
BOOL SetSystemAnsiCodePage(UINT aCodePage);

// True for the code pages the system converts: 65001, 1250-1258, 437, 850, 852, 866, 874,
// 932, 936, 949, 950, 1361.
BOOL IsValidCodePage(UINT aCodePage);

// aMultiByte / aWideChar: counts of the source (-1: zero-terminated, the terminator included)
// and of the target buffer (0: answer the count needed). Failures answer 0 and set the last
// error: ERROR_INVALID_PARAMETER, ERROR_INVALID_FLAGS, ERROR_INSUFFICIENT_BUFFER or, with the
// strict flag, ERROR_NO_UNICODE_TRANSLATION. Without the flag invalid bytes become U+FFFD and
// characters the code page lacks its default character '?' (UTF-8: lone surrogates U+FFFD).
int MultiByteToWideChar(UINT aCodePage, DWORD aFlags, const char* aMultiByteStr, int aMultiByte,
                        LPWSTR aWideCharStr, int aWideChar);
int WideCharToMultiByte(UINT aCodePage, DWORD aFlags, LPCWSTR aWideCharStr, int aWideChar,
                        char* aMultiByteStr, int aMultiByte, const char* aDefaultChar,
                        BOOL* aUsedDefaultChar);
