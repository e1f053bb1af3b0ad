#include "tool/figure_writer.hpp"

namespace vesk {
namespace {

// Flag z3 goes before every line, text and marker of the figure, none before a
// dimension entity.
constexpr int32_t kAttrZ3 = 4;
// Text kind "cs", the kind Jw_cad gives dimension values.
constexpr int32_t kValueTextKind = 2;
// The value text's base line: horizontal on the sheet whatever the axis angle.
constexpr double kTextDirX = 10.0;
constexpr double kTextDirY = 0.0;

}  // namespace

void WriteFlaggedLine(const Segment& line, TJGdata& jg) {
  jg.S_Attr(kAttrZ3);
  jg.S_Line(line.from.x, line.from.y, line.to.x, line.to.y);
}

void WritePreamble(const DrawingAttributes& a, TJGdata& jg) {
  jg.S_LGrp(a.LGrp);
  jg.S_Lay(a.Lay);
  jg.S_Col(a.Col, 0);
  jg.S_PCol(a.Col, 0);  // markers take the point colour: make it the line colour
  jg.S_Ltp(a.Ltp, 0);
  jg.S_Wid(a.Wid);
  jg.S_Font(a.Font);
}

void WriteTextType(const DimTextType& type, TJGdata& jg) {
  jg.S_Mjs(type.No, type.W, type.H, type.D, type.C, 0);
}

// Jw_cad draws a dimension entity's line whole: no cut, and no flag before it.
void WriteDimensionLineAndValue(const DimFigure& f, TJGdata& jg) {
  const ValueBox& v = f.Value;
  if (f.DimEntity) {
    WriteTextType(v.Type, jg);
    jg.S_Dim(f.A.x, f.A.y, f.B.x, f.B.y, v.Anchor.x, v.Anchor.y, kTextDirX, kTextDirY, v.Text);
    return;
  }
  for (const Segment& piece : f.DimensionLine) {
    WriteFlaggedLine(piece, jg);
  }
  WriteTextType(v.Type, jg);
  jg.S_Mbs(0);
  jg.S_Attr(kAttrZ3);
  jg.S_Text(kValueTextKind, v.Anchor.x, v.Anchor.y, kTextDirX, kTextDirY, v.Text);
}

void WriteMarker(const Marker& m, TJGdata& jg) {
  jg.S_Attr(kAttrZ3);
  jg.S_Mark(m.at.x, m.at.y, m.Scale, m.Angle, m.Code);
}

void WriteEndMark(const EndMark& end, TJGdata& jg) {
  for (const Segment& s : end.turnout) {
    WriteFlaggedLine(s, jg);
  }
  for (const Segment& s : end.strokes) {
    WriteFlaggedLine(s, jg);
  }
  for (const Marker& m : end.marker) {
    WriteMarker(m, jg);
  }
}

void WriteFigure(const DimFigure& figure, TJGdata& jg) {
  WritePreamble(figure.Attributes, jg);
  for (const Segment& line : figure.ExtensionLines) {
    WriteFlaggedLine(line, jg);
  }
  WriteDimensionLineAndValue(figure, jg);
  for (const EndMark& end : figure.Ends) {
    WriteEndMark(end, jg);
  }
  WriteTextType(figure.Attributes.TextType, jg);
}

}  // namespace vesk
