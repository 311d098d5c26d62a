// kvhost: the stand-in host. Loads the plug-in module and runs one command on it.
#include <iostream>
#include <string>
#include <string_view>

#include "host/KvHostArgs.h"
#include "host/KvHostError.h"
#include "host/KvInfoCommand.h"

namespace {

struct TCommand {
  std::string_view name;
  size_t argumentCount;
  std::string_view usage;
  void (*run)(const TKvHostArgs&, std::ostream&);
};

constexpr TCommand theCommands[] = {
    {"info", 0, "kvhost info [--module PATH]", RunInfoCommand},
};

int Usage(const std::string& aProblem) {
  std::cerr << "kvhost: " << aProblem << "\n";
  for (const TCommand& command : theCommands) std::cerr << "usage: " << command.usage << "\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  TKvHostArgs args;
  try {
    args = ParseHostArgs(argc, argv);
  } catch (const EKvHostError& e) {
    return Usage(e.what());
  }
  for (const TCommand& command : theCommands) {
    if (command.name != args.command) continue;
    if (args.arguments.size() != command.argumentCount) return Usage("wrong number of arguments for " + args.command);
    try {
      command.run(args, std::cout);
      return 0;
    } catch (const std::exception& e) {
      std::cerr << "kvhost: " << e.what() << "\n";
      return 1;
    }
  }
  return Usage("unknown command " + args.command);
}
