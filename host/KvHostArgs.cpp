#include "host/KvHostArgs.h"

#include <string_view>

#include "host/KvHostError.h"
#include "host/KvModule.h"

TKvHostArgs ParseHostArgs(int aArgc, const char* const* aArgv) {
  TKvHostArgs args;
  bool moduleGiven = false;
  for (int i = 1; i < aArgc; ++i) {
    const std::string_view arg = aArgv[i];
    if (arg == "--module") {
      if (moduleGiven) throw EKvHostError("--module given twice");
      if (++i == aArgc) throw EKvHostError("--module needs a path");
      args.module = aArgv[i];
      moduleGiven = true;
    } else if (arg.starts_with("--")) {
      throw EKvHostError("unknown option " + std::string(arg));
    } else if (args.command.empty()) {
      args.command = arg;
    } else {
      args.arguments.emplace_back(arg);
    }
  }
  if (args.command.empty()) throw EKvHostError("no command given");
  if (!moduleGiven) args.module = TKvModule::Beside();
  return args;
}
