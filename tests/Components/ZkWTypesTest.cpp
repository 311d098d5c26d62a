// Telling language-aware controls apart, and hot-key entries.
#include <gtest/gtest.h>

#include "Components/uZkWTypes.h"
#include "platform/vcl/Controls.h"
#include "platform/winapi/core/VirtualKeys.h"

namespace {

// Answers WM_ZKW_IDENTIFY with aAnswer, as a language-aware control answers it with 0x508.
class TIdentifying : public TControl {
 public:
  explicit TIdentifying(LRESULT aAnswer) : TControl(nullptr), fAnswer(aAnswer) {}

  void Dispatch(TMessage& aMessage) override {
    static constexpr TMessageHandler<TIdentifying> kHandlers[] = {{WM_ZKW_IDENTIFY, &TIdentifying::Identify}};
    DispatchWith<TControl>(*this, kHandlers, aMessage);
  }

 private:
  void Identify(TMessage& aMessage) { aMessage.Result = fAnswer; }
  LRESULT fAnswer;
};

TEST(ZkWTypes, MessageNumbers) {
  EXPECT_EQ(WM_ZKW_STATECHANGED, 0x500u);
  EXPECT_EQ(WM_ZKW_IDENTIFY, 0x508u);
  EXPECT_EQ(WM_ZKW_GETMAIN, 0x510u);
}

TEST(ZkWTypes, IsZkWControl) {
  TComponent component(nullptr);
  TControl plain(nullptr);
  TIdentifying zkw(0x508);
  TIdentifying other(1);
  EXPECT_FALSE(IsZkWControl(nullptr));
  EXPECT_FALSE(IsZkWControl(&component));
  EXPECT_FALSE(IsZkWControl(&plain));
  EXPECT_FALSE(IsZkWControl(&other));
  EXPECT_TRUE(IsZkWControl(&zkw));
}

TEST(ZkWTypes, HotKeyText) {
  const TShortCut f2 = VK_F1 + 1;
  const TShortCut ctrlS = scCtrl | 'S';
  EXPECT_EQ(HotKeyText(f2, u"Save"), u"<F2> Save   ");
  EXPECT_EQ(HotKeyText(f2, u""), u"<F2>    ");
  EXPECT_EQ(HotKeyText(f2, u"Save") + HotKeyText(ctrlS, u"Print"), u"<F2> Save   <Ctrl+S> Print   ");
}

}  // namespace
