#include "platform/rtl/AnsiText.h"

#include <limits>

#include "platform/rtl/Exception.h"
#include "platform/winapi/CodePages.h"

namespace {

void CheckLength(size_t aLength) {
  if (aLength > static_cast<size_t>(std::numeric_limits<int>::max())) throw Exception("Text too long to convert!");
}

}  // namespace

String AnsiToString(std::string_view aText, UINT aCodePage) {
  if (aText.empty()) return String();
  CheckLength(aText.size());
  const int length = static_cast<int>(aText.size());
  String result(static_cast<size_t>(MultiByteToWideChar(aCodePage, 0, aText.data(), length, nullptr, 0)), u'\0');
  result.resize(static_cast<size_t>(
      MultiByteToWideChar(aCodePage, 0, aText.data(), length, result.data(), static_cast<int>(result.size()))));
  return result;
}

AnsiString StringToAnsi(std::u16string_view aText, UINT aCodePage) {
  if (aText.empty()) return AnsiString();
  CheckLength(aText.size());
  const int length = static_cast<int>(aText.size());
  AnsiString result(
      static_cast<size_t>(WideCharToMultiByte(aCodePage, 0, aText.data(), length, nullptr, 0, nullptr, nullptr)), '\0');
  result.resize(static_cast<size_t>(WideCharToMultiByte(aCodePage, 0, aText.data(), length, result.data(),
                                                        static_cast<int>(result.size()), nullptr, nullptr)));
  return result;
}
