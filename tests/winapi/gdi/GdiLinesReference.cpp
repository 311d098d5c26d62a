/*
 * Draws lines and focus rectangles one pixel or pen square at a time through the canvas, which
 * holds the raster, clip and colours. A line's end points are first moved to device coordinates;
 * DrawLine then asks Entry where the line reaches the clip's bounds and walks from there in
 * integer error steps, asking InkAt whether each step is ink or gap. A focus rectangle is split
 * into sides that do not overlap, and alternate pixels of them are inverted. Nothing is kept
 * between calls except the pixels.
 */
#include "tests/winapi/gdi/GdiLinesReference.h"

#include "platform/winapi/gdi/Lines.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>

namespace {

constexpr TPixel kColourBits = 0x00FFFFFF;

// Even entries of the pattern are ink and odd ones gaps. With {3, 1} the period is 4, so step 7
// falls at position 3, past the ink and in the gap. An empty pattern is solid ink.
bool InkAt(std::span<const int> aPattern, int64_t aStep) {
  if (aPattern.empty()) return true;
  int period = 0;
  for (int length : aPattern) period += length;
  int position = static_cast<int>(aStep % period);
  for (size_t i = 0; i < aPattern.size(); ++i) {
    if (position < aPattern[i]) return i % 2 == 0;
    position -= aPattern[i];
  }
  return true;
}

// Clips the segment against the four edges and returns the fraction of its length at which it
// enters the box, 0 when it starts inside. From x = -100 to 100 with a box from 0 to 10, the left
// edge gives -100 / -200 = 0.5. Doubles hold differences that would overflow 32 bits.
std::optional<double> Entry(POINT aFrom, POINT aTo, const RECT& aBox) {
  const double dx = static_cast<double>(aTo.x) - aFrom.x, dy = static_cast<double>(aTo.y) - aFrom.y;
  const double p[] = {-dx, dx, -dy, dy};
  const double q[] = {static_cast<double>(aFrom.x) - aBox.left, static_cast<double>(aBox.right) - 1 - aFrom.x,
                      static_cast<double>(aFrom.y) - aBox.top, static_cast<double>(aBox.bottom) - 1 - aFrom.y};
  double enter = 0, leave = 1;
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return std::nullopt;
    } else if (p[i] < 0) {
      enter = std::max(enter, q[i] / p[i]);
    } else {
      leave = std::min(leave, q[i] / p[i]);
    }
  }
  if (enter > leave) return std::nullopt;
  return enter;
}

// The bounds of the clip's pixels inside the raster.
RECT ClipBounds(const TReferenceCanvas& aCanvas) {
  RECT bounds{0, 0, 0, 0};
  for (int y = 0; y < aCanvas.raster.Height(); ++y)
    for (int x = 0; x < aCanvas.raster.Width(); ++x)
      if (aCanvas.Visible(x, y)) {
        const RECT pixel{x, y, x + 1, y + 1};
        UnionRect(&bounds, &bounds, &pixel);
      }
  return bounds;
}

void DrawLine(const TReferenceCanvas& aCanvas, const TReferencePen& aPen, POINT aFrom, POINT aTo) {
  if (aPen.style == PS_NULL) return;
  RECT reach = ClipBounds(aCanvas);
  // A wide pen's square reaches beyond its centre, so centres just outside the clip can still
  // paint inside it.
  InflateRect(&reach, aPen.width, aPen.width);
  const std::optional<double> entry = Entry(aFrom, aTo, reach);
  if (!entry) return;
  const TPixel ink = ReferencePixel(aPen.color);
  const TPixel gap = ReferencePixel(aCanvas.bkColor);
  const bool fillGaps = aCanvas.bkMode == OPAQUE;
  const std::span<const int> pattern = aPen.width == 1 ? DashPattern(aPen.style) : std::span<const int>{};
  const int half = aPen.width / 2;
  int64_t x = aFrom.x, y = aFrom.y, step = 0;
  if (*entry > 0) {
    x = std::llround(aFrom.x + *entry * (static_cast<double>(aTo.x) - aFrom.x));
    y = std::llround(aFrom.y + *entry * (static_cast<double>(aTo.y) - aFrom.y));
    // Each step of the walk moves one pixel along the longer axis, so the steps skipped equal the
    // longer distance. Without this the dash pattern would restart at the clip.
    step = std::max(std::abs(x - aFrom.x), std::abs(y - aFrom.y));
  }
  const int64_t dx = std::abs(aTo.x - x), dy = -std::abs(aTo.y - y);
  const int sx = x < aTo.x ? 1 : -1, sy = y < aTo.y ? 1 : -1;
  int64_t error = dx + dy;
  // The end point itself is not drawn, as with LineTo, so a line of no length draws nothing.
  for (; x != aTo.x || y != aTo.y; ++step) {
    // The box is convex, so a line that has left it cannot come back.
    if (x < reach.left || x >= reach.right || y < reach.top || y >= reach.bottom) return;
    const bool isInk = InkAt(pattern, step);
    if (isInk || fillGaps) {
      const int left = static_cast<int>(x) - half, top = static_cast<int>(y) - half;
      aCanvas.FillRect(RECT{left, top, left + aPen.width, top + aPen.width}, isInk ? ink : gap);
    }
    // Both tests use the value from before either update. From (0,0) to (4,2) the error starts at
    // 2, and the pixels are (0,0), (1,1), (2,1) and (3,2).
    const int64_t twice = 2 * error;
    if (twice >= dy) {
      error += dy;
      x += sx;
    }
    if (twice <= dx) {
      error += dx;
      y += sy;
    }
  }
}

template <class F>
void ForEachSide(const RECT& aRect, F aSide) {
  if (aRect.left >= aRect.right || aRect.top >= aRect.bottom) return;
  // No pixel may be visited twice, since a second inversion would undo the first. The top and
  // bottom take the corners, the left and right start one row in, and a rectangle one pixel high
  // or wide skips the side that would repeat another.
  aSide(RECT{aRect.left, aRect.top, aRect.right, aRect.top + 1});
  if (int64_t{aRect.bottom} - aRect.top > 1) aSide(RECT{aRect.left, aRect.bottom - 1, aRect.right, aRect.bottom});
  aSide(RECT{aRect.left, aRect.top + 1, aRect.left + 1, aRect.bottom - 1});
  if (int64_t{aRect.right} - aRect.left > 1)
    aSide(RECT{aRect.right - 1, aRect.top + 1, aRect.right, aRect.bottom - 1});
}

}  // namespace

void ReferenceLine(const TReferenceCanvas& aCanvas, const TReferencePen& aPen, POINT aFrom, POINT aTo) {
  DrawLine(aCanvas, aPen, aCanvas.Device(aFrom.x, aFrom.y), aCanvas.Device(aTo.x, aTo.y));
}

void ReferenceFocusRect(const TReferenceCanvas& aCanvas, const RECT& aRect) {
  ForEachSide(aCanvas.Device(aRect), [&](const RECT& aSide) {
    aCanvas.PaintRect(aSide, [](TPixel& aPixel, int aX, int aY) {
      // Inverts the colour bits and leaves the top byte alone, so the same rectangle drawn again
      // restores the pixels.
      if ((aX + aY) % 2 == 0) aPixel ^= kColourBits;
    });
  });
}
