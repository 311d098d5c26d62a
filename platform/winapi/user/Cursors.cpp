#include "platform/winapi/user/Cursors.h"

#include <atomic>

#include "platform/winapi/core/Errors.h"
#include "platform/winapi/user/Foreground.h"
#include "platform/winapi/user/Input.h"
#include "platform/winapi/user/WindowTable.h"

namespace {

struct TSystemCursor {
  WORD id;
  TCursorShape shape;
};

constexpr TSystemCursor kCursors[] = {
    {32512, TCursorShape::Arrow},    {32513, TCursorShape::IBeam},    {32514, TCursorShape::Wait},
    {32515, TCursorShape::Cross},    {32516, TCursorShape::Arrow},    {32642, TCursorShape::SizeNWSE},
    {32643, TCursorShape::SizeNESW}, {32644, TCursorShape::SizeWE},   {32645, TCursorShape::SizeNS},
    {32646, TCursorShape::SizeAll},  {32648, TCursorShape::No},       {32649, TCursorShape::Hand},
    {32650, TCursorShape::AppStarting}, {32651, TCursorShape::Help},
};

const TSystemCursor* Find(uintptr_t aId) {
  for (const auto& cursor : kCursors)
    if (cursor.id == aId) return &cursor;
  return nullptr;
}

std::atomic<HCURSOR> gCurrent{nullptr};

}  // namespace

HCURSOR LoadCursorW(HINSTANCE aInstance, LPCWSTR aCursorName) {
  const auto id = reinterpret_cast<uintptr_t>(aCursorName);
  if (aInstance || !Find(id)) return FailWith<HCURSOR>(ERROR_RESOURCE_NAME_NOT_FOUND, nullptr);
  return reinterpret_cast<HCURSOR>(id);
}

HCURSOR SetCursor(HCURSOR aCursor) {
  const HCURSOR previous = gCurrent.exchange(aCursor);
  if (previous == aCursor) return previous;
  const TSystemCursor* cursor = Find(reinterpret_cast<uintptr_t>(aCursor));
  POINT at;
  GetCursorPos(&at);
  HWND over = WindowFromPoint(at);
  const HWND root = over ? GetAncestor(over, GA_ROOT) : GetActiveWindow();
  if (root) CurrentDisplay().SetCursor(root, cursor ? cursor->shape : TCursorShape::Arrow);
  return previous;
}

HCURSOR GetCursor() { return gCurrent.load(); }
