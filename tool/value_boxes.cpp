#include "tool/value_boxes.hpp"

#include <cmath>
#include <utility>

namespace vesk {
namespace {

// The open range of t in which the centres' distance along one axis, c + t d - o, is
// less than reach. A direction without a component on this axis gives all or nothing.
struct Range {
  long double lo;
  long double hi;
  bool all;
};

Range AxisRange(long double c, long double d, long double o, long double reach) {
  if (d == 0.0L) {
    return {0.0L, 0.0L, std::fabs(c - o) < reach};
  }
  long double lo = (o - c - reach) / d;
  long double hi = (o - c + reach) / d;
  if (lo > hi) {
    std::swap(lo, hi);
  }
  return {lo, hi, false};
}

}  // namespace

bool Overlap(const ValueArea& a, const ValueArea& b) {
  return std::fabs(a.cx - b.cx) < a.hw + b.hw && std::fabs(a.cy - b.cy) < a.hh + b.hh;
}

// Each other box blocks an open range of t; t starts at 0 and jumps past every range
// it falls into until it falls into none.
long double ClearingShift(const ValueArea& moving, XPoint direction,
                          const std::vector<ValueArea>& others) {
  std::vector<std::pair<long double, long double>> blocked;
  for (const ValueArea& o : others) {
    const Range x = AxisRange(moving.cx, direction.x, o.cx, moving.hw + o.hw);
    const Range y = AxisRange(moving.cy, direction.y, o.cy, moving.hh + o.hh);
    if ((direction.x == 0.0L && !x.all) || (direction.y == 0.0L && !y.all)) {
      continue;
    }
    const long double lo = direction.x == 0.0L   ? y.lo
                           : direction.y == 0.0L ? x.lo
                                                 : std::fmax(x.lo, y.lo);
    const long double hi = direction.x == 0.0L   ? y.hi
                           : direction.y == 0.0L ? x.hi
                                                 : std::fmin(x.hi, y.hi);
    if (lo < hi) {
      blocked.emplace_back(lo, hi);
    }
  }
  long double t = 0.0L;
  for (const auto& [lo, hi] : blocked) {  // the box itself where it stands
    if (lo < 0.0L && 0.0L < hi) {
      t = hi;
    }
  }
  for (bool moved = true; moved;) {
    moved = false;
    for (const auto& [lo, hi] : blocked) {
      if (lo < t && t < hi) {
        t = hi;
        moved = true;
      }
    }
  }
  return t;
}

}  // namespace vesk
