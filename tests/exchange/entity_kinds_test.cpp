/*
 * Checks the table of entity kinds against the parser: a sample is parsed for a kind, and
 * VisitKind must then lead to the array and counter that the test names by hand. KindCases pairs a
 * code with its sample and that hand-named place, so the expected address does not come from the
 * table under test. The remaining tests cover the walk over the kinds, codes that have none, and
 * the bounds HeldRecord and VisitEntity apply before they hand out a record.
 */
#include "exchange/entity_kinds.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "exchange/jgdata_probe.hpp"

namespace vesk {
namespace {

using P = JGdataProbe;

// Where an object keeps one kind: its array and its count, named by hand.
using Place = std::pair<const void*, const int32_t*>;

// The place is picked by a callback because the arrays differ in type from kind to kind; Place
// reduces the array to a const void*, which leaves a plain address to compare.
struct KindCase {
  EntKind code;
  // A dimension takes three lines (msg, its line, its cs text), since the record is made when the
  // text arrives; the other kinds take one.
  std::vector<std::u16string> lines;  // an exchange file with one entity of the kind
  std::function<Place(const TJGdata&)> place;
};

const std::vector<KindCase>& KindCases() {
  static const std::vector<KindCase> cases{
      {kEntLine,
       {u"0 0 1 1"},
       [](const TJGdata& g) {
         return Place{&g.EntLine, &g.EntLineN};
       }},
      {kEntCircle,
       {u"ci 0 0 1"},
       [](const TJGdata& g) {
         return Place{&g.EntCirc, &g.EntCircN};
       }},
      {kEntArc,
       {u"ci 0 0 1 0 90 1 0"},
       [](const TJGdata& g) {
         return Place{&g.EntArc, &g.EntArcN};
       }},
      {kEntText,
       {u"ch 0 0 1 0 \"a"},
       [](const TJGdata& g) {
         return Place{&g.EntText, &g.EntTextN};
       }},
      {kEntPoint,
       {u"pt 1 2"},
       [](const TJGdata& g) {
         return Place{&g.EntPnt, &g.EntPntN};
       }},
      {kEntMark,
       {u"pt 1 2 1 0 3"},
       [](const TJGdata& g) {
         return Place{&g.EntMark, &g.EntMarkN};
       }},
      {kEntDim,
       {u"msg", u"0 0 10 0", u"cs 0 1 1 0 \"10"},
       [](const TJGdata& g) {
         return Place{&g.EntDim, &g.EntDimN};
       }},
      {kEntBlock,
       {u"BL 1 2 door"},
       [](const TJGdata& g) {
         return Place{&g.EntBlk, &g.EntBlkN};
       }},
      {kEntSolid2,
       {u"sl 0 0 1 1"},
       [](const TJGdata& g) {
         return Place{&g.EntSld2, &g.EntSld2N};
       }},
      {kEntSolid3,
       {u"sl 0 0 1 0 0 1"},
       [](const TJGdata& g) {
         return Place{&g.EntSld3, &g.EntSld3N};
       }},
      {kEntSolid4,
       {u"sl 0 0 1 0 1 1 0 1"},
       [](const TJGdata& g) {
         return Place{&g.EntSld4, &g.EntSld4N};
       }},
      {kEntSolidC,
       {u"sc 0 0 1 1 0 0 90 0"},
       [](const TJGdata& g) {
         return Place{&g.EntSldC, &g.EntSldCN};
       }},
      {kEntSolidE,
       {u"se 0 0 1 1 0 0 90 0"},
       [](const TJGdata& g) {
         return Place{&g.EntSldE, &g.EntSldEN};
       }},
      {kEntSolidO,
       {u"so 0 0 2 1 0 0 90 1"},
       [](const TJGdata& g) {
         return Place{&g.EntSldO, &g.EntSldON};
       }},
      {kEntSolidG,
       {u"sg 0 0 2 1 0 0 90 1"},
       [](const TJGdata& g) {
         return Place{&g.EntSldG, &g.EntSldGN};
       }},
  };
  return cases;
}

// The reader files each line under its code, and the row of that code is the array
// and count TJGdata names for the kind: a row pointing at another kind's array fails.
TEST(EntityKinds, EachRowIsTheArrayAndCountOfItsCode) {
  // A size mismatch stops the test here, so a kind without a sample cannot be skipped silently by
  // the loop.
  ASSERT_EQ(KindCases().size(), kEntityKindCount);
  for (const KindCase& c : KindCases()) {
    SCOPED_TRACE(c.code);
    TJGdata g;
    for (const std::u16string& line : c.lines) {
      P::ParseTempFile(g, line);
    }
    // Holds for the dimension too: its three lines leave one entry in the order list, not a line,
    // a text and a dimension.
    ASSERT_EQ(g.EntN, 1);
    EXPECT_EQ(g.EntNo[0].yn, c.code);
    EXPECT_EQ(g.EntNo[0].no, 0);
    const Place want = c.place(g);
    // The address checks sit inside the callback, so a VisitKind that returned true without
    // calling it would slip past them; the counter catches that, and a double call as well.
    int32_t visits = 0;
    EXPECT_TRUE(VisitKind(c.code, [&](const auto& kind) {
      ++visits;
      EXPECT_EQ(static_cast<const void*>(&kind.List(g)), want.first);
      EXPECT_EQ(&kind.Count(g), want.second);
      EXPECT_EQ(kind.Count(g), 1);
    }));
    EXPECT_EQ(visits, 1);
  }
}

TEST(EntityKinds, ForEachKindVisitsEveryCodeOnceInOrder) {
  std::vector<int32_t> codes;
  ForEachKind([&codes](const auto& kind) { codes.push_back(kind.kCode); });
  std::vector<int32_t> want;
  for (int32_t code = 1; code <= 15; ++code) {
    want.push_back(code);
  }
  EXPECT_EQ(codes, want);
}

TEST(EntityKinds, CodesOfNoKindVisitNothing) {
  // 0 and 16 lie just outside the codes 1 to 15; the two extremes would expose arithmetic on the
  // code, such as code - 1, that overflows.
  for (const int32_t code : {0, 16, -1, INT32_MIN, INT32_MAX}) {
    SCOPED_TRACE(code);
    bool called = false;
    EXPECT_FALSE(VisitKind(code, [&called](const auto& /*kind*/) { called = true; }));
    EXPECT_FALSE(called);
  }
}

// Only indices below the count and inside the array are entities.
TEST(EntityKinds, HeldRecordOnlyBelowTheCountAndInsideTheArray) {
  // The count and the array size vary separately because the array may be longer than the count
  // (spare capacity) or shorter; an index must pass both limits.
  struct Case {
    const char* name;
    int32_t count;
    size_t size;
    int32_t no;
    bool held;
  };
  const Case cases[] = {
      {"the first", 1, 1, 0, true},
      {"the last below the count", 3, 1000, 2, true},
      {"negative", 1, 1, -1, false},
      {"at the count", 1, 1, 1, false},
      {"spare capacity past the count", 1, 1000, 1, false},
      {"a count beyond the array", 2, 1, 1, false},
      {"a negative count", -1, 1, 0, false},
      {"the largest index", INT32_MAX, 1, INT32_MAX, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TJGdata g;
    g.EntCirc.resize(c.size);
    g.EntCircN = c.count;
    const TJwwEntCircle* got = HeldRecord(std::as_const(g), kKind<kEntCircle>, c.no);
    // For no = -1 the cast would give a huge index, so the address is formed only in cases marked
    // held; the conditional evaluates just the chosen branch.
    EXPECT_EQ(got, c.held ? &g.EntCirc[static_cast<size_t>(c.no)] : nullptr);
  }
}

TEST(EntityKinds, VisitEntityFindsTheNamedRecordOrNothing) {
  TJGdata g;
  P::Feed(g, {u"ci 0 0 1", u"ci 5 5 2"});
  const TJwwEntCircle* seen = nullptr;
  EXPECT_TRUE(VisitEntity(
      std::as_const(g), TJwwEntNo{kEntCircle, 1},
      [&seen](const auto& /*kind*/, const auto& record) {
        // The callback is instantiated for the record type of each kind, and the assignment
        // compiles for circles only, hence if constexpr rather than a plain if.
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(record)>, TJwwEntCircle>) {
          seen = &record;
        }
      }));
  EXPECT_EQ(seen, &g.EntCirc[1]);
  // Three ways to miss: an index equal to the count of two circles, a valid kind whose array is
  // empty, and a code that names no kind.
  for (const TJwwEntNo e : {TJwwEntNo{kEntCircle, 2}, TJwwEntNo{kEntArc, 0}, TJwwEntNo{99, 0}}) {
    bool called = false;
    EXPECT_FALSE(
        VisitEntity(std::as_const(g), e, [&called](const auto&, const auto&) { called = true; }));
    EXPECT_FALSE(called);
  }
}

}  // namespace
}  // namespace vesk
