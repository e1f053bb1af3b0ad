// A chain of heights in one run, as architects dimension an elevation: one dimension
// line through indicated point 1, a span between every two neighbouring levels of the
// measured points (indicated points 2 and up), each the single dimension this tool
// draws for its two points, and on request an overall dimension outside the chain.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "exchange/jgdata.hpp"
#include "tool/dim_settings.hpp"
#include "tool/figure.hpp"

namespace vesk {

struct ChainSettings {
  bool Overall = false;          // the overall dimension from the lowest to the highest
  double OverallDistance = 8.0;  // at least this far outside the chain's line, paper mm
};

struct ChainFigure {
  std::vector<DimFigure> Spans;    // lowest first
  std::vector<DimFigure> Overall;  // none or one
  size_t Points = 0;               // measured points the file gave
  size_t Dropped = 0;              // of them, left out as level with the one below
  std::u16string TotalText;        // the value text of the lowest to the highest point
  DrawingAttributes Attributes;
};

// The chain of the indicated points in jg: point 1 places the dimension line (only its
// position across the measured direction counts), the measured points are the points 2
// to 99 that the file gave. They are taken in order of their level along the
// construction's vertical, lowest first; a point level with the one below it (their
// dimension would measure nothing) is dropped. Fewer than two levels give no span.
ChainFigure BuildChain(const DimSettings& settings, const ChainSettings& chain, const TJGdata& jg);

// True when every number the chain would write is finite.
bool IsFinite(const ChainFigure& chain);

}  // namespace vesk
