/*
 * Converts between code pages and UTF-16 through iconv, with the counting and error rules of the
 * Windows calls. Both conversions check their arguments, resolve CP_ACP to the process-wide ANSI
 * code page, fetch a descriptor cached for the calling thread, run Convert over the input and hand
 * the result to Deliver. Where iconv stops at a unit, Convert asks a callback, which chooses
 * between a substitute and failure. The ANSI code page is atomic because all threads share it,
 * unlike the descriptors.
 */
#include "platform/winapi/core/CodePages.h"

#include <iconv.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <utility>

#include "platform/winapi/core/Errors.h"

namespace {

constexpr UINT kDefaultAnsiCodePage = 1252;
constexpr char16_t kReplacement = 0xFFFD;

// A page missing here counts as invalid everywhere. CP_ACP is missing too, so it has to go through
// Resolve first.
const char* IconvName(UINT aCodePage) {
  switch (aCodePage) {
    case CP_UTF8: return "UTF-8";
    case 437: return "CP437";
    case 874: return "CP874";
    case 850: return "CP850";
    case 852: return "CP852";
    case 866: return "CP866";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 1361: return "CP1361";
    default: return nullptr;
  }
}

// Conversion descriptors of the calling thread, opened on first use (iconv_t is not shareable).
class Converters {
 public:
  Converters() = default;
  // A copy would close the same descriptors a second time.
  Converters(const Converters&) = delete;
  Converters& operator=(const Converters&) = delete;
  ~Converters() {
    for (auto& entry : fOpen)
      if (entry.second != Invalid()) iconv_close(entry.second);
  }

  // From aCodePage to UTF-16 (aToWide) or back; nullptr for a code page iconv cannot open.
  iconv_t Get(UINT aCodePage, bool aToWide) {
    const auto key = std::make_pair(aCodePage, aToWide);
    auto found = fOpen.find(key);
    if (found == fOpen.end()) {
      const char* name = IconvName(aCodePage);
      // The byte order is named so that iconv neither writes nor expects a byte order mark. A
      // failed open is stored as well and not tried again.
      iconv_t cd = name ? (aToWide ? iconv_open("UTF-16LE", name) : iconv_open(name, "UTF-16LE")) : Invalid();
      found = fOpen.emplace(key, cd).first;
    }
    if (found->second == Invalid()) return nullptr;
    // Clears any state an earlier conversion left behind, as one that was given up stops midway.
    iconv(found->second, nullptr, nullptr, nullptr, nullptr);
    return found->second;
  }

 private:
  static iconv_t Invalid() { return reinterpret_cast<iconv_t>(-1); }
  std::map<std::pair<UINT, bool>, iconv_t> fOpen;
};

iconv_t Converter(UINT aCodePage, bool aToWide) {
  thread_local Converters converters;
  return converters.Get(aCodePage, aToWide);
}

UINT InitialAnsiCodePage() {
  if (const char* value = std::getenv("ZK_ANSI_CODEPAGE")) {
    char* end = nullptr;
    const unsigned long number = std::strtoul(value, &end, 10);
    // The whole value must be a number, so "1250x" is refused. The range is tested before the
    // cast, which could otherwise turn 4294968546 into 1250.
    if (*value && !*end && number <= 0xFFFFFFFFul && IsValidCodePage(static_cast<UINT>(number)))
      return static_cast<UINT>(number);
  }
  return kDefaultAnsiCodePage;
}

std::atomic<UINT>& AnsiCodePage() {
  // Initialised on first use, so later changes to the environment have no effect.
  static std::atomic<UINT> codePage{InitialAnsiCodePage()};
  return codePage;
}

UINT Resolve(UINT aCodePage) { return aCodePage == CP_ACP ? GetACP() : aCodePage; }

// The five bytes that iconv's CP1252 leaves undefined and Windows maps to the C1 control of the
// same value, both ways.
bool IsC1PassThrough(UINT aCodePage, unsigned aValue) {
  return aCodePage == 1252 && (aValue == 0x81 || aValue == 0x8D || aValue == 0x8F || aValue == 0x90 || aValue == 0x9D);
}

// Runs iconv over the whole input; on a unit it cannot convert asks aOnInvalid (given the
// input still left) how many bytes to skip and what to append instead, or false to give up.
template <class OnInvalid>
bool Convert(iconv_t aCd, const char* aIn, size_t aInBytes, std::string& aOut, OnInvalid&& aOnInvalid) {
  // iconv's signature wants a non-const pointer, though it only reads the input.
  char* in = const_cast<char*>(aIn);
  size_t inLeft = aInBytes;
  // A first guess, not a limit: 3 bytes of input start with 22 bytes of room, and E2BIG doubles
  // it.
  aOut.assign(aInBytes * 2 + 16, '\0');
  size_t used = 0;
  while (inLeft > 0) {
    char* out = aOut.data() + used;
    size_t outLeft = aOut.size() - used;
    const size_t result = iconv(aCd, &in, &inLeft, &out, &outLeft);
    // iconv moves its pointers even when it fails, so whatever it converted before stopping is
    // kept.
    used = aOut.size() - outLeft;
    if (result != static_cast<size_t>(-1)) break;
    if (errno == E2BIG) {
      // Resizing may move the buffer, which is why the output pointer is worked out afresh from
      // used on each pass.
      aOut.resize(aOut.size() * 2);
      continue;
    }
    std::string replacement;
    size_t skip = 0;
    // The callback may read errno as iconv left it, so nothing that changes errno may come before
    // this call.
    if (!aOnInvalid(in, inLeft, skip, replacement)) return false;
    // Inserts at the end of the used part and pushes the spare room back.
    aOut.replace(used, 0, replacement);
    used += replacement.size();
    if (aOut.size() < used + 16) aOut.resize(used * 2 + 16);
    in += skip;
    // The callback must skip at least one byte, or the loop would not end, and no more than
    // inLeft, or the count would wrap.
    inLeft -= skip;
    iconv(aCd, nullptr, nullptr, nullptr, nullptr);
  }
  aOut.resize(used);
  return true;
}

// Low byte first, to match UTF-16LE: 0xFFFD becomes FD FF.
std::string Utf16Bytes(char16_t aUnit) {
  return std::string{static_cast<char>(aUnit & 0xFF), static_cast<char>(aUnit >> 8)};
}

bool IsHighSurrogate(char16_t aUnit) { return aUnit >= 0xD800 && aUnit < 0xDC00; }
bool IsLowSurrogate(char16_t aUnit) { return aUnit >= 0xDC00 && aUnit < 0xE000; }

// Copies aResult into the caller's buffer as the API's counting rules ask.
template <class Unit>
int Deliver(const Unit* aResult, size_t aCount, Unit* aTarget, int aCapacity) {
  if (aCount > static_cast<size_t>(0x7FFFFFFF)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // Capacity 0 asks only for the size needed, and the target is not touched.
  if (aCapacity == 0) return static_cast<int>(aCount);
  // A short buffer is filled as far as it goes, yet the answer is 0. No terminator is added here;
  // there is one only if the input counted it.
  if (aCount > static_cast<size_t>(aCapacity)) {
    std::memcpy(aTarget, aResult, static_cast<size_t>(aCapacity) * sizeof(Unit));
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  std::memcpy(aTarget, aResult, aCount * sizeof(Unit));
  return static_cast<int>(aCount);
}

// A source count of -1 stands for NUL-terminated text; 0 and other negatives are refused. The
// target may be nil only with capacity 0, and converting in place is not allowed.
bool ValidCounts(const void* aSource, int aSourceCount, const void* aTarget, int aTargetCount) {
  return aSource && aSourceCount != 0 && aSourceCount >= -1 && aTargetCount >= 0 && (aTargetCount == 0 || aTarget) &&
         aSource != aTarget;
}

}  // namespace

UINT GetACP() { return AnsiCodePage().load(std::memory_order_relaxed); }

BOOL SetSystemAnsiCodePage(UINT aCodePage) {
  // This refuses CP_ACP as well, which would otherwise resolve to itself.
  if (!IsValidCodePage(aCodePage)) return false;
  AnsiCodePage().store(aCodePage, std::memory_order_relaxed);
  return true;
}

// Both directions must open; the descriptors then stay cached for this thread.
BOOL IsValidCodePage(UINT aCodePage) { return Converter(aCodePage, true) && Converter(aCodePage, false); }

int MultiByteToWideChar(UINT aCodePage, DWORD aFlags, const char* aMultiByteStr, int aMultiByte,
                        LPWSTR aWideCharStr, int aWideChar) {
  if (!ValidCounts(aMultiByteStr, aMultiByte, aWideCharStr, aWideChar)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  if (aFlags & ~MB_ERR_INVALID_CHARS) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  const UINT codePage = Resolve(aCodePage);
  iconv_t cd = Converter(codePage, true);
  if (!cd) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  // With -1 the terminator is converted and counted too, so "ab" answers 3.
  const size_t length = aMultiByte < 0 ? std::strlen(aMultiByteStr) + 1 : static_cast<size_t>(aMultiByte);
  const bool strict = aFlags & MB_ERR_INVALID_CHARS;
  std::string bytes;
  const bool done = Convert(cd, aMultiByteStr, length, bytes, [&](const char* aAt, size_t aLeft, size_t& aSkip, std::string& aWith) {
    const auto byte = static_cast<unsigned char>(*aAt);
    const bool passThrough = IsC1PassThrough(codePage, byte);
    // The pass-through bytes count as valid even in strict mode.
    if (strict && !passThrough) return false;
    // EINVAL means the input ends inside a character, and the whole rest becomes one replacement:
    // a final E2 82 in UTF-8 gives one, not two. Otherwise one byte is skipped and conversion
    // tries again at the next.
    aSkip = errno == EINVAL ? aLeft : 1;
    aWith = Utf16Bytes(passThrough ? byte : kReplacement);
    return true;
  });
  if (!done) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  std::u16string wide(bytes.size() / 2, u'\0');
  // Copying the bytes as they are relies on a little-endian machine.
  std::memcpy(wide.data(), bytes.data(), wide.size() * 2);
  return Deliver(wide.data(), wide.size(), aWideCharStr, aWideChar);
}

int WideCharToMultiByte(UINT aCodePage, DWORD aFlags, LPCWSTR aWideCharStr, int aWideChar,
                        char* aMultiByteStr, int aMultiByte, const char* aDefaultChar,
                        BOOL* aUsedDefaultChar) {
  if (!ValidCounts(aWideCharStr, aWideChar, aMultiByteStr, aMultiByte)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  const UINT codePage = Resolve(aCodePage);
  const bool utf8 = codePage == CP_UTF8;
  // The strict flag is accepted for UTF-8 only; other code pages take no flags.
  if ((aFlags & ~WC_ERR_INVALID_CHARS) || (!utf8 && aFlags)) {
    SetLastError(ERROR_INVALID_FLAGS);
    return 0;
  }
  iconv_t cd = Converter(codePage, false);
  // UTF-8 takes neither a default character nor a place to report its use.
  if (!cd || (utf8 && (aDefaultChar || aUsedDefaultChar))) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  size_t length = static_cast<size_t>(aWideChar);
  if (aWideChar < 0) length = std::char_traits<char16_t>::length(aWideCharStr) + 1;
  const bool strict = aFlags & WC_ERR_INVALID_CHARS;
  // Only the first byte of aDefaultChar is used, so a double-byte default is not possible.
  const std::string defaultChar = utf8 ? "\xEF\xBF\xBD" : (aDefaultChar ? std::string(1, *aDefaultChar) : "?");
  bool usedDefault = false;
  std::string bytes;
  const bool done = Convert(cd, reinterpret_cast<const char*>(aWideCharStr), length * 2, bytes,
                            [&](const char* aAt, size_t aLeft, size_t& aSkip, std::string& aWith) {
                              char16_t unit[2] = {};
                              // The second unit is read only when it is there; otherwise it stays
                              // 0 and cannot pass for a low surrogate.
                              std::memcpy(unit, aAt, aLeft >= 4 ? 4 : 2);
                              if (IsC1PassThrough(codePage, unit[0])) {
                                aSkip = 2;
                                aWith = std::string(1, static_cast<char>(unit[0]));
                                return true;
                              }
                              if (strict) return false;
                              // A valid pair the code page lacks is one character: U+1F600 gives a
                              // single default, while a lone surrogate skips just its own unit.
                              const bool pair = aLeft >= 4 && IsHighSurrogate(unit[0]) && IsLowSurrogate(unit[1]);
                              aSkip = aLeft < 2 ? aLeft : (pair ? 4 : 2);
                              aWith = defaultChar;
                              usedDefault = true;
                              return true;
                            });
  if (!done) {
    SetLastError(ERROR_NO_UNICODE_TRANSLATION);
    return 0;
  }
  // Set before delivery, so the caller learns it even when only asking for the size or when the
  // buffer is too small.
  if (aUsedDefaultChar) *aUsedDefaultChar = usedDefault;
  return Deliver(bytes.data(), bytes.size(), aMultiByteStr, aMultiByte);
}
