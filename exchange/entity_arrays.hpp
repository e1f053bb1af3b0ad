// The entity arrays of the exchange object, one array and its count per kind, under the
// names tools for Jw_cad know (EntLine, EntLineN, ...). TJGdata holds them; the table of
// the kinds (exchange/entity_kinds.hpp) names them without needing the whole object.
// Each array keeps its entries in blocks that never move (exchange/block_array.hpp).
#pragma once

#include <cstdint>

#include "exchange/block_array.hpp"
#include "exchange/records.hpp"

namespace vesk {

// Each count stands beside its array, as tools for Jw_cad know them, rather than packed.
struct TJGentities {  // NOLINT(clang-analyzer-optin.performance.Padding)
  int32_t EntLineN = 0;
  BlockArray<TJwwEntLine> EntLine;
  int32_t EntCircN = 0;
  BlockArray<TJwwEntCircle> EntCirc;
  int32_t EntArcN = 0;
  BlockArray<TJwwEntArc> EntArc;
  int32_t EntTextN = 0;
  BlockArray<TJwwEntText> EntText;
  int32_t EntPntN = 0;
  BlockArray<TJwwEntPnt> EntPnt;
  int32_t EntMarkN = 0;
  BlockArray<TJwwEntMark> EntMark;
  int32_t EntDimN = 0;
  BlockArray<TJwwEntDim> EntDim;
  int32_t EntBlkN = 0;
  BlockArray<TJwwEntBlk> EntBlk;
  int32_t EntSld2N = 0;
  BlockArray<TJwwEntSld2> EntSld2;
  int32_t EntSld3N = 0;
  BlockArray<TJwwEntSld3> EntSld3;
  int32_t EntSld4N = 0;
  BlockArray<TJwwEntSld4> EntSld4;
  int32_t EntSldCN = 0;
  BlockArray<TJwwEntSldC> EntSldC;
  int32_t EntSldEN = 0;
  BlockArray<TJwwEntSldC> EntSldE;
  int32_t EntSldON = 0;
  BlockArray<TJwwEntSldD> EntSldO;
  int32_t EntSldGN = 0;
  BlockArray<TJwwEntSldD> EntSldG;
};

}  // namespace vesk
