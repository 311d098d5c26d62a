/*
 * Collects what each window still has to paint, lets its procedure draw it, and passes the result
 * to the display. InvalidateRect grows update rectangles down a window tree; NextWindowToPaint and
 * UpdateWindow pick windows with paint pending; BeginPaint takes that pending state and hands out
 * a clipped DC on the top-level window's raster. Releasing a DC adds its area to presentPending,
 * which PresentPaintedWindows gives to the display and empties. The window table and the map of
 * open DCs are shared under the table's lock, which is let go before messages are sent, because
 * their handlers call back into this code.
 */
#include "platform/winapi/user/WindowPaint.h"

#include <algorithm>
#include <map>
#include <utility>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/gdi/Png.h"
#include "platform/winapi/gdi/Regions.h"
#include "platform/winapi/user/MessageQueue.h"
#include "platform/winapi/user/Metrics.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

// A DC handed out for a window: the top-level window whose raster it draws on and the part of
// that raster it may touch.
struct TOpenDc {
  HWND root;
  RECT area;
};

// Read and written under the window table's lock.
std::map<HDC, TOpenDc>& OpenDcs() {
  // Allocated once and never deleted, so a DC can still be released while static objects are being
  // destroyed.
  static auto* dcs = new std::map<HDC, TOpenDc>;
  return *dcs;
}

bool HasPaint(const TWindow& aWindow) { return !IsRectEmpty(&aWindow.update) || aWindow.frameChanged; }

// The most pixels of a window's client area kept on each side: what lies beyond is drawn
// nowhere, as beyond a screen's edges.
constexpr LONG kMostKeptSide = 8192;

// A client area of 10000 × 600 is kept as 8192 × 600; an empty one gives 0 × 0.
SIZE KeptSize(const RECT& aClient) {
  return SIZE{std::clamp<LONG>(aClient.right, 0, kMostKeptSide), std::clamp<LONG>(aClient.bottom, 0, kMostKeptSide)};
}

// The raster of a top-level window, the size of its client area as far as it is kept.
TRaster& RasterOf(TWindowTable& aTable, HWND aRoot) {
  // aRoot must be in the table: the result of Find is dereferenced unchecked.
  TWindow& root = *aTable.Find(aRoot);
  const SIZE kept = KeptSize(aTable.ClientRect(root));
  if (!root.raster) root.raster = std::make_unique<TRaster>(kept.cx, kept.cy);
  // Whoever asks for the raster gets one that fits the present client area. Resizing in place
  // keeps the TRaster object, to which open DCs hold a pointer.
  if (root.raster->Width() != kept.cx || root.raster->Height() != kept.cy) root.raster->Resize(kept.cx, kept.cy);
  return *root.raster;
}

// Adds aRect (client coordinates, clipped to the client area) to the update area of aWnd and of
// the children under it.
void InvalidateTree(TWindowTable& aTable, HWND aWnd, RECT aRect, bool aErase) {
  TWindow* window = aTable.Find(aWnd);
  // A hidden window ends the descent, so nothing below it is marked either.
  if (!window || !(window->style & WS_VISIBLE)) return;
  const RECT client = aTable.ClientRect(*window);
  if (!IntersectRect(&aRect, &aRect, &client)) return;
  // The update area is a single bounding rectangle: (0,0,10,10) joined with (90,90,100,100)
  // becomes (0,0,100,100), and everything between is painted too.
  UnionRect(&window->update, &window->update, &aRect);
  window->erase = window->erase || aErase;
  for (HWND childWnd : aTable.Children(aWnd)) {
    TWindow& child = aTable.windows.at(childWnd);
    RECT covered;
    if (!IntersectRect(&covered, &aRect, &child.rect)) continue;
    const RECT frame = FrameOf(child);
    // A child with a frame has it drawn again even if only the frame is touched; the call below
    // then finds nothing within the child's client area and returns.
    if (frame.left || frame.top || frame.right || frame.bottom) child.frameChanged = true;
    const POINT offset = ClientOffset(child);
    // From the parent's client coordinates to the child's: a child at left 20 with a frame 2 wide
    // has its client area at 22, so a covered left edge of 30 becomes 8.
    InvalidateTree(aTable, childWnd, Moved(covered, -int64_t{offset.x}, -int64_t{offset.y}), aErase);
  }
}

void ValidateTree(TWindowTable& aTable, HWND aWnd, const RECT* aRect) {
  TWindow* window = aTable.Find(aWnd);
  if (!window) return;
  if (!aRect) {
    window->update = RECT{};
    window->erase = false;
    return;
  }
  // What remains is the bounds of the update area less aRect where aRect takes a whole side.
  RECT& update = window->update;
  RECT common;
  if (!IntersectRect(&common, &update, aRect)) return;
  // Validating all that is left also drops the wish to erase; a smaller rectangle leaves erase as
  // it was.
  if (EqualRect(&common, &update)) {
    update = RECT{};
    window->erase = false;
  } else if (common.left == update.left && common.right == update.right) {
    // With an update area of (0,0,100,100), validating (0,0,100,30) leaves (0,30,100,100).
    // Validating the middle strip (0,40,100,60) changes nothing, as what remains would not be one
    // rectangle.
    if (common.top == update.top)
      update.top = common.bottom;
    else if (common.bottom == update.bottom)
      update.bottom = common.top;
  } else if (common.top == update.top && common.bottom == update.bottom) {
    if (common.left == update.left)
      update.left = common.right;
    else if (common.right == update.right)
      update.right = common.left;
  }
}

// Where the whole window, frame included, starts in its top-level window's client area.
POINT WindowOriginInRoot(TWindowTable& aTable, HWND aWnd) {
  // The frame's left and top are negative, so adding them steps back from the client area to the
  // window's corner: 22 and -2 give 20.
  const POINT client = aTable.ClientOriginInRoot(aWnd);
  const RECT frame = FrameOf(*aTable.Find(aWnd));
  return POINT{SaturatedSum(client.x, frame.left), SaturatedSum(client.y, frame.top)};
}

// The device rectangle of a window's client area, or whole window, within its ancestors'
// client areas; its origin into aOrigin.
RECT VisibleArea(TWindowTable& aTable, HWND aWnd, bool aWholeWindow, POINT& aOrigin) {
  const TWindow& window = *aTable.Find(aWnd);
  RECT area;
  if (aWholeWindow) {
    aOrigin = WindowOriginInRoot(aTable, aWnd);
    const SIZE extent = SaturatedExtent(window.rect);
    area = RECT{0, 0, extent.cx, extent.cy};
  } else {
    aOrigin = aTable.ClientOriginInRoot(aWnd);
    area = aTable.ClientRect(window);
  }
  area = Moved(area, aOrigin.x, aOrigin.y);
  // The area is already in the top-level window's coordinates; each ancestor's client area, moved
  // there too, cuts it further. The walk ends at the top-level window, and the result is empty
  // when some ancestor shows nothing of the window.
  for (const TWindow* child = &window; aTable.IsChild(*child); child = aTable.Find(child->parent)) {
    const POINT origin = aTable.ClientOriginInRoot(child->parent);
    const RECT parent = Moved(aTable.ClientRect(*aTable.Find(child->parent)), origin.x, origin.y);
    IntersectRect(&area, &area, &parent);
  }
  return area;
}

// The window's region in device coordinates, a new region; nil for none.
HRGN RegionOnDevice(TWindowTable& aTable, HWND aWnd) {
  const TWindow& window = *aTable.Find(aWnd);
  if (!window.region) return nullptr;
  const POINT origin = WindowOriginInRoot(aTable, aWnd);
  // The window's own region stays in window coordinates, so a copy is shifted; the caller must
  // delete it.
  HRGN region = CreateRectRgn(0, 0, 0, 0);
  CombineRgn(region, window.region, nullptr, RGN_COPY);
  OffsetRgn(region, origin.x, origin.y);
  return region;
}

// Whether a visible child of aWnd without a window region covers aArea (device coordinates)
// whole.
bool CoveredByAChild(TWindowTable& aTable, HWND aWnd, const RECT& aArea) {
  const POINT origin = aTable.ClientOriginInRoot(aWnd);
  for (HWND childWnd : aTable.Children(aWnd)) {
    const TWindow& child = aTable.windows.at(childWnd);
    // A child with a region is left out because the region may leave part of its rectangle to the
    // parent.
    if (!(child.style & WS_VISIBLE) || child.region) continue;
    const RECT rect = Moved(child.rect, origin.x, origin.y);
    RECT common;
    // One child has to cover the area alone; two that cover half each do not count.
    if (IntersectRect(&common, &rect, &aArea) && EqualRect(&common, &aArea)) return true;
  }
  return false;
}

// A DC on the raster of aWnd's top-level window for its client area or whole window, clipped to
// what its ancestors show of it and to its window region; a paint DC also to aUpdate (client
// coordinates), and to nothing for a window with WS_CLIPCHILDREN when a child covers all that.
HDC WindowDc(HWND aWnd, bool aWholeWindow, const RECT* aUpdate = nullptr) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return FailWith<HDC>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
  POINT origin;
  const RECT area = VisibleArea(table, aWnd, aWholeWindow, origin);
  const HWND root = table.Root(aWnd);
  TRaster& raster = RasterOf(table, root);
  HDC dc = CreateRasterDC(&raster);
  if (!dc) return nullptr;
  // Makes (0,0) in the DC the origin of the client area or whole window, wherever that lies on the
  // shared raster.
  SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
  RECT visible = area;
  if (aUpdate) {
    // Cutting to the raster as well lets a child count as covering everything when it covers all
    // that can be drawn, even if the update area reaches beyond the kept pixels.
    const RECT update = Moved(*aUpdate, origin.x, origin.y), kept{0, 0, raster.Width(), raster.Height()};
    IntersectRect(&visible, &visible, &update);
    IntersectRect(&visible, &visible, &kept);
    if ((window->style & WS_CLIPCHILDREN) && !IsRectEmpty(&visible) && CoveredByAChild(table, aWnd, visible))
      visible = RECT{};
  }
  // An empty rectangle gives an empty clip region, which blocks all drawing; having no clip region
  // would allow all of it.
  const HRGN clip = CreateRectRgnIndirect(&visible);
  if (const HRGN region = RegionOnDevice(table, aWnd)) {
    CombineRgn(clip, clip, region, RGN_AND);
    DeleteObject(region);
  }
  SelectClipRgn(dc, clip);
  // SelectClipRgn works on a copy, so the region can go at once.
  DeleteObject(clip);
  // The area recorded is the one before the cut to aUpdate, so releasing a paint DC marks the
  // window's whole visible part to be shown.
  OpenDcs()[dc] = TOpenDc{root, area};
  return dc;
}

// Adds what a DC may have drawn to its root's part to show.
void ClosedDc(TWindowTable& aTable, HDC aDc) {
  const auto it = OpenDcs().find(aDc);
  if (it == OpenDcs().end()) return;
  // The top-level window may have gone since the DC was handed out; then there is nothing to show.
  if (TWindow* root = aTable.Find(it->second.root))
    UnionRect(&root->presentPending, &root->presentPending, &it->second.area);
  OpenDcs().erase(it);
}

// The windows of a tree, parents before their children, bottom first among siblings.
void CollectTree(TWindowTable& aTable, HWND aWnd, std::vector<HWND>& aOut) {
  aOut.push_back(aWnd);
  for (HWND child : aTable.Children(aWnd)) CollectTree(aTable, child, aOut);
}

}  // namespace

BOOL InvalidateRect(HWND aWnd, const RECT* aRect, BOOL aErase) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  // A nil rectangle becomes the whole client area here, so InvalidateTree has one case to handle.
  InvalidateTree(table, aWnd, aRect ? *aRect : table.ClientRect(*window), aErase != FALSE);
  return TRUE;
}

BOOL ValidateRect(HWND aWnd, const RECT* aRect) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  if (!table.Find(aWnd)) return InvalidWindow();
  ValidateTree(table, aWnd, aRect);
  return TRUE;
}

BOOL GetUpdateRect(HWND aWnd, RECT* aRect, BOOL) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window) return InvalidWindow();
  // Only reads the update area, it stays pending; a nil aRect just asks whether there is one.
  if (aRect) *aRect = window->update;
  return !IsRectEmpty(&window->update);
}

BOOL RedrawWindow(HWND aWnd, const RECT* aUpdate, HRGN, UINT aFlags) {
  if (!IsWindow(aWnd)) return InvalidWindow();
  // The order of the steps matters: the area is marked first, validation then takes away from it,
  // and painting at once comes last so that it sees the outcome of both.
  if (aFlags & RDW_INVALIDATE) InvalidateRect(aWnd, aUpdate, (aFlags & RDW_ERASE) ? TRUE : FALSE);
  if (aFlags & RDW_FRAME) {
    auto& table = TWindowTable::Instance();
    std::lock_guard guard(table.lock);
    table.Find(aWnd)->frameChanged = true;
  }
  if (aFlags & RDW_VALIDATE) ValidateRect(aWnd, aUpdate);
  if (aFlags & RDW_UPDATENOW) UpdateWindow(aWnd);
  return TRUE;
}

void RedrawWindowFrame(HWND aWnd) { RedrawWindow(aWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME); }

BOOL UpdateWindow(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::vector<HWND> tree;
  {
    std::lock_guard guard(table.lock);
    if (!table.Find(aWnd)) return InvalidWindow();
    CollectTree(table, aWnd, tree);
  }
  // The list was taken before any procedure ran. Painting one window may destroy, hide or validate
  // another, so each is looked up and tested again just before its message.
  for (HWND wnd : tree) {
    bool pending;
    {
      std::lock_guard guard(table.lock);
      const TWindow* window = table.Find(wnd);
      pending = window && table.IsShown(wnd) && HasPaint(*window);
    }
    if (pending) SendMessageW(wnd, WM_PAINT, 0, 0);
  }
  // Shows whatever is pending on every top-level window on display, not just on the one that holds
  // aWnd.
  PresentPaintedWindows();
  return TRUE;
}

HDC BeginPaint(HWND aWnd, PAINTSTRUCT* aPaint) {
  if (!aPaint) return FailWith<HDC>(ERROR_INVALID_PARAMETER, nullptr);
  auto& table = TWindowTable::Instance();
  bool frame;
  bool erase;
  RECT update;
  {
    std::lock_guard guard(table.lock);
    TWindow* window = table.Find(aWnd);
    if (!window) return FailWith<HDC>(ERROR_INVALID_WINDOW_HANDLE, nullptr);
    // The pending state is taken before any message goes out. What a handler invalidates while
    // painting therefore stays for the next WM_PAINT, where clearing at the end would lose it.
    frame = std::exchange(window->frameChanged, false);
    erase = std::exchange(window->erase, false);
    update = std::exchange(window->update, RECT{});
  }
  // Sent before the DC exists and without the lock. If the handler destroys the window, WindowDc
  // fails and nil is answered.
  if (frame) SendMessageW(aWnd, WM_NCPAINT, 1, 0);
  HDC dc = WindowDc(aWnd, false, &update);
  if (!dc) return nullptr;
  *aPaint = PAINTSTRUCT{dc, FALSE, update, FALSE, FALSE, {}};
  // Erasing needs an area to erase. A handler that answers 0 has not erased, and fErase then
  // leaves the background to the caller.
  if (erase && !IsRectEmpty(&update))
    aPaint->fErase = SendMessageW(aWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) == 0;
  return dc;
}

BOOL EndPaint(HWND aWnd, const PAINTSTRUCT* aPaint) {
  if (!aPaint) return FailWith(ERROR_INVALID_PARAMETER, FALSE);
  // Releasing the DC is what marks the painted area to be shown; the update area was emptied in
  // BeginPaint already.
  ReleaseDC(aWnd, aPaint->hdc);
  return TRUE;
}

HDC GetDC(HWND aWnd) { return WindowDc(aWnd, false); }
HDC GetWindowDC(HWND aWnd) { return WindowDc(aWnd, true); }

int ReleaseDC(HWND, HDC aDc) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  // A DC that was not handed out here, or was released before, answers 0 and is not deleted.
  if (!OpenDcs().contains(aDc)) return 0;
  ClosedDc(table, aDc);
  DeleteDC(aDc);
  return 1;
}

int SetWindowRgn(HWND aWnd, HRGN aRegion, BOOL aRedraw) {
  {
    auto& table = TWindowTable::Instance();
    std::lock_guard guard(table.lock);
    TWindow* window = table.Find(aWnd);
    if (!window) return InvalidWindow();
    // The window owns its region, so the one it replaces is deleted and its handle is of no more
    // use to anyone.
    if (window->region) DeleteObject(window->region);
    window->region = aRegion;
  }
  if (aRedraw && IsWindowVisible(aWnd)) {
    // A new region can uncover parts of the parent, so a child's whole rectangle is invalidated
    // there too. A top-level window has no such parent and only redraws itself.
    if (const HWND parent = GetAncestor(aWnd, GA_PARENT)) {
      RECT rect;
      GetWindowRect(aWnd, &rect);
      // The rectangle's two corners are mapped as two points, from the screen to the parent's
      // client area.
      MapWindowPoints(nullptr, parent, reinterpret_cast<POINT*>(&rect), 2);
      InvalidateRect(parent, &rect, TRUE);
    }
    RedrawWindowFrame(aWnd);
  }
  return 1;
}

int GetWindowRgn(HWND aWnd, HRGN aRegion) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  const TWindow* window = table.Find(aWnd);
  if (!window || !window->region) return ERROR;
  return CombineRgn(aRegion, window->region, nullptr, RGN_COPY);
}

bool EncodeWindowPng(HWND aWnd, std::vector<uint8_t>& aBytes, std::string& aError) {
  if (!IsWindow(aWnd)) {
    aError = "not a window";
    return false;
  }
  // Painting starts at the top-level window because the whole tree draws on one raster, and
  // parents lie under the picture of aWnd.
  UpdateWindow(GetAncestor(aWnd, GA_ROOT));
  TRaster picture;
  {
    auto& table = TWindowTable::Instance();
    std::lock_guard guard(table.lock);
    const SIZE kept = KeptSize(table.ClientRect(*table.Find(aWnd)));
    const POINT origin = table.ClientOriginInRoot(aWnd);
    const TRaster& raster = RasterOf(table, table.Root(aWnd));
    // The pixels are copied under the lock into a picture of its own, so the slower encoding can
    // run after the lock is released.
    picture = TRaster(kept.cx, kept.cy);
    for (int y = 0; y < kept.cy; ++y)
      for (int x = 0; x < kept.cx; ++x)
        picture.SetPixel(x, y, raster.Pixel(SaturatedSum(origin.x, x), SaturatedSum(origin.y, y)));
  }
  if (EncodePng(picture, false, aBytes)) return true;
  aError = "cannot encode the picture as PNG";
  return false;
}

void ForgetWindowPaint(HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  TWindow* window = table.Find(aWnd);
  if (!window) return;
  if (window->region) DeleteObject(std::exchange(window->region, nullptr));
  auto& dcs = OpenDcs();
  for (auto it = dcs.begin(); it != dcs.end();) {
    // DCs are noted by top-level window, so this closes all those on a raster that goes with its
    // window. For a child nothing matches, and its DCs stay open until released.
    if (it->second.root == aWnd) {
      DeleteDC(it->first);
      it = dcs.erase(it);
    } else {
      ++it;
    }
  }
}

bool NextWindowToPaint(MSG* aMsg, HWND aWnd) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  std::vector<HWND> order;
  // Bottom-most top-level window first, and within each tree parents come before the children
  // drawn over them.
  for (HWND root : table.Children(nullptr)) CollectTree(table, root, order);
  for (HWND wnd : order) {
    const TWindow& window = table.windows.at(wnd);
    // A window is offered only to the thread that created it. Nothing is cleared here, so the same
    // window is answered again until BeginPaint or a validation empties its pending state.
    if (window.thread != std::this_thread::get_id() || (aWnd && wnd != aWnd) || !HasPaint(window) ||
        !table.IsShown(wnd))
      continue;
    *aMsg = MSG{wnd, WM_PAINT, 0, 0, GetTickCount(), CursorPosition()};
    return true;
  }
  return false;
}

void PresentPaintedWindows() {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  for (auto& [wnd, window] : table.windows) {
    // A window that is not on display keeps its pending part until it is.
    if (!window.onDisplay || IsRectEmpty(&window.presentPending) || !window.raster) continue;
    CurrentDisplay().Present(wnd, *window.raster, std::exchange(window.presentPending, RECT{}));
  }
}

void PresentAgain(HWND aWnd, const RECT& aRect) {
  auto& table = TWindowTable::Instance();
  std::lock_guard guard(table.lock);
  TWindow* window = table.Find(aWnd);
  // Only marks the part; the next PresentPaintedWindows shows it from the raster, without any
  // WM_PAINT.
  if (window) UnionRect(&window->presentPending, &window->presentPending, &aRect);
}
