#include <cstddef>

#include "tool/construction.hpp"
#include "tool/dim_geometry.hpp"

namespace vesk {
namespace {

DPoint IndicatedPoint(const TJGdata& jg, size_t no) {
  if (no >= jg.IPoints.size()) {
    return {};
  }
  return {jg.IPoints[no].x, jg.IPoints[no].y};
}

}  // namespace

// The same feet and the same bound as the construction itself, so the dialog's early
// answer can never disagree with what ConstructDimension would decide.
bool IsZeroDimension(const TJGdata& jg) {
  DimPoints pts;
  pts.Theta = jg.Jikukaku;
  pts.P1 = IndicatedPoint(jg, 1);
  pts.P2 = IndicatedPoint(jg, 2);
  pts.P3 = IndicatedPoint(jg, 3);
  pts.P4 = IndicatedPoint(jg, 4);
  return !(FindFeet(pts).L >= kZeroDimensionEps);
}

}  // namespace vesk
