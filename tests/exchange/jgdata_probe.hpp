// Test access to TJGdata's private attribute state and line reader.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

#include "exchange/jgdata.hpp"

namespace vesk {

// The accessors return references into the object passed in, so a test can set a running attribute
// before a call as well as read it afterwards. A reference is good only while that object lives.
struct JGdataProbe {
  // The running (reading) or last-written (writing) attribute state.
  static bool& w_FlgLGrp(TJGdata& g) { return g.w_FlgLGrp; }
  static bool& w_FlgLay(TJGdata& g) { return g.w_FlgLay; }
  static bool& w_FlgCol(TJGdata& g) { return g.w_FlgCol; }
  static bool& w_FlgLtp(TJGdata& g) { return g.w_FlgLtp; }
  static bool& w_FlgWid(TJGdata& g) { return g.w_FlgWid; }
  static bool& w_FlgMjs(TJGdata& g) { return g.w_FlgMjs; }
  static bool& w_FlgMbs(TJGdata& g) { return g.w_FlgMbs; }
  static bool& w_FlgFont(TJGdata& g) { return g.w_FlgFont; }
  static bool& w_FlgPCol(TJGdata& g) { return g.w_FlgPCol; }
  static bool& w_FlgSCol(TJGdata& g) { return g.w_FlgSCol; }
  // Set by an hhp line: hhp12ci leaves 12 here, and hhp without a number leaves 0.
  static int32_t& w_IPNo(TJGdata& g) { return g.w_IPNo; }
  static int32_t& w_LGrp(TJGdata& g) { return g.w_LGrp; }
  static int32_t& w_Lay(TJGdata& g) { return g.w_Lay; }
  static int32_t& w_Col(TJGdata& g) { return g.w_Col; }
  static int32_t& w_Ltp(TJGdata& g) { return g.w_Ltp; }
  static int32_t& w_Wid(TJGdata& g) { return g.w_Wid; }
  static int32_t& w_Mjs(TJGdata& g) { return g.w_Mjs; }
  static double& w_MjsW(TJGdata& g) { return g.w_MjsW; }
  static double& w_MjsH(TJGdata& g) { return g.w_MjsH; }
  static double& w_MjsD(TJGdata& g) { return g.w_MjsD; }
  static int32_t& w_MjsC(TJGdata& g) { return g.w_MjsC; }
  static int32_t& w_Mbs(TJGdata& g) { return g.w_Mbs; }
  static std::u16string& w_Font(TJGdata& g) { return g.w_Font; }
  static int32_t& w_Attr(TJGdata& g) { return g.w_Attr; }
  // Counts the pl lines read so far and does not go back when a group closes. Whether a group is
  // open now is told by w_CrvFl alone.
  static int32_t& w_CrvNo(TJGdata& g) { return g.w_CrvNo; }
  static bool& w_CrvFl(TJGdata& g) { return g.w_CrvFl; }
  static bool& w_DimFl(TJGdata& g) { return g.w_DimFl; }
  static int32_t& w_PtCol(TJGdata& g) { return g.w_PtCol; }
  static int32_t& w_SlCol(TJGdata& g) { return g.w_SlCol; }

  // Applies one line of an exchange file, as the reader does for each line.
  static void ParseTempFile(TJGdata& g, const std::u16string& line) { g.ParseTempFile(line); }

  // Applies lines in order.
  static void Feed(TJGdata& g, std::initializer_list<std::u16string_view> lines) {
    // All lines go to the same object with no reset before or between them, so an lg line early in
    // the list still governs the ly lines and entities after it.
    for (const std::u16string_view line : lines) {
      // A string view does not turn into a std::u16string by itself, so the copy has to be spelled
      // out.
      g.ParseTempFile(std::u16string(line));
    }
  }
};

}  // namespace vesk
