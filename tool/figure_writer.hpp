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

}  // namespace vesk
