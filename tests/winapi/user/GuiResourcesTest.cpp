/*
 * Checks the per-process counts of drawing and window objects by comparing them with a count taken
 * at the start of the test. Only differences are compared, because the process may already hold
 * objects of its own.
 */
#include <gtest/gtest.h>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/core/Processes.h"
#include "platform/winapi/gdi/Regions.h"
#include "platform/winapi/user/GuiResources.h"
#include "platform/winapi/user/SysColors.h"
#include "tests/support/TestWindowClass.h"

namespace {

DWORD Count(DWORD aKind) { return GetGuiResources(GetCurrentProcess(), aKind); }

TEST(GuiResources, CountTheDrawingObjectsAndDcsMadeUntilTheyAreDeleted) {
  const DWORD before = Count(GR_GDIOBJECTS);
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HPEN pen = CreatePen(PS_SOLID, 1, RGB(1, 2, 3));
  const HRGN region = CreateRectRgn(0, 0, 1, 1);
  const HDC dc = CreateCompatibleDC(nullptr);
  const HBITMAP bitmap = CreateCompatibleBitmap(dc, 2, 2);
  EXPECT_EQ(Count(GR_GDIOBJECTS), before + 5);
  const HGDIOBJ old = SelectObject(dc, brush);
  // The failed deletion must not lower the count; the brush can go once the old one is selected
  // back.
  EXPECT_FALSE(DeleteObject(brush));  // still selected: it stays, and counts
  EXPECT_EQ(Count(GR_GDIOBJECTS), before + 5);
  SelectObject(dc, old);
  for (const HGDIOBJ object : {static_cast<HGDIOBJ>(brush), static_cast<HGDIOBJ>(pen), static_cast<HGDIOBJ>(region),
                               static_cast<HGDIOBJ>(bitmap)})
    EXPECT_TRUE(DeleteObject(object));
  DeleteDC(dc);
  EXPECT_EQ(Count(GR_GDIOBJECTS), before);
}

TEST(GuiResources, StockObjectsAndSystemColourBrushesAreNotCounted) {
  const DWORD before = Count(GR_GDIOBJECTS);
  // Both calls hand out shared system objects, so nothing is created for the caller to delete.
  GetStockObject(WHITE_BRUSH);
  GetSysColorBrush(COLOR_BTNFACE);
  EXPECT_EQ(Count(GR_GDIOBJECTS), before);
}

TEST(GuiResources, CountTheWindowsUntilTheyAreDestroyed) {
  const TTestWindowClass cls(u"GuiResourcesTest");
  const DWORD before = Count(GR_USEROBJECTS);
  const HWND parent = cls.Make(0, 0, 0, 10, 10);
  cls.Make(WS_CHILD, 0, 0, 5, 5, parent);
  EXPECT_EQ(Count(GR_USEROBJECTS), before + 2);
  // Destroying the parent destroys its child too, which accounts for both windows.
  DestroyWindow(parent);
  EXPECT_EQ(Count(GR_USEROBJECTS), before);
}

TEST(GuiResources, AnotherProcessOrAnUnknownKindIsRefused) {
  SetLastError(0);
  EXPECT_EQ(GetGuiResources(nullptr, GR_GDIOBJECTS), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_HANDLE);
  // 0 is also a possible count, so the last error is what marks the refusal.
  EXPECT_EQ(GetGuiResources(GetCurrentProcess(), 7), 0u);
  EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

}  // namespace
