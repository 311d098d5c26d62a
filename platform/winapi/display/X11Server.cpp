#include "platform/winapi/display/X11Server.h"

#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>

namespace {

using TClock = std::chrono::steady_clock;

constexpr unsigned kTcpPortBase = 6000;

int MillisecondsLeft(TClock::time_point aDeadline) {
  const auto left = std::chrono::ceil<std::chrono::milliseconds>(aDeadline - TClock::now()).count();
  return static_cast<int>(std::clamp<decltype(left)>(left, 0, INT_MAX));
}

// Whether aFd became ready for aEvents, or failed or hung up, before aDeadline.
bool ReadyBy(int aFd, short aEvents, TClock::time_point aDeadline) {
  pollfd fd{aFd, aEvents, 0};
  for (;;) {
    const int ready = poll(&fd, 1, MillisecondsLeft(aDeadline));
    if (ready != -1 || errno != EINTR) return ready > 0;
  }
}

class TSocket {
 public:
  explicit TSocket(int aFamily) : fFd(socket(aFamily, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0)) {}
  ~TSocket() {
    if (fFd >= 0) close(fFd);
  }
  TSocket(const TSocket&) = delete;
  TSocket& operator=(const TSocket&) = delete;

  int Fd() const { return fFd; }

 private:
  int fFd;
};

// The answer of the server at aAddress; none when no server is there.
std::optional<TServerAnswer> Ask(const sockaddr* aAddress, socklen_t aLength, TClock::time_point aDeadline) {
  const TSocket connection(aAddress->sa_family);
  if (connection.Fd() < 0) return std::nullopt;
  if (connect(connection.Fd(), aAddress, aLength) != 0) {
    // A local server whose queue of connections is full takes none now.
    if (errno == EAGAIN) return TServerAnswer::Silent;
    if (errno != EINPROGRESS) return std::nullopt;
    if (!ReadyBy(connection.Fd(), POLLOUT, aDeadline)) return TServerAnswer::Silent;
    int error = 0;
    socklen_t size = sizeof error;
    if (getsockopt(connection.Fd(), SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) return std::nullopt;
  }
  // The prefix's first byte is its byte order, 'B' or 'l'; the rest are versions and lengths. A
  // server that closed the connection meanwhile makes the write fail and the wait end at once.
  constexpr char kNoByteOrder[12] = {};
  (void)!send(connection.Fd(), kNoByteOrder, sizeof kNoByteOrder, MSG_NOSIGNAL);
  return ReadyBy(connection.Fd(), POLLIN, aDeadline) ? TServerAnswer::Answered : TServerAnswer::Silent;
}

// The local socket of display aNumber, by its name in the abstract namespace or its file.
std::optional<TServerAnswer> AskLocally(int aNumber, bool aAbstract, TClock::time_point aDeadline) {
  const std::string path = "/tmp/.X11-unix/X" + std::to_string(aNumber);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  const size_t start = aAbstract ? 1 : 0;  // an abstract name begins with a zero byte
  std::memcpy(address.sun_path + start, path.data(), path.size());
  const auto length = static_cast<socklen_t>(aAbstract ? offsetof(sockaddr_un, sun_path) + start + path.size()
                                                       : sizeof address);
  return Ask(reinterpret_cast<const sockaddr*>(&address), length, aDeadline);
}

std::optional<TServerAnswer> AskOverTcp(std::string aHost, int aNumber, TClock::time_point aDeadline) {
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICSERV;
  if (aHost.empty()) aHost = "localhost";
  // An IPv6 address may stand in brackets.
  if (aHost.size() > 2 && aHost.front() == '[' && aHost.back() == ']') {
    aHost = aHost.substr(1, aHost.size() - 2);
    hints.ai_family = AF_INET6;
    hints.ai_flags |= AI_NUMERICHOST;
  }
  // The port wraps at 16 bits, as Xlib's does.
  const std::string port = std::to_string(static_cast<uint16_t>(kTcpPortBase + static_cast<unsigned>(aNumber)));
  addrinfo* found = nullptr;
  if (getaddrinfo(aHost.c_str(), port.c_str(), &hints, &found) != 0) return std::nullopt;
  std::optional<TServerAnswer> answer;
  for (const addrinfo* address = found; address && !answer; address = address->ai_next)
    answer = Ask(address->ai_addr, address->ai_addrlen, aDeadline);
  freeaddrinfo(found);
  return answer;
}

}  // namespace

TServerAnswer AskX11Server(const char* aName, std::chrono::steady_clock::time_point aDeadline) {
  char* parsedHost = nullptr;
  int number = 0;
  if (!aName || !*aName || !xcb_parse_display(aName, &parsedHost, &number, nullptr))
    return TServerAnswer::Unreachable;
  const std::string host = parsedHost;
  std::free(parsedHost);
  std::optional<TServerAnswer> answer;
  if (host.empty() || host == "unix") {
    answer = AskLocally(number, true, aDeadline);
    if (!answer) answer = AskLocally(number, false, aDeadline);
  }
  if (!answer && host != "unix") answer = AskOverTcp(host, number, aDeadline);
  return answer.value_or(TServerAnswer::Unreachable);
}
