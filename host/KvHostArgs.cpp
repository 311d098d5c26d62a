/*
 * Reads the arguments in one pass from left to right and fills a TKvHostArgs, raising at the first
 * one it cannot accept. Checks that depend on several options, and the default module path, wait
 * until the pass is over.
 */
#include "host/KvHostArgs.h"

#include <charconv>
#include <string_view>

#include "host/KvHostError.h"
#include "host/KvModule.h"

namespace {

// A Windows language identifier: 16 bits, decimal or hexadecimal behind "0x".
int32_t LanguageId(std::string_view aText) {
  const bool hex = aText.starts_with("0x") || aText.starts_with("0X");
  if (hex) aText.remove_prefix(2);
  uint32_t value = 0;
  const auto [end, error] = std::from_chars(aText.data(), aText.data() + aText.size(), value, hex ? 16 : 10);
  // The comparison with the end of the text refuses trailing characters, as in "12x", and the test
  // for empty text refuses a bare "0x". Both "1033" and "0x409" give 1033.
  if (aText.empty() || error != std::errc() || end != aText.data() + aText.size() || value > 0xFFFF)
    throw EKvHostError("--language needs a language identifier from 0 to 0xFFFF");
  return static_cast<int32_t>(value);
}

}  // namespace

TKvHostArgs ParseHostArgs(int aArgc, const char* const* aArgv) {
  TKvHostArgs args;
  // Separate flags are needed because the values cannot tell: --language 0x0409 equals the
  // default, and --module may be given an empty path.
  bool moduleGiven = false;
  bool languageGiven = false;
  for (int i = 1; i < aArgc; ++i) {
    const std::string_view arg = aArgv[i];
    if (arg == "--help" || arg == "-h") {
      args.help = true;
    } else if (arg == "--module") {
      if (moduleGiven) throw EKvHostError("--module given twice");
      // The next argument is taken as the value whatever it looks like, so "--module --headless"
      // names a path "--headless".
      if (++i == aArgc) throw EKvHostError("--module needs a path");
      args.module = aArgv[i];
      moduleGiven = true;
    } else if (arg == "--language") {
      if (languageGiven) throw EKvHostError("--language given twice");
      if (++i == aArgc) throw EKvHostError("--language needs a language identifier");
      args.languageId = LanguageId(aArgv[i]);
      languageGiven = true;
    } else if (arg == "--headless") {
      if (args.headless) throw EKvHostError("--headless given twice");
      args.headless = true;
    } else if (arg == "--png") {
      if (!args.png.empty()) throw EKvHostError("--png given twice");
      // An empty name is refused because an empty png means that the option was not given.
      if (++i == aArgc || !*aArgv[i]) throw EKvHostError("--png needs a file");
      args.png = aArgv[i];
    } else if (arg.size() > 1 && arg.starts_with('-')) {
      throw EKvHostError("unknown option " + std::string(arg));
    } else if (args.command.empty()) {
      args.command = arg;
    } else {
      args.arguments.emplace_back(arg);
    }
  }
  // Help needs no command and leaves module unset, but an argument refused in the loop raises even
  // beside --help.
  if (args.help) return args;
  if (args.command.empty()) throw EKvHostError("no command given");
  if (!args.png.empty() && args.command != "about") throw EKvHostError("--png is an option of about only");
  if (!moduleGiven) args.module = TKvModule::Beside();
  return args;
}
