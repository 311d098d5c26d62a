/*
 * Sets, tests, moves and combines rectangles through pointers. A null pointer is answered and not
 * read: IsRectEmpty counts it as empty, the others return FALSE. New edges are worked out before
 * the destination is written, so a source may also be the destination.
 */
#include "platform/winapi/gdi/Rects.h"

#include <algorithm>

BOOL SetRect(RECT* aRect, int aLeft, int aTop, int aRight, int aBottom) {
  if (!aRect) return FALSE;
  *aRect = RECT{aLeft, aTop, aRight, aBottom};
  return TRUE;
}

BOOL SetRectEmpty(RECT* aRect) { return SetRect(aRect, 0, 0, 0, 0); }

BOOL CopyRect(RECT* aDest, const RECT* aSource) {
  if (!aDest || !aSource) return FALSE;
  *aDest = *aSource;
  return TRUE;
}

// Turned edges count as empty too: (5, 0, 3, 4) has left 5 past right 3.
BOOL IsRectEmpty(const RECT* aRect) { return !aRect || aRect->left >= aRect->right || aRect->top >= aRect->bottom; }

BOOL EqualRect(const RECT* aRect1, const RECT* aRect2) {
  return aRect1 && aRect2 && aRect1->left == aRect2->left && aRect1->top == aRect2->top &&
         aRect1->right == aRect2->right && aRect1->bottom == aRect2->bottom;
}

BOOL PtInRect(const RECT* aRect, POINT aPoint) {
  return aRect && aPoint.x >= aRect->left && aPoint.x < aRect->right && aPoint.y >= aRect->top &&
         aPoint.y < aRect->bottom;
}

BOOL OffsetRect(RECT* aRect, int aDx, int aDy) {
  if (!aRect) return FALSE;
  *aRect = Moved(*aRect, aDx, aDy);
  return TRUE;
}

// Negative amounts shrink, and edges that cross stay crossed: (0, 0, 10, 10) by -6 each way gives
// (6, 6, 4, 4), which is empty.
BOOL InflateRect(RECT* aRect, int aDx, int aDy) {
  if (!aRect) return FALSE;
  *aRect = SaturatedRect(int64_t{aRect->left} - aDx, int64_t{aRect->top} - aDy, int64_t{aRect->right} + aDx,
                         int64_t{aRect->bottom} + aDy);
  return TRUE;
}

BOOL IntersectRect(RECT* aDest, const RECT* aSource1, const RECT* aSource2) {
  if (!aDest || !aSource1 || !aSource2) return FALSE;
  const RECT common{std::max(aSource1->left, aSource2->left), std::max(aSource1->top, aSource2->top),
                    std::min(aSource1->right, aSource2->right), std::min(aSource1->bottom, aSource2->bottom)};
  // Clears the destination first; && FALSE then turns SetRectEmpty's TRUE into the answer for no
  // common part.
  if (IsRectEmpty(&common)) return SetRectEmpty(aDest) && FALSE;
  *aDest = common;
  return TRUE;
}

BOOL UnionRect(RECT* aDest, const RECT* aSource1, const RECT* aSource2) {
  if (!aDest || !aSource1 || !aSource2) return FALSE;
  // An empty source would otherwise stretch the result to its position: (50, 50, 50, 50) with (0,
  // 0, 2, 2) gives (0, 0, 2, 2), not (0, 0, 50, 50).
  if (IsRectEmpty(aSource1)) return IsRectEmpty(aSource2) ? SetRectEmpty(aDest) && FALSE : CopyRect(aDest, aSource2);
  if (IsRectEmpty(aSource2)) return CopyRect(aDest, aSource1);
  return SetRect(aDest, std::min(aSource1->left, aSource2->left), std::min(aSource1->top, aSource2->top),
                 std::max(aSource1->right, aSource2->right), std::max(aSource1->bottom, aSource2->bottom));
}
