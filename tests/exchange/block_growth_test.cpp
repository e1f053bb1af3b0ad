// Every list of the exchange object grows in blocks of 1000: the order list and the
// list of each entity kind, whether the entities are read from a file or appended.
#include "exchange/block_growth.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "common/utf.hpp"
#include "exchange/jgdata.hpp"
#include "jgdata_probe.hpp"

namespace vesk {
namespace {

using P = JGdataProbe;

// Gives the decimal digits of k as UTF-16, because the exchange lines in the table are built as
// u16string while std::to_string yields char text.
std::u16string Num(int32_t k) { return Utf8ToUtf16(std::to_string(k)); }

// One list: the exchange-file lines that add its k-th entity (whose first x is k), the
// appender that adds the same entity (none for blocks, which are only read), and where
// the list, its count and the first x of record i are.
struct ListRow {
  const char* name;
  // Compared with the yn of the order list's entry, so a row with the wrong kind fails even when
  // its own list has grown correctly.
  EntKind kind;
  // Can be more than one line for an entity; they go one by one, in this order, to the same
  // object.
  std::function<std::vector<std::u16string>(int32_t k)> lines;
  std::function<void(TJGdata&, int32_t k)> append;
  // The list's size with its spare slots, unlike count: after one entity the length is 1000 and
  // the count 1.
  std::function<size_t(const TJGdata&)> length;
  std::function<int32_t(const TJGdata&)> count;
  std::function<double(const TJGdata&, size_t i)> first_x;
};

// T is deduced from both arguments, so the list and the coordinate must belong to the same record
// type: EntSldE pairs with TJwwEntSldC::cx because its records are of that type.
template <typename T>
std::function<double(const TJGdata&, size_t)> Field(const BlockArray<T> TJGentities::*list,
                                                    double T::*x) {
  // Captures the two member pointers by value, since the function returned outlives this call. For
  // EntLine and x1, asking for i = 999 reads g.EntLine[999].x1.
  return [list, x](const TJGdata& g, size_t i) { return (g.*list)[i].*x; };
}

template <typename T>
std::function<size_t(const TJGdata&)> LengthOf(const BlockArray<T> TJGentities::*list) {
  // Reads size() and not capacity(), so the tests see how many entries the exchange object asked
  // for.
  return [list](const TJGdata& g) { return (g.*list).size(); };
}

std::function<int32_t(const TJGdata&)> CountOf(const int32_t TJGentities::*count) {
  // Reads the counter that the object keeps beside the list; it counts the entities stored, not
  // the slots.
  return [count](const TJGdata& g) { return g.*count; };
}

// Both ways of adding must give entity k the first x k and must work from k = 0 on. The other
// coordinates therefore keep a fixed distance from k: the line for k = 0 runs from 0,0 to 0,1 and
// is not refused as having equal ends.
std::vector<ListRow> Rows() {
  using L = std::vector<std::u16string>;
  return {
      {"lines", kEntLine, [](int32_t k) { return L{Num(k) + u" 0 " + Num(k) + u" 1"}; },
       [](TJGdata& g, int32_t k) { g.A_Line(k, 0, k, 1); }, LengthOf(&TJGdata::EntLine),
       CountOf(&TJGdata::EntLineN), Field(&TJGdata::EntLine, &TJwwEntLine::x1)},
      {"circles", kEntCircle, [](int32_t k) { return L{u"ci " + Num(k) + u" 0 1"}; },
       [](TJGdata& g, int32_t k) { g.A_Circle(k, 0, 1); }, LengthOf(&TJGdata::EntCirc),
       CountOf(&TJGdata::EntCircN), Field(&TJGdata::EntCirc, &TJwwEntCircle::cx)},
      {"arcs", kEntArc, [](int32_t k) { return L{u"ci " + Num(k) + u" 0 1 10 20 0.5 45"}; },
       [](TJGdata& g, int32_t k) { g.A_Arc(k, 0, 1, 10, 20, 0.5, 45); }, LengthOf(&TJGdata::EntArc),
       CountOf(&TJGdata::EntArcN), Field(&TJGdata::EntArc, &TJwwEntArc::cx)},
      {"texts", kEntText, [](int32_t k) { return L{u"ch " + Num(k) + u" 0 1 0 \"t"}; },
       [](TJGdata& g, int32_t k) { g.A_Text(1, k, 0, 1, 0, u"t"); }, LengthOf(&TJGdata::EntText),
       CountOf(&TJGdata::EntTextN), Field(&TJGdata::EntText, &TJwwEntText::x1)},
      {"points", kEntPoint, [](int32_t k) { return L{u"pt " + Num(k) + u" 0"}; },
       [](TJGdata& g, int32_t k) { g.A_Ten(k, 0); }, LengthOf(&TJGdata::EntPnt),
       CountOf(&TJGdata::EntPntN), Field(&TJGdata::EntPnt, &TJwwEntPnt::px)},
      {"marks", kEntMark, [](int32_t k) { return L{u"pt " + Num(k) + u" 0 2 45 3"}; },
       [](TJGdata& g, int32_t k) { g.A_Mark(k, 0, 2, 45, 3); }, LengthOf(&TJGdata::EntMark),
       CountOf(&TJGdata::EntMarkN), Field(&TJGdata::EntMark, &TJwwEntMark::px)},
      {"dimensions", kEntDim,
       [](int32_t k) {
         // One dimension takes three lines: msg, the ends of its line, then cs with the place,
         // direction and value of its text. The x looked at lies in the nested lin record, which
         // Field can't reach, so this row reads it with a lambda of its own.
         return L{u"msg", Num(k) + u" 0 " + Num(k) + u" 9", u"cs 0 0 1 0 9"};
       },
       [](TJGdata& g, int32_t k) { g.A_Dim(k, 0, k, 9, 0, 0, 1, 0, u"9"); },
       LengthOf(&TJGdata::EntDim), CountOf(&TJGdata::EntDimN),
       [](const TJGdata& g, size_t i) { return g.EntDim[i].lin.x1; }},
      {"blocks", kEntBlock, [](int32_t k) { return L{u"BL " + Num(k) + u" 0 door"}; }, nullptr,
       LengthOf(&TJGdata::EntBlk), CountOf(&TJGdata::EntBlkN),
       Field(&TJGdata::EntBlk, &TJwwEntBlk::px)},
      {"two-point solids", kEntSolid2,
       [](int32_t k) { return L{u"sl " + Num(k) + u" 0 " + Num(k + 1) + u" 1"}; },
       [](TJGdata& g, int32_t k) { g.A_Solid2(k, 0, k + 1, 1); }, LengthOf(&TJGdata::EntSld2),
       CountOf(&TJGdata::EntSld2N), Field(&TJGdata::EntSld2, &TJwwEntSld2::x1)},
      {"triangles", kEntSolid3,
       [](int32_t k) {
         // The count of numbers after sl decides the kind: four give a two-point solid, six a
         // triangle, eight a quadrilateral.
         return L{u"sl " + Num(k) + u" 0 " + Num(k + 1) + u" 0 " + Num(k + 1) + u" 1"};
       },
       [](TJGdata& g, int32_t k) { g.A_Solid3(k, 0, k + 1, 0, k + 1, 1); },
       LengthOf(&TJGdata::EntSld3), CountOf(&TJGdata::EntSld3N),
       Field(&TJGdata::EntSld3, &TJwwEntSld3::x1)},
      {"quadrilaterals", kEntSolid4,
       [](int32_t k) {
         // Goes round a unit square, so the four corners differ for every k; a repeated corner
         // would turn the entity into a triangle or into nothing.
         return L{u"sl " + Num(k) + u" 0 " + Num(k + 1) + u" 0 " + Num(k + 1) + u" 1 " + Num(k) +
                  u" 1"};
       },
       [](TJGdata& g, int32_t k) { g.A_Solid4(k, 0, k + 1, 0, k + 1, 1, k, 1); },
       LengthOf(&TJGdata::EntSld4), CountOf(&TJGdata::EntSld4N),
       Field(&TJGdata::EntSld4, &TJwwEntSld4::x1)},
      {"arc solids", kEntSolidC, [](int32_t k) { return L{u"sc " + Num(k) + u" 0 3 4 5 6 7 8"}; },
       [](TJGdata& g, int32_t k) { g.A_SolidC(k, 0, 3, 4, 5, 6, 7, 0); },
       LengthOf(&TJGdata::EntSldC), CountOf(&TJGdata::EntSldCN),
       Field(&TJGdata::EntSldC, &TJwwEntSldC::cx)},
      {"arc solids to the centre", kEntSolidE,
       [](int32_t k) { return L{u"se " + Num(k) + u" 0 3 4 5 6 7 8"}; },
       [](TJGdata& g, int32_t k) { g.A_SolidD(k, 0, 3, 4, 5, 6, 7, 0); },
       LengthOf(&TJGdata::EntSldE), CountOf(&TJGdata::EntSldEN),
       Field(&TJGdata::EntSldE, &TJwwEntSldC::cx)},
      {"ring solids", kEntSolidO, [](int32_t k) { return L{u"so " + Num(k) + u" 0 3 4 5 6 7 1"}; },
       [](TJGdata& g, int32_t k) { g.A_SolidO(k, 0, 3, 4, 5, 6, 7, 1); },
       LengthOf(&TJGdata::EntSldO), CountOf(&TJGdata::EntSldON),
       Field(&TJGdata::EntSldO, &TJwwEntSldD::cx)},
      {"ring solids, second form", kEntSolidG,
       [](int32_t k) { return L{u"sg " + Num(k) + u" 0 3 4 5 6 7 1"}; },
       [](TJGdata& g, int32_t k) { g.A_SolidG(k, 0, 3, 4, 5, 6, 7, 1); },
       LengthOf(&TJGdata::EntSldG), CountOf(&TJGdata::EntSldGN),
       Field(&TJGdata::EntSldG, &TJwwEntSldD::cx)},
  };
}

// Where a block boundary can go wrong: the first entry, both sides of 1000 and of 2000.
struct Checkpoint {
  // The total reached at this point, not the number to add since the checkpoint before.
  int32_t entities;
  size_t length;  // of the kind's list and of the order list
};
// Must stay in ascending order, as entities are only added between checkpoints. The length is the
// count rounded up to whole thousands: 1000 still fits in one block, 1001 needs two, 2001 three.
constexpr Checkpoint kCheckpoints[] = {{1, 1000},    {999, 1000},  {1000, 1000},
                                       {1001, 2000}, {2000, 2000}, {2001, 3000}};

// Holds only for an object filled with this one kind, as it expects the kind's count and the order
// list's count to be equal.
void ExpectAt(const TJGdata& g, const ListRow& row, const Checkpoint& c) {
  SCOPED_TRACE(c.entities);
  // Index of the newest entity; the subtraction can't wrap because each checkpoint has at least
  // one.
  const auto last = static_cast<size_t>(c.entities) - 1;
  EXPECT_EQ(row.count(g), c.entities);
  EXPECT_EQ(row.length(g), c.length);
  // Entity k was given the first x k, so an entry that landed in the wrong slot shows here.
  EXPECT_EQ(row.first_x(g, last), static_cast<double>(last));
  EXPECT_EQ(g.EntN, c.entities);
  EXPECT_EQ(g.EntNo.size(), c.length);
  EXPECT_EQ(g.EntNo[last].yn, row.kind);
  EXPECT_EQ(g.EntNo[last].no, static_cast<int32_t>(last));
  // At 1000 and 2000 entities the list is full and last + 1 would lie past its end.
  if (c.length > static_cast<size_t>(c.entities)) {  // the spare slots stay zero
    EXPECT_EQ(row.first_x(g, last + 1), 0.0);
    EXPECT_EQ(g.EntNo[last + 1].yn, 0);
  }
}

// Adds entities 0, 1, ... by add and checks the lists at every checkpoint on the way.
void GrowAndCheck(const ListRow& row, const std::function<void(TJGdata&, int32_t)>& add) {
  // One object serves all the checkpoints, so the lists grow while they already hold entries.
  TJGdata g;
  int32_t added = 0;
  for (const Checkpoint& c : kCheckpoints) {
    // The count carries over: after the checkpoint at 1, the step to 999 adds entities 1 to 998.
    for (; added < c.entities; ++added) {
      add(g, added);
    }
    ExpectAt(g, row, c);
  }
}

TEST(BlockGrowth, EveryKindsListWhenRead) {
  for (const ListRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    GrowAndCheck(row, [&row](TJGdata& g, int32_t k) {
      for (const std::u16string& line : row.lines(k)) {
        // An entity may be complete only after its last line, so g must keep what it has read
        // between these calls.
        P::ParseTempFile(g, line);
      }
    });
  }
}

TEST(BlockGrowth, EveryKindsListWhenAppended) {
  for (const ListRow& row : Rows()) {
    // A std::function made from nullptr tests false; calling it would throw
    // std::bad_function_call.
    if (!row.append) {
      continue;
    }
    SCOPED_TRACE(row.name);
    GrowAndCheck(row, row.append);
  }
}

// Entities of all kinds in turn: the order list passes two blocks while no kind's list
// leaves its first, and each entry names its kind and its place in that kind's list.
TEST(BlockGrowth, OrderListOfMixedKinds) {
  const std::vector<ListRow> rows = Rows();
  // The table has 15 rows, so each kind gets 133 or 134 of the 2001 entities.
  const auto kinds = static_cast<int32_t>(rows.size());
  TJGdata g;
  for (int32_t k = 0; k < 2001; ++k) {
    // The remainder picks the kind and the quotient numbers the entity within it: k = 31 gives row
    // 1, circles, and the circle with x 2.
    for (const std::u16string& line : rows[static_cast<size_t>(k % kinds)].lines(k / kinds)) {
      P::ParseTempFile(g, line);
    }
  }
  ASSERT_EQ(g.EntN, 2001);
  EXPECT_EQ(g.EntNo.size(), 3000u);
  // The first entry, both sides of the first boundary, and both sides of the second.
  for (const int32_t k : {0, 999, 1000, 1999, 2000}) {
    SCOPED_TRACE(k);
    EXPECT_EQ(g.EntNo[static_cast<size_t>(k)].yn, rows[static_cast<size_t>(k % kinds)].kind);
    // For k = 2000 this is 133, in row 5, the marks.
    EXPECT_EQ(g.EntNo[static_cast<size_t>(k)].no, k / kinds);
  }
  for (const ListRow& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(row.length(g), 1000u);
  }
}

}  // namespace
}  // namespace vesk
