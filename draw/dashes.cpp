#include "draw/dashes.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace vesk::draw {

namespace {

// A pattern this short would cut a long path into more pieces than any screen shows.
constexpr double kShortestPattern = 0.5;

DPoint Between(DPoint a, DPoint b, double t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// Walks the pattern along the path: where in the pattern the walk stands and whether
// that part is drawn.
class PatternWalk {
 public:
  explicit PatternWalk(const std::vector<double>& pattern) : pattern_(pattern) {}
  bool drawn() const { return index_ % 2 == 0; }
  double left() const { return pattern_[index_] - used_; }
  void Advance(double length) {
    used_ += length;
    if (used_ >= pattern_[index_]) {
      used_ = 0.0;
      index_ = (index_ + 1) % pattern_.size();
    }
  }

 private:
  const std::vector<double>& pattern_;
  size_t index_ = 0;
  double used_ = 0.0;
};

}  // namespace

std::vector<std::vector<DPoint>> DashPieces(const std::vector<DPoint>& points,
                                            const std::vector<double>& pattern) {
  if (points.size() < 2) {
    return {};
  }
  const double period = std::accumulate(pattern.begin(), pattern.end(), 0.0);
  const bool negative = std::any_of(pattern.begin(), pattern.end(), [](double d) { return d < 0; });
  if (negative || !(period >= kShortestPattern) || !std::isfinite(period)) {
    return {points};
  }
  std::vector<std::vector<DPoint>> pieces;
  PatternWalk walk(pattern);
  bool open = false;  // the last piece is still being drawn
  for (size_t i = 0; i + 1 < points.size(); ++i) {
    const DPoint a = points[i];
    const DPoint b = points[i + 1];
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    if (!std::isfinite(length)) {
      open = false;
      continue;
    }
    double at = 0.0;
    while (at < length) {
      const double step = std::min(walk.left(), length - at);
      if (walk.drawn()) {
        if (!open) {
          pieces.push_back({Between(a, b, at / length)});
          open = true;
        }
        pieces.back().push_back(Between(a, b, (at + step) / length));
      } else {
        open = false;
      }
      at += step;
      walk.Advance(step);
    }
  }
  return pieces;
}

}  // namespace vesk::draw
