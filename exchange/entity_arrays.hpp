// The entity arrays of the exchange object, one array and its count per kind, under the
// names tools for Jw_cad know (EntLine, EntLineN, ...). TJGdata holds them; the table of
// the kinds (exchange/entity_kinds.hpp) names them without needing the whole object.
#pragma once

#include <cstdint>
#include <vector>

#include "exchange/records.hpp"

namespace vesk {

struct TJGentities {
  int32_t EntLineN = 0;
  std::vector<TJwwEntLine> EntLine;
  int32_t EntCircN = 0;
  std::vector<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  std::vector<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  std::vector<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  std::vector<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  std::vector<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  std::vector<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  std::vector<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  std::vector<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  std::vector<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  std::vector<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  std::vector<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  std::vector<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  std::vector<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  std::vector<TJwwEntSldD> EntSldG;
};

}  // namespace vesk
