/*
 * Starts kvhost as a child process, optionally behind a wrapper command and in another folder,
 * waits for it and returns its exit code, signal and output. Both streams go to temporary files,
 * which cannot fill up and block the child as an unread pipe can.
 */
#include "tests/host/HostRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

extern char** environ;

namespace {

// A file of its own for one stream of one run: tests run side by side.
class TCapture {
 public:
  // mkstemp writes the final name into fPath, so fPath must be declared, and thus initialised,
  // before fFd.
  TCapture() : fPath(testing::TempDir() + "kvhost.XXXXXX"), fFd(mkstemp(fPath.data())) {}
  ~TCapture() {
    close(fFd);
    unlink(fPath.c_str());
  }
  int Fd() const { return fFd; }
  std::string Text() const {
    // Opened anew by name, so reading starts at the beginning whatever the descriptor's position.
    std::ifstream file(fPath);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }

 private:
  std::string fPath;
  int fFd;
};

}  // namespace

TRun RunHost(std::vector<std::string> aArgs, const char* aMode, const std::filesystem::path& aFolder,
             std::vector<std::string> aWrapper) {
  const TCapture out, err;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out.Fd(), 1);
  posix_spawn_file_actions_adddup2(&actions, err.Fd(), 2);
  if (!aFolder.empty()) posix_spawn_file_actions_addchdir_np(&actions, aFolder.c_str());
  aArgs.insert(aArgs.begin(), ZK_BIN_DIR "/kvhost");
  aArgs.insert(aArgs.begin(), aWrapper.begin(), aWrapper.end());
  std::vector<char*> argv;
  // The pointers lead into aArgs, so nothing may be inserted there from here on.
  for (std::string& arg : aArgs) argv.push_back(arg.data());
  argv.push_back(nullptr);
  setenv("KVTEST_PLUGIN", aMode, 1);
  pid_t pid = 0;
  TRun run;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    int status = 0;
    waitpid(pid, &status, 0);
    run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
    // Signal 11 gives 139, as a shell reports it.
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + run.signal;
  }
  posix_spawn_file_actions_destroy(&actions);
  run.out = out.Text();
  run.err = err.Text();
  return run;
}
