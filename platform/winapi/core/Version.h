#pragma once
// Version information of module files.
#include "platform/winapi/core/WinTypes.h"

struct VS_FIXEDFILEINFO {
  DWORD dwSignature;
  DWORD dwStrucVersion;
  DWORD dwFileVersionMS;
  DWORD dwFileVersionLS;
  DWORD dwProductVersionMS;
  DWORD dwProductVersionLS;
  DWORD dwFileFlagsMask;
  DWORD dwFileFlags;
  DWORD dwFileOS;
  DWORD dwFileType;
  DWORD dwFileSubtype;
  DWORD dwFileDateMS;
  DWORD dwFileDateLS;
};

constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x3F;
constexpr DWORD VOS_NT_WINDOWS32 = 0x00040004;
constexpr DWORD VFT_DLL = 2;

// The size of aFileName's version information; 0 with the last error set when the file has
// none (ERROR_RESOURCE_TYPE_NOT_FOUND) or cannot be opened. *aHandle (may be nil) := 0.
DWORD GetFileVersionInfoSizeW(LPCWSTR aFileName, DWORD* aHandle);
// The version information into aData of aLen bytes, cut to aLen when it is longer.
BOOL GetFileVersionInfoW(LPCWSTR aFileName, DWORD aHandle, DWORD aLen, void* aData);
// The one sub-block known is the root, u"\\": the VS_FIXEDFILEINFO inside aBlock.
BOOL VerQueryValueW(const void* aBlock, LPCWSTR aSubBlock, void** aBuffer, UINT* aLen);
