#include "platform/rtl/ShortCuts.h"

#include <string>

#include "platform/winapi/core/VirtualKeys.h"

namespace {

struct TKeyName {
  WORD Key;
  const char16_t* Name;
};

constexpr TKeyName kKeyNames[] = {
    {VK_BACK, u"BkSp"},   {VK_TAB, u"Tab"},        {VK_RETURN, u"Enter"},  {VK_ESCAPE, u"Esc"},
    {VK_SPACE, u"Space"}, {VK_PRIOR, u"PgUp"},     {VK_NEXT, u"PgDn"},     {VK_END, u"End"},
    {VK_HOME, u"Home"},   {VK_LEFT, u"Left"},      {VK_UP, u"Up"},         {VK_RIGHT, u"Right"},
    {VK_DOWN, u"Down"},   {VK_INSERT, u"Ins"},     {VK_DELETE, u"Del"},    {VK_MULTIPLY, u"Num *"},
    {VK_ADD, u"Num +"},   {VK_SUBTRACT, u"Num -"}, {VK_DECIMAL, u"Num Del"}, {VK_DIVIDE, u"Num /"},
    {VK_OEM_1, u";"},     {VK_OEM_PLUS, u"="},     {VK_OEM_COMMA, u","},   {VK_OEM_MINUS, u"-"},
    {VK_OEM_PERIOD, u"."}, {VK_OEM_2, u"/"},       {VK_OEM_3, u"`"},       {VK_OEM_4, u"["},
    {VK_OEM_5, u"\\"},    {VK_OEM_6, u"]"},        {VK_OEM_7, u"'"},
};

String KeyName(WORD aKey) {
  if ((aKey >= u'0' && aKey <= u'9') || (aKey >= u'A' && aKey <= u'Z')) return String(1, static_cast<char16_t>(aKey));
  if (aKey >= VK_NUMPAD0 && aKey <= VK_NUMPAD9) return String(1, static_cast<char16_t>(u'0' + aKey - VK_NUMPAD0));
  if (aKey >= VK_F1 && aKey <= VK_F24) {
    const std::string number = std::to_string(aKey - VK_F1 + 1);
    return u"F" + String(number.begin(), number.end());
  }
  for (const TKeyName& entry : kKeyNames)
    if (entry.Key == aKey) return entry.Name;
  return String();
}

}  // namespace

String ShortCutToText(TShortCut aShortCut) {
  const String name = KeyName(aShortCut & 0xFF);
  if (name.empty()) return String();
  String text;
  if (aShortCut & scShift) text += u"Shift+";
  if (aShortCut & scCtrl) text += u"Ctrl+";
  if (aShortCut & scAlt) text += u"Alt+";
  return text + name;
}
