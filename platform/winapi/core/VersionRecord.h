/*
 * Packs two four-part version numbers into one constexpr block in which header, name and fixed
 * information lie back to back, so the whole record can be a constant that needs no code at run
 * time.
 */
#pragma once
// The version record that the build writes into a module: an ELF note whose descriptor is the
// module's VS_FIXEDFILEINFO in the file's byte order.
#include <cstddef>
#include <cstdint>

#include "platform/winapi/core/Version.h"

inline constexpr char kVersionNoteName[] = "VS_VERSION_INFO";
constexpr uint32_t kVersionNoteType = 1;

struct TVersionNote {
  uint32_t NameSize;
  uint32_t DescSize;
  uint32_t Type;
  char Name[sizeof kVersionNoteName];
  VS_FIXEDFILEINFO Info;
};
// The name takes 16 bytes with its terminating zero, so Info starts at 12 + 16 = 28 and no padding
// slips in before it.
static_assert(sizeof kVersionNoteName % 4 == 0, "the descriptor must stay 4-byte aligned");

struct TVersionParts {
  WORD Major, Minor, Release, Build;
};

constexpr TVersionNote MakeVersionNote(TVersionParts aFile, TVersionParts aProduct) {
  TVersionNote note{sizeof kVersionNoteName, sizeof(VS_FIXEDFILEINFO), kVersionNoteType, {}, {}};
  for (std::size_t i = 0; i < sizeof kVersionNoteName; ++i) note.Name[i] = kVersionNoteName[i];
  note.Info = {VS_FFI_SIGNATURE,
               VS_FFI_STRUCVERSION,
               DWORD(aFile.Major) << 16 | aFile.Minor,
               DWORD(aFile.Release) << 16 | aFile.Build,
               DWORD(aProduct.Major) << 16 | aProduct.Minor,
               DWORD(aProduct.Release) << 16 | aProduct.Build,
               VS_FFI_FILEFLAGSMASK,
               0,
               VOS_NT_WINDOWS32,
               VFT_DLL,
               0,
               0,
               0};
  return note;
}
