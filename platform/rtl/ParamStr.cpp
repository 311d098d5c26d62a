/*
 * Reads the process's null-separated arguments from /proc at each call and counts up to the one
 * wanted.
 */
#include "platform/rtl/ParamStr.h"

#include <fstream>
#include <string>

#include "platform/winapi/core/Utf8.h"

String ParamStr(int aIndex) {
  std::ifstream arguments("/proc/self/cmdline", std::ios::binary);
  std::string argument;
  for (int index = 0; std::getline(arguments, argument, '\0'); ++index)
    if (index == aIndex) return Utf8ToUtf16(argument);
  return String();
}
