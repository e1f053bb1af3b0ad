// The dialog's settings as the figure is built from them, in words: the dialog's list
// items are translated once, where the form reads its controls.
#pragma once

#include <cstdint>
#include <string>

namespace vesk {

// What a foot of the dimension line gets: the line arrow, or a point marker whose
// marker code is the enum's value.
enum class EndMarkKind : int32_t {
  kLineArrow = 0,
  kTriangle = 1,        // △
  kSquare = 2,          // □
  kRing = 3,            // Ｏ
  kCircle = 4,          // ○
  kFilledSquare = 5,    // ■
  kFilledTriangle = 6,  // ▲
  kFilledCircle = 7,    // ●
  kTilde = 8,           // ～
  kChevron = 9,         // ＞
  kSlash = 10,          // ／
  kTriangleAlt = 11,    // △ again, the second triangle code
};

enum class ValueRounding {
  kDown,    // truncate toward zero
  kUp,      // a remainder of a tenth of the last unit or more raises it
  kHalfUp,  // halves away from zero
};

enum class ValueUnit {
  kMillimetre,
  kMetre,
};

// Lengths are paper millimetres as typed; the construction multiplies them by the layer
// group's scale.
struct DimSettings {
  EndMarkKind StartMark = EndMarkKind::kLineArrow;  // at the start point's foot
  EndMarkKind EndMark = EndMarkKind::kLineArrow;    // at the end point's foot
  double MarkScale = 1.0;                           // point markers, unscaled
  double ArrowLength = 3.0;                         // paper mm
  double ArrowAngle = 15.0;                         // degrees
  // 0: the drawing's current text type; 1 to 10: that text type of the drawing.
  int32_t TextType = 0;
  std::u16string Prefix;  // already empty when it was only blanks
  std::u16string Suffix;  // likewise
  int32_t Decimals = 3;
  ValueRounding Rounding = ValueRounding::kHalfUp;
  bool KeepZeros = false;  // trailing zeros of the decimals shown
  ValueUnit Unit = ValueUnit::kMillimetre;
  bool Grouping = false;          // a comma every three digits
  bool UnitSuffix = false;        // «mm» or «ｍ» after the number
  bool FullWidth = false;         // digits and signs in their full-width forms
  bool DimEntity = false;         // a dimension entity instead of lines and a text
  double Gap = 2.0;               // from the measured point to its extension line, paper mm
  double Overshoot = 2.0;         // of the extension lines past the dimension line, paper mm
  double ReverseOvershoot = 2.0;  // of the dimension line past reversed ends, paper mm
};

}  // namespace vesk
