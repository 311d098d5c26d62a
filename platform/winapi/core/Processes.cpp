/*
 * Answers questions about the current process and thread, and about other processes as /proc shows
 * them. OpenProcess turns an identifier into a handle kept in one locked table; the module
 * functions look that handle up, check the access it was opened with and read the process's
 * mappings anew on each call; CloseProcessHandle takes the handle out and closes its folder. Two
 * hooks can replace the answers of IsWow64Process and EnumProcesses.
 */
#include "platform/winapi/core/Processes.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/syscall.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/HookSlot.h"
#include "platform/winapi/core/Utf8.h"

namespace {

// Both rights must have been asked for in OpenProcess before the modules of a process can be read.
constexpr DWORD kModuleAccess = PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;

// An opened process: its folder under /proc, which keeps naming that process after it ends.
struct TProcess {
  // A descriptor that the table entry owns; CloseProcessHandle closes it.
  int Folder;
  DWORD Access;
};

// Lock guards both the map and Next.
struct TProcessTable {
  std::mutex Lock;
  std::unordered_map<uintptr_t, TProcess> Processes;  // by handle value
  // Grows by 4 with each handle, so a handle just closed is not given to the next process opened.
  uintptr_t Next = 0x40000000;
};

// Never destroyed: handles may still be closed while the process shuts down.
TProcessTable& Table() {
  static auto* table = new TProcessTable;
  return *table;
}

// Left on the heap like the table, so it can still be used during shutdown.
THookSlot<TWow64Hook>& Wow64Hook() {
  static auto* hook = new THookSlot<TWow64Hook>;
  return *hook;
}

THookSlot<TProcessIdsHook>& ProcessIdsHook() {
  static auto* hook = new THookSlot<TProcessIdsHook>;
  return *hook;
}

bool RunsOn64BitMachine() {
  utsname name{};
  if (uname(&name) != 0) return false;
  const std::string_view machine = name.machine;
  return machine == "x86_64" || machine == "aarch64";
}

// Keeps the entries of /proc whose whole name is a number from 1 to UINT32_MAX: "812" is taken,
// "self" and "8a" are not, because the parse must end at the NUL. Answers an empty list when /proc
// cannot be opened.
std::vector<DWORD> RunningProcessIds() {
  std::vector<DWORD> ids;
  const auto closeFolder = [](DIR* aFolder) { closedir(aFolder); };
  const std::unique_ptr<DIR, decltype(closeFolder)> proc(opendir("/proc"), closeFolder);
  if (!proc) return ids;
  while (const dirent* entry = readdir(proc.get())) {
    char* end = nullptr;
    const unsigned long id = std::strtoul(entry->d_name, &end, 10);
    if (*entry->d_name && !*end && id > 0 && id <= UINT32_MAX) ids.push_back(static_cast<DWORD>(id));
  }
  // The order in which a folder is read is not defined, so sorting gives callers a stable one.
  std::ranges::sort(ids);
  return ids;
}

// The whole text of the file aName in aFolder; false with errno set when it cannot be read.
bool ReadText(int aFolder, const char* aName, std::string& aText) {
  const int fd = openat(aFolder, aName, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  aText.clear();
  char buffer[4096];
  // Read until the end rather than by size, since files under /proc report a size of 0.
  ssize_t count;
  while ((count = read(fd, buffer, sizeof buffer)) > 0) aText.append(buffer, static_cast<size_t>(count));
  // close may change errno, and callers turn the errno of the read into their last error.
  const int error = errno;
  close(fd);
  errno = error;
  return count == 0;
}

// Whether aFolder under /proc is that of a process rather than of one of its threads.
bool IsProcessFolder(int aFolder, DWORD aProcessId) {
  std::string status;
  if (!ReadText(aFolder, "status", status)) return false;
  // /proc/N also opens when N is a thread's number, but its Tgid line then names the owning
  // process and differs from N. The leading newline anchors the match to the start of a line, and
  // + 6 steps over the six characters matched.
  const size_t tgid = status.find("\nTgid:");
  return tgid != std::string::npos && std::strtoul(status.c_str() + tgid + 6, nullptr, 10) == aProcessId;
}

struct TModule {
  HMODULE Handle;
  std::string Path;
};

// The files of aFolder's process that hold code, at the start of their lowest mapping, the
// executable first.
bool ProcessModules(int aFolder, std::vector<TModule>& aModules) {
  char exe[4096];
  // readlinkat writes no NUL, so the path is built from the length it answers.
  const ssize_t exeLength = readlinkat(aFolder, "exe", exe, sizeof exe);
  std::string maps;
  if (exeLength <= 0 || !ReadText(aFolder, "maps", maps)) return false;
  const std::string executable(exe, static_cast<size_t>(exeLength));
  std::vector<TModule> found;     // by first mapping, in address order
  std::vector<std::string> code;  // files with an executable mapping
  size_t begin = 0;
  for (size_t end; (end = maps.find('\n', begin)) != std::string::npos; begin = end + 1) {
    const std::string line = maps.substr(begin, end - begin);
    uintptr_t start = 0;
    char perms[5] = {};
    // The end address is read but not stored, so a good line counts 2: "7f00a000-7f00b000 r-xp
    // ..." gives start 0x7f00a000 and perms "r-xp", whose third character marks code.
    if (std::sscanf(line.c_str(), "%" SCNxPTR "-%*x %4s", &start, perms) != 2) continue;
    // Anonymous memory and entries such as [heap] have no slash and belong to no file.
    const size_t slash = line.find('/');
    if (slash == std::string::npos) continue;
    const std::string path = line.substr(slash);
    if (perms[2] == 'x') code.push_back(path);
    // A file is usually mapped in several pieces. The lines come in ascending address order, so
    // the first piece seen is the lowest and gives the module's handle; later pieces can only add
    // the file to code.
    if (std::ranges::none_of(found, [&](const TModule& m) { return m.Path == path; }))
      found.push_back({reinterpret_cast<HMODULE>(start), path});
  }
  aModules.clear();
  // Drops files that are mapped only as data. This waits until all lines are read because the
  // executable piece of a file often follows its first one.
  for (const TModule& module : found)
    if (std::ranges::find(code, module.Path) != code.end()) aModules.push_back(module);
  const auto main = std::ranges::find(aModules, executable, &TModule::Path);
  if (main == aModules.end()) return false;
  // Brings the executable to the front and keeps the others in address order: [a, b, exe, c]
  // becomes [exe, a, b, c]. GetModuleFileNameExW relies on this for a nil module.
  std::rotate(aModules.begin(), main, main + 1);
  return true;
}

// The opened process of aProcess with aAccess granted; false with the last error set.
bool FindProcess(HANDLE aProcess, DWORD aAccess, TProcess& aFound) {
  TProcessTable& table = Table();
  std::lock_guard guard(table.Lock);
  const auto found = table.Processes.find(reinterpret_cast<uintptr_t>(aProcess));
  if (found == table.Processes.end()) return FailWith(ERROR_INVALID_HANDLE, false);
  // Every bit of aAccess must be granted; a handle opened with only one of two needed rights is
  // refused.
  if ((found->second.Access & aAccess) != aAccess) return FailWith(ERROR_ACCESS_DENIED, false);
  aFound = found->second;
  return true;
}

// The common first half of both module functions: it checks the handle, reads the modules and sets
// the last error on failure, so callers just return.
bool ModulesOf(HANDLE aProcess, std::vector<TModule>& aModules) {
  TProcess process;
  if (!FindProcess(aProcess, kModuleAccess, process)) return false;
  if (!ProcessModules(process.Folder, aModules)) return FailWith(ErrorFromErrno(errno, ERROR_ACCESS_DENIED), false);
  return true;
}

}  // namespace

HANDLE GetCurrentProcess() { return reinterpret_cast<HANDLE>(static_cast<intptr_t>(-1)); }

DWORD GetCurrentProcessId() { return static_cast<DWORD>(getpid()); }

namespace {

// Kept per thread, so neither number needs a lock.
struct TThreadIds {
  DWORD Override = 0;
  // The system's number, asked once per thread (0: not yet); a forked child asks anew.
  DWORD System = 0;
};
thread_local TThreadIds tThreadIds;

// Runs in a forked child, whose one thread has inherited the parent's cached number but has a
// number of its own.
void ForgetThreadId() { tThreadIds.System = 0; }

}  // namespace

DWORD GetCurrentThreadId() {
  TThreadIds& ids = tThreadIds;
  // The override is looked at first and leaves the cached number alone, so setting it back to 0
  // needs no new system call.
  if (ids.Override) return ids.Override;
  if (!ids.System) {
    // Registered before the first number is kept, so none outlives a fork.
    [[maybe_unused]] static const int forgottenInChild = pthread_atfork(nullptr, nullptr, ForgetThreadId);
    ids.System = static_cast<DWORD>(syscall(SYS_gettid));
  }
  return ids.System;
}

void SetCurrentThreadIdOverride(DWORD aId) { tThreadIds.Override = aId; }

BOOL IsWow64Process(HANDLE aProcess, BOOL* aWow64Process) {
  if (aProcess != GetCurrentProcess()) return FailWith(ERROR_INVALID_HANDLE, FALSE);
  if (!aWow64Process) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  // The arguments are checked before the hook is asked, so a hook cannot make a bad handle or a
  // nil result pointer succeed.
  if (const TWow64Hook hook = Wow64Hook().Get()) {
    const std::optional<BOOL> answer = hook();
    if (!answer) return FailWith(ERROR_INVALID_HANDLE, FALSE);
    *aWow64Process = *answer;
    return TRUE;
  }
  *aWow64Process = sizeof(void*) == 4 && RunsOn64BitMachine();
  return TRUE;
}

TWow64Hook SetWow64Hook(TWow64Hook aHook) { return Wow64Hook().Exchange(std::move(aHook)); }

// The rights asked for are only recorded here and tested when the handle is used. The inherit flag
// is ignored: the descriptor is opened close-on-exec.
HANDLE OpenProcess(DWORD aDesiredAccess, BOOL, DWORD aProcessId) {
  if (aProcessId == 0) return FailWith<HANDLE>(ERROR_INVALID_PARAMETER, nullptr);
  const std::string path = "/proc/" + std::to_string(aProcessId);
  const int folder = open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder < 0)
    return FailWith<HANDLE>(errno == ENOENT ? ERROR_INVALID_PARAMETER : ErrorFromErrno(errno, ERROR_ACCESS_DENIED),
                            nullptr);
  // Also fails when the process ended between the open and this check, as its status can then no
  // longer be read.
  if (!IsProcessFolder(folder, aProcessId)) {
    close(folder);
    return FailWith<HANDLE>(ERROR_INVALID_PARAMETER, nullptr);
  }
  TProcessTable& table = Table();
  std::lock_guard guard(table.Lock);
  const uintptr_t handle = table.Next;
  table.Next += 4;
  table.Processes.emplace(handle, TProcess{folder, aDesiredAccess});
  return reinterpret_cast<HANDLE>(handle);
}

// The entry leaves the table under the lock, so of two threads closing the same handle only one
// finds it and closes the descriptor.
bool CloseProcessHandle(HANDLE aObject) {
  TProcessTable& table = Table();
  int folder;
  {
    std::lock_guard guard(table.Lock);
    const auto found = table.Processes.find(reinterpret_cast<uintptr_t>(aObject));
    if (found == table.Processes.end()) return false;
    folder = found->second.Folder;
    table.Processes.erase(found);
  }
  close(folder);
  return true;
}

BOOL EnumProcesses(DWORD* aProcessIds, DWORD aSize, DWORD* aBytesReturned) {
  if (!aBytesReturned || (!aProcessIds && aSize)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  const TProcessIdsHook hook = ProcessIdsHook().Get();
  const std::vector<DWORD> ids = hook ? hook() : RunningProcessIds();
  // Only whole identifiers are written: a buffer of 10 bytes takes two of them and reports 8
  // bytes. A full buffer may therefore mean that there are more.
  const size_t count = std::min<size_t>(ids.size(), aSize / sizeof(DWORD));
  std::copy_n(ids.begin(), count, aProcessIds);
  *aBytesReturned = static_cast<DWORD>(count * sizeof(DWORD));
  return TRUE;
}

TProcessIdsHook SetProcessIdsHook(TProcessIdsHook aHook) { return ProcessIdsHook().Exchange(std::move(aHook)); }

// Unlike EnumProcesses, the size reported covers all modules, not just those written. With five
// modules, 8-byte handles and room for two, two are written and 40 is reported, so a caller can
// retry with a larger buffer.
BOOL EnumProcessModules(HANDLE aProcess, HMODULE* aModules, DWORD aSize, DWORD* aBytesNeeded) {
  if (!aBytesNeeded || (!aModules && aSize)) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  std::vector<TModule> modules;
  if (!ModulesOf(aProcess, modules)) return FALSE;
  const size_t count = std::min<size_t>(modules.size(), aSize / sizeof(HMODULE));
  for (size_t i = 0; i < count; ++i) aModules[i] = modules[i].Handle;
  *aBytesNeeded = static_cast<DWORD>(modules.size() * sizeof(HMODULE));
  return TRUE;
}

DWORD GetModuleFileNameExW(HANDLE aProcess, HMODULE aModule, LPWSTR aFileName, DWORD aSize) {
  if (!aFileName || aSize == 0) return FailWith<DWORD>(ERROR_INVALID_PARAMETER, 0);
  std::vector<TModule> modules;
  if (!ModulesOf(aProcess, modules)) return 0;
  // A handle matches only if it equals the lowest mapping of a module, as EnumProcessModules
  // answers it; an address inside the module is not found.
  const auto module = aModule ? std::ranges::find(modules, aModule, &TModule::Handle) : modules.begin();
  if (module == modules.end()) return FailWith<DWORD>(ERROR_INVALID_HANDLE, 0);
  const std::u16string path = Utf8ToUtf16(module->Path);
  // One unit is kept for the NUL, which is why aSize 0 is refused above: with aSize 5, "/bin/ls"
  // becomes "/bin" and the answer is 4.
  const size_t length = std::min<size_t>(path.size(), aSize - 1);
  std::copy_n(path.begin(), length, aFileName);
  aFileName[length] = u'\0';
  return static_cast<DWORD>(length);
}
