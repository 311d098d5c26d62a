#pragma once
// Targets that are not plain files, made by the test: named pipes read by a thread of the test,
// private device nodes, and another user for the process while a scope lasts.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>

// The user and group that tests run as when they must not be root.
constexpr uid_t kNobodyUser = 65534;
constexpr gid_t kNobodyGroup = 65534;

// Makes a character device node at aPath for the device aMajor:aMinor; answers why not when it
// cannot (empty when it did).
inline std::string MakeCharDevice(const std::string& aPath, unsigned aMajor, unsigned aMinor) {
  if (mknod(aPath.c_str(), S_IFCHR | 0666, makedev(aMajor, aMinor)) != 0)
    return std::string("making a device node needs root: ") + std::strerror(errno);
  const int fd = open(aPath.c_str(), O_WRONLY | O_NOCTTY);
  if (fd < 0) return std::string("the temporary folder refuses devices: ") + std::strerror(errno);
  close(fd);
  return {};
}

// Two symbolic links in aFolder, loop1 and loop2, that name each other.
inline void MakeLinkLoop(const std::filesystem::path& aFolder) {
  std::filesystem::create_symlink("loop2", aFolder / "loop1");
  std::filesystem::create_symlink("loop1", aFolder / "loop2");
}

inline bool IsCharDevice(const std::string& aPath) {
  struct stat info;
  return lstat(aPath.c_str(), &info) == 0 && S_ISCHR(info.st_mode);
}

inline bool IsFifo(const std::string& aPath) {
  struct stat info;
  return lstat(aPath.c_str(), &info) == 0 && S_ISFIFO(info.st_mode);
}

// A named pipe at aPath whose bytes a thread reads until the writer closes it.
class TFifoReader {
 public:
  explicit TFifoReader(std::string aPath) : fPath(std::move(aPath)) {
    fMade = mkfifo(fPath.c_str(), 0666) == 0;
    if (fMade) fThread = std::thread([this] { ReadAll(); });
  }
  TFifoReader(const TFifoReader&) = delete;
  TFifoReader& operator=(const TFifoReader&) = delete;
  // Ends a read still waiting for a writer.
  ~TFifoReader() { Bytes(); }

  bool Made() const { return fMade; }
  // What was read, once the writer has closed the pipe (or, when none came, nothing).
  const std::string& Bytes() {
    if (fThread.joinable()) {
      const int fd = open(fPath.c_str(), O_WRONLY | O_NONBLOCK);
      if (fd >= 0) close(fd);
      fThread.join();
    }
    return fBytes;
  }

 private:
  void ReadAll() {
    const int fd = open(fPath.c_str(), O_RDONLY);
    if (fd < 0) return;
    char buffer[4096];
    for (ssize_t count; (count = read(fd, buffer, sizeof buffer)) > 0;) fBytes.append(buffer, static_cast<size_t>(count));
    close(fd);
  }

  std::string fPath;
  bool fMade = false;
  std::string fBytes;
  std::thread fThread;
};

// The process's effective user is nobody for one scope; Active() is false unless it runs as
// root, which alone can switch there and back.
class TNobodyScope {
 public:
  TNobodyScope() {
    fActive = geteuid() == 0 && setegid(kNobodyGroup) == 0;
    if (fActive && seteuid(kNobodyUser) != 0) {
      setegid(0);
      fActive = false;
    }
  }
  TNobodyScope(const TNobodyScope&) = delete;
  TNobodyScope& operator=(const TNobodyScope&) = delete;
  ~TNobodyScope() {
    if (!fActive) return;
    if (seteuid(0) != 0 || setegid(0) != 0) std::abort();
  }
  bool Active() const { return fActive; }

 private:
  bool fActive = false;
};
