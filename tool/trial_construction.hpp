// The construction tried out before anything is saved: the figure the settings would
// give, built on a scratch exchange object, so that the dialog can refuse a figure
// Jw_cad could not draw while the user can still mend the entry.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/jgdata.hpp"
#include "tool/construction.hpp"

namespace vesk {

struct TrialFigure {
  ConstructResult result = ConstructResult::kZeroDimension;
  std::vector<std::u16string> lines;  // the command lines, as SaveTempFile would write them
};

// Runs ConstructDimension on a fresh exchange object that holds only what the
// construction reads from jg (the scales, axis angle, indicated points, current
// attributes and text types), prepared with S_Init as after reading. jg is not touched,
// and the lines are those the real run would write.
TrialFigure TryConstruction(const DimSettings& settings, const TJGdata& jg);

// True when a number of the command line is infinite or not a number: a token «INF»,
// «-INF» or «NAN» before the line's first double quote. What follows the quote is text
// (a value with the prefix «INF» is a drawable text).
bool HasNonFiniteNumber(std::u16string_view line);

// True when no line of the figure has a non-finite number.
bool IsFinite(const TrialFigure& figure);

}  // namespace vesk
