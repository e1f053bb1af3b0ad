#include "exchange/jgdata.hpp"

#include <algorithm>
#include <vector>

#include "exchange/block_growth.hpp"
#include "exchange/entity_kinds.hpp"

namespace vesk {

namespace {

// clear() keeps the capacity; the object promises to give the memory back.
template <typename T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

template <typename T>
void Release(BlockArray<T>& v) {
  v.release();
}

// The entity order list, every kind's array and the two output lists.
void ReleaseLists(TJGdata& g) {
  Release(g.EntNo);
  ForEachKind([&g](const auto& kind) { Release(kind.List(g)); });
  Release(g.t_PLine);
}

// Without their arrays the counts must not promise entries.
void ZeroCounts(TJGdata& g) {
  g.EntN = 0;
  ForEachKind([&g](const auto& kind) { kind.Count(g) = 0; });
  g.t_MemN = g.t_PLineN = 0;
}

// Resets entries [0, count) of an array to fresh records and keeps its length: the
// entries past the count were never written since the array grew.
template <typename List>
void ClearUsed(List& v, int32_t count) {
  const size_t used = std::min(v.size(), static_cast<size_t>(std::max(count, 0)));
  for (size_t i = 0; i < used; ++i) {
    v[i] = {};
  }
}

void ClearUsedLists(TJGdata& g) {
  ClearUsed(g.EntNo, g.EntN);
  ForEachKind([&g](const auto& kind) { ClearUsed(kind.List(g), kind.Count(g)); });
  ClearUsed(g.t_PLine, g.t_PLineN);
}

// Jw_cad's default font: full-width "ＭＳ", a plain space, then "ゴシック".
constexpr char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

}  // namespace

TJGdata::TJGdata() { DataInit(); }

TJGdata::~TJGdata() { DataFree(); }

void TJGdata::DataInit() {
  InitState();
  ZeroCounts(*this);
  ReleaseLists(*this);
  ReleaseLines();
  aCol = 0;
  aSCol = 0;
}

void TJGdata::DataReset() {
  InitState();
  ClearUsedLists(*this);  // before the counts that say which entries were used go
  ZeroCounts(*this);
  ReleaseLines();
  aCol = 0;
  aSCol = 0;
}

void TJGdata::InitState() {
  MojiCode = false;
  Jikukaku = 0.0;
  ZumenFile.clear();
  LGrpScale.fill(1.0);
  ZumenXsize = 1189.0;
  ZumenYsize = 841.0;
  for (size_t k = 1; k <= 10; ++k) {
    Mojisyu[k] = TJwwMojisyu{3.0, 3.0, 0.0, 2};
  }
  Zusun = false;
  AreaX1 = AreaY1 = AreaX2 = AreaY2 = 0.0;

  CurLGrp = 0;
  CurLay = 0;
  CurCol = 1;
  CurLtp = 1;
  CurWid = 0;
  CurMjs = 1;
  CurMjsW = 2.0;
  CurMjsH = 2.0;
  CurMjsD = 0.0;
  CurMjsC = 1;
  CurFont.clear();

  LGrpStat.assign(16, 0);
  LGrpName.assign(16, std::u16string());
  LayStat.assign(256, 0);
  LayName.assign(256, std::u16string());
  ReplyNotices.clear();
  ReplyErrors.clear();
  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;

  ResetWriteState();
  w_IPNo = 0;
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
  r_Font = SharedText();

  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;
}

// Every kind must be written once before Jw_cad takes it as in force; the values are
// Jw_cad's own defaults.
void TJGdata::ResetWriteState() {
  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_LGrp = 0;
  w_Lay = 0;
  w_Col = 1;
  w_Ltp = 1;
  w_Wid = 0;
  w_Mjs = 1;
  w_MjsW = 2.0;
  w_MjsH = 2.0;
  w_MjsD = 0.0;
  w_MjsC = 1;
  w_Mbs = 0;
  w_Font = kDefaultFont;
  w_PtCol = 1;
  w_SlCol = 0;
}

void TJGdata::DataFree() {
  Release(LGrpStat);
  Release(LGrpName);
  Release(LayStat);
  Release(LayName);
  Release(IPoints);
  ReleaseLists(*this);
  ReleaseLines();
  // The counts go with their arrays: a count beside a released array would invite an
  // out-of-range read by anyone who still used the object.
  ZeroCounts(*this);
}

void TJGdata::StopJwwGaibu() {
  t_MemN = 0;
  ReleaseLines();
}

void TJGdata::ReleaseLines() { t_Mem.Release(); }

void TJGdata::SetEntNo(int32_t a_yn, int32_t a_no) {
  detail::GrowForCount(EntNo, EntN + 1);  // before the count: see AddEntity
  ++EntN;
  EntNo[static_cast<size_t>(EntN) - 1] = TJwwEntNo{a_yn, a_no};
}

const SharedText& TJGdata::SharedFont() {
  if (r_Font != w_Font) {
    r_Font = SharedText(w_Font);
  }
  return r_Font;
}

void TJGdata::SetEntAttr(TJwwEntAttr& at) const {
  at.IPNo = w_IPNo;
  at.LGrp = w_LGrp;
  at.Lay = w_Lay;
  at.Col = w_Col;
  at.Ltp = w_Ltp;
  at.Wid = w_Wid;
  at.Attr = w_Attr;
}

void TJGdata::CopyEntAttr(TJwwEntAttr& a1, const TJwwEntAttr& a2) { a1 = a2; }

}  // namespace vesk
