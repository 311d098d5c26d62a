/*
 * Allocates strings whose pointer aims at the text while the byte count sits just before it, so
 * measuring and freeing step back four bytes.
 */
#include "platform/winapi/core/Bstr.h"

#include <cstdlib>
#include <cstring>

// Layout as on Windows: a 4-byte byte count, then the text, then a NUL unit.
BSTR SysAllocStringLen(const OLECHAR* aText, UINT aLength) {
  const size_t bytes = static_cast<size_t>(aLength) * sizeof(OLECHAR);
  // Keeps the whole block, prefix and terminator included, below 2 GB.
  if (bytes > 0x7FFFFFF0u) return nullptr;
  auto* block = static_cast<uint32_t*>(std::malloc(sizeof(uint32_t) + bytes + sizeof(OLECHAR)));
  if (!block) return nullptr;
  block[0] = static_cast<uint32_t>(bytes);
  auto* text = reinterpret_cast<OLECHAR*>(block + 1);
  if (aText) std::memcpy(text, aText, bytes);
  else std::memset(text, 0, bytes);
  // The terminator is not counted: "ab" stores 4 but takes 10 bytes.
  text[aLength] = 0;
  return text;
}

BSTR SysAllocString(const OLECHAR* aText) {
  if (!aText) return nullptr;
  UINT length = 0;
  while (aText[length]) ++length;
  return SysAllocStringLen(aText, length);
}

UINT SysStringLen(BSTR aText) {
  if (!aText) return 0;
  // Read from the prefix, so NULs inside the text count too.
  return reinterpret_cast<const uint32_t*>(aText)[-1] / sizeof(OLECHAR);
}

void SysFreeString(BSTR aText) {
  if (aText) std::free(reinterpret_cast<uint32_t*>(aText) - 1);
}
