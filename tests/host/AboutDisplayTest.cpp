// kvhost about on displays that are there, that go away while the box is shown, that cannot be
// opened or that never answer; each run bounded, so that a hang fails the test.
#include <gtest/gtest.h>
#include <gmock/gmock.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/support/RegistryScope.h"
#include "tests/support/RegistryValues.h"
#include "tests/support/UnusedDisplay.h"
#include "tests/support/XvfbDisplay.h"

using testing::ElementsAre;
using testing::StartsWith;

namespace {

constexpr const char* kRootLine = "Registry root: HKEY_CURRENT_USER\\Software\\Kvhost\\Kalvo";
constexpr const char* kBoxName = "^About\\.\\.\\.$";
// Far more than any run takes.
constexpr int kRunSeconds = 60;

const std::string kKvhost = std::string(ZK_BIN_DIR) + "/kvhost";

struct TGeometry {
  std::string window;
  int x = -1, y = -1, width = -1, height = -1;
};

// A server whose physical size says 100 pixels per inch.
class AboutOnXvfb : public TXvfbTest {
 protected:
  AboutOnXvfb() { serverOptions = {"-dpi", "100"}; }

  // The box's window on the screen, once it is shown (it is placed and scaled before).
  TGeometry BoxGeometry() {
    TChild tool({"xdotool", "search", "--sync", "--onlyvisible", "--name", kBoxName, "getwindowgeometry", "--shell",
                 "%1"},
                display, true);
    TGeometry geometry;
    for (const std::string& line : tool.Lines()) {
      if (line.starts_with("WINDOW=")) geometry.window = line.substr(7);
      std::sscanf(line.c_str(), "X=%d", &geometry.x);
      std::sscanf(line.c_str(), "Y=%d", &geometry.y);
      std::sscanf(line.c_str(), "WIDTH=%d", &geometry.width);
      std::sscanf(line.c_str(), "HEIGHT=%d", &geometry.height);
    }
    EXPECT_EQ(tool.WaitAtMost(kRunSeconds), 0);
    return geometry;
  }
  // Escape typed once the box has the keyboard.
  void CloseBox(const std::string& aWindow) {
    Xdotool({"windowfocus", "--sync", aWindow});
    Xdotool({"key", "Escape"});
  }
};

// The screen's pixels per inch come from Xft.dpi (96 without it, whatever the server's physical
// size says); the box is scaled to them and, shown and closed again and again, stays where it
// was: its first, centred place comes back within a pixel (it is stored at 96 pixels per inch),
// then exactly.
TEST_F(AboutOnXvfb, TheBoxTakesXftDpiAndStaysWhereItWas) {
  if (!OnPath("xrdb")) GTEST_SKIP() << "xrdb is not installed (scripts/setup.sh installs it)";
  const struct {
    const char* resources;
    int width, height;
  } cases[] = {
      {"", 431, 170},
      {"Xft.dpi: 100\n", 449, 177},
      {"Xft.dpi: 144\n", 647, 255},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.resources);
    const TRegistryScope registry;
    ASSERT_TRUE(LoadResources(c.resources));
    std::vector<TGeometry> shown;
    for (int i = 0; i < 3; ++i) {
      TChild kvhost({kKvhost, "about"}, display, true, -1, true);
      shown.push_back(BoxGeometry());
      CloseBox(shown.back().window);
      EXPECT_EQ(kvhost.WaitAtMost(kRunSeconds), 0);
      EXPECT_THAT(kvhost.Lines(), ElementsAre(StartsWith(kRootLine))) << "nothing else said";
    }
    EXPECT_EQ(shown[0].width, c.width);
    EXPECT_EQ(shown[0].height, c.height);
    EXPECT_LE(std::abs(shown[1].x - shown[0].x), 1);
    EXPECT_LE(std::abs(shown[1].y - shown[0].y), 1);
    EXPECT_EQ(shown[2].x, shown[1].x);
    EXPECT_EQ(shown[2].y, shown[1].y);
  }
}

TEST_F(AboutOnXvfb, AServerThatGoesEndsKvhostWithOneLine) {
  const TRegistryScope registry;
  TChild kvhost({kKvhost, "about"}, display, true, -1, true);
  ASSERT_NE(BoxGeometry().width, -1);
  EndServer();
  EXPECT_EQ(kvhost.WaitAtMost(kRunSeconds), 1);
  EXPECT_THAT(kvhost.Lines(), ElementsAre(StartsWith(kRootLine), "kvhost: the connection to the display " + display +
                                                                     " was lost"));
}

// Without a display to show it on, the box is shown headless (and closed once it is painted),
// and kvhost says why in one line.
TEST(AboutWithoutAUsableDisplay, TheBoxIsShownHeadlessAndKvhostSaysWhy) {
  const TRegistryScope registry;
  TUnusedDisplay unused;
  ASSERT_NE(access(unused.socketPath.c_str(), F_OK), 0) << unused.socketPath;
  {
    TChild kvhost({kKvhost, "about"}, unused.name, true, -1, true);
    EXPECT_EQ(kvhost.WaitAtMost(kRunSeconds), 0);
    EXPECT_THAT(kvhost.Lines(),
                ElementsAre("kvhost: the display " + unused.name + " cannot be opened; the box is shown headless",
                            StartsWith(kRootLine)));
  }
  ASSERT_TRUE(unused.Listen());
  TChild kvhost({kKvhost, "about"}, unused.name, true, -1, true);
  EXPECT_EQ(kvhost.WaitAtMost(kRunSeconds), 0);
  EXPECT_THAT(kvhost.Lines(), ElementsAre("kvhost: the display " + unused.name +
                                              " did not answer within 5 seconds; the box is shown headless",
                                          StartsWith(kRootLine)));
  EXPECT_GE(StoredDword(u"Software\\Kvhost\\Kalvo\\Window Sizes\\fAbout", u"Left"), 0) << "closed as it is headless";
}

}  // namespace
