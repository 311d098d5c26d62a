#pragma once
// What the language manager, the window component and the language-aware controls share:
// form states, hot-key styles, caption records, the pack's error class and window messages.
#include <array>
#include <cstdint>
#include <string_view>

#include "platform/rtl/Events.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/Object.h"
#include "platform/rtl/RtlString.h"
#include "platform/rtl/ShortCuts.h"
#include "platform/winapi/user/Windows.h"

// The editing state of a form's window component.
enum TZkWState : uint8_t { sEdit, sInsert, sBrowse, sSelect, sReset };
// A set of states: bit n stands for the state of ordinal n.
using TZkWStates = uint8_t;
constexpr TZkWStates kZkWAllStates = 0x1F;

// The default state names, indexed by TZkWState.
constexpr std::array<std::u16string_view, 5> kZkWDefaultStateNames = {u"Edit", u"Insert", u"Browse", u"Select",
                                                                     u"Please wait..."};

enum TZkWHotKeyStyle : uint8_t { hksAlwaysActive, hksActiveWhenFocused };

// Ties one text of a control to a caption; a negative Id ties it to none.
struct TZkWCaptionData {
  int32_t Id = -1;
  String DefText;
  String Suffix;
};

// Caption identifiers of the five state names.
using TZkWStateIndices = std::array<int32_t, 5>;

// The handler supplies the control's whole entry in the hot-key line.
using TZkWGetHotKeyTextEvent = TMethodEvent<TObject*, String&>;
// The handler may change the enabled state that the control computed.
using TZkWStateChangeEvent = TMethodEvent<TObject*, bool&>;

class EZkWError : public Exception {
 public:
  using Exception::Exception;
};

// The pack's window messages. Most are delivered by direct dispatch to the control's own
// handler (Perform), without a window handle.
constexpr UINT WM_ZKW_STATECHANGED = WM_USER + 0x100 + 0x00;
constexpr UINT WM_ZKW_KEYDOWN = WM_USER + 0x100 + 0x01;  // WParam key code, LParam shift state
constexpr UINT WM_ZKW_GETHOTKEYTEXT = WM_USER + 0x100 + 0x02;  // LParam: the String being built
constexpr UINT WM_ZKW_HOTKEYCHANGED = WM_USER + 0x100 + 0x03;  // sent to the window component
constexpr UINT WM_ZKW_RIGHTSCHANGED = WM_USER + 0x100 + 0x04;
constexpr UINT WM_ZKW_ACTIVECONTROLCHANGED = WM_USER + 0x100 + 0x05;  // sent to window components
constexpr UINT WM_ZKW_DOHOTKEY = WM_USER + 0x100 + 0x06;
constexpr UINT WM_ZKW_UPDATELANGUAGE = WM_USER + 0x100 + 0x07;
constexpr UINT WM_ZKW_IDENTIFY = WM_USER + 0x100 + 0x08;  // a language-aware control answers 0x508
constexpr UINT WM_ZKW_SETCAPTION = WM_USER + 0x100 + 0x09;  // WParam text, LParam caption id
constexpr UINT WM_ZKW_SETHINT = WM_USER + 0x100 + 0x0A;
constexpr UINT WM_ZKW_SETHOTNAME = WM_USER + 0x100 + 0x0B;
constexpr UINT WM_ZKW_GETCAPTIONDATA = WM_USER + 0x100 + 0x0C;  // answers a TZkWCaptionData*
constexpr UINT WM_ZKW_GETHINTDATA = WM_USER + 0x100 + 0x0D;
constexpr UINT WM_ZKW_GETHOTNAMEDATA = WM_USER + 0x100 + 0x0E;
constexpr UINT WM_ZKW_GETWINDOW = WM_USER + 0x100 + 0x0F;  // answers the window component
constexpr UINT WM_ZKW_GETMAIN = WM_USER + 0x100 + 0x10;  // answers the language manager

// Separates the entries of a form's hot-key line.
constexpr std::u16string_view kZkWHotKeySeparator = u"   ";

// Whether aControl is a control that answers WM_ZKW_IDENTIFY as a language-aware one does.
bool IsZkWControl(TObject* aControl);

// One entry of a form's hot-key line: "<" key text "> " name, then the separator.
String HotKeyText(TShortCut aShortCut, const String& aName);
