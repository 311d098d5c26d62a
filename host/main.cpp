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
  std::string_view what;  // for --help
  // The status becomes the exit status of the process; failures may also leave as exceptions,
  // which main turns into 1 or 2.
  int (*run)(const TKvHostArgs&, std::ostream&);  // answers the exit status
};

// A command that raises on failure: exit status 0 once it returns.
template <void (*Run)(const TKvHostArgs&, std::ostream&)>
int ExitZeroAfter(const TKvHostArgs& aArgs, std::ostream& aOut) {
  // Nothing is caught here: an exception skips the 0 and reaches the handlers in main.
  Run(aArgs, aOut);
  return 0;
}

// Parsing, usage and help all go by this table, so a new command needs only a row. The count
// covers the arguments after the command name, options excluded: plot takes 2, the solution file
// and the output file.
constexpr TCommand kCommands[] = {
    {"info", 0, "kvhost info [--module PATH] [--language LANGID] [--headless]",
     "shows the plug-in's identity, features, plotter information and program file extension,\n"
     "         and the language of its texts",
     ExitZeroAfter<RunInfoCommand>},
    {"plot", 2, "kvhost plot SOLUTION.json OUT.opt [--module PATH] [--language LANGID] [--headless]",
     "has the plug-in write the cutting-table program of the solution file SOLUTION.json to\n"
     "         OUT.opt; shows the language of its texts, its result and the sheets it marked plotted",
     RunPlotCommand},
    {"about", 0, "kvhost about [--module PATH] [--language LANGID] [--headless] [--png FILE]",
     "shows the plug-in's about box; with a display it returns when the box is closed,\n"
     "         headless the box is closed with its OK button once it is painted",
     ExitZeroAfter<RunAboutCommand>},
};

constexpr std::string_view kOptions =
    "  --module PATH      the plug-in module; Zodadid352ZID.so beside kvhost unless given\n"
    "  --language LANGID  the language that the host shows: a Windows language identifier,\n"
    "                     hexadecimal behind 0x (0x0415) or decimal (1045); 0x0409 unless given.\n"
    "                     A language that the plug-in's language file lacks gives its default\n"
    "  --headless         no window reaches the screen, even with an X display: each message box\n"
    "                     (a sheet that cannot be plotted) is answered with OK at once\n"
    "  --png FILE         (about) writes the box's picture to FILE as PNG; always headless\n"
    "  --help, -h         this text\n";

// Keep this in step with the code: main gives 2 through Usage and 1 for other exceptions, while 3
// can only come from the status that a command's run function answers.
constexpr std::string_view kExitStatuses =
    "  0  done\n"
    "  1  the module or a call into it failed (plot: the plug-in answered prFailed; no file)\n"
    "  2  a bad command line or solution file; nothing was written\n"
    "  3  (plot) a call into the plug-in answered a failing status; no file\n";

void ShowUsage(std::ostream& aOut) {
  for (const TCommand& command : kCommands) aOut << "usage: " << command.usage << "\n";
  aOut << "usage: kvhost --help\n";
}

void ShowHelp(std::ostream& aOut) {
  ShowUsage(aOut);
  aOut << "\nkvhost loads the plug-in module and runs one command on it:\n";
  // Names are padded to 7 columns, so "info" gets 3 spaces; with the 2 in front, the text starts
  // at column 9, where the continuation lines in the table are indented to. A name longer than 7
  // characters would make the unsigned subtraction wrap round.
  for (const TCommand& command : kCommands)
    aOut << "  " << command.name << std::string(7 - command.name.size(), ' ') << command.what << "\n";
  aOut << "\nOptions:\n" << kOptions << "\nExit status:\n" << kExitStatuses;
}

// Answers the status instead of exiting, so that main can return it directly. The usage lines go
// to the error stream, which keeps the standard output free for results.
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
  // Tested before the command is looked up, so help needs no valid command and ends with 0.
  if (args.help) {
    ShowHelp(std::cout);
    return 0;
  }
  // Has to precede the command, which may bring up windows as soon as it runs.
  if (args.headless) UseHeadlessDisplay();
  for (const TCommand& command : kCommands) {
    if (command.name != args.command) continue;
    // Checked before run, so a command can rely on having exactly its number of arguments: plot
    // with one file name ends here with 2.
    if (args.arguments.size() != command.argumentCount) return Usage("wrong number of arguments for " + args.command);
    try {
      return command.run(args, std::cout);
    } catch (const EKvUsageError& e) {
      // Handlers are tried in order, so this one stands before the general one: a usage error
      // found while the command runs gives 2 and the usage lines, not 1.
      return Usage(e.what());
    } catch (const std::exception& e) {
      ShowHostProblem(e.what());
      return 1;
    }
  }
  // Reached only when no row has the name, since a matching row returns in every case.
  return Usage("unknown command " + args.command);
}
