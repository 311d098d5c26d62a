#pragma once
// A display number that no server of this machine has, and the socket where its server would
// listen; on request a listener there that takes connections and never answers.
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdio>
#include <string>

class TUnusedDisplay {
 public:
  TUnusedDisplay() : name(":" + std::to_string(101000 + getpid() % 30000)), socketPath("/tmp/.X11-unix/X" + name.substr(1)) {}

  bool Listen() {
    mkdir("/tmp/.X11-unix", 01777);
    fListener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socketPath.c_str());
    return fListener >= 0 && bind(fListener, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
           listen(fListener, 4) == 0;
  }
  ~TUnusedDisplay() {
    if (fListener < 0) return;
    close(fListener);
    unlink(socketPath.c_str());
  }
  TUnusedDisplay(const TUnusedDisplay&) = delete;
  TUnusedDisplay& operator=(const TUnusedDisplay&) = delete;

  const std::string name;
  const std::string socketPath;

 private:
  int fListener = -1;
};
