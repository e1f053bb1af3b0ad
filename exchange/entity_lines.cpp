// Entity lines of JWC_TEMP.TXT: each adds one record to its kind's array and one
// entry to the entity order list, with the running attributes of the reader.
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "exchange/block_growth.hpp"
#include "exchange/entity_kinds.hpp"
#include "exchange/jgdata.hpp"

namespace vesk {

namespace {

static_assert(std::numeric_limits<long double>::digits == 64, "x87 extended precision expected");

// Corners of a solid closer than this in x and in y are one corner: triangles and
// two-point solids arrive as quadrilaterals with repeated corners. The tolerance is
// a double so that a difference written as 1e-12 in the file still coincides.
constexpr double kSolidCornerEps = 1e-12;

struct Corner {
  double x = 0.0;
  double y = 0.0;
};

bool Coincide(Corner p, Corner q) {
  return std::fabs(static_cast<long double>(p.x) - q.x) <= kSolidCornerEps &&
         std::fabs(static_cast<long double>(p.y) - q.y) <= kSolidCornerEps;
}

// Appends a record of kind K: the block growth, the order entry (its index is the
// count before the add), then the running attributes.
template <EntKind K>
auto& AddEntity(TJGdata& g) {
  auto& list = kKind<K>.List(g);
  int32_t& count = kKind<K>.Count(g);
  // Every allocation comes before a count goes up: out of memory leaves no count that
  // names an entry its array does not hold.
  detail::GrowForCount(list, count + 1);
  g.SetEntNo(K, count);
  ++count;
  auto& rec = list[static_cast<size_t>(count) - 1];
  g.SetEntAttr(rec.att);
  return rec;
}

void AddSolid2(TJGdata& g, int32_t color, Corner p1, Corner p2) {
  TJwwEntSld2& s = AddEntity<kEntSolid2>(g);
  s.Color = color;
  s.x1 = p1.x;
  s.y1 = p1.y;
  s.x2 = p2.x;
  s.y2 = p2.y;
}

void AddSolid3(TJGdata& g, int32_t color, Corner p1, Corner p2, Corner p3) {
  TJwwEntSld3& s = AddEntity<kEntSolid3>(g);
  s.Color = color;
  s.x1 = p1.x;
  s.y1 = p1.y;
  s.x2 = p2.x;
  s.y2 = p2.y;
  s.x3 = p3.x;
  s.y3 = p3.y;
}

void AddSolid4(TJGdata& g, int32_t color, Corner p1, Corner p2, Corner p3, Corner p4) {
  TJwwEntSld4& s = AddEntity<kEntSolid4>(g);
  s.Color = color;
  s.x1 = p1.x;
  s.y1 = p1.y;
  s.x2 = p2.x;
  s.y2 = p2.y;
  s.x3 = p3.x;
  s.y3 = p3.y;
  s.x4 = p4.x;
  s.y4 = p4.y;
}

// A triangle whose first or last side has collapsed is stored as a two-point solid.
void AddThreeCornerSolid(TJGdata& g, int32_t color, Corner p1, Corner p2, Corner p3) {
  if (Coincide(p1, p2)) {
    AddSolid2(g, color, p1, p3);
  } else if (Coincide(p2, p3)) {
    AddSolid2(g, color, p1, p2);
  } else {
    AddSolid3(g, color, p1, p2, p3);
  }
}

// Repeated corners of a quadrilateral reduce it to the simplest solid that keeps
// its distinct corners; the first rule that fits decides.
void AddFourCornerSolid(TJGdata& g, int32_t color, Corner p1, Corner p2, Corner p3, Corner p4) {
  if (Coincide(p2, p1) && Coincide(p3, p1)) {
    AddSolid2(g, color, p1, p4);
  } else if (Coincide(p3, p2) && Coincide(p4, p2)) {
    AddSolid2(g, color, p1, p2);
  } else if (Coincide(p1, p2) && Coincide(p3, p4)) {
    AddSolid2(g, color, p1, p3);
  } else if (Coincide(p4, p1) || Coincide(p4, p2) || Coincide(p4, p3)) {
    AddSolid3(g, color, p1, p2, p3);
  } else if (Coincide(p3, p1) || Coincide(p3, p2)) {
    AddSolid3(g, color, p1, p2, p4);
  } else if (Coincide(p2, p1)) {
    AddSolid3(g, color, p1, p3, p4);
  } else {
    AddSolid4(g, color, p1, p2, p3, p4);
  }
}

}  // namespace

// Every entity clears the flags and the point number it took. A line keeps an open
// polyline group and a pending dimension alive; any other entity ends both.
void TJGdata::EndEntity(bool line) {
  w_Attr = 0;
  w_IPNo = 0;
  if (!line) {
    w_CrvFl = false;
    w_DimFl = false;
  }
}

void TJGdata::ReadCircle() {
  TJwwEntCircle& c = AddEntity<kEntCircle>(*this);
  c.cx = TokReal(1);
  c.cy = TokReal(2);
  c.cr = TokReal(3);
  EndEntity(false);
}

void TJGdata::ReadArc() {
  TJwwEntArc& c = AddEntity<kEntArc>(*this);
  c.cx = TokReal(1);
  c.cy = TokReal(2);
  c.cr = TokReal(3);
  c.sa = TokReal(4);
  c.ea = TokReal(5);
  c.he = TokReal(6);
  c.ka = TokReal(7);
  EndEntity(false);
}

// A text takes its size and colour from its text type, or from the free size when
// the type is 0 (or out of range); the line colour does not apply to texts.
void TJGdata::FillText(TJwwEntText& t, int32_t no, TextStrings& strings) const {
  t.no = no;
  t.cc = w_Mbs;
  t.cn = w_Mjs;
  if (t.cn >= 1 && t.cn <= 10) {
    const TJwwMojisyu& m = Mojisyu[static_cast<size_t>(t.cn)];
    t.mw = m.mw;
    t.mh = m.mh;
    t.md = m.md;
    t.att.Col = m.mc;
  } else {
    t.mw = w_MjsW;
    t.mh = w_MjsH;
    t.md = w_MjsD;
    t.att.Col = w_MjsC;
  }
  t.x1 = TokReal(1);
  t.y1 = TokReal(2);
  t.x2 = TokReal(3);
  t.y2 = TokReal(4);
  t.fo = std::move(strings.font);  // moves: no allocation once the record is added
  t.st = std::move(strings.text);
}

TJGdata::TextStrings TJGdata::ReadTextStrings() {
  return TextStrings{SharedFont(), std::u16string(Tok(5))};
}

// The record's strings are made before it is added: out of memory then adds nothing.
void TJGdata::ReadText(int32_t no) {
  TextStrings strings = ReadTextStrings();
  TJwwEntText& t = AddEntity<kEntText>(*this);
  FillText(t, no, strings);
  EndEntity(false);
}

// The value text of a dimension: "msg", a four-number line kept in EntSunLine, then
// this "cs" line. Without a four-number line the previous one is used again.
void TJGdata::ReadDim() {
  TextStrings strings = ReadTextStrings();  // before the add, as for a text
  TJwwEntDim& d = AddEntity<kEntDim>(*this);
  CopyEntAttr(d.lin.att, EntSunLine.att);
  d.lin.CrvNo = 0;
  d.lin.x1 = EntSunLine.x1;
  d.lin.y1 = EntSunLine.y1;
  d.lin.x2 = EntSunLine.x2;
  d.lin.y2 = EntSunLine.y2;
  SetEntAttr(d.txt.att);
  FillText(d.txt, 2, strings);
  EndEntity(false);
}

// Points and markers carry the point colour of "pn", not the line colour.
void TJGdata::ReadPoint() {
  TJwwEntPnt& p = AddEntity<kEntPoint>(*this);
  p.att.Col = w_PtCol;
  p.px = TokReal(1);
  p.py = TokReal(2);
  EndEntity(false);
}

void TJGdata::ReadMark() {
  TJwwEntMark& m = AddEntity<kEntMark>(*this);
  m.att.Col = w_PtCol;
  m.px = TokReal(1);
  m.py = TokReal(2);
  m.bai = TokReal(3);
  m.ang = TokReal(4);
  m.cod = TokInt(5);
  EndEntity(false);
}

void TJGdata::ReadBlock() {
  std::u16string name(Tok(3));  // before the add, as for a text
  TJwwEntBlk& b = AddEntity<kEntBlock>(*this);
  b.px = TokReal(1);
  b.py = TokReal(2);
  b.nam = std::move(name);
  EndEntity(false);
}

void TJGdata::ReadSolid(int32_t a) {
  const Corner p1{TokReal(1), TokReal(2)};
  const Corner p2{TokReal(3), TokReal(4)};
  if (a == 5) {
    AddSolid2(*this, w_SlCol, p1, p2);
  } else if (a == 7) {
    AddThreeCornerSolid(*this, w_SlCol, p1, p2, Corner{TokReal(5), TokReal(6)});
  } else {
    AddFourCornerSolid(*this, w_SlCol, p1, p2, Corner{TokReal(5), TokReal(6)},
                       Corner{TokReal(7), TokReal(8)});
  }
  EndEntity(false);
}

// "sc" and "se" end with an integer flag, "so" and "sg" with a real.
void TJGdata::ReadArcSolid(std::u16string_view key) {
  if (key == u"sc" || key == u"se") {
    TJwwEntSldC& s = key == u"sc" ? AddEntity<kEntSolidC>(*this) : AddEntity<kEntSolidE>(*this);
    s.Color = w_SlCol;
    s.cx = TokReal(1);
    s.cy = TokReal(2);
    s.cr = TokReal(3);
    s.he = TokReal(4);
    s.ka = TokReal(5);
    s.sa = TokReal(6);
    s.da = TokReal(7);
    s.fl = TokInt(8);
  } else {
    TJwwEntSldD& s = key == u"so" ? AddEntity<kEntSolidO>(*this) : AddEntity<kEntSolidG>(*this);
    s.Color = w_SlCol;
    s.cx = TokReal(1);
    s.cy = TokReal(2);
    s.cr = TokReal(3);
    s.he = TokReal(4);
    s.ka = TokReal(5);
    s.sa = TokReal(6);
    s.da = TokReal(7);
    s.ri = TokReal(8);
  }
  EndEntity(false);
}

// Four numbers alone: a line, or the dimension line of a pending dimension, which is
// only remembered until its value text comes.
void TJGdata::ReadFourNumberLine() {
  if (w_DimFl) {
    SetEntAttr(EntSunLine.att);
    EntSunLine.CrvNo = 0;
    EntSunLine.x1 = TokReal(0);
    EntSunLine.y1 = TokReal(1);
    EntSunLine.x2 = TokReal(2);
    EntSunLine.y2 = TokReal(3);
    EndEntity(true);
    return;
  }
  TJwwEntLine& l = AddEntity<kEntLine>(*this);
  l.CrvNo = w_CrvFl ? w_CrvNo : 0;
  l.x1 = TokReal(0);
  l.y1 = TokReal(1);
  l.x2 = TokReal(2);
  l.y2 = TokReal(3);
  EndEntity(true);
}

}  // namespace vesk
