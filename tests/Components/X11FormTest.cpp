// The pack's controls on a real display: the form probe on an Xvfb of the test's own, driven
// with xdotool as a user would.
#include <algorithm>
#include <cstdio>
#include <string>

#include "tests/support/XvfbDisplay.h"

namespace {

struct TPlaces {
  int labelX = 0, labelY = 0, labelWidth = 0, labelHeight = 0;
  int linkX = 0, linkY = 0;
  int buttonX = 0, buttonY = 0;
};

class X11Form : public TXvfbTest {
 protected:
  // The probe's places of the form that it shows now, read up to its "ready".
  static TPlaces Places(TChild& aProbe) {
    TPlaces places;
    EXPECT_EQ(std::sscanf(aProbe.Line().c_str(), "label %d %d %d %d", &places.labelX, &places.labelY,
                          &places.labelWidth, &places.labelHeight),
              4);
    EXPECT_EQ(std::sscanf(aProbe.Line().c_str(), "link %d %d", &places.linkX, &places.linkY), 2);
    EXPECT_EQ(std::sscanf(aProbe.Line().c_str(), "button %d %d", &places.buttonX, &places.buttonY), 2);
    EXPECT_EQ(aProbe.Line(), "ready");
    return places;
  }

  const std::string probe = std::string(ZK_BIN_DIR) + "/test_probe_form";
};

TEST_F(X11Form, ALinkAndTheCancelButtonTakeClicksAndEscapeCancelsTheForm) {
  TChild form({probe}, display, true);
  const TPlaces places = Places(form);
  // What is on the screen is the form's raster: the label's red text, the button's picture.
  const auto label = ScreenPixels(places.labelX, places.labelY, places.labelWidth, places.labelHeight);
  EXPECT_GT(std::count(label.begin(), label.end(), 0xFF0000ul), 0);
  EXPECT_EQ(ScreenPixels(places.buttonX, places.buttonY, 1, 1), std::vector<unsigned long>{0xC06030});
  ClickAt(places.linkX, places.linkY);
  EXPECT_EQ(form.Line(), "open http://example.org");
  ClickAt(places.buttonX, places.buttonY);
  EXPECT_EQ(form.Line(), "press DPHFAE");
  EXPECT_EQ(form.Line(), "click HFAE");
  EXPECT_EQ(form.Line(), "result 2");  // mrCancel
  // Shown again, with the focus back on the button; Esc presses it as the cancel button.
  Places(form);
  Xdotool({"key", "Escape"});
  EXPECT_EQ(form.Line(), "click FAE");
  EXPECT_EQ(form.Line(), "result 2");
  EXPECT_EQ(form.Wait(), 0);
}

}  // namespace
