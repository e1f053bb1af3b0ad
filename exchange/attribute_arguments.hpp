// The arguments of the attribute commands as Jw_cad takes them: the commands that
// write an attribute line (attribute_commands.cpp) and the setters that only change
// the current attributes (entity_appenders.cpp) must read the same call the same way.
#pragma once

#include <cstdint>
#include <string>

namespace vesk {
class TJGdata;
}  // namespace vesk

namespace vesk::detail {

// A text type's arguments: its number (0 the free size) and the free size's width,
// height, spacing and colour.
struct TextTypeArgs {
  int32_t mjs = 0;
  double mw = 0.0, mh = 0.0, md = 0.0;
  int32_t col = 0;
};

// In mode 1 the colour is an item of the colour list. A number outside 0 to 10 is
// the drawing's current text type, with its free size when that is 0.
TextTypeArgs TextTypeArguments(const TJGdata& g, TextTypeArgs args, int32_t mode);

// -1 is the drawing's current width; anything outside 0 to 30000 is 0.
int32_t WidthArgument(const TJGdata& g, int32_t wid);

// A text-box code outside 0 to 8 is 0.
int32_t TextBoxArgument(int32_t mbs);

// An empty name and "<>" are the drawing's current font.
const std::u16string& FontArgument(const TJGdata& g, const std::u16string& fnt);

// A solid colour value outside 0 to 0xFFFFFF is 0.
int32_t SolidColorArgument(int32_t col);

// r + g * 256 + b * 65536, a part outside 0 to 255 taken as 0.
int32_t SolidColorOfRgb(int32_t r, int32_t g, int32_t b);

}  // namespace vesk::detail
