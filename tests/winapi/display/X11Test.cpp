// A real display: each test starts Xvfb on a free display of its own, runs the window probe on
// it and drives it with xdotool as a user would.
#include "tests/support/XvfbDisplay.h"
// After GoogleTest and Xlib: the display's own header does not name X.
#include <dirent.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/winapi/display/X11.h"
#include "platform/winapi/display/X11Server.h"
#include "tests/support/UnusedDisplay.h"

namespace {

class X11 : public TXvfbTest {
 protected:
  const std::string probe = std::string(ZK_BIN_DIR) + "/test_probe_window";
};

TEST_F(X11, ARealWindowTakesAClickAKeyAndTheCloseButton) {
  TChild window({probe}, display, true);
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  ASSERT_EQ(std::sscanf(window.Line().c_str(), "ready %d %d %d %d", &x, &y, &width, &height), 4);
  // The server's screen is the monitor, and the window stands where it asked to.
  EXPECT_EQ(width, 1024);
  EXPECT_EQ(height, 768);
  EXPECT_EQ(x, 40 + 4);
  EXPECT_EQ(y, 30 + 4 + 19);
  ClickAt(x + 10, y + 20);
  EXPECT_EQ(window.Line(), "down 10 20");
  Xdotool({"key", "a"});
  EXPECT_EQ(window.Line(), "key 65");
  EXPECT_EQ(window.Line(), "char a");
  const std::string id = Xdotool({"search", "--name", "^Zk probe$"});
  ASSERT_FALSE(id.empty());
  SendDeleteWindow(std::stoul(id));
  EXPECT_EQ(window.Line(), "close");
  EXPECT_EQ(window.Wait(), 0);
}

TEST_F(X11, AMessageBoxIsAnsweredByTheKeysPressedOnIt) {
  TChild window({probe, "box"}, display, true);
  ASSERT_EQ(window.Line().rfind("ready ", 0), 0u);
  // Esc answers Cancel; Tab moves from the default Yes to No, which Enter presses. Keys typed
  // once a box is there reach it: its button has the focus before the box reads any input.
  Xdotool({"search", "--sync", "--name", "^Zk probe box 1$"});
  Xdotool({"key", "Escape"});
  EXPECT_EQ(window.Line(), "answer 2");
  Xdotool({"search", "--sync", "--name", "^Zk probe box 2$"});
  Xdotool({"key", "Tab", "Return"});
  EXPECT_EQ(window.Line(), "answer 7");
  EXPECT_EQ(window.Wait(), 0);
}

// A server whose physical size says 100 pixels per inch.
class X11Resources : public TXvfbTest {
 protected:
  X11Resources() { serverOptions = {"-dpi", "100"}; }
};

TEST_F(X11Resources, TheMonitorTakesItsPixelsPerInchFromXftDpi) {
  if (!OnPath("xrdb")) GTEST_SKIP() << "xrdb is not installed (scripts/setup.sh installs it)";
  const struct {
    const char* resources;
    UINT ppi;
  } cases[] = {
      {"", 96},  // not the server's 100
      {"Xft.dpi: 144\n", 144},
      {"Xft.dpi: 120.4\n", 120},
      {"Xft.antialias: 1\nXft.dpi: 100\n", 100},
      {"Xft.dpi: 0\n", 96},
      {"Xft.dpi: -120\n", 96},
      {"Xft.dpi: 5000\n", 96},
      {"Xft.dpi: many\n", 96},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resources);
    ASSERT_TRUE(LoadResources(c.resources));
    TDisplayProblem problem = TDisplayProblem::NoProblem;
    const auto x11 = CreateX11Display(display.c_str(), problem);
    ASSERT_NE(x11, nullptr);
    const auto monitors = x11->Monitors();
    ASSERT_EQ(monitors.size(), 1u);
    EXPECT_EQ(monitors[0].PixelsPerInch, c.ppi);
    EXPECT_EQ(monitors[0].Bounds.right, 1024);
  }
}

// Where Xlib would connect: a server that is there answers at once, a listener that never answers
// is silent until the deadline, and where nothing listens nothing is reached.
TEST_F(X11, TheServerIsAskedWhereXlibWouldConnect) {
  TUnusedDisplay silent;
  ASSERT_TRUE(silent.Listen());
  using namespace std::chrono_literals;
  const struct {
    std::string name;
    TServerAnswer answer;
  } cases[] = {
      {display, TServerAnswer::Answered},
      {display + ".0", TServerAnswer::Answered},
      {"unix" + display, TServerAnswer::Answered},
      {"localhost" + display, TServerAnswer::Unreachable},  // the server takes no TCP connections
      {"unix" + silent.name + "1", TServerAnswer::Unreachable},
      {"no display", TServerAnswer::Unreachable},
      {silent.name, TServerAnswer::Silent},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Far longer than any answer takes; the silent listener is left sooner.
    const auto wait = c.answer == TServerAnswer::Silent ? 200ms : 60000ms;
    EXPECT_EQ(AskX11Server(c.name.c_str(), std::chrono::steady_clock::now() + wait), c.answer);
  }
}

// The threads of this process.
size_t ThreadCount() {
  size_t count = 0;
  if (DIR* tasks = opendir("/proc/self/task")) {
    while (const dirent* entry = readdir(tasks))
      if (entry->d_name[0] != '.') ++count;
    closedir(tasks);
  }
  return count;
}

// A display that takes the connection and never answers is given up after 5 seconds, and no
// thread is left inside Xlib: the X libraries free at exit what it would hold.
TEST(X11WithoutAnswer, TheDisplayIsGivenUpWithNoThreadLeftBehind) {
  TUnusedDisplay silent;
  ASSERT_TRUE(silent.Listen());
  const size_t threads = ThreadCount();
  TDisplayProblem problem = TDisplayProblem::NoProblem;
  EXPECT_EQ(CreateX11Display(silent.name.c_str(), problem), nullptr);
  EXPECT_EQ(problem, TDisplayProblem::NoAnswer);
  EXPECT_EQ(ThreadCount(), threads);
}

// A shown window on a server that then goes.
class X11ServerGone : public TXvfbTest {
 protected:
  void SetUp() override {
    TXvfbTest::SetUp();
    if (IsSkipped()) return;
    TDisplayProblem problem = TDisplayProblem::NoProblem;
    x11 = CreateX11Display(display.c_str(), problem);
    ASSERT_NE(x11, nullptr);
    ASSERT_TRUE(x11->Create(wnd, RECT{10, 10, 110, 60}, u"Zk gone", 0));
    x11->Show(wnd, true);
    EndServer();
  }

  // Once lost, the display reports Lost once and does nothing more.
  void ExpectLostAndIdle() {
    EXPECT_TRUE(x11->Lost());
    TDisplayEvent event;
    ASSERT_TRUE(x11->NextEvent(event, 0));
    EXPECT_EQ(event.kind, TDisplayEventKind::Lost);
    EXPECT_FALSE(x11->NextEvent(event, 0));
    EXPECT_FALSE(x11->Create(other, RECT{0, 0, 10, 10}, u"Zk other", 0));
    x11->Show(other, true);
    x11->Activate(wnd);
    EXPECT_TRUE(x11->Monitors().empty());
  }

  // Kept for the process's life, as the process keeps its display: a connection found broken is
  // never closed, and Xlib's blocks for it stay.
  void TearDown() override {
    static auto* kept = new std::vector<std::unique_ptr<TDisplay>>;
    if (x11) kept->push_back(std::move(x11));
  }

  const HWND wnd = reinterpret_cast<HWND>(uintptr_t{1});
  const HWND other = reinterpret_cast<HWND>(uintptr_t{2});
  std::unique_ptr<TDisplay> x11;
};

// The loss found by a request that waits for the server's reply.
TEST_F(X11ServerGone, ARequestFindsTheDisplayLost) {
  x11->Activate(wnd);
  ExpectLostAndIdle();
}

// The loss found while waiting for events: the window's events come first.
TEST_F(X11ServerGone, TheWaitForEventsFindsTheDisplayLost) {
  TDisplayEvent event;
  for (int events = 0; events < 100 && x11->NextEvent(event, 60000) && event.kind != TDisplayEventKind::Lost;)
    ++events;
  EXPECT_EQ(event.kind, TDisplayEventKind::Lost);
  EXPECT_TRUE(x11->Lost());
  EXPECT_FALSE(x11->NextEvent(event, 0));
}

}  // namespace
