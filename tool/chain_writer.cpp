#include "tool/chain_writer.hpp"

#include <cmath>
#include <vector>

#include "tool/figure_writer.hpp"

namespace vesk {
namespace {

// Two entities coincide when they lie within this much of their size of each other: a
// shared foot's marker, and the extension line of a point two spans share, are computed
// from the same numbers and agree to the last digit anyway.
constexpr long double kCoincideRelative = 1e-9L;
// Turned by a half turn, these markers are the same picture: circles, squares, the
// slash and the tilde.
constexpr int32_t kHalfTurnSymmetric[] = {2, 3, 4, 5, 7, 8, 10};

// Squared distances: every line written is compared with every one before it, and a
// square root per comparison would cost more than all the rest of the chain.
long double SquaredDistance(DPoint a, DPoint b) {
  const long double dx = static_cast<long double>(a.x) - b.x;
  const long double dy = static_cast<long double>(a.y) - b.y;
  return dx * dx + dy * dy;
}

bool Same(const Segment& a, const Segment& b) {
  const long double tol2 = kCoincideRelative * kCoincideRelative * SquaredDistance(a.from, a.to);
  return (SquaredDistance(a.from, b.from) <= tol2 && SquaredDistance(a.to, b.to) <= tol2) ||
         (SquaredDistance(a.from, b.to) <= tol2 && SquaredDistance(a.to, b.from) <= tol2);
}

bool SameAngle(const Marker& a, const Marker& b) {
  long double turn = std::fmod(std::fabs(static_cast<long double>(a.Angle) - b.Angle), 360.0L);
  turn = std::fmin(turn, 360.0L - turn);
  if (turn <= kCoincideRelative) {
    return true;
  }
  for (const int32_t code : kHalfTurnSymmetric) {
    if (a.Code == code) {
      return std::fabs(turn - 180.0L) <= kCoincideRelative;
    }
  }
  return false;
}

bool Same(const Marker& a, const Marker& b) {
  const long double tol = kCoincideRelative * std::fabs(a.Scale);
  return a.Code == b.Code && a.Scale == b.Scale && SquaredDistance(a.at, b.at) <= tol * tol &&
         SameAngle(a, b);
}

// What has been written so far, to write nothing twice.
class Written {
 public:
  explicit Written(TJGdata& jg) : jg_(jg) {}

  void Line(const Segment& s) {
    for (const Segment& w : lines_) {
      if (Same(s, w)) {
        return;
      }
    }
    lines_.push_back(s);
    WriteFlaggedLine(s, jg_);
  }

  void Mark(const Marker& m) {
    for (const Marker& w : markers_) {
      if (Same(m, w)) {
        return;
      }
    }
    markers_.push_back(m);
    WriteMarker(m, jg_);
  }

  void Figure(const DimFigure& f) {
    for (const Segment& line : f.ExtensionLines) {
      Line(line);
    }
    WriteDimensionLineAndValue(f, jg_);
    for (const EndMark& end : f.Ends) {
      for (const Segment& s : end.turnout) {
        Line(s);
      }
      for (const Segment& s : end.strokes) {
        Line(s);
      }
      for (const Marker& m : end.marker) {
        Mark(m);
      }
    }
  }

 private:
  TJGdata& jg_;
  std::vector<Segment> lines_;
  std::vector<Marker> markers_;
};

}  // namespace

void WriteChain(const ChainFigure& chain, TJGdata& jg) {
  WritePreamble(chain.Attributes, jg);
  Written written(jg);
  for (const DimFigure& span : chain.Spans) {
    written.Figure(span);
  }
  for (const DimFigure& over : chain.Overall) {
    written.Figure(over);
  }
  WriteTextType(chain.Attributes.TextType, jg);
}

}  // namespace vesk
