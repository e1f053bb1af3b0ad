// The points the user indicated in Jw_cad, as the figure takes them.
#pragma once

#include <cstddef>

#include "common/point.hpp"
#include "exchange/jgdata.hpp"

namespace vesk {

// Indicated point no (1 to 99); one the exchange file did not deliver takes part as
// (0, 0), as Jw_cad's own zero would.
inline DPoint IndicatedPoint(const TJGdata& jg, size_t no) {
  if (no >= jg.IPoints.size()) {
    return {};
  }
  return {jg.IPoints[no].x, jg.IPoints[no].y};
}

}  // namespace vesk
