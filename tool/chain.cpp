#include "tool/chain.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tool/construction.hpp"
#include "tool/dim_geometry.hpp"
#include "tool/dim_value.hpp"
#include "tool/indicated_point.hpp"
#include "tool/value_boxes.hpp"

namespace vesk {
namespace {

constexpr size_t kFirstMeasured = 2;
constexpr size_t kLastIndicated = 99;
// A box moved clear of another touches it; this much more (relative to the box) keeps
// the rounding of its new corner from making them overlap by a hair.
constexpr long double kClearingMargin = 1e-9L;

struct Measured {
  DPoint p;
  double level = 0.0;   // along the construction's vertical, in the frame about point 1
  double across = 0.0;  // along its horizontal
};

std::vector<Measured> MeasuredPoints(const TJGdata& jg, DPoint line, double theta) {
  std::vector<Measured> points;
  for (size_t n = kFirstMeasured; n <= kLastIndicated && n < jg.IPoints.size(); ++n) {
    if (jg.IPoints[n].flg) {
      const DPoint p = IndicatedPoint(jg, n);
      const DPoint r = IntoFrame(p, line, theta);
      points.push_back({p, r.y, r.x});
    }
  }
  return points;
}

// The measured points lowest first, each level with the one kept below it (their
// dimension would be a zero dimension) left out; returns how many were left out.
size_t KeepDistinctLevels(std::vector<Measured>& points, DPoint line, double theta) {
  std::stable_sort(points.begin(), points.end(),
                   [](const Measured& a, const Measured& b) { return a.level < b.level; });
  std::vector<Measured> kept;
  for (const Measured& m : points) {
    if (!kept.empty() &&
        !(FindFeet({theta, kept.back().p, m.p, line, {}}).L >= kZeroDimensionEps)) {
      continue;
    }
    kept.push_back(m);
  }
  const size_t dropped = points.size() - kept.size();
  points = std::move(kept);
  return dropped;
}

// +1 or -1: the side of the dimension line, along the construction's horizontal, away
// from the measured points; away from the lowest one when they lie on both sides.
long double AwaySide(const std::vector<Measured>& points, DPoint line) {
  const bool all_left = std::all_of(points.begin(), points.end(),
                                    [&](const Measured& m) { return m.across < line.x; });
  const bool all_right = std::all_of(points.begin(), points.end(),
                                     [&](const Measured& m) { return m.across > line.x; });
  if (all_left || all_right) {
    return all_left ? 1.0L : -1.0L;
  }
  return points.front().across <= line.x ? 1.0L : -1.0L;
}

DPoint Middle(DPoint a, DPoint b) {
  return ToDouble(
      {(static_cast<long double>(a.x) + b.x) / 2.0L, (static_cast<long double>(a.y) + b.y) / 2.0L});
}

XPoint Direction(long double degrees) {
  const long double r = DegreesToRadians(degrees);
  return {std::cos(r), std::sin(r)};
}

// How far an upright box reaches from its centre along a unit direction.
long double Reach(const ValueBox& v, XPoint d) {
  return v.HalfWidth * std::fabs(d.x) + v.HalfHeight * std::fabs(d.y);
}

ValueArea AreaOf(const ValueBox& v) { return {v.Centre.x, v.Centre.y, v.HalfWidth, v.HalfHeight}; }

void MoveValueTo(ValueBox& v, XPoint centre) {
  v.Centre = ToDouble(centre);
  v.Anchor = ToDouble({centre.x - v.HalfWidth, centre.y - v.HalfHeight});
}

void MoveValueBy(ValueBox& v, XPoint d, long double t) {
  MoveValueTo(v, {v.Centre.x + t * d.x, v.Centre.y + t * d.y});
}

// The value's box reaches past its span's ends: the value stands beside the line on the
// side `away`, its box `gap` from the line, and the line is drawn whole.
bool SetBesideWhereItDoesNotFit(DimFigure& f, XPoint along, XPoint away, long double gap) {
  if (!(Reach(f.Value, along) > static_cast<long double>(f.Length) / 2.0L)) {
    return false;
  }
  const long double off = gap + Reach(f.Value, away);
  MoveValueBy(f.Value, away, off);
  if (!f.DimEntity) {
    f.DimensionLine = {SegmentOf({f.A.x, f.A.y}, {f.B.x, f.B.y})};
  }
  return true;
}

long double Margin(const ValueBox& v) { return kClearingMargin * (v.HalfWidth + v.HalfHeight); }

struct Frame {
  double theta = 0.0;
  DPoint line;   // point 1
  XPoint along;  // the construction's vertical: from the chain's start up
  XPoint away;   // across, away from the measured points
  long double gap = 0.0L;
};

DimFigure Span(const DimSettings& settings, const TJGdata& jg, const Frame& fr, DPoint lo,
               DPoint hi, DPoint line, bool& beside, const std::u16string* text = nullptr) {
  DimFigure f = BuildFigureAt(settings, jg, {fr.theta, lo, hi, line, Middle(lo, hi)}, text);
  beside = SetBesideWhereItDoesNotFit(f, fr.along, fr.away, fr.gap);
  return f;
}

// The overall dimension at least `distance` outside the chain's line, further out where
// its value would overlap a value of the chain. Its value is the chain's whole length as
// measured on the chain's own line (total_text): the same two points measured on another
// line can differ in the last bits, and so in the rounded value, and moving the line out
// must neither change the value nor widen its box.
DimFigure Overall(const DimSettings& settings, const TJGdata& jg, const Frame& fr,
                  const std::vector<Measured>& points, long double distance,
                  const std::u16string& total_text, const std::vector<ValueArea>& chain_values) {
  const auto at = [&](long double d) {
    const DPoint line = ToDouble({fr.line.x + d * fr.away.x, fr.line.y + d * fr.away.y});
    bool beside = false;
    return Span(settings, jg, fr, points.front().p, points.back().p, line, beside, &total_text);
  };
  DimFigure f = at(distance);
  const long double t = ClearingShift(AreaOf(f.Value), fr.away, chain_values);
  if (t > 0.0L) {
    f = at(distance + t + Margin(f.Value));
  }
  return f;
}

}  // namespace

ChainFigure BuildChain(const DimSettings& settings, const ChainSettings& chain, const TJGdata& jg) {
  ChainFigure figure;
  figure.Attributes = CurrentAttributes(jg);
  const long double s = DrawingScale(jg);
  Frame fr;
  fr.theta = jg.Jikukaku;
  fr.line = IndicatedPoint(jg, 1);
  std::vector<Measured> points = MeasuredPoints(jg, fr.line, fr.theta);
  figure.Points = points.size();
  figure.Dropped = KeepDistinctLevels(points, fr.line, fr.theta);
  if (points.size() < 2) {
    return figure;
  }
  const DPoint line_in_frame = IntoFrame(fr.line, fr.line, fr.theta);
  fr.along = Direction(static_cast<long double>(fr.theta) + 90.0L);
  const XPoint across = Direction(fr.theta);
  const long double side = AwaySide(points, line_in_frame);
  fr.away = {side * across.x, side * across.y};
  fr.gap = settings.Gap * s;

  figure.TotalText = BuildValueText(
      FindFeet({fr.theta, points.front().p, points.back().p, fr.line, {}}).L, settings);
  std::vector<bool> beside;
  for (size_t k = 0; k + 1 < points.size(); ++k) {
    bool b = false;
    figure.Spans.push_back(Span(settings, jg, fr, points[k].p, points[k + 1].p, fr.line, b));
    beside.push_back(b);
  }
  std::vector<ValueArea> areas;
  for (const DimFigure& f : figure.Spans) {
    areas.push_back(AreaOf(f.Value));
  }
  if (chain.Overall) {
    figure.Overall.push_back(
        Overall(settings, jg, fr, points, chain.OverallDistance * s, figure.TotalText, areas));
    const DimFigure& over = figure.Overall.front();
    // The extension lines of the lowest and the highest point run on to the overall
    // line; the overall dimension's own are the same lines.
    figure.Spans.front().ExtensionLines[0] = over.ExtensionLines[0];
    figure.Spans.back().ExtensionLines[1] = over.ExtensionLines[1];
  }
  // Values beside the line, from the chain's start on, each clear of the values inside
  // the line, the overall dimension's, and those beside it that are settled already.
  for (size_t k = 0; k < figure.Spans.size(); ++k) {
    if (!beside[k]) {
      continue;
    }
    std::vector<ValueArea> others;
    for (size_t j = 0; j < figure.Spans.size(); ++j) {
      if (j != k && (j < k || !beside[j])) {
        others.push_back(AreaOf(figure.Spans[j].Value));
      }
    }
    for (const DimFigure& over : figure.Overall) {
      others.push_back(AreaOf(over.Value));
    }
    ValueBox& v = figure.Spans[k].Value;
    const long double t = ClearingShift(AreaOf(v), fr.along, others);
    if (t > 0.0L) {
      MoveValueBy(v, fr.along, t + Margin(v));
    }
  }
  return figure;
}

bool IsFinite(const ChainFigure& chain) {
  const auto finite = [](const DimFigure& f) { return IsFinite(f); };
  return std::all_of(chain.Spans.begin(), chain.Spans.end(), finite) &&
         std::all_of(chain.Overall.begin(), chain.Overall.end(), finite);
}

}  // namespace vesk
