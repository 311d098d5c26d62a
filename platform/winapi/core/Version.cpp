#include "platform/winapi/core/Version.h"

#include <fcntl.h>
#include <gelf.h>
#include <libelf.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string_view>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Utf8.h"
#include "platform/winapi/core/VersionRecord.h"

namespace {

// The version information block: the root of a version resource, without children.
struct TVersionBlock {
  WORD wLength;
  WORD wValueLength;
  WORD wType;
  WCHAR szKey[16];
  WORD Padding;
  VS_FIXEDFILEINFO Value;
};
static_assert(offsetof(TVersionBlock, Value) == 40 && sizeof(TVersionBlock) == 92);
constexpr std::u16string_view kBlockKey = u"VS_VERSION_INFO";

DWORD Decode(const unsigned char* aBytes, bool aBigEndian) {
  DWORD value = 0;
  for (int i = 0; i < 4; ++i) value |= DWORD(aBytes[aBigEndian ? 3 - i : i]) << (8 * i);
  return value;
}

bool IsVersionNote(const GElf_Nhdr& aHeader, const char* aName) {
  return aHeader.n_type == kVersionNoteType && aHeader.n_namesz == sizeof kVersionNoteName &&
         aHeader.n_descsz == sizeof(VS_FIXEDFILEINFO) && std::memcmp(aName, kVersionNoteName, sizeof kVersionNoteName) == 0;
}

// Finds the version record in the notes of an ELF file.
bool FindVersionNote(Elf* aElf, VS_FIXEDFILEINFO& aInfo) {
  const char* ident = elf_getident(aElf, nullptr);
  if (!ident) return false;
  const bool bigEndian = ident[EI_DATA] == ELFDATA2MSB;
  for (Elf_Scn* section = elf_nextscn(aElf, nullptr); section; section = elf_nextscn(aElf, section)) {
    GElf_Shdr header;
    if (!gelf_getshdr(section, &header) || header.sh_type != SHT_NOTE) continue;
    for (Elf_Data* data = elf_getdata(section, nullptr); data; data = elf_getdata(section, data)) {
      GElf_Nhdr note;
      size_t nameOffset = 0, descOffset = 0;
      for (size_t offset = 0; (offset = gelf_getnote(data, offset, &note, &nameOffset, &descOffset)) > 0;) {
        const auto* bytes = static_cast<const unsigned char*>(data->d_buf);
        if (!IsVersionNote(note, reinterpret_cast<const char*>(bytes + nameOffset))) continue;
        DWORD words[sizeof(VS_FIXEDFILEINFO) / sizeof(DWORD)];
        for (size_t i = 0; i < std::size(words); ++i) words[i] = Decode(bytes + descOffset + 4 * i, bigEndian);
        std::memcpy(&aInfo, words, sizeof aInfo);
        if (aInfo.dwSignature == VS_FFI_SIGNATURE) return true;
      }
    }
  }
  return false;
}

struct TFile {
  int Fd;
  ~TFile() {
    if (Fd >= 0) close(Fd);
  }
};

// The version record of a file: ERROR_SUCCESS, or why there is none.
DWORD ReadVersionRecord(LPCWSTR aFileName, VS_FIXEDFILEINFO& aInfo) {
  if (!aFileName) return ERROR_INVALID_PARAMETER;
  // Not blocking, so that a FIFO does not wait for a writer; only regular files hold a record.
  const TFile file{open(Utf16ToUtf8(aFileName).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (file.Fd < 0) return ErrorFromErrno(errno, ERROR_FILE_NOT_FOUND);
  struct stat status;
  if (fstat(file.Fd, &status) != 0 || !S_ISREG(status.st_mode)) return ERROR_RESOURCE_TYPE_NOT_FOUND;
  static const bool libraryReady = elf_version(EV_CURRENT) != EV_NONE;
  if (!libraryReady) return ERROR_RESOURCE_TYPE_NOT_FOUND;
  const std::unique_ptr<Elf, int (*)(Elf*)> elf(elf_begin(file.Fd, ELF_C_READ, nullptr), &elf_end);
  if (!elf || elf_kind(elf.get()) != ELF_K_ELF || !FindVersionNote(elf.get(), aInfo))
    return ERROR_RESOURCE_TYPE_NOT_FOUND;
  return ERROR_SUCCESS;
}

}  // namespace

DWORD GetFileVersionInfoSizeW(LPCWSTR aFileName, DWORD* aHandle) {
  if (aHandle) *aHandle = 0;
  VS_FIXEDFILEINFO info;
  if (const DWORD error = ReadVersionRecord(aFileName, info)) {
    SetLastError(error);
    return 0;
  }
  return sizeof(TVersionBlock);
}

BOOL GetFileVersionInfoW(LPCWSTR aFileName, DWORD, DWORD aLen, void* aData) {
  if (!aData) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  TVersionBlock block{};
  if (const DWORD error = ReadVersionRecord(aFileName, block.Value)) {
    SetLastError(error);
    return FALSE;
  }
  const DWORD size = std::min<DWORD>(aLen, sizeof block);
  // A cut block says how much of it there is, so that no query reads past it.
  block.wLength = static_cast<WORD>(size);
  block.wValueLength = sizeof block.Value;
  std::copy(kBlockKey.begin(), kBlockKey.end(), block.szKey);
  std::memcpy(aData, &block, size);
  return TRUE;
}

BOOL VerQueryValueW(const void* aBlock, LPCWSTR aSubBlock, void** aBuffer, UINT* aLen) {
  if (!aBlock || !aSubBlock || !aBuffer || !aLen || std::u16string_view(aSubBlock) != u"\\") return FALSE;
  const auto* block = static_cast<const TVersionBlock*>(aBlock);
  if (block->wLength < sizeof *block || block->wValueLength != sizeof block->Value ||
      std::u16string_view(block->szKey) != kBlockKey || block->Value.dwSignature != VS_FFI_SIGNATURE)
    return FALSE;
  *aBuffer = const_cast<VS_FIXEDFILEINFO*>(&block->Value);
  *aLen = sizeof block->Value;
  return TRUE;
}
