#pragma once
// What controls share: component notifications, control styles and states, keys and
// buttons held, alignments and mouse pointers.
#include "platform/rtl/Classes.h"
#include "platform/winapi/user/Windows.h"

// Component notifications.
constexpr UINT CM_BASE = 0xB000;
constexpr UINT CM_FOCUSCHANGED = CM_BASE + 7;  // LParam: the control that got the focus
constexpr UINT CM_PARENTFONTCHANGED = CM_BASE + 8;
constexpr UINT CM_PARENTCOLORCHANGED = CM_BASE + 9;
constexpr UINT CM_CTL3DCHANGED = CM_BASE + 15;
constexpr UINT CM_PARENTCTL3DCHANGED = CM_BASE + 16;
constexpr UINT CM_TEXTCHANGED = CM_BASE + 18;
constexpr UINT CM_DIALOGKEY = CM_BASE + 21;  // WParam key, LParam key data; an answer ≠ 0 takes it
constexpr UINT CM_DIALOGCHAR = CM_BASE + 22;  // WParam character, LParam key data
constexpr UINT CM_ENABLEDCHANGED = CM_BASE + 3;
constexpr UINT CM_COLORCHANGED = CM_BASE + 4;
constexpr UINT CM_FONTCHANGED = CM_BASE + 5;
constexpr UINT CM_VISIBLECHANGED = CM_BASE + 11;
constexpr UINT CM_SYSCOLORCHANGE = CM_BASE + 25;
constexpr UINT CM_ISTOOLCONTROL = CM_BASE + 42;
// Messages that a parent's window gets for a child's window, given back to the child.
constexpr UINT CN_BASE = 0xBC00;
constexpr UINT CN_CTLCOLORSTATIC = CN_BASE + WM_CTLCOLORSTATIC;

// What a control is and does (ControlStyle).
using TControlStyle = uint32_t;
constexpr TControlStyle csAcceptsControls = 0x0001;
constexpr TControlStyle csCaptureMouse = 0x0002;
constexpr TControlStyle csClickEvents = 0x0008;
constexpr TControlStyle csSetCaption = 0x0020;
constexpr TControlStyle csOpaque = 0x0040;  // paints all of itself: nothing is erased below it
constexpr TControlStyle csDoubleClicks = 0x0080;
constexpr TControlStyle csReplicatable = 0x2000;

// What a control is going through (ControlState).
using TControlState = uint16_t;
constexpr TControlState csClicked = 0x02;
constexpr TControlState csCreating = 0x20;

// Keys and buttons held; the low three bits are the shortcut modifiers' layout.
using TShiftState = uint16_t;
constexpr TShiftState ssShift = 0x01;
constexpr TShiftState ssAlt = 0x02;
constexpr TShiftState ssCtrl = 0x04;
constexpr TShiftState ssLeft = 0x08;
constexpr TShiftState ssRight = 0x10;
constexpr TShiftState ssMiddle = 0x20;
constexpr TShiftState ssDouble = 0x40;

// Shift, Ctrl (held now) and Alt (bit 29 of a key message's key data).
TShiftState KeyDataToShiftState(LPARAM aKeyData);

enum TMouseButtonKind : uint8_t { mbLeft, mbRight, mbMiddle };
// The kinds of a bevel drawn by a control on its edge.
enum TBevelCut : uint8_t { bvNone, bvLowered, bvRaised, bvSpace };

// Windows have the three-dimensional look of the newer system (client edges).
constexpr bool NewStyleControls = true;
enum TAlign : uint8_t { alNone, alTop, alBottom, alLeft, alRight, alClient };
enum TAlignment : uint8_t { taLeftJustify, taRightJustify, taCenter };
enum TTextLayout : uint8_t { tlTop, tlCenter, tlBottom };

// Mouse pointers: the system's shapes.
using TCursor = int16_t;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crAppStart = -19;
constexpr TCursor crHelp = -20;
constexpr TCursor crHandPoint = -21;

using TMouseEvent = TMethodEvent<TObject*, TMouseButtonKind, TShiftState, int, int>;
using TMouseMoveEvent = TMethodEvent<TObject*, TShiftState, int, int>;
using TKeyEvent = TMethodEvent<TObject*, WORD&, TShiftState>;
using TKeyPressEvent = TMethodEvent<TObject*, char16_t&>;

class TWinControl;
class TControl;
class TControlActionLink;
class TCustomForm;

// The system's pointer shape of a cursor (crDefault: the arrow).
HCURSOR CursorHandle(TCursor aCursor);
