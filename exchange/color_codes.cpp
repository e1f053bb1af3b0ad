// Picker-list positions, Jw_cad colour and line-type numbers, and display colours.
#include "exchange/jgdata.hpp"

#include <array>
#include <cstdint>

#include "common/color.hpp"

namespace vesk {

namespace {

// Positions past the end map on without a bound; near the top of the 32-bit range
// they wrap around rather than overflow.
int32_t AddWrapping(int32_t value, int32_t offset) {
  return static_cast<int32_t>(static_cast<uint32_t>(value) + static_cast<uint32_t>(offset));
}

struct Rgb {
  int32_t r, g, b;
};

// Display colours of the basic colours 1 to 9 (index 0 unused).
constexpr std::array<Rgb, 10> kBasicColors{{{0, 0, 0},
                                            {0, 192, 192},
                                            {0, 0, 0},
                                            {0, 192, 0},
                                            {192, 192, 0},
                                            {192, 0, 192},
                                            {0, 0, 255},
                                            {0, 128, 128},
                                            {255, 0, 128},
                                            {255, 128, 255}}};

// Display colours of the extended colours 101 to 116. 108 shows as black like 101.
constexpr std::array<Rgb, 16> kExtendedColors{{{0, 0, 0},
                                               {255, 0, 0},
                                               {0, 255, 0},
                                               {0, 0, 255},
                                               {255, 255, 0},
                                               {255, 0, 255},
                                               {0, 255, 255},
                                               {0, 0, 0},
                                               {192, 0, 128},
                                               {192, 128, 64},
                                               {255, 128, 0},
                                               {128, 192, 128},
                                               {0, 128, 255},
                                               {128, 64, 255},
                                               {192, 192, 192},
                                               {128, 128, 128}}};

int32_t Display(const Rgb& c) { return MakeRGB(c.r, c.g, c.b); }

}  // namespace

int32_t TJGdata::GetColorItems(int32_t col) const {
  if (col <= 0) {
    return CurCol;
  }
  if (col <= 9) {
    return col;
  }
  return AddWrapping(col, 91);  // position 10 is colour 101: 10 is for solids only
}

int32_t TJGdata::GetLtypeItems(int32_t ltp) const {
  if (ltp <= 0) {
    return CurLtp;
  }
  if (ltp <= 9) {
    return ltp;
  }
  if (ltp <= 18) {
    return ltp + 1;  // line-type number 10 does not exist
  }
  return AddWrapping(ltp, 12);  // the third group starts at 31
}

int32_t TJGdata::GetColorDisp(int32_t col) {
  if (col >= 1 && col <= 9) {
    return Display(kBasicColors[static_cast<size_t>(col)]);
  }
  if (col >= 101 && col <= 116) {
    return Display(kExtendedColors[static_cast<size_t>(col - 101)]);
  }
  return 0;
}

}  // namespace vesk
