#pragma once
// The types, parts and states of the visual-styles library, for its users and itself.
#include "platform/winapi/user/Windows.h"
#include "platform/winapi/gdi/Gdi.h"

using HTHEME = uintptr_t;  // 0: none

// Parts and states of the "BUTTON" class.
constexpr int BP_PUSHBUTTON = 1;
constexpr int PBS_NORMAL = 1;
constexpr int PBS_HOT = 2;
constexpr int PBS_PRESSED = 3;
constexpr int PBS_DISABLED = 4;
constexpr int PBS_DEFAULTED = 5;

// Parts and states of the "TOOLBAR" class.
constexpr int TP_BUTTON = 1;
constexpr int TS_NORMAL = 1;
constexpr int TS_HOT = 2;
constexpr int TS_PRESSED = 3;
constexpr int TS_DISABLED = 4;
constexpr int TS_CHECKED = 5;
constexpr int TS_HOTCHECKED = 6;

constexpr DWORD STAP_ALLOW_NONCLIENT = 0x1;
constexpr DWORD STAP_ALLOW_CONTROLS = 0x2;
constexpr DWORD STAP_ALLOW_WEBCONTENT = 0x4;

constexpr DWORD DTT_GRAYED = 0x1;  // second text flags of DrawThemeText

struct MARGINS {
  int cxLeftWidth;
  int cxRightWidth;
  int cyTopHeight;
  int cyBottomHeight;
};

constexpr int MAX_INTLIST_COUNT = 402;
struct INTLIST {
  int iValueCount;
  int iValues[MAX_INTLIST_COUNT];
};

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;
