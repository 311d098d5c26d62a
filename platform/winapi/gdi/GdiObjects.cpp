/*
 * Keeps the drawing objects and device contexts of the process in one table under one lock, and
 * answers the handle calls from it. Creating calls add entries, SelectObject exchanges a handle in
 * a DC's state and adjusts the holder counts of both objects, and DeleteObject erases an entry
 * only when nothing holds it. Saved states count as holders too, so code that copies or drops a
 * TDcState has to call HoldState to match. FindObject, FindDc and HoldState take no lock: callers
 * hold GdiLock for as long as they use the pointers.
 */
#include "platform/winapi/gdi/GdiObjects.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <new>
#include <unordered_map>

#include "platform/winapi/core/Errors.h"

namespace {

struct TEntry {
  TGdiObject object;
  // Set for stock objects and permanent brushes: DeleteObject reports success but keeps them, and
  // LiveGdiObjectCount leaves them out.
  bool permanent;
  int holders;  // device-context states that select it
};

// The indices have gaps (9 to 11 and 14 to 16); those slots stay null and GetStockObject refuses
// them.
constexpr int kStockCount = DEFAULT_GUI_FONT + 1;

LOGFONTW StockFont(const char16_t* aFace, LONG aHeight, LONG aWeight) {
  LOGFONTW font{};
  font.lfHeight = aHeight;
  font.lfWeight = aWeight;
  // Stops one short of the array, so the zeroed last unit always ends the name.
  for (int i = 0; aFace[i] && i < LF_FACESIZE - 1; ++i) font.lfFaceName[i] = aFace[i];
  return font;
}

class TGdiTable {
 public:
  // Never destroyed: objects may still be released while the process shuts down.
  static TGdiTable& Instance() {
    static auto* table = new TGdiTable;
    return *table;
  }

  // Recursive, so that code already holding it can call functions that take it again, such as
  // GetBitmapRaster.
  std::recursive_mutex lock;
  // Entries stay where they are while others come and go.
  std::unordered_map<uintptr_t, TEntry> objects;
  std::unordered_map<uintptr_t, TDcObject> dcs;
  std::array<HGDIOBJ, kStockCount> stock{};
  HBITMAP stockBitmap = nullptr;
  size_t permanentCount = 0;

  HGDIOBJ Add(TGdiObject aObject, bool aPermanent) {
    // Objects and DCs draw from the same counter, so no handle is ever both. The first object gets
    // 0x20004, and 0 is never given out.
    lastHandle += 4;
    objects.emplace(lastHandle, TEntry{std::move(aObject), aPermanent, 0});
    if (aPermanent) ++permanentCount;
    return reinterpret_cast<HGDIOBJ>(lastHandle);
  }
  // Handles are only looked up, never dereferenced, so null and deleted ones simply give null.
  TEntry* Find(HGDIOBJ aObject) {
    const auto it = objects.find(reinterpret_cast<uintptr_t>(aObject));
    return it == objects.end() ? nullptr : &it->second;
  }
  HDC AddDc(TDcObject aDc) {
    lastHandle += 4;
    dcs.emplace(lastHandle, std::move(aDc));
    return reinterpret_cast<HDC>(lastHandle);
  }

 private:
  // Runs while Instance() is still setting up its static, so it has to use Add: AddObject would
  // enter Instance() again.
  TGdiTable() {
    const auto brush = [this](COLORREF aColor, bool aHollow) { return Add(TBrushObject{aColor, aHollow}, true); };
    const auto pen = [this](int aStyle, COLORREF aColor) { return Add(TPenObject{aStyle, 1, aColor}, true); };
    stock[WHITE_BRUSH] = brush(RGB(255, 255, 255), false);
    stock[LTGRAY_BRUSH] = brush(RGB(192, 192, 192), false);
    stock[GRAY_BRUSH] = brush(RGB(128, 128, 128), false);
    stock[DKGRAY_BRUSH] = brush(RGB(64, 64, 64), false);
    stock[BLACK_BRUSH] = brush(RGB(0, 0, 0), false);
    stock[NULL_BRUSH] = brush(RGB(0, 0, 0), true);
    stock[WHITE_PEN] = pen(PS_SOLID, RGB(255, 255, 255));
    stock[BLACK_PEN] = pen(PS_SOLID, RGB(0, 0, 0));
    stock[NULL_PEN] = pen(PS_NULL, RGB(0, 0, 0));
    stock[ANSI_VAR_FONT] = Add(TFontObject{StockFont(u"MS Shell Dlg", -11, FW_NORMAL)}, true);
    stock[SYSTEM_FONT] = Add(TFontObject{StockFont(u"System", -16, FW_BOLD)}, true);
    stock[DEFAULT_GUI_FONT] = Add(TFontObject{StockFont(u"MS Shell Dlg", -11, FW_NORMAL)}, true);
    // Shared by all new memory DCs. It is not in the stock array, so GetStockObject cannot hand it
    // out.
    stockBitmap = static_cast<HBITMAP>(Add(TBitmapObject{std::make_unique<TRaster>(1, 1), false}, true));
  }

  uintptr_t lastHandle = 0x20000;
};

// Adds aDelta holders to each object that aState selects.
void Hold(TGdiTable& aTable, const TDcState& aState, int aDelta) {
  // A null slot, such as the bitmap of a raster DC, is not found and so is skipped.
  for (HGDIOBJ object : {static_cast<HGDIOBJ>(aState.bitmap), static_cast<HGDIOBJ>(aState.brush),
                         static_cast<HGDIOBJ>(aState.pen), static_cast<HGDIOBJ>(aState.font)})
    if (TEntry* entry = aTable.Find(object)) entry->holders += aDelta;
}

// aObject must be in the table and of the slot's kind, as SelectObject has checked: the new entry
// is used without a test. Selecting the object already selected takes its count down and up again,
// leaving it unchanged.
template <class T>
HGDIOBJ Swap(TGdiTable& aTable, T& aSlot, HGDIOBJ aObject) {
  const HGDIOBJ old = aSlot;
  if (TEntry* entry = aTable.Find(old)) --entry->holders;
  aSlot = static_cast<T>(aObject);
  ++aTable.Find(aObject)->holders;
  return old;
}

}  // namespace

std::recursive_mutex& GdiLock() { return TGdiTable::Instance().lock; }

HGDIOBJ AddObject(TGdiObject aObject) {
  auto& table = TGdiTable::Instance();
  std::lock_guard guard(table.lock);
  return table.Add(std::move(aObject), false);
}

TGdiObject* FindObject(HGDIOBJ aObject) {
  TEntry* entry = TGdiTable::Instance().Find(aObject);
  return entry ? &entry->object : nullptr;
}

TDcObject* FindDc(HDC aDc) {
  auto& dcs = TGdiTable::Instance().dcs;
  const auto it = dcs.find(reinterpret_cast<uintptr_t>(aDc));
  return it == dcs.end() ? nullptr : &it->second;
}

HDC AddDc(TDcObject aDc) {
  auto& table = TGdiTable::Instance();
  std::lock_guard guard(table.lock);
  aDc.state.brush = static_cast<HBRUSH>(table.stock[WHITE_BRUSH]);
  aDc.state.pen = static_cast<HPEN>(table.stock[BLACK_PEN]);
  aDc.state.font = static_cast<HFONT>(table.stock[SYSTEM_FONT]);
  if (!aDc.raster) aDc.state.bitmap = table.stockBitmap;
  // Has to follow the defaults above, so that they are the objects counted, and precede the move
  // below, which gives the state away.
  Hold(table, aDc.state, 1);
  return table.AddDc(std::move(aDc));
}

void RemoveDc(HDC aDc) {
  auto& table = TGdiTable::Instance();
  std::lock_guard guard(table.lock);
  TDcObject* dc = FindDc(aDc);
  if (!dc) return;
  // Gives back the holds of the current state and of each saved one. A pen selected in a DC with
  // two saves that also have it loses three holders here; if one were left, DeleteObject would
  // refuse the pen for good.
  Hold(table, dc->state, -1);
  for (const TDcState& saved : dc->saved) Hold(table, saved, -1);
  table.dcs.erase(reinterpret_cast<uintptr_t>(aDc));
}

void HoldState(const TDcState& aState, int aDelta) { Hold(TGdiTable::Instance(), aState, aDelta); }

size_t LiveGdiObjectCount() {
  auto& table = TGdiTable::Instance();
  std::lock_guard guard(table.lock);
  // The table starts with 13 permanent objects. With one pen and one DC added, this is 14 - 13 + 1
  // = 2.
  return table.objects.size() - table.permanentCount + table.dcs.size();
}

HBRUSH CreatePermanentBrush(COLORREF aColor) {
  auto& table = TGdiTable::Instance();
  std::lock_guard guard(table.lock);
  return static_cast<HBRUSH>(table.Add(TBrushObject{aColor, false}, true));
}

void SetPermanentBrushColor(HBRUSH aBrush, COLORREF aColor) {
  std::lock_guard guard(GdiLock());
  // The colour changes inside the entry, so the handle and its holders stay as they are.
  if (auto* brush = Find<TBrushObject>(aBrush)) brush->color = aColor;
}

HGDIOBJ GetStockObject(int aObject) {
  // No lock is needed to read the stock array: it is filled while the table is built and not
  // written afterwards.
  auto& table = TGdiTable::Instance();
  if (aObject < 0 || aObject >= kStockCount || !table.stock[aObject])
    return FailWith<HGDIOBJ>(ERROR_INVALID_PARAMETER, nullptr);
  return table.stock[aObject];
}

HGDIOBJ SelectObject(HDC aDc, HGDIOBJ aObject) {
  auto& table = TGdiTable::Instance();
  std::lock_guard guard(table.lock);
  TDcObject* dc = FindDc(aDc);
  TEntry* entry = table.Find(aObject);
  if (!dc || !entry) return FailWith<HGDIOBJ>(ERROR_INVALID_HANDLE, nullptr);
  TDcState& state = dc->state;
  // The numbers are positions in TGdiObject: brush, pen, font, bitmap, region. A change of that
  // order must be repeated here and in kTypes of GetObjectType.
  switch (entry->object.index()) {
    case 0: return Swap(table, state.brush, aObject);
    case 1: return Swap(table, state.pen, aObject);
    case 2: return Swap(table, state.font, aObject);
    case 3:
      // A raster DC draws on its raster; only memory DCs take bitmaps.
      if (dc->raster) return FailWith<HGDIOBJ>(ERROR_INVALID_PARAMETER, nullptr);
      return Swap(table, state.bitmap, aObject);
    default: {
      const TRegionData& region = std::get<TRegionObject>(entry->object).data;
      // The region is copied and gains no holder, so it can be deleted while the clip is in use.
      state.clip = region;
      return reinterpret_cast<HGDIOBJ>(static_cast<intptr_t>(region.Kind()));
    }
  }
}

BOOL DeleteObject(HGDIOBJ aObject) {
  auto& table = TGdiTable::Instance();
  std::lock_guard guard(table.lock);
  TEntry* entry = table.Find(aObject);
  if (!entry) return FailWith<BOOL>(ERROR_INVALID_HANDLE, FALSE);
  // Tested before the holders, so a stock object answers TRUE even while it is selected.
  if (entry->permanent) return TRUE;
  if (entry->holders > 0) return FailWith<BOOL>(ERROR_INVALID_PARAMETER, FALSE);
  table.objects.erase(reinterpret_cast<uintptr_t>(aObject));
  return TRUE;
}

DWORD GetObjectType(HGDIOBJ aObject) {
  std::lock_guard guard(GdiLock());
  const TGdiObject* object = FindObject(aObject);
  if (!object) return 0;
  static constexpr DWORD kTypes[] = {OBJ_BRUSH, OBJ_PEN, OBJ_FONT, OBJ_BITMAP, OBJ_REGION};
  return kTypes[object->index()];
}

HGDIOBJ GetCurrentObject(HDC aDc, UINT aType) {
  std::lock_guard guard(GdiLock());
  const TDcObject* dc = FindDc(aDc);
  if (!dc) return FailWith<HGDIOBJ>(ERROR_INVALID_HANDLE, nullptr);
  switch (aType) {
    case OBJ_BRUSH: return dc->state.brush;
    case OBJ_PEN: return dc->state.pen;
    case OBJ_FONT: return dc->state.font;
    case OBJ_BITMAP: return dc->state.bitmap;
    default: return FailWith<HGDIOBJ>(ERROR_INVALID_PARAMETER, nullptr);
  }
}

HBRUSH CreateSolidBrush(COLORREF aColor) { return static_cast<HBRUSH>(AddObject(TBrushObject{aColor, false})); }

HPEN CreatePen(int aStyle, int aWidth, COLORREF aColor) {
  if (aStyle < PS_SOLID || aStyle > PS_INSIDEFRAME) return FailWith<HPEN>(ERROR_INVALID_PARAMETER, nullptr);
  constexpr int kWidestPen = 0x7FFF;
  // Width 0 becomes 1, and 40000 becomes 32767.
  return static_cast<HPEN>(AddObject(TPenObject{aStyle, std::clamp(aWidth, 1, kWidestPen), aColor}));
}

namespace {

// A bitmap of a new raster; nil (last error set) for a negative size or one too large to hold.
HBITMAP NewBitmap(int aWidth, int aHeight, bool aBottomUp, bool aDibSection) {
  // Zero sizes pass this test; only negative ones are refused.
  if (aWidth < 0 || aHeight < 0) return FailWith<HBITMAP>(ERROR_INVALID_PARAMETER, nullptr);
  if (!RasterSizeHoldable(aWidth, aHeight)) return FailWith<HBITMAP>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
  // Turns a failed allocation into a null handle and a last error, so that the exception does not
  // reach callers.
  try {
    auto raster = std::make_unique<TRaster>(aWidth, aHeight, 0, aBottomUp);
    return static_cast<HBITMAP>(AddObject(TBitmapObject{std::move(raster), aDibSection}));
  } catch (const std::bad_alloc&) {
    return FailWith<HBITMAP>(ERROR_NOT_ENOUGH_MEMORY, nullptr);
  }
}

}  // namespace

HBITMAP CreateCompatibleBitmap(HDC, int aWidth, int aHeight) { return NewBitmap(aWidth, aHeight, false, false); }

HBITMAP CreateDIBSection(HDC, const BITMAPINFO* aInfo, UINT aUsage, void** aBits, HANDLE aSection, DWORD) {
  // Cleared first, so each failure below leaves null in *aBits.
  if (aBits) *aBits = nullptr;
  if (!aInfo || aUsage != DIB_RGB_COLORS || aSection) return FailWith<HBITMAP>(ERROR_INVALID_PARAMETER, nullptr);
  const BITMAPINFOHEADER& header = aInfo->bmiHeader;
  // INT32_MIN is refused because the negation below would overflow.
  if (header.biBitCount != 32 || header.biCompression != BI_RGB || header.biWidth < 0 ||
      header.biHeight == INT32_MIN)
    return FailWith<HBITMAP>(ERROR_INVALID_PARAMETER, nullptr);
  // Height -200 means 200 rows from the top down, 200 the same number from the bottom up; 0 counts
  // as top-down.
  const bool bottomUp = header.biHeight > 0;
  const HBITMAP bitmap = NewBitmap(header.biWidth, bottomUp ? header.biHeight : -header.biHeight, bottomUp, true);
  // The pixels belong to the raster in the table, so the pointer is good only until the bitmap is
  // deleted.
  if (bitmap && aBits) *aBits = GetBitmapRaster(bitmap)->Bits();
  return bitmap;
}

TRaster* GetBitmapRaster(HBITMAP aBitmap) {
  std::lock_guard guard(GdiLock());
  auto* bitmap = Find<TBitmapObject>(aBitmap);
  // The entry keeps ownership, and the pointer outlasts the lock taken here, so callers must keep
  // the bitmap from being deleted meanwhile.
  return bitmap ? bitmap->raster.get() : nullptr;
}

int GetObjectW(HGDIOBJ aObject, int aSize, void* aBuffer) {
  std::lock_guard guard(GdiLock());
  const auto copy = [&](const auto& aRecord) {
    // Without a buffer the answer is the size needed. One that is too small gets nothing, and a
    // larger one is filled only up to the record's size.
    if (!aBuffer) return static_cast<int>(sizeof aRecord);
    if (aSize < static_cast<int>(sizeof aRecord)) return FailWith<int>(ERROR_INSUFFICIENT_BUFFER, 0);
    std::memcpy(aBuffer, &aRecord, sizeof aRecord);
    return static_cast<int>(sizeof aRecord);
  };
  if (auto* bitmap = Find<TBitmapObject>(aObject)) {
    TRaster& raster = *bitmap->raster;
    // Four bytes per pixel, so a row 10 pixels wide takes 40 bytes.
    const BITMAP record{0, raster.Width(), raster.Height(), raster.Width() * 4, 1, 32,
                        bitmap->dibSection ? raster.Bits() : nullptr};
    return copy(record);
  }
  if (auto* font = Find<TFontObject>(aObject)) return copy(font->logFont);
  return FailWith<int>(ERROR_INVALID_HANDLE, 0);
}
