/*
 * Rebuilds a shortcut's modifiers as shift flags, which WMZkWKeyDown compares for equality.
 */
#include "Components/uZkWControl.h"

TShiftState HotKeyShiftState(TShortCut aHotKey) {
  TShiftState shift = 0;
  if (aHotKey & scShift) shift |= ssShift;
  if (aHotKey & scCtrl) shift |= ssCtrl;
  if (aHotKey & scAlt) shift |= ssAlt;
  return shift;
}
