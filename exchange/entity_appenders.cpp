// Entities built in memory. An appender stores a record as the reader would have read
// it, with the current attributes; nothing is written until the echo writes the list.
// The attribute setters change those current attributes without writing a line.
#include <algorithm>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "common/numbers.hpp"
#include "exchange/attribute_arguments.hpp"
#include "exchange/block_growth.hpp"
#include "exchange/degenerate_geometry.hpp"
#include "exchange/entity_kinds.hpp"
#include "exchange/jgdata.hpp"

namespace vesk {

namespace {

// Stores value in field and raises flag when that changes the field. Values compare
// exactly, as the attribute commands compare them.
template <typename T, typename V>
void SetState(T& field, const V& value, bool& flag) {
  if (field != value) {
    field = value;
    flag = true;
  }
}

using detail::Blank;
using detail::Coincide;
using detail::NearZero;
using detail::NotPositive;
using detail::RingDegenerate;
using detail::SolidCodeC;
using detail::SolidCodeD;
using detail::ZeroDirection;

// A new record of kind K at the end of its array, registered in the order list under
// its 0-based index and stamped with the current attributes; every other field starts
// at zero.
template <EntKind K>
auto& Append(TJGdata& g) {
  auto& list = kKind<K>.List(g);
  int32_t& count = kKind<K>.Count(g);
  count = std::max(count, 0);
  // Every allocation comes before a count goes up (out of memory leaves no count that
  // names an entry its array does not hold); the block rule alone trusts that nobody
  // else shrank the list.
  detail::GrowForCount(list, count + 1);
  if (list.size() < static_cast<size_t>(count) + 1) {
    list.resize(static_cast<size_t>(count) + 1000);
  }
  g.SetEntNo(K, count);
  ++count;
  auto& rec = list[static_cast<size_t>(count) - 1];
  rec = {};
  g.SetEntAttr(rec.att);
  return rec;
}

// The attribute record of the entity appended last, found through the order list
// so that it works whichever list the appender chose (a quadrilateral may have
// become a triangle).
TJwwEntAttr* NewestAttr(TJGdata& g) {
  if (g.EntN <= 0 || static_cast<size_t>(g.EntN) > g.EntNo.size()) {
    return nullptr;
  }
  TJwwEntAttr* att = nullptr;
  VisitEntity(g, g.EntNo[static_cast<size_t>(g.EntN) - 1],
              [&att](const auto& /*kind*/, auto& record) { att = &record.att; });
  return att;
}

// Runs an appender and, when it appended, gives the new record the attributes of at.
// at is a copy taken at the call, so an at that was read from a record of the list
// being grown still stamps the values it held then.
template <typename AppendFn>
void AppendWith(TJGdata& g, const TJwwEntAttr& at, AppendFn append) {
  const int32_t before = g.EntN;
  append();
  if (g.EntN == before) {
    return;  // rejected
  }
  if (TJwwEntAttr* att = NewestAttr(g)) {
    TJGdata::CopyEntAttr(*att, at);
  }
}

// The current text state a text or dimension value takes.
struct TextState {
  int32_t mjs;
  double mw, mh, md;
  int32_t col;
  int32_t mbs;
  const SharedText& font;
};

// A drawing text type brings its own size and colour; the free size those of the
// state. The colour replaces the line colour the record was stamped with.
void FillTextRecord(TJwwEntText& t, const TextState& s, const TJGdata& g, int32_t no, double x1,
                    double y1, double x2, double y2, std::u16string st) {
  t.no = no;
  t.cc = s.mbs;
  t.cn = s.mjs;
  if (s.mjs >= 1 && s.mjs <= 10) {
    const TJwwMojisyu& m = g.Mojisyu[static_cast<size_t>(s.mjs)];
    t.mw = m.mw;
    t.mh = m.mh;
    t.md = m.md;
    t.att.Col = m.mc;
  } else {
    t.mw = s.mw;
    t.mh = s.mh;
    t.md = s.md;
    t.att.Col = s.col;
  }
  t.x1 = x1;
  t.y1 = y1;
  t.x2 = x2;
  t.y2 = y2;
  t.fo = s.font;
  t.st = std::move(st);
}

}  // namespace

// The w_ fields are also the state the attribute commands compare against. A setter
// that changes one raises the kind's must-write flag: the new value was never
// written, so the next command of the kind must not take it as already in force (it
// would leave Jw_cad drawing in the old colour). An unchanged value needs no flag.

void TJGdata::A_LGrp(int32_t lgrp) { SetState(w_LGrp, lgrp, w_FlgLGrp); }

void TJGdata::A_Lay(int32_t lay) { SetState(w_Lay, lay, w_FlgLay); }

void TJGdata::A_Col(int32_t col, int32_t mode) {
  if (mode == 1) {
    col = GetColorItems(col);
  }
  SetState(w_Col, col, w_FlgCol);
  aCol = GetColorDisp(col);
}

void TJGdata::A_Ltp(int32_t ltp, int32_t mode) {
  if (mode == 1) {
    ltp = GetLtypeItems(ltp);
  }
  SetState(w_Ltp, ltp, w_FlgLtp);
}

void TJGdata::A_Wid(int32_t wid) { SetState(w_Wid, detail::WidthArgument(*this, wid), w_FlgWid); }

// Unlike the text-type command, the size and colour are kept for a drawing text
// type too.
void TJGdata::A_Mjs(int32_t mjs, double mw, double mh, double md, int32_t col, int32_t mode) {
  const detail::TextTypeArgs t = detail::TextTypeArguments(*this, {mjs, mw, mh, md, col}, mode);
  bool changed = false;
  SetState(w_MjsW, t.mw, changed);
  SetState(w_MjsH, t.mh, changed);
  SetState(w_MjsD, t.md, changed);
  SetState(w_MjsC, t.col, changed);
  SetState(w_Mjs, t.mjs, changed);
  w_FlgMjs = w_FlgMjs || changed;
  aCol = GetColorDisp(t.col);
}

void TJGdata::A_Mbs(int32_t mbs) { SetState(w_Mbs, detail::TextBoxArgument(mbs), w_FlgMbs); }

void TJGdata::A_Font(const std::u16string& fnt) {
  SetState(w_Font, detail::FontArgument(*this, fnt), w_FlgFont);
}

void TJGdata::A_PCol(int32_t col, int32_t mode) {
  if (mode == 1) {
    col = GetColorItems(col);
  }
  SetState(w_PtCol, col, w_FlgPCol);
  aCol = GetColorDisp(col);
}

void TJGdata::A_SCol(int32_t col) {
  col = detail::SolidColorArgument(col);
  SetState(w_SlCol, col, w_FlgSCol);
  aSCol = col;
}

void TJGdata::A_SColRGB(int32_t r, int32_t g, int32_t b) {
  A_SCol(detail::SolidColorOfRgb(r, g, b));
}

// Flag z5 suppresses z4, as in the flag lines.
void TJGdata::A_Attr(int32_t att) {
  int32_t v = att & (1 | 2 | 4 | 16);
  if ((att & 8) != 0 && (att & 16) == 0) {
    v |= 8;
  }
  w_Attr = v;
}

void TJGdata::A_Line(double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2)) {
    return;
  }
  TJwwEntLine& l = Append<kEntLine>(*this);
  l.x1 = ax1;
  l.y1 = ay1;
  l.x2 = ax2;
  l.y2 = ay2;
}

void TJGdata::A_Line(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  AppendWith(*this, at, [&] { A_Line(ax1, ay1, ax2, ay2); });
}

// Points and markers are drawn in the point colour, not the line colour.
void TJGdata::A_Ten(double ax, double ay) {
  TJwwEntPnt& p = Append<kEntPoint>(*this);
  p.att.Col = w_PtCol;
  p.px = ax;
  p.py = ay;
}

void TJGdata::A_Ten(TJwwEntAttr at, double ax, double ay) {
  AppendWith(*this, at, [&] { A_Ten(ax, ay); });
}

void TJGdata::A_Mark(double ax, double ay, double abai, double aang, int32_t acod) {
  if (acod < -7 || acod > 11) {
    acod = -3;
  }
  if (NearZero(abai)) {
    abai = 1;  // a marker of scale 0 would not show
  }
  TJwwEntMark& m = Append<kEntMark>(*this);
  m.att.Col = w_PtCol;
  m.px = ax;
  m.py = ay;
  m.bai = abai;
  m.ang = aang;
  m.cod = acod;
}

void TJGdata::A_Mark(TJwwEntAttr at, double ax, double ay, double abai, double aang, int32_t acod) {
  AppendWith(*this, at, [&] { A_Mark(ax, ay, abai, aang, acod); });
}

void TJGdata::A_Circle(double ax, double ay, double ar) {
  if (NotPositive(ar)) {
    return;
  }
  TJwwEntCircle& c = Append<kEntCircle>(*this);
  c.cx = ax;
  c.cy = ay;
  c.cr = ar;
}

void TJGdata::A_Circle(TJwwEntAttr at, double ax, double ay, double ar) {
  AppendWith(*this, at, [&] { A_Circle(ax, ay, ar); });
}

// A flatness of zero would make the arc a line; unlike the arc command, which drops
// such an arc, the stored one becomes circular.
void TJGdata::A_Arc(double ax, double ay, double ar, double asa, double aea, double ah,
                    double aka) {
  if (NotPositive(ar)) {
    return;
  }
  if (NearZero(ah)) {
    ah = 1;
  }
  TJwwEntArc& c = Append<kEntArc>(*this);
  c.cx = ax;
  c.cy = ay;
  c.cr = ar;
  c.sa = asa;
  c.ea = aea;
  c.he = ah;
  c.ka = aka;
}

void TJGdata::A_Arc(TJwwEntAttr at, double ax, double ay, double ar, double asa, double aea,
                    double ah, double aka) {
  AppendWith(*this, at, [&] { A_Arc(ax, ay, ar, asa, aea, ah, aka); });
}

void TJGdata::A_Text(int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  if (ano < 0 || ano > 9) {
    ano = 0;
  }
  if (ZeroDirection(ax2, ay2) || Blank(am)) {
    return;
  }
  // Copied before the append: am may be the text of a record of this very list.
  std::u16string st(am);
  const TextState s{w_Mjs, w_MjsW, w_MjsH, w_MjsD, w_MjsC, w_Mbs, SharedFont()};
  TJwwEntText& t = Append<kEntText>(*this);
  FillTextRecord(t, s, *this, ano, ax1, ay1, ax2, ay2, std::move(st));
}

void TJGdata::A_Text(TJwwEntAttr at, int32_t ano, double ax1, double ay1, double ax2, double ay2,
                     const std::u16string& am) {
  AppendWith(*this, at, [&] { A_Text(ano, ax1, ay1, ax2, ay2, am); });
}

// An empty value text is the measured length, as the dimension command writes it.
void TJGdata::A_Dim(double lx1, double ly1, double lx2, double ly2, double tx1, double ty1,
                    double tx2, double ty2, const std::u16string& m) {
  if (Coincide(lx1, ly1, lx2, ly2) || ZeroDirection(tx2, ty2)) {
    return;
  }
  // A copy, taken before the append: m may be the value of a dimension of this list.
  std::u16string value = Blank(m) ? FloatToText(detail::RoundedLength(lx1, ly1, lx2, ly2)) : m;
  const TextState s{w_Mjs, w_MjsW, w_MjsH, w_MjsD, w_MjsC, w_Mbs, SharedFont()};
  TJwwEntDim& d = Append<kEntDim>(*this);
  SetEntAttr(d.lin.att);
  d.lin.CrvNo = 0;
  d.lin.x1 = lx1;
  d.lin.y1 = ly1;
  d.lin.x2 = lx2;
  d.lin.y2 = ly2;
  SetEntAttr(d.txt.att);
  FillTextRecord(d.txt, s, *this, 2, tx1, ty1, tx2, ty2, std::move(value));
}

// A value text of a drawing text type keeps that type's colour; only the free size
// takes the colour of at.
void TJGdata::A_Dim(TJwwEntAttr at, double lx1, double ly1, double lx2, double ly2, double tx1,
                    double ty1, double tx2, double ty2, const std::u16string& m) {
  const int32_t before = EntDimN;
  A_Dim(lx1, ly1, lx2, ly2, tx1, ty1, tx2, ty2, m);
  if (EntDimN == before) {
    return;
  }
  TJwwEntDim& d = EntDim[static_cast<size_t>(EntDimN) - 1];
  d.att = at;
  d.lin.att = at;
  d.txt.att = at;
  if (d.txt.cn >= 1 && d.txt.cn <= 10) {
    d.txt.att.Col = Mojisyu[static_cast<size_t>(d.txt.cn)].mc;
  }
}

void TJGdata::A_Solid2(double ax1, double ay1, double ax2, double ay2) {
  if (Coincide(ax1, ay1, ax2, ay2)) {
    return;
  }
  TJwwEntSld2& s = Append<kEntSolid2>(*this);
  s.Color = w_SlCol;
  s.x1 = ax1;
  s.y1 = ay1;
  s.x2 = ax2;
  s.y2 = ay2;
}

void TJGdata::A_Solid2(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2) {
  AppendWith(*this, at, [&] { A_Solid2(ax1, ay1, ax2, ay2); });
}

void TJGdata::A_Solid3(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3) {
  if (Coincide(ax1, ay1, ax2, ay2) || Coincide(ax2, ay2, ax3, ay3) ||
      Coincide(ax3, ay3, ax1, ay1)) {
    return;
  }
  TJwwEntSld3& s = Append<kEntSolid3>(*this);
  s.Color = w_SlCol;
  s.x1 = ax1;
  s.y1 = ay1;
  s.x2 = ax2;
  s.y2 = ay2;
  s.x3 = ax3;
  s.y3 = ay3;
}

void TJGdata::A_Solid3(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3) {
  AppendWith(*this, at, [&] { A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3); });
}

// The same reduction as the solid command: two corners together make a triangle, or
// nothing when they are diagonal; the order of the tests decides which corners the
// triangle keeps.
void TJGdata::A_Solid4(double ax1, double ay1, double ax2, double ay2, double ax3, double ay3,
                       double ax4, double ay4) {
  if (Coincide(ax2, ay2, ax1, ay1)) {
    return A_Solid3(ax1, ay1, ax3, ay3, ax4, ay4);
  }
  if (Coincide(ax3, ay3, ax1, ay1)) {
    return;
  }
  if (Coincide(ax4, ay4, ax1, ay1)) {
    return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  }
  if (Coincide(ax3, ay3, ax2, ay2)) {
    return A_Solid3(ax1, ay1, ax2, ay2, ax4, ay4);
  }
  if (Coincide(ax4, ay4, ax2, ay2)) {
    return;
  }
  if (Coincide(ax4, ay4, ax3, ay3)) {
    return A_Solid3(ax1, ay1, ax2, ay2, ax3, ay3);
  }
  TJwwEntSld4& s = Append<kEntSolid4>(*this);
  s.Color = w_SlCol;
  s.x1 = ax1;
  s.y1 = ay1;
  s.x2 = ax2;
  s.y2 = ay2;
  s.x3 = ax3;
  s.y3 = ay3;
  s.x4 = ax4;
  s.y4 = ay4;
}

void TJGdata::A_Solid4(TJwwEntAttr at, double ax1, double ay1, double ax2, double ay2, double ax3,
                       double ay3, double ax4, double ay4) {
  AppendWith(*this, at, [&] { A_Solid4(ax1, ay1, ax2, ay2, ax3, ay3, ax4, ay4); });
}

namespace {

void FillArcSolid(TJwwEntSldC& s, int32_t color, double ax, double ay, double ar, double ah,
                  double aka, double asa, double ada, int32_t acod) {
  s.Color = color;
  s.cx = ax;
  s.cy = ay;
  s.cr = ar;
  s.he = ah;
  s.ka = aka;
  s.sa = asa;
  s.da = ada;
  s.fl = acod;
}

void FillRingSolid(TJwwEntSldD& s, int32_t color, double ax, double ay, double ar, double ah,
                   double aka, double asa, double ada, double ari) {
  s.Color = color;
  s.cx = ax;
  s.cy = ay;
  s.cr = ar;
  s.he = ah;
  s.ka = aka;
  s.sa = asa;
  s.da = ada;
  s.ri = ari;
}

}  // namespace

void TJGdata::A_SolidC(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (NotPositive(ar) || NearZero(ah) || !SolidCodeC(acod)) {
    return;
  }
  FillArcSolid(Append<kEntSolidC>(*this), w_SlCol, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidC(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  AppendWith(*this, at, [&] { A_SolidC(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidD(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, int32_t acod) {
  if (NotPositive(ar) || NearZero(ah) || !SolidCodeD(acod)) {
    return;
  }
  FillArcSolid(Append<kEntSolidE>(*this), w_SlCol, ax, ay, ar, ah, aka, asa, ada, acod);
}

void TJGdata::A_SolidD(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, int32_t acod) {
  AppendWith(*this, at, [&] { A_SolidD(ax, ay, ar, ah, aka, asa, ada, acod); });
}

void TJGdata::A_SolidO(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (RingDegenerate(ar, ah, ari)) {
    return;
  }
  FillRingSolid(Append<kEntSolidO>(*this), w_SlCol, ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidO(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  AppendWith(*this, at, [&] { A_SolidO(ax, ay, ar, ah, aka, asa, ada, ari); });
}

void TJGdata::A_SolidG(double ax, double ay, double ar, double ah, double aka, double asa,
                       double ada, double ari) {
  if (RingDegenerate(ar, ah, ari)) {
    return;
  }
  FillRingSolid(Append<kEntSolidG>(*this), w_SlCol, ax, ay, ar, ah, aka, asa, ada, ari);
}

void TJGdata::A_SolidG(TJwwEntAttr at, double ax, double ay, double ar, double ah, double aka,
                       double asa, double ada, double ari) {
  AppendWith(*this, at, [&] { A_SolidG(ax, ay, ar, ah, aka, asa, ada, ari); });
}

}  // namespace vesk
