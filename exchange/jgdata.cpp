#include "exchange/jgdata.hpp"

#include <algorithm>

#include "exchange/block_growth.hpp"

namespace vesk {

namespace {

// clear() keeps the capacity; the object promises to give the memory back.
template <typename T>
void Release(std::vector<T>& v) {
  std::vector<T>().swap(v);
}

// The entity order list, the fifteen entity arrays and the two output lists.
void ReleaseLists(TJGdata& g) {
  Release(g.EntNo);
  Release(g.EntLine);
  Release(g.EntCirc);
  Release(g.EntArc);
  Release(g.EntText);
  Release(g.EntPnt);
  Release(g.EntMark);
  Release(g.EntDim);
  Release(g.EntBlk);
  Release(g.EntSld2);
  Release(g.EntSld3);
  Release(g.EntSld4);
  Release(g.EntSldC);
  Release(g.EntSldE);
  Release(g.EntSldO);
  Release(g.EntSldG);
  Release(g.t_PLine);
}

// Without their arrays the counts must not promise entries.
void ZeroCounts(TJGdata& g) {
  g.EntN = g.EntLineN = g.EntCircN = g.EntArcN = g.EntTextN = g.EntPntN = 0;
  g.EntMarkN = g.EntDimN = g.EntBlkN = g.EntSld2N = g.EntSld3N = g.EntSld4N = 0;
  g.EntSldCN = g.EntSldEN = g.EntSldON = g.EntSldGN = 0;
  g.t_MemN = g.t_PLineN = 0;
}

// Jw_cad's default font: full-width "ＭＳ", a plain space, then "ゴシック".
constexpr char16_t kDefaultFont[] = u"<\uFF2D\uFF33 \u30B4\u30B7\u30C3\u30AF>";

// Resets entries [0, count) of an array to fresh records and keeps its length: the
// entries past the count were never written since the array grew.
template <typename T>
void ClearUsed(std::vector<T>& v, int32_t count) {
  const size_t used = std::min(v.size(), static_cast<size_t>(std::max(count, 0)));
  std::fill_n(v.begin(), used, T{});
}

void ClearUsedLists(TJGdata& g) {
  ClearUsed(g.EntNo, g.EntN);
  ClearUsed(g.EntLine, g.EntLineN);
  ClearUsed(g.EntCirc, g.EntCircN);
  ClearUsed(g.EntArc, g.EntArcN);
  ClearUsed(g.EntText, g.EntTextN);
  ClearUsed(g.EntPnt, g.EntPntN);
  ClearUsed(g.EntMark, g.EntMarkN);
  ClearUsed(g.EntDim, g.EntDimN);
  ClearUsed(g.EntBlk, g.EntBlkN);
  ClearUsed(g.EntSld2, g.EntSld2N);
  ClearUsed(g.EntSld3, g.EntSld3N);
  ClearUsed(g.EntSld4, g.EntSld4N);
  ClearUsed(g.EntSldC, g.EntSldCN);
  ClearUsed(g.EntSldE, g.EntSldEN);
  ClearUsed(g.EntSldO, g.EntSldON);
  ClearUsed(g.EntSldG, g.EntSldGN);
  ClearUsed(g.t_PLine, g.t_PLineN);
}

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
  IPoints.assign(100, TJwwIndPoint{});
  IPointN = 0;
  WidF = false;

  w_FlgLGrp = w_FlgLay = w_FlgCol = w_FlgLtp = w_FlgWid = true;
  w_FlgMjs = w_FlgMbs = w_FlgFont = w_FlgPCol = w_FlgSCol = true;
  w_IPNo = 0;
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
  w_Attr = 0;
  w_CrvNo = 0;
  w_CrvFl = false;
  w_DimFl = false;
  w_PtCol = 1;
  w_SlCol = 0;

  EntSunLine = TJwwEntLine{};
  EntSunLine.att.Col = 1;
  EntSunLine.att.Ltp = 1;
  EntSunLine.x2 = 1.0;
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
  ++EntN;
  detail::GrowForCount(EntNo, EntN);
  EntNo[static_cast<size_t>(EntN) - 1] = TJwwEntNo{a_yn, a_no};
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
