/*
 * Turns the modifier keys held during a key message into a TShiftState, and a cursor number into
 * the system's pointer handle.
 */
#include "platform/vcl/ControlTypes.h"

#include "platform/winapi/core/VirtualKeys.h"
#include "platform/winapi/user/Cursors.h"
#include "platform/winapi/user/Input.h"

TShiftState KeyDataToShiftState(LPARAM aKeyData) {
  TShiftState shift = 0;
  // GetKeyState gives a negative value while the key is down.
  if (GetKeyState(VK_SHIFT) < 0) shift |= ssShift;
  if (GetKeyState(VK_CONTROL) < 0) shift |= ssCtrl;
  if (aKeyData & KF_ALTDOWN_BIT) shift |= ssAlt;
  return shift;
}

HCURSOR CursorHandle(TCursor aCursor) {
  struct TShape {
    TCursor cursor;
    LPCWSTR name;
  };
  static const TShape kShapes[] = {{crCross, IDC_CROSS},     {crIBeam, IDC_IBEAM},        {crHourGlass, IDC_WAIT},
                                   {crNo, IDC_NO},           {crAppStart, IDC_APPSTARTING}, {crHelp, IDC_HELP},
                                   {crHandPoint, IDC_HAND}};
  for (const TShape& shape : kShapes)
    if (shape.cursor == aCursor) return LoadCursorW(nullptr, shape.name);
  // crDefault and crArrow have no row in the table and end here, as does an unknown number.
  return LoadCursorW(nullptr, IDC_ARROW);
}
