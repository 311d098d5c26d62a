// kvhost: the stand-in host. Loads the plug-in module and runs one command on it.
#include <csignal>
#include <iostream>
#include <string>
#include <string_view>

#include "host/KvAboutCommand.h"
#include "host/KvDebugOutput.h"
#include "host/KvHostArgs.h"
#include "host/KvHostError.h"
#include "host/KvInfoCommand.h"
#include "host/KvPlotCommand.h"
#include "host/KvSignals.h"
#include "platform/winapi/display/Display.h"

namespace {

struct TCommand {
  std::string_view name;
  size_t argumentCount;
  std::string_view usage;
  int (*run)(const TKvHostArgs&, std::ostream&);  // answers the exit status
};

// A command that raises on failure: exit status 0 once it returns.
template <void (*Run)(const TKvHostArgs&, std::ostream&)>
int ExitZeroAfter(const TKvHostArgs& aArgs, std::ostream& aOut) {
  Run(aArgs, aOut);
  return 0;
}

constexpr TCommand theCommands[] = {
    {"info", 0, "kvhost info [--module PATH] [--language LANGID] [--headless]", ExitZeroAfter<RunInfoCommand>},
    {"plot", 2, "kvhost plot SOLUTION.json OUT.opt [--module PATH] [--language LANGID] [--headless]", RunPlotCommand},
    {"about", 0, "kvhost about [--module PATH] [--language LANGID] [--headless] [--png FILE]",
     ExitZeroAfter<RunAboutCommand>},
};

void ShowUsage(std::ostream& aOut) {
  for (const TCommand& command : theCommands) aOut << "usage: " << command.usage << "\n";
  aOut << "usage: kvhost --help\n";
}

int Usage(const std::string& aProblem) {
  ShowHostProblem(aProblem);
  ShowUsage(std::cerr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  // A write past the file size limit then fails, and the plug-in reports it, instead of ending
  // the process half-way through a file.
  std::signal(SIGXFSZ, SIG_IGN);
  DeletePendingFilesOnEndingSignals();
  ShowDebugOutput();
  TKvHostArgs args;
  try {
    args = ParseHostArgs(argc, argv);
  } catch (const EKvHostError& e) {
    return Usage(e.what());
  }
  if (args.help) {
    ShowUsage(std::cout);
    return 0;
  }
  if (args.headless) UseHeadlessDisplay();
  for (const TCommand& command : theCommands) {
    if (command.name != args.command) continue;
    if (args.arguments.size() != command.argumentCount) return Usage("wrong number of arguments for " + args.command);
    try {
      return command.run(args, std::cout);
    } catch (const EKvUsageError& e) {
      return Usage(e.what());
    } catch (const std::exception& e) {
      ShowHostProblem(e.what());
      return 1;
    }
  }
  return Usage("unknown command " + args.command);
}
