// The vertical dimension built from two measured points, a point on the dimension line
// and a point fixing the level of the value: the figure's extension lines, dimension
// line, value text and end marks, as data. Nothing is written here.
#pragma once

#include "exchange/jgdata.hpp"
#include "tool/dim_geometry.hpp"
#include "tool/dim_settings.hpp"
#include "tool/figure.hpp"

namespace vesk {

// The figure of the indicated points 1 to 4 and the drawing's settings in jg (axis
// angle, the layer group's scale, text types, current attributes). An indicated point
// the exchange file did not deliver takes part as (0, 0). Built whatever the points:
// a figure shorter than kZeroDimensionEps measures nothing, and one with a number
// beyond a double's range cannot be drawn; the verdict (tool/verdict.hpp) tells both.
DimFigure BuildFigure(const DimSettings& settings, const TJGdata& jg);

// The same for given points instead of the indicated ones (a chain's spans); the rest
// (scale, text types, current attributes) still comes from jg. text, when given, is the
// value text instead of the one of the measured length: a dimension drawn at another
// place than the one it was measured at keeps the value it measured.
DimFigure BuildFigureAt(const DimSettings& settings, const TJGdata& jg, const DimPoints& pts,
                        const std::u16string* text = nullptr);

// The drawing's scale: paper millimetres times it give drawing units (the current layer
// group's; 1 for a group outside the table).
long double DrawingScale(const TJGdata& jg);

// The drawing's current attributes, which every figure is drawn in.
DrawingAttributes CurrentAttributes(const TJGdata& jg);

// True when the figure measures nothing: its points lie level in the axis frame, so
// the feet on the dimension line are less than 1e-10 apart (or not a number).
bool IsZeroDimension(const DimFigure& figure);

}  // namespace vesk
