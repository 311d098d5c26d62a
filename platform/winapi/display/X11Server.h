#pragma once
// Whether the X server of a display answers, asked without Xlib: a server that takes the
// connection and never answers would hold XOpenDisplay, and a thread left inside it, for ever.
#include <chrono>

enum class TServerAnswer : unsigned char {
  Answered,     // the server took the connection and reacted
  Silent,       // it did not by the deadline (or takes no connections now)
  Unreachable,  // no server could be reached where the display's name leads
};

// Connects where Xlib would for the display aName (for no host or "unix", the local socket, in
// the abstract namespace first, then TCP on localhost; TCP to the host otherwise, port 6000 plus
// the display's number) and sends a connection prefix of no byte order, which a server refuses at
// once, before any authorisation, by closing the connection. Waits for that until aDeadline.
TServerAnswer AskX11Server(const char* aName, std::chrono::steady_clock::time_point aDeadline);
