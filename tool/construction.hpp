// The vertical dimension: from two measured points, a point on the dimension line and
// a point fixing the level of the value, the command lines of extension lines,
// dimension line, value text and end marks.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/jgdata.hpp"

namespace vesk {

// The dialog's settings as the construction reads them. Lengths are paper
// millimetres as typed; the construction multiplies them by the layer group's scale.
struct DimSettings {
  int32_t StartMark = 0;          // ComboBox1 item, 0..11
  int32_t EndMark = 0;            // ComboBox2 item, 0..11
  double MarkScale = 1.0;         // Edit1
  double ArrowLength = 3.0;       // Edit7, paper mm
  double ArrowAngle = 15.0;       // Edit8, degrees
  int32_t TextTypeItem = 0;       // ComboBox3 item: 0 current type, 1..10 types 1..10
  std::u16string Prefix;          // Edit2, already emptied when it is only blanks
  std::u16string Suffix;          // Edit3, likewise
  int32_t Decimals = 3;           // ComboBox4 item
  int32_t Rounding = 2;           // ComboBox5 item: the RoundDigits mode
  int32_t ZeroDisplay = 0;        // RadioGroup1 item: 0 trim zeros, 1 keep them
  int32_t Unit = 0;               // RadioGroup2 item: 0 mm, 1 m
  bool Grouping = false;          // CheckBox1
  bool UnitSuffix = false;        // CheckBox2
  bool FullWidth = false;         // CheckBox3
  bool DimEntity = false;         // CheckBox4
  double Gap = 2.0;               // Edit5, paper mm
  double Overshoot = 2.0;         // Edit6, paper mm
  double ReverseOvershoot = 2.0;  // Edit9, paper mm
};

enum class ConstructResult {
  kDrawn,          // every command line is in jg's buffer
  kZeroDimension,  // the measured points are level: nothing was emitted
};

// Emits the whole figure into jg's output buffer (attribute preamble to the closing
// text-type line) from the indicated points 1 to 4 and the drawing's settings in jg.
// Saving, the status label and the zero-dimension message are the caller's.
ConstructResult ConstructDimension(const DimSettings& settings, TJGdata& jg);

// The value text ConstructDimension writes for these settings and jg's points, prefix
// and suffix included: «3,640», «L=２．０００ｍ（参考）».
std::u16string DimensionValueText(const DimSettings& settings, const TJGdata& jg);

// True when ConstructDimension would answer kZeroDimension: the start and end points
// (indicated points 1 and 2) lie level in the axis frame, so the feet on the dimension
// line through point 3 are less than 1e-10 apart. Lets the dialog report it before it
// shows its progress text.
bool IsZeroDimension(const TJGdata& jg);

}  // namespace vesk
