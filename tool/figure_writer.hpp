// The one writer of the figure: its command lines in the order the vertical dimension
// has always been written. It computes nothing.
#pragma once

#include "exchange/jgdata.hpp"
#include "tool/figure.hpp"

namespace vesk {

// The drawing's attributes, the two extension lines, the dimension line and its value
// (or the dimension entity), the end marks at A and at B, and the drawing's own text
// type again, into jg's output buffer.
void WriteFigure(const DimFigure& figure, TJGdata& jg);

// Flag z3, then the line. S_Line drops a line whose ends coincide; the flag is written
// all the same.
void WriteFlaggedLine(const Segment& line, TJGdata& jg);

// One foot's mark: the turned-out piece, then the arrow strokes or the marker.
void WriteEndMark(const EndMark& end, TJGdata& jg);

// The parts WriteFigure writes, for writers of figures made of several dimensions.
// The drawing's attributes, once before everything.
void WritePreamble(const DrawingAttributes& attributes, TJGdata& jg);
// The pieces of the dimension line and the value text, or the dimension entity.
void WriteDimensionLineAndValue(const DimFigure& figure, TJGdata& jg);
// Flag z3, then the point marker.
void WriteMarker(const Marker& marker, TJGdata& jg);
// A text type, as the value takes it and as the figure closes with the drawing's own.
void WriteTextType(const DimTextType& type, TJGdata& jg);

}  // namespace vesk
