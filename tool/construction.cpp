/*
 * Turns the dialog's settings and the indicated points into the command lines of one dimension
 * figure. The points are read from jg, reduced to the two feet of the dimension line, and checked
 * for a measurable length before anything is written. The value text is then built and measured,
 * because its size decides where the dimension line is cut and how the end marks are drawn.
 */
#include "tool/construction.hpp"

#include <string>

#include "tool/dim_geometry.hpp"
#include "tool/dim_value.hpp"
#include "tool/end_marks.hpp"

namespace vesk {
namespace {

constexpr int32_t kLayerGroups = 16;

// The drawing's scale: paper millimetres times it give drawing units. A layer group
// outside the table (the reader never sets one) draws at 1:1.
long double DrawingScale(const TJGdata& jg) {
  if (jg.CurLGrp < 0 || jg.CurLGrp >= kLayerGroups) {
    return 1.0L;
  }
  return jg.LGrpScale[static_cast<size_t>(jg.CurLGrp)];
}

// An indicated point the exchange file did not deliver takes part as (0, 0).
DPoint IndicatedPoint(const TJGdata& jg, size_t no) {
  if (no >= jg.IPoints.size()) {
    return {};
  }
  return {jg.IPoints[no].x, jg.IPoints[no].y};
}

DimPoints ReadPoints(const TJGdata& jg) {
  return {jg.Jikukaku, IndicatedPoint(jg, 1), IndicatedPoint(jg, 2), IndicatedPoint(jg, 3),
          IndicatedPoint(jg, 4)};
}

void EmitPreamble(TJGdata& jg) {
  jg.S_LGrp(jg.CurLGrp);
  jg.S_Lay(jg.CurLay);
  jg.S_Col(jg.CurCol, 0);
  jg.S_PCol(jg.CurCol, 0);  // markers take the point colour: make it the line colour
  jg.S_Ltp(jg.CurLtp, 0);
  jg.S_Wid(jg.CurWid);
  jg.S_Font(jg.CurFont);
}

// Only the overshoot is scaled here. ArrowLength and MarkScale stay in paper units because the end
// mark code multiplies them by marks.Scale itself; scaling them here would apply the scale twice.
EndMarkSettings ReadEndMarks(const DimSettings& settings, long double s) {
  EndMarkSettings marks;
  marks.StartItem = settings.StartMark;
  marks.EndItem = settings.EndMark;
  marks.MarkScale = settings.MarkScale;
  marks.ArrowLength = settings.ArrowLength;
  marks.ArrowAngle = settings.ArrowAngle;
  marks.Overshoot = settings.ReverseOvershoot * s;
  marks.Scale = s;
  return marks;
}

// BuildValueText uses the prefix and suffix as they stand, so blank ones are emptied first, in a
// copy that leaves the caller's settings alone.
std::u16string ValueText(const DimSettings& settings, const DimFeet& feet) {
  DimSettings framed = settings;
  framed.Prefix = FramingText(settings.Prefix);
  framed.Suffix = FramingText(settings.Suffix);
  return BuildValueText(feet.L, framed);
}

}  // namespace

std::u16string DimensionValueText(const DimSettings& settings, const TJGdata& jg) {
  return ValueText(settings, FindFeet(ReadPoints(jg)));
}

ConstructResult ConstructDimension(const DimSettings& settings, TJGdata& jg) {
  const long double s = DrawingScale(jg);
  const DimPoints pts = ReadPoints(jg);
  const DimFeet feet = FindFeet(pts);
  // The negated comparison also catches a length that is not a number. Returning before
  // EmitPreamble keeps jg's output buffer untouched.
  if (!(feet.L >= kZeroDimensionEps)) {
    return ConstructResult::kZeroDimension;
  }

  EmitPreamble(jg);
  EmitExtensionLines(jg, pts, feet, settings.Gap * s, settings.Overshoot * s);

  const DimTextType type = ChooseTextType(settings.TextTypeItem, jg);
  const std::u16string text = ValueText(settings, feet);
  const long double w = ValueTextWidth(text, type);

  // The text size is in paper millimetres and the layout in drawing units: a text 6.25 wide at
  // scale 100 gives a half width of 312.5.
  const ValueLayout layout = PlaceValue(pts, feet, w * s / 2.0L, type.H * s / 2.0L);
  EmitDimensionLineAndValue(jg, feet, layout, type, text, settings.DimEntity);
  EmitEndMarks(jg, feet, layout, ReadEndMarks(settings, s));
  // The value may have been written in another text type, so the drawing's current one is set
  // again at the end.
  jg.S_Mjs(jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC, 0);
  return ConstructResult::kDrawn;
}

}  // namespace vesk
