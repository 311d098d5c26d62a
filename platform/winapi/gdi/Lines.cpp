#include "platform/winapi/gdi/Lines.h"

#include <absl/container/inlined_vector.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <span>

#include <pixman.h>

namespace {

constexpr TPixel kColourBits = 0x00FFFFFF;


// Where a line from aFrom towards aTo first enters aBox (inclusive edges), as a fraction of its
// length; nothing when it never does.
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

// One axis of the walk: where it is, where it goes, which way, and the part of the axis it may
// visit ([low, high)).
struct TAxis {
  int64_t at, end;
  int direction;
  int64_t low, high;
};

// The Bresenham walk from major.at to major.end along its major axis (the one it steps along
// at least as often), in runs of pixels that share their minor coordinate. aRun(minor, first
// major coordinate, pixel count, index of the first pixel along the line) for each run, in
// walking order; the walk stops before its end point and before the first pixel outside either
// axis's part. It is the walk that steps along x when 2e >= dy and along y when 2e <= dx (e
// starting at dx + dy, dy <= 0). With x the major axis, 2e >= dy holds at every step: x is
// stepped each time, and y where a run ends; the steps of x alone within a run are counted, not
// made.
template <class F>
void Walk(TAxis aMajor, TAxis aMinor, int64_t aStep, F aRun) {
  const int64_t du = std::abs(aMajor.end - aMajor.at), dv = -std::abs(aMinor.end - aMinor.at);
  int64_t error = du + dv;
  int64_t u = aMajor.at, v = aMinor.at;
  for (;;) {
    if (u == aMajor.end && v == aMinor.end) return;
    if (u < aMajor.low || u >= aMajor.high || v < aMinor.low || v >= aMinor.high) return;
    // The steps along the major axis only before the run ends: while 2e > du, e falls by -dv.
    constexpr int64_t kUnbounded = std::numeric_limits<int64_t>::max();
    const int64_t alone = 2 * error <= du ? 0 : dv == 0 ? kUnbounded : (2 * error - du - 2 * dv - 1) / (-2 * dv);
    int64_t count = alone == kUnbounded ? kUnbounded : alone + 1;
    const int64_t toEnd = (aMajor.end - u) * aMajor.direction;
    const bool ends = v == aMinor.end && toEnd < count;
    if (ends) count = toEnd;
    const int64_t room = aMajor.direction > 0 ? aMajor.high - u : u - aMajor.low + 1;
    const bool leaves = count > room;
    if (leaves) count = room;
    aRun(v, u, count, aStep);
    if (ends || leaves) return;
    error += (alone + 1) * dv + du;
    u += (alone + 1) * aMajor.direction;
    v += aMinor.direction;
    aStep += alone + 1;
  }
}

// Fills the part of aRect inside aClip with aPixel: rows long enough to pay for the call through
// pixman, shorter ones here.
void FillWithin(const TPaintTarget& aTarget, const RECT& aRect, const RECT& aClip, TPixel aPixel) {
  const RECT part{std::max(aRect.left, aClip.left), std::max(aRect.top, aClip.top), std::min(aRect.right, aClip.right),
                  std::min(aRect.bottom, aClip.bottom)};
  const int width = part.right - part.left;
  if (width <= 0 || part.top >= part.bottom) return;
  constexpr int kLongRow = 16;
  if (width >= kLongRow) {
    // pixman counts the rows of a bottom-up raster from its top one, going back in memory.
    pixman_fill(aTarget.raster->ScanLine(0), aTarget.raster->RowStep(), 32, part.left, part.top, width,
                part.bottom - part.top, aPixel);
    return;
  }
  for (int y = part.top; y < part.bottom; ++y) std::fill_n(aTarget.raster->ScanLine(y) + part.left, width, aPixel);
}

// The pieces of a line as rectangles of one colour, ordered by their near edge across the
// line's runs (top for rows, left for columns), filled through the clip a clip rectangle at a
// time.
class TLinePieces {
 public:
  TLinePieces(const TPaintTarget& aTarget, bool aColumns, int aThickness)
      : fTarget(aTarget), fColumns(aColumns), fThickness(aThickness) {}

  void Add(const RECT& aRect, TPixel aPixel) { fPieces.push_back(TPiece{aRect, aPixel}); }

  void Paint() {
    if (fPieces.empty()) return;
    if (Near(fPieces.front().rect) > Near(fPieces.back().rect)) std::reverse(fPieces.begin(), fPieces.end());
    fTarget.clip.ForEachRect([&](const RECT& aClip) {
      const int64_t low = fColumns ? aClip.left : aClip.top, high = fColumns ? aClip.right : aClip.bottom;
      auto piece = std::partition_point(fPieces.begin(), fPieces.end(),
                                        [&](const TPiece& aPiece) { return Near(aPiece.rect) + fThickness <= low; });
      for (; piece != fPieces.end() && Near(piece->rect) < high; ++piece)
        FillWithin(fTarget, piece->rect, aClip, piece->pixel);
    });
  }

 private:
  struct TPiece {
    RECT rect;
    TPixel pixel;
  };
  int64_t Near(const RECT& aRect) const { return fColumns ? aRect.left : aRect.top; }

  const TPaintTarget& fTarget;
  bool fColumns;
  int fThickness;
  absl::InlinedVector<TPiece, 8> fPieces;
};

}  // namespace

std::span<const int> DashPattern(int aStyle) {
  static constexpr int kDash[] = {18, 6};
  static constexpr int kDot[] = {3, 3};
  static constexpr int kDashDot[] = {9, 6, 3, 6};
  static constexpr int kDashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (aStyle) {
    case PS_DASH:
      return kDash;
    case PS_DOT:
      return kDot;
    case PS_DASHDOT:
      return kDashDot;
    case PS_DASHDOTDOT:
      return kDashDotDot;
    default:
      return {};
  }
}

void DrawPenLine(const TPaintTarget& aTarget, const TPenObject& aPen, POINT aFrom, POINT aTo) {
  if (aPen.style == PS_NULL) return;
  RECT reach = aTarget.clip.Bounds();
  InflateRect(&reach, aPen.width, aPen.width);
  const std::optional<double> entry = Entry(aFrom, aTo, reach);
  if (!entry) return;
  int64_t x = aFrom.x, y = aFrom.y, step = 0;
  if (*entry > 0) {
    x = std::llround(aFrom.x + *entry * (static_cast<double>(aTo.x) - aFrom.x));
    y = std::llround(aFrom.y + *entry * (static_cast<double>(aTo.y) - aFrom.y));
    step = std::max(std::abs(x - aFrom.x), std::abs(y - aFrom.y));
  }
  const TAxis across{x, aTo.x, x < aTo.x ? 1 : -1, reach.left, reach.right};
  const TAxis down{y, aTo.y, y < aTo.y ? 1 : -1, reach.top, reach.bottom};
  // A steep line walks down its columns; the walk is the same with the axes swapped.
  const bool columns = std::abs(aTo.y - y) > std::abs(aTo.x - x);
  const TPixel ink = ColorPixel(aPen.color);
  const TPixel gap = ColorPixel(aTarget.state->bkColor);
  const bool fillGaps = aTarget.state->bkMode == OPAQUE;
  const std::span<const int> pattern = aPen.width == 1 ? DashPattern(aPen.style) : std::span<const int>{};
  int period = 0;
  for (int length : pattern) period += length;
  const int half = aPen.width / 2;
  TLinePieces pieces(aTarget, columns, aPen.width);
  // The pixels from aFirst to aLast along the major axis at aMinor, each the corner of a square
  // of the pen's width.
  const auto add = [&](int64_t aMinor, int64_t aFirst, int64_t aLast, TPixel aPixel) {
    const int near = static_cast<int>(aMinor) - half;
    const int from = static_cast<int>(std::min(aFirst, aLast)) - half;
    const int to = static_cast<int>(std::max(aFirst, aLast)) - half + aPen.width;
    pieces.Add(columns ? RECT{near, from, near + aPen.width, to} : RECT{from, near, to, near + aPen.width}, aPixel);
  };
  const auto run = [&](int64_t aMinor, int64_t aFirst, int64_t aCount, int64_t aStep) {
    const int direction = columns ? down.direction : across.direction;
    if (pattern.empty()) return add(aMinor, aFirst, aFirst + (aCount - 1) * direction, ink);
    // The run cut where the pattern turns between ink and gap.
    size_t index = 0;
    int64_t into = aStep % period;
    while (into >= pattern[index]) into -= pattern[index++];
    for (int64_t done = 0; done < aCount;) {
      const int64_t length = std::min<int64_t>(pattern[index] - into, aCount - done);
      const bool isInk = index % 2 == 0;
      if (isInk || fillGaps)
        add(aMinor, aFirst + done * direction, aFirst + (done + length - 1) * direction, isInk ? ink : gap);
      done += length;
      into = 0;
      index = (index + 1) % pattern.size();
    }
  };
  if (columns)
    Walk(down, across, step, run);
  else
    Walk(across, down, step, run);
  pieces.Paint();
}

void InvertCheckered(const TPaintTarget& aTarget, const RECT& aRect) {
  aTarget.clip.ForEachRect([&](const RECT& aClip) {
    RECT part;
    if (!IntersectRect(&part, &aClip, &aRect)) return;
    for (int y = part.top; y < part.bottom; ++y) {
      TPixel* row = aTarget.raster->ScanLine(y);
      for (int x = part.left + ((part.left + y) & 1); x < part.right; x += 2) row[x] ^= kColourBits;
    }
  });
}
