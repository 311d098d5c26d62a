#pragma once
// A real display for a test: Xvfb started on a free display (depth 24) of the test's own, child
// programs run on it, xdotool driving them as a user would, resources set with xrdb and the
// screen's pixels read back. Tests skip without Xvfb or xdotool.
#include <gtest/gtest.h>
// After GoogleTest, whose names the X headers' macros would take.
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

inline bool OnPath(const std::string& aProgram) {
  const char* path = std::getenv("PATH");
  std::string folders = path ? path : "";
  for (size_t start = 0; start <= folders.size();) {
    const size_t end = std::min(folders.find(':', start), folders.size());
    if (access((folders.substr(start, end - start) + "/" + aProgram).c_str(), X_OK) == 0) return true;
    start = end + 1;
  }
  return false;
}

// A child process, its standard output (with its standard error when asked for too) readable line
// by line when asked for.
class TChild {
 public:
  TChild(const std::vector<std::string>& aArgv, const std::string& aDisplay, bool aReadOutput, int aKeepFd = -1,
         bool aReadErrors = false) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e)
      if (std::strncmp(*e, "DISPLAY=", 8) != 0) env.emplace_back(*e);
    if (!aDisplay.empty()) env.push_back("DISPLAY=" + aDisplay);
    std::vector<char*> envp;
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<char*> argv;
    for (const auto& a : aArgv) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    int out[2] = {-1, -1};
    if (aReadOutput && pipe(out) == 0) {
      posix_spawn_file_actions_adddup2(&actions, out[1], 1);
      if (aReadErrors) posix_spawn_file_actions_adddup2(&actions, out[1], 2);
      posix_spawn_file_actions_addclose(&actions, out[0]);
    }
    for (int fd = 3; fd < 64; ++fd)
      if (fd != aKeepFd && fd != out[1]) posix_spawn_file_actions_addclose(&actions, fd);
    if (posix_spawnp(&fPid, argv[0], &actions, nullptr, argv.data(), envp.data()) != 0) fPid = -1;
    posix_spawn_file_actions_destroy(&actions);
    if (out[1] >= 0) {
      close(out[1]);
      fOutput = fdopen(out[0], "r");
    }
  }
  TChild(const TChild&) = delete;
  TChild& operator=(const TChild&) = delete;
  ~TChild() {
    if (fPid > 0 && !fReaped) {
      kill(fPid, SIGTERM);
      Wait();
    }
    if (fOutput) fclose(fOutput);
  }

  bool Started() const { return fPid > 0; }
  // The next line without its line feed; empty at the end.
  std::string Line() {
    char* line = nullptr;
    size_t size = 0;
    const ssize_t length = fOutput ? getline(&line, &size, fOutput) : -1;
    std::string text = length > 0 ? std::string(line, static_cast<size_t>(length)) : "";
    free(line);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }
  // The rest of the output, line by line, up to its end or an empty line.
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    for (std::string line = Line(); !line.empty(); line = Line()) lines.push_back(line);
    return lines;
  }
  int Wait() {
    int status = -1;
    if (fPid > 0 && !fReaped && waitpid(fPid, &status, 0) == fPid) Reaped(status);
    return fStatus;
  }
  // Waits aSeconds at most, so that a child that hangs fails a test instead of holding it: one
  // still running then is killed and answers -2.
  int WaitAtMost(int aSeconds) {
    for (int step = 0; fPid > 0 && !fReaped && step < aSeconds * 20; ++step) {
      int status = -1;
      if (waitpid(fPid, &status, WNOHANG) == fPid) Reaped(status);
      else usleep(50000);
    }
    if (fPid <= 0 || fReaped) return fStatus;
    kill(fPid, SIGKILL);
    Wait();
    return -2;
  }

 private:
  void Reaped(int aStatus) {
    fReaped = true;
    fStatus = WIFEXITED(aStatus) ? WEXITSTATUS(aStatus) : -1;
  }

  pid_t fPid = -1;
  bool fReaped = false;
  int fStatus = -1;
  FILE* fOutput = nullptr;
};

class TXvfbTest : public testing::Test {
 protected:
  // Options of the server besides the display and its screen, set before SetUp.
  std::vector<std::string> serverOptions;

  void SetUp() override {
    for (const char* tool : {"Xvfb", "xdotool"})
      if (!OnPath(tool)) GTEST_SKIP() << tool << " is not installed (scripts/setup.sh installs it)";
    // A display number of this process's own, the next one while another server holds it: the
    // server writes its number to the pipe once it is up, or ends (and the pipe with it). It
    // keeps its resources when its last client goes, as a desktop's server does.
    for (int attempt = 0; attempt < 20 && display.empty(); ++attempt) {
      const int number = 200 + static_cast<int>(getpid() % 5000) * 20 + attempt;
      int ready[2];
      ASSERT_EQ(pipe(ready), 0);
      std::vector<std::string> argv{"Xvfb", ":" + std::to_string(number), "-displayfd", std::to_string(ready[1]),
                                    "-screen", "0", "1024x768x24", "-nolisten", "tcp", "-noreset"};
      argv.insert(argv.end(), serverOptions.begin(), serverOptions.end());
      auto server = std::make_unique<TChild>(argv, "", false, ready[1]);
      close(ready[1]);
      // The number and a line feed, maybe in two writes: the pipe stays open until both came.
      std::string written;
      char c;
      while (written.find('\n') == std::string::npos && read(ready[0], &c, 1) == 1) written += c;
      close(ready[0]);
      if (!server->Started() || written.find('\n') == std::string::npos) continue;
      fServer = std::move(server);
      display = ":" + std::to_string(number);
    }
    if (display.empty()) GTEST_SKIP() << "Xvfb did not start on a free display";
  }

  // Runs xdotool with aArguments on the display and waits for it; answers its first line.
  std::string Xdotool(std::vector<std::string> aArguments) {
    aArguments.insert(aArguments.begin(), "xdotool");
    TChild tool(aArguments, display, true);
    const std::string line = tool.Line();
    EXPECT_EQ(tool.Wait(), 0) << aArguments[1];
    return line;
  }

  // Ends the server, as when the X server is shut down under its clients.
  void EndServer() { fServer.reset(); }

  // Loads aResources ("Name: value" lines) into the server's resource database with xrdb, or
  // empties it for none; false when xrdb is not installed or fails.
  bool LoadResources(const std::string& aResources) {
    if (!OnPath("xrdb")) return false;
    const std::string file = testing::TempDir() + "resources." + std::to_string(getpid());
    std::ofstream(file) << aResources;
    TChild tool({"xrdb", "-nocpp", "-load", file}, display, false);
    const bool loaded = tool.Wait() == 0;
    std::remove(file.c_str());
    return loaded;
  }

  // A click of the first button at (aX, aY) of the screen.
  void ClickAt(int aX, int aY) { Xdotool({"mousemove", std::to_string(aX), std::to_string(aY), "click", "1"}); }

  // What a window manager sends for the close button.
  void SendDeleteWindow(unsigned long aWindow) {
    ::Display* x = XOpenDisplay(display.c_str());
    ASSERT_NE(x, nullptr);
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = aWindow;
    event.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
    XSendEvent(x, aWindow, False, NoEventMask, &event);
    XCloseDisplay(x);
  }

  // The screen's pixels of the rectangle at (aX, aY) of aWidth × aHeight, row by row, as
  // 0xRRGGBB; none when they cannot be read.
  std::vector<unsigned long> ScreenPixels(int aX, int aY, int aWidth, int aHeight) {
    std::vector<unsigned long> pixels;
    ::Display* x = XOpenDisplay(display.c_str());
    if (!x) return pixels;
    if (XImage* image = XGetImage(x, DefaultRootWindow(x), aX, aY, static_cast<unsigned>(aWidth),
                                  static_cast<unsigned>(aHeight), AllPlanes, ZPixmap)) {
      for (int row = 0; row < aHeight; ++row)
        for (int column = 0; column < aWidth; ++column) pixels.push_back(XGetPixel(image, column, row) & 0xFFFFFF);
      XDestroyImage(image);
    }
    XCloseDisplay(x);
    return pixels;
  }

  std::string display;

 private:
  std::unique_ptr<TChild> fServer;
};

