// The last-written attribute state a fresh object and S_Init leave: every must-write
// flag set and Jw_cad's defaults, written out by hand.
#pragma once

#include <gtest/gtest.h>

#include "exchange/jgdata.hpp"
#include "exchange/jgdata_probe.hpp"

namespace vesk {

inline void ExpectWriteStateDefaults(TJGdata& g) {
  using P = JGdataProbe;
  for (bool flag :
       {P::w_FlgLGrp(g), P::w_FlgLay(g), P::w_FlgCol(g), P::w_FlgLtp(g), P::w_FlgWid(g),
        P::w_FlgMjs(g), P::w_FlgMbs(g), P::w_FlgFont(g), P::w_FlgPCol(g), P::w_FlgSCol(g)}) {
    EXPECT_TRUE(flag);
  }
  EXPECT_EQ(P::w_LGrp(g), 0);
  EXPECT_EQ(P::w_Lay(g), 0);
  EXPECT_EQ(P::w_Col(g), 1);
  EXPECT_EQ(P::w_Ltp(g), 1);
  EXPECT_EQ(P::w_Wid(g), 0);
  EXPECT_EQ(P::w_Mjs(g), 1);
  EXPECT_EQ(P::w_MjsW(g), 2.0);
  EXPECT_EQ(P::w_MjsH(g), 2.0);
  EXPECT_EQ(P::w_MjsD(g), 0.0);
  EXPECT_EQ(P::w_MjsC(g), 1);
  EXPECT_EQ(P::w_Mbs(g), 0);
  EXPECT_EQ(P::w_Font(g), u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>");  // <ＭＳ ゴシック>
  EXPECT_EQ(P::w_PtCol(g), 1);
  EXPECT_EQ(P::w_SlCol(g), 0);
}

}  // namespace vesk
