/*
 * Gives each line type as alternately drawn and skipped lengths; every pattern has an even number
 * of entries, so each repeat starts with a drawn part.
 */
#include "draw/ink.hpp"

namespace vesk::draw {

std::vector<double> DashPixels(int32_t ltp) {
  switch (ltp) {
    case 1:
      return {};
    case 2:
      return {6, 3};
    case 3:
      return {2, 2};
    case 4:
      return {12, 4};
    case 5:
      return {12, 3, 2, 3};
    case 6:
      return {20, 4, 2, 4};
    case 7:
      return {12, 3, 2, 3, 2, 3};
    case 8:
      return {20, 4, 2, 4, 2, 4};
    case 9:
      return {1, 2};
    default:
      return {8, 4};
  }
}

}  // namespace vesk::draw
