#include "host/KvSignals.h"

#include <csignal>
#include <initializer_list>

#include "platform/winapi/core/PendingFiles.h"

namespace {

// Runs with the default disposition back in place (SA_RESETHAND): the signal raised again ends
// the process once the handler returns, and the exit status names it.
extern "C" void OnEndingSignal(int aSignal) {
  DeletePendingFiles();
  raise(aSignal);
}

}  // namespace

void DeletePendingFilesOnEndingSignals() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
    struct sigaction current {};
    if (sigaction(signal, nullptr, &current) != 0 || current.sa_handler == SIG_IGN) continue;
    struct sigaction action {};
    action.sa_handler = OnEndingSignal;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
  }
}
