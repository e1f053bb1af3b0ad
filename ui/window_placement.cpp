#include "ui/window_placement.hpp"

#include <algorithm>
#include <limits>
#include <vector>

namespace vesk::ui {
namespace {

// A rectangle in 64 bits: an int32 corner plus an int32 size needs 33 bits.
struct Box {
  int64_t left;
  int64_t top;
  int64_t right;
  int64_t bottom;
};

Box Widen(const ScreenRect& r) { return {r.left, r.top, r.right, r.bottom}; }

bool IsEmpty(const Box& b) { return b.right <= b.left || b.bottom <= b.top; }

// Sizes Windows never reports below zero; should one come, it counts as nothing.
int64_t Size(int32_t value) { return std::max<int64_t>(value, 0); }

Box WindowAt(WindowPos corner, WindowShape shape) {
  return {corner.x, corner.y, corner.x + Size(shape.width), corner.y + Size(shape.height)};
}

// The part of the caption bar where a press drags the window: the bar less the icon at
// its left end and the buttons at its right end.
Box DragStrip(const Box& window, WindowShape shape) {
  const int64_t bar = std::min(Size(shape.caption_height), window.bottom - window.top);
  return {window.left + bar * kCaptionIconBarHeights, window.top,
          window.right - bar * kCaptionButtonsBarHeights, window.top + bar};
}

bool CanGrab(const Box& strip, const Box& work) {
  const int64_t inside = std::min(strip.right, work.right) - std::max(strip.left, work.left);
  return inside >= kGrabWidthPx && strip.top >= work.top && strip.bottom <= work.bottom;
}

// Each side of the overlap is below 2^32 (it lies inside an int32 work area), so the
// area fits 64 bits unsigned.
uint64_t OverlapArea(const Box& a, const Box& b) {
  const int64_t w = std::min(a.right, b.right) - std::max(a.left, b.left);
  const int64_t h = std::min(a.bottom, b.bottom) - std::max(a.top, b.top);
  return w > 0 && h > 0 ? static_cast<uint64_t>(w) * static_cast<uint64_t>(h) : 0;
}

// The squared distance between two rectangles that do not overlap. Each gap is below
// 2^34, so its square needs more than 64 bits: extended precision is exact far enough to
// order the monitors of any real desktop.
long double SquaredGap(const Box& a, const Box& b) {
  const auto gap = [](int64_t low_a, int64_t high_a, int64_t low_b, int64_t high_b) {
    return static_cast<long double>(std::max<int64_t>({0, low_b - high_a, low_a - high_b}));
  };
  const long double dx = gap(a.left, a.right, b.left, b.right);
  const long double dy = gap(a.top, a.bottom, b.top, b.bottom);
  return dx * dx + dy * dy;
}

// The work area the window overlaps most, else the closest one; the first on a tie.
Box NearestWorkArea(const Box& window, const std::vector<Box>& areas) {
  const Box* nearest = &areas.front();
  uint64_t best_overlap = 0;
  long double best_gap = std::numeric_limits<long double>::infinity();
  for (const Box& area : areas) {
    const uint64_t overlap = OverlapArea(window, area);
    if (overlap > best_overlap) {
      best_overlap = overlap;
      nearest = &area;
    } else if (best_overlap == 0 && overlap == 0 && SquaredGap(window, area) < best_gap) {
      best_gap = SquaredGap(window, area);
      nearest = &area;
    }
  }
  return *nearest;
}

// Where a window `length` long starts on the axis from `low` to `high`: moved just enough
// to lie inside; when it is longer, centred across it, or at `low` when not `centre`.
int64_t FitAxis(int64_t start, int64_t length, int64_t low, int64_t high, bool centre) {
  const int64_t room = high - low;
  if (length <= room) {
    return std::clamp(start, low, high - length);
  }
  return centre ? low - (length - room) / 2 : low;
}

int32_t ToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

WindowPos PlaceWindow(WindowPos saved, WindowShape shape, std::span<const ScreenRect> work_areas) {
  std::vector<Box> areas;
  for (const ScreenRect& area : work_areas) {
    if (!IsEmpty(Widen(area))) {
      areas.push_back(Widen(area));
    }
  }
  if (areas.empty()) {
    return saved;
  }
  const Box window = WindowAt(saved, shape);
  const Box strip = DragStrip(window, shape);
  if (std::any_of(areas.begin(), areas.end(),
                  [&](const Box& area) { return CanGrab(strip, area); })) {
    return saved;
  }
  const Box area = NearestWorkArea(window, areas);
  const int64_t width = window.right - window.left;
  const int64_t height = window.bottom - window.top;
  return {ToInt32(FitAxis(window.left, width, area.left, area.right, true)),
          ToInt32(FitAxis(window.top, height, area.top, area.bottom, false))};
}

}  // namespace vesk::ui
