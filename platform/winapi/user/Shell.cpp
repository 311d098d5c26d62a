#include "platform/winapi/user/Shell.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstring>
#include <thread>

#include "platform/winapi/core/Debug.h"
#include "platform/winapi/core/HookSlot.h"
#include "platform/winapi/core/Utf8.h"

extern char** environ;

namespace {

constexpr intptr_t kStarted = 42;

// Never destroyed: a link may still be opened while the process shuts down.
THookSlot<TShellLauncher>& Launcher() {
  static auto* launcher = new THookSlot<TShellLauncher>;
  return *launcher;
}

void Report(const std::string& aText) { OutputDebugStringW(Utf8ToUtf16("ShellExecuteW: " + aText).c_str()); }

// Waits for the child so that it leaves no zombie; reports a failing exit.
void Reap(pid_t aChild, std::string aWhat) {
  std::thread([aChild, what = std::move(aWhat)] {
    int status = 0;
    while (waitpid(aChild, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
      Report(what + " failed (status " + std::to_string(status) + ")");
  }).detach();
}

bool Spawn(const std::vector<std::string>& aArgv) {
  std::vector<char*> argv;
  for (const std::string& arg : aArgv) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addclosefrom_np(&actions, 3);
  pid_t child = 0;
  const int error = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  const std::string what = aArgv[0] + " " + aArgv.back();
  if (error != 0) {
    Report("cannot start " + what + ": " + std::strerror(error));
    return false;
  }
  Reap(child, what);
  return true;
}

bool Refused(std::u16string_view aFile) {
  if (aFile.empty() || aFile.front() == u'-') return true;
  for (char16_t c : aFile)
    if (c < 0x20 || c == 0x7F) return true;
  return false;
}

}  // namespace

HINSTANCE ShellExecuteW(HWND, LPCWSTR aOperation, LPCWSTR aFile, LPCWSTR, LPCWSTR, int) {
  const auto answer = [](intptr_t aCode) { return reinterpret_cast<HINSTANCE>(aCode); };
  if (aOperation && std::u16string_view(aOperation) != u"open") return answer(SE_ERR_NOASSOC);
  const std::u16string_view file = aFile ? aFile : u"";
  if (Refused(file)) {
    Report("refused to open \"" + Utf16ToUtf8(file) + "\"");
    return answer(SE_ERR_FNF);
  }
  const std::vector<std::string> argv{"xdg-open", Utf16ToUtf8(file)};
  const TShellLauncher launcher = Launcher().Get();
  return answer((launcher ? launcher(argv) : Spawn(argv)) ? kStarted : SE_ERR_FNF);
}

TShellLauncher SetShellLauncher(TShellLauncher aLauncher) { return Launcher().Exchange(std::move(aLauncher)); }
