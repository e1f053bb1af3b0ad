// Attribute lines. Jw_cad applies an attribute line to every entity line after it,
// so each stateful command writes only when its value changes or its kind's
// must-write flag is set.
#include "exchange/jgdata.hpp"

#include <string>
#include <utility>

#include "exchange/attribute_arguments.hpp"
#include "exchange/command_line.hpp"

namespace vesk {

namespace {

// The rule every stateful command shares: due when the flag is set or the value
// differs from the last one written; a due line takes the value and clears the flag.
template <typename T>
bool TakeIfDue(bool& must_write, T& last_written, const T& value) {
  if (!must_write && last_written == value) {
    return false;
  }
  last_written = value;
  must_write = false;
  return true;
}

// Jw_cad's font line: "cn", a double quote and "$", then the font name.
constexpr std::string_view kFontPrefix = "cn\"$";

constexpr int32_t kMaxWidth = 30000;
constexpr int32_t kMaxSolidColor = 0xFFFFFF;

int32_t ByteOrZero(int32_t v) { return v >= 0 && v <= 255 ? v : 0; }

}  // namespace

namespace detail {

TextTypeArgs TextTypeArguments(const TJGdata& g, TextTypeArgs args, int32_t mode) {
  if (mode == 1) {
    args.col = g.GetColorItems(args.col);
  }
  if (args.mjs < 0 || args.mjs > 10) {
    args.mjs = g.CurMjs;
    if (args.mjs == 0) {
      args.mw = g.CurMjsW;
      args.mh = g.CurMjsH;
      args.md = g.CurMjsD;
      args.col = g.CurMjsC;
    }
  }
  return args;
}

int32_t WidthArgument(const TJGdata& g, int32_t wid) {
  if (wid == -1) {
    wid = g.CurWid;
  }
  return wid >= 0 && wid <= kMaxWidth ? wid : 0;
}

int32_t TextBoxArgument(int32_t mbs) { return mbs >= 0 && mbs <= 8 ? mbs : 0; }

const std::u16string& FontArgument(const TJGdata& g, const std::u16string& fnt) {
  return (fnt.empty() || fnt == u"<>") ? g.CurFont : fnt;
}

int32_t SolidColorArgument(int32_t col) { return col >= 0 && col <= kMaxSolidColor ? col : 0; }

int32_t SolidColorOfRgb(int32_t r, int32_t g, int32_t b) {
  return ByteOrZero(r) + ByteOrZero(g) * 256 + ByteOrZero(b) * 65536;
}

}  // namespace detail

void TJGdata::S_Area() {
  detail::CommandLine(*this, "hn", 4).Reals({AreaX1, AreaY1, AreaX2, AreaY2}).Send();
}

void TJGdata::S_LGrp(int32_t lgrp) {
  if (!TakeIfDue(w_FlgLGrp, w_LGrp, lgrp)) {
    return;
  }
  detail::CommandLine(*this, "lg", 1).Hex(lgrp).Send();
  w_FlgLay = true;  // Jw_cad expects a layer line after every layer-group line
}

void TJGdata::S_Lay(int32_t lay) {
  if (!TakeIfDue(w_FlgLay, w_Lay, lay)) {
    return;
  }
  detail::CommandLine(*this, "ly", 1).Hex(lay).Send();
}

void TJGdata::S_Col(int32_t col, int32_t mode) {
  if (mode == 1) {
    col = GetColorItems(col);
  }
  if (!TakeIfDue(w_FlgCol, w_Col, col)) {
    return;
  }
  detail::CommandLine(*this, "lc", 1).Int(col).Send();
  w_FlgSCol = false;
}

void TJGdata::S_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) {
    ltp = GetLtypeItems(ltp);
  }
  if (!TakeIfDue(w_FlgLtp, w_Ltp, ltp)) {
    return;
  }
  detail::CommandLine(*this, "lt", 1).Int(ltp).Send();
}

void TJGdata::S_Wid(int32_t wid) {
  // Without a width line in the input Jw_cad does not take width lines back.
  if (!WidF) {
    return;
  }
  wid = detail::WidthArgument(*this, wid);
  if (!TakeIfDue(w_FlgWid, w_Wid, wid)) {
    return;
  }
  detail::CommandLine(*this, "lw", 1).Int(wid).Send();
}

void TJGdata::S_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  const detail::TextTypeArgs t = detail::TextTypeArguments(*this, {mjs, mw, mh, md, col}, mode);
  // The free size is compared exactly: any change of size must reach Jw_cad.
  const bool free_size_changed =
      t.mjs == 0 && (t.mw != w_MjsW || t.mh != w_MjsH || t.md != w_MjsD || t.col != w_MjsC);
  if (!w_FlgMjs && t.mjs == w_Mjs && !free_size_changed) {
    return;
  }

  detail::CommandLine line(*this, "cn", 5);
  if (t.mjs == 0) {
    line.Ascii("0").Reals({t.mw, t.mh, t.md, static_cast<double>(t.col)});
    w_MjsW = t.mw;
    w_MjsH = t.mh;
    w_MjsD = t.md;
    w_MjsC = t.col;
  } else {
    line.Int(t.mjs);
  }
  line.Send();
  w_Mjs = t.mjs;
  w_FlgMjs = false;
}

void TJGdata::S_Mbs(int32_t mbs) {
  mbs = detail::TextBoxArgument(mbs);
  if (!TakeIfDue(w_FlgMbs, w_Mbs, mbs)) {
    return;
  }
  detail::CommandLine(*this, "cc", 1).Int(mbs).Send();
}

void TJGdata::S_Font(const std::u16string& fnt) {
  const std::u16string& name = detail::FontArgument(*this, fnt);
  if (!w_FlgFont && name == w_Font) {
    return;
  }
  detail::CommandLine line(*this, kFontPrefix, 0, name.size());
  w_Font = name;
  w_FlgFont = false;
  line.Send(name);
}

void TJGdata::S_PCol(int32_t col, int32_t mode) {
  if (mode == 1) {
    col = GetColorItems(col);
  }
  if (!TakeIfDue(w_FlgPCol, w_PtCol, col)) {
    return;
  }
  detail::CommandLine(*this, "pn", 1).Int(col).Send();
}

// "lc10 v" selects colour 10 and its RGB value in one line, so it is also the last
// colour line written.
void TJGdata::S_SCol(int32_t col) {
  col = detail::SolidColorArgument(col);
  if (!w_FlgCol && w_Col == 10 && !w_FlgSCol && col == w_SlCol) {
    return;
  }
  detail::CommandLine(*this, "lc10 ", 1).Int(col).Send();
  w_SlCol = col;
  w_FlgSCol = false;
  w_Col = 10;
  w_FlgCol = false;
}

void TJGdata::S_SColRGB(int32_t r, int32_t g, int32_t b) {
  S_SCol(detail::SolidColorOfRgb(r, g, b));
}

void TJGdata::S_Attr(int32_t att) {
  S_Attr((att & 1) != 0, (att & 2) != 0, (att & 4) != 0, (att & 8) != 0, (att & 16) != 0);
}

// z4 is not written beside z5.
void TJGdata::S_Attr(bool at1, bool at2, bool at3, bool at4, bool at5) {
  if (at1) {
    SendMem("z1");
  }
  if (at2) {
    SendMem("z2");
  }
  if (at3) {
    SendMem("z3");
  }
  if (at4 && !at5) {
    SendMem("z4");
  }
  if (at5) {
    SendMem("z5");
  }
}

void TJGdata::S_Attr(int32_t at1, int32_t at2, int32_t at3, int32_t at4, int32_t at5) {
  S_Attr(at1 != 0, at2 != 0, at3 != 0, at4 != 0, at5 != 0);
}

}  // namespace vesk
