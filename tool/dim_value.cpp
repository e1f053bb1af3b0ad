/*
 * Turns a measured length into the finished value text and picks the text type it is written in.
 * BuildValueText converts the unit, rounds, formats and then frames the number, in that order,
 * while ChooseTextType settles on a table entry or the drawing's free size. ValueTextWidth
 * measures a text with a type's width and spacing.
 */
#include "tool/dim_value.hpp"

#include "common/rounding.hpp"
#include "common/text.hpp"
#include "common/value_text.hpp"

namespace vesk {
namespace {

constexpr int32_t kFirstTextType = 1;
constexpr int32_t kLastTextType = 10;

bool IsTableType(int32_t no) { return no >= kFirstTextType && no <= kLastTextType; }

// The caller must have checked no with IsTableType; the index is not tested here.
DimTextType TableType(int32_t no, const TJGdata& jg) {
  const TJwwMojisyu& m = jg.Mojisyu[static_cast<size_t>(no)];
  return DimTextType{no, m.mw, m.mh, m.md, m.mc};
}

std::u16string FormatNumber(double value, const DimSettings& settings) {
  std::u16string t = settings.Grouping ? FormatGrouped(value, settings.Decimals)
                                       : FormatFixed(value, settings.Decimals);
  if (!settings.KeepZeros) {
    // Trimming runs while the digits are still half width; widening comes last.
    t = TrimZeros(t);
  }
  if (settings.FullWidth) {
    t = ToFullWidth(t);
  }
  return t;
}

int32_t RoundingMode(ValueRounding rounding) {
  switch (rounding) {
    case ValueRounding::kDown:
      return kRoundDown;
    case ValueRounding::kUp:
      return kRoundUp;
    case ValueRounding::kHalfUp:
      break;
  }
  return kRoundHalfUp;
}

}  // namespace

DimTextType CurrentTextType(const TJGdata& jg) {
  return DimTextType{jg.CurMjs, jg.CurMjsW, jg.CurMjsH, jg.CurMjsD, jg.CurMjsC};
}

DimTextType ChooseTextType(int32_t item, const TJGdata& jg) {
  if (IsTableType(item)) {
    return TableType(item, jg);
  }
  if (jg.CurMjs == 0) {
    return CurrentTextType(jg);
  }
  // A current type of 1 to 10 takes its sizes from the table, not from CurMjsW and its neighbours;
  // 12, say, falls back to type 1.
  return TableType(IsTableType(jg.CurMjs) ? jg.CurMjs : kFirstTextType, jg);
}

std::u16string BuildValueText(double length, const DimSettings& settings) {
  const bool metres = settings.Unit == ValueUnit::kMetre;
  // The division is stored as a double before rounding: 1234.5 / 1000 lies just
  // below 1.2345 and rounds to «1.234», as the user's other dimensions do.
  const double value = metres ? length / 1000.0 : length;
  const double rounded = RoundDigits(value, settings.Decimals, RoundingMode(settings.Rounding));
  std::u16string t = settings.Prefix + FormatNumber(rounded, settings);
  if (settings.UnitSuffix) {
    t += metres ? u"\uFF4D" : u"mm";  // full-width ｍ; "mm" stays half width
  }
  return t + settings.Suffix;
}

double ValueTextWidth(const std::u16string& text, const DimTextType& type) {
  return TextWidthUnits(text, type.W, type.D);
}

// The blanks test only decides between nothing and the whole text: a typed « L=» keeps its leading
// space.
std::u16string FramingText(const std::u16string& typed) {
  return StripSpaces(typed).empty() ? std::u16string() : typed;
}

}  // namespace vesk
