// A host that writes a program and then exits without finalising or unloading the plug-in, as
// a host may: the module's shut-down then runs after the host's and the libraries' static
// objects are gone. Run under memcheck, which fails on any use of what is already freed.
// Arguments: the module, a solution file, the program file to write.
#include <cstdlib>
#include <iostream>

#include "host/KvSession.h"
#include "host/KvSolution.h"
#include "host/KvSolutionFile.h"
#include "platform/rtl/RtlString.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: exit_with_module_loaded MODULE SOLUTION.json OUT.opt\n";
    return 2;
  }
  auto* session = new TKvSession(argv[1], 0x0409);  // left to the process's end
  const TComPtr<THostSolution> solution(new THostSolution(ReadSolutionFile(argv[2])));
  const TOwnedBstr fileName = OwnedBstr(Utf8ToString(argv[3]));
  TKvpResult result = prFailed;
  if (FAILED(session->Plugin().BatchSavePlot(nullptr, 0, fileName.get(), solution.get(), &result)) ||
      result != prDone) {
    std::cerr << "exit_with_module_loaded: the program was not written\n";
    return 1;
  }
  std::exit(0);
}
