// The value of the vertical dimension: in which text type it is written, its text
// (the measured length rounded, formatted and framed) and its length on paper.
#pragma once

#include <cstdint>
#include <string>

#include "exchange/jgdata.hpp"
#include "tool/dim_settings.hpp"
#include "tool/figure.hpp"

namespace vesk {

// The type chosen by the text-type setting: k from 1 to 10 is type k; 0 is the
// drawing's current type, its free size when that is 0, and type 1 when the current
// type is not one of 1 to 10. A number outside 0 to 10 counts as 0.
DimTextType ChooseTextType(int32_t item, const TJGdata& jg);

// The drawing's current text type, as the closing text-type line writes it back.
DimTextType CurrentTextType(const TJGdata& jg);

// The prefix or suffix as used: one of nothing but blanks (spaces, ideographic spaces,
// control characters) counts as none, since it would only shift the value off centre.
std::u16string FramingText(const std::u16string& typed);

// The finished value text for a measured length in drawing units (mm of the real
// object): 1234.5 at 0 decimals, halves up, with grouping and full width gives
// «１，２３５»; prefix «L=» and suffix «(参考)» frame it as «L=１２３５(参考)».
// Metres are divided out before rounding, so the decimals count metres.
std::u16string BuildValueText(double length, const DimSettings& settings);

// The text's length on paper in the type's width and spacing: «1,235» in a type of
// width 2.5 and spacing 0 measures 6.25.
double ValueTextWidth(const std::u16string& text, const DimTextType& type);

}  // namespace vesk
