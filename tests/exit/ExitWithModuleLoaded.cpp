// A host that exits without finalising or unloading the plug-in, as a host may: the module's
// shut-down then runs after the host's and the libraries' static objects are gone. Run under
// memcheck, which fails on any use of what is already freed.
// Arguments: the module, a solution file and the program file to write (exits once the program
// is written), or the module and "about" (exits while the about box is open).
#include <cstdlib>
#include <iostream>
#include <string_view>

#include "host/KvSession.h"
#include "host/KvSolution.h"
#include "host/KvSolutionFile.h"
#include "platform/rtl/RtlString.h"
#include "platform/winapi/display/Headless.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Timers.h"

namespace {

void ExitInsideTheBox(HWND, UINT, UINT_PTR, DWORD) {
  if (GetActiveWindow()) std::exit(0);
}

int PlotThenExit(TKvSession& aSession, const char* aSolution, const char* aProgram) {
  const TComPtr<THostSolution> solution(new THostSolution(ReadSolutionFile(aSolution)));
  const TOwnedBstr fileName = OwnedBstr(Utf8ToString(aProgram));
  TKvpResult result = prFailed;
  if (FAILED(aSession.Plugin().BatchSavePlot(nullptr, 0, fileName.get(), solution.get(), &result)) ||
      result != prDone) {
    std::cerr << "exit_with_module_loaded: the program was not written\n";
    return 1;
  }
  std::exit(0);
}

int ExitInsideTheAboutBox(TKvSession& aSession) {
  UseHeadlessDisplay();
  SetTimer(nullptr, 0, 10, &ExitInsideTheBox);
  TKvpResult result = prFailed;
  aSession.Plugin().About(nullptr, &result);
  std::cerr << "exit_with_module_loaded: the about box closed before the host exited\n";
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const bool about = argc == 3 && std::string_view(argv[2]) == "about";
  if (argc != 4 && !about) {
    std::cerr << "usage: exit_with_module_loaded MODULE (SOLUTION.json OUT.opt | about)\n";
    return 2;
  }
  auto* session = new TKvSession(argv[1], 0x0409);  // left to the process's end
  return about ? ExitInsideTheAboutBox(*session) : PlotThenExit(*session, argv[2], argv[3]);
}
