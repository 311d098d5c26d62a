#pragma once
// What the language manager, the window component and the language-aware controls share:
// form states, hot-key styles, caption records, the pack's error class and window messages.
#include <array>
#include <cstdint>

#include "platform/rtl/Exception.h"
#include "platform/rtl/RtlString.h"

// The editing state of a form's window component.
enum TZkWState : uint8_t { sEdit, sInsert, sBrowse, sSelect, sReset };
// A set of states: bit n stands for the state of ordinal n.
using TZkWStates = uint8_t;
constexpr TZkWStates ZkWAllStates = 0x1F;

enum TZkWHotKeyStyle : uint8_t { hksAlwaysActive, hksActiveWhenFocused };

// Ties one text of a control to a caption; a negative Id ties it to none.
struct TZkWCaptionData {
  int32_t Id = -1;
  String DefText;
  String Suffix;
};

// Caption identifiers of the five state names.
using TZkWStateIndices = std::array<int32_t, 5>;

class EZkWError : public Exception {
 public:
  using Exception::Exception;
};
