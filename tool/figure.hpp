// The vertical dimension as data: everything one run draws, computed before anything is
// written. BuildFigure (tool/construction.hpp) makes it, the verdict (tool/verdict.hpp)
// judges it, and WriteFigure (tool/figure_writer.hpp) turns it into command lines. A
// chain of dimensions is a list of such figures.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/point.hpp"

namespace vesk {

// A text type as S_Mjs takes it: number 0 is a free size given by W, H, D and C;
// 1 to 10 are the drawing's text types, whose sizes come from the type table.
struct DimTextType {
  int32_t No = 0;
  double W = 0.0;  // character width, paper mm
  double H = 0.0;  // character height, paper mm
  double D = 0.0;  // spacing, paper mm
  int32_t C = 0;   // colour number
};

// The drawing's current attributes, which the figure is drawn in: written once before
// the figure, and the text type written again after it, so that what the user draws
// next in Jw_cad keeps the drawing's own type.
struct DrawingAttributes {
  int32_t LGrp = 0;
  int32_t Lay = 0;
  int32_t Col = 0;
  int32_t Ltp = 0;
  int32_t Wid = 0;
  std::u16string Font;
  DimTextType TextType;  // the current text type, number and free size
};

// A line of the figure, each end already rounded to the double it is written with.
struct Segment {
  DPoint from;
  DPoint to;
};

// A point marker at a foot.
struct Marker {
  DPoint at;
  double Scale = 1.0;  // the marker scale m, unscaled by the drawing
  double Angle = 0.0;  // degrees, below 360
  int32_t Code = 1;    // the marker code, 1 to 11
};

enum class ValuePlace {
  kInside,       // the value centre lies between the feet
  kBeyondStart,  // at or past A, on the side away from B
  kBeyondEnd,    // at or past B, on the side away from A
};

// What one foot of the dimension line gets: first the turned-out piece (an overshoot
// past a reversed end, or the extension to a value beyond this foot), then the two
// strokes of a line arrow or one point marker.
struct EndMark {
  std::vector<Segment> turnout;  // none or one
  std::vector<Segment> strokes;  // none or two
  std::vector<Marker> marker;    // none or one
};

// The value text and the box it fills: the text's anchor is the box's lower left
// corner, its base line horizontal on the sheet whatever the axis angle.
struct ValueBox {
  std::u16string Text;
  DimTextType Type;
  DPoint Centre;                  // V, the foot of point 4 on the dimension line
  DPoint Anchor;                  // K, the lower left corner
  long double HalfWidth = 0.0L;   // drawing units
  long double HalfHeight = 0.0L;  // drawing units
};

struct DimFigure {
  // The measured length |AB|, drawing units; the value text is its rounding.
  double Length = 0.0;
  DPoint A;  // foot of the start point on the dimension line
  DPoint B;  // foot of the end point
  ValuePlace Place = ValuePlace::kInside;
  bool Reversed = false;  // the end marks point back in from outside
  DrawingAttributes Attributes;
  std::array<Segment, 2> ExtensionLines;  // the start point's, then the end point's
  // As a dimension entity, Jw_cad draws the line A-B whole with its value: no pieces
  // of the tool's own; the end marks are drawn all the same.
  bool DimEntity = false;
  std::vector<Segment> DimensionLine;  // A to B, or the two pieces around the value
  ValueBox Value;
  std::array<EndMark, 2> Ends;  // at A, then at B
};

// True when every number the figure would write is finite, the measured length
// included: a figure reaching past what a double holds cannot be drawn.
bool IsFinite(const DimFigure& figure);

}  // namespace vesk
