/*
 * Checks the text shown for a shortcut, a key code combined with modifier flags by OR.
 */
#include <gtest/gtest.h>

#include "platform/rtl/ShortCuts.h"
#include "platform/winapi/core/VirtualKeys.h"

TEST(ShortCutToText, ModifiersThenTheKeyName) {
  struct TCase {
    TShortCut ShortCut;
    String Text;
  };
  // Modifiers appear in the order Shift, Ctrl, Alt. A key without a name empties the whole text:
  // Ctrl with 0x07 gives "", not "Ctrl+".
  const TCase cases[] = {
      {VK_F1 + 1, u"F2"},
      {VK_F24, u"F24"},
      {scCtrl | 'S', u"Ctrl+S"},
      {scShift | scCtrl | scAlt | VK_DELETE, u"Shift+Ctrl+Alt+Del"},
      {scAlt | '7', u"Alt+7"},
      {VK_RETURN, u"Enter"},
      {VK_ESCAPE, u"Esc"},
      {VK_SPACE, u"Space"},
      {VK_BACK, u"BkSp"},
      {VK_NEXT, u"PgDn"},
      {VK_INSERT, u"Ins"},
      {VK_NUMPAD0 + 5, u"5"},
      {VK_ADD, u"Num +"},
      {VK_OEM_COMMA, u","},
      {0, u""},
      {scCtrl, u""},
      {scCtrl | 0x07, u""},
  };
  for (const TCase& c : cases) EXPECT_EQ(ShortCutToText(c.ShortCut), c.Text) << c.ShortCut;
}
