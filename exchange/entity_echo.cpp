// Writing the held entities back: for each one the attribute lines it needs, then its
// entity line. The attribute commands write only what changed, so a run of entities
// with the same attributes costs one set of attribute lines.
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/keyboard.hpp"
#include "exchange/entity_kinds.hpp"
#include "exchange/jgdata.hpp"

namespace vesk {

namespace {

// Escape is polled every this many entities: often enough to feel immediate, rarely
// enough that a million entities do not pay for a million keyboard queries.
constexpr int32_t kEscapeInterval = 100;

// A layer group or layer override counts only inside 0 to 15; anything else, not only
// -1, keeps the entity's own.
int32_t LayerPick(int32_t over, int32_t own) { return over >= 0 && over <= 15 ? over : own; }

// The other overrides keep the entity's own value only for exactly -1.
int32_t Pick(int32_t over, int32_t own) { return over != -1 ? over : own; }

// The order-list entries that really exist.
int32_t HeldOrderCount(const TJGdata& g) {
  return std::clamp(g.EntN, 0, static_cast<int32_t>(g.EntNo.size()));
}

// The line an order-list position refers to, or null when it is no line.
const TJwwEntLine* LineAtPosition(const TJGdata& g, int32_t k) {
  if (k < 0 || k >= HeldOrderCount(g)) {
    return nullptr;
  }
  const TJwwEntNo& e = g.EntNo[static_cast<size_t>(k)];
  return e.yn == kEntLine ? HeldRecord(g, kKind<kEntLine>, e.no) : nullptr;
}

struct Overrides {
  int32_t a1, a2, a3, a4, a5, a6, a7, a8;
};

// Each kind's echo with the overrides it takes.
void Echo(TJGdata& g, Kind<kEntLine> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntLine(i, o.a1, o.a2, o.a3, o.a4, o.a5);
}
void Echo(TJGdata& g, Kind<kEntCircle> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntCircle(i, o.a1, o.a2, o.a3, o.a4, o.a5);
}
void Echo(TJGdata& g, Kind<kEntArc> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntArc(i, o.a1, o.a2, o.a3, o.a4, o.a5);
}
void Echo(TJGdata& g, Kind<kEntText> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntText(i, o.a1, o.a2, o.a6, o.a7);
}
void Echo(TJGdata& g, Kind<kEntPoint> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntTen(i, o.a1, o.a2, o.a3, o.a5);
}
void Echo(TJGdata& g, Kind<kEntMark> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntMark(i, o.a1, o.a2, o.a3, o.a5);
}
void Echo(TJGdata& g, Kind<kEntDim> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntDim(i, o.a1, o.a2, o.a3, o.a4, o.a5, o.a6, o.a7);
}
// Blocks cannot be written back.
void Echo(TJGdata& /*g*/, Kind<kEntBlock> /*kind*/, int32_t /*i*/, const Overrides& /*o*/) {}
void Echo(TJGdata& g, Kind<kEntSolid2> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntSolid2(i, o.a1, o.a2, o.a3, o.a8, o.a5);
}
void Echo(TJGdata& g, Kind<kEntSolid3> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntSolid3(i, o.a1, o.a2, o.a3, o.a8);
}
void Echo(TJGdata& g, Kind<kEntSolid4> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntSolid4(i, o.a1, o.a2, o.a3, o.a8);
}
void Echo(TJGdata& g, Kind<kEntSolidC> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntSolidC(i, o.a1, o.a2, o.a3, o.a8);
}
void Echo(TJGdata& g, Kind<kEntSolidE> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntSolidD(i, o.a1, o.a2, o.a3, o.a8, o.a5);
}
void Echo(TJGdata& g, Kind<kEntSolidO> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntSolidO(i, o.a1, o.a2, o.a3, o.a8);
}
void Echo(TJGdata& g, Kind<kEntSolidG> /*kind*/, int32_t i, const Overrides& o) {
  g.S_EntSolidG(i, o.a1, o.a2, o.a3, o.a8);
}

// One entity of the order list; an unknown kind has nothing to write.
void EchoEntity(TJGdata& g, const TJwwEntNo& e, const Overrides& o) {
  VisitKind(e.yn, [&](const auto& kind) { Echo(g, kind, e.no, o); });
}

// Layer group and layer: the two attribute steps every kind begins with.
void EchoLayer(TJGdata& g, const TJwwEntAttr& att, int32_t a1, int32_t a2) {
  g.S_LGrp(LayerPick(a1, att.LGrp));
  g.S_Lay(LayerPick(a2, att.Lay));
}

// The attribute lines of lines, circles and arcs, the flags excepted.
void EchoLineAttributes(TJGdata& g, const TJwwEntAttr& att, int32_t a1, int32_t a2, int32_t a3,
                        int32_t a4, int32_t a5) {
  EchoLayer(g, att, a1, a2);
  g.S_Col(Pick(a3, att.Col), 0);
  g.S_Ltp(Pick(a4, att.Ltp), 0);
  g.S_Wid(Pick(a5, att.Wid));
}

// A text keeps its text type, or becomes a free-size text of its own size when its
// colour is replaced: only the free size carries a colour of its own.
void EchoTextType(TJGdata& g, const TJwwEntText& t, int32_t color, int32_t cc) {
  if (color == -1) {
    g.S_Mjs(t.cn, t.mw, t.mh, t.md, t.att.Col, 0);
  } else {
    g.S_Mjs(0, t.mw, t.mh, t.md, color, 0);
  }
  g.S_Mbs(Pick(cc, t.cc));
  g.S_Font(t.fo);
}

// A solid of colour 10 is drawn in its own RGB value, which "lc10 v" carries; any
// other colour is a plain colour line.
void EchoSolidColor(TJGdata& g, const TJwwEntAttr& att, int32_t color, int32_t a3, int32_t a4) {
  if (a3 == -1) {
    if (att.Col == 10) {
      g.S_SCol(color);
    } else {
      g.S_Col(att.Col, 0);
    }
  } else if (a3 == 10) {
    g.S_SCol(a4);
  } else {
    g.S_Col(a3, 0);
  }
}

// Jw_cad takes the attribute lines after the echo as the drawing's current ones, so
// the echo leaves the layer group and layer the drawing had.
void RestoreCurrentLayer(TJGdata& g) {
  g.S_LGrp(g.CurLGrp);
  g.S_Lay(g.CurLay);
}

// The grouped lines of the order list as (group, position), in ascending group and,
// within a group, in stored order.
using GroupedLines = std::vector<std::pair<int32_t, int32_t>>;

// The groups in ascending number, each group's members in stored order, every
// member's frame decided by its successor in the group. Sorting the positions once
// replaces a scan of the whole order list per group number, which grows with the
// square of the entities; the lines written are the same.
bool EchoGroups(TJGdata& g, GroupedLines& grouped, const Overrides& o) {
  std::sort(grouped.begin(), grouped.end());
  const int32_t past_end = HeldOrderCount(g) + 1;  // j for the last member: nothing follows
  for (size_t s = 0; s < grouped.size();) {
    if (EscPressed()) {
      return false;
    }
    const int32_t group = grouped[s].first;
    int32_t cn = 0;
    for (; s < grouped.size() && grouped[s].first == group; ++s) {
      const bool last = s + 1 == grouped.size() || grouped[s + 1].first != group;
      const int32_t j = last ? past_end : grouped[s + 1].second - 1;
      const int32_t i = g.EntNo[static_cast<size_t>(grouped[s].second)].no;
      g.S_EntLine(i, j, cn, o.a1, o.a2, o.a3, o.a4, o.a5);
    }
  }
  return true;
}

}  // namespace

void TJGdata::S_EntAll(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                       int32_t a7, int32_t a8) {
  const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) {
    SendMem(std::u16string(u"bz"));
  }
  const int32_t n = HeldOrderCount(*this);
  for (int32_t k = 0; k < n; ++k) {
    if (k % kEscapeInterval == 0 && EscPressed()) {
      StopJwwGaibu();
      break;
    }
    EchoEntity(*this, EntNo[static_cast<size_t>(k)], o);
  }
  RestoreCurrentLayer(*this);
}

void TJGdata::S_EntAllp(int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5, int32_t a6,
                        int32_t a7, int32_t a8) {
  const Overrides o{a1, a2, a3, a4, a5, a6, a7, a8};
  if (Zusun) {
    SendMem(std::u16string(u"bz"));
  }
  // Grouped lines wait for the second pass, so each group is written in one frame
  // even when other entities stand between its members.
  GroupedLines grouped;
  bool aborted = false;
  const int32_t n = HeldOrderCount(*this);
  for (int32_t k = 0; k < n; ++k) {
    if (k % kEscapeInterval == 0 && EscPressed()) {
      aborted = true;
      break;
    }
    const TJwwEntNo e = EntNo[static_cast<size_t>(k)];
    const TJwwEntLine* line = LineAtPosition(*this, k);
    if (line != nullptr && line->CrvNo > 0) {
      grouped.emplace_back(line->CrvNo, k);
    } else if (e.yn == kEntLine) {
      int32_t cn = 0;
      S_EntLine(e.no, k, cn, a1, a2, a3, a4, a5);
    } else {
      EchoEntity(*this, e, o);
    }
  }
  if (!aborted) {
    aborted = !EchoGroups(*this, grouped, o);
  }
  if (aborted) {
    StopJwwGaibu();
  }
  RestoreCurrentLayer(*this);
}

void TJGdata::S_EntLine(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntLine* p = HeldRecord(*this, kKind<kEntLine>, i);
  if (p == nullptr) {
    return;
  }
  EchoLineAttributes(*this, p->att, a1, a2, a3, a4, a5);
  S_Attr(p->att.Attr);
  S_Line(p->x1, p->y1, p->x2, p->y2);
}

void TJGdata::S_EntLine(int32_t i, int32_t j, int32_t& cn, int32_t a1, int32_t a2, int32_t a3,
                        int32_t a4, int32_t a5) {
  const TJwwEntLine* p = HeldRecord(*this, kKind<kEntLine>, i);
  if (p == nullptr) {
    return;
  }
  EchoLineAttributes(*this, p->att, a1, a2, a3, a4, a5);
  if (p->CrvNo > 0 && p->CrvNo != cn) {
    S_PLineStart();
    cn = p->CrvNo;
  }
  S_Attr(p->att.Attr);
  S_Line(p->x1, p->y1, p->x2, p->y2);
  // j + 1 is where the next member would stand; past the order list nothing follows.
  const TJwwEntLine* next = j < INT32_MAX ? LineAtPosition(*this, j + 1) : nullptr;
  if (cn > 0 && next != nullptr && next->CrvNo == cn) {
    return;
  }
  if (cn > 0) {
    S_PLineEnd();
  }
  cn = 0;
}

void TJGdata::S_EntCircle(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntCircle* p = HeldRecord(*this, kKind<kEntCircle>, i);
  if (p == nullptr) {
    return;
  }
  EchoLineAttributes(*this, p->att, a1, a2, a3, a4, a5);
  S_Attr(p->att.Attr);
  S_Circle(p->cx, p->cy, p->cr);
}

void TJGdata::S_EntArc(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntArc* p = HeldRecord(*this, kKind<kEntArc>, i);
  if (p == nullptr) {
    return;
  }
  EchoLineAttributes(*this, p->att, a1, a2, a3, a4, a5);
  S_Attr(p->att.Attr);
  S_Arc(p->cx, p->cy, p->cr, p->sa, p->ea, p->he, p->ka);
}

void TJGdata::S_EntTen(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  const TJwwEntPnt* p = HeldRecord(*this, kKind<kEntPoint>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  S_PCol(Pick(a3, p->att.Col), 0);
  S_Wid(Pick(a5, p->att.Wid));
  S_Attr(p->att.Attr);
  S_Ten(p->px, p->py);
}

void TJGdata::S_EntMark(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a5) {
  const TJwwEntMark* p = HeldRecord(*this, kKind<kEntMark>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  S_PCol(Pick(a3, p->att.Col), 0);
  S_Wid(Pick(a5, p->att.Wid));
  S_Attr(p->att.Attr);
  S_Mark(p->px, p->py, p->bai, p->ang, p->cod);
}

void TJGdata::S_EntText(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntText* p = HeldRecord(*this, kKind<kEntText>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  EchoTextType(*this, *p, a3, a4);
  S_Attr(p->att.Attr);
  S_Text(p->no, p->x1, p->y1, p->x2, p->y2, p->st);
}

// The reader gives flags that stand before "msg" to the dimension line, and those
// between the line and the value to the dimension itself; written before "msg",
// either kind comes back, so neither is lost.
void TJGdata::S_EntDim(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5,
                       int32_t a6, int32_t a7) {
  const TJwwEntDim* p = HeldRecord(*this, kKind<kEntDim>, i);
  if (p == nullptr) {
    return;
  }
  const TJwwEntAttr& line = p->lin.att;
  EchoLayer(*this, p->att, a1, a2);
  S_Col(Pick(a3, line.Col), 0);
  S_Ltp(Pick(a4, line.Ltp), 0);
  S_Wid(Pick(a5, line.Wid));
  EchoTextType(*this, p->txt, a6, a7);
  S_Attr(p->att.Attr | line.Attr);
  S_Dim(p->lin.x1, p->lin.y1, p->lin.x2, p->lin.y2, p->txt.x1, p->txt.y1, p->txt.x2, p->txt.y2,
        p->txt.st);
}

void TJGdata::S_EntSolid2(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntSld2* p = HeldRecord(*this, kKind<kEntSolid2>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  EchoSolidColor(*this, p->att, p->Color, a3, a4);
  S_Wid(Pick(a5, p->att.Wid));
  S_Attr(p->att.Attr);
  S_Solid2(p->x1, p->y1, p->x2, p->y2);
}

void TJGdata::S_EntSolid3(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSld3* p = HeldRecord(*this, kKind<kEntSolid3>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  EchoSolidColor(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_Solid3(p->x1, p->y1, p->x2, p->y2, p->x3, p->y3);
}

void TJGdata::S_EntSolid4(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSld4* p = HeldRecord(*this, kKind<kEntSolid4>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  EchoSolidColor(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_Solid4(p->x1, p->y1, p->x2, p->y2, p->x3, p->y3, p->x4, p->y4);
}

void TJGdata::S_EntSolidC(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSldC* p = HeldRecord(*this, kKind<kEntSolidC>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  EchoSolidColor(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_SolidC(p->cx, p->cy, p->cr, p->he, p->ka, p->sa, p->da, p->fl);
}

void TJGdata::S_EntSolidD(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4, int32_t a5) {
  const TJwwEntSldC* p = HeldRecord(*this, kKind<kEntSolidE>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  EchoSolidColor(*this, p->att, p->Color, a3, a4);
  S_Wid(Pick(a5, p->att.Wid));
  S_Attr(p->att.Attr);
  S_SolidD(p->cx, p->cy, p->cr, p->he, p->ka, p->sa, p->da, p->fl);
}

void TJGdata::S_EntSolidO(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSldD* p = HeldRecord(*this, kKind<kEntSolidO>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  EchoSolidColor(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_SolidO(p->cx, p->cy, p->cr, p->he, p->ka, p->sa, p->da, p->ri);
}

void TJGdata::S_EntSolidG(int32_t i, int32_t a1, int32_t a2, int32_t a3, int32_t a4) {
  const TJwwEntSldD* p = HeldRecord(*this, kKind<kEntSolidG>, i);
  if (p == nullptr) {
    return;
  }
  EchoLayer(*this, p->att, a1, a2);
  EchoSolidColor(*this, p->att, p->Color, a3, a4);
  S_Attr(p->att.Attr);
  S_SolidG(p->cx, p->cy, p->cr, p->he, p->ka, p->sa, p->da, p->ri);
}

}  // namespace vesk
