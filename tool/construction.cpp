/*
 * Builds one complete figure in memory from points, settings and the drawing's current state,
 * which it only reads. The feet on the dimension line come first, as the extension lines, the
 * value's placement and the end marks all start from them. The value's box must be sized before it
 * is placed, because the resulting layout decides where the line is cut and goes into the end
 * marks.
 */
#include "tool/construction.hpp"

#include <string>

#include "tool/dim_geometry.hpp"
#include "tool/dim_value.hpp"
#include "tool/end_marks.hpp"
#include "tool/indicated_point.hpp"

namespace vesk {
namespace {

constexpr int32_t kLayerGroups = 16;

DimPoints ReadPoints(const TJGdata& jg) {
  return {jg.Jikukaku, IndicatedPoint(jg, 1), IndicatedPoint(jg, 2), IndicatedPoint(jg, 3),
          IndicatedPoint(jg, 4)};
}

// Only the overshoot is turned into drawing units here; the mark scale and the arrow length go on
// as set, with the scale beside them.
EndMarkSettings ReadEndMarks(const DimSettings& settings, long double s) {
  EndMarkSettings marks;
  marks.Start = settings.StartMark;
  marks.End = settings.EndMark;
  marks.MarkScale = settings.MarkScale;
  marks.ArrowLength = settings.ArrowLength;
  marks.ArrowAngle = settings.ArrowAngle;
  marks.Overshoot = settings.ReverseOvershoot * s;
  marks.Scale = s;
  return marks;
}

}  // namespace

DrawingAttributes CurrentAttributes(const TJGdata& jg) {
  return {jg.CurLGrp, jg.CurLay, jg.CurCol, jg.CurLtp, jg.CurWid, jg.CurFont, CurrentTextType(jg)};
}

// A layer group outside the table (the reader never sets one) draws at 1:1.
long double DrawingScale(const TJGdata& jg) {
  if (jg.CurLGrp < 0 || jg.CurLGrp >= kLayerGroups) {
    return 1.0L;
  }
  return jg.LGrpScale[static_cast<size_t>(jg.CurLGrp)];
}

DimFigure BuildFigure(const DimSettings& settings, const TJGdata& jg) {
  return BuildFigureAt(settings, jg, ReadPoints(jg));
}

DimFigure BuildFigureAt(const DimSettings& settings, const TJGdata& jg, const DimPoints& pts,
                        const std::u16string* text) {
  const long double s = DrawingScale(jg);
  const DimFeet feet = FindFeet(pts);

  DimFigure figure;
  figure.Length = feet.L;
  figure.A = feet.A;
  figure.B = feet.B;
  figure.Attributes = CurrentAttributes(jg);
  figure.ExtensionLines = ExtensionLines(pts, feet, settings.Gap * s, settings.Overshoot * s);

  ValueBox& value = figure.Value;
  value.Type = ChooseTextType(settings.TextType, jg);
  // A given text also sets the box's width, and with it the cuts in the line, while Length stays
  // the distance measured between the feet.
  value.Text = text != nullptr ? *text : BuildValueText(feet.L, settings);
  value.HalfWidth = ValueTextWidth(value.Text, value.Type) * s / 2.0L;
  // Half sizes in drawing units: a text height of 3 at scale 100 gives 150.
  value.HalfHeight = value.Type.H * s / 2.0L;
  const ValueLayout layout = PlaceValue(pts, feet, value.HalfWidth, value.HalfHeight);
  value.Centre = layout.V;
  value.Anchor = ToDouble(layout.K);
  figure.Place = layout.Place;

  figure.DimEntity = settings.DimEntity;
  if (!settings.DimEntity) {
    figure.DimensionLine = DimensionLinePieces(feet, layout);
  }
  const EndMarkSettings marks = ReadEndMarks(settings, s);
  figure.Reversed = EndsReversed(marks, feet.L, layout.Place);
  figure.Ends = BuildEndMarks(feet, layout, marks);
  return figure;
}

// The negated >= makes a NaN length count as zero too, which a plain < would let through.
bool IsZeroDimension(const DimFigure& figure) { return !(figure.Length >= kZeroDimensionEps); }

}  // namespace vesk
